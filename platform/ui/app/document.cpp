#include "platform/ui/app/document.h"

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"

#include <algorithm>

namespace vexa::ui {

Document::Document() = default;

Document::~Document() {
    for (View* v : m_views)
        v->m_pDocument = nullptr;
}

void Document::SetTitle(const std::string& title) {
    m_strTitle = title;
    for (View* v : m_views)
        if (FrameWnd* f = v->GetParentFrame())
            f->SetTitle(title);
}

void Document::SetPathName(const std::string& path, bool addToMRU) {
    m_strPathName = path;
    const size_t sep = path.find_last_of("/\\");
    SetTitle(sep == std::string::npos ? path : path.substr(sep + 1));
    if (addToMRU)
        if (WinApp* app = WinApp::Get())
            app->AddToRecentFileList(path);
}

void Document::SetModifiedFlag(bool modified) {
    m_bModified = modified;
}

void Document::AddView(View* view) {
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void Document::RemoveView(View* view) {
    std::erase(m_views, view);
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void Document::UpdateAllViews(View* sender, LPARAM hint, void* hintObject) {
    for (View* v : std::vector<View*>(m_views))
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

bool Document::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& /*path*/) {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::string& /*path*/) {
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument() {
    if (m_closing)
        return;
    m_closing = true;
    // Frames go first (they hold the views); the views forget the document before it is deleted.
    std::vector<MDIChildWnd*> frames;
    for (View* v : m_views)
        if (auto* f = dynamic_cast<MDIChildWnd*>(v->GetParentFrame()))
            if (std::find(frames.begin(), frames.end(), f) == frames.end())
                frames.push_back(f);
    for (View* v : std::vector<View*>(m_views))
        RemoveView(v);
    for (MDIChildWnd* f : frames)
        f->DestroyFrame();
    DeleteContents();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this); // deletes this
    else
        m_closing = false;
}

bool Document::SaveModified() {
    if (!IsModified())
        return true;
    const std::string name = m_strTitle.empty() ? std::string("Untitled") : m_strTitle;
    switch (MessageBox("Save changes to " + name + "?", {}, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return OnSaveDocument(m_strPathName);
    default:
        SetModifiedFlag(false);
        return true;
    }
}

bool Document::CanCloseFrame(FrameWnd* frame) {
    for (View* v : m_views)
        if (v->GetParentFrame() != frame)
            return true; // another window still shows the document
    return SaveModified();
}

} // namespace vexa::ui
