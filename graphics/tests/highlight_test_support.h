/*
 * Supplies highlight objects whose matching is decided by plain id sets that a test fills in, so
 * the page code can be driven without real network data. The category templates take their tag as
 * a parameter, which gives each alias its own ObjectTag and its own CreateIOObj. TestTags ties
 * those two together, and must be alive while a page with these objects is read. Controllers reach
 * a page through TestCtrlerCategory, which creates and attaches them. The functions at the end
 * pass one object through its text or XML form.
 */
#pragma once
// Concrete highlight categories and a label controller for the highlight tests, standing in for the widget
// library's: each matches the components whose ids it lists, and each has a tag of its own so pages can
// read it back once TestTags has registered them.

#include "graphics/comp/comp_base.h"
#include "graphics/highlight/ctrler_category.h"
#include "graphics/highlight/device_back_color.h"
#include "graphics/highlight/device_back_color_category.h"
#include "graphics/highlight/highlight_page.h"
#include "graphics/highlight/label_visible_ctrler.h"
#include "graphics/highlight/link_line_back_color.h"
#include "graphics/highlight/link_line_back_color_category.h"
#include "graphics/highlight/link_line_style_category.h"
#include "graphics/ioobj/io_obj_create_entries.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hltest {

using vexa::ui::COLORREF;
using vexa::ui::CSize;

// These are inline variables because the templates below take them by reference: one object per
// tag in the whole program means the same category type wherever the header is included.
inline constexpr const char* kDeviceTag = "OV-OBJ-TAG-TEST-DEVICE-CATEGORY";
inline constexpr const char* kOtherDeviceTag = "OV-OBJ-TAG-TEST-OTHER-DEVICE-CATEGORY";
inline constexpr const char* kLinkTag = "OV-OBJ-TAG-TEST-LINK-CATEGORY";
inline constexpr const char* kLinkGroupTag = "OV-OBJ-TAG-LINKGROUP-LINK-COLOR-CATEGORY";
inline constexpr const char* kStyleTag = "OV-OBJ-TAG-TEST-STYLE-CATEGORY";
inline constexpr const char* kCtrlerCategoryTag = "OV-OBJ-TAG-TEST-CTRLER-CATEGORY";
inline constexpr const char* kLabelCtrlerTag = "OV-OBJ-TAG-BGP-DEVICE-LABEL-VISIBLE-CTRLER";

// A text extent answered without measuring, when set.
template <class Base> class Measured : public Base {
public:
    using Base::Base;
    // A negative width means not set, and the base class measures. The width alone decides, so a
    // width of 0 counts as set.
    CSize textSize{-1, -1};
    CSize GetTextSize(vexa::ui::CDC* dc) override {
        return textSize.cx < 0 ? Base::GetTextSize(dc) : textSize;
    }
};

template <const char* const& Tag> class DeviceCategory : public Measured<CDeviceBackColorCategory> {
public:
    using Measured::Measured;
    // The object read back from a file starts with empty ids, since this class does not save them;
    // it matches nothing until a test fills them in.
    static IOObj* CreateIOObj() { return new DeviceCategory; }
    const char* ObjectTag() override { return Tag; }
    // Leaves the caller's colour alone when the id is not listed.
    bool GetDeviceColor(CCompBase* comp, COLORREF* color) override {
        if (!ids.count(comp->GetObjectID()))
            return false;
        *color = GetColor();
        return true;
    }
    // Null stands for a category that matches a device but gives it no record.
    CDeviceBackColor* CreateDeviceColor() override { return makesRecords ? new CDeviceBackgroundColor : nullptr; }

    std::set<uint32_t> ids;
    bool makesRecords = true;
    int colorChanges = 0;

protected:
    void OnColorChanged() override { ++colorChanges; }
};
using TestDeviceCategory = DeviceCategory<kDeviceTag>;
using OtherDeviceCategory = DeviceCategory<kOtherDeviceTag>;

template <const char* const& Tag> class LinkCategory : public Measured<CLinkLineBackColorCategory> {
public:
    using Measured::Measured;
    static IOObj* CreateIOObj() { return new LinkCategory; }
    const char* ObjectTag() override { return Tag; }
    // Both the link's id and the end must be listed. By default that is end 0 alone, so a test
    // must add 1 to colour the far end.
    bool GetLinkLineBackColor(CCompBase* link, COLORREF* color, int vertex) override {
        if (!ids.count(link->GetObjectID()) || !ends.count(vertex))
            return false;
        *color = GetColor();
        return true;
    }
    // The link-group kind also colours devices, here without a helper.
    bool GetDeviceColor(CCompBase* comp, COLORREF* color) override {
        if (!deviceIds.count(comp->GetObjectID()))
            return false;
        *color = GetColor();
        return true;
    }

    std::set<uint32_t> ids;
    std::set<int> ends{0};
    // Kept apart from ids, which name links. Empty by default, so a link category colours no
    // device unless a test asks for it.
    std::set<uint32_t> deviceIds;
};
using TestLinkCategory = LinkCategory<kLinkTag>;
using LinkGroupCategory = LinkCategory<kLinkGroupTag>;

class TestStyleCategory : public Measured<CLinkLineStyleCategory> {
public:
    using Measured::Measured;
    static IOObj* CreateIOObj() { return new TestStyleCategory; }
    const char* ObjectTag() override { return kStyleTag; }
    // With empty ids the style fits no link.
    bool IsLinkLineMach(CCompLink* link) override { return ids.count(link->GetObjectID()) != 0; }

    std::set<uint32_t> ids;
};

// Shows the labels of its kinds while applied, those of its history kinds after.
class TestLabelCtrler : public CLabelVisibleCtrler {
public:
    static IOObj* CreateIOObj() { return new TestLabelCtrler; }
    const char* ObjectTag() override { return kLabelCtrlerTag; }
    void ApplyLabelVisbleCtrl() override { Show(GetLabelVisiblities()); }
    void RestoreLabelsVisible() override {
        ++restores;
        Show(GetHistoryLabelVisiblities());
    }
    int restores = 0;

private:
    // Sets every label it gets, so kinds missing from the set are hidden and not just left as they
    // are. The label list is fetched anew each time, before it is walked.
    void Show(const std::set<int>& kinds) {
        GetLabelsOnMap();
        for (CCompLabel* label : GetLabels())
            label->SetVisible(kinds.count(label->GetValueType()) ? 1 : 0);
    }
};

// Puts a controller showing name labels only on every device it lists.
class TestCtrlerCategory : public CCtrlerCategory {
public:
    using CCtrlerCategory::CCtrlerCategory;
    static IOObj* CreateIOObj() { return new TestCtrlerCategory; }
    const char* ObjectTag() override { return kCtrlerCategoryTag; }
    bool IsDeviceMach(CCompBase* comp) override { return ids.count(comp->GetObjectID()) != 0; }
    // The map must be known before this runs, because both Init and the controller list come from
    // GetNetMap.
    bool ApplyToDevice(CCompBase* comp) override {
        auto* ctrler = new TestLabelCtrler;
        ctrler->Init(GetNetMap(), comp);
        ctrler->GetLabelVisiblities() = {1};
        ctrler->GetHistoryLabelVisiblities() = {1, 32};
        // Attaching comes before applying, so a second controller for the same device is deleted
        // without having touched the labels. After a successful emplace the page's list holds the
        // pointer.
        if (!highlight_page::GetLabelCtrlers(*GetNetMap()).emplace(comp, ctrler).second) {
            delete ctrler;
            return false;
        }
        ctrler->ApplyLabelVisbleCtrl();
        return true;
    }
    std::set<uint32_t> ids;
};

// Registers the test classes by tag for as long as it lives.
class TestTags {
public:
    TestTags() {
        Add(kDeviceTag, &TestDeviceCategory::CreateIOObj);
        Add(kOtherDeviceTag, &OtherDeviceCategory::CreateIOObj);
        Add(kLinkTag, &TestLinkCategory::CreateIOObj);
        Add(kLinkGroupTag, &LinkGroupCategory::CreateIOObj);
        Add(kStyleTag, &TestStyleCategory::CreateIOObj);
        Add(kCtrlerCategoryTag, &TestCtrlerCategory::CreateIOObj);
        Add(kLabelCtrlerTag, &TestLabelCtrler::CreateIOObj);
    }

private:
    void Add(const char* tag, IOObjCreateEntries::Creator creator) {
        m_tags.push_back(std::make_unique<IOObjAutoRegister>(tag, creator));
    }
    // Held by pointer, so a registration keeps its address when the vector grows.
    std::vector<std::unique_ptr<IOObjAutoRegister>> m_tags;
};

// ---- records in both forms

// Reads the text as the line-text record of the object (after its tag line).
inline bool LoadText(IOObj& obj, const std::string& text) {
    // Every call writes to this same path, so a record lasts only until the next call.
    const std::string path = vexa::test::TempPath("highlight/record.txt");
    vexa::test::WriteFile(path, text);
    CRWFileEx file;
    // A file that cannot be opened also gives false, and then Load is not tried.
    return file.Open(path, CRWFileEx::modeRead) && obj.Load(file);
}

// Returns whatever was written even when Save fails; pass ok to tell the two cases apart.
inline std::string SaveText(IOObj& obj, bool* ok = nullptr) {
    std::ostringstream out;
    const bool saved = obj.Save(out);
    if (ok)
        *ok = saved;
    return out.str();
}

// The object's XML inside an Ioobj element, or "" when it refused.
inline std::string SaveXml(IOObj& obj) {
    CMarkup xml;
    xml.AddElem("Ioobj");
    // Steps inside the element so that what the object writes becomes its content.
    xml.IntoElem();
    return obj.SaveXml(xml) ? xml.GetDoc() : std::string();
}

// Goes to the same place SaveXml wrote from, inside the Ioobj element, before the object reads.
// The document is expected to have that element, as the results of the search are not checked.
inline bool LoadXml(IOObj& obj, const std::string& doc) {
    CMarkup in(doc);
    in.FindElem("Ioobj");
    in.IntoElem();
    return obj.LoadXml(in);
}

} // namespace hltest
