/*
 * Sets up a device record and converts it to and from a versioned CSV text. One ordered member
 * list drives clearing, writing and reading, so the field positions of the two directions agree.
 * Loading checks the version line first, then gathers one record that may span lines, and assigns
 * members only after the field count has passed. Custom values are not part of the text, and
 * loading leaves them alone.
 */
#include "networkmodel/record/basic_device_property.h"

#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"

#include <array>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

constexpr int kDeviceCsvVersion = 100;
constexpr int kDeviceCsvFields = 25;

// The text members in CSV order, fields 4 to 23.
template <typename Record> auto DeviceCsvTextMembers(Record& r) {
    // Works for const and non-const records alike, giving pointers to match. The 20 members fill
    // fields 4 to 23, so the extra data is field 24 and the record has 25; adding, removing or
    // moving a member here changes the stored format.
    return std::array{&r.sysObjectId,
                      &r.deviceName,
                      &r.managementIp,
                      &r.managementSubnetMask,
                      &r.managementInterfaceName,
                      &r.managementInterfaceMacAddress,
                      &r.vendor,
                      &r.model,
                      &r.softwareVersion,
                      &r.serialNumber,
                      &r.assetTag,
                      &r.systemMemory,
                      &r.location,
                      &r.networkCluster,
                      &r.contact,
                      &r.hierarchyLayer,
                      &r.description,
                      &r.site,
                      &r.lastTimeStamp,
                      &r.configFileTime};
}

// The lines of a text as getline cuts them, remembering whether the last line handed out ended in
// carriage returns that the record reader drops.
class CsvRecordLines final : public CSVLineParser::LineSource {
public:
    // Keeps only a view, so the text must outlive this object.
    explicit CsvRecordLines(std::string_view text) : m_rest(text) {}

    // "a", LF, "b", LF gives "a" and "b" and then false; an empty text gives one empty line and
    // then false. A refused call leaves m_last at the last line handed out.
    bool Next(std::string_view& line) override {
        if (m_done)
            return false;
        const std::string_view::size_type end = m_rest.find('\n');
        line = m_rest.substr(0, end);
        if (end == std::string_view::npos)
            m_done = true;
        else
            m_rest.remove_prefix(end + 1);
        if (line.empty() && m_done && m_handedOut)
            return false; // nothing after the last line feed
        m_handedOut = true;
        m_last = line;
        return true;
    }

    // For a last line of "x", CR, CR it returns the two carriage returns; without any it returns
    // an empty view.
    std::string_view TrailingCarriageReturns() const {
        std::string_view::size_type n = m_last.size();
        while (n > 0 && m_last[n - 1] == '\r')
            --n;
        return m_last.substr(n);
    }

private:
    std::string_view m_rest;
    std::string_view m_last;
    bool m_done = false;
    bool m_handedOut = false;
};

} // namespace

BasicDeviceProperty::BasicDeviceProperty() {
    init();
}

// Delegates first, because init() clears the name along with the other texts.
BasicDeviceProperty::BasicDeviceProperty(std::string name) : BasicDeviceProperty() {
    deviceName = std::move(name);
}

void BasicDeviceProperty::init() {
    id = -1;
    deviceId = -1;
    deviceType = -1;
    for (std::string* text : DeviceCsvTextMembers(*this))
        text->clear();
    customValues.clear();
    extraData.clear();
}

std::string BasicDeviceProperty::getCsvString() const {
    std::ostringstream out;
    out << "version," << StlHelper::toString(kDeviceCsvVersion) << "\n";
    CSVLineParser line;
    line.SetAt(0, "0");
    line.SetAt(1, StlHelper::toString(id));
    line.SetAt(2, StlHelper::toString(deviceId));
    line.SetAt(3, StlHelper::toString(deviceType));
    int field = 4;
    for (const std::string* text : DeviceCsvTextMembers(*this))
        line.SetAt(field++, *text);
    // After the loop, field is 24, the last position.
    line.SetAt(field, extraData.getExtraData());
    line.WriteToStream(out);
    return out.str();
}

bool BasicDeviceProperty::loadFromCsvString(const std::string& text) {
    const std::string::size_type firstEnd = text.find('\n');
    // Without a line feed firstEnd is npos and substr takes the whole text, so a lone version line
    // still parses.
    const CSVLineParser head(text.substr(0, firstEnd));
    if (head.size() != 2)
        return false;
    if (std::atoi(head.GetAt(1).c_str()) != kDeviceCsvVersion)
        return true;

    // A field quoted by the writer may hold line breaks, so the record may run over several lines.
    const std::string_view rest =
        firstEnd == std::string::npos ? std::string_view() : std::string_view(text).substr(firstEnd + 1);
    CsvRecordLines lines(rest);
    CSVLineParser record;
    // When no record can be read, an emptied one takes its place and the field count below rejects
    // it.
    if (!record.ReadRecord(lines, kDeviceCsvFields))
        record.SetFullString(std::string());
    if (record.size() < static_cast<unsigned int>(kDeviceCsvFields))
        return false;
    // The reader drops carriage returns before the final line feed; the record keeps them in its last
    // field, as a reader cutting at "\n" alone would.
    std::string extra = record.GetAt(kDeviceCsvFields - 1);
    // Only with exactly 25 fields is the extra data at the end of the line; with more, the
    // carriage returns belong to a later field.
    if (record.size() == static_cast<unsigned int>(kDeviceCsvFields))
        extra += lines.TrailingCarriageReturns();

    // Nothing is assigned before this point, so a rejected text leaves the record as it was. Field
    // 0 is not evaluated, and atoi turns a non-numeric field into 0.
    id = std::atoi(record.GetAt(1).c_str());
    deviceId = std::atoi(record.GetAt(2).c_str());
    deviceType = std::atoi(record.GetAt(3).c_str());
    int field = 4;
    for (std::string* member : DeviceCsvTextMembers(*this))
        *member = record.GetAt(field++);
    extraData.setExtraData(extra);
    return true;
}
