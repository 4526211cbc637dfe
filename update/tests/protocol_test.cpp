/*
 * Runs the pieces of the update protocol from the outside: parsing a check reply, writing a
 * chunked download to a file, serving an upload in small reads, hashing a file and describing a
 * package. The stream tests push or pull bytes in chunks; a chunk or read of zero bytes marks the
 * end. Results are read back from the written file, the header map or the error text, and a small
 * notify object collects what the streams report.
 */
#include "update/protocol/sha256_digest.h"
#include "update/protocol/ver_package_info.h"
#include "update/protocol/ver_update_portals.h"
#include "update/protocol/web_file_streams.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

using namespace vexa::test;

namespace {

// The total starts at -1, so a size that was never announced differs from an announced 0. done
// adds up its arguments, so a stream has to report the bytes of each step and not a running sum.
class CountingNotify : public IOVStreamNotify {
public:
    void Release() override {}
    bool IsCancel() override { return cancel; }
    void SetTotal(int t) override { total = t; }
    void OnProgress(int n) override { done += n; }
    bool cancel = false;
    int total = -1;
    int done = 0;
};

TEST(CheckReply, SplitsHeaderAndDescription) {
    struct Case {
        const char* reply;
        const char* result;
        const char* session;
        const char* description;
    };
    // In the first case the blank line ends the header, the line after it is dropped and the
    // description starts at [packet]. In the third the first of two equal keys wins, and "\r\n"
    // alone does not end the header. In the last, a line without "=" is passed over.
    const Case cases[] = {
        {"result=1\nsessionid= abc \n\r\nskipped line\n[packet]\nMainVersion=3\n", "1", "abc",
         "[packet]\nMainVersion=3\n"},
        // No "\n\r\n": the header is read, the description is empty.
        {"result=1\nsessionid=s", "1", "s", ""},
        {"result=0\nresult=1\r\nrest", "0", "", ""},
        {"noise\nresult = 1 \n\r\nonly one line", "1", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        CheckReply parsed = ParseCheckReply(c.reply);
        EXPECT_EQ(parsed.header["result"], c.result);
        EXPECT_EQ(parsed.header["sessionid"], c.session);
        EXPECT_EQ(parsed.description, c.description);
    }
}

// The download reply arrives in chunks the server and the client choose; every split gives the file.
TEST(DownloadStream, WritesTheAnnouncedBodyWhateverTheChunks) {
    const std::string body = "PK-package-bytes";
    // The header mixes both line endings, and name must come back as "x" without the carriage
    // return. The body, 16 bytes here, begins right after the newline of the length line.
    const std::string reply = "status=1\nname=x\r\nlength=" + std::to_string(body.size()) + "\n" + body;
    for (size_t chunk : {size_t(1), size_t(3), size_t(17), reply.size()}) {
        SCOPED_TRACE(chunk);
        std::string target = TempPath("chunk" + std::to_string(chunk));
        CountingNotify notify;
        {
            // The inner scope destroys the stream before the file is read back.
            COVWebFileOutStream stream(target, nullptr, &notify);
            for (size_t i = 0; i < reply.size(); i += chunk) {
                std::string part = reply.substr(i, chunk);
                ASSERT_TRUE(stream.SetData(reinterpret_cast<unsigned char*>(part.data()),
                                           static_cast<unsigned>(part.size())));
            }
            // An empty chunk closes the reply and succeeds only when the announced bytes have
            // arrived.
            EXPECT_TRUE(stream.SetData(nullptr, 0));
            EXPECT_EQ(stream.GetHeader().at("name"), "x");
        }
        EXPECT_EQ(ReadFile(target), body);
        EXPECT_EQ(notify.total, static_cast<int>(body.size()));
        EXPECT_EQ(notify.done, static_cast<int>(body.size()));
    }
}

TEST(DownloadStream, RefusesWrongLengths) {
    struct Case {
        std::vector<std::string> chunks;
        const char* error;
    };
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give 2, exactly the size of "ab";
    // -4294967294 would wrap to 2 as well.
    const Case cases[] = {
        // Short body: bytes still owed when the reply closes.
        {{"h=1\r\nlength=10\nabc", ""}, "The length do not match to the stream."},
        // More than announced: the surplus is dropped, the next chunk fails.
        {{"h=1\r\nlength=2\nabcd", "more"}, "The length do not match to the stream."},
        {{"h=1\r\nsize=2\nab"}, "Failed to Get the length"},
        // A negative length would let an empty body pass as whole.
        {{"h=1\r\nlength=-4\n", ""}, "Failed to Get the length"},
        // Lengths beyond the int range do not wrap to a small one that a short body would satisfy.
        {{"h=1\r\nlength=4294967298\nab", ""}, "The length do not match to the stream."},
        {{"h=1\r\nlength=-4294967294\nab", ""}, "Failed to Get the length"},
        // The reply ends inside the header.
        {{"h=1", ""}, "The length do not match to the stream."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string target = TempPath("bad");
        COVWebFileOutStream stream(target, nullptr, nullptr);
        bool ok = true;
        // Once ok is false the remaining chunks are not sent, so GetError belongs to the first
        // failure. Each part is a copy because SetData takes a pointer to writable bytes.
        for (std::string part : c.chunks)
            ok = ok && stream.SetData(reinterpret_cast<unsigned char*>(part.data()), static_cast<unsigned>(part.size()));
        EXPECT_FALSE(ok);
        EXPECT_EQ(stream.GetError(), c.error);
    }
    std::string target = TempPath("surplus");
    {
        COVWebFileOutStream stream(target, nullptr, nullptr);
        std::string part = "h=1\r\nlength=2\nabcd";
        stream.SetData(reinterpret_cast<unsigned char*>(part.data()), static_cast<unsigned>(part.size()));
    }
    EXPECT_EQ(ReadFile(target), "ab");
}

TEST(UploadStream, ServesRequestThenFilesWithLengthLines) {
    std::string a = Touch(TempPath("Desc.ini"), "[packet]");
    std::string b = Touch(TempPath("ESWS.zip"), "zipbytes");
    CountingNotify notify;
    COVWebFileInStream stream("action=2\n\r\n", {a, b}, nullptr, &notify);
    // Each file follows a line with its size, and a newline parts the first content from the
    // second length line: 11 + 9 + 8 + 1 + 9 + 8 = 46 bytes.
    const std::string expected = "action=2\n\r\nlength=8\n[packet]\nlength=8\nzipbytes";
    EXPECT_EQ(stream.GetDataLength(), expected.size());
    std::string served;
    unsigned char buffer[5];
    for (unsigned n; (n = stream.GetData(buffer, sizeof buffer)) != 0;) {
        // The error value is a nonzero count, so it must be caught before n is used as a length.
        ASSERT_NE(n, kOVStreamError);
        served.append(reinterpret_cast<char*>(buffer), n);
    }
    EXPECT_EQ(served, expected);

    COVWebFileInStream missing("action=2\n\r\n", {a, TempPath("gone.zip")}, nullptr, nullptr);
    EXPECT_EQ(missing.GetDataLength(), 0u);
    EXPECT_EQ(missing.GetError(), "Failed to get the file info of " + TempPath("gone.zip"));
}

TEST(Sha256, MatchesOnlyTheExactDigest) {
    std::string file = Touch(TempPath("abc"), "abc");
    const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(Sha256OfFile(file), digest);
    // Letter case and surrounding spaces do not matter in the expected digest.
    EXPECT_TRUE(MatchesSha256(file, " BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD "));
    EXPECT_FALSE(MatchesSha256(file, ""));
    // Still 64 characters long, so the refusal comes from the digits and not from the length.
    EXPECT_FALSE(MatchesSha256(file, digest.substr(1) + "0"));
    EXPECT_FALSE(MatchesSha256(TempPath("none"), digest));
}

TEST(PackageInfo, ChoosesAndDescribes) {
    CVerPackageInfo info;
    info.SetWorkDir(TempPath("work/"));
    EXPECT_EQ(info.Folder("CheckUpdate/ES"), TempPath("work") + "/CheckUpdate/ES");
    info.Reset();
    EXPECT_TRUE(Exists(TempPath("work/CheckUpdate/Website")));
    EXPECT_EQ(info.GetDownloadVerDescription("VXR8.1R1"), "");
    WriteFile(TempPath("desc.ini"), "[packet]\nMainVersion=9\nreleasetime=2026-01-02\nPackageSize=3 MB\n"
                                    "NoteUrl=https://notes\nSHA256=00\n[WS]\nVersion=4\n");
    info.Website().Load(TempPath("desc.ini"));
    EXPECT_TRUE(info.ChosenIsWebsite());
    EXPECT_EQ(info.GetChosen().SHA256, "00");
    // The caller's version name is shown as the main version, while MainVersion from the file
    // becomes the PacketID.
    EXPECT_EQ(info.GetDownloadVerDescription("VXR8.1R1"),
              "Main version: VXR8.1R1 (PacketID: 9), Delivered on 2026-01-02, Size:3 MB.");
    EXPECT_EQ(info.GetURLHintMess(), "https://notes");
}

} // namespace
