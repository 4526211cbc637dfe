/*
 * Keeps a document's views and their back pointers in step, and runs the save question and the
 * closing. AddView and RemoveView change m_views and the view's m_pDocument together; the document
 * does not own the views. CanCloseFrame turns to SaveModified only for the last window, while
 * OnCloseDocument asks nothing, so the question has to come before it.
 */
#include "platform/ui/app/document.h"

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"

#include <algorithm>

namespace vexa::ui {

CDocument::CDocument() = default;

CDocument::~CDocument() {
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
}

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame())
            f->SetTitle(title);
}

void CDocument::SetPathName(const std::string& path, bool addToMRU) {
    m_strPathName = path;
    const size_t sep = path.find_last_of("/\\");
    // The last separator of either kind counts: "docs\old/plan.txt" has it at 8, which gives
    // "plan.txt".
    SetTitle(sep == std::string::npos ? path : path.substr(sep + 1));
    if (addToMRU)
        if (CWinApp* app = CWinApp::Get())
            app->AddToRecentFileList(path);
}

void CDocument::SetModifiedFlag(bool modified) {
    m_bModified = modified;
}

void CDocument::AddView(CView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    std::erase(m_views, view);
    // A view that already belongs to another document keeps that link.
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject) {
    // Runs over a copy, so an OnUpdate that adds or removes views does not upset the loop.
    for (CView* v : std::vector<CView*>(m_views))
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& /*path*/) {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& /*path*/) {
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument() {
    if (m_closing)
        return;
    m_closing = true;
    // Frames go first (they hold the views); the views forget the document before it is deleted.
    std::vector<CMDIChildWnd*> frames;
    // Collected while the views are still listed, and once each: two views in one frame must not
    // destroy it twice.
    for (CView* v : m_views)
        if (auto* f = dynamic_cast<CMDIChildWnd*>(v->GetParentFrame()))
            if (std::find(frames.begin(), frames.end(), f) == frames.end())
                frames.push_back(f);
    for (CView* v : std::vector<CView*>(m_views))
        RemoveView(v);
    for (CMDIChildWnd* f : frames)
        f->DestroyFrame();
    DeleteContents();
    // Without a template the document lives on and may be closed again. After RemoveDocument no
    // member may be touched.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this); // deletes this
    else
        m_closing = false;
}

bool CDocument::SaveModified() {
    if (!IsModified())
        return true;
    const std::string name = m_strTitle.empty() ? std::string("Untitled") : m_strTitle;
    switch (MessageBox("Save changes to " + name + "?", {}, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        // A failed save returns false, which keeps the document open just as Cancel does.
        return OnSaveDocument(m_strPathName);
    default:
        SetModifiedFlag(false);
        return true;
    }
}

bool CDocument::CanCloseFrame(CFrameWnd* frame) {
    // A document without views goes straight to the question.
    for (CView* v : m_views)
        if (v->GetParentFrame() != frame)
            return true; // another window still shows the document
    return SaveModified();
}

} // namespace vexa::ui
