#pragma once
// A picture from a file placed on a map page (type codes 11 and 53; the object always carries 53). The
// picture is an owned drawing object; the component places and scales it and never turns it.
//
// Records: only CCompBase's. The file name is not part of them, so a page read back holds an image
// without a picture (drawn as a grey box).

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"

#include <memory>
#include <string>

class CDrawImage;

class CCompImage : public CCompBase {
public:
    static constexpr int16_t kType = Code(CompType::Image);
    static constexpr int16_t kBaseType = Code(BaseType::Image);

    explicit CCompImage(const std::string& file = {}, vexa::ui::CRect rect = {});
    ~CCompImage() override;
    CCompImage(const CCompImage&) = delete;
    CCompImage& operator=(const CCompImage&) = delete;

    CDrawImage* GetDrawImage() const { return m_picture.get(); }

    int CopyObject(const CDrawObject* source, bool copyId) override;
    void OnRotate(float) override {}
    std::string GetTipName() override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    using CCompBase::OnDraw;

private:
    std::unique_ptr<CDrawImage> m_picture;
};
