#pragma once
// The toolkit's push button: it paints its own flat face and caption whatever its button style, so an
// owner-draw style does not hand its painting to anyone. A reflected owner-draw request (DrawItem) paints
// the same face on the context given.

#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/runtime_class.h"

namespace vexa::ui {

class CDC;

class CXTPButton : public CButton {
    DECLARE_DYNCREATE_BASE(CXTPButton)

public:
    void DrawItem(DRAWITEMSTRUCT* dis) override;

protected:
    void OnPaint() override;
    // The face, frame and caption in rc for the item state.
    void DrawButton(CDC* dc, const CRect& rc, uint32_t itemState);
};

} // namespace vexa::ui
