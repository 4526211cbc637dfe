/*
 * Builds documents together with their frames and views from three factories, and owns the
 * documents through raw pointers in m_docs. OpenDocumentFile registers the new document, has
 * CreateNewFrame build its window, loads or initialises the content, and updates the frame last.
 * RemoveDocument both unregisters and deletes, so a pointer passed to it is dead afterwards if the
 * document was listed.
 */
#include "platform/ui/app/doc_template.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"

#include <QCoreApplication>

#include <algorithm>
#include <strings.h>

namespace vexa::ui {

CDocTemplate::CDocTemplate(uint32_t resourceId, std::string docString, DocFactory doc, FrameFactory frame,
                           ViewFactory view)
    : m_id(resourceId), m_docString(std::move(docString)), m_makeDoc(std::move(doc)),
      m_makeFrame(std::move(frame)), m_makeView(std::move(view)) {}

// The back pointer is cleared first, so nothing run by the delete can reach this template through
// it while m_docs is being walked.
CDocTemplate::~CDocTemplate() {
    for (CDocument* d : m_docs) {
        d->m_pDocTemplate = nullptr;
        delete d;
    }
}

// Fields are separated by newlines: in "a\nb\nc" index 1 starts at offset 2, ends at 3 and gives
// "b". An empty field returns false just as a missing one does.
bool CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const {
    out.clear();
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = m_docString.find('\n', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    const size_t end = m_docString.find('\n', start);
    out = m_docString.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return !out.empty();
}

bool CDocTemplate::MatchesExtension(const std::string& path) const {
    std::string ext;
    if (!GetDocString(ext, filterExt))
        return false;
    // The extension part may list several, separated by ';'.
    size_t start = 0;
    // With "<=" a trailing ';' gives one last empty piece, which is skipped below; an empty piece
    // would otherwise match any path.
    while (start <= ext.size()) {
        size_t end = ext.find(';', start);
        if (end == std::string::npos)
            end = ext.size();
        const std::string one = ext.substr(start, end - start);
        // Compares the end of the path: for ".ini;.cfg" and "x.CFG" the second piece matches the
        // last four characters.
        if (!one.empty() && path.size() >= one.size() &&
            strcasecmp(path.c_str() + path.size() - one.size(), one.c_str()) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Needs the application's main window to be a CMDIFrameWnd; without one no frame is made. The
// context carries the document, this template and the view factory into LoadFrame.
CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* doc) {
    CWinApp* app = CWinApp::Get();
    auto* main = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    if (!main || !m_makeFrame)
        return nullptr;
    std::unique_ptr<CMDIChildWnd> frame = m_makeFrame();
    CCreateContext ctx;
    ctx.m_pCurrentDoc = doc;
    ctx.m_pNewDocTemplate = this;
    ctx.m_makeView = m_makeView;
    if (!frame || !frame->LoadFrame(m_id, WS_OVERLAPPEDWINDOW, main, &ctx))
        return nullptr;
    // Taken before the move, which leaves frame empty; the main window owns the child from then
    // on.
    CMDIChildWnd* raw = frame.get();
    main->AddChild(std::move(frame));
    return raw;
}

void CDocTemplate::InitialUpdateFrame(CMDIChildWnd* frame, CDocument* doc, bool makeVisible) {
    frame->InitialUpdateFrame(doc, makeVisible);
}

// An empty path means a new document. Null means a step failed and the document is no longer
// registered.
CDocument* CDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    if (!m_makeDoc)
        return nullptr;
    std::unique_ptr<CDocument> owned = m_makeDoc();
    if (!owned)
        return nullptr;
    CDocument* doc = owned.get();
    doc->m_pDocTemplate = this;
    // From here m_docs owns the document, so later failures must go through RemoveDocument.
    m_docs.push_back(owned.release());
    CMDIChildWnd* frame = CreateNewFrame(doc);
    if (!frame) {
        RemoveDocument(doc);
        return nullptr;
    }
    const bool ok = path.empty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!ok) {
        // Undo everything: the frame goes, and the document with it.
        for (CView* v : std::vector<CView*>(doc->GetViews()))
            doc->RemoveView(v);
        // The document is still alive while its frame is destroyed, and is deleted just after.
        frame->DestroyFrame();
        RemoveDocument(doc);
        return nullptr;
    }
    if (path.empty()) {
        std::string name;
        GetDocString(name, docName);
        // A docName of "Sheet" gives "Sheet1"; the 1 is fixed, not a count.
        doc->SetTitle(name.empty() ? "Untitled" : name + "1");
    } else if (doc->GetPathName().empty()) {
        // Applies just when OnOpenDocument left the path name empty, so a name it chose is kept.
        doc->SetPathName(path, true);
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// Stops at the first document that declines; those after it are not asked.
bool CDocTemplate::SaveAllModified() {
    for (CDocument* d : m_docs)
        if (!d->SaveModified())
            return false;
    return true;
}

void CDocTemplate::CloseAllDocuments(bool /*endSession*/) {
    // Walks a copy, because closing a document may lead to RemoveDocument, which erases from
    // m_docs.
    for (CDocument* d : std::vector<CDocument*>(m_docs))
        d->OnCloseDocument();
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    auto it = std::find(m_docs.begin(), m_docs.end(), doc);
    // A document not listed here is left alone, so one owned elsewhere is not deleted.
    if (it == m_docs.end())
        return;
    m_docs.erase(it);
    doc->m_pDocTemplate = nullptr;
    delete doc;
}

} // namespace vexa::ui
