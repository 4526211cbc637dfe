/*
 * Draws picker entries and combo boxes and checks what comes out. A test either paints an entry
 * into a QImage and reads single pixels, or paints it into a recording context and looks for
 * drawing calls by their first characters. Other tests save, load and clone the entries, send them
 * clicks and characters, and finally host them on a real bar inside a Site window. An entry has
 * its rectangle set before it draws, and DrawEntry leaves that rectangle in place, so a later Draw
 * on the same entry needs no new one.
 */
#include "guitoolkit/cmdbars/control_button_arrow.h"
#include "guitoolkit/cmdbars/control_button_line.h"
#include "guitoolkit/cmdbars/control_button_style.h"
#include "guitoolkit/cmdbars/control_combo_box_ex.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/toolkit/xtp_prop_exchange.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/wnd.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vexa::ui::CDC;
using vexa::ui::CRect;
using vexa::ui::CXTPControl;
using vexa::ui::CXTPControlButton;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The entry drawn at rect on a white image of the rectangle's size.
QImage DrawEntry(CXTPControlButton& entry, const CRect& rect) {
    // The image reaches from the origin to the rectangle's right and bottom, so an entry's
    // coordinates can be used unchanged as pixel coordinates.
    QImage image(rect.right, rect.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    entry.SetRect(rect);
    {
        // The block destroys dc before the image is returned, so painting has ended by the time
        // pixels are read.
        CDC dc(&image);
        entry.Draw(&dc);
    }
    return image;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    // Callers that look for a text include its closing quote, so that "2" does not match a longer
    // text starting with 2.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

class PickerTest : public vexa::ui::testing::UiTest {};

// The width loses its fraction and the bar takes one row more than what remains: 2.7 shows as 2
// and fills the three rows 9 to 11, 4.0 fills the five rows 8 to 12, and 0 still fills row 10.
TEST_F(PickerTest, LineEntryShowsWholeWidthAndABarOneThickerThanIt) {
    struct Case {
        double width;
        const char* text;
        int firstRow;
        int lastRow;
    };
    // A 20-pixel entry is centred on row 10.
    const Case cases[] = {{2.7, "2", 9, 11}, {0, "0", 10, 10}, {4.0, "4", 8, 12}};
    for (const Case& c : cases) {
        CControlButtonLine line(c.width);
        const QImage image = DrawEntry(line, CRect(0, 0, 160, 20));
        for (int y = 0; y < 20; ++y) {
            const bool inBar = y >= c.firstRow && y <= c.lastRow;
            EXPECT_EQ(PixelAt(image, 150, y), inBar ? kBlack : kWhite) << c.width << " row " << y;
        }
        EXPECT_EQ(PixelAt(image, 156, 10), kBlack) << "the bar ends 3 pixels from the right";
        EXPECT_EQ(PixelAt(image, 157, 10), kWhite);

        auto rec = CDC::CreateRecording(vexa::ui::CSize(160, 20));
        line.Draw(rec.get());
        EXPECT_TRUE(HasLine(rec->Recorded(), std::string("DrawText(\"") + c.text + "\""))
            << c.width << " shows " << c.text;
    }
}

TEST_F(PickerTest, LineEntryBarStartsEightPixelsAfterItsText) {
    CControlButtonLine line(1.0);
    const QImage image = DrawEntry(line, CRect(0, 0, 160, 20));
    auto rec = CDC::CreateRecording(vexa::ui::CSize(160, 20));
    // The width is measured instead of written down because it depends on the font in use. Reading
    // the last column of the gap and the first of the bar fixes the start to the pixel.
    const int textWidth = rec->GetTextExtent("1").cx;
    EXPECT_EQ(PixelAt(image, textWidth + 7, 10), kWhite);
    EXPECT_EQ(PixelAt(image, textWidth + 8, 10), kBlack);
}

TEST_F(PickerTest, StyleEntriesRepeatTheirDashPatternAlongA3PixelStrip) {
    struct Case {
        int style;
        std::vector<int> pattern; // on, off, on, off ... lengths of one pass
    };
    // A zero off length makes style 0 a solid strip. Style 1 is black in columns 3 to 12, white in
    // 13 to 17 and black again from 18.
    const Case cases[] = {{0, {5, 0}}, {1, {10, 5}}, {2, {3, 3}}, {3, {10, 5, 5, 5}}, {4, {20, 5, 5, 5, 5, 5}}};
    for (const Case& c : cases) {
        CControlButtonStyle entry(c.style);
        const QImage image = DrawEntry(entry, CRect(0, 0, 110, 16));
        // Strip rows 7 to 9 of a 16-pixel entry.
        EXPECT_EQ(PixelAt(image, 3, 6), kWhite);
        EXPECT_EQ(PixelAt(image, 3, 10), kWhite);
        int x = 3;
        size_t i = 0;
        // The strip covers columns 3 to 106 and simply cuts the pattern where it ends: for style 1
        // the off run that starts at 103 has only four of its five columns.
        while (x < 107) {
            const int length = c.pattern[i % c.pattern.size()];
            // Every pattern has an even number of lengths, so the parity of i still tells on from
            // off after the pattern wraps round.
            const bool on = i % 2 == 0;
            for (int k = 0; k < length && x < 107; ++k, ++x)
                for (int y = 7; y <= 9; ++y)
                    ASSERT_EQ(PixelAt(image, x, y), on ? kBlack : kWhite) << "style " << c.style << " x " << x;
            ++i;
        }
        EXPECT_EQ(PixelAt(image, 107, 8), kWhite) << "the strip ends 3 pixels from the right";
    }
}

TEST_F(PickerTest, ArrowEntriesDrawTheirHeadsAtTheLineEnds) {
    // A 120 x 18 entry: the line runs along row 9 from x 3 to 117.
    CControlButtonArrow diamond(8);
    const QImage eight = DrawEntry(diamond, CRect(0, 0, 120, 18));
    CControlButtonArrow circle(9);
    const QImage nine = DrawEntry(circle, CRect(0, 0, 120, 18));
    for (const QImage* image : {&eight, &nine}) {
        EXPECT_EQ(PixelAt(*image, 60, 9), kBlack) << "the line";
        EXPECT_EQ(PixelAt(*image, 60, 8), kWhite);
        EXPECT_EQ(PixelAt(*image, 112, 9), kBlack) << "right triangle";
        EXPECT_EQ(PixelAt(*image, 111, 7), kBlack);
        EXPECT_EQ(PixelAt(*image, 111, 3), kWhite);
        EXPECT_EQ(PixelAt(*image, 7, 8), kBlack) << "left head's middle";
        EXPECT_EQ(PixelAt(*image, 7, 2), kWhite);
    }
    // The diamond narrows towards its tip, the circle stays round.
    EXPECT_EQ(PixelAt(eight, 4, 7), kWhite);
    EXPECT_EQ(PixelAt(nine, 4, 7), kBlack);
}

TEST_F(PickerTest, ArrowStyleZeroShowsOnlyItsCaptionAndStyleOneABareLine) {
    CControlButtonArrow plain(0);
    plain.SetCaption("None");
    plain.SetRect(CRect(0, 0, 120, 18));
    auto rec = CDC::CreateRecording(vexa::ui::CSize(120, 18));
    plain.Draw(rec.get());
    EXPECT_TRUE(HasLine(rec->Recorded(), "DrawText(\"None\""));
    EXPECT_FALSE(HasLine(rec->Recorded(), "LineTo"));
    EXPECT_EQ(plain.GetSize(rec.get()).cx, 120);

    CControlButtonArrow bare(1);
    // The caption is set here too, so a missing DrawText shows that style 1 ignores it and not
    // that there was nothing to draw.
    bare.SetCaption("None");
    bare.SetRect(CRect(0, 0, 120, 18));
    // The recording still holds the first entry's DrawText of the same caption, which would fail
    // the checks below if it stayed.
    rec->ClearRecord();
    bare.Draw(rec.get());
    EXPECT_FALSE(HasLine(rec->Recorded(), "DrawText"));
    EXPECT_FALSE(HasLine(rec->Recorded(), "FillRgn"));
    EXPECT_FALSE(HasLine(rec->Recorded(), "Ellipse"));
    EXPECT_TRUE(HasLine(rec->Recorded(), "LineTo(117,9)"));
    EXPECT_EQ(bare.GetSize(rec.get()), vexa::ui::CSize(120, 18));
}

TEST_F(PickerTest, EntrySizes) {
    auto rec = CDC::CreateRecording();
    CControlButtonLine line;
    EXPECT_EQ(line.GetSize(rec.get()).cx, 160);
    EXPECT_GE(line.GetSize(rec.get()).cy, 16);
    CControlButtonStyle style;
    EXPECT_EQ(style.GetSize(rec.get()), vexa::ui::CSize(110, 16));
}

// Each picker's value under its key.
double ValueOf(const CXTPControl& control) {
    if (auto* line = dynamic_cast<const CControlButtonLine*>(&control))
        return line->GetWidth();
    if (auto* style = dynamic_cast<const CControlButtonStyle*>(&control))
        return style->GetStyle();
    if (auto* arrow = dynamic_cast<const CControlButtonArrow*>(&control))
        return arrow->GetStyle();
    // None of the values used in these tests is negative, so an entry of an unexpected class fails
    // the comparison with 0 or with the original's value.
    return -1;
}

TEST_F(PickerTest, SavedAndClonedEntriesKeepTheirValueAndClass) {
    std::vector<std::unique_ptr<CXTPControlButton>> entries;
    entries.push_back(std::make_unique<CControlButtonLine>(2.7));
    entries.push_back(std::make_unique<CControlButtonStyle>(3));
    entries.push_back(std::make_unique<CControlButtonArrow>(9));
    const char* keys[] = {"Width", "Style", "Style"};
    for (size_t i = 0; i < entries.size(); ++i) {
        CXTPControlButton& entry = *entries[i];
        entry.SetCaption("entry");
        vexa::ui::CXTPPropExchange px;
        entry.DoPropExchange(&px);
        EXPECT_TRUE(px.Has(keys[i])) << i;

        // One store serves both directions: it was filled by the save above and is now switched to
        // loading, so it must not be switched before the save has run.
        px.SetLoading(true);
        std::unique_ptr<CXTPControl> made = entry.GetRuntimeClass()->CreateObject();
        auto* restored = dynamic_cast<CXTPControlButton*>(made.get());
        ASSERT_NE(restored, nullptr);
        // Starting from 0 matters: only then does the equality after loading prove that the value
        // came from the store.
        EXPECT_EQ(ValueOf(*restored), 0) << "a new entry starts at 0";
        restored->DoPropExchange(&px);
        EXPECT_DOUBLE_EQ(ValueOf(*restored), ValueOf(entry)) << i;
        EXPECT_EQ(restored->GetCaption(), "entry");

        std::unique_ptr<CXTPControl> clone = entry.Clone();
        ASSERT_NE(clone, nullptr);
        const CXTPControl& cloned = *clone;
        EXPECT_EQ(typeid(cloned), typeid(entry));
        EXPECT_DOUBLE_EQ(ValueOf(*clone), ValueOf(entry)) << i;
    }
    EXPECT_TRUE(CControlButtonArrow::classCControlButtonArrow.IsDerivedFrom(
        &CXTPControlButton::classCXTPControlButton));
}

TEST_F(PickerTest, LoadingAStoreWithoutTheKeyTakesTheDefault) {
    vexa::ui::CXTPPropExchange px(true);
    px.Set("Width", "not a number");
    // The entry starts at 5 and the stored text is no number, so ending at 0 shows that loading
    // replaces the old value instead of leaving it.
    CControlButtonLine line(5);
    line.DoPropExchange(&px);
    EXPECT_EQ(line.GetWidth(), 0);
}

// A site that answers the line entry's notice with answer and records commands.
class Site : public CommandRecorder<vexa::ui::CWnd> {
public:
    // Zero means unanswered: the line entry then goes on to send its style command.
    vexa::ui::LRESULT answer = 0;
    std::vector<uint32_t> notices;
};

TEST_F(PickerTest, LineClickSendsTheStyleCommandOnlyWhenTheNoticeGoesUnanswered) {
    for (vexa::ui::LRESULT answer : {0, 1}) {
        Site site;
        ASSERT_TRUE(site.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
        site.OnMessage(vexa::ui::WM_NOTIFY, [&site](vexa::ui::Message& msg) -> vexa::ui::LRESULT {
            if (auto* nm = msg.Payload<vexa::ui::NMXTPCONTROL>())
                site.notices.push_back(nm->hdr.code);
            return site.answer;
        });
        site.answer = answer;
        vexa::ui::CXTPCommandBars bars(&site);
        CControlButtonLine line(1);
        // The entry reaches the site through its parent, since bars was made with the site's
        // address; this has to be set before the click.
        line.SetParent(&bars);
        line.OnClick();
        EXPECT_EQ(site.notices, std::vector<uint32_t>{100});
        const bool sent = std::count(site.commands.begin(), site.commands.end(), 32869u) == 1;
        EXPECT_EQ(sent, answer == 0) << "answer " << answer;
        site.DestroyWindow();
    }
}

TEST_F(PickerTest, PopupComboNeverWritesTheChosenTextIntoItsField) {
    CControlComboBoxPopup popup;
    popup.AddString("alpha");
    // A text is put in first, so the empty field at the end shows that choosing an entry clears
    // what was there and does not just leave a new field alone.
    popup.SetEditText("typed");
    popup.SetCurSel(0);
    EXPECT_EQ(popup.GetCurSel(), 0);
    EXPECT_EQ(popup.GetEditText(), "");

    vexa::ui::CXTPControlComboBox plain(0);
    plain.AddString("alpha");
    plain.SetCurSel(0);
    EXPECT_EQ(plain.GetEditText(), "alpha");

    auto clone = popup.Clone();
    ASSERT_NE(dynamic_cast<CControlComboBoxPopup*>(clone.get()), nullptr);
    EXPECT_EQ(static_cast<CControlComboBoxPopup&>(*clone).GetLBText(0), "alpha");
}

TEST_F(PickerTest, MaskedComboFieldTakesFourTwoDigitFields) {
    vexa::ui::CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 200, 50), 0, 0));
    CControlComboBoxEx box;
    auto edit = box.CreateEditControl();
    ASSERT_NE(dynamic_cast<CControlComboBoxEditEx*>(edit.get()), nullptr);
    EXPECT_EQ(edit->GetComboBox(), &box);
    ASSERT_TRUE(edit->Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(0, 0, 120, 20), &parent, 5));
    EXPECT_EQ(edit->GetWindowText(), "00:00:00:00");

    // The caret has to start in front of the first digit, since typing overwrites from where it
    // stands.
    edit->SetSel(0, 0);
    // 1 and 2 fill the first field, x is dropped without moving the caret, and 3 lands behind the
    // colon at index 3.
    for (char ch : std::string("12x3"))
        edit->SendMessage(vexa::ui::WM_CHAR, static_cast<uint32_t>(ch));
    EXPECT_EQ(edit->GetWindowText(), "12:30:00:00") << "a letter is refused, the colon skipped";
    // Backspace puts a placeholder where the 3 was instead of shortening the text, so the colons
    // keep their places.
    edit->SendMessage(vexa::ui::WM_CHAR, vexa::ui::VK_BACK);
    EXPECT_EQ(edit->GetWindowText(), "12:_0:00:00");
    parent.DestroyWindow();
}

TEST_F(PickerTest, FontComboListsFamiliesAndDrawsEachInItsOwnFace) {
    vexa::ui::CXTPCommandBars bars;
    CControlComboBoxCustomDraw fonts(&bars);
    ASSERT_GT(fonts.GetCount(), 0);
    EXPECT_EQ(fonts.GetCommandBars(), &bars);
    EXPECT_EQ(fonts.GetListBoxStyle() & (vexa::ui::LBS_OWNERDRAWFIXED | vexa::ui::LBS_HASSTRINGS),
              vexa::ui::LBS_OWNERDRAWFIXED | vexa::ui::LBS_HASSTRINGS);

    auto rec = CDC::CreateRecording(vexa::ui::CSize(200, 40));
    // The structure is filled by hand as a list box would do it, with entry 0, which the count
    // check above guarantees to exist.
    vexa::ui::DRAWITEMSTRUCT dis;
    dis.hDC = rec.get();
    dis.itemID = 0;
    dis.rcItem = CRect(0, 0, 200, 20);
    fonts.DrawItem(&dis);
    const std::string name = fonts.GetLBText(0);
    EXPECT_TRUE(HasLine(rec->Recorded(), "DrawText(\"" + name + "\""));
    EXPECT_TRUE(HasLine(rec->Recorded(), "FillSolidRect")) << "an unselected entry is window-coloured";

    auto clone = fonts.Clone();
    ASSERT_NE(dynamic_cast<CControlComboBoxCustomDraw*>(clone.get()), nullptr);
    EXPECT_EQ(static_cast<CControlComboBoxCustomDraw&>(*clone).GetCount(), fonts.GetCount());
}

// The pickers and combo boxes on a bar of command bars, used with real input.
TEST_F(PickerTest, PickersAndCombosAreHostedOnTheBarItself) {
    namespace ui = vexa::ui;
    Site site;
    ASSERT_TRUE(site.Create(nullptr, CRect(0, 0, 700, 120), 0, ui::WS_VISIBLE));
    ui::CXTPCommandBars bars(&site);
    ui::CXTPToolBar* bar = bars.Add("Pickers", ui::xtpBarTop);
    ASSERT_TRUE(bar->IsWindow());
    auto* line = bar->Add<CControlButtonLine>(3.0);
    line->SetID(701);
    auto* style = bar->Add<CControlButtonStyle>(1);
    style->SetID(702);
    auto* masked = bar->Add<CControlComboBoxEx>(703);
    masked->SetWidth(110);
    auto* fonts = bar->Add<CControlComboBoxCustomDraw>(&bars, 704);
    fonts->SetWidth(150);
    // Any widget at all.
    QLabel* custom = nullptr;
    bar->Add<ui::CXTPControlCustom>(
        705, [&custom](QWidget* parent) { return custom = new QLabel("any", parent); });
    site.GetWidget()->resize(700, 120);
    bar->GetWidget()->resize(700, 40);
    // Layout and resizing run through the event queue; the widgets are looked up and painted only
    // after that has been worked off.
    ui::testing::PumpEvents();

    // The entries are widgets of their own measured sizes that draw themselves.
    QWidget* lineWidget = bar->GetControlWidget(701);
    ASSERT_NE(lineWidget, nullptr);
    EXPECT_EQ(lineWidget->sizeHint().width(), 160);
    EXPECT_EQ(line->GetParent(), &bars) << "the entry belongs to the bar's command bars";
    EXPECT_EQ(bar->GetControlWidget(702)->sizeHint(), QSize(110, 16));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(bar->GetControlWidget(705), custom);
    const QImage shown = lineWidget->grab().toImage();
    const int centre = shown.height() / 2;
    EXPECT_EQ(PixelAt(shown, 150, centre), kBlack) << "the 4-pixel bar of width 3";
    EXPECT_NE(PixelAt(shown, 150, centre - 3), kBlack);

    // A click on the line entry tells the site; unanswered, the style command follows.
    const QPoint middle = lineWidget->rect().center();
    // No notice handler is installed on this site, so the notice stays unanswered and exactly one
    // command must arrive.
    ui::testing::InputScript(lineWidget).Click(ui::CPoint(middle.x(), middle.y())).Run();
    EXPECT_EQ(std::count(site.commands.begin(), site.commands.end(), 32869u), 1);

    // The masked field takes typed digits into its four fields.
    auto* maskedBox = qobject_cast<QComboBox*>(bar->GetControlWidget(703));
    ASSERT_NE(maskedBox, nullptr);
    ASSERT_NE(maskedBox->lineEdit(), nullptr);
    EXPECT_EQ(maskedBox->lineEdit()->text(), "00:00:00:00");
    maskedBox->lineEdit()->setFocus();
    // The cursor is set after the focus, so whatever gaining focus does to it cannot shift the
    // typed digits.
    maskedBox->lineEdit()->setCursorPosition(0);
    ui::testing::InputScript(maskedBox->lineEdit()).Type("12a34").Run();
    EXPECT_EQ(maskedBox->lineEdit()->text(), "12:34:00:00");
    EXPECT_EQ(masked->GetEditText(), "12:34:00:00");

    // The font list draws each entry through DrawItem: in its own face.
    auto* fontBox = qobject_cast<QComboBox*>(bar->GetControlWidget(704));
    ASSERT_NE(fontBox, nullptr);
    ASSERT_GT(fontBox->count(), 0);
    QStyleOptionViewItem option;
    // Both images and both item rectangles are 150 by 20, and neither drawing is marked selected;
    // any difference would then come from the path taken.
    option.rect = QRect(0, 0, 150, 20);
    QImage viaList(150, 20, QImage::Format_RGB32);
    viaList.fill(Qt::white);
    {
        QPainter painter(&viaList);
        fontBox->itemDelegate()->paint(&painter, option, fontBox->model()->index(0, 0));
    }
    QImage direct(150, 20, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        CDC dc(&direct);
        ui::DRAWITEMSTRUCT dis;
        dis.hDC = &dc;
        dis.itemID = 0;
        dis.rcItem = CRect(0, 0, 150, 20);
        fonts->DrawItem(&dis);
    }
    EXPECT_EQ(viaList, direct);
    site.DestroyWindow();
}

} // namespace
