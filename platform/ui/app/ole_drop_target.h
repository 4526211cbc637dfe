#pragma once
// Drag and drop onto a window. A drop target registered on a window receives the drag events over it with
// the dragged data; the default handlers hand them to the window when it is a view, and refuse the drop
// otherwise. Derived targets override the handlers.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>
#include <string>

class QMimeData;
class QObject;

namespace vexa::ui {

class CWnd;

constexpr uint32_t DROPEFFECT_NONE = 0;
constexpr uint32_t DROPEFFECT_COPY = 1;
constexpr uint32_t DROPEFFECT_MOVE = 2;
constexpr uint32_t DROPEFFECT_LINK = 4;

// The dragged data, borrowed for the length of one event.
class COleDataObject {
public:
    explicit COleDataObject(const QMimeData* data = nullptr) : m_data(data) {}
    const QMimeData* GetData() const { return m_data; }
    // Whether the data holds the format (a MIME type such as "text/plain").
    bool IsDataAvailable(const std::string& format) const;

private:
    const QMimeData* m_data;
};

class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Makes the window accept drops and route them here until Revoke or the target goes; false without a
    // window.
    bool Register(CWnd* wnd);
    void Revoke();
    CWnd* GetWindow() const { return m_wnd; }

    // pt in the window's client coordinates; keyState MK_* flags. The defaults serve a view (CView's drag
    // handlers) and refuse anything else.
    virtual uint32_t OnDragEnter(CWnd* wnd, COleDataObject* data, uint32_t keyState, CPoint pt);
    virtual uint32_t OnDragOver(CWnd* wnd, COleDataObject* data, uint32_t keyState, CPoint pt);
    virtual bool OnDrop(CWnd* wnd, COleDataObject* data, uint32_t effect, CPoint pt);
    // -1 lets OnDrop decide.
    virtual int32_t OnDropEx(CWnd* wnd, COleDataObject* data, uint32_t dropDefault, uint32_t dropList,
                             CPoint pt);
    virtual void OnDragLeave(CWnd* wnd);

private:
    CWnd* m_wnd = nullptr;
    std::unique_ptr<QObject> m_filter;
};

} // namespace vexa::ui
