// Metafiles are checked before the converter reads them: a file whose sizes, counts or offsets reach outside
// its records draws as missing, while sound files, whatever records they use, still draw.

#include "platform/ui/gdi/emf_check.h"
#include "platform/ui/gdi/image.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <string>

using namespace vexa::ui;

namespace {

using GdiEmfCheck = vexa::ui::testing::AppTest;

QByteArray Read(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Data(const char* name) {
    return Read(std::string(VEXA_TEST_DATA_DIR) + "/emf/" + name);
}

uint32_t U32(const QByteArray& b, qsizetype at) {
    uint32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

void SetU32(QByteArray& b, qsizetype at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

// Offset of the first record of the given type, or -1.
qsizetype FindRecord(const QByteArray& b, uint32_t type) {
    for (qsizetype at = 0; at + 8 <= b.size() && U32(b, at + 4) >= 8; at += U32(b, at + 4))
        if (U32(b, at) == type)
            return at;
    return -1;
}

// Counts the non-white pixels of the picture drawn into 64 × 64; -1 when it did not load.
int Drawn(const QByteArray& bytes) {
    const Image image(bytes.constData(), size_t(bytes.size()));
    if (image.GetLastStatus() != Ok)
        return -1;
    QImage surface(64, 64, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    image.Draw(painter, QRectF(0, 0, 64, 64), true);
    painter.end();
    int count = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            count += (surface.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}

} // namespace

TEST_F(GdiEmfCheck, ASoundFileWithEveryKindOfRecordDraws) {
    // Pens, brushes, a 16-bit poly-polygon, a gradient, a region, a device-independent bitmap, a font,
    // wide text, a comment and a description in the header.
    const QByteArray rich = Data("rich.emf");
    ASSERT_FALSE(rich.isEmpty());
    EXPECT_TRUE(IsSoundEmf(rich.constData(), size_t(rich.size())));
    EXPECT_GT(Drawn(rich), 0);
}

TEST_F(GdiEmfCheck, EveryMetafileTheInstallationShipsPassesTheCheck) {
    int checked = 0;
    QDirIterator it(QString::fromStdString(vexa::test::SourcePath("runtime/Resource")), {"*.emf"},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = Read(path.toStdString());
        EXPECT_TRUE(IsSoundEmf(bytes.constData(), size_t(bytes.size()))) << path.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(GdiEmfCheck, TheReproducersDrawAsMissing) {
    // A bounds fallback whose 32-bit difference overflows, a header whose description runs past the file,
    // and a description given an offset but no count, with no terminator before the file ends: each once
    // reached the converter.
    for (const char* name :
         {"emf-size-overflow.emf", "emf-header-overread.emf", "emf-description-unterminated.emf"}) {
        const QByteArray bytes = Data(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        EXPECT_FALSE(IsSoundEmf(bytes.constData(), size_t(bytes.size()))) << name;
        const Image image(bytes.constData(), size_t(bytes.size()));
        EXPECT_EQ(image.GetLastStatus(), UnknownImageFormat) << name;
        EXPECT_EQ(image.GetWidth(), 0u) << name;
        EXPECT_EQ(Drawn(bytes), -1) << name;
    }
}

TEST_F(GdiEmfCheck, FieldsReachingOutsideTheirRecordAreRefused) {
    const QByteArray rich = Data("rich.emf");
    ASSERT_FALSE(rich.isEmpty());
    struct Case {
        const char* what;
        uint32_t type;   // the record changed
        qsizetype field; // offset of the field in the record
        uint32_t value;
    };
    const Case cases[] = {
        {"description longer than the header", 1, 60, 0x7FFFFFFF},
        {"description offset that wraps a 32-bit sum", 1, 64, 0xFFFFFFF0},
        {"header size past the file", 1, 4, 0x10000},
        {"object table too small for the objects made", 1, 56, 2},
        {"record size not a multiple of four", 38, 4, 30},
        {"record size below its fixed part", 84, 4, 40},
        {"pen made outside the object table", 38, 8, 9},
        {"selected object outside the table", 37, 8, 1000},
        {"polygon counts adding up past the points", 91, 32, 7},
        {"polygon count past the record", 91, 24, 0x40000000},
        {"point count past the record", 91, 28, 0xFFFFFFFF},
        {"gradient corner naming a vertex that is not there", 118, 72, 2},
        {"gradient vertices past the record", 118, 24, 0x10000000},
        {"region rectangles past the region data", 71, 40, 3},
        {"region data past the record", 71, 24, 0xFFFFFFF0},
        {"bitmap bits past the record", 81, 60, 0x100},
        {"bitmap offset that wraps", 81, 56, 0xFFFFFFF8},
        {"bitmap header size past its block", 81, 80, 0x1000},
        {"bitmap too wide for its bits", 81, 84, 3},
        {"bitmap of an absurd pixel count", 81, 84, 0x7FFFFFFF},
        {"bitmap height that cannot be negated", 81, 88, 0x80000000},
        {"run-length compressed bitmap", 81, 96, 1},
        {"text longer than its record", 84, 44, 0x80000000},
        {"text offset past the record", 84, 48, 0xFFFFFFFE},
        {"text spacing past the record", 84, 72, 0x7FFFFFF0},
        {"text of glyph numbers, which the converter looks up fatally", 84, 52, 0x10},
        {"comment data past the record", 70, 8, 0x7FFFFFFF},
        {"end record's palette past the record", 14, 8, 1000},
    };
    for (const Case& c : cases) {
        QByteArray bytes = rich;
        const qsizetype at = FindRecord(bytes, c.type);
        ASSERT_GE(at, 0) << c.what;
        SetU32(bytes, at + c.field, c.value);
        EXPECT_FALSE(IsSoundEmf(bytes.constData(), size_t(bytes.size()))) << c.what;
        EXPECT_EQ(Drawn(bytes), -1) << c.what;
    }
}

TEST_F(GdiEmfCheck, SoundVariantsOfTheFieldsPass) {
    const QByteArray rich = Data("rich.emf");
    ASSERT_FALSE(rich.isEmpty());
    struct Case {
        const char* what;
        uint32_t type;
        qsizetype field;
        uint32_t value;
    };
    const Case cases[] = {
        {"a stock object selected", 37, 8, 0x80000000 | 5},
        {"a region filled with a stock brush", 71, 28, 0x80000000 | 4},
        {"bitmap bits given as PNG, without a colour table", 81, 94, 0x00050000}, // bit count 0, PNG
        {"a bottom-up bitmap given top-down", 81, 88, uint32_t(-2)},
        {"text without spacing", 84, 72, 0},
        {"no description", 1, 60, 0},
    };
    for (const Case& c : cases) {
        QByteArray bytes = rich;
        const qsizetype at = FindRecord(bytes, c.type);
        ASSERT_GE(at, 0) << c.what;
        SetU32(bytes, at + c.field, c.value);
        EXPECT_TRUE(IsSoundEmf(bytes.constData(), size_t(bytes.size()))) << c.what;
    }
}

TEST_F(GdiEmfCheck, StringsReadUpToATerminatorMustMeetOneInTheFile) {
    // The end record's type holds zeros, so only a string starting after it can run off the file: these
    // strings point at the file's last four bytes, the end record's last field.
    const QByteArray rich = Data("rich.emf");
    ASSERT_FALSE(rich.isEmpty());
    const qsizetype text = FindRecord(rich, 84);
    ASSERT_GT(text, 0);
    const qsizetype tail = rich.size() - 4;
    struct Case {
        const char* what;
        uint32_t type;    // 84 wide text, 83 single-byte text, 1 the header's description
        uint32_t last;    // the file's last four bytes
        bool sound;
    };
    const Case cases[] = {
        {"wide text without a count, unterminated", 84, 0x78787878, false},
        {"wide text without a count, terminated", 84, 0x00007878, true},
        {"wide text without a count, a zero byte but no zero character", 84, 0x78007800, false},
        {"single-byte text without a count, unterminated", 83, 0x78787878, false},
        {"single-byte text without a count, terminated", 83, 0x78780078, true},
        {"description without a count, unterminated", 1, 0x78787878, false},
        {"description without a count, one string terminated", 1, 0x00007878, false},
        {"description without a count, both strings terminated", 1, 0x00000000, true},
    };
    for (const Case& c : cases) {
        QByteArray bytes = rich;
        SetU32(bytes, tail, c.last);
        if (c.type == 1) {
            SetU32(bytes, 60, 0);
            SetU32(bytes, 64, uint32_t(tail));
        } else {
            SetU32(bytes, text, c.type);
            SetU32(bytes, text + 44, 0);
            SetU32(bytes, text + 48, uint32_t(tail - text));
        }
        EXPECT_EQ(IsSoundEmf(bytes.constData(), size_t(bytes.size())), c.sound) << c.what;
        if (!c.sound)
            EXPECT_EQ(Drawn(bytes), -1) << c.what;
    }
}

TEST_F(GdiEmfCheck, TheRecordSequenceMustBeWhole) {
    const QByteArray rich = Data("rich.emf");
    ASSERT_FALSE(rich.isEmpty());
    const qsizetype eof = FindRecord(rich, 14);
    ASSERT_GT(eof, 0);
    EXPECT_FALSE(IsSoundEmf(rich.constData(), size_t(eof))) << "no end record";
    EXPECT_FALSE(IsSoundEmf(rich.constData(), size_t(eof + 12))) << "end record cut short";
    QByteArray twoHeaders = rich;
    SetU32(twoHeaders, FindRecord(rich, 38), 1);
    EXPECT_FALSE(IsSoundEmf(twoHeaders.constData(), size_t(twoHeaders.size()))) << "a second header";
    EXPECT_FALSE(IsSoundEmf(rich.constData(), 87)) << "shorter than a header";
    // Bytes after the end record are never read.
    QByteArray trailing = rich + QByteArray(16, '\xFF');
    EXPECT_TRUE(IsSoundEmf(trailing.constData(), size_t(trailing.size())));
}

TEST_F(GdiEmfCheck, PictureSizesFromExtremeHeaderFieldsAreBounded) {
    QByteArray bytes = Data("rich.emf");
    ASSERT_FALSE(bytes.isEmpty());
    // An empty frame sends the size to the bounds, whose extreme corners would overflow 32 bits.
    for (qsizetype at = 24; at < 40; at += 4)
        SetU32(bytes, at, 0);
    SetU32(bytes, 8, 0x80000000);
    SetU32(bytes, 16, 0x7FFFFFFF);
    EXPECT_EQ(Drawn(bytes), -1);
    // A frame a kilometre wide is no picture either.
    SetU32(bytes, 8, 0);
    SetU32(bytes, 16, 63);
    SetU32(bytes, 32, 100000000);
    SetU32(bytes, 36, 1693);
    EXPECT_EQ(Drawn(bytes), -1);
    // A sane frame loads at its size.
    SetU32(bytes, 32, 1693);
    const Image image(bytes.constData(), size_t(bytes.size()));
    EXPECT_EQ(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetWidth(), 64u);
}
