#pragma once
// A framed text box (type 61): text in a rounded, filled box with margins and a font size of its own, and a
// line from the box to a link point, usually on the device whose name the box keeps. The box fits its
// height to its text at the next drawing after any change, folds to one line of at most 100 units, and
// shows handles for its link point and fold button while selected. Kind 1 boxes are route-table labels.
//
// Above zoom 1 the box keeps its page size and its contents (font, margins, border, corners, fold button,
// handles) stay at scale 1; drawing, fitting, handles and hit tests all use the same rectangles.
//
// Records: after the base block, the line text holds margins, corners, link point, fold, width before fold
// and kind on one line, the three colours, border width and font size on the next, the linked device behind
// '!' and the stored (escaped) text; XML holds sixteen elements, all required.

#include "graphics/comp/comp_base.h"

#include <string>

namespace vexa::ui {
class CEdit;
}

class CCompTextEx : public CCompBase {
public:
    static constexpr int MAX_TEXT_LENGTH = 2048;

    CCompTextEx();
    CCompTextEx(const CCompTextEx&) = default;
    CCompTextEx& operator=(const CCompTextEx&) = default;
    ~CCompTextEx() override = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    // Copies only from another text box (1); from anything else just the base fields (0).
    int CopyObject(const CDrawObject* source, bool copyId) override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return true; }
    using CCompBase::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    virtual int GetPropertyLine() { return 5; }

    const std::string& GetText() const { return m_text; }
    // Cut to MAX_TEXT_LENGTH bytes on a character boundary.
    void SetText(const char* text);
    std::string GetTextForSave() const;
    void SetTextForSave(const char* stored);
    vexa::ui::COLORREF GetForeColor() const { return m_foreColor; }
    void SetForeColor(vexa::ui::COLORREF c) { m_foreColor = c; }
    vexa::ui::COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(vexa::ui::COLORREF c) { m_backColor = c; }
    vexa::ui::COLORREF GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(vexa::ui::COLORREF c) { m_borderColor = c; }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size, m_remeasure = true; }
    vexa::ui::CSize GetMargins() const { return m_margins; }
    void SetMargins(const vexa::ui::CSize& m) { m_margins = m, m_remeasure = true; }
    vexa::ui::CSize GetRoundSize() const { return m_roundSize; }
    void SetRoundSize(const vexa::ui::CSize& s) { m_roundSize = s, m_remeasure = true; }
    int GetBorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int w) { m_borderWidth = w; }
    vexa::ui::CPoint GetLinkPoint() const { return m_linkPoint; }
    void SetLinkPoint(vexa::ui::CPoint p) { m_linkPoint = p; }
    // Moves the link point by a screen delta, sharing the move remainders of the box.
    void OffsetLinkPoint(int dx, int dy, double zoom);
    const std::string& GetDevLinkTo() const { return m_devLinkTo; }
    void SetDevLinkTo(const char* name) { m_devLinkTo = name ? name : ""; }
    int IsFold() const { return m_fold; }
    // Remembers the width when the box was unfolded until now.
    void SetFold(int fold);
    int GetCompTextExType() const { return m_kind; }
    void SetCompTextExType(int kind) { m_kind = kind; }
    bool IsRemeasure() const { return m_remeasure; }

    // Only a selected box answers; half-open tests on the handle squares.
    bool HitTestLinkPoint(const vexa::ui::CPoint& point, double zoom);
    bool HitTestFoldButton(const vexa::ui::CPoint& point, double zoom);
    vexa::ui::CRect GetLinkPointRect(double zoom) const;
    vexa::ui::CRect GetFoldButtonRect(double zoom) const;

    // As the plain text does, without a length limit; EndEdit takes even an empty text.
    void StartEdit(vexa::ui::CEdit* edit, vexa::ui::CPoint& centre);
    void EndEdit();

    // Fits the box to its text now when a change asked for it.
    void ReCalcSize(vexa::ui::CDC* dc);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    std::string m_text;
    int m_fontSize = 14;
    vexa::ui::CSize m_margins{10, 10};
    vexa::ui::CSize m_roundSize{10, 10};
    vexa::ui::COLORREF m_foreColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_backColor = vexa::ui::RGB(255, 242, 194);
    vexa::ui::COLORREF m_borderColor = vexa::ui::RGB(0, 0, 0);
    int m_borderWidth = 1;
    vexa::ui::CPoint m_linkPoint{0, 0};
    std::string m_devLinkTo;
    int m_fold = 0;
    vexa::ui::CEdit* m_edit = nullptr;
    bool m_remeasure = true;
    int m_widthBeforeFold = 0;
    int m_kind = 0;
};
