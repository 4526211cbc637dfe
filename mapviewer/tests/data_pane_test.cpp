// The Map Data pane: the tree it builds for a package, and what opening its items asks for.

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/symbol/symbol_manager.h"
#include "mapviewer/data/dlg_inner_data.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/data/map_data_attachment.h"
#include "mapviewer/tests/data_test_support.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/os/process.h"
#include "platform/ui/testing/input_script.h"

#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace viewer_test {
namespace {

using vexa::ui::HTREEITEM;
using K = MapDataItemKind;

// One tree item flattened to its depth, kind and text. The defaulted comparison lets a whole tree
// be checked as one vector, so a wrong order fails just as a wrong text does.
struct Row {
    int depth;
    K kind;
    std::string text;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison of rows fails. A row at
// depth 2 is indented by four spaces, so the printed vector still reads as a tree.
void PrintTo(const Row& r, std::ostream* os) {
    *os << std::string(size_t(r.depth) * 2, ' ') << int(r.kind) << " " << r.text;
}

// Opens the test package, creates the pane on it and records process starts instead of running
// them. An assertion that fails in SetUp skips the test body but not TearDown, which is why
// TearDown has to cope with a missing pane.
class MapDataPaneTest : public MapDataTest {
protected:
    void SetUp() override {
        MapDataTest::SetUp();
        ASSERT_NE(OpenPackage(), nullptr);
        // The fixture takes ownership of the returned dialog. The cast is unchecked, so the center
        // has to hand out a CDlgInnerData here.
        pane.reset(static_cast<CDlgInnerData*>(
            GuiMapViewerCenter::Instance()->GetMapInnerDataDlg(frame.get(), Host())));
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->IsWindow());
        // The replacement keeps the arguments and reports success, so no external program runs
        // during a test. It captures this fixture, so it must be taken out again before the
        // fixture is destroyed.
        m_previousStarter = vexa::os::SetProcessStarter([this](const vexa::os::ProcessStart& s) {
            started.push_back(s.argv);
            return true;
        });
    }
    // The order matters: the starter that points into this fixture goes first, then the window,
    // then the dialog object, and last the base class with the frame and host the pane was created
    // on.
    void TearDown() override {
        vexa::os::SetProcessStarter(m_previousStarter);
        if (pane)
            pane->DestroyWindow();
        pane.reset();
        MapDataTest::TearDown();
    }

    vexa::ui::CTreeCtrl& Tree() { return pane->Tree(); }

    // Walks depth first, adding an item before its children, which is the order in which a fully
    // expanded tree reads from top to bottom. A null item adds nothing, and that ends the
    // recursion at the leaves. The kind is read back from the item data.
    void Walk(HTREEITEM item, int depth, std::vector<Row>& rows) {
        for (; item; item = Tree().GetNextSiblingItem(item)) {
            rows.push_back({depth, K(Tree().GetItemData(item)), Tree().GetItemText(item)});
            Walk(Tree().GetChildItem(item), depth + 1, rows);
        }
    }
    // The item reached by texts from the root.
    HTREEITEM Find(const std::vector<std::string>& path) {
        // The children of TVI_ROOT are the top-level pages. Texts are compared with their case, so
        // "Campus" and "campus" reach different items. Among siblings with equal texts the first
        // one wins, and a step without a match gives null.
        HTREEITEM item = vexa::ui::TVI_ROOT;
        for (const std::string& text : path) {
            HTREEITEM child = Tree().GetChildItem(item);
            while (child && Tree().GetItemText(child) != text)
                child = Tree().GetNextSiblingItem(child);
            if (!child)
                return nullptr;
            item = child;
        }
        return item;
    }
    // Also checks that selecting an item does not change its picture. Both values start at -1, so
    // an item without images cannot pass for one that shows image 0.
    int Image(HTREEITEM item) {
        int image = -1;
        int selected = -1;
        Tree().GetItemImage(item, image, selected);
        EXPECT_EQ(image, selected);
        return image;
    }
    // Opens the item as "View" does; the request the browser received, if it ran.
    std::optional<MapInnerDataContext> Open(HTREEITEM item) {
        std::optional<MapInnerDataContext> seen;
        // The script has to be queued before the item is opened, because it runs while the browser
        // dialog is up. It writes to a local variable by reference, so it must not stay queued
        // after this function returns.
        services->dialogs.scripts.push_back([&seen](vexa::ui::CDialog& dlg) {
            // A dialog of another type uses up the script but leaves the result empty, so the
            // caller sees it as "no browser opened".
            if (auto* browser = dynamic_cast<CDlgTabMapData*>(&dlg))
                seen = browser->GetContext();
        });
        // Counted after the push, so an unchanged size means that no dialog took the script. With
        // an otherwise empty queue the size is 1 here; it is 0 after a browser ran and still 1
        // when nothing opened, and then the script is withdrawn.
        const size_t before = services->dialogs.scripts.size();
        // OpenSelectedItem takes no item and works on the selection, so the selection has to be
        // set first.
        Tree().SelectItem(item);
        pane->OpenSelectedItem();
        if (services->dialogs.scripts.size() == before)
            services->dialogs.scripts.pop_back();
        return seen;
    }

    // Owned here, but its window must be destroyed before the object is released.
    std::unique_ptr<CDlgInnerData> pane;
    // One argument vector for each process the code under test tried to start.
    std::vector<std::vector<std::string>> started;

private:
    // The starter that was installed before SetUp, put back in TearDown.
    vexa::os::ProcessStarter m_previousStarter;
};

TEST_F(MapDataPaneTest, TreeListsEveryPageWithItsStoredData) {
    std::vector<Row> rows;
    // The root item is the first page; the other pages are its siblings, so one walk covers the
    // whole tree.
    Walk(Tree().GetRootItem(), 0, rows);
    // The order is sorted, not the order of writing: "core:2" comes before "f1" although it was
    // written later, and "README.NET" precedes "notes.txt" because capitals sort first. Show
    // commands go by name and then by time. A data folder lists the devices of its page even where
    // it stores nothing for them, as R0 under "core:2". The stray file beside the data folders and
    // the "inner" sub-folder of the attachments have no rows.
    const std::vector<Row> expected = {
        {0, K::Page, "Campus"},
        {1, K::ConfigGroup, "Configuration Files"},
        {2, K::MapConfigDevice, "R0"},
        {2, K::MapConfigDevice, "R2"},
        {1, K::DataFolderGroup, "Map DataFolders"},
        {2, K::DataFolder, "core:2"},
        {3, K::FolderDevice, "R0"},
        {3, K::FolderDevice, "R1"},
        {4, K::FolderConfigFile, "<config file>"},
        {3, K::FolderDevice, "R2"},
        {2, K::DataFolder, "f1"},
        {3, K::FolderDevice, "R0"},
        {4, K::FolderConfigFile, "<config file>"},
        {4, K::RouteTable, "<route table>"},
        {4, K::RouteTable, "<route table>::vrf1"},
        {4, K::ArpTable, "<arp table>::vrf1"},
        {4, K::MacTable, "<mac table>"},
        {4, K::CdpTable, "<cdp table>"},
        {4, K::ShowCommand, "show clock(2013-01-01 00:00:00)"},
        {4, K::ShowCommand, "show version(2012-01-02 03:04:05)"},
        {4, K::ShowCommand, "show version(2013-01-01 00:00:00)"},
        {3, K::FolderDevice, "R1"},
        {4, K::RouteTable, "<route table>::vrf1"},
        {4, K::ShowCommand, "show version(2014-01-01 00:00:00)"},
        {3, K::FolderDevice, "R2"},
        {1, K::AttachmentGroup, "Attachment Files"},
        {2, K::Attachment, "README.NET"},
        {2, K::Attachment, "notes.txt"},
        {2, K::Attachment, "outside.txt"},
        {2, K::Attachment, "run.sh"},
        // No data folders: the group stays empty and the page has no attachment group.
        {0, K::Page, "campus"},
        {1, K::ConfigGroup, "Configuration Files"},
        {2, K::MapConfigDevice, "R0"},
        {1, K::DataFolderGroup, "Map DataFolders"},
        {0, K::Page, "Bare"},
    };
    EXPECT_EQ(rows, expected);

    // Exactly the first page, the first configuration group and the first data folder are expanded.
    for (HTREEITEM item : {Find({"Campus"}), Find({"Campus", "Configuration Files"}),
                           Find({"Campus", "Map DataFolders", "core:2"})})
        EXPECT_EQ(Tree().GetItemState(item, vexa::ui::TVIS_EXPANDED), vexa::ui::TVIS_EXPANDED);
    // "Map DataFolders" is collapsed although "core:2" below it is expanded: the state belongs to
    // the single item, so an expanded child does not open its parent.
    for (HTREEITEM item :
         {Find({"campus"}), Find({"Campus", "Map DataFolders"}), Find({"Campus", "Map DataFolders", "f1"})})
        EXPECT_EQ(Tree().GetItemState(item, vexa::ui::TVIS_EXPANDED), 0u);
}

TEST_F(MapDataPaneTest, ItemsShowTheImagesOfTheirKind) {
    const map_data::TreeImages& images = pane->Images();
    // Device symbols follow the pane's own pictures in one image list, so a symbol with index 4
    // would be image 13. The fixed numbers expected below, 1, 7 and 8, all lie under this offset.
    EXPECT_EQ(images.symbolOffset, 9);
    // The show command and document pictures are the last two of the list, behind the symbols. In
    // a list of 100 images they would be 98 and 99, so their numbers move with the number of
    // symbols.
    EXPECT_EQ(images.document, images.showCommand + 1);
    EXPECT_EQ(pane->ImageList().GetImageCount(), images.document + 1);

    CCompDevice* r0 = component_page::FindDevice(*Host()->Page(0), "R0");
    ASSERT_NE(r0, nullptr);
    // A precondition of the expected symbol: if the fixture gave R0 a sub-type, the fallback would
    // not be exercised.
    ASSERT_EQ(r0->GetSubType(), -1);
    // A device without a sub-type shows the symbol of sub-type 2.
    const int symbol = CSymbolManager::Instance()->GetImageListIndex(2) + images.symbolOffset;

    // Groups of configurations and data folders share the document picture with the tables, while
    // a show command has its own. A device shows the same symbol under a data folder as under the
    // configuration group.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"Campus"}, 8},
        {{"Campus", "Configuration Files"}, images.document},
        {{"Campus", "Configuration Files", "R0"}, symbol},
        {{"Campus", "Map DataFolders"}, images.document},
        {{"Campus", "Map DataFolders", "f1"}, 1},
        {{"Campus", "Map DataFolders", "f1", "R0"}, symbol},
        {{"Campus", "Map DataFolders", "f1", "R0", "<route table>::vrf1"}, images.document},
        {{"Campus", "Map DataFolders", "f1", "R0", "show clock(2013-01-01 00:00:00)"}, images.showCommand},
        {{"Campus", "Attachment Files"}, 8},
        {{"Campus", "Attachment Files", "notes.txt"}, 7},
    };
    for (const auto& [path, image] : cases) {
        HTREEITEM item = Find(path);
        ASSERT_NE(item, nullptr) << path.back();
        EXPECT_EQ(Image(item), image) << path.back();
    }
}

TEST_F(MapDataPaneTest, OpeningAnItemRequestsItsData) {
    const std::string campus = PageFile("Campus");
    const std::string lower = PageFile("campus");
    // If both pages gave the same file name, the case below that tells them apart would prove
    // nothing.
    ASSERT_NE(campus, lower);
    // The expected request is left empty and is not looked at when the item opens nothing.
    struct Case {
        std::vector<std::string> path;
        bool opens;
        MapInnerDataContext want;
    };
    // Builds an expected request; fields that a kind does not use stay empty. The last field has
    // two uses: for a show command it holds the time, for a route or ARP table the qualifier, so
    // "<route table>::vrf1" becomes kind 8 with "vrf1" in execTime.
    auto request = [&](const std::string& page, int kind, const std::string& device,
                       const std::string& folder = {}, const std::string& command = {},
                       const std::string& time = {}) {
        MapInnerDataContext c;
        c.mediator = Host();
        c.mapFullName = page;
        c.dataKind = kind;
        c.device = device;
        c.dataFolder = folder;
        c.showCommand = command;
        c.execTime = time;
        return c;
    };
    // The tree shows the decoded name, but the request must carry the name the folder has on disk,
    // which is the encoded one.
    const std::string core = Pathname::transToFileName("core:2");
    // A show command's label is taken apart again: "show version(2012-01-02 03:04:05)" gives the
    // command "show version" and the time without its parentheses. Pages, data folders and groups
    // open no browser.
    const Case cases[] = {
        {{"Campus", "Configuration Files", "R2"}, true, request(campus, 3, "R2")},
        // A device under a data folder opens its page configuration.
        {{"Campus", "Map DataFolders", "f1", "R1"}, true, request(campus, 3, "R1")},
        {{"Campus", "Map DataFolders", "core:2", "R1", "<config file>"},
         true,
         request(campus, 7, "R1", core)},
        {{"Campus", "Map DataFolders", "f1", "R0", "<route table>::vrf1"},
         true,
         request(campus, 8, "R0", "f1", "", "vrf1")},
        {{"Campus", "Map DataFolders", "f1", "R0", "<arp table>::vrf1"},
         true,
         request(campus, 9, "R0", "f1", "", "vrf1")},
        {{"Campus", "Map DataFolders", "f1", "R0", "<mac table>"}, true, request(campus, 10, "R0", "f1")},
        {{"Campus", "Map DataFolders", "f1", "R0", "show version(2012-01-02 03:04:05)"},
         true,
         request(campus, 12, "R0", "f1", "show version", "2012-01-02 03:04:05")},
        // The second page's item names the second page, although the first differs only in case.
        {{"campus", "Configuration Files", "R0"}, true, request(lower, 3, "R0")},
        {{"Campus"}, false, {}},
        {{"Campus", "Map DataFolders", "f1"}, false, {}},
        {{"Campus", "Attachment Files"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.back());
        HTREEITEM item = Find(c.path);
        ASSERT_NE(item, nullptr);
        const std::optional<MapInnerDataContext> seen = Open(item);
        // Compared as a flag so that one table covers both outcomes. The assertion ends the whole
        // test, and the trace above names the item at which it stopped.
        ASSERT_EQ(seen.has_value(), c.opens);
        if (!seen)
            continue;
        EXPECT_EQ(seen->mediator, c.want.mediator);
        EXPECT_EQ(seen->mapFullName, c.want.mapFullName);
        EXPECT_EQ(seen->dataKind, c.want.dataKind);
        EXPECT_EQ(seen->device, c.want.device);
        EXPECT_EQ(seen->dataFolder, c.want.dataFolder);
        EXPECT_EQ(seen->showCommand, c.want.showCommand);
        EXPECT_EQ(seen->execTime, c.want.execTime);
    }
    // A script left over would mean that an opened item was miscounted, and it would run in some
    // later dialog.
    EXPECT_TRUE(services->dialogs.scripts.empty());
}

TEST_F(MapDataPaneTest, AFolderNameThatIsNoEncodedNameRequestsThatFolder) {
    // "x:y" on disk reads like the encoded "x%cy" in the tree; its items still name "x:y".
    const std::string data = CVexaFileSystem(PageFile("Campus"), true).GetMapDataFolder(false);
    // The folder is written under its literal name, without transToFileName. The name is appended
    // directly, so the data folder path has to end with a separator.
    ASSERT_TRUE(OVDataFolder(data + "x:y").SetConfigFile("R0", "R0 config literal"));
    // The tree was built in SetUp, before this folder existed, so a new pane is needed. The old
    // window is destroyed first because the old object is released only after the new pane has
    // been created.
    pane->DestroyWindow();
    pane.reset(
        static_cast<CDlgInnerData*>(GuiMapViewerCenter::Instance()->GetMapInnerDataDlg(frame.get(), Host())));
    ASSERT_NE(pane, nullptr);
    HTREEITEM item = Find({"Campus", "Map DataFolders", "x:y", "R0", "<config file>"});
    ASSERT_NE(item, nullptr);
    const std::optional<MapInnerDataContext> seen = Open(item);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->dataFolder, "x:y");
}

TEST_F(MapDataPaneTest, PagesDifferingOnlyInCaseEachOpenTheirOwnTab) {
    for (const auto& [pageName, tab] : {std::pair{"Campus", 0}, {"campus", 1}}) {
        std::optional<BrowserShows> seen;
        // Reads what the browser displays, not what it was asked for. The cast is to a reference,
        // so a dialog of another type throws and fails the test instead of being passed over.
        services->dialogs.scripts.push_back(
            [&seen](vexa::ui::CDialog& dlg) { seen = Shows(dynamic_cast<CDlgTabMapData&>(dlg)); });
        Tree().SelectItem(Find({pageName, "Configuration Files", "R0"}));
        pane->OpenSelectedItem();
        ASSERT_TRUE(seen);
        // There is one tab per page in page order, including "Bare", which has no devices.
        EXPECT_EQ(seen->tabs, (std::vector<std::string>{"Campus", "campus", "Bare"}));
        EXPECT_EQ(seen->current, tab);
        EXPECT_EQ(seen->page.device, "R0");
        EXPECT_EQ(seen->page.item, "Configuration File");
        // The stored text starts with the page's own name, so "campus R0" can come only from the
        // second page's file. A lookup that ignored case would show "Campus R0" for both.
        EXPECT_EQ(seen->page.content, std::string(pageName) + " R0");
    }
}

TEST_F(MapDataPaneTest, DoubleClickAndTheViewMenuOpenTheItemUnderTheCursor) {
    HTREEITEM route = Find({"Campus", "Map DataFolders", "f1", "R0", "<route table>::vrf1"});
    ASSERT_NE(route, nullptr);
    // The item lies under the collapsed "f1", so its branch has to be opened and scrolled into
    // view before it has a rectangle to click on.
    Tree().EnsureVisible(route);
    QWidget* viewport = static_cast<QTreeWidget*>(Tree().GetWidget())->viewport();
    const vexa::ui::CRect rect = Tree().GetItemRect(route);
    ASSERT_FALSE(rect.IsRectEmpty());
    // The rectangle is relative to the tree widget, while the mouse events go to its viewport, so
    // the point is converted. It lies 30 pixels from the left and 4 below the top of the item.
    const QPoint at = viewport->mapFrom(Tree().GetWidget(), QPoint(rect.left + 30, rect.top + 4));

    std::vector<int> kinds;
    // Keeps the kind of each browser that opens, so the length of the list is also the number of
    // browsers. It is queued again before the second expected opening because one dialog uses up
    // one script.
    auto record = [&kinds](vexa::ui::CDialog& dlg) {
        kinds.push_back(dynamic_cast<CDlgTabMapData&>(dlg).GetContext().dataKind);
    };
    services->dialogs.scripts.push_back(record);
    vexa::ui::testing::InputScript(viewport).DoubleClick({at.x(), at.y()}).Run();
    EXPECT_EQ(kinds, std::vector<int>{8});

    // Right click: the "Data" menu with its one entry; "View" opens the item.
    services->popupMenu.answers.push_back(CDlgInnerData::kViewCommand);
    services->dialogs.scripts.push_back(record);
    vexa::ui::testing::InputScript(viewport).Click({at.x(), at.y()}, Qt::RightButton).Run();
    ASSERT_EQ(services->popupMenu.asked.size(), 1u);
    const vexa::ui::CMenu& menu = services->popupMenu.asked[0].menu;
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItemID(0), CDlgInnerData::kViewCommand);
    EXPECT_EQ(menu.GetMenuString(0, vexa::ui::MF_BYPOSITION), "View");
    // The second 8 shows that "View" opened the same route table as the double click did.
    EXPECT_EQ(kinds, (std::vector<int>{8, 8}));

    // Groups get no menu; a double click on empty space opens nothing.
    HTREEITEM group = Find({"Campus", "Map DataFolders"});
    const vexa::ui::CRect groupRect = Tree().GetItemRect(group);
    const QPoint groupAt =
        viewport->mapFrom(Tree().GetWidget(), QPoint(groupRect.left + 30, groupRect.top + 4));
    vexa::ui::testing::InputScript(viewport).Click({groupAt.x(), groupAt.y()}, Qt::RightButton).Run();
    // Still the one menu from the route table, so the click on the group asked for none.
    EXPECT_EQ(services->popupMenu.asked.size(), 1u);
    // Two pixels above the lower edge, which relies on the tree ending higher up.
    vexa::ui::testing::InputScript(viewport).DoubleClick({5, viewport->height() - 2}).Run();
    EXPECT_EQ(kinds.size(), 2u);
}

TEST_F(MapDataPaneTest, AttachmentsOpenOnlyAsConfirmedDocumentsInsideTheWorkingFolder) {
    const std::string docs = CVexaFileSystem(PageFile("Campus"), true).GetSub_ExtDocFolder(false);
    ASSERT_FALSE(docs.empty());
    // Opens an attachment by its file name. Unlike Open, it queues no dialog script, because
    // attachments lead to message boxes and external programs, not to the browser.
    auto open = [&](const std::string& name) {
        Tree().SelectItem(Find({"Campus", "Attachment Files", name}));
        pane->OpenSelectedItem();
    };

    // ".net" in any case opens in the text application once confirmed, with the file as one argument.
    services->messageBox.answers.push_back(vexa::ui::IDYES);
    open("README.NET");
    ASSERT_EQ(started.size(), 1u);
    // The path is compared in its canonical form, absolute and with links resolved, because that
    // is the form passed to the program.
    EXPECT_EQ(started[0].back(), fs::canonical(docs + "README.NET").string());
    // Compares the complete command, so an additional argument or a path split in two would fail.
    EXPECT_EQ(started[0], map_data::PlainTextOpenCommand(started[0].back()));

    services->messageBox.answers.push_back(vexa::ui::IDYES);
    open("notes.txt");
    // A document of this type goes to the URL opener instead of a process. The next check looks
    // for the file name alone, so it does not depend on how the path is written as a URL.
    ASSERT_EQ(services->urlOpen.opened.size(), 1u);
    EXPECT_NE(services->urlOpen.opened[0].find("notes.txt"), std::string::npos);

    // Declined: nothing opens and nothing more is said.
    services->messageBox.answers.push_back(vexa::ui::IDNO);
    services->messageBox.answers.push_back(vexa::ui::IDNO);
    open("notes.txt");
    open("README.NET");
    EXPECT_EQ(services->urlOpen.opened.size(), 1u);
    EXPECT_EQ(started.size(), 1u);
    // Taken after the confirmations, so that the messages of the two refusals can be counted and
    // examined on their own.
    const size_t asked = services->messageBox.asked.size();

    // An executable and a link out of the working folder are refused before anyone is asked.
    services->messageBox.answers.push_back(vexa::ui::IDOK);
    // These answers close the two notices. Exactly one message per file is expected, so a
    // confirmation shown in addition would break the count below.
    services->messageBox.answers.push_back(vexa::ui::IDOK);
    open("run.sh");
    open("outside.txt");
    EXPECT_EQ(services->urlOpen.opened.size(), 1u);
    EXPECT_EQ(started.size(), 1u);
    ASSERT_EQ(services->messageBox.asked.size(), asked + 2);
    // The information icon and caption mark these as plain notices, which have nothing to confirm.
    for (size_t i = asked; i < asked + 2; ++i) {
        EXPECT_EQ(services->messageBox.asked[i].caption, "Vexa Reader");
        EXPECT_EQ(services->messageBox.asked[i].Icon(), vexa::ui::MB_ICONINFORMATION);
    }
    // The pane stays up: opening an attachment never ends it.
    EXPECT_TRUE(pane->IsWindow());
    // Checked apart from the window, because a dialog can have been told to end while its window
    // still exists.
    EXPECT_FALSE(pane->IsEnded());
}

TEST_F(MapDataPaneTest, WithoutAPageHostThePaneStaysEmpty) {
    // A separate pane, since the fixture's own was created with a host. TearDown does not know it,
    // so the test destroys its window before the pointer releases it.
    std::unique_ptr<CDlgInnerData> empty(static_cast<CDlgInnerData*>(
        GuiMapViewerCenter::Instance()->GetMapInnerDataDlg(frame.get(), nullptr)));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Tree().GetCount(), 0u);
    empty->DestroyWindow();
}

} // namespace
} // namespace viewer_test
