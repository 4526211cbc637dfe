#pragma once
// The line-and-fill properties of a page object, read and changed by a formatting editor through
// IDrawProperty without knowing the object, and stored inside the object's own record in both page formats.

#include "platform/ui/gdi/types.h"

#include <ostream>

class CMarkup;
class CRWFileEx;

// Objects are never deleted through this interface.
class IDrawProperty {
public:
    // Which of the properties the object offers.
    virtual bool IsUseBackColor() = 0;
    virtual bool IsUseBackTansparent() = 0;
    virtual bool IsUseLineColor() = 0;
    virtual bool IsUseLineColorNone() = 0;
    virtual bool IsUseLineWidth() = 0;
    virtual bool IsUseLineStyle() = 0;
    virtual bool IsUseLineArrow() = 0;
    virtual void SetBackColor(vexa::ui::COLORREF color) = 0;
    virtual vexa::ui::COLORREF GetBackColor() = 0;
    virtual void SetBackTansparent(bool transparent) = 0;
    virtual bool GetBackTansparent() = 0;
    virtual void SetLineColor(vexa::ui::COLORREF color) = 0;
    virtual vexa::ui::COLORREF GetLineColor() = 0;
    virtual void SetLineColorNone(bool none) = 0;
    virtual bool GetLineColorNone() = 0;
    virtual void SetLineWidth(int width) = 0;
    virtual int GetLineWidth() = 0;
    virtual void SetLineStyle(int style) = 0;
    virtual int GetLineStyle() = 0;
    virtual void SetLineArrow(int arrow) = 0;
    virtual int GetLineArrow() = 0;

protected:
    ~IDrawProperty() = default;
};

class CDrawProperty : public IDrawProperty {
public:
    CDrawProperty() = default;
    CDrawProperty(const CDrawProperty&) = default;
    CDrawProperty& operator=(const CDrawProperty&) = default;
    virtual ~CDrawProperty() = default;

    bool IsUseBackColor() override { return true; }
    bool IsUseBackTansparent() override { return true; }
    bool IsUseLineColor() override { return true; }
    bool IsUseLineColorNone() override { return true; }
    bool IsUseLineWidth() override { return true; }
    bool IsUseLineStyle() override { return true; }
    // Stored, but not offered to an editor.
    bool IsUseLineArrow() override { return false; }
    void SetBackColor(vexa::ui::COLORREF color) override { m_crBackColor = color; }
    vexa::ui::COLORREF GetBackColor() override { return m_crBackColor; }
    void SetBackTansparent(bool transparent) override { m_bBackTansparent = transparent; }
    bool GetBackTansparent() override { return m_bBackTansparent; }
    void SetLineColor(vexa::ui::COLORREF color) override { m_crLineColor = color; }
    vexa::ui::COLORREF GetLineColor() override { return m_crLineColor; }
    void SetLineColorNone(bool none) override { m_bLineColorNone = none; }
    bool GetLineColorNone() override { return m_bLineColorNone; }
    void SetLineWidth(int width) override { m_nLineWidth = width; }
    int GetLineWidth() override { return m_nLineWidth; }
    void SetLineStyle(int style) override { m_nLineStyle = style; }
    int GetLineStyle() override { return m_nLineStyle; }
    void SetLineArrow(int arrow) override { m_nLineArrow = arrow; }
    int GetLineArrow() override { return m_nLineArrow; }

    // Seven value lines up to the block's "[END]". False when a line does not parse or the file ends before
    // "[END]"; an early "[END]" answers true with the values not reached kept. Nothing is rolled back.
    virtual bool Load(CRWFileEx& file);
    // False at the first missing element, the values before it read.
    virtual bool LoadXml(CMarkup& xml);
    virtual void DoSave(std::ostream& out);
    virtual void DoSaveXml(CMarkup& xml);

private:
    vexa::ui::COLORREF m_crBackColor = vexa::ui::RGB(255, 255, 255);
    bool m_bBackTansparent = false;
    vexa::ui::COLORREF m_crLineColor = vexa::ui::RGB(0, 0, 0);
    bool m_bLineColorNone = false;
    int m_nLineWidth = 1;
    int m_nLineStyle = 0;
    int m_nLineArrow = 0;
};
