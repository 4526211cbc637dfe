#pragma once
// A document: the data behind one or more views, with its path, title and modified flag, the open/new/close
// steps and the query before closing.

#include "platform/ui/wnd/cmd_target.h"
#include "platform/ui/wnd/messages.h"

#include <string>
#include <vector>

namespace vexa::ui {

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the full path, the title (the file name) and, when asked, adds the path to the recent files.
    virtual void SetPathName(const std::string& path, bool addToMRU = true);
    void ClearPathName() { m_strPathName.clear(); }

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // ---- views ----
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void UpdateAllViews(CView* sender, LPARAM hint = 0, void* hintObject = nullptr);

    // ---- life ----
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    // Closes every frame of the document; the document is deleted with its last frame.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks before closing a modified document: Yes saves, No discards, Cancel keeps it open.
    virtual bool SaveModified();
    // Whether the frame may close; the last frame of the document asks SaveModified.
    virtual bool CanCloseFrame(CFrameWnd* frame);

    bool OnCmdMsg(uint32_t id) override { return CCmdTarget::OnCmdMsg(id); }

private:
    friend class CDocTemplate;
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    bool m_closing = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
};

} // namespace vexa::ui
