#pragma once
// A plain text of a map page (type 52; records under 10 read alike and are written as 52): the draw text it
// owns holds the text, colour and font and draws them; the component places it, keeps its page size when the
// page is zoomed in, grows downward when the text needs more height, and edits the text in place in an
// edit control its caller owns. Its record level is the draw text's whole record.

#include "graphics/comp/comp_base.h"

#include <memory>
#include <string>

class CDrawText;

namespace vexa::ui {
class CEdit;
}

class CCompText : public CCompBase {
public:
    static constexpr int MAX_TEXT_LENGTH = 32768;

    explicit CCompText(const std::string& text = {}, vexa::ui::CRect rect = {});
    ~CCompText() override;
    // Copies go through CopyObject, which gives the copy a draw text of its own.
    CCompText(const CCompText&) = delete;
    CCompText& operator=(const CCompText&) = delete;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    int CopyObject(const CDrawObject* source, bool copyId) override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return true; }
    std::string GetTipName() override;
    using CCompBase::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;

    CDrawText* GetDrawText() { return m_drawText.get(); }
    const std::string& GetNetMapRelated() const { return m_netMapRelated; }
    // Trailing blanks are dropped.
    void SetNetMapRelated(const char* name);

    // Shows edit over the text, at least 100 x 60 page units, centred on centre and kept inside the page's
    // top-left corner, with the whole text selected.
    void StartEdit(vexa::ui::CEdit* edit, vexa::ui::CPoint& centre);
    // Takes the edited text unless it is empty, and hides the control.
    void EndEdit();

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    vexa::ui::RectF GetNormalRectF(double zoom) const;
    // Stores a drawn rectangle back in page units.
    void AdjustRectF(const vexa::ui::RectF& rect, double zoom);

    std::unique_ptr<CDrawText> m_drawText;
    std::string m_netMapRelated;
    vexa::ui::CEdit* m_edit = nullptr;
};
