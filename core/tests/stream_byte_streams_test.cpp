/*
 * Checks the byte streams that read from a string or a file and write to a file, a standard stream
 * or a growing memory buffer. GetData returns how many bytes it gave, and zero marks the end. The
 * memory buffer is tested for its record layout, limit, growth and error codes; its SetData
 * returns 0 on success, while that of the other output streams returns true.
 */
#include "core/runtime/ov_buffer_out_stream.h"
#include "core/runtime/ov_streams.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <sstream>
#include <vector>

namespace {

// The buffer has at least one byte, so its pointer is not null when size is 0.
std::string Read(IOVInStream& in, unsigned int size) {
    std::vector<unsigned char> buf(size ? size : 1);
    unsigned int n = in.GetData(buf.data(), size);
    return std::string(buf.begin(), buf.begin() + n);
}

std::vector<unsigned char> Bytes(COVBufferOutStream& out) {
    return std::vector<unsigned char>(out.GetDataBuffer(), out.GetDataBuffer() + out.GetDataLength());
}

TEST(StreamStringIn, ReadsInPortionsAndKeepsItsLength) {
    std::string source = "abcdef";
    COVStringInStream in(source);
    EXPECT_EQ(Read(in, 4), "abcd");
    EXPECT_EQ(Read(in, 4), "ef");
    EXPECT_EQ(Read(in, 4), "");
    // The length is that of the whole source, not of what is left to read.
    EXPECT_EQ(in.GetDataLength(), 6u);
    EXPECT_EQ(in.GetData(nullptr, 4), 0u);
}

TEST(StreamFileIn, RestartsAfterTheEndAndReadsMissingFilesAsEmpty) {
    std::string path = vexa::test::TempPath("in.bin");
    vexa::test::WriteFile(path, "hello");
    COVFileInStream in(path);
    EXPECT_EQ(in.GetDataLength(), 5u);
    EXPECT_EQ(Read(in, 100), "hello");
    EXPECT_EQ(Read(in, 100), "");
    // After the one empty read that marks the end, reading starts again at the front.
    EXPECT_EQ(Read(in, 3), "hel");

    COVFileInStream missing(vexa::test::TempPath("missing.bin"));
    EXPECT_EQ(missing.GetDataLength(), 0u);
    EXPECT_EQ(Read(missing, 10), "");
}

TEST(StreamOut, FileAndStandardStreamSinks) {
    std::string path = vexa::test::TempPath("out.bin");
    unsigned char data[] = {'a', 'b', 'c'};
    {
        // Leaving the block closes the file, so its bytes are on disk before they are read back.
        COVFileOutStream out(path);
        EXPECT_TRUE(out.SetData(data, 3));
        EXPECT_TRUE(out.SetData(data, 1));
    }
    EXPECT_EQ(vexa::test::ReadFile(path), "abca");
    COVFileOutStream refused(vexa::test::TempPath("no/such/folder/out.bin"));
    EXPECT_FALSE(refused.SetData(data, 3));

    std::ostringstream text;
    COVStlOutStream stl(text);
    EXPECT_TRUE(stl.SetData(data, 2));
    EXPECT_EQ(text.str(), "ab");
}

TEST(StreamBufferOut, LimitIsAMultipleOf512) {
    struct Case {
        // The maximum is rounded down to a multiple of 512 but not below 512: 1500 gives 2 * 512 =
        // 1024.
        unsigned int max, limit;
    } cases[] = {{0, 512}, {100, 512}, {1000, 512}, {1024, 1024}, {1500, 1024}, {~0u, ~0u / 512 * 512}};
    for (const Case& c : cases)
        EXPECT_EQ(COVBufferOutStream(c.max).GetLimit(), c.limit) << c.max;
}

TEST(StreamBufferOut, RecordLayout) {
    COVBufferOutStream out;
    // A text is a four-byte length, low byte first, then its characters with no closing zero. An
    // int takes four bytes and a bool one.
    out << "ab" << 7 << true;
    EXPECT_EQ(Bytes(out), (std::vector<unsigned char>{2, 0, 0, 0, 'a', 'b', 7, 0, 0, 0, 1}));

    COVBufferOutStream typed;
    // A long is written in four bytes even where the type is eight bytes wide, and an empty string
    // is just its zero length.
    typed << 1.0 << static_cast<long>(-2) << std::string("");
    EXPECT_EQ(Bytes(typed),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    unsigned char raw[] = {9, 8};
    // The flag puts a four-byte length before the raw bytes: 6 bytes with it, 2 without.
    EXPECT_EQ(typed.SetData(raw, 2, true), 0);
    EXPECT_EQ(typed.SetData(raw, 2, false), 0);
    EXPECT_EQ(typed.GetDataLength(), 16u + 6u + 2u);
}

TEST(StreamBufferOut, FailuresAndTheirCodes) {
    COVBufferOutStream empty;
    EXPECT_EQ(empty.SetData(static_cast<const char*>(nullptr)), 1);
    unsigned char raw[] = {1};
    EXPECT_EQ(empty.SetData(raw, 0, false), 1); // no buffer yet
    EXPECT_EQ(empty.SetData(nullptr, 1, false), 1);
    EXPECT_EQ(empty.GetDataLength(), 0u);

    COVBufferOutStream limited(512);
    // 508 characters and the four-byte length fill the limit exactly, so the next int fails with
    // code 2.
    limited << std::string(508, 'x');
    EXPECT_EQ(limited.GetStat(), 0);
    EXPECT_EQ(limited.GetDataLength(), 512u);
    EXPECT_EQ(limited.SetData(1), 2);
    limited << 1;
    EXPECT_EQ(limited.GetStat(), 2);
    limited << true; // ignored after the first failure
    EXPECT_EQ(limited.GetDataLength(), 512u);
    // Clear drops the failure along with the data; until then later writes are ignored.
    limited.Clear();
    EXPECT_EQ(limited.GetStat(), 0);
    limited << 5;
    EXPECT_EQ(limited.GetDataLength(), 4u);
}

// A raw block so large that its size with the length field passes the 32-bit range is refused
// whole, as any other block over the limit: the count must not wrap to a few bytes.
TEST(StreamBufferOut, BlockWhoseLengthFieldPassesTheSizeRangeIsRefused) {
    const unsigned int size = 0xFFFFFFFEu;
    // Never written and never touched: address space only.
    void* block = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    auto* data = static_cast<unsigned char*>(block);
    COVBufferOutStream out;
    out << 7;
    // With its length field the block needs 0x100000002 bytes, which would wrap to 2 in 32 bits
    // and seem to fit.
    EXPECT_EQ(out.SetData(data, size, true), 2);
    EXPECT_EQ(out.GetDataLength(), 4u);
    EXPECT_EQ(Bytes(out), (std::vector<unsigned char>{7, 0, 0, 0}));
    ::munmap(block, size);
}

TEST(StreamBufferOut, GrowsInSteps) {
    COVBufferOutStream out;
    out << 1;
    EXPECT_EQ(out.GetCapacity(), 512u);
    std::vector<unsigned char> fill(508, 0);
    EXPECT_EQ(out.SetData(fill.data(), 508, false), 0);
    EXPECT_EQ(out.GetCapacity(), 512u);
    // The 4 + 508 bytes before it fill the first step exactly, so this single byte forces the
    // second.
    out << true;
    EXPECT_EQ(out.GetCapacity(), 1024u);
    // Reset gives up the buffer itself, and the next write makes a new one.
    out.Reset();
    EXPECT_EQ(out.GetCapacity(), 0u);
    EXPECT_EQ(out.GetDataBuffer(), nullptr);
    out << 3;
    EXPECT_EQ(out.GetDataLength(), 4u);
}

} // namespace
