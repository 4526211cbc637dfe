/*
 * Exercises the per-kind label settings held by CPortLabelCtrl: show flag, vertical position,
 * weight and zoom threshold, plus the page-wide zoom step, intelligent zoom and move permission.
 * Values come from three layers. Built-in defaults are overridden by the PortLabel section of the
 * settings file when an object is constructed, and a page record, as line text or XML, then
 * replaces the values of the kinds it lists. Loading also depends on the global current map
 * version, which has to be set before the load call. The last tests go through CNetMap, which
 * hands out one control per page and saves and reloads it with the page.
 */
#include "core/settings/conf.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// The load helpers change the global map version, so each test ends by putting the current version
// back. Without that, a test that loaded as version 13 would leave later loads ignoring saved
// thresholds.
class PortLabelSettings : public ::testing::Test {
protected:
    void SetUp() override { InitGraphics(); }
    void TearDown() override { SetCurrentMapVersion(CNetMap::MAP_VERSION_CURRENT); }

    // Loads a line-text record (the tag line already consumed) as a page of that version would.
    static bool LoadText(CPortLabelCtrl& ctrl, const std::string& text, int version) {
        // Every call reuses the same temporary path, so a record lasts only until the next
        // LoadText call. Nothing may rely on an earlier record still being on disk.
        const std::string path = TempPath("record.txt");
        WriteFile(path, text);
        CRWFileEx file(path, CRWFileEx::modeRead);
        // Load takes no version argument, so the version reaches it only through this global and
        // must be set first.
        SetCurrentMapVersion(version);
        return ctrl.Load(file);
    }
    static bool LoadXml(CPortLabelCtrl& ctrl, const std::string& text, int version) {
        CMarkup xml;
        EXPECT_TRUE(xml.SetDoc(text));
        // LoadXml expects the cursor inside the Ioobj element, so the helper finds it and steps in
        // before handing the document over.
        xml.FindElem("Ioobj");
        xml.IntoElem();
        SetCurrentMapVersion(version);
        return ctrl.LoadXml(xml);
    }
    // Changes what controls built afterwards read. A control that already exists keeps its values,
    // because the section is read at construction.
    static void SetSetting(const char* key, int value) {
        CConf conf;
        conf.BindWritableSettings();
        conf.SetValue("PortLabel", key, value);
    }
};

} // namespace

TEST_F(PortLabelSettings, DefaultsByKind) {
    struct Row {
        unsigned kind;
        int show, yPos, weight, zoom;
    };
    const Row rows[] = {
        {1, 1, 0, 1000, 50},
        {21, 1, 2, 200, 300},
        {26, 1, 1, 300, 160},
        {23, 1, 0, 500, 160},
        {24, 1, 1, 500, 160},
        {25, 1, 0, 400, 160},
        {22, 1, 0, 600, 140},
        {5, 1, 1, 700, 120},
        {6, 1, 0, 800, 80},
        {39, 1, 0, 750, 80},
        {13, 1, 0, 100, 80},
        {9, 1, 1, 100, 80},
        {18, 1, 1, 700, 120},
        {7, 1, 1, 700, 80},
        {8, 1, 1, 700, 80},
        {28, 1, 1, 700, 80},
        {40, 1, 1, 0, 80},
        // Not a table row: an unknown kind, and kind 27 dragged along by kind 22.
        {99, 1, 0, 1000, 75},
        {27, 1, 0, 1000, 80},
    };
    CPortLabelCtrl ctrl;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // The row for kind 99 shows what the getters answer for a kind without entries: 1, 0, 1000
        // and 75. Callers therefore get usable values for a kind the control has not been told
        // about.
        EXPECT_EQ(ctrl.IsPortLabelShow(r.kind), r.show);
        EXPECT_EQ(ctrl.GetPortLabelYPos(r.kind), r.yPos);
        EXPECT_EQ(ctrl.GetPortLabelWeight(r.kind), r.weight);
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(r.kind), r.zoom);
    }
    EXPECT_TRUE(ctrl.IsLabelVisible(5));
    EXPECT_FALSE(ctrl.IsLabelVisible(99)); // unknown kinds are shown by IsPortLabelShow, not visible
    EXPECT_EQ(ctrl.IsIntelligentZoom(), 1);
    EXPECT_EQ(ctrl.PermitMoveLabel(), 0);
    EXPECT_EQ(ctrl.GetZoomStep(), 20);
}

TEST_F(PortLabelSettings, SettersAndKindRules) {
    // Covers the links between kinds: 37 reads the threshold of 18, and setting 22 overwrites 27.
    // The order of the next calls matters, since 27 is first raised to 300 so that its fall to 80
    // can only come from setting 22.
    CPortLabelCtrl ctrl;
    // Kind 37 shares kind 18's threshold.
    ctrl.SetPortLabelZoomThresh(18, 210);
    EXPECT_EQ(ctrl.GetPortLabelZoomThresh(37), 210);
    // Whatever kind 22 gets, kind 27 goes to 80.
    ctrl.SetPortLabelZoomThresh(27, 300);
    ctrl.SetPortLabelZoomThresh(22, 450);
    EXPECT_EQ(ctrl.GetPortLabelZoomThresh(22), 450);
    EXPECT_EQ(ctrl.GetPortLabelZoomThresh(27), 80);
    // A show value of 2 is "shown" but not visible.
    ctrl.ShowPortLabel(6, false);
    EXPECT_EQ(ctrl.IsPortLabelShow(6), 0);
    EXPECT_FALSE(ctrl.IsLabelVisible(6));
    std::ostringstream out;
    ctrl.Save(out);
    std::string text = out.str();
    // ShowPortLabel takes a bool and cannot store 2, so the value is put in by editing the saved
    // text. The row for kind 6 begins "6 0 " after the hide above; with the newline before it that
    // makes the 5 characters replaced.
    text.replace(text.find("\n6 0 "), 5, "\n6 2 ");
    // LoadText wants the record without its tag line, so the text up to the first newline is cut
    // off.
    ASSERT_TRUE(LoadText(ctrl, text.substr(text.find('\n') + 1), 14));
    EXPECT_EQ(ctrl.IsPortLabelShow(6), 2);
    EXPECT_FALSE(ctrl.IsLabelVisible(6));
    ctrl.SetPortLabelYPos(50, 3);
    ctrl.SetPortLabelWeight(50, 7);
    // Kind 50 has no default entry, so these two checks show that a setter creates the entry
    // instead of ignoring an unknown kind.
    EXPECT_EQ(ctrl.GetPortLabelYPos(50), 3);
    EXPECT_EQ(ctrl.GetPortLabelWeight(50), 7);
}

TEST_F(PortLabelSettings, KindListWithAndWithoutMonitorKinds) {
    // Both vectors start with a leftover element to prove that the call replaces their contents
    // instead of appending to them.
    std::vector<std::string> names{"stale"};
    std::vector<unsigned> kinds{99};
    EXPECT_EQ(CPortLabelCtrl::GetPortLabelKinds(names, kinds, false), 11);
    EXPECT_EQ(kinds, (std::vector<unsigned>{1, 6, 5, 18, 22, 26, 23, 24, 25, 21, 40}));
    EXPECT_EQ(names.front(), "Device Name");
    EXPECT_EQ(names.back(), "Device Note");
    // The five monitor kinds 7, 8, 13, 9 and 28 go in before kind 40, which stays last. Names and
    // kinds run in parallel, so index 12 is kind 13 in one vector and "Proxy Ping" in the other.
    EXPECT_EQ(CPortLabelCtrl::GetPortLabelKinds(names, kinds, true), 16);
    EXPECT_EQ(kinds, (std::vector<unsigned>{1, 6, 5, 18, 22, 26, 23, 24, 25, 21, 7, 8, 13, 9, 28, 40}));
    EXPECT_EQ(names[12], "Proxy Ping");
}

TEST_F(PortLabelSettings, SettingsFileOverridesLaterObjects) {
    CPortLabelCtrl before;
    SetSetting("Show05", 0);
    SetSetting("ZoomTH22", 200);
    SetSetting("Weight01", 5);
    SetSetting("Zoom Step", 35);
    CConf conf;
    conf.BindWritableSettings();
    // Written as a bool through its own CConf, since SetSetting passes integers only.
    conf.SetValue("PortLabel", "Intelligent Zoom", false);

    EXPECT_TRUE(before.IsLabelVisible(5)); // built earlier
    // The second round shows that constructing a control reads the settings without using them up
    // or altering them.
    for (int i = 0; i < 2; ++i) {
        CPortLabelCtrl ctrl;
        EXPECT_FALSE(ctrl.IsLabelVisible(5));
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(22), 200);
        // The file sets only ZoomTH22, and kind 27 still reads 80.
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(27), 80);
        EXPECT_EQ(ctrl.GetPortLabelWeight(1), 5);
        EXPECT_EQ(ctrl.GetZoomStep(), 35);
        EXPECT_EQ(ctrl.IsIntelligentZoom(), 0);
    }
    // A page record sets the kind again.
    CPortLabelCtrl page;
    // The record has one row: kind 5, show 1, position 1, weight 700, threshold 120. Its show
    // value of 1 beats the Show05=0 in the settings file, because the record is applied after
    // construction.
    ASSERT_TRUE(LoadText(page, "1\n5 1 1 700 120\n[END]\n", 14));
    EXPECT_TRUE(page.IsLabelVisible(5));
}

TEST_F(PortLabelSettings, SettingsFileReadAsItsGettersRead) {
    CConf conf;
    conf.BindWritableSettings();
    const std::string path = conf.GetConfFileName();
    const bool existed = std::filesystem::exists(path);
    // The file is shared with whatever else uses these settings, so its text is kept here and
    // written back at the end. If it did not exist, it is removed again instead.
    const std::string saved = existed ? ReadFile(path) : std::string();
    struct Case {
        const char* name;
        const char* text; // null: no file
        int show5, weight1, zoom22, zoomStep, intelligent, permitMove;
    };
    // Expected values follow from how each line is read. In the fourth case Weight01 is 3 because
    // the first of two lines counts, Zoom Step stays 20 because its lines are a comment or in
    // another section, and Show05=0 is ignored in the repeated section. In the last case "12abc"
    // gives 12, while an empty value or "x" gives 0 instead of the default.
    const Case cases[] = {
        {"no file", nullptr, 1, 1000, 140, 20, 1, 0},
        {"no section", "[Other]\nShow05=0\nZoom Step=40\n", 1, 1000, 140, 20, 1, 0},
        {"keys in any case, quotes, blanks",
         "[portlabel]\nshow05 = 0\nWEIGHT01=\"7\"\nzoomth22=250\nzoom step=\" 30\"\nintelligent zoom=0\n"
         "Permit Move Label=\"1\"\n",
         0, 7, 250, 30, 0, 1},
        {"first line and first section win",
         "[PortLabel]\nWeight01=3\nWeight01=4\n; Zoom Step=99\n[Other]\nZoom Step=50\n[PortLabel]\nShow05=0\n",
         1, 3, 140, 20, 1, 0},
        {"empty and odd values", "[PortLabel]\nWeight01=\nZoom Step=12abc\nIntelligent Zoom=\nShow05=x\n",
         0, 0, 140, 12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first gives every case a fresh start, and a case with null text then
        // runs with no file at all.
        std::filesystem::remove(path);
        if (c.text)
            WriteFile(path, c.text);
        CPortLabelCtrl ctrl;
        EXPECT_EQ(ctrl.IsPortLabelShow(5), c.show5);
        EXPECT_EQ(ctrl.GetPortLabelWeight(1), c.weight1);
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(22), c.zoom22);
        EXPECT_EQ(ctrl.GetZoomStep(), c.zoomStep);
        EXPECT_EQ(ctrl.IsIntelligentZoom(), c.intelligent);
        EXPECT_EQ(ctrl.PermitMoveLabel(), c.permitMove);
        // Every key the object reads answers as the file's own getter does.
        for (unsigned kind : {1u, 5u, 22u, 40u}) {
            // Keys carry the kind padded to two digits, so kind 5 becomes "Weight05".
            char key[16];
            std::snprintf(key, sizeof key, "Weight%.2u", kind);
            // The control's own answer is passed as the fallback, so a key missing from the file
            // compares equal. The check can fail only where the key is present and the two readers
            // disagree on its value.
            EXPECT_EQ(ctrl.GetPortLabelWeight(kind), conf.GetIntValue("PortLabel", key, ctrl.GetPortLabelWeight(kind)));
        }
    }
    std::filesystem::remove(path);
    if (existed)
        WriteFile(path, saved);
}

TEST_F(PortLabelSettings, SetAsDefaultWritesTheUserSettingsFile) {
    CPortLabelCtrl ctrl;
    ctrl.ShowPortLabel(6, false);
    ctrl.SetPortLabelWeight(6, 42);
    ctrl.SetPortLabelYPos(61, 2); // only in the position table: not written (not a shown kind)
    ctrl.ShowPortLabel(60, true); // only in the show table: its other values are written as 0
    ctrl.SetPermitMoveLabel(1);
    ctrl.SetZoomStep(10);
    ctrl.SetAsDefault();

    CConf conf;
    conf.BindWritableSettings();
    // The fallback of -1 marks an absent key in these checks, which separates "not written" from a
    // written 0.
    EXPECT_EQ(conf.GetIntValue("PortLabel", "Show06", -1), 0);
    EXPECT_EQ(conf.GetIntValue("PortLabel", "Weight06", -1), 42);
    EXPECT_EQ(conf.GetIntValue("PortLabel", "ZoomTH27", -1), -1); // kind 27 has no show entry
    EXPECT_EQ(conf.GetIntValue("PortLabel", "YPos61", -1), -1);
    EXPECT_EQ(conf.GetIntValue("PortLabel", "Show60", -1), 1);
    // Kind 60 has no threshold entry, yet a key is written for each shown kind, so the file gets a
    // real 0 here instead of -1.
    EXPECT_EQ(conf.GetIntValue("PortLabel", "ZoomTH60", -1), 0);
    EXPECT_TRUE(conf.GetBoolValue("PortLabel", "Permit Move Label", false));
    EXPECT_EQ(conf.GetIntValue("PortLabel", "Zoom Step", -1), 10);
    EXPECT_EQ(std::string(conf.GetConfFileName()), vexa::test::RootDir() + "/conf/Graphics.ini");

    // A control built after SetAsDefault starts from the saved values, which closes the loop from
    // object to file to new object.
    CPortLabelCtrl next;
    EXPECT_FALSE(next.IsLabelVisible(6));
    EXPECT_EQ(next.GetPortLabelWeight(6), 42);
    EXPECT_EQ(next.PermitMoveLabel(), 1);
}

TEST_F(PortLabelSettings, LineTextRecordRoundTrip) {
    CPortLabelCtrl ctrl;
    ctrl.SetPortLabelZoomThresh(6, 250);
    ctrl.ShowPortLabel(9, false);
    ctrl.SetPortLabelYPos(13, 3);
    std::ostringstream out;
    ASSERT_TRUE(ctrl.Save(out));
    const std::string text = out.str();
    // Tag, count, kinds ascending; kind 27 lives only in the threshold table and is not written.
    EXPECT_EQ(text.rfind("OV-OBJ-TAG-PORT-LABEL-CTRL\n17\n1 1 0 1000 50\n5 1 1 700 120\n6 1 0 800 250\n", 0),
              0u)
        << text;
    EXPECT_EQ(text.find("\n27 "), std::string::npos);
    // Checking the end of the text fixes kind 40 as the last row, directly followed by the end
    // mark.
    const std::string tail = "\n40 1 1 0 80\n[END]\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    CPortLabelCtrl back;
    // A value different from both the default 80 and the saved 250 makes sure that the loaded
    // threshold really replaces what the object held.
    back.SetPortLabelZoomThresh(6, 55);
    ASSERT_TRUE(LoadText(back, text.substr(text.find('\n') + 1), 14));
    EXPECT_EQ(back.GetPortLabelZoomThresh(6), 250);
    EXPECT_EQ(back.IsPortLabelShow(9), 0);
    EXPECT_EQ(back.GetPortLabelYPos(13), 3);
}

TEST_F(PortLabelSettings, LineTextThresholdsByVersionAndRange) {
    // Each row holds kind, show, position, weight and threshold. The thresholds lie on and beyond
    // the limits: 50 and 500 are accepted, while 40, 600 and 30 are refused and leave the old
    // value.
    const std::string record = "5\n"
                               "6 1 2 11 40\n"
                               "5 0 3 12 600\n"
                               "18 1 0 13 50\n"
                               "21 1 0 14 500\n"
                               "22 1 0 15 30\n"
                               "[END]\n";
    struct Case {
        int version;
        int zoom6, zoom5, zoom18, zoom21;
    };
    // At version 14 the in-range thresholds are taken, so 18 gets 50 and 21 gets 500. At version
    // 13 the column is ignored altogether and they keep 120 and 300.
    for (const Case& c : {Case{14, 80, 120, 50, 500}, Case{13, 80, 120, 120, 300}}) {
        SCOPED_TRACE(c.version);
        CPortLabelCtrl ctrl;
        ctrl.SetPortLabelZoomThresh(27, 111);
        ASSERT_TRUE(LoadText(ctrl, record, c.version));
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(6), c.zoom6);
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(5), c.zoom5);
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(18), c.zoom18);
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(21), c.zoom21);
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(22), 140); // 30 is out of range
        // The reset of kind 27 happens only when a threshold for kind 22 is accepted. Here 30 is
        // refused or the column is ignored, so the 111 set beforehand survives.
        EXPECT_EQ(ctrl.GetPortLabelZoomThresh(27), 111);
        // Show, position and weight are taken at every version.
        EXPECT_EQ(ctrl.IsPortLabelShow(5), 0);
        EXPECT_EQ(ctrl.GetPortLabelYPos(6), 2);
        EXPECT_EQ(ctrl.GetPortLabelWeight(21), 14);
    }
    // A taken kind-22 threshold resets kind 27.
    CPortLabelCtrl ctrl;
    ctrl.SetPortLabelZoomThresh(27, 111);
    ASSERT_TRUE(LoadText(ctrl, "1\n22 1 0 15 90\n[END]\n", 14));
    EXPECT_EQ(ctrl.GetPortLabelZoomThresh(27), 80);
}

TEST_F(PortLabelSettings, LineTextShortAndBrokenRecords) {
    struct Case {
        const char* text;
        bool ok;
        int weight6;
    };
    // Rows take effect as they are read and are not rolled back. A file that ends early fails but
    // leaves weight 9 in place, whereas a row with a bad number leaves the weight at 800. A
    // missing end mark is a failure only while counted rows are still due, as the fourth case
    // shows.
    const Case cases[] = {
        {"[END]\n", true, 800},                          // nothing at all
        {"2\n6 1 0 9 80\n[END]\n", true, 9},             // ends before the counted lines
        {"1\n6 1 0 9 80\nextra line\n[END]\n", true, 9}, // extra lines are passed over
        {"2\n6 1 0 9 80\n", false, 9},                   // the file ends inside the count
        {"1\n6 1 x 9 80\n[END]\n", false, 800},          // a number that does not parse
        {"two\n[END]\n", false, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CPortLabelCtrl ctrl;
        EXPECT_EQ(LoadText(ctrl, c.text, 14), c.ok);
        EXPECT_EQ(ctrl.GetPortLabelWeight(6), c.weight6);
    }
}

TEST_F(PortLabelSettings, XmlRecordRoundTripAndIncompleteEntries) {
    CPortLabelCtrl ctrl;
    ctrl.SetPortLabelZoomThresh(6, 250);
    ctrl.SetPortLabelWeight(40, 9);
    ctrl.ShowPortLabel(21, false);
    CMarkup xml;
    xml.AddElem("Ioobj");
    xml.IntoElem();
    ASSERT_TRUE(ctrl.SaveXml(xml));
    // SaveXml writes into the element the cursor is in, so the caller creates Ioobj, enters it and
    // steps out again before taking the text.
    xml.OutOfElem();
    const std::string doc = xml.GetDoc();
    EXPECT_NE(doc.find("<Tag>OV-OBJ-TAG-PORT-LABEL-CTRL</Tag>"), std::string::npos);
    EXPECT_NE(doc.find("<LabelType>6</LabelType>"), std::string::npos);

    CPortLabelCtrl back;
    ASSERT_TRUE(LoadXml(back, doc, 14));
    EXPECT_EQ(back.GetPortLabelZoomThresh(6), 250);
    EXPECT_EQ(back.GetPortLabelWeight(40), 9);
    EXPECT_FALSE(back.IsLabelVisible(21));
    CPortLabelCtrl old;
    // The same document read as version 13 loses only its thresholds: kind 6 falls back to 80
    // while the weight 9 of kind 40 is still taken.
    ASSERT_TRUE(LoadXml(old, doc, 13));
    EXPECT_EQ(old.GetPortLabelZoomThresh(6), 80);
    EXPECT_EQ(old.GetPortLabelWeight(40), 9);

    // An entry without LabelWeight is skipped; the following one still loads.
    const std::string partial = "<Ioobj><Tag>OV-OBJ-TAG-PORT-LABEL-CTRL</Tag><LabelInfos>"
                                "<LabelInfo><LabelType>6</LabelType><LabelShowInfos>0</LabelShowInfos>"
                                "<LabelYPosInfos>3</LabelYPosInfos><LabelZoomThresh>200</LabelZoomThresh>"
                                "</LabelInfo>"
                                "<LabelInfo><LabelType>5</LabelType><LabelShowInfos>0</LabelShowInfos>"
                                "<LabelYPosInfos>3</LabelYPosInfos><LabelWeight>4</LabelWeight>"
                                "<LabelZoomThresh>200</LabelZoomThresh></LabelInfo>"
                                "</LabelInfos></Ioobj>";
    CPortLabelCtrl skipped;
    ASSERT_TRUE(LoadXml(skipped, partial, 14));
    // The entry for kind 6 asked for show 0 and threshold 200, but lacking a weight it is dropped
    // as a whole, so none of its other values leak in.
    EXPECT_TRUE(skipped.IsLabelVisible(6));
    EXPECT_EQ(skipped.GetPortLabelZoomThresh(6), 80);
    EXPECT_FALSE(skipped.IsLabelVisible(5));
    EXPECT_EQ(skipped.GetPortLabelWeight(5), 4);
    EXPECT_EQ(skipped.GetPortLabelZoomThresh(5), 200);

    CPortLabelCtrl none;
    // A record without a LabelInfos element is reported as a failure, unlike one that has the
    // element with an incomplete entry.
    EXPECT_FALSE(LoadXml(none, "<Ioobj><Tag>OV-OBJ-TAG-PORT-LABEL-CTRL</Tag></Ioobj>", 14));
}

TEST_F(PortLabelSettings, PageOwnsReadsAndWritesItsSettings) {
    const std::string path = TempPath("maps/labels.vexa");
    std::filesystem::create_directories(TempPath("maps"));
    CNetMap map;
    map.SetFullName(path);
    CPortLabelCtrl* ctrl = map.GetPortLabelCtrl();
    ASSERT_NE(ctrl, nullptr);
    // Repeated requests return the same object, so changes made through the pointer are the ones
    // the page saves.
    EXPECT_EQ(map.GetPortLabelCtrl(), ctrl);
    ctrl->SetPortLabelZoomThresh(6, 260);
    ctrl->ShowPortLabel(5, false);
    ASSERT_TRUE(map.Save());
    EXPECT_NE(ReadFile(path).find("<Ioobj Tag=\"OV-OBJ-TAG-PORT-LABEL-CTRL\">"), std::string::npos);

    CNetMap back;
    back.SetFullName(path);
    // The head is loaded before the body, and both must succeed before the settings are read.
    ASSERT_TRUE(back.LoadHead());
    ASSERT_TRUE(back.Load());
    CPortLabelCtrl* read = back.GetPortLabelCtrl();
    EXPECT_EQ(read->GetPortLabelZoomThresh(6), 260);
    EXPECT_FALSE(read->IsLabelVisible(5));

    // Unloading drops the settings; the next request starts from the defaults.
    back.DeleteAllComponent();
    // The control is requested again instead of using the earlier pointer, which belonged to the
    // settings just dropped. The answer 80 shows that the loaded 260 is gone.
    EXPECT_EQ(back.GetPortLabelCtrl()->GetPortLabelZoomThresh(6), 80);
}

// A new page answers as its label settings do, and a page saved at once writes them, not an empty slot.
TEST_F(PortLabelSettings, NewPageTakesItsControlsIntelligentZoom) {
    {
        CNetMap map;
        // The page is asked before its control is requested, so the answer cannot depend on an
        // earlier GetPortLabelCtrl call.
        EXPECT_EQ(map.IsIntelligentZoom(), 1);
        EXPECT_EQ(map.GetPortLabelCtrl()->IsIntelligentZoom(), 1);
        const std::string path = TempPath("maps/new.vexa");
        std::filesystem::create_directories(TempPath("maps"));
        map.SetFullName(path);
        ASSERT_TRUE(map.Save());
        const std::string text = ReadFile(path);
        EXPECT_EQ(text.find("<Ioobj Tag=\"\""), std::string::npos);
        EXPECT_NE(text.find("<Ioobj Tag=\"OV-OBJ-TAG-PORT-LABEL-CTRL\">"), std::string::npos);
        EXPECT_NE(text.find("<IntelligentZoom>1</IntelligentZoom>"), std::string::npos);
    }
    CConf conf;
    conf.BindWritableSettings();
    conf.SetValue("PortLabel", "Intelligent Zoom", false);
    // Built only after the setting is written, because a page picks up the value when it is
    // created.
    CNetMap off;
    EXPECT_EQ(off.IsIntelligentZoom(), 0);
    EXPECT_EQ(off.GetPortLabelCtrl()->IsIntelligentZoom(), 0);
    EXPECT_EQ(off.Clone()->IsIntelligentZoom(), 0) << "a copy is a new page too";
}
