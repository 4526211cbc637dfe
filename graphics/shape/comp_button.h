#pragma once
// A button on a map page naming another page of the map as its target, with a "baseline" flag beside the
// name. Its face (caption, font, colours, style) is a CButtonEx. It keeps its page size when the page is
// zoomed in, never shrinks below a tenth of it, and does not turn.
//
// Records, after CCompBase's: line text "!<map name>", the baseline flag and "[END]", then the face's
// block; XML MapName and Baseline, then the face's elements.

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"
#include "graphics/shape/button_ex.h"

#include <memory>
#include <string>

class CCompButton : public CCompBase {
public:
    static constexpr int16_t kType = Code(CompType::Button);
    static constexpr int16_t kBaseType = Code(BaseType::Button);

    explicit CCompButton(vexa::ui::CRect rect = {});
    ~CCompButton() override;
    CCompButton(const CCompButton&) = delete;
    CCompButton& operator=(const CCompButton&) = delete;

    CButtonEx* GetButtonImpl() const { return m_face.get(); }
    void SetMapName(const char* name, bool baseline);
    const char* GetMapName() const { return m_mapName.c_str(); }
    bool IsBaseline() const { return m_baseline; }

    // The map name line must begin with '!'. An early "[END]" ends the record there without a face;
    // otherwise the face's block must load.
    bool Load(CRWFileEx& file) override;
    // MapName and Baseline are required; the face's elements are not.
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;

    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    // Above zoom 1 only the centre is mapped back to the page; the size stays.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    void OnRotate(float) override {}
    bool IsKeepSizeIfZoomIn() override { return true; }
    std::string GetTipName() override;
    // Mode 2 draws the outline; printing (mode 4) draws the caption in the fixed black of the colour table.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    using CCompBase::OnDraw;

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    // The folder of the page's file, which the face's bitmap must lie in; empty off a page.
    std::string PageFolder() const;

    std::unique_ptr<CButtonEx> m_face;
    std::string m_mapName;
    bool m_baseline = false;
};
