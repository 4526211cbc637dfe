/*
 * Reads and writes whole page files, in the XML form and in the older line-text form, and checks
 * what the page holds afterwards. A test puts a file into the scratch folder, from a fixture, from
 * edited text or by saving a page, and opens it in a new CNetMap. LoadHead brings in the settings
 * and the notes, and Load adds the layers and components, reading the head itself if that was not
 * done. Components are test classes registered for the run, and message boxes go to a recorder, so
 * a test can tell a refusal with a message from a silent one.
 */
#include "graphics/layer/layer.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_note_file.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_line_text.h"
#include "graphics/storage/map_version.h"
#include "map_test_components.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using maptest::CTestComp;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// Must match the name stored in the version 19 fixture, whose note "alpha" points at this file.
constexpr const char* kNoteFile = "{0123ABCD-0000-1111-2222-333344445555}.rtf";

// Answers every request with OK at once, so no test waits for a user. The two lists grow together:
// entry i of both belongs to the same request.
class RecordingBoxes : public vexa::ui::MessageBoxService {
public:
    int Show(const vexa::ui::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        types.push_back(request.type);
        return vexa::ui::IDOK;
    }
    std::vector<std::string> texts;
    std::vector<uint32_t> types;
};

class MapPageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        maptest::RegisterTestComponents();
        // Set returns the service that was in place, which is kept to be put back after the test.
        m_previous = vexa::ui::UiServices::Set(&boxes);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and is destroyed with it, so the global service
        // must stop pointing at it here.
        vexa::ui::UiServices::Set(m_previous);
        maptest::ClearTestComponents();
    }

    // A fixture copied into the scratch folder under name.
    static std::string Fixture(const std::string& fixture, const std::string& name) {
        // Tests work on a copy because the page's path matters: its note folder is found from the
        // file name, and the same fixture under another name has different notes beside it.
        const std::string path = TempPath("maps/" + name);
        WriteFile(path, ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/" + fixture));
        return path;
    }
    // Only the path is set; nothing is read until LoadHead or Load, so a missing file shows up
    // there and not here.
    static std::unique_ptr<CNetMap> Open(const std::string& path) {
        auto map = std::make_unique<CNetMap>();
        map->SetFullName(path);
        return map;
    }
    static std::vector<std::string> Titles(const CNetMap& map) {
        std::vector<std::string> out;
        for (auto* n : map.GetMapNote())
            out.push_back(n->Title);
        return out;
    }

    RecordingBoxes boxes;

private:
    vexa::ui::MessageBoxService* m_previous = nullptr;
};

} // namespace

// The status moves from head loaded to loaded, one step for each call. With no components in the
// file the page still has its 13 layers, all visible except layer 11.
TEST_F(MapPageFiles, EmptyBodyLoadsWithDefaults) {
    auto map = Open(Fixture("empty_body.vexa", "empty.vexa"));
    ASSERT_TRUE(map->LoadHead());
    EXPECT_EQ(map->GetStatus(), vexa::docengine::Document::kHeadLoaded);
    ASSERT_TRUE(map->Load());
    EXPECT_EQ(map->GetStatus(), vexa::docengine::Document::kLoaded);
    EXPECT_EQ(map->GetName(), "Empty");
    EXPECT_EQ(map->GetPageGuid(), OVGuid2(281474976710657LL));
    EXPECT_EQ(map->IsShowCheckFailState(), 0);
    EXPECT_EQ(map->IsShowVendorModel(), 1);
    EXPECT_EQ(map->GetStamp(), 1);
    ASSERT_EQ(map->GetLayerList().size(), 13u);
    for (const auto& layer : map->GetLayerList())
        EXPECT_EQ(layer->IsVisiable(), layer->GetLayerID() != 11) << layer->GetLayerID();
    EXPECT_TRUE(map->GetComponentList().empty());
    EXPECT_EQ(GetCurrentMapVersion(), 14);
    // The page has no notes of its own, so the default one gets the title "Note1".
    EXPECT_TRUE(map->AddDefaultMapNote());
    EXPECT_EQ(Titles(*map), (std::vector<std::string>{"Note1"}));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MapPageFiles, SavedPageReadsBack) {
    const std::string path = TempPath("maps/round.vexa");
    std::filesystem::create_directories(TempPath("maps"));
    CNetMap map;
    map.SetFullName(path);
    map.SetName("Round");
    map.SetDescription("about <this> & that");
    map.SetPageGuid(OVGuid2(987654321LL));
    map.SetNetMapType(2);
    map.SetEditStatus(3);
    map.SetNetMapSize({1500, 900});
    // 0.75, like the 0.25 used for the layer below, is exact in binary, so the test can compare
    // with plain equality after the trip through text.
    map.SetActiveZoom(0.75);
    map.SetBkColor(0x112233);
    map.SetDesignColor(0x445566);
    map.ShowNotesWhenOpen(true);
    map.SetShowMngIp(0);
    map.SetShowDevType(1);
    map.SetExportExtendNbrSign(1);
    map.SetLock(true);
    map.SetIntelligentZoom(1);
    map.SetStamp(7);
    map.SetCurrentHighlightCmd(4);
    map.SetMapVersion(19);
    map.SetLayerInfo(4, "Icons", false, false, true, true, 0.25);
    // Added out of order on purpose: the notes come back sorted by title, as Alpha, mid, zeta.
    for (const char* t : {"zeta", "Alpha", "mid"}) {
        auto* n = new XMapNoteItemProperty;
        n->Title = t;
        n->Author = "me";
        n->Time = "2020-01-01 00:00:00";
        n->DocType = "TEXT";
        n->DocName = "doc";
        n->Content = std::string("text of ") + t + "\nline 2";
        map.AddMapNote(n, map.GeMapNoteNum());
    }
    struct Added {
        int16_t code;
        uint32_t id;
        const char* name;
    };
    // Codes 10, 56 and 11 are older ones and read back as types 52, 62 and 53; 1000 and 3 keep
    // theirs. The IDs are not in ascending order, so that the order of adding can be told from the
    // order of IDs.
    const Added added[] = {{10, 4, "old text"}, {1000, 2, "dev"},   {56, 9, "path"},
                           {11, 3, "img"},      {59, 5, "deleted"}, {3, 6, "shape"}};
    for (const Added& a : added) {
        // The cast holds because SetUp registered the test classes, which CreateComponent then
        // builds for these codes.
        auto* c = static_cast<CTestComp*>(CNetMap::CreateComponent(a.code));
        c->SetObjectID(a.id);
        c->name = a.name;
        // The ID doubles as the left edge, so a rectangle given to the wrong component would be
        // noticed.
        c->SetNormalRect({static_cast<int32_t>(a.id), 2, 30, 40});
        c->SetURL("file:///doc");
        c->SetAutoDeleteFlag(a.id == 2 ? 1 : 0);
        // The second argument is false here, and the IDs set above are the ones that read back.
        map.AddCreatedComponent(c, false, true);
        if (a.code == 59)
            c->SetDeleted(1);
    }
    // Nothing below looks at this page again: all checks run on a second page read from the file.
    ASSERT_TRUE(map.Save());

    auto back = Open(path);
    ASSERT_TRUE(back->LoadHead());
    ASSERT_TRUE(back->Load());
    EXPECT_EQ(back->GetName(), "Round");
    EXPECT_EQ(back->GetDescription(), "about <this> & that");
    EXPECT_EQ(back->GetPageGuid(), OVGuid2(987654321LL));
    EXPECT_EQ(back->GetNetMapType(), 2);
    EXPECT_EQ(back->GetEditStatus(), 3);
    EXPECT_EQ(back->GetNetMapSize(), vexa::ui::CSize(1500, 900));
    EXPECT_EQ(back->GetActiveZoom(), 0.75);
    EXPECT_EQ(back->GetBkColor(), 0x112233u);
    EXPECT_EQ(back->GetDesignColor(), 0x445566u);
    EXPECT_EQ(back->IsShowNotesWhenOpen(), 1);
    EXPECT_EQ(back->IsShowMngIp(), 0);
    EXPECT_EQ(back->IsShowDevType(), 1);
    EXPECT_EQ(back->IsExportExtendNbrSign(), 1);
    EXPECT_TRUE(back->IsLock());
    EXPECT_EQ(back->IsIntelligentZoom(), 1);
    EXPECT_EQ(back->GetStamp(), 7);
    EXPECT_EQ(back->GetCurrentHighlightCmd(), 4);
    EXPECT_EQ(back->GetMapVersion(), 19);
    EXPECT_EQ(back->IsShowCheckFailState(), 0);
    const CLayer* icons = back->FindLayer(4);
    EXPECT_STREQ(icons->GetLayerName(), "Icons");
    EXPECT_FALSE(icons->IsVisiable());
    EXPECT_FALSE(icons->IsSelectable());
    EXPECT_TRUE(icons->IsAutoHide());
    EXPECT_EQ(icons->GetMinZoom(), 0.25);
    EXPECT_FALSE(back->FindLayer(11)->IsVisiable());

    EXPECT_EQ(Titles(*back), (std::vector<std::string>{"Alpha", "mid", "zeta"}));
    EXPECT_EQ(back->FindMapNote("mid")->Content, "text of mid\nline 2");

    struct Expected {
        int16_t type;
        uint32_t id;
        const char* name;
        uint32_t layer;
    };
    // The order is that of adding. No layer was set by hand, so each layer number follows from the
    // component's type, for example 10 for type 52 and 2 for type 1000.
    const Expected expected[] = {{52, 4, "old text", 10},
                                 {1000, 2, "dev", 2},
                                 {62, 9, "path", 5},
                                 {53, 3, "img", 1},
                                 {3, 6, "shape", 1}};
    // The count stops the test on a mismatch, since the loop below advances the iterator without
    // checking for the end.
    ASSERT_EQ(back->GetComponentList().size(), std::size(expected));
    auto it = back->GetComponentList().begin();
    for (const Expected& e : expected) {
        auto* c = static_cast<CTestComp*>(*it++);
        EXPECT_EQ(c->GetType(), e.type);
        EXPECT_EQ(c->GetObjectID(), e.id);
        EXPECT_EQ(c->name, e.name);
        EXPECT_EQ(c->GetLayerID(), e.layer);
        EXPECT_EQ(c->GetURL(), "file:///doc");
        EXPECT_EQ(c->GetNormalRect(1.0), vexa::ui::CRect(static_cast<int32_t>(e.id), 2, 30, 40));
        EXPECT_EQ(c->GetAutoDeleteFlag(), e.id == 2 ? 1 : 0);
        // Shows that the step after loading ran exactly once for each component.
        EXPECT_EQ(c->loadFinished, 1);
        EXPECT_EQ(c->GetNetMap(), back.get());
    }
    // The highest ID among the loaded components is 9; had it come back lower, a new component
    // could be given an ID already in use.
    EXPECT_EQ(back->GetMaxObjID(), 9u);
    // Loading goes through setters and adds components, yet must not leave the page marked as
    // changed.
    EXPECT_FALSE(back->IsModified());
    // A page unloaded has no port-label settings: its slot is written with an empty tag, which reads back
    // as nothing.
    back->DeleteAllComponent();
    ASSERT_TRUE(back->Save());
    EXPECT_NE(ReadFile(path).find("<Ioobj Tag=\"\""), std::string::npos);
    auto again = Open(path);
    ASSERT_TRUE(again->Load());
    EXPECT_TRUE(again->GetComponentList().empty());
}

TEST_F(MapPageFiles, ComponentsBetweenOtherNodesReadInOrder) {
    // The reader drops each component's element once it is built; what lies between them (comments, an
    // element it does not know, a code no class takes) is passed over without losing a component.
    const std::string path = TempPath("maps/between.vexa");
    std::filesystem::create_directories(TempPath("maps"));
    {
        CNetMap map;
        map.SetFullName(path);
        for (uint32_t id : {1u, 2u, 3u, 4u}) {
            auto* c = static_cast<CTestComp*>(CNetMap::CreateComponent(1000));
            c->SetObjectID(id);
            c->name = "c" + std::to_string(id);
            map.AddCreatedComponent(c, false, true);
        }
        ASSERT_TRUE(map.Save());
    }
    std::string text = ReadFile(path);
    std::vector<std::size_t> at;
    // The blank after the name keeps longer element names from matching, and the search goes on
    // one character past each hit so that it moves forward.
    for (std::size_t p = text.find("<Component "); p != std::string::npos; p = text.find("<Component ", p + 1))
        at.push_back(p);
    ASSERT_EQ(at.size(), 4u);
    // The insertions run from the last position to the first. Each one shifts the text behind it,
    // so going the other way would leave the remaining offsets pointing at the wrong places.
    text.insert(at[3], "<!-- before four --><Component Type=\"9999\"><OBJ>OBJ</OBJ></Component>");
    // The component inside the unknown element has a valid code but is not a direct entry of the
    // list, so it must not turn up as a fifth component.
    text.insert(at[2], "<Later><Component Type=\"1000\"/></Later>");
    text.insert(at[1], "<!-- before two -->");
    text.insert(at[0], "<?note before one?>");
    WriteFile(path, text);

    auto back = Open(path);
    ASSERT_TRUE(back->LoadHead());
    ASSERT_TRUE(back->Load());
    std::vector<std::string> names;
    for (CCompBase* c : back->GetComponentList())
        names.push_back(static_cast<CTestComp*>(c)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"c1", "c2", "c3", "c4"}));
}

TEST_F(MapPageFiles, HeadElementsRequiredAndOptional) {
    std::string text = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/empty_body.vexa");
    // An optional flag may be missing; a required one may not.
    std::string withFlag = text;
    // Replacing zero characters inserts the flag in front of the Lock line.
    withFlag.replace(withFlag.find("\t\t<Lock>"), 0, "\t\t<ShowMngIp>0</ShowMngIp>\n");
    WriteFile(TempPath("maps/flag.vexa"), withFlag);
    auto flag = Open(TempPath("maps/flag.vexa"));
    ASSERT_TRUE(flag->LoadHead());
    EXPECT_EQ(flag->IsShowVendorModel(), 1);
    EXPECT_EQ(flag->IsShowMngIp(), 0);

    std::string noCy = text;
    // The erased length is that of the whole line, value included, so the fixture must hold
    // exactly this line or the cut would damage its neighbour.
    noCy.erase(noCy.find("\t\t<NetMapSizeCy>"), std::string("\t\t<NetMapSizeCy>695</NetMapSizeCy>\n").size());
    WriteFile(TempPath("maps/nocy.vexa"), noCy);
    auto cy = Open(TempPath("maps/nocy.vexa"));
    EXPECT_FALSE(cy->LoadHead());
    // A refused head leaves the status where it was, so the page does not look partly loaded.
    EXPECT_EQ(cy->GetStatus(), vexa::docengine::Document::kNew);

    std::string noIoobjs = text;
    noIoobjs.erase(noIoobjs.find("\t\t<Ioobjs/>"), std::string("\t\t<Ioobjs/>\n").size());
    WriteFile(TempPath("maps/noio.vexa"), noIoobjs);
    auto io = Open(TempPath("maps/noio.vexa"));
    // Load is called alone here: the component list element is required even when it is empty, and
    // its absence fails the body.
    EXPECT_FALSE(io->Load());
    EXPECT_FALSE(io->IsLoaded());
    EXPECT_FALSE(Open(TempPath("maps/absent.vexa"))->LoadHead());
}

// A damaged page may store any zoom, which every drawing multiplies page coordinates by: one that is not a
// number above 0, or one far past what a view shows, reads as 1.0 in both page forms.
TEST_F(MapPageFiles, StoredZoomsOutOfRangeReadAsOne) {
    const std::string xml = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/empty_body.vexa");
    const std::string lineText = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/v14.vexa");
    // Both search texts must appear in the fixtures exactly as written; if one did not, find would
    // give npos and replace would throw.
    const std::string storedXml = "<ActiveZoom>1.00000000000000000000</ActiveZoom>";
    // The zoom is the middle number, and its neighbours are included so that the match lands on
    // the right field.
    const std::string storedLineText = " 99 2.5 1";
    struct Case {
        const char* stored;
        double read;
        // 64 is the last value kept and 65 already reads as 1.0. A bad zoom does not refuse the
        // page: LoadHead still succeeds.
        bool lineText; // the line form reads numbers only
    } const cases[] = {
        {"2.5", 2.5, true}, {"0.01", 0.01, true}, {"64", 64, true},
        {"65", 1.0, true},  {"1e308", 1.0, true}, {"0", 1.0, true},
        {"-3", 1.0, true},  {"nan", 1.0, false},  {"inf", 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string page = xml;
        page.replace(page.find(storedXml), storedXml.size(),
                     std::string("<ActiveZoom>") + c.stored + "</ActiveZoom>");
        WriteFile(TempPath("maps/zoom.vexa"), page);
        auto fromXml = Open(TempPath("maps/zoom.vexa"));
        ASSERT_TRUE(fromXml->LoadHead());
        EXPECT_EQ(fromXml->GetActiveZoom(), c.read);
        if (!c.lineText)
            continue;
        page = lineText;
        page.replace(page.find(storedLineText), storedLineText.size(), std::string(" 99 ") + c.stored + " 1");
        WriteFile(TempPath("maps/zoom14.vexa"), page);
        auto fromLineText = Open(TempPath("maps/zoom14.vexa"));
        ASSERT_TRUE(fromLineText->LoadHead());
        EXPECT_EQ(fromLineText->GetActiveZoom(), c.read);
    }
}

TEST_F(MapPageFiles, LegacyCodePageTextIsConverted) {
    std::string text = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/empty_body.vexa");
    // The 11 characters replaced are "<Name>Empty". A lone byte E9 before "<" is not valid UTF-8;
    // read as Windows-1252 it is an accented e, which becomes the two bytes C3 A9.
    text.replace(text.find("<Name>Empty"), 11, "<Name>Caf\xE9");
    WriteFile(TempPath("maps/legacy.vexa"), text);
    auto map = Open(TempPath("maps/legacy.vexa"));
    ASSERT_TRUE(map->LoadHead());
    EXPECT_EQ(map->GetName(), "Caf\xC3\xA9");
}

TEST_F(MapPageFiles, OlderBlankNamesStillLoadHeadAndBody) {
    // Pages parse in place; one with an older release's blank element name fails that and is read
    // again for the parse that repairs it.
    std::string text = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/empty_body.vexa");
    // A blank inside an element name is not well-formed XML, so a strict parse stops here.
    text.replace(text.find("\t\t<Lock>"), 0, "\t\t<Old Extra>1</Old Extra>\n");
    WriteFile(TempPath("maps/blank.vexa"), text);
    auto map = Open(TempPath("maps/blank.vexa"));
    ASSERT_TRUE(map->LoadHead());
    EXPECT_EQ(map->GetName().substr(0, 5), "Empty");
    EXPECT_TRUE(map->Load());
}

TEST_F(MapPageFiles, LineTextVersions) {
    auto v9 = Open(Fixture("v9.vexa", "nine.vexa"));
    ASSERT_TRUE(v9->LoadHead());
    EXPECT_EQ(v9->GetName(), "nine");
    EXPECT_EQ(v9->GetMapVersion(), 9);
    EXPECT_EQ(v9->GetPageGuid(), OVGuid2(77));
    ASSERT_TRUE(v9->Load());
    ASSERT_EQ(v9->GetComponentList().size(), 1u);
    EXPECT_EQ(v9->GetComponentList().front()->GetType(), 3);
    EXPECT_EQ(v9->GetComponentList().front()->GetObjectID(), 4u);

    auto v13 = Open(Fixture("v13.vexa", "thirteen.vexa"));
    // LoadHead is left out, and the name, description and size below show that Load reads the head
    // as well.
    ASSERT_TRUE(v13->Load());
    EXPECT_EQ(v13->GetName(), "thirteen");
    EXPECT_EQ(v13->GetDescription(), "about");
    EXPECT_EQ(v13->GetActiveZoom(), 1.0);
    EXPECT_EQ(v13->GetNetMapSize(), vexa::ui::CSize(800, 600));
    EXPECT_EQ(v13->GetBkColor(), 255u);
    ASSERT_EQ(v13->GetComponentList().size(), 1u);
    auto* dev = static_cast<CTestComp*>(v13->GetComponentList().front());
    EXPECT_EQ(dev->name, "dev");
    EXPECT_EQ(dev->GetLayerID(), 2u);
    EXPECT_EQ(dev->GetNormalRect(1.0), vexa::ui::CRect(10, 20, 50, 60));

    auto v14 = Open(Fixture("v14.vexa", "fourteen.vexa"));
    ASSERT_TRUE(v14->Load());
    EXPECT_EQ(v14->GetActiveZoom(), 2.5);
    EXPECT_EQ(v14->IsIntelligentZoom(), 1);
    // Version 13 reads with a zoom of 1.0, but a version 14 page without its zoom is refused, and
    // without a message, as the empty list of boxes shows.
    EXPECT_FALSE(Open(Fixture("v14_no_zoom.vexa", "nozoom.vexa"))->LoadHead());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MapPageFiles, LineTextVersion19WithNotes) {
    const std::string path = Fixture("v19.vexa", "page19.vexa");
    // The note file has to be in place before LoadHead, because the notes and their texts are read
    // along with the head.
    WriteFile(TempPath("maps/page19_Folders/Notes/") + kNoteFile,
              ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/note.rtf"));
    auto map = Open(path);
    ASSERT_TRUE(map->LoadHead());
    EXPECT_EQ(map->GetName(), "page19");
    EXPECT_EQ(map->GetNetMapType(), 2);
    EXPECT_EQ(map->GetEditStatus(), 3);
    EXPECT_EQ(map->GetNetMapSize(), vexa::ui::CSize(1200, 800));
    EXPECT_EQ(map->GetBkColor(), 0x00FF00u);
    EXPECT_EQ(map->GetPageGuid(), OVGuid2(123456));
    EXPECT_EQ(map->GetActiveZoom(), 1.5);
    EXPECT_EQ(map->IsShowNotesWhenOpen(), 1);
    EXPECT_EQ(map->IsShowCheckFailState(), 0);
    EXPECT_EQ(map->IsShowAlarmIcon(), 0);
    EXPECT_TRUE(map->IsLock());
    EXPECT_EQ(map->IsIntelligentZoom(), 1);
    EXPECT_EQ(map->GetDescription(), "Description line");

    EXPECT_EQ(Titles(*map), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    const XMapNoteItemProperty* rtf = map->FindMapNote("alpha");
    EXPECT_EQ(rtf->DocName, kNoteFile);
    // The text comes from the RTF file with its formatting removed and CR LF between paragraphs.
    EXPECT_EQ(rtf->Content, "Hello world\r\nsecond");
    EXPECT_EQ(rtf->DocType, "RTF");
    const XMapNoteItemProperty* text = map->FindMapNote("beta");
    EXPECT_EQ(text->Content, "first line\r\nsecond line");
    EXPECT_EQ(text->Author, "alice");
    // The note's text was read from the page, yet its DocName has the form of a note file name.
    EXPECT_TRUE(IsNoteFileName(text->DocName));
    // A name reaching out of the note folder is no note file: the text stays.
    const XMapNoteItemProperty* outside = map->FindMapNote("gamma");
    EXPECT_EQ(outside->Content, "..\\x\\{0123ABCD-0000-1111-2222-333344445555}.rtf");

    // The layer names and flags are checked only from here on, since they come with the body.
    ASSERT_TRUE(map->Load());
    EXPECT_STREQ(map->FindLayer(2)->GetLayerName(), "Device Layer");
    EXPECT_FALSE(map->FindLayer(2)->IsVisiable());
    EXPECT_FALSE(map->FindLayer(11)->IsVisiable());
    EXPECT_TRUE(map->FindLayer(11)->IsAutoHide());
    std::vector<int16_t> types;
    for (const CCompBase* c : map->GetComponentList())
        types.push_back(c->GetType());
    EXPECT_EQ(types, (std::vector<int16_t>{52, 62}));
    auto* first = static_cast<CTestComp*>(map->GetComponentList().front());
    EXPECT_EQ(first->GetURL(), "file:///x");
    EXPECT_EQ(first->GetAutoDeleteFlag(), 1);
    EXPECT_EQ(first->name, "text");
    EXPECT_EQ(first->GetLayerID(), 10u);
    EXPECT_EQ(map->GetStatus(), vexa::docengine::Document::kLoaded);
}

TEST_F(MapPageFiles, MissingNoteFileGivesEmptyText) {
    // The same fixture under another name looks for its notes in nofile_Folders/Notes, where this
    // test puts nothing. The head still loads, and the note keeps its file name, so the link to
    // the file is not lost.
    auto map = Open(Fixture("v19.vexa", "nofile.vexa"));
    ASSERT_TRUE(map->LoadHead());
    EXPECT_EQ(map->FindMapNote("alpha")->DocName, kNoteFile);
    EXPECT_EQ(map->FindMapNote("alpha")->Content, "");
}

TEST_F(MapPageFiles, EmptyLineTextFilesShowTheirMessage) {
    for (const char* fixture : {"empty.vexa", "comments_only.vexa"}) {
        // Emptied for each fixture so that the count below covers this page alone.
        boxes.texts.clear();
        const std::string path = Fixture(fixture, std::string("bad_") + fixture);
        auto map = Open(path);
        EXPECT_FALSE(map->LoadHead()) << fixture;
        ASSERT_EQ(boxes.texts.size(), 1u) << fixture;
        EXPECT_EQ(boxes.texts[0], "Error: cannot load the Vexa " + path);
        EXPECT_EQ(boxes.types[0], vexa::ui::MB_OK);
    }
    boxes.texts.clear();
    // The numbers are there but no further line follows, so the file is not empty and fails later
    // in the reading, with a different message.
    WriteFile(TempPath("maps/noname.vexa"), "14 1 0 800 600 255 99 1.0 0\n");
    EXPECT_FALSE(Open(TempPath("maps/noname.vexa"))->LoadHead());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Failed to read the Vexa: " + TempPath("maps/noname.vexa"));
}

TEST_F(MapPageFiles, NoteBlockWriterAndReader) {
    CNetMap map;
    map.SetFullName(TempPath("maps/w.vexa"));
    // Each note has one field for its text. An RTF note writes its file name there and drops the
    // content "ignored"; a TEXT note writes its content and drops the DocName "x".
    auto* rtf = new XMapNoteItemProperty{"t1", "a", "now", "RTF", kNoteFile, "ignored", false};
    auto* plain = new XMapNoteItemProperty{"t2", "b", "then", "TEXT", "x", "body", false};
    map.AddMapNote(rtf, 0);
    map.AddMapNote(plain, 1);
    std::ostringstream out;
    ASSERT_TRUE(NetMapLineText::WriteMapNote(out, "desc", map));
    // The description comes first under its own mark, every note opens with its mark followed by
    // title, author, time, type and text, and a single end mark closes the block.
    EXPECT_EQ(out.str(), std::string("<!Txt!>\ndesc\n<!Note!>\nt1\na\nnow\nRTF\n") + kNoteFile +
                             "\n<!Note!>\nt2\nb\nthen\nTEXT\nbody\n[END]\n");
}

TEST(MapNoteFile, NameRule) {
    EXPECT_TRUE(IsNoteFileName("{0123ABCD-0000-1111-2222-333344445555}.rtf"));
    // Hex digits and the extension are accepted in either case.
    EXPECT_TRUE(IsNoteFileName("{0123abcd-0000-1111-2222-333344445555}.RTF"));
    // Each name breaks one part of the rule, such as missing braces, a missing or extended
    // extension, or a G among the hex digits. Refusing a folder in front keeps a stored name from
    // leading out of the note folder.
    for (const char* name :
         {"0123ABCD-0000-1111-2222-333344445555.rtf", "{0123ABCD-0000-1111-2222-333344445555}",
          "{0123ABCD-0000-1111-2222-333344445555}.rtf.x", "dir/{0123ABCD-0000-1111-2222-333344445555}.rtf",
          "{0123ABCG-0000-1111-2222-333344445555}.rtf", "0123ABCD is a note", ""})
        EXPECT_FALSE(IsNoteFileName(name)) << name;
}
