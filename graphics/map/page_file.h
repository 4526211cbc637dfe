#pragma once
// The page's reading and writing state: the document the head read parsed, kept for the body read of the
// same file so the file is parsed once, and the filing of the tagged objects the readers make (highlight
// records and categories, the port-label control) with the parts that own them. Private to the page.

#include <memory>
#include <string>

class CMarkup;
class IOObj;
class PageHighlights;
class PageLabels;

class PageFile {
public:
    // The parts are borrowed and outlive this one.
    PageFile(PageHighlights& highlights, PageLabels& labels);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Keeps the parsed document of the file with that key (replacing any kept one).
    void KeepParsed(std::unique_ptr<CMarkup> xml, const std::string& key);
    // The kept document when it is that file's, else null; nothing stays kept either way.
    std::unique_ptr<CMarkup> TakeParsed(const std::string& key);
    void DropParsed();

    // Files a tagged object read from the page (the XML form or the line text) with the part it belongs to;
    // what has no place is deleted.
    void FileTaggedObject(std::unique_ptr<IOObj> obj, bool xmlForm);
    // The Ioobj elements of the highlight records and categories, then the port-label control's.
    void WriteTaggedObjects(CMarkup& xml);

private:
    PageHighlights& m_highlights;
    PageLabels& m_labels;
    std::unique_ptr<CMarkup> m_pendingXml;
    std::string m_pendingXmlKey;
};
