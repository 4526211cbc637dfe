/*
 * Writes to disk a sample folder tree whose files differ in size and content, and unpacks the
 * entries of an open reader in index order.
 */
#include "zip_test_util.h"

#include "testing/file_helpers.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace vexa::zip::test {

using vexa::test::NoiseBytes;
using vexa::test::WriteFile;

void MakeSampleTree(const std::string& root) {
    std::string xml = "<?xml version=\"1.0\"?>\n<Root><Head><MapVersion>14</MapVersion></Head>";
    // A line takes at least 33 bytes, so 2000 of them exceed 66000 bytes and need more than one
    // 65536-byte buffer.
    for (int i = 0; i < 2000; ++i)
        xml += "<Device id=\"" + std::to_string(i) + "\" name=\"router-" + std::to_string(i % 37) + "\"/>\n";
    xml += "</Root>\n";
    WriteFile(root + "/VexaMaps/net.vexa", xml);
    WriteFile(root + "/VexaMaps/net_Folders/DataFolders/r1/config.txt", NoiseBytes(70000, 1));
    // Three bytes stay under the writer's limit of 5 and are stored; the next file, with exactly
    // five, is deflated.
    WriteFile(root + "/VexaMaps/net_Folders/Notes/tiny.rtf", "abc");
    WriteFile(root + "/VexaMaps/net_Folders/Notes/five.rtf", "abcde");
    WriteFile(root + "/VexaMaps/net_Folders/Workspace/empty.ini", "");
    fs::create_directories(root + "/VexaMaps/net_Folders/Image");
}

} // namespace vexa::zip::test

#include "platform/zip/zip_reader.h"

namespace vexa::zip::test {
bool ExtractAll(ZipReader& reader, const std::string& folder) {
    for (std::size_t i = 0; i < reader.GetCount(); ++i)
        if (!reader.ExtractTo(i, folder))
            return false;
    return true;
}
} // namespace vexa::zip::test
