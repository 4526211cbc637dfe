// Images: the record without the picture's file, the code 11 written back as 53, drawing, turning, tips and
// copies.

#include "comp_test_support.h"
#include "graphics/drawing/draw_image.h"
#include "graphics/module/graphics_module.h"
#include "graphics/shape/comp_image.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <QImage>

using comptest::Starting;
using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {

class ShapeImage : public vexa::ui::testing::AppTest {
protected:
    // Writes a real 6 by 4 blue PNG for the tests to load. The base class is set up first, and a
    // failed save is a fatal failure, which keeps the test body from running.
    void SetUp() override {
        AppTest::SetUp();
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));
    }
    // Initialised when the fixture is constructed, so the path is ready before SetUp writes to it.
    const std::string file = vexa::test::TempPath("image-comp.png");
};

} // namespace

TEST_F(ShapeImage, RecordLeavesThePictureOut) {
    InitGraphics();
    CCompImage source(file, CRect(10, 20, 70, 60));
    source.SetObjectID(3);
    // Makes sure the picture was really loaded; otherwise its absence from the record would prove
    // nothing.
    ASSERT_TRUE(source.GetDrawImage()->HasPicture());
    EXPECT_EQ(source.GetTipName(), "image: " + file);

    const std::string xml = comptest::Xml(source);
    // Searching for part of the file name finds it wherever in the record it might appear.
    EXPECT_EQ(xml.find("image-comp"), std::string::npos);
    CCompImage fromXml;
    ASSERT_TRUE(comptest::LoadXml(fromXml, xml));
    EXPECT_EQ(fromXml.GetNormalRect(1.0), CRect(10, 20, 70, 60));
    EXPECT_EQ(fromXml.GetObjectID(), 3u);
    EXPECT_EQ(fromXml.GetDrawImage()->GetFileName(), "");
    EXPECT_EQ(fromXml.GetTipName(), "image: ");

    // A record headed by the old code 11 reads as an image and is written back under 53.
    std::string text = source.GetSave();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(text.rfind("OBJ 53\n", 0), 0u);
    EXPECT_EQ(text.find("image-comp"), std::string::npos);
    // Swaps the heading line alone: what follows the first line break is the record as written
    // under 53.
    comptest::TextFile file11("OBJ 11\n" + text.substr(text.find('\n') + 1));
    // CreateComp picks the class from the record, then Load goes on with the same open file, so
    // the two calls must keep this order.
    std::unique_ptr<CCompBase> read(CCompBase::CreateComp(file11.file, 0));
    ASSERT_NE(dynamic_cast<CCompImage*>(read.get()), nullptr);
    ASSERT_TRUE(read->Load(file11.file));
    EXPECT_EQ(read->GetNormalRect(1.0), CRect(10, 20, 70, 60));
    EXPECT_EQ(read->GetSave().rfind("OBJ 53\n", 0), 0u);

    // Read back without its picture, the image draws the grey box.
    auto dc = CDC::CreateRecording();
    // At zoom 2 the rectangle (10,20)-(70,60) becomes (20,40)-(140,120).
    read->OnDraw(dc.get(), 2.0, 1);
    EXPECT_EQ(dc->Recorded(), (std::vector<std::string>{"FillSolidRect(20,40,140,120,#808080)"}));
}

TEST_F(ShapeImage, DrawsThePictureScaledAndNeverTurns) {
    CCompImage image(file, CRect(10, 10, 30, 20));
    image.OnRotate(0.7f);
    EXPECT_FLOAT_EQ(image.GetRadian(), 0.0f);

    // At zoom 2 the image covers (20,20)-(60,40): pixel (30,30) lies inside it and (61,30) just
    // past its right edge, which must stay white.
    QImage screen(100, 100, QImage::Format_RGB32);
    for (short mode : {1, 5}) {
        screen.fill(Qt::white);
        CDC dc(&screen);
        image.OnDraw(&dc, 2.0, mode);
        // The mask drops the alpha byte, so only red, green and blue are compared.
        EXPECT_EQ(screen.pixel(30, 30) & 0xFFFFFF, 0x0000FFu) << "mode " << mode << " draws the picture";
        EXPECT_EQ(screen.pixel(61, 30) & 0xFFFFFF, 0xFFFFFFu) << "mode " << mode;
    }
    auto dc = CDC::CreateRecording();
    image.OnDraw(dc.get(), 1.0, 2);
    EXPECT_EQ(Starting(dc->Recorded(), "Rectangle(").size(), 1u) << "the outline form";
    // Without this the outline drawn above would still be in the record and the emptiness check
    // would fail.
    dc->ClearRecord();
    image.SetDeleted(1);
    image.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(dc->Recorded().empty());
}

TEST_F(ShapeImage, CopyTakesThePictureAndItsId) {
    CCompImage source(file, CRect(0, 0, 8, 8));
    // The id is set on the drawing object, not on the component, to show that the copy reaches the
    // inner object too.
    source.GetDrawImage()->SetObjectID(77);
    source.SetURL("u");
    CCompImage copy;
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    EXPECT_EQ(copy.GetDrawImage()->GetFileName(), file);
    EXPECT_TRUE(copy.GetDrawImage()->HasPicture());
    EXPECT_EQ(copy.GetDrawImage()->GetObjectID(), 77u);
    EXPECT_EQ(copy.GetURL(), "u");
    EXPECT_EQ(copy.GetNormalRect(1.0), CRect(0, 0, 8, 8));
}
