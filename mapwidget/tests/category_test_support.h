#pragma once
// Records of the widget library's highlight objects in both forms, and a highlight host that answers every
// question for the categories that ask one. The small page to hang controllers on is in
// category_test_page.h.

#include "graphics/comp/comp_device.h"
#include "graphics/highlight/highlight_helper.h"
#include "graphics/ioobj/io_obj.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/module/graphics_center.h"
#include "graphics/storage/rw_file_ex.h"
#include "mapwidget/category/titled_if_rate.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace cattest {

// The line-text record after the tag line, as Save wrote it; "" when Save refused.
inline std::string SaveText(IOObj& obj) {
    std::ostringstream out;
    if (!obj.Save(out))
        return std::string();
    const std::string text = out.str();
    const size_t tagEnd = text.find('\n');
    EXPECT_EQ(text.substr(0, tagEnd), obj.ObjectTag());
    return tagEnd == std::string::npos ? std::string() : text.substr(tagEnd + 1);
}

inline bool LoadText(IOObj& obj, const std::string& body) {
    const std::string path = vexa::test::TempPath("record.txt");
    vexa::test::WriteFile(path, body);
    CRWFileEx file;
    return file.Open(path, CRWFileEx::modeRead) && obj.Load(file);
}

// The XML record inside an "Ioobj" element, as the page writes it.
inline std::string SaveXml(IOObj& obj) {
    CMarkup xml;
    xml.AddElem("Ioobj");
    xml.IntoElem();
    return obj.SaveXml(xml) ? xml.GetDoc() : std::string();
}

inline bool LoadXml(IOObj& obj, const std::string& doc) {
    CMarkup in(doc);
    in.FindElem("Ioobj");
    in.IntoElem();
    return obj.LoadXml(in);
}

// Answers every host question with true and the colour 0x123456, and for links with a copy of its rate;
// remembers the last category asked and the last told of a colour change.
class AnsweringHost : public IHighlightHelper {
public:
    static constexpr vexa::ui::COLORREF kColor = 0x123456;

    bool Colour(CColorCategoryImpl* category, vexa::ui::COLORREF* color) {
        asked = category;
        *color = kColor;
        return true;
    }
    void CDeviceListColorCategory_OnColorChanged(CColorCategoryImpl* category) override {
        changed = category;
    }
    void CSiteHighlightColorCategory_OnColorChanged(CColorCategoryImpl* category) override {
        changed = category;
    }
    bool CDeviceListColorCategory_GetDeviceColor(CColorCategoryImpl* c, CCompBase*,
                                                 vexa::ui::COLORREF* color) override {
        return Colour(c, color);
    }
    bool CSiteHighlightColorCategory_GetDeviceColor(CColorCategoryImpl* c, CCompBase*,
                                                    vexa::ui::COLORREF* color) override {
        return Colour(c, color);
    }
    bool CVLANColorCategory_GetDeviceColor(CColorCategoryImpl* c, CCompBase*,
                                           vexa::ui::COLORREF* color) override {
        return Colour(c, color);
    }
    bool CVoiceVLANColorCategory_GetDeviceColor(CColorCategoryImpl* c, CCompBase*,
                                                vexa::ui::COLORREF* color) override {
        return Colour(c, color);
    }
    bool CStpColorCategory_GetDeviceColor(CColorCategoryImpl* c, CCompBase*,
                                          vexa::ui::COLORREF* color) override {
        return Colour(c, color);
    }
    bool CBgpBackColorCategoryBackGround_GetDeviceColor(CColorCategoryImpl* c, CCompBase*,
                                                        vexa::ui::COLORREF* color) override {
        return Colour(c, color);
    }
    bool CMmLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* c, CCompBase*,
                                                           vexa::ui::COLORREF* color, int) override {
        return Colour(c, color);
    }
    bool CMvLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* c, CCompBase*,
                                                           vexa::ui::COLORREF* color, int) override {
        return Colour(c, color);
    }
    bool CRpLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* c, CCompBase*,
                                                           vexa::ui::COLORREF* color, int) override {
        return Colour(c, color);
    }
    bool CLinkGroupLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* c, CCompBase*,
                                                                  vexa::ui::COLORREF* color, int) override {
        return Colour(c, color);
    }
    bool CBgpBackColorCategory_IsDeviceMach(IOObj*, CCompBase*) override { return true; }
    bool CBgpBackColorCategory_ApplyToDevice(IOObj*, CCompBase*) override { return true; }
    TitledIfRate* CIfRateCategory_GetIfRateOfLnk(CCompLink*) override { return new TitledIfRate(rate); }

    TitledIfRate rate{1000000, "Gi"};
    CColorCategoryImpl* asked = nullptr;
    CColorCategoryImpl* changed = nullptr;
};

// Installs a host for as long as it lives; the graphics centre owns it meanwhile.
class HostInstalled {
public:
    HostInstalled() : host(new AnsweringHost) { GraphicsCenter::Instance().SetHighlightHelper(host); }
    ~HostInstalled() { GraphicsCenter::Instance().SetHighlightHelper(nullptr); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;

    AnsweringHost* host;
};

} // namespace cattest
