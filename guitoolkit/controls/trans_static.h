#pragma once
// Two statics of the about and update-hint dialogs. CTransStatic paints its picture with the key colour (the
// top-left pixel's) transparent and then lets a derived class draw over it. CTStatic paints the first
// character of a short text of its own in 8-point Arial on a transparent background; an empty text paints
// nothing.

#include "guitoolkit/controls/trans_bmp.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <string>

class CTransStatic : public vexa::ui::CWnd {
public:
    CTransStatic() = default;
    ~CTransStatic() override = default;

    // The static's picture (STM_SETIMAGE); a null bitmap makes it a plain static again.
    void SetBitmap(const vexa::ui::CBitmap& bitmap) { m_bitmap = bitmap; }
    const vexa::ui::CBitmap& GetBitmap() const { return m_bitmap; }

protected:
    void OnPaint() override;
    // Called at the end of every transparent paint with the paint context.
    virtual void OnCustomDraw(vexa::ui::CDC* /*dc*/) {}

private:
    vexa::ui::CBitmap m_bitmap;
    // A drawing tool only: it shares the picture's pixels during a paint. Its size and mask are those of the
    // first picture painted.
    CTransBmp m_bmp;
};

class CTStatic : public vexa::ui::CWnd {
public:
    // A null text keeps the stored one. Does not repaint.
    void SetText(const char* text);
    const std::string& GetText() const { return m_text; }

protected:
    void OnPaint() override;

private:
    std::string m_text;
};
