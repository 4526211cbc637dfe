/*
 * Checks binary_stream, a queue of bytes in which each item is a 4-byte little-endian length
 * followed by its data. Items carry no type, so values must be read in the order they were
 * written, into targets that suit them. Exact bytes are compared by detaching the buffer, which
 * also empties the stream. Further tests cover growth, drained streams and lengths that do not
 * match the data behind them.
 */
#include "core/codec/binary_stream.h"
#include "testing/hex_vectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

using vexa::test::ToHex;

// The detached block belongs to the caller and is released with free, not delete[]. unique_ptr
// skips the deleter for a null pointer.
struct FreeBlock {
    void operator()(unsigned char* p) const { std::free(p); }
};
using Block = std::unique_ptr<unsigned char, FreeBlock>;

// The unread bytes of a stream, taken by detaching it.
std::string Detached(binary_stream& s) {
    // The length has to be taken before detach, which resets it to 0.
    const unsigned int n = s.len();
    Block block(s.detach());
    return ToHex(block.get(), n);
}

TEST(CodecBinaryStream, WritesLengthPrefixedLittleEndianItems) {
    binary_stream s;
    s << int32_t{5};
    EXPECT_EQ(s.len(), 8u);
    // A bool takes one data byte, a double eight, and a text its characters without a closing NUL.
    // The -2 is stored as FE FF FF FF, lowest byte first.
    s << true << -2.0 << std::string("ab") << "cd" << int32_t{-2};
    EXPECT_EQ(Detached(s), "0400000005000000"
                           "0100000001"
                           "0800000000000000000000C0"
                           "020000006162"
                           "020000006364"
                           "04000000FEFFFFFF");
}

TEST(CodecBinaryStream, ReadsValuesBackInOrder) {
    binary_stream s;
    // The explicit length keeps the NUL inside the string; without it the constructor would stop
    // after "a".
    const std::string withNul("a\0b", 3);
    // A std::string is written by its size, but the literal "x\0y" is read as a C string and ends
    // at the NUL, so just "x" is stored.
    s << withNul << "x\0y" << int32_t{std::numeric_limits<int32_t>::min()} << false << 3.25 << std::string();
    s << static_cast<const char*>(nullptr); // appends nothing
    std::string text;
    std::string cut;
    int32_t number = 0;
    bool flag = true;
    double real = 0;
    std::string empty = "old";
    s >> text >> cut >> number >> flag >> real >> empty;
    EXPECT_EQ(text, withNul);
    EXPECT_EQ(cut, "x");
    EXPECT_EQ(number, std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(flag);
    EXPECT_EQ(real, 3.25);
    EXPECT_EQ(empty, "");
    // Had the null pointer written even an empty item, its 4 length bytes would still be left
    // here.
    EXPECT_EQ(s.len(), 0u);
}

TEST(CodecBinaryStream, ShortItemsFillOnlyTheLowBytesAndEmptyStreamsLeaveTargets) {
    binary_stream s;
    s << true;
    int32_t number = 0x11223344;
    // The item holds one byte, so only the lowest byte of the target changes: 0x44 becomes 0x01.
    s >> number;
    EXPECT_EQ(number, 0x11223301);

    s << int32_t{0x01020304};
    unsigned char two[2] = {0, 0};
    unsigned int length = 0;
    // Reads the length and moves past it, so binary_read must follow with the data before another
    // item can be read.
    s.binary_readlen(length);
    EXPECT_EQ(length, 4u);
    s.binary_read(two, length, 2); // copies 2, consumes 4
    EXPECT_EQ(two[0], 0x04);
    EXPECT_EQ(two[1], 0x03);
    EXPECT_EQ(s.len(), 0u);

    // Exhausted: numbers keep their value, texts come back empty.
    double real = 1.5;
    bool flag = true;
    std::string text = "old";
    s >> number >> real >> flag >> text;
    EXPECT_EQ(number, 0x11223301);
    EXPECT_EQ(real, 1.5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "");
    s.binary_readlen(length);
    EXPECT_EQ(length, 0u);
}

TEST(CodecBinaryStream, GrowsAndReusesReadSpaceKeepingOrder) {
    binary_stream s;
    int32_t next = 0;
    int32_t expect = 0;
    // Each round writes 50 and reads 30, so the backlog grows by 20 while read space builds up at
    // the front. After 20 rounds 400 items are left, or 3200 bytes.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i)
            s << next++;
        for (int i = 0; i < 30; ++i) {
            int32_t v = -1;
            s >> v;
            ASSERT_EQ(v, expect++);
        }
    }
    EXPECT_EQ(s.len(), static_cast<unsigned int>((next - expect) * 8));
    while (s.len() > 0) {
        int32_t v = -1;
        s >> v;
        ASSERT_EQ(v, expect++);
    }
    EXPECT_EQ(expect, next);
}

TEST(CodecBinaryStream, DetachHandsOverUnreadBytesAndStartsAfresh) {
    binary_stream s;
    // A stream that was never written to has no block to hand over.
    EXPECT_EQ(s.detach(), nullptr);
    s << int32_t{1} << int32_t{2};
    int32_t first = 0;
    s >> first;
    EXPECT_EQ(Detached(s), "0400000002000000"); // unread bytes moved to the start
    EXPECT_EQ(s.len(), 0u);
    // The stream can be used again after detach, and nothing of its former content returns.
    s << std::string("z");
    EXPECT_EQ(Detached(s), "010000007A");
}

TEST(CodecBinaryStream, CorruptItemsNeverReadOutsideTheBuffer) {
    {
        // An item that claims more bytes than remain.
        binary_stream s;
        const unsigned char bogus[] = {0xFF, 0xFF, 0x00, 0x00, 'a', 'b'};
        // binary_write puts its own length of 6 in front. Reading that length off leaves the six
        // raw bytes to be taken as the next item, whose length field says 65535 with 2 bytes
        // behind it.
        s.binary_write(bogus, sizeof bogus);
        unsigned int length = 0;
        s.binary_readlen(length);
        std::string text;
        s >> text;
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(s.len(), 0u);
    }
    {
        // A length field cut short, read as a number and as a text.
        binary_stream s;
        const unsigned char two[] = {0x01, 0x02};
        s.binary_write(two, 2); // 4-byte length + 2 bytes; skip the length to leave 2 bytes
        unsigned int length = 0;
        s.binary_readlen(length);
        EXPECT_EQ(s.len(), 2u);
        int32_t number = 7;
        // Two bytes cannot hold a length field, so the target keeps its 7 and the remainder is
        // dropped.
        s >> number;
        EXPECT_EQ(number, 7);
        EXPECT_EQ(s.len(), 0u);
    }
    {
        binary_stream s;
        s << "abc";
        unsigned int length = 0;
        s.binary_readlen(length);
        // The zero filling ends the text for the comparison, since the 3 bytes read bring no NUL.
        char out[16] = {};
        s.binary_read(out, 100, sizeof out); // longer than what is left
        EXPECT_STREQ(out, "abc");
        EXPECT_EQ(s.len(), 0u);
    }
}

TEST(CodecBinaryStream, ExceptionCarriesItsMessage) {
    const binary_stream_exception e("no memory");
    // The message must outlive both copying and assigning, and it is read through the conversion
    // to const char*.
    binary_stream_exception copy = e;
    copy = e;
    EXPECT_STREQ(static_cast<const char*>(copy), "no memory");
}

} // namespace
