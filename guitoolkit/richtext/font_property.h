#pragma once
// The font and paragraph properties of a stretch of text, read and changed through one interface whether
// the text lives in a property record or in a rich edit control. A getter answers -1 when the property is
// mixed or unreadable; a setter given -1 leaves the property as it is. Colours are COLORREFs, -2 being the
// automatic text colour; alignments 0, 1, 2 are left (top), centre, right (bottom); sizes are whole points.

#include "platform/ui/richtext/rich_edit_types.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CRichEditCtrl;
}

// Implementations are deleted through their own type, never through the interface.
class IFontProperty {
public:
    virtual bool IsUseFont() = 0;
    virtual bool IsUseFontFaceName() = 0;
    virtual bool IsUseFontSize() = 0;
    virtual bool IsUseFontStyle() = 0;
    virtual bool IsUseFontColor() = 0;
    virtual bool IsUseFontAlignHorz() = 0;
    virtual bool IsUseFontAlignVert() = 0;
    virtual bool IsUseFontBullet() = 0;
    virtual void SetFontFaceName(const char* name, unsigned char charset, unsigned char pitchAndFamily) = 0;
    virtual void GetFontFaceName(std::string& name, unsigned char& charset) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual int GetFontSize() = 0;
    virtual void SetFontStyleBold(int value) = 0;
    virtual int GetFontStyleBold() = 0;
    virtual void SetFontStyleItalic(int value) = 0;
    virtual int GetFontStyleItalic() = 0;
    virtual void SetFontStyleUnderline(int value) = 0;
    virtual int GetFontStyleUnderline() = 0;
    virtual void SetFontColor(int color) = 0;
    virtual uint32_t GetFontColor() = 0;
    virtual void SetFontAlignHorz(int value) = 0;
    virtual int GetFontAlignHorz() = 0;
    virtual void SetFontAlignVert(int value) = 0;
    virtual int GetFontAlignVert() = 0;
    virtual void SetFontBullet(int value) = 0;
    virtual int GetFontBullet() = 0;
    virtual void SetFontStyleStrikeOut(int value) = 0;
    virtual int GetFontStyleStrikeOut() = 0;

protected:
    ~IFontProperty() = default;
};

// Implemented by the owner of the text: lends a rich edit when the property object has none attached, and
// hears of every change so it can store the new content.
class IRichEditFontPropertyCallBack {
public:
    // richEdit holds the control the previous check settled on; the owner replaces it (or sets null).
    virtual void OnBeginSetRichEditFontProperty(vexa::ui::CRichEditCtrl*& richEdit) = 0;
    virtual void OnEndSetRichEditFontProperty(vexa::ui::CRichEditCtrl* richEdit) = 0;

protected:
    ~IRichEditFontPropertyCallBack() = default;
};

// The properties of the selection of a rich edit: the attached one, or the one the callback lends. Neither
// is owned. Every getter reads the control again; every change is followed by the callback's end call.
class CRichEditFontProperty : public IFontProperty {
public:
    CRichEditFontProperty() = default;
    CRichEditFontProperty(const CRichEditFontProperty&) = default;
    CRichEditFontProperty& operator=(const CRichEditFontProperty&) = default;
    // Owners may hold a derived property through this class.
    virtual ~CRichEditFontProperty() = default;

    void SetRichEdit(vexa::ui::CRichEditCtrl* richEdit) { m_pRichEdit = richEdit; }
    void SetIRichEditFontPropertyCallBack(IRichEditFontPropertyCallBack* callBack) { m_pCallBack = callBack; }

    bool IsUseFont() override;
    bool IsUseFontFaceName() override { return IsUseFont(); }
    bool IsUseFontSize() override { return IsUseFont(); }
    bool IsUseFontStyle() override { return IsUseFont(); }
    bool IsUseFontColor() override { return IsUseFont(); }
    bool IsUseFontAlignHorz() override { return IsUseFont(); }
    bool IsUseFontAlignVert() override { return true; }
    bool IsUseFontBullet() override { return IsUseFont(); }
    void SetFontFaceName(const char* name, unsigned char charset, unsigned char pitchAndFamily) override;
    void GetFontFaceName(std::string& name, unsigned char& charset) override;
    void SetFontSize(int points) override;
    int GetFontSize() override;
    void SetFontStyleBold(int value) override;
    int GetFontStyleBold() override;
    void SetFontStyleItalic(int value) override;
    int GetFontStyleItalic() override;
    void SetFontStyleUnderline(int value) override;
    int GetFontStyleUnderline() override;
    void SetFontColor(int color) override;
    uint32_t GetFontColor() override;
    void SetFontAlignHorz(int value) override;
    int GetFontAlignHorz() override;
    void SetFontAlignVert(int value) override { m_nAlignVert = value; }
    int GetFontAlignVert() override { return m_nAlignVert; }
    void SetFontBullet(int value) override;
    int GetFontBullet() override;
    void SetFontStyleStrikeOut(int value) override;
    int GetFontStyleStrikeOut() override;

protected:
    // Settles the current rich edit: the attached one, else the one the callback lends.
    bool PrevCheck();
    bool GetCharFormatSelection();
    bool GetParaFormatSelection();
    void SetCharFormat(vexa::ui::CHARFORMAT2A format);
    bool SetParaFormat(vexa::ui::PARAFORMAT2& format);

    IRichEditFontPropertyCallBack* m_pCallBack = nullptr;
    vexa::ui::CRichEditCtrl* m_pRichEdit = nullptr;
    vexa::ui::CRichEditCtrl* m_pCurRichEdit = nullptr;
    vexa::ui::PARAFORMAT2 m_pf;
    vexa::ui::CHARFORMAT2A m_cf;
    int m_nAlignVert = 1; // kept here only; the control has no vertical alignment

private:
    // Reads the selection, sets one effect bit and applies it; -1 changes nothing.
    void SetEffect(int value, uint32_t mask, uint32_t effect);
    int GetEffect(uint32_t mask, uint32_t effect);
};
