#pragma once
// A multi-document template: the document, frame and view classes of one file type, chosen by extension,
// described by the template string
// "\nDocName\nFileNewName\nFilterName\n.ext\nRegFileTypeId\nRegFileTypeName".

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {

class CDocument;
class CFrameWnd;
class CMDIChildWnd;
class CView;

class CDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    using DocFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CDocTemplate(uint32_t resourceId, std::string docString, DocFactory doc, FrameFactory frame,
                 ViewFactory view);
    ~CDocTemplate();

    uint32_t GetResourceId() const { return m_id; }
    // One part of the template string; false when it is empty.
    bool GetDocString(std::string& out, DocStringIndex index) const;
    // True when path ends with the template's extension (without case).
    bool MatchesExtension(const std::string& path) const;

    // Opens a document: an empty path makes a new one. Creates the document, its frame and view, runs
    // OnOpenDocument / OnNewDocument, and the frame's initial update; null (everything undone) on failure.
    CDocument* OpenDocumentFile(const std::string& path, bool makeVisible = true);
    // A frame with a new view for the document (a second window on it).
    CMDIChildWnd* CreateNewFrame(CDocument* doc);
    void InitialUpdateFrame(CMDIChildWnd* frame, CDocument* doc, bool makeVisible = true);

    const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
    // Asks every document (SaveModified) and closes them; false when one refused.
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);
    void RemoveDocument(CDocument* doc);

private:
    uint32_t m_id;
    std::string m_docString;
    DocFactory m_makeDoc;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::vector<CDocument*> m_docs; // owned; deleted when their last frame closes
};

} // namespace vexa::ui
