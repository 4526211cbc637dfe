/*
 * Tells a bare page from a package and finds the configuration files that belong to a page.
 * IsPureMap tries the cheapest test first: four header bytes, then XML, then line text. The
 * configuration lookups all end in the overloads taking a plain file path.
 */
#include "mapwidget/archive/map_util.h"

#include "core/base/map_internal_file_path.h"
#include "core/base/pathname.h"
#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

int LineTextVersion(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    // Lines are read in pieces of at most 499 characters, as the line-text reader does.
    constexpr std::size_t kPiece = 499;
    std::string line;
    char c;
    // Answers true when the line is the one sought and keeps it; otherwise empties it for the next
    // piece.
    auto take = [&]() {
        if (!CRWFileEx::IsValidLine(line)) {
            line.clear();
            return false;
        }
        return true;
    };
    while (in.get(c)) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (take())
                break;
            continue;
        }
        line += c;
        if (line.size() == kPiece && take())
            break;
        if (line.size() == kPiece)
            line.clear();
    }
    // The loop may also end at the end of the file, leaving a last line without a newline that has
    // not been tested yet.
    if (!CRWFileEx::IsValidLine(line))
        return 0;
    // Only the leading number counts: "12 abc" gives 12, while text or a number too large for int
    // gives 0.
    std::istringstream s(line);
    int version = 0;
    if (!(s >> version))
        return 0;
    return version;
}

bool StartsWithZipHeader(const char* path) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    // A file shorter than four bytes cannot hold the header.
    if (!in.read(head, sizeof head))
        return false;
    return (head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4) ||
           (head[0] == 'O' && head[1] == 'V' && head[2] == 3 && head[3] == 4);
}

} // namespace

bool MapUtil::IsPureMap(const char* path) {
    if (!path || !*path)
        return false;
    // A package, known by its first local header, is neither read whole nor parsed.
    if (StartsWithZipHeader(path))
        return false;
    CMarkup xml;
    if (xml.Load(path)) {
        // Each IntoElem moves the search one level down, so the order follows Root, Head,
        // MapVersion. A file that loads as XML but lacks one of them is refused without trying
        // line text.
        if (!xml.FindElem("Root") || !xml.IntoElem() || !xml.FindElem("Head") || !xml.IntoElem() ||
            !xml.FindElem("MapVersion"))
            return false;
        return std::atoi(xml.GetData().c_str()) > 0;
    }
    return LineTextVersion(path) > 0;
}

std::string MapUtil::GetMapConfigPath(const CMapInternalFilePath& paths) {
    return GetMapConfigPath(paths.GetInternalMapFilePath());
}

std::string MapUtil::GetMapConfigPath(const std::string& mapFile) {
    return CVexaFileSystem(mapFile, true).GetSub_ConfigFolder(true);
}

std::string MapUtil::GetMapConfigPathOfDevice(const CMapInternalFilePath& paths, const std::string& device) {
    return GetMapConfigPathOfDevice(paths.GetInternalMapFilePath(), device);
}

std::string MapUtil::GetMapConfigPathOfDevice(const std::string& mapFile, const std::string& device) {
    const std::string folder = GetMapConfigPath(mapFile);
    if (folder.empty())
        return {};
    // The file is named after the transformed host name, not the device name as given.
    const std::string file = folder + CHostName::TransformHostName(device.c_str()) + ".config";
    return Pathname(file).exists() ? file : std::string();
}
