#pragma once
// What the grid's in-place editors share: the one end-of-edit notice they send and the self-deletion of an
// editor once its window is gone (closed, or taken away with the grid).

#include <cstdint>
#include <memory>
#include <string>

namespace vexa::ui {
class CWnd;
} // namespace vexa::ui

namespace inplace {

// Sends GV_EDITNOTIFY (LVN_ENDLABELEDIT) from editor to its parent, the grid.
void SendEndEdit(vexa::ui::CWnd& editor, int row, int col, uint32_t lastKey, const std::string& text);

// Deletes the editor from the event loop once its widget is destroyed. The editor keeps the returned
// token; deleting the editor first (the token with it) cancels the deletion.
template <class T> std::shared_ptr<T*> DeleteWhenGone(T* editor);
void ConnectGone(vexa::ui::CWnd& wnd, std::weak_ptr<void> token, void (*del)(void*));

template <class T> std::shared_ptr<T*> DeleteWhenGone(T* editor) {
    auto token = std::make_shared<T*>(editor);
    ConnectGone(*editor, std::weak_ptr<void>(std::static_pointer_cast<void>(token)),
                [](void* p) { delete *static_cast<T**>(p); });
    return token;
}

} // namespace inplace
