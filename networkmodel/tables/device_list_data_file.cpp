// The group file: little-endian 32-bit numbers, tags of one bit each, texts as a count and bytes.
#include "networkmodel/tables/device_list_data.h"

#include "core/codec/base64.h"
#include "networkmodel/tables/group_file_cursor.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <unistd.h>

#include <istream>
#include <iterator>
#include <ostream>

using vexa::tables::AppendInt;
using vexa::tables::AppendText;
using vexa::tables::GroupFileCursor;

namespace {

// StoredBytes writes this version, while ReadHead accepts both. Any other first number is taken as
// the name's tag of a versionless file; that tag has bit 31 set and reads as a negative number, so
// it cannot be mistaken for a version.
constexpr int32_t kGroupVersion = 320;
constexpr int32_t kGroupOldVersion = 300;

// The tag of an item, named by its bit.
constexpr int32_t GroupTag(int bit) {
    // Shifting an unsigned one keeps bit 31 well defined; the cast then gives -2147483648 for the
    // name's tag.
    return static_cast<int32_t>(1u << bit);
}
constexpr int kGroupNameBit = 31;
constexpr int kGroupDescriptionBit = 30;
constexpr int kGroupUseColorBit = 29;
constexpr int kGroupColorBit = 28;
constexpr int kGroupSizeBit = 27;
constexpr int kGroupTypeBit = 26;
constexpr int kGroupSystemBit = 25;
constexpr int kGroupEntryBit = 24;
constexpr int kGroupPublicBit = 22;
constexpr int kGroupGroupIdBit = 21;

bool HasGroupTag(int32_t tag, int bit) {
    // Tests a single bit, so a tag with further bits set is accepted as well.
    return (static_cast<uint32_t>(tag) & (1u << bit)) != 0;
}

// A tag that must carry bit, then its number.
bool ReadGroupTagged(GroupFileCursor& in, int bit, int32_t& value) {
    int32_t tag = 0;
    // The number is read only if the tag fits. On a mismatch the tag has already been consumed, so
    // a caller that wants to try something else must step back itself.
    return in.ReadInt(tag) && HasGroupTag(tag, bit) && in.ReadInt(value);
}

bool ReadGroupTaggedText(GroupFileCursor& in, int bit, std::string& text) {
    int32_t tag = 0;
    return in.ReadInt(tag) && HasGroupTag(tag, bit) && in.ReadCText(text, DeviceListData::kMaxNameLength);
}

std::string GroupStreamBytes(std::istream& in) {
    // Stream buffer iterators skip no whitespace, which binary data needs. Reading starts at the
    // current position and runs to the end.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ReadGroupFile(const std::string& path, std::string& bytes) {
    return !path.empty() && vexa::os::ReadWholeFile(vexa::os::ResolvePath(path), bytes);
}

} // namespace

// ---- writing

bool DeviceListData::StoredBytes(std::string& out) const {
    // All length checks come before the first append, so a refusal leaves out untouched. A name of
    // 1023 bytes passes and one of 1024 is refused. Names in the second list and the dynamic texts
    // are not limited.
    if (m_name.size() > kMaxNameLength || m_description.size() > kMaxNameLength)
        return false;
    for (const DeviceEntry& e : m_mainList)
        if (e.name.size() > kMaxNameLength)
            return false;

    AppendInt(out, kGroupVersion);
    AppendInt(out, GroupTag(kGroupNameBit));
    // Texts appended with true are read back by ReadCText and those with false by ReadText, so
    // both sides have to change together.
    AppendText(out, m_name, true);
    AppendInt(out, GroupTag(kGroupDescriptionBit));
    AppendText(out, m_description, true);
    AppendInt(out, GroupTag(kGroupUseColorBit));
    AppendInt(out, m_useColor ? 1 : 0);
    AppendInt(out, GroupTag(kGroupColorBit));
    AppendInt(out, static_cast<int32_t>(m_color));
    AppendInt(out, GroupTag(kGroupSizeBit));
    // The count comes from the list and not from m_size, which may differ after a head-only read.
    // ReadGroup expects exactly this many entries.
    AppendInt(out, static_cast<int32_t>(m_mainList.size()));
    AppendInt(out, GroupTag(kGroupTypeBit));
    AppendInt(out, m_type);
    AppendInt(out, GroupTag(kGroupSystemBit));
    AppendInt(out, m_systemCreate ? 1 : 0);
    AppendInt(out, GroupTag(kGroupPublicBit));
    AppendInt(out, m_public ? 1 : 0);
    AppendInt(out, GroupTag(kGroupGroupIdBit));
    AppendInt(out, m_groupId);
    for (const DeviceEntry& e : m_mainList) {
        AppendInt(out, GroupTag(kGroupEntryBit));
        AppendText(out, e.name, true);
        AppendInt(out, e.type);
    }
    // From here on the items carry no tags and are recognised by position alone, so their order
    // must match the end of ReadGroup.
    AppendInt(out, static_cast<int32_t>(m_secondList.size()));
    for (const DeviceEntry& e : m_secondList) {
        AppendText(out, e.name, false);
        AppendInt(out, e.type);
    }
    AppendText(out, m_dyString, false);
    AppendInt(out, m_dyContainerType);
    AppendInt(out, static_cast<int32_t>(m_dyContainerData.size()));
    // The set is ordered by number and then text, so one number may appear with several texts.
    for (const auto& [number, text] : m_dyContainerData) {
        AppendInt(out, number);
        AppendText(out, text, false);
    }
    return true;
}

bool DeviceListData::SaveToStream(std::ostream& out) const {
    std::string bytes;
    if (out.fail() || !StoredBytes(bytes))
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !out.fail();
}

bool DeviceListData::Save(const std::string& path, const OVGuid2&) const {
    std::string bytes;
    if (path.empty() || !StoredBytes(bytes))
        return false;
    vexa::os::ReplacingFile file(vexa::os::ResolvePath(path));
    if (file.Fd() < 0)
        return false;
    for (std::size_t done = 0; done < bytes.size();) {
        // write may take fewer bytes than offered, so the loop goes on from done: of 5000 bytes,
        // if 4096 are taken first, the next call offers 904.
        const ssize_t n = ::write(file.Fd(), bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    // Reached only when every byte has been written; the early returns leave without a commit.
    return file.Commit();
}

bool DeviceListData::SaveToString(std::string& text, const OVGuid2&) const {
    std::string bytes;
    if (!StoredBytes(bytes))
        return false;
    text = base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
    return true;
}

// ---- reading

bool DeviceListData::LoadHeadFromStream2_3(GroupFileCursor& in) {
    int32_t value = 0;
    // Items must come in exactly this order. Fields are set as they are read, so those before a
    // failure keep their new values.
    if (!ReadGroupTaggedText(in, kGroupNameBit, m_name) ||
        !ReadGroupTaggedText(in, kGroupDescriptionBit, m_description))
        return false;
    if (!ReadGroupTagged(in, kGroupUseColorBit, value))
        return false;
    // Only 1 counts as true; any other number reads as false.
    m_useColor = value == 1;
    if (!ReadGroupTagged(in, kGroupColorBit, value))
        return false;
    m_color = static_cast<uint32_t>(value);
    if (!ReadGroupTagged(in, kGroupSizeBit, m_size) || !ReadGroupTagged(in, kGroupTypeBit, m_type) ||
        !ReadGroupTagged(in, kGroupSystemBit, value))
        return false;
    m_systemCreate = value == 1;
    return true;
}

bool DeviceListData::ReadHead(GroupFileCursor& in, int32_t& firstNumber) {
    if (!in.ReadInt(firstNumber))
        return false;
    int32_t value = 0;
    if (firstNumber == kGroupVersion || firstNumber == kGroupOldVersion) {
        if (!LoadHeadFromStream2_3(in) || !ReadGroupTagged(in, kGroupPublicBit, value))
            return false;
        m_public = value == 1;
        if (!ReadGroupTagged(in, kGroupGroupIdBit, value))
            return false;
        // A stored -1 leaves the current database id as it was. The versionless branch below
        // stores the number as it comes.
        if (value != -1)
            m_groupId = value;
        return true;
    }
    // No version: the name's tag comes first, and the public flag and database id may be missing.
    in.Unread();
    if (!LoadHeadFromStream2_3(in))
        return false;
    int32_t tag = 0;
    if (!in.ReadInt(tag))
        return true; // a versionless file may end with its head
    if (!HasGroupTag(tag, kGroupPublicBit)) {
        // The tag may belong to the first device entry, as when bit 24 is set and bit 22 is not,
        // so it is returned for ReadGroup to read.
        in.Unread();
        return true;
    }
    if (!in.ReadInt(value))
        return false;
    m_public = value == 1;
    // Once the public flag is present, the database id has to follow.
    return ReadGroupTagged(in, kGroupGroupIdBit, m_groupId);
}

bool DeviceListData::ReadGroup(GroupFileCursor& in) {
    int32_t version = 0;
    if (!ReadHead(in, version))
        return false;
    // Each entry takes at least twelve bytes, so a false count runs out of bytes, not memory.
    for (int32_t i = 0; i < m_size; ++i) {
        std::string name;
        int32_t type = 0;
        int32_t tag = 0;
        if (!in.ReadInt(tag) || !HasGroupTag(tag, kGroupEntryBit) || !in.ReadCText(name, kMaxNameLength) ||
            !in.ReadInt(type))
            return false;
        m_mainList.insert(DeviceEntry(name, type));
    }
    // For a versionless file this variable holds the name's tag, so it stops here just as version
    // 300 does, leaving the second list and the dynamic settings unchanged.
    if (version != kGroupVersion)
        return true;

    m_secondList.clear();
    if (!in.ReadInt(m_secondSize))
        return false;
    for (int32_t i = 0; i < m_secondSize; ++i) {
        std::string name;
        int32_t type = 0;
        if (!in.ReadText(name) || !in.ReadInt(type))
            return false;
        m_secondList.insert(DeviceEntry(name, type));
    }
    if (!in.ReadText(m_dyString) || !in.ReadInt(m_dyContainerType))
        return false;
    m_dyContainerData.clear();
    int32_t pairs = 0;
    if (!in.ReadInt(pairs))
        return false;
    // A count larger than the data fails once the bytes run out. Pairs equal in both number and
    // text are stored once.
    for (int32_t i = 0; i < pairs; ++i) {
        int32_t number = 0;
        std::string text;
        if (!in.ReadInt(number) || !in.ReadText(text))
            return false;
        m_dyContainerData.emplace(number, std::move(text));
    }
    return true;
}

bool DeviceListData::LoadHeadFromStream(std::istream& in, int32_t& firstNumber) {
    if (in.fail())
        return false;
    // Takes the rest of the stream although only the head is parsed, so the caller cannot go on to
    // read the entries from it.
    const std::string bytes = GroupStreamBytes(in);
    GroupFileCursor cursor(bytes);
    return ReadHead(cursor, firstNumber);
}

bool DeviceListData::LoadFromStream(std::istream& in) {
    if (in.fail())
        return false;
    const std::string bytes = GroupStreamBytes(in);
    GroupFileCursor cursor(bytes);
    return ReadGroup(cursor);
}

bool DeviceListData::Load(const std::string& path, OVGuid2&) {
    std::string bytes;
    if (!ReadGroupFile(path, bytes))
        return false;
    GroupFileCursor cursor(bytes);
    return ReadGroup(cursor);
}

bool DeviceListData::LoadHead(const std::string& path, OVGuid2&) {
    std::string bytes;
    if (!ReadGroupFile(path, bytes))
        return false;
    GroupFileCursor cursor(bytes);
    int32_t firstNumber = 0;
    // The main list's count lands in m_size while the lists themselves stay untouched.
    return ReadHead(cursor, firstNumber);
}

bool DeviceListData::LoadFromString(const std::string& text, OVGuid2&) {
    // The decoded bytes pass through the same reader as a file, so text that yields too few bytes
    // fails there.
    const std::string bytes = base64_decode(text);
    GroupFileCursor cursor(bytes);
    return ReadGroup(cursor);
}
