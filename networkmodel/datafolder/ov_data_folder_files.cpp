// Show-command results, whole-file reads and writes, table loads and stores, and the import of
// another folder's files.
#include "networkmodel/datafolder/ov_data_folder.h"

#include "core/base/file_name.h"
#include "core/base/folder_functions.h"
#include "core/runtime/ov_time.h"
#include "core/text/stl_helper.h"
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tables/arp_table.h"
#include "networkmodel/tables/cdp_table.h"
#include "networkmodel/tables/mac_table.h"
#include "networkmodel/tables/stp_table.h"
#include "networkmodel/tables/table_file.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>

#include <ctime>
#include <sstream>
#include <strings.h>

namespace {

// Keeps the closing slash, so the result has the same form as the sub-folder strings given to
// m_index: "/data/arp/r1.txt" gives "/data/arp/". A path without a slash gives an empty string.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Gives the file's last write in local time, or an empty string when the file cannot be read or
// its time cannot be converted. GetShowCommandByDir uses it as the qualifier of entries that have
// none.
std::string LastWriteText(const std::string& path) {
    struct stat st {};
    struct tm tm {};
    // The order of the two tests matters: st holds a usable time only once stat has succeeded.
    if (::stat(path.c_str(), &st) != 0 || !CTime(static_cast<int64_t>(st.st_mtime)).GetLocalTm(&tm))
        return {};
    // A four-digit year makes 19 characters plus the terminator, well within the buffer.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// CopyHostFiles fetches MAC, CDP and spanning-tree tables under this one name instead of listing
// them.
const char* const kDefaultTable = "default-live";

} // namespace

// ---- show commands ----

bool OVDataFolder::GetShowCommandByDir(const std::string& host, const std::string& pattern,
                                       std::vector<CTableItem>& items) {
    const std::string folder = GetShowCommandFolder();
    if (folder.empty())
        return false;
    // Entries are gathered apart from items, so the early return below leaves the caller's list as
    // it was.
    std::vector<CTableItem> found;
    bool any = m_index.ForEachMatch(folder, pattern, [&](const std::string& fileName) {
        std::string device, command, qualifier;
        // As for tables: only a whole-folder listing leaves hidden files out.
        if ((host.empty() && fileName.front() == '.') ||
            !CFileName::FromShowCommandResultFileName2(fileName, device, command, qualifier))
            return;
        // The pattern ends in a wildcard, so the decoded device name is compared in full here,
        // ignoring case as file lookups do.
        if (!host.empty() && ::strcasecmp(device.c_str(), host.c_str()) != 0)
            return;
        CTableItem item;
        item.m_pFolder = this;
        // A listing for one host reports the caller's spelling: asked for "r1", a file decoded as
        // "R1" yields an entry for "r1". A whole-folder listing has only the decoded name to give.
        item.m_strDevice = host.empty() ? device : host;
        item.m_strName = command;
        // The time put in here is not part of the file's name. GetShowCommandFilePath allows for
        // that by trying again without a qualifier.
        item.m_strQualifier = qualifier.empty() ? LastWriteText(folder + fileName) : qualifier;
        found.push_back(std::move(item));
    });
    if (!any)
        return false;
    items = std::move(found);
    return true;
}

bool OVDataFolder::GetShowCommandOfDevice(const std::string& host, std::vector<CTableItem>& items) {
    return GetShowCommandByDir(host, CFileName::ToShowCommandFilter(host) + "*.txt", items);
}

bool OVDataFolder::GetAllShowCommand(std::vector<CTableItem>& items, const std::string& filter) {
    // The empty host selects the whole-folder mode of GetShowCommandByDir. A filter "bgp" becomes
    // "*bgp*.txt" and is matched against the entire file name, so it can hit the device part as
    // well as the command.
    return GetShowCommandByDir("", filter.empty() ? "*.txt" : "*" + filter + "*.txt", items);
}

std::string OVDataFolder::GetShowCommandFilePath(const CTableItem& item, bool check) {
    const std::string folder = GetShowCommandFolder();
    std::string path = FilePath(
        folder,
        CFileName::ToShowCommandResultFileName(item.m_strDevice, item.m_strName, item.m_strQualifier, "txt"),
        check);
    // Three cases end here: the file was found, the caller wants a path to write to and must get
    // the qualifier it asked for, or no qualifier is left to drop. The last one also limits the
    // recursion to a single retry.
    if (!path.empty() || !check || item.m_strQualifier.empty())
        return path;
    // The caller's item is const, so the qualifier is removed from a copy.
    CTableItem bare(item);
    bare.m_strQualifier.clear();
    return GetShowCommandFilePath(bare, check);
}

bool OVDataFolder::SetShowCommand_Orgl(const CTableItem& item, const std::string& text) {
    // Without check, a path comes back even for a file that does not exist yet. An empty path is
    // turned down by SetFileString.
    return SetFileString(GetShowCommandFilePath(item, false), text);
}

// ---- whole files ----

bool OVDataFolder::GetFileString(const std::string& path, std::string& text) {
    std::string bytes;
    // Lookups made with check return an empty path for a missing file, so callers can pass their
    // result straight in. On failure text keeps its old content.
    if (path.empty() || !vexa::tables::ReadTableFile(path, bytes))
        return false;
    // Text mode: line ends as the writer's platform made them read as line feeds.
    std::string out;
    out.reserve(bytes.size());
    // Drops a carriage return only when a line feed follows: "a\r\nb\rc" becomes "a\nb\rc". The
    // bound test keeps a carriage return in last place from reading past the end.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    std::istringstream in(out);
    text = StlHelper::fromStram(in);
    return true;
}

bool OVDataFolder::SetFileString(const std::string& path, const std::string& text) {
    if (path.empty())
        return false;
    bool ok = vexa::tables::WriteTableFile(path, text);
    // Done whether or not the write succeeded. The index remembers names already listed, so a
    // newly created file could otherwise stay unknown to later lookups.
    m_index.Invalidate(FolderOf(path));
    return ok;
}

// The five raw loads work alike: check turns a missing file into an empty path, which
// GetFileString answers with false, and raw picks the collected text over the parsed table.
bool OVDataFolder::GetRoutingTable_Orgl(const std::string& host, std::string qualifier,
                                        const std::string& name, std::string& text) {
    return GetFileString(GetRouteTableFilePath(host, qualifier, name, true, true), text);
}

bool OVDataFolder::GetArpTable_Orgl(const std::string& host, std::string qualifier, const std::string& name,
                                    std::string& text) {
    return GetFileString(GetArpTableFilePath(host, qualifier, name, true, true), text);
}

// MAC, CDP and spanning-tree tables are addressed by host and name alone; route and ARP tables
// also take a qualifier.
bool OVDataFolder::GetMacTable_Orgl(const std::string& host, const std::string& name, std::string& text) {
    return GetFileString(GetMacTableFilePath(host, name, true, true), text);
}

bool OVDataFolder::GetCdpTable_Orgl(const std::string& host, const std::string& name, std::string& text) {
    return GetFileString(GetCdpTableFilePath(host, name, true, true), text);
}

bool OVDataFolder::GetStpTable_Orgl(const std::string& host, const std::string& name, std::string& text) {
    return GetFileString(GetStpTableFilePath(host, name, true, true), text);
}

bool OVDataFolder::GetConfigfile(const std::string& host, std::string& text) {
    return GetFileString(GetConfigFilePath(host, true), text);
}

bool OVDataFolder::SetConfigFile(const std::string& host, const std::string& text) {
    // The path is asked for without check so that a host's first configuration can be stored too.
    return SetFileString(GetConfigFilePath(host, false), text);
}

// ---- parsed loads ----

bool OVDataFolder::LoadRouteTable(const std::string& path, RoutingTable& table) {
    // Emptied before the path is tested, so a caller that ignores the result does not go on with
    // routes from an earlier load.
    table.CleanUp();
    if (path.empty())
        return false;
    bool ok = table.ReadRTData(path.c_str());
    m_index.Invalidate(FolderOf(path)); // command output in a ".ort" is written back as a table
    return ok;
}

bool OVDataFolder::GetRoutingTable_Self(const std::string& host, std::string qualifier,
                                        const std::string& name, RoutingTable& table) {
    // Asks for the parsed form with check, so a missing file reaches LoadRouteTable as an empty
    // path.
    return LoadRouteTable(GetRouteTableFilePath(host, qualifier, name, true, false), table);
}

bool OVDataFolder::GetRoutingTable_Sim(const std::string& host, std::string qualifier,
                                       const std::string& name, RoutingTable& table) {
    // Simulated tables have no raw variant, hence no raw argument; the loading itself is shared
    // with collected tables.
    return LoadRouteTable(GetSimulatedRTFilePath(host, qualifier, name, true), table);
}

bool OVDataFolder::GetBgpNbrTable_Self(const std::string& host, std::string qualifier,
                                       const std::string& name, RoutingTable& table) {
    // BGP advertised routes are held in a RoutingTable too and go through the same loader; only
    // the folder and file lookup differ.
    return LoadRouteTable(GetBgpNbrTableFilePath(host, qualifier, name, true, false), table);
}

bool OVDataFolder::GetArpTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                                    ArpTable& table) {
    const std::string path = GetArpTableFilePath(host, qualifier, name, true, false);
    // The loader is not called when there is no file, so the table has to be emptied here to drop
    // any earlier content.
    if (path.empty()) {
        table.Clear();
        return false;
    }
    return table.LoadArpTable(path, false);
}

bool OVDataFolder::GetMacTable_Self(const std::string& host, const std::string& name, MacTable& table) {
    const std::string path = GetMacTableFilePath(host, name, true, false);
    if (path.empty()) {
        table.Clear();
        return false;
    }
    return table.LoadMacTable(path);
}

bool OVDataFolder::GetCdpTable_Self(const std::string& host, const std::string& name, CDPTable& table) {
    const std::string path = GetCdpTableFilePath(host, name, true, false);
    if (path.empty()) {
        table.Clear();
        return false;
    }
    bool ok = table.LoadCdpTable(path, false);
    // IsModified is asked only after a successful load, when it tells that the file was rewritten
    // and the folder's remembered names may be out of date.
    if (ok && table.IsModified()) // written back translated
        m_index.Invalidate(FolderOf(path));
    return ok;
}

bool OVDataFolder::GetStpTable_Self(const std::string& host, const std::string& name, STPTable& table) {
    const std::string path = GetStpTableFilePath(host, name, true, false);
    if (path.empty()) {
        table.Clear();
        return false;
    }
    return table.ParseBinfile(path.c_str());
}

// ---- stores ----

bool OVDataFolder::StoreTable(const std::string& rawPath, const std::string& tablePath,
                              const std::string& text, bool keepRaw,
                              const std::function<bool(std::istream&, const std::string&)>& importAndSave) {
    // The raw copy is written before the import, so text that does not import is still kept. Its
    // own result is dropped: the return value speaks for the table only.
    if (keepRaw)
        (void)SetFileString(rawPath, text);
    if (tablePath.empty())
        return false;
    // The import reads the text from memory, so it does not depend on keepRaw or on the raw copy
    // having been written.
    std::istringstream in(text);
    bool ok = importAndSave(in, tablePath);
    // importAndSave writes to tablePath without going through SetFileString, so the index has to
    // be told here, also after a failure.
    m_index.Invalidate(FolderOf(tablePath));
    return ok;
}

bool OVDataFolder::SetRoutingTable_Self(const std::string& host, std::string qualifier,
                                        const std::string& name, RoutingTable& table) {
    const std::string path = GetRouteTableFilePath(host, qualifier, name, false, false);
    // Changes the caller's table: it carries this host's name afterwards, even if nothing gets
    // saved.
    table.SetDeviceName(host);
    // The empty-path test comes first so that no save is attempted without a file name.
    bool ok = !path.empty() && table.SaveRTData(path.c_str());
    m_index.Invalidate(FolderOf(path));
    return ok;
}

bool OVDataFolder::SetRoutingTable_Orgl(const std::string& host, int hint, std::string qualifier,
                                        const std::string& name, const std::string& text, bool keepRaw) {
    // The raw path goes first and the table path second; both are strings, so a swap would
    // compile. The same order holds in the four stores below.
    return StoreTable(GetRouteTableFilePath(host, qualifier, name, false, true),
                      GetRouteTableFilePath(host, qualifier, name, false, false), text, keepRaw,
                      [&](std::istream& in, const std::string& path) {
                          RoutingTable table(host.c_str());
                          // The && skips the save when the import fails, which leaves a table
                          // stored earlier in place. Capturing by reference is fine because
                          // StoreTable runs the function before it returns.
                          return table.ImportRTData(in, host.c_str(), hint) && table.SaveRTData(path.c_str());
                      });
}

bool OVDataFolder::SetArpTable_Orgl(const std::string& host, std::string qualifier, int hint,
                                    const std::string& name, const std::string& text, bool keepRaw) {
    // In this method the qualifier comes before hint, the reverse of SetRoutingTable_Orgl, so
    // calls cannot be adapted from one to the other by name alone.
    return StoreTable(GetArpTableFilePath(host, qualifier, name, false, true),
                      GetArpTableFilePath(host, qualifier, name, false, false), text, keepRaw,
                      [&](std::istream& in, const std::string& path) {
                          ArpTable table;
                          return table.ImportArpTable(in, host, hint) && table.SaveArpTable(path);
                      });
}

bool OVDataFolder::SetMacTable_Orgl(const std::string& host, int hint, const std::string& name,
                                    const std::string& text, bool keepRaw) {
    // The import fills a table local to the function, so nothing from another host or an earlier
    // import can mix in.
    return StoreTable(GetMacTableFilePath(host, name, false, true),
                      GetMacTableFilePath(host, name, false, false), text, keepRaw,
                      [&](std::istream& in, const std::string& path) {
                          MacTable table;
                          return table.ImportMacTable(in, host, hint) && table.SaveMacTable(path);
                      });
}

bool OVDataFolder::SetCdpTable_Orgl(const std::string& host, int hint, const std::string& name,
                                    const std::string& text, bool keepRaw) {
    return StoreTable(GetCdpTableFilePath(host, name, false, true),
                      GetCdpTableFilePath(host, name, false, false), text, keepRaw,
                      [&](std::istream& in, const std::string& path) {
                          CDPTable table;
                          return table.ImportCdpTable(in, host, hint) && table.SaveCdpTable(path);
                      });
}

bool OVDataFolder::SetStpTable_Orgl(const std::string& host, int hint, const std::string& name,
                                    const std::string& text, bool keepRaw) {
    return StoreTable(GetStpTableFilePath(host, name, false, true),
                      GetStpTableFilePath(host, name, false, false), text, keepRaw,
                      [&](std::istream& in, const std::string& path) {
                          STPTable table;
                          return table.ImportStpTable(in, host, hint) && table.SaveToFile(path.c_str());
                      });
}

// ---- import between folders ----

void OVDataFolder::CopyHostFiles(OVDataFolder& source, const std::string& host) {
    // Copies bytes as read, without the line-end conversion of GetFileString. A missing source
    // file arrives as an empty path and is skipped, and a failed copy does not stop the others.
    // Writing through SetFileString keeps this folder's index informed.
    auto copy = [this](const std::string& from, const std::string& to) {
        std::string bytes;
        if (!from.empty() && vexa::tables::ReadTableFile(from, bytes))
            (void)SetFileString(to, bytes);
    };
    // The pattern for every copy here: the source path is looked up with check, so it must exist,
    // and the target path without, since the file may be new.
    copy(source.GetConfigFilePath(host, true), GetConfigFilePath(host, false));
    std::vector<CTableItem> items;
    // Each listed table is tried in parsed and then raw form. An entry that has only one of the
    // two just gets that one copied.
    if (source.GetRoutingTableNames(host, items))
        for (const CTableItem& i : items)
            for (bool raw : {false, true})
                copy(source.GetRouteTableFilePath(i.m_strDevice, i.m_strQualifier, i.m_strName, true, raw),
                     GetRouteTableFilePath(i.m_strDevice, i.m_strQualifier, i.m_strName, false, raw));
    // A listing that finds nothing leaves items untouched, so the route entries are removed before
    // the vector is used again.
    items.clear();
    if (source.GetArpTableNames(host, items))
        for (const CTableItem& i : items)
            for (bool raw : {false, true})
                copy(source.GetArpTableFilePath(i.m_strDevice, i.m_strQualifier, i.m_strName, true, raw),
                     GetArpTableFilePath(i.m_strDevice, i.m_strQualifier, i.m_strName, false, raw));
    // No listing is made for these three kinds: only the table named by kDefaultTable is copied,
    // in both forms.
    for (bool raw : {false, true})
        copy(source.GetMacTableFilePath(host, kDefaultTable, true, raw),
             GetMacTableFilePath(host, kDefaultTable, false, raw));
    for (bool raw : {false, true})
        copy(source.GetCdpTableFilePath(host, kDefaultTable, true, raw),
             GetCdpTableFilePath(host, kDefaultTable, false, raw));
    for (bool raw : {false, true})
        copy(source.GetStpTableFilePath(host, kDefaultTable, true, raw),
             GetStpTableFilePath(host, kDefaultTable, false, raw));
    for (bool textForm : {false, true})
        copy(source.GetInterfaceInfoFilePath(host, true, textForm),
             GetInterfaceInfoFilePath(host, false, textForm));
    items.clear();
    // For a source file without a qualifier, the entry carries its write time. The source lookup
    // falls back to the bare name, while the target name keeps that time as its qualifier.
    if (source.GetShowCommandOfDevice(host, items))
        for (const CTableItem& i : items)
            copy(source.GetShowCommandFilePath(i, true), GetShowCommandFilePath(i, false));
}

bool OVDataFolder::ImportFromDataFolder(OVDataFolder* source, const std::vector<std::string>& hosts,
                                        bool wholeFolder) {
    // A null source and an object without a path are refused here, so the code below can use both
    // freely.
    if (!IsLocalType() || !source || m_strPath.empty())
        return false;
    // In this branch hosts is not looked at. A whole-folder request from a source that is not
    // local falls through to the copy by host.
    if (source->IsLocalType() && wholeFolder) {
        CopyFolder(source->GetDataFolderPath().c_str(), m_strPath.c_str(), nullptr, 1, nullptr, nullptr);
        // CopyFolder writes past SetFileString and may add files to any sub-folder, so all
        // remembered names are dropped, not just those of one folder.
        m_index.Clear();
        return true;
    }
    for (const std::string& host : hosts)
        CopyHostFiles(*source, host);
    // True means the request was accepted, not that files were copied: an empty host list or hosts
    // without files end here as well.
    return true;
}
