/*
 * Builds tiny GIF files byte by byte in memory and feeds them to CPictureEx and CGifData, so that
 * the delay, disposal and colour of a frame are known in advance. Gif calls the block writers in
 * file order: header with palette, a comment, then per frame an optional control extension and an
 * image, and at last the trailer. The fixture opens the picture window before a test and destroys
 * it before the base teardown. A playback test loads the bytes, calls Draw to start the animation,
 * moves the fixture's clock by hand and then compares frame numbers and offscreen pixels.
 */
#include "guitoolkit/controls/gif_data.h"
#include "guitoolkit/controls/picture_ex.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QImage>

#include "testing/file_helpers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using vexa::ui::RGB;

// Palette: 0 black, 1 red, 2 green, 3 blue.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// GIF stores 16-bit numbers low byte first: 500 (0x01F4) becomes F4 01. The cast of the second
// byte drops higher bits, so v has to lie in 0 to 65535.
void Word(Bytes& out, int v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

Bytes Header(int w, int h, const char* version = "89a") {
    Bytes out{'G', 'I', 'F', uint8_t(version[0]), uint8_t(version[1]), uint8_t(version[2])};
    Word(out, w);
    Word(out, h);
    // The top bit of 0x81 announces a global table and its low three bits hold 1, which means
    // 2^(1+1) = 4 entries. Exactly twelve colour bytes must therefore follow; a longer palette
    // needs another flag byte.
    out.insert(out.end(), {0x81, 0, 0}); // global table of 4 entries, background index 0
    out.insert(out.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    return out;
}

void ControlExt(Bytes& out, int delay, int disposal) {
    // The disposal method sits in bits 2 to 4 of the packed byte, so method 3 is written as 0x0C.
    // Bit 0, the transparency flag, stays clear.
    out.insert(out.end(), {0x21, 0xF9, 4, uint8_t(disposal << 2)});
    Word(out, delay);
    // First the transparent index, without effect while its flag is clear, then the zero that ends
    // the extension.
    out.insert(out.end(), {0, 0});
}

// An image of one colour. Each pixel is sent after a clear code, so the codes stay 3 bits wide.
void Image(Bytes& out, int x, int y, int w, int h, int colour) {
    out.push_back(0x2C);
    Word(out, x);
    Word(out, y);
    Word(out, w);
    Word(out, h);
    out.push_back(0);
    out.push_back(2); // minimum code size
    // With a minimum code size of 2, codes 0 to 3 are the colours, 4 clears the decoder's table
    // and 5 ends the data. A colour outside 0 to 3 would be read as one of these control codes.
    std::vector<int> codes;
    for (int i = 0; i < w * h; ++i)
        codes.insert(codes.end(), {4, colour});
    codes.push_back(5);
    Bytes packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        // Codes fill bytes from the low bit up. For red the codes 4, 1, 4 give 4 + (1 << 3) + (4
        // << 6) = 268 in nine bits: byte 0x0C goes out and one bit, value 1, is carried over.
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(uint8_t(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // The rest is padded with zero bits. A 2 x 2 image has 9 codes or 27 bits, so three full bytes
    // and a fourth holding three bits.
    if (count > 0)
        packed.push_back(uint8_t(bits));
    // A sub-block's length is a single byte, so longer data is split into pieces of at most 255
    // bytes.
    for (size_t pos = 0; pos < packed.size(); pos += 255) {
        const size_t n = std::min<size_t>(255, packed.size() - pos);
        out.push_back(uint8_t(n));
        out.insert(out.end(), packed.begin() + long(pos), packed.begin() + long(pos + n));
    }
    // A sub-block of length zero ends the chain; the reader finds the next block behind it.
    out.push_back(0);
}

// The delay counts hundredths of a second and colour is an index into the palette. disposal
// travels in the control extension, so it has no effect when delay is -1.
struct Frame {
    int delay; // -1: no graphic control extension
    int disposal;
    int x, y, w, h, colour;
};

Bytes Gif(const std::vector<Frame>& frames, const char* version = "89a") {
    Bytes out = Header(4, 4, version);
    out.insert(out.end(), {0x21, 0xFE, 3, 'h', 'i', '!', 0}); // a comment to skip
    for (const Frame& f : frames) {
        if (f.delay >= 0)
            ControlExt(out, f.delay, f.disposal);
        Image(out, f.x, f.y, f.w, f.h, f.colour);
    }
    out.push_back(0x3B);
    return out;
}

class PictureExTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(picture.Create(nullptr, vexa::ui::CRect(0, 0, 10, 10), 0, 0));
    }
    void TearDown() override {
        picture.DestroyWindow();
        UiTest::TearDown();
    }
    // The mask drops the alpha byte, so results compare directly with kRed, kGreen and kBlue.
    uint32_t Pixel(int x, int y) const { return picture.GetOffscreen().pixel(x, y) & 0xFFFFFF; }
    // A COLORREF keeps red in its low byte, the opposite of what Pixel returns, so the channels
    // are put together anew.
    uint32_t Background() const {
        const vexa::ui::COLORREF c = picture.GetBkColor();
        return (uint32_t(vexa::ui::GetRValue(c)) << 16) | (uint32_t(vexa::ui::GetGValue(c)) << 8) |
               vexa::ui::GetBValue(c);
    }
    CPictureEx picture;
};

// The delay of 3 would be 30 ms taken literally but is expected to last 100 ms; 50 keeps its
// literal 500 ms.
TEST_F(PictureExTest, DelaysOfThreeAndFiftyShowFor100And500MsThenTheLoopRestartsClean) {
    const Bytes gif = Gif({{3, 0, 0, 0, 2, 2, 1}, {50, 0, 2, 2, 2, 2, 2}});
    ASSERT_TRUE(picture.Load(gif.data(), gif.size()));
    EXPECT_TRUE(picture.IsAnimatedGIF());
    EXPECT_EQ(picture.GetFrameCount(), 2);
    EXPECT_EQ(picture.GetSize(), vexa::ui::CSize(4, 4));
    EXPECT_FALSE(picture.Draw()) << "an animation paints itself";
    EXPECT_TRUE(picture.IsPlaying());
    EXPECT_EQ(Pixel(0, 0), kRed);

    // Stopping one millisecond short and then adding it pins the change to exactly 100 ms.
    clock->Advance(99);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    clock->Advance(1);
    EXPECT_EQ(picture.GetCurrentFrame(), 1);
    EXPECT_EQ(Pixel(2, 2), kGreen);
    EXPECT_EQ(Pixel(0, 0), kRed) << "disposal 0 leaves the frame";

    EXPECT_FALSE(picture.Draw()) << "drawing while playing changes nothing";
    clock->Advance(499);
    EXPECT_EQ(picture.GetCurrentFrame(), 1);
    clock->Advance(1);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    EXPECT_EQ(Pixel(2, 2), Background()) << "cleared before the first frame comes again";
    EXPECT_EQ(Pixel(0, 0), kRed);

    picture.Stop();
    EXPECT_FALSE(picture.IsPlaying());
    clock->Advance(1000);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
}

// A disposal acts when the following frame comes in, so its effect is read at frame 2. The green
// dot there covers only (3, 3) and leaves the other pixels to show it.
TEST_F(PictureExTest, DisposalTwoClearsTheFrameAndThreeRestoresWhatItCovered) {
    struct Case {
        int disposal;
        uint32_t underneath;
    };
    for (const Case c : {Case{2, 0}, Case{3, kRed}}) {
        SCOPED_TRACE(c.disposal);
        // Red stays in the corner; blue covers everything with the disposal under test; a dot follows.
        const Bytes gif =
            Gif({{10, 1, 0, 0, 2, 2, 1}, {10, c.disposal, 0, 0, 4, 4, 3}, {10, 1, 3, 3, 1, 1, 2}});
        ASSERT_TRUE(picture.Load(gif.data(), gif.size()));
        picture.Draw();
        clock->Advance(100);
        EXPECT_EQ(Pixel(0, 0), kBlue);
        clock->Advance(100);
        ASSERT_EQ(picture.GetCurrentFrame(), 2);
        // An underneath of 0 marks the background, whose colour is asked from the control at run
        // time.
        EXPECT_EQ(Pixel(0, 0), c.underneath == 0 ? Background() : c.underneath);
        EXPECT_EQ(Pixel(3, 3), kGreen);
        EXPECT_EQ(Pixel(2, 2), c.disposal == 2 ? Background() : Pixel(2, 2));
        picture.UnLoad();
    }
}

TEST_F(PictureExTest, FrameWithoutControlExtensionShows100Ms) {
    const Bytes gif = Gif({{-1, 0, 0, 0, 2, 2, 1}, {-1, 0, 2, 2, 2, 2, 2}});
    ASSERT_TRUE(picture.Load(gif.data(), gif.size()));
    picture.Draw();
    clock->Advance(100);
    EXPECT_EQ(picture.GetCurrentFrame(), 1);
}

// Takes one control through unloaded, loaded and unloaded again; the order matters because the
// colour calls behave differently in each state.
TEST_F(PictureExTest, SingleFrameGifAndAnyVersionLoadAsAStill) {
    const Bytes gif = Gif({{10, 0, 1, 1, 2, 2, 3}}, "xyz");
    EXPECT_FALSE(picture.Draw()) << "nothing loaded";
    picture.SetBkColor(RGB(1, 2, 3));
    EXPECT_EQ(picture.GetBkColor(), 0xFFFFFFu) << "ignored before a load";
    ASSERT_TRUE(picture.Load(gif.data(), gif.size()));
    EXPECT_TRUE(picture.IsGIF());
    EXPECT_FALSE(picture.IsAnimatedGIF());
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_TRUE(picture.Draw());
    EXPECT_EQ(Pixel(1, 1), kBlue);
    picture.SetBkColor(RGB(1, 2, 3));
    // Changing the colour refills the offscreen image, so the blue that Draw put there is gone.
    EXPECT_EQ(Pixel(1, 1), 0x010203u);
    picture.UnLoad();
    EXPECT_FALSE(picture.IsGIF());
    EXPECT_EQ(picture.GetBkColor(), 0xFFFFFFu);
}

TEST_F(PictureExTest, LoadsResourcesByNameOrNumberWithoutCase) {
    const Bytes animated = Gif({{3, 0, 0, 0, 2, 2, 1}, {50, 0, 2, 2, 2, 2, 2}});
    const std::string path = vexa::test::TempPath("picture_resource.gif");
    vexa::test::WriteFile(path, std::string(animated.begin(), animated.end()));
    auto& res = vexa::ui::Resources::Instance();
    res.AddDataPath("GIF", "Spinner", path);
    // A numeric id is looked up as a name, a hash sign followed by the decimal number, which is
    // why Load(4711u) finds this entry.
    res.AddDataPath("GIF", "#4711", path);

    ASSERT_TRUE(picture.Load("SPINNER", "gif"));
    EXPECT_EQ(picture.GetFrameCount(), 2);
    ASSERT_TRUE(picture.Load(4711u, "GIF"));
    EXPECT_EQ(picture.GetFrameCount(), 2);
    EXPECT_FALSE(picture.Load("missing", "GIF"));
    EXPECT_FALSE(picture.IsGIF()) << "a failed load leaves the control unloaded";
    EXPECT_FALSE(picture.Load(nullptr, "GIF"));
    EXPECT_FALSE(picture.Load("Spinner", "PNG")) << "the type is part of the name";
}

TEST_F(PictureExTest, BrokenDataFailsTheLoad) {
    const Bytes good = Gif({{3, 0, 0, 0, 2, 2, 1}, {50, 0, 2, 2, 2, 2, 2}});
    struct Case {
        const char* name;
        Bytes data;
    };
    Bytes runsOff = Gif({{3, 0, 0, 0, 2, 2, 1}});
    // The bytes cut are the trailer, the chain's zero and the last data byte: the sub-block
    // announces four bytes and three are left.
    runsOff.resize(runsOff.size() - 3); // the image's sub-block chain loses its end
    Bytes noGraphic = Header(4, 4);
    noGraphic.push_back(0x3B);
    // Cutting six bytes from the good file removes the trailer, the chain's zero and all four data
    // bytes, so the second frame ends right after a length byte.
    const Case cases[] = {
        {"truncated in the second frame", Bytes(good.begin(), good.end() - 6)},
        {"a chain running off the end", runsOff},
        {"no graphic block", noGraphic},
        {"only a header", Bytes(good.begin(), good.begin() + 6)},
        {"not a picture", Bytes{'n', 'o', 'p', 'e'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new control per case, so that no state from an earlier load can influence the result.
        CPictureEx other;
        EXPECT_FALSE(other.Load(c.data.data(), c.data.size()));
        EXPECT_FALSE(other.Draw());
    }
}

TEST(GifDataTest, SplitsFramesIntoOneFrameGifs) {
    const Bytes gif = Gif({{3, 2, 0, 0, 2, 2, 1}, {-1, 0, 2, 1, 2, 3, 2}});
    CGifData data(gif.data(), gif.size());
    ASSERT_TRUE(data.IsGif());
    // The size is in bytes: 4 entries of 3.
    EXPECT_EQ(data.GetGlobalColorTableSize(), 12);
    EXPECT_EQ(data.CountGraphicBlocks(), 2);
    // Counting walks through the blocks, so reading the frames starts with a reset to the first
    // one.
    data.ResetDataPointer();
    GifFrameBlock frame;
    ASSERT_TRUE(data.GetNextGraphicBlock(frame));
    EXPECT_EQ(frame.delay, 3u);
    EXPECT_EQ(frame.disposal, 2u);
    // Each frame comes out as a complete file with its own trailer, which lets QImage decode it
    // alone.
    EXPECT_EQ(frame.gif.back(), 0x3B);
    EXPECT_TRUE(QImage::fromData(frame.gif.data(), int(frame.gif.size())).isNull() == false);
    ASSERT_TRUE(data.GetNextGraphicBlock(frame));
    EXPECT_EQ(frame.delay, kGifNoDelay);
    EXPECT_EQ((std::vector<int>{frame.left, frame.top, frame.width, frame.height}),
              (std::vector<int>{2, 1, 2, 3}));
    EXPECT_FALSE(data.GetNextGraphicBlock(frame)) << "the trailer";
}

} // namespace
