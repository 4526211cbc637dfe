// The reading of stored data files: line ends, the note separator, legacy code-page text.

#include "mapviewer/data/map_data_text.h"

#include <gtest/gtest.h>

namespace {

using map_data::DataFileTextFromBytes;
using map_data::NormaliseLineEnds;
using map_data::SplitDataText;

// A run of carriage returns, with or without a line feed behind it, counts as one line end. In the
// first case the two returns after "2" therefore give a single break, and "A\r\r\r\nB" has one as
// well.
TEST(MapDataText, EveryLineEndsInCarriageReturnAndLineFeed) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {std::string("1\n2\r\r3\r4"), "1\r\n2\r\n3\r\n4"},
        {"\nA", "\r\nA"},
        {"A\r\nB\r\n", "A\r\nB\r\n"},
        {"A\r", "A\r\n"},
        {"A\r\r\r\nB", "A\r\nB"},
        {"\rA", "\r\nA"},
        {"\r\r\nA", "\r\nA"},
        {"\r\rA", "\r\nA"},
        {"", ""},
    };
    // PrintToString writes control characters as escapes, without which the failing inputs would
    // look alike.
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseLineEnds(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(MapDataText, TheFirstSeparatorPartsDataFromNote) {
    // Only the first separator divides the text; a later one stays in the note as ordinary text.
    const std::string sep(map_data::kNoteSeparator);
    const struct {
        std::string text;
        std::string data;
        std::string note;
    } cases[] = {
        {"only data", "only data", ""},
        {"data" + sep + "note", "data", "note"},
        {"data" + sep + "note" + sep + "more", "data", "note" + sep + "more"},
        {sep, "", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start with old content to show that they are overwritten even when the data
        // or the note is empty.
        std::string data = "stale";
        std::string note = "stale";
        SplitDataText(c.text, data, note);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(note, c.note);
    }
}

TEST(MapDataText, LegacyBytesAreConvertedAndUtf8StaysAsItIs) {
    // "Größe" in Windows-1252 and in UTF-8.
    EXPECT_EQ(DataFileTextFromBytes("Gr\xF6\xDF"
                                    "e\n"),
              "Gr\xC3\xB6\xC3\x9F"
              "e\r\n");
    // The bytes are already valid UTF-8 and must not be converted a second time.
    EXPECT_EQ(DataFileTextFromBytes("Gr\xC3\xB6\xC3\x9F"
                                    "e"),
              "Gr\xC3\xB6\xC3\x9F"
              "e");
}

TEST(MapDataText, TextWithAByteOrderMarkIsReadInItsEncoding) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; a plain literal would end at the first one when turned
    // into a string. The mark itself must not appear in the result.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16 little-endian", "\xFF\xFE"
                                 "G\0r\0\xF6\0\xDF\0e\0\n\0"s},
        {"UTF-16 big-endian", "\xFE\xFF"
                              "\0G\0r\0\xF6\0\xDF\0e\0\n"s},
        {"UTF-8", "\xEF\xBB\xBF"
                  "Gr\xC3\xB6\xC3\x9F"
                  "e\n"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFileTextFromBytes(c.bytes), "Gr\xC3\xB6\xC3\x9F"
                                                  "e\r\n")
            << c.name;
}

// A UTF-16 data file with a surrogate pair cut in half (text clipped at a length limit) shows one
// replacement character there and the lines behind it as they were written.
TEST(MapDataText, AnUnpairedSurrogateLeavesTheRestOfAUtf16FileReadable) {
    using namespace std::string_literals;
    // 3D D8 is the little-endian unit D83D, the first half of a pair, but a line feed follows
    // instead of the second half. It becomes EF BF BD, U+FFFD, and the line feed is kept and gets
    // its carriage return.
    EXPECT_EQ(DataFileTextFromBytes("\xFF\xFE"
                                    "A\0\x3D\xD8\n\0u\0p\0"s),
              "A\xEF\xBF\xBD\r\nup");
}

} // namespace
