/*
 * Tests two report lists: one that sorts on header clicks and searches rows by keyword, and one
 * that keeps a bitmap index per cell. Sorting is checked by tagging each row with item data or an
 * image index before the sort and reading the tags afterwards, which shows what travelled with the
 * text. Search tests call FindByText repeatedly, since each call continues from the last hit, and
 * read the outcome from the selection and the recorded message boxes. Painting is checked by
 * sampling pixels from a grab of the widget.
 */
#include "guitoolkit/lists/list_ctrl_ex_bitmap.h"
#include "guitoolkit/lists/list_ctrl_ext.h"
#include "guitoolkit/tests/lists_test_support.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/edit.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using liststest::Sent;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::testing::InputScript;

template <class List> std::vector<std::string> Column(const List& list, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < list.GetItemCount(); ++r)
        out.push_back(list.GetItemText(r, col));
    return out;
}

// Sends a real mouse click to the header's viewport. The middle of the section is used because the
// edges between sections are where a header is resized.
void ClickHeader(vexa::ui::CListCtrl& list, int col) {
    QHeaderView* header = list.Tree()->header();
    const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
    InputScript(header->viewport()).Click(CPoint(x, header->height() / 2)).Run();
}

// ---- the sortable list with keyword search ----

class ListsExtTest : public liststest::ListTest<CListCtrlExt> {
protected:
    void SetUp() override {
        ListTest::SetUp();
        // Searches open message boxes that these tests don't script; they are still recorded in
        // asked, where the tests read their text.
        services->messageBox.AllowUnscripted();
    }
    // Appends one row per text. For a column other than 0 the row is inserted with an empty first
    // cell, so only the tested column holds data.
    void Rows(const std::vector<std::string>& texts, int col = 0) {
        for (const std::string& t : texts) {
            const int r = list->InsertItem(list->GetItemCount(), col == 0 ? t : "");
            list->SetItemText(r, col, t);
        }
    }
};

TEST_F(ListsExtTest, HeaderClicksSortEachColumnByItsTypeAndGiveItemDataBack) {
    struct Case {
        tagListCtrlSortType type;
        std::vector<std::string> rows;
        std::vector<std::string> firstClick;
        std::vector<std::string> secondClick;
    };
    // The number rows tell numeric from text order, which would put "100" before "2". In the
    // accented case é and É compare equal, so "c" before "l" places "éclair" ahead of "Élan", and
    // both follow "Zeta".
    const Case cases[] = {
        {LISTSORT_NUMBER, {"10", "2", "100"}, {"2", "10", "100"}, {"100", "10", "2"}},
        {LISTSORT_TEXT, {"b", "C", "a"}, {"a", "b", "C"}, {"C", "b", "a"}},
        // Accented capitals ignore their case too.
        {LISTSORT_TEXT, {"Élan", "Zeta", "éclair"}, {"Zeta", "éclair", "Élan"}, {"Élan", "éclair", "Zeta"}},
        {LISTSORT_DATE,
         {"2026-03-01", "2025-01-01", "2026-01-01"},
         {"2025-01-01", "2026-01-01", "2026-03-01"},
         {"2026-03-01", "2026-01-01", "2025-01-01"}},
        {LISTSORT_NONE, {"b", "a"}, {"b", "a"}, {"b", "a"}},
    };
    for (const Case& c : cases) {
        // A new list for each case, so the first click starts from an unsorted state and the
        // second reverses it.
        Make("Key;Value");
        list->SetColType(1, c.type);
        Rows(c.rows, 1);
        for (int r = 0; r < list->GetItemCount(); ++r)
            list->SetItemData(r, 500 + r);
        ClickHeader(*list, 1);
        EXPECT_EQ(Column(*list, 1), c.firstClick);
        ClickHeader(*list, 1);
        EXPECT_EQ(Column(*list, 1), c.secondClick);
        // Every row has its own item data again.
        for (int r = 0; r < list->GetItemCount(); ++r) {
            // Finds the row's starting index by its text, which works because the texts within a
            // case are distinct. In the number case "2" began in row 1 and must carry 501 wherever
            // it lands.
            const auto original = std::find(c.rows.begin(), c.rows.end(), list->GetItemText(r, 1));
            EXPECT_EQ(list->GetItemData(r), 500u + static_cast<uint32_t>(original - c.rows.begin()));
        }
    }
}

TEST_F(ListsExtTest, DatesThatDoNotParseStayWhereTheyAre) {
    Make("Date");
    list->SetColType(0, LISTSORT_DATE);
    Rows({"2026-02-01", "never", "2026-01-01"});
    ClickHeader(*list, 0);
    // The valid dates on either side of "never" also stay put, although February comes before
    // January here.
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"2026-02-01", "never", "2026-01-01"}));
    // The type isn't kept for column 31, which goes on reporting the text type.
    list->SetColType(31, LISTSORT_NUMBER);
    EXPECT_EQ(list->GetColType(31), LISTSORT_TEXT);
}

TEST_F(ListsExtTest, HiddenColumnsStayClosedAndOthersKeepAMinimumWidth) {
    Make("A;B;C;D");
    list->SetHideCol(3);
    // A hidden column ignores a new width and stays at 0. For visible ones 20 is refused and 39
    // accepted, so the limit lies between them.
    list->SetColumnWidth(3, 80);
    EXPECT_EQ(list->GetColumnWidth(3), 0);
    list->SetColumnWidth(1, 20);
    EXPECT_EQ(list->GetColumnWidth(1), 100) << "refused";
    list->SetColumnWidth(1, 39);
    EXPECT_EQ(list->GetColumnWidth(1), 39);
}

TEST_F(ListsExtTest, KeywordSearchWalksDownAndEndsWithItsMessages) {
    Make("Name");
    Rows({"Abc", "xab", "abd"});
    list->SetKeyword("ab");
    EXPECT_FALSE(list->IsFindCompleted());
    // Without a dialog the keyword from SetKeyword is used. Matching is by prefix and ignores
    // case: "ab" finds "Abc" and "abd" but skips "xab". Positions are one-based, hence the - 1.
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 0);
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 2);
    // No match is left below row 2, so this call returns false, reports the end and marks the
    // search completed.
    EXPECT_FALSE(list->FindByText(nullptr, 0, 0));
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The Corrin has finished searching.");
    EXPECT_TRUE(list->IsFindCompleted());
    // The next search starts at the top again.
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 0);
}

TEST_F(ListsExtTest, KeywordSearchIgnoresTheCaseOfAccentedLetters) {
    Make("Name");
    Rows({"Zeta", "École", "écran", "Ärger"});
    list->SetKeyword("éc");
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 1) << "École";
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 2) << "écran";
    list->SetKeyword("äR");
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 3) << "Ärger";
}

TEST_F(ListsExtTest, KeywordsAreCutToWholeCharacters) {
    Make("Name");
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "中";
    std::string twentyOne;
    for (int i = 0; i < 21; ++i)
        twentyOne += "中";
    // The first 21 characters and a character that shares the first byte of the 22nd.
    Rows({twentyOne + "乙", forty});
    // Each of these characters takes three bytes in UTF-8, so 21 of them fill 63 bytes. A keyword
    // cut at 64 bytes would end in the first byte of the 22nd and could match row 0; hitting row 1
    // shows that whole characters were compared.
    list->SetKeyword(forty.c_str());
    EXPECT_EQ(list->GetKeyword(), forty) << "forty characters are within the limit";
    EXPECT_TRUE(list->FindByText(nullptr, 0, 0));
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 1);
    list->SetKeyword((forty + forty).c_str());
    // Of 80 characters 64 remain: the first 40 plus 24 more, which are 24 * 3 = 72 bytes.
    EXPECT_EQ(list->GetKeyword(), forty + forty.substr(0, 24 * 3)) << "cut after 64 characters";

    vexa::ui::CEdit edit;
    vexa::ui::CButton button;
    ASSERT_TRUE(edit.Create(vexa::ui::WS_CHILD, CRect(0, 0, 50, 20), host.get(), 11));
    ASSERT_TRUE(button.Create("Find", vexa::ui::WS_CHILD, CRect(0, 0, 50, 20), host.get(), 12));
    edit.SetWindowText(forty);
    // Clears the 64-character keyword, so the 40 characters read back below can only come from the
    // edit box.
    list->SetKeyword(nullptr);
    EXPECT_TRUE(list->FindByText(host.get(), 11, 12));
    EXPECT_EQ(list->GetKeyword(), forty) << "the find box's text within 63 characters";
    EXPECT_EQ(list->GetFirstSelectedItemPosition() - 1, 1);
}

TEST_F(ListsExtTest, TheDialogsFindBoxSuppliesTheKeywordAndButtonText) {
    Make("Name");
    Rows({"alpha", "beta"});
    vexa::ui::CEdit edit;
    vexa::ui::CButton button;
    ASSERT_TRUE(edit.Create(vexa::ui::WS_CHILD, CRect(0, 0, 50, 20), host.get(), 11));
    ASSERT_TRUE(button.Create("Find", vexa::ui::WS_CHILD, CRect(0, 0, 50, 20), host.get(), 12));
    // An empty find box gives no search, only the prompt for a keyword.
    EXPECT_FALSE(list->FindByText(host.get(), 11, 12));
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Please enter the keyword to search.");
    edit.SetWindowText("zzz");
    // A keyword with no hit at all gets a different message from a search that ran past its last
    // hit, and the button keeps its caption.
    EXPECT_FALSE(list->FindByText(host.get(), 11, 12));
    EXPECT_EQ(services->messageBox.asked.back().text, "The search item is not found.");
    EXPECT_EQ(button.GetWindowText(), "Find");
    list->ResetFind(host.get(), 11, 12);
    edit.SetWindowText("be");
    // Resetting drops the stored keyword, so the next FindByText takes "be" from the edit box. The
    // first hit then changes the button to "Find Next".
    list->ResetFind(host.get(), 11, 12);
    EXPECT_EQ(list->GetKeyword(), "");
    EXPECT_TRUE(list->FindByText(host.get(), 11, 12));
    EXPECT_EQ(button.GetWindowText(), "Find Next");
    EXPECT_EQ(list->GetKeyword(), "be");
    // F3 goes on quietly with the same keyword.
    InputScript(*list).Key(Qt::Key_F3).Run();
    EXPECT_EQ(services->messageBox.asked.back().text, "The Corrin has finished searching.");
}

// ---- the bitmap list ----

class ListsBitmapTest : public liststest::ListTest<CListCtrlExBitmap> {};

TEST_F(ListsBitmapTest, EqualRowsKeepTheirOrderAndBitmapsMoveWithRows) {
    Make("Key;Picture");
    list->SetSortable(true);
    const char* keys[] = {"b", "a", "b", "a"};
    for (int r = 0; r < 4; ++r) {
        list->InsertItem(r, keys[r]);
        // Item data and image both hold the original row number, so each can be checked against
        // the same order table after the sort.
        list->SetItemData(r, static_cast<uint32_t>(r));
        list->SetItemImage(r, 1, r);
    }
    list->SortItems(0, true);
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"a", "a", "b", "b"}));
    // The "a" rows were 1 and 3, the "b" rows 0 and 2; a stable sort keeps each pair in that
    // order.
    const uint32_t order[] = {1, 3, 0, 2};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(list->GetItemData(r), order[r]);
        EXPECT_EQ(list->GetItemImage(r, 1), static_cast<int>(order[r]));
    }
    // The last row holds image 2 and moves to the top, giving 2, 1, 3, 0. The swap then turns this
    // into 1, 2, 3, 0.
    EXPECT_EQ(list->MoveToTop(3), 0);
    EXPECT_EQ(list->GetItemImage(0, 1), 2);
    EXPECT_TRUE(list->SwapItems(0, 1));
    EXPECT_EQ(list->GetItemImage(0, 1), 1);
    EXPECT_EQ(list->GetItemImage(1, 1), 2);
    // The call returns false but still stores -1, so the result doesn't mean that the cell was
    // left unchanged.
    EXPECT_FALSE(list->SetItemImage(0, 1, -1));
    EXPECT_EQ(list->GetItemImage(0, 1), -1);
}

TEST_F(ListsBitmapTest, ACellBitmapIsStretchedOverTheCell) {
    Make("Key;Picture");
    vexa::ui::CImageList images;
    images.Create(8, 8, 0, 0, 1);
    QImage strip(16, 8, QImage::Format_RGB32);
    strip.fill(QColor(200, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            strip.setPixelColor(x, y, QColor(0, 0, 180));
    // The 16 pixel strip splits into two 8 by 8 images: index 0 red, index 1 blue.
    images.Add(strip);
    list->SetBitmapList(&images);
    list->InsertItem(0, "row");
    // The text and the green draw colour are there to be covered: neither may show through at the
    // sampled points.
    list->SetItemText(0, 1, "hidden text");
    list->SetItemDrawColor(0, 1, vexa::ui::RGB(0, 255, 0), false);
    EXPECT_TRUE(list->SetItemImage(0, 1, 1));
    const QImage shot = list->Tree()->grab().toImage();
    CRect cell;
    list->GetSubItemRect(0, 1, vexa::ui::LVIR_LABEL, cell);
    // Samples near two opposite corners and at the centre, which a picture left at 8 by 8 pixels
    // could not all reach.
    for (const QPoint p : {QPoint(cell.left + 2, cell.top + 3), QPoint(cell.right - 6, cell.bottom - 3),
                           QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)})
        EXPECT_EQ(shot.pixelColor(p), QColor(0, 0, 180)) << p.x() << "," << p.y();
}

} // namespace
