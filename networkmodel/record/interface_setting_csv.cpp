/*
 * Turns interface records into CSV lines and back, and moves a device's pending file into the
 * table. Export and import rest on one field order: texts in 0 to 18, numbers in 19 to 24, the
 * optional mask in 25. Import goes two ways: ForEachCsvRecord builds records for containers or
 * saveToDB, while LoadFileToDB writes the field texts straight to columns. LoadInterfacesettingCSV
 * uses the second way and removes the file only after it succeeds.
 */
#include "networkmodel/record/interface_setting.h"

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "core/storage/ov_file_system.h"
#include "core/text/csv_line_parser.h"
#include "core/text/csv_parser.h"
#include "core/text/stl_helper.h"
#include "networkmodel/record/record_sql.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Fields 0 to 24 must be there. Shorter lines are passed over and leave a loader's result as it
// was.
constexpr unsigned int kMinCsvFields = 25;
constexpr int kMaskField = 25;

// Text without a leading number gives 0, so an empty field 22 sets mibIndex to 0, not to the
// default -1.
int CsvNumber(const CSVLineParser& line, int field) {
    return std::atoi(line.GetAt(field).c_str());
}

// A time stamp in the "T" or fractional form as the database renders one: cut before a "." that is
// not the first character, then every "T" as a blank.
std::string ConvertCsvTimestamp(std::string text) {
    // "1T02:03:04.5" becomes "1 02:03:04". Only the first "." is looked at, so a text that begins
    // with one is not cut at a later one either.
    const std::string::size_type dot = text.find('.');
    if (dot != std::string::npos && dot > 0)
        text.erase(dot);
    for (char& c : text)
        if (c == 'T')
            c = ' ';
    return text;
}

// The record of a line of at least 25 fields.
InterfaceSetting RecordOfCsvLine(const CSVLineParser& line, bool convertTime) {
    // The indexes here, the order of the lists in ExportRecordToString and the column table in
    // LoadFileToDB must change together. The constructor's defaults stand for what the line lacks,
    // so without field 25 the mask is empty.
    InterfaceSetting r;
    r.deviceName = line.GetAt(0);
    r.interfaceName = line.GetAt(1);
    r.interfaceIp = line.GetAt(2);
    r.macAddress = MacAddress(line.GetAt(3));
    r.moduleSlot = line.GetAt(4);
    r.moduleType = line.GetAt(5);
    r.interfaceStatus = line.GetAt(6);
    r.speed = line.GetAt(7);
    r.duplex = line.GetAt(8);
    r.description = line.GetAt(9);
    r.mplsVrf = line.GetAt(10);
    r.vlan = line.GetAt(11);
    r.voiceVlan = line.GetAt(12);
    r.routingProtocol = line.GetAt(13);
    r.counter = line.GetAt(14);
    r.multicastMode = line.GetAt(15);
    r.mode = line.GetAt(16);
    r.interfaceFullName = line.GetAt(17);
    r.lastTimeStamp = convertTime ? ConvertCsvTimestamp(line.GetAt(18)) : line.GetAt(18);
    r.isPhysicalIf = CsvNumber(line, 19) != 0;
    r.sortId = CsvNumber(line, 20);
    r.liveStatus = CsvNumber(line, 21);
    r.mibIndex = CsvNumber(line, 22);
    r.bandwidth = CsvNumber(line, 23);
    r.userModifiedFlag = CsvNumber(line, 24);
    if (line.size() > static_cast<unsigned int>(kMaskField))
        r.interfaceIpMask = line.GetAt(kMaskField);
    return r;
}

// Each line of the table with enough fields, in order.
template <typename Use> void ForEachCsvRecord(const CSVParser& table, bool convertTime, Use use) {
    // Each record is a temporary passed on by value, so a callback may move from it; the table
    // itself is not changed.
    for (unsigned int i = 0; i < table.size(); ++i) {
        const CSVLineParser& line = table.GetAt(static_cast<int>(i));
        if (line.size() >= kMinCsvFields)
            use(RecordOfCsvLine(line, convertTime));
    }
}

// A device name that stays inside the folder as a file name.
bool IsPendingFileName(const std::string& deviceName) {
    return !deviceName.empty() && deviceName.find_first_of("/\\") == std::string::npos &&
           deviceName.find("..") == std::string::npos;
}

// The device's pending file; empty when it can have none.
std::string PendingCsvPath(const std::string& deviceName, bool create) {
    // Tested before the folder is asked for, so a refused name creates no folder even with create
    // set.
    if (!IsPendingFileName(deviceName))
        return "";
    const std::string folder = InterfaceSetting::GetInterfaceSettingCSVFolder(create);
    return folder.empty() ? std::string() : folder + deviceName + ".csv";
}

// The error_code overload answers false for a missing file or a failed query instead of throwing.
// The empty path of a device without a pending file ends here too, which spares the callers a test
// of their own.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::string InterfaceSetting::GetInterfaceSettingCSVFolder(bool create) {
    std::string baseline = OVFileSystem::GetCurrentBaselineFolder();
    if (baseline.empty())
        return "";
    // back() needs a non-empty string, which the return above ensures.
    if (baseline.back() != '/' && baseline.back() != '\\')
        baseline += '/';
    const std::string folder = baseline + "interfacesettingcsv/";
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // The folder itself is tested because create_directories also returns false when it
        // already exists. Without create the path is returned whether or not the folder exists.
        if (!std::filesystem::is_directory(folder, ec))
            return "";
    }
    return folder;
}

bool InterfaceSetting::LoadInterfacesettingCSV(const std::string& deviceName) {
    const std::string path = PendingCsvPath(deviceName, true);
    if (!IsRegularFile(path))
        return false;
    // A file that did not go in whole stays for the next attempt.
    if (!LoadFileToDB(path))
        return false;
    // Must come after the load: the rows exist only in the file until then. Left in place, the
    // file would be loaded again at the device's next read.
    DeleteInterfacesettingCSV(deviceName);
    return true;
}

void InterfaceSetting::DeleteInterfacesettingCSV(const std::string& deviceName) {
    // Passes false so that a delete does not create the folder.
    const std::string path = PendingCsvPath(deviceName, false);
    if (!IsRegularFile(path))
        return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

int InterfaceSetting::ExportRecordToString(InterfaceSetting& record, std::string& text) {
    CSVLineParser line;
    int field = 0;
    // These 19 texts take fields 0 to 18 and the six numbers below 19 to 24, which leaves field at
    // 25, the mask's place. A new value in either list would shift all later fields, and the
    // readers go by fixed index.
    for (const std::string& value :
         {record.deviceName, record.interfaceName, record.interfaceIp, record.macAddress.TextForm(4),
          record.moduleSlot, record.moduleType, record.interfaceStatus, record.speed, record.duplex,
          record.description, record.mplsVrf, record.vlan, record.voiceVlan, record.routingProtocol,
          record.counter, record.multicastMode, record.mode, record.interfaceFullName, record.lastTimeStamp})
        line.SetAt(field++, value);
    for (const int value : {record.isPhysicalIf ? 1 : 0, record.sortId, record.liveStatus, record.mibIndex,
                            record.bandwidth, record.userModifiedFlag})
        line.SetAt(field++, StlHelper::toString(value));
    line.SetAt(field, record.interfaceIpMask);
    line.AppendFullString(text);
    text += '\n';
    return 1;
}

int InterfaceSetting::ExportToString(std::list<InterfaceSetting>& records, std::string& text) {
    for (InterfaceSetting& r : records)
        ExportRecordToString(r, text);
    return 1;
}

int InterfaceSetting::ExportToString(std::vector<InterfaceSetting>& records, std::string& text) {
    for (InterfaceSetting& r : records)
        ExportRecordToString(r, text);
    return 1;
}

int InterfaceSetting::ExportToString(std::set<InterfaceSetting>& records, std::string& text) {
    for (const InterfaceSetting& r : records) {
        // Elements of a set are const, while ExportRecordToString takes a non-const reference,
        // hence the copy.
        InterfaceSetting copy = r;
        ExportRecordToString(copy, text);
    }
    return 1;
}

int InterfaceSetting::ImportToDBFromString(const std::string& text) {
    // Read as a table, so a quoted field goes on over its line breaks as the exporter writes it.
    CSVParser table;
    table.Load(text);
    std::string noContext;
    ForEachCsvRecord(table, false,
                     [&](InterfaceSetting r) { r.saveToDB(nullptr, false, noContext, std::string()); });
    return 1;
}

bool InterfaceSetting::LoadToDBFromFile(std::string path) {
    CSVParser table;
    // A table without lines counts as a failure here, unlike in the loaders that fill a container.
    if (!table.LoadFromFile(path) || table.size() == 0)
        return false;
    bool stored = true;
    std::string noContext;
    ForEachCsvRecord(table, true, [&](InterfaceSetting r) {
        // saveToDB stands left of && so that it runs for every line. The other way round, the
        // first failure would keep all later lines from being stored.
        stored = r.saveToDB(nullptr, false, noContext, std::string()) && stored;
    });
    return stored;
}

bool InterfaceSetting::LoadFileToDB(std::string path) {
    CSVParser table;
    // An empty pending file gives false as well, so LoadInterfacesettingCSV leaves it where it is.
    if (!table.LoadFromFile(path) || table.size() == 0)
        return false;
    CAdoSqlEx* db = GetValidAdoDB(nullptr);
    if (!db)
        return false;
    // Columns and the line's fields, written as the texts they are.
    static const std::pair<const char*, int> columns[] = {
        {"livestatus", 21},     {"mibindex", 22},      {"bandwidth", 23}, {"usermodifiedflag", 24},
        {"isphysicalif", 19},   {"sortid", 20},        {"devicename", 0}, {"interfacename", 1},
        {"interfaceip", 2},     {"macaddress", 3},     {"moduleslot", 4}, {"moduletype", 5},
        {"interfacestatus", 6}, {"speed", 7},          {"duplex", 8},     {"description", 9},
        {"mplsvrf", 10},        {"vlan", 11},          {"voicevlan", 12}, {"routingprotocol", 13},
        {"counter", 14},        {"multicastmode", 15}, {"mode", 16},      {"interfacefullname", 17},
        {"lasttimestamp", 18}};
    bool stored = true;
    for (unsigned int i = 0; i < table.size(); ++i) {
        const CSVLineParser& line = table.GetAt(static_cast<int>(i));
        if (line.size() < kMinCsvFields)
            continue;
        CAdoDBFields fields;
        for (const auto& [column, field] : columns)
            fields.AddField(column, line.GetAt(field));
        // A line of 25 fields leaves the mask column out of the statement instead of writing an
        // empty text to it.
        if (line.size() > static_cast<unsigned int>(kMaskField))
            fields.AddField("interfaceipmask", line.GetAt(kMaskField));
        // Created anew for each line, so the parameters passed along with where are this line's
        // two key values and none from earlier lines.
        vexa::record::SqlValues values;
        const std::string where =
            "devicename=" + values.Bind(line.GetAt(0)) + " And interfacename=" + values.Bind(line.GetAt(1));
        // As in LoadToDBFromFile, the save comes first so that a failed line does not stop the
        // rest. One failure is enough for false, and the pending file is then kept.
        stored = fields.SaveToDB(db, "interfacesetting", where, values.Params(), false) && stored;
    }
    return stored;
}

bool InterfaceSetting::LoadFromFile(std::string path, std::vector<InterfaceSetting>& records) {
    CSVParser table;
    if (!table.LoadFromFile(path))
        return false;
    // Appends, so earlier records stay and lines with the same key each give an element.
    ForEachCsvRecord(table, true, [&](InterfaceSetting r) { records.push_back(std::move(r)); });
    return true;
}

bool InterfaceSetting::LoadFromFile(std::string path, std::set<InterfaceSetting>& records) {
    CSVParser table;
    if (!table.LoadFromFile(path))
        return false;
    // insert keeps the element already there. Of two lines for device "r1" and interface "e0" with
    // speeds 10 and 100, the one with 10 stays, and a record that was in the set before the call
    // wins over both.
    ForEachCsvRecord(table, true, [&](InterfaceSetting r) { records.insert(std::move(r)); });
    return true;
}

bool InterfaceSetting::LoadFromCSV(const std::string& text, std::set<InterfaceSetting>& records) {
    CSVParser table;
    table.Load(text);
    // The same rule for equal keys holds here: the first record stays. Text without a usable line
    // leaves the set as it was, and the answer is still true.
    ForEachCsvRecord(table, true, [&](InterfaceSetting r) { records.insert(std::move(r)); });
    return true;
}

bool InterfaceSetting::LoadFromCSV(const std::string& text, std::vector<InterfaceSetting>& records) {
    CSVParser table;
    table.Load(text);
    ForEachCsvRecord(table, true, [&](InterfaceSetting r) { records.push_back(std::move(r)); });
    return true;
}
