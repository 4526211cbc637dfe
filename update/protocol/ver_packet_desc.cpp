/*
 * Reads one package description from an ini file through CConf and can set it back to the unloaded
 * state.
 */
#include "update/protocol/ver_packet_desc.h"

#include "core/settings/conf.h"

void CVerPacketDesc::Reset() {
    loaded = false;
    Reboot = 0;
    WS = 0;
    MD5.clear();
    SHA256.clear();
    NoteUrl.clear();
    MainVersion = -1;
    releasetime.clear();
    PackageSize.clear();
    WSVersion = -1;
    GUID.clear();
}

bool CVerPacketDesc::Load(const std::string& path) {
    CConf conf(path.c_str());
    // Reads into a buffer of the given size and cuts at the first NUL, so the result holds no
    // padding and a text is limited to that size.
    auto text = [&](const char* section, const char* key, int size) {
        std::string buffer(static_cast<size_t>(size), '\0');
        conf.GetStringValue(section, key, buffer.data(), size, "");
        return std::string(buffer.c_str());
    };
    // A missing number becomes 0 here, while Reset gives -1, so a loaded description without
    // MainVersion still ranks above one that is not loaded.
    MainVersion = conf.GetIntValue("packet", "MainVersion", 0);
    NoteUrl = text("packet", "NoteUrl", 300);
    releasetime = text("packet", "releasetime", 300);
    PackageSize = text("packet", "PackageSize", 300);
    WSVersion = conf.GetIntValue("WS", "Version", 0);
    GUID = text("packet", "GUID", 300);
    WS = conf.GetIntValue("packet", "WS", 0);
    MD5 = text("packet", "MD5", 300);
    SHA256 = text("packet", "SHA256", 300);
    Reboot = conf.GetIntValue("ws", "Reboot", 0);
    loaded = true;
    return true;
}
