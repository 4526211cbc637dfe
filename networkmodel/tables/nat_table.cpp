/*
 * Keeps the ordered translation rules, edits them, runs packets through them and stores them as
 * CSV. Order decides the result, because a packet is handled by the first rule that applies.
 * Modifying, deleting and swapping go by id and reach manual rules only, so a static or dynamic
 * rule with the same id is left alone. Streams and files share ToCsv for writing and LoadText for
 * reading, and these two must agree on the version, the titles and the column order.
 */
#include "networkmodel/tables/nat_table.h"

#include "core/text/csv_parser.h"
#include "networkmodel/address/l3_packet.h"
#include "networkmodel/tables/table_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>

namespace {

// Compared as exact text on loading, so a new value here makes LoadText refuse files written with
// the old one.
constexpr const char* kNatVersion = "1.0";
constexpr int kNatColumns = 8;
// The order here is the column order: ToCsv writes the cells in it and LoadText reads them by
// position.
const char* const kNatTitles[kNatColumns] = {"ID",           "InInterface",  "OutInterface",  "InsideLocal",
                                             "InsideGlobal", "OutsideLocal", "OutsideGlobal", "Flag"};

} // namespace

// Pointers handed out by the queries die here, and the next entry with id 0 gets number 1.
void NATTable::CleanUp() {
    m_entries.clear();
    m_maxId = 0;
}

// ---- editing

// A file may already hold the highest id; the lowest positive id no entry holds then numbers a new one.
int32_t NATTable::LowestFreeId() const {
    std::vector<int32_t> held;
    held.reserve(m_entries.size());
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        held.push_back(e->id);
    // Sorting lets one pass find the gap. For ids 1, 1, 2, 4 the candidate goes from 1 to 2, skips
    // the duplicate, goes to 3 and stops at 4, giving 3.
    std::sort(held.begin(), held.end());
    int32_t id = 1;
    for (int32_t h : held)
        if (h == id)
            ++id;
        else if (h > id)
            break;
    return id;
}

void NATTable::AppendEntry(NATEntry* entry) {
    if (!entry)
        return;
    // Id 0 means not yet numbered. At the largest int32_t another increment would overflow, so the
    // search for a gap takes over there.
    if (entry->id == 0)
        entry->id = m_maxId < std::numeric_limits<int32_t>::max() ? ++m_maxId : LowestFreeId();
    else if (entry->id > m_maxId)
        m_maxId = entry->id;
    m_entries.push_back(std::make_unique<NATEntry>(*entry));
}

void NATTable::AddNATEntry(const NATEntry* entry) {
    if (!entry)
        return;
    // The search runs from the back, and base() is the place just after the entry found. With
    // flags 0, 0, 1, 2 a new 0 goes in at index 2; if no entry qualifies, base() is the beginning.
    auto after = std::find_if(m_entries.rbegin(), m_entries.rend(),
                              [&](const std::unique_ptr<NATEntry>& e) { return e->flag <= entry->flag; });
    m_entries.insert(after.base(), std::make_unique<NATEntry>(*entry));
}

NATEntry* NATTable::FindManual(int32_t id) const {
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        if (e->flag == NATEntry::kManual && e->id == id)
            return e.get();
    return nullptr;
}

void NATTable::ModifyEntry(const NATEntry* entry) {
    if (!entry || entry->flag != NATEntry::kManual)
        return;
    // The entry is overwritten in place, so its position and pointers to it stay good.
    if (NATEntry* target = FindManual(entry->id))
        *target = *entry;
}

void NATTable::DeleteNATEntry(const std::vector<int32_t>& ids) {
    // The kept entries retain their order. m_maxId is not lowered, so numbering goes on from the
    // highest id even after that entry is deleted.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const std::unique_ptr<NATEntry>& e) {
                                       return e->flag == NATEntry::kManual &&
                                              std::find(ids.begin(), ids.end(), e->id) != ids.end();
                                   }),
                    m_entries.end());
}

void NATTable::ChangePosition(int32_t a, int32_t b) {
    if (a == b)
        return;
    NATEntry* first = FindManual(a);
    NATEntry* second = FindManual(b);
    if (!first || !second)
        return;
    auto place = [&](const NATEntry* e) {
        return std::find_if(m_entries.begin(), m_entries.end(),
                            [e](const std::unique_ptr<NATEntry>& p) { return p.get() == e; });
    };
    // The owning pointers are swapped, not the contents: each rule keeps its id and its address in
    // memory, and only the order of evaluation changes.
    std::iter_swap(place(first), place(second));
}

// ---- queries

std::vector<NATEntry*> NATTable::FilterByAddress(const NetAddress& address) const {
    std::vector<NATEntry*> out;
    // An empty list means "everything" when translating; passing false keeps rules with open lists
    // from turning up for every address.
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        if (NATEntry::IsMach(e->insideGlobal, address, false) ||
            NATEntry::IsMach(e->insideLocal, address, false) ||
            NATEntry::IsMach(e->outsideLocal, address, false) ||
            NATEntry::IsMach(e->outsideGlobal, address, false))
            out.push_back(e.get());
    return out;
}

std::vector<NATEntry*> NATTable::FilterByInterface(const std::string& in, const std::string& out) const {
    std::vector<NATEntry*> found;
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        if ((in.empty() || e->inInterface == in) && (out.empty() || e->outInterface == out))
            found.push_back(e.get());
    return found;
}

NATEntry* NATTable::LocalToGlobal(L3Packet& packet) const {
    // A rule that does not apply leaves the packet unchanged, so each one tried sees the original
    // packet. The search must stop at the first success, or a later rule would translate the
    // result again.
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        if (e->LocalToGlobal(packet))
            return e.get();
    return nullptr;
}

NATEntry* NATTable::GlobalToLocal(L3Packet& packet) const {
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        if (e->GlobalToLocal(packet))
            return e.get();
    return nullptr;
}

// ---- the file

std::string NATTable::ToCsv() const {
    std::string out;
    vexa::tables::AppendCsvLine(out, {kNatVersion});
    vexa::tables::AppendCsvLine(out, {kNatTitles[0], kNatTitles[1], kNatTitles[2], kNatTitles[3],
                                      kNatTitles[4], kNatTitles[5], kNatTitles[6], kNatTitles[7]});
    for (const std::unique_ptr<NATEntry>& e : m_entries)
        vexa::tables::AppendCsvLine(out, {std::to_string(e->id), e->inInterface, e->outInterface,
                                          e->insideLocal, e->insideGlobal, e->outsideLocal, e->outsideGlobal,
                                          std::to_string(e->flag)});
    return out;
}

bool NATTable::LoadText(const std::string& text) {
    // Emptied before any check, so refused text leaves an empty table and not the former rules.
    CleanUp();
    const CSVParser rows(text);
    // More than two lines are needed: version, titles and at least one row. The size test on the
    // first line comes before its first cell is read.
    if (rows.size() <= 2 || rows.GetAt(0).size() == 0 || rows.GetAt(0, 0) != kNatVersion)
        return false;
    const CSVLineParser& titles = rows.GetAt(1);
    if (titles.size() != kNatColumns)
        return false;
    for (int i = 0; i < kNatColumns; ++i)
        if (titles.GetAt(i) != kNatTitles[i])
            return false;
    for (unsigned int r = 2; r < rows.size(); ++r) {
        const CSVLineParser& row = rows.GetAt(static_cast<int>(r));
        if (row.size() < kNatColumns)
            continue; // a short row is skipped, not fatal
        auto e = std::make_unique<NATEntry>();
        e->id = std::atoi(row.GetAt(0).c_str());
        e->inInterface = row.GetAt(1);
        e->outInterface = row.GetAt(2);
        e->insideLocal = row.GetAt(3);
        e->insideGlobal = row.GetAt(4);
        e->outsideLocal = row.GetAt(5);
        e->outsideGlobal = row.GetAt(6);
        e->flag = std::atoi(row.GetAt(7).c_str());
        // Tracks the highest loaded id so that AppendEntry numbers after it: ids 2, 7, 5 make the
        // next one 8.
        m_maxId = std::max(m_maxId, e->id);
        m_entries.push_back(std::move(e));
    }
    return true;
}

bool NATTable::LoadFromStram(std::istream& in) {
    if (in.fail())
        return false;
    // Stream buffer iterators take each character as it is, line ends and blanks included, which
    // the CSV rows depend on.
    return LoadText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool NATTable::SaveToStream(std::ostream& out) const {
    return vexa::tables::WriteTableText(out, ToCsv());
}

bool NATTable::LoadFromFile(const std::string& path) {
    std::string text;
    // Only LoadText empties the table, so a file that cannot be read leaves the current rules in
    // place.
    if (!vexa::tables::ReadTableFile(path, text))
        return false;
    return LoadText(text);
}

bool NATTable::SaveToFile(const std::string& path) const {
    // LoadText refuses a file without rows, so an empty table is stored as no file at all. Having
    // no file to delete is success too.
    if (m_entries.empty()) {
        const std::string existing = vexa::tables::FindTableFile(path);
        if (!existing.empty())
            ::unlink(existing.c_str());
        return true;
    }
    return vexa::tables::WriteTableFile(path, ToCsv());
}
