/*
 * Checks the rules of a single CLayer (standard names by ID, the name length limit, visibility by
 * zoom, cloning) and a few fixed rows of the constant tables. Each test builds its own layer, so
 * they can run in any order.
 */
#include "graphics/layer/layer.h"
#include "graphics/tables/constant_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LayerTest, NewLayerAndStandardNames) {
    CLayer layer;
    EXPECT_EQ(layer.GetLayerID(), 1u);
    // A new layer already has ID 1 but not that ID's standard name. The name changes to
    // "Illustration" only once SetLayerID is called.
    EXPECT_STREQ(layer.GetLayerName(), "general");
    EXPECT_TRUE(layer.IsVisiable());
    EXPECT_TRUE(layer.IsSelectable());
    EXPECT_TRUE(layer.IsEditable());
    EXPECT_FALSE(layer.IsAutoHide());
    EXPECT_EQ(layer.GetMinZoom(), 0.0);

    layer.SetLayerID(1);
    EXPECT_STREQ(layer.GetLayerName(), "Illustration");
    layer.SetLayerID(13);
    EXPECT_STREQ(layer.GetLayerName(), "IP SLA Info");
    // Standard names end at 13. IDs outside the range, such as 14 or 0, give an empty name rather
    // than a null pointer.
    layer.SetLayerID(14);
    EXPECT_STREQ(layer.GetLayerName(), "");
    EXPECT_STREQ(CLayer::GetLayerName(0u), "");
    EXPECT_STREQ(CLayer::GetLayerName(3u), "Velt Icon");
}

TEST(LayerTest, NamesCutTo31BytesOnACharacterBoundary) {
    CLayer layer;
    const std::string forty(40, 'n');
    layer.SetLayerName(forty.c_str());
    // The name buffer has 32 bytes, one of them for the terminator, which leaves 31 for text.
    EXPECT_EQ(std::string(layer.GetLayerName()), forty.substr(0, 31));
    // 30 ASCII bytes and a two-byte letter: the letter would end at byte 32, so it goes whole.
    const std::string accented = std::string(30, 'a') + "\xC3\xA9" + "z";
    layer.SetLayerName(accented.c_str());
    EXPECT_EQ(std::string(layer.GetLayerName()), std::string(30, 'a'));
    layer.SetLayerName(nullptr);
    EXPECT_STREQ(layer.GetLayerName(), "");

    // Here the two-byte letter ends exactly at byte 31 and stays whole, and only the "zz" is
    // dropped.
    layer.SetLayerName((std::string(29, 'b') + "\xC3\xA9" + "zz").c_str());
    auto clone = layer.Clone();
    EXPECT_EQ(std::string(clone->GetLayerName()), std::string(29, 'b') + "\xC3\xA9");
}

TEST(LayerTest, AutoHideByZoom) {
    CLayer layer;
    layer.SetMinZoom(0.5);
    EXPECT_TRUE(layer.IsVisiable(0.1)); // auto-hide off: the minimum is ignored
    layer.AutoHide(true);
    // The minimum itself still counts as visible; hiding starts just below it.
    EXPECT_TRUE(layer.IsVisiable(0.5));
    EXPECT_FALSE(layer.IsVisiable(0.49));
    layer.SetVisiable(false);
    EXPECT_FALSE(layer.IsVisiable(0.5));
    layer.AutoHide(false);
    // A layer switched off stays hidden at any zoom, even with auto-hide off.
    EXPECT_FALSE(layer.IsVisiable(10.0));
}

TEST(LayerTest, CloneIsEqualButSeparate) {
    CLayer layer;
    layer.SetLayerID(7);
    layer.SetSelectable(false);
    layer.AutoHide(true);
    layer.SetMinZoom(0.25);
    auto clone = layer.Clone();
    EXPECT_EQ(clone->GetLayerID(), 7u);
    EXPECT_STREQ(clone->GetLayerName(), "Device Name");
    EXPECT_FALSE(clone->IsSelectable());
    EXPECT_TRUE(clone->IsAutoHide());
    EXPECT_EQ(clone->GetMinZoom(), 0.25);
    // Changes the clone and then looks at the source, which would show a shared name buffer or
    // flag.
    clone->SetLayerName("other");
    clone->SetEditable(false);
    EXPECT_STREQ(layer.GetLayerName(), "Device Name");
    EXPECT_TRUE(layer.IsEditable());

    CLayer copy = layer; // copies keep the whole name buffer
    EXPECT_EQ(std::memcmp(copy.GetLayerName(), layer.GetLayerName(), 32), 0);
}

TEST(ConstantTablesTest, StateSuffixesKeepTheirOrder) {
    int flag = 1;
    for (const StateImageSuffix& row : gStateImageSuffix) {
        EXPECT_EQ(row.flag, flag);
        EXPECT_EQ(std::string(row.suffix).empty(), flag == 1) << row.flag;
        // Flags must be single bits in rising order (1, 2, 4, ...), so a row inserted out of place
        // fails here. Only the row for flag 1 has an empty suffix.
        flag *= 2;
    }
    EXPECT_STREQ(gStateImageSuffix.back().suffix, "_Alarm");
    EXPECT_EQ(gSpecialSymbolInfo[7].symbolID, 300);
    EXPECT_EQ(gSpecialSymbolInfo[7].compType, 1050);
    EXPECT_STREQ(gCommonStateImageNames[1].name, "Alarm");
}

} // namespace
