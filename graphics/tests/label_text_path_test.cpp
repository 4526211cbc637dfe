// Label texts take the short way to the painter (one plain line from a point): it must put every pixel
// where the general text layout does. A carriage return, which the layout drops, sends the same text the
// long way.

#include "platform/ui/gdi/brush.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

using vexa::ui::StringAlignment;

// One text with its font, angle and format. As in LOGFONT, a negative height is the character
// height and a positive one the cell height, which includes internal leading.
struct Case {
    const char* text;
    int height, weight;
    float degrees;
    StringAlignment lineAlign;
    bool typographic;
};

// Draws the text once onto a fresh image. The text is passed apart from the case, so both variants
// share every other setting.
QImage Draw(const Case& c, const std::string& text) {
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without the fill two equal drawings could still
    // differ.
    image.fill(Qt::white);
    vexa::ui::CDC dc(&image);
    vexa::ui::Graphics graphics(&dc);
    graphics.SetTextRenderingHint(vexa::ui::TextRenderingHintAntiAlias);
    // Moving first and turning second makes the text turn about its own starting point, in the
    // middle of the image.
    graphics.TranslateTransform(80, 80);
    graphics.RotateTransform(c.degrees);
    vexa::ui::LOGFONT lf;
    lf.lfHeight = c.height;
    lf.lfWeight = c.weight;
    lf.SetFaceName("Arial");
    const vexa::ui::Font font(&dc, &lf);
    // Copies the shared generic format, so setting the alignment does not alter it for other
    // users.
    vexa::ui::StringFormat format(*(c.typographic ? vexa::ui::StringFormat::GenericTypographic()
                                                  : vexa::ui::StringFormat::GenericDefault()));
    format.SetLineAlignment(c.lineAlign);
    const vexa::ui::SolidBrush brush(vexa::ui::Color::FromCOLORREF(0x00204080));
    graphics.DrawString(text, &font, vexa::ui::PointF(0, 0), &format, &brush);
    return image;
}

class LabelTextPath : public vexa::ui::testing::AppTest {};

} // namespace

TEST_F(LabelTextPath, OneLineDrawsAsTheLayoutDoes) {
    const Case cases[] = {
        {"Gi0/1", -11, 400, 0, vexa::ui::StringAlignmentNear, false},
        {"GigabitEthernet0/0/1", -11, 400, -33.5f, vexa::ui::StringAlignmentNear, false},
        {"R17  ", -12, 700, -135, vexa::ui::StringAlignmentNear, false},
        {"10.1.2.3", -8, 400, -271.2f, vexa::ui::StringAlignmentCenter, false},
        {"Po1-->", -11, 400, -90, vexa::ui::StringAlignmentFar, true},
        {" x", 12, 400, -17, vexa::ui::StringAlignmentNear, false}, // a cell height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QImage shortWay = Draw(c, c.text), longWay = Draw(c, std::string(c.text) + "\r");
        QImage blank(shortWay.size(), shortWay.format());
        blank.fill(Qt::white);
        // Two empty images would be equal as well, so the short way must first be shown to have
        // drawn something.
        EXPECT_FALSE(shortWay == blank);
        EXPECT_TRUE(shortWay == longWay);
    }
}
