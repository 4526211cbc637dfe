#pragma once
// What the page's reading keeps between its two steps: the document the head read parsed, kept for the body
// read of the same file so the file is parsed once. Private to the page.

#include <memory>
#include <string>

class CMarkup;

class PageFile {
public:
    PageFile();
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Keeps the parsed document of the file with that key (replacing any kept one).
    void KeepParsed(std::unique_ptr<CMarkup> xml, const std::string& key);
    // The kept document when it is that file's, else null; nothing stays kept either way.
    std::unique_ptr<CMarkup> TakeParsed(const std::string& key);
    void DropParsed();

private:
    std::unique_ptr<CMarkup> m_pendingXml;
    std::string m_pendingXmlKey;
};
