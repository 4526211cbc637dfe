#pragma once
// The label controllers of a BGP highlight, working on the page's own label components:
// - CBGPDeviceLabelsVisibleCtrler, on a device: while applied it shows the device's AS label (kind 38) and
//   hides the kinds it does not show; removed, it shows the kinds of its history, which never holds the AS
//   kind. The device name (kind 1) follows the page's label settings in both states.
// - CBGPLinkLabelsVisibleCtrler, on a link: shows the AS labels (kind 39) of the link's ends while applied.
//
// Records: the label controller's block, then the device controller's "<BGPAsNum>", "[END]" (XML BGPAsNum,
// required), or the link controller's "<count>", one text a line, "[END]" (XML BGPLabelCount, then
// BGPAsNum0, BGPAsNum1, ..., all required). Texts are read as their line's first word; an empty text's line
// is blank and passed over by the line reader, so the next line takes its place.

#include "graphics/highlight/label_visible_ctrler.h"
#include "mapwidget/category/tagged_category.h"

#include <string>
#include <vector>

class CBGPDeviceLabelsVisibleCtrler : public CTagged<CBGPDeviceLabelsVisibleCtrler, CLabelVisibleCtrler> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-BGP-DEVICE-LABEL-VISIBLE-CTRLER";
    static constexpr int kDeviceNameKind = 1;
    static constexpr int kAsLabelKind = 38;

    // Binds page and owner; the history becomes the kinds of the collected labels now shown, less the AS
    // kind, which joins the shown kinds instead. The collected labels are then forgotten.
    void Init(CNetMap* map, CCompBase* comp) override;
    void ApplyLabelVisbleCtrl() override;
    void RestoreLabelsVisible() override;
    // One text: it becomes the AS number, shown on the device's AS label (made when there is none). Any
    // other number of texts changes nothing.
    void SetDescriptions(const std::vector<std::string>& texts) override;
    // Kind 1 joins both kind sets when the page's label settings show it and leaves both otherwise; other
    // kinds change nothing.
    void UpdateLblVisOptions(CCompLabel* label, int kind);

    const std::string& GetBGPAsNum() const { return m_bgpAsNum; }

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    // Shows the labels of the shown kinds (applying) or of the history, then stacks them under the device.
    void ShowLabels(bool applying);
    void TryCreateBgpLabel();

    std::string m_bgpAsNum;
};

class CBGPLinkLabelsVisibleCtrler : public CTagged<CBGPLinkLabelsVisibleCtrler, CLabelVisibleCtrler> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-BGP-LINK-LABEL-VISIBLE-CTRLER";
    static constexpr int kAsLabelKind = 39;

    void ApplyLabelVisbleCtrl() override { ShowLabels(true); }
    void RestoreLabelsVisible() override { ShowLabels(false); }
    // The AS texts of the link's ends, end 0 first; with two or more the link's AS labels take them (bold,
    // shown when not empty).
    void SetDescriptions(const std::vector<std::string>& texts) override;

    const std::vector<std::string>& GetBGPAsNums() const { return m_bgpAsNums; }

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    void ShowLabels(bool show);
    void TryCreateBgpLabel();

    std::vector<std::string> m_bgpAsNums;
};
