/*
 * Keeps a bounded list of file paths, latest in front, and stores it in an INI file. Add removes
 * an entry for the same file before putting the path in front, so a reopened file moves up instead
 * of appearing twice. ReadList and WriteList use numbered keys that start at 1, and StoredName and
 * ReadName carry the names through QVariant without losing bytes.
 */
#include "platform/ui/app/recent_file_list.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include <strings.h>
#include <sys/stat.h>

namespace vexa::ui {
namespace {
const char* const kSection = "Recent File List";

// A file name is bytes: one that is not UTF-8 (a legacy code page's) is stored as its bytes, as text it
// would come back with replacement characters.
QVariant StoredName(const std::string& path) {
    const QString text = QString::fromStdString(path);
    if (text.toStdString() == path)
        return text;
    return QByteArray::fromStdString(path);
}

std::string ReadName(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}
} // namespace

bool CRecentFileList::SamePath(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    if (strcasecmp(a.c_str(), b.c_str()) != 0)
        return false;
    // "Map.vexa" and "map.vexa" side by side are two files here.
    struct stat sa {};
    struct stat sb {};
    // When either path cannot be examined there is nothing to tell the two apart, so the
    // case-blind match stands.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return true;
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty() || m_size == 0)
        return;
    RemovePath(path);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > m_size)
        m_entries.resize(m_size);
}

void CRecentFileList::Remove(size_t i) {
    if (i < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
}

bool CRecentFileList::RemovePath(const std::string& path) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (SamePath(m_entries[i], path)) {
            Remove(i);
            return true;
        }
    }
    return false;
}

bool CRecentFileList::ReadList(const std::string& iniPath) {
    QSettings ini(QString::fromStdString(iniPath), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    // Cleared only after the file was accepted, so a failed read keeps the current list.
    m_entries.clear();
    ini.beginGroup(kSection);
    for (size_t i = 1; i <= m_size; ++i) {
        const std::string v = ReadName(ini.value(QString("File%1").arg(i)));
        if (v.empty())
            break; // the list ends at its first gap
        m_entries.push_back(v);
    }
    ini.endGroup();
    return true;
}

bool CRecentFileList::WriteList(const std::string& iniPath) const {
    QSettings ini(QString::fromStdString(iniPath), QSettings::IniFormat);
    // Without this, a list that shrank from 5 names to 3 would leave File4 and File5 behind to be
    // read back.
    ini.remove(kSection);
    ini.beginGroup(kSection);
    for (size_t i = 0; i < m_entries.size(); ++i)
        ini.setValue(QString("File%1").arg(i + 1), StoredName(m_entries[i]));
    ini.endGroup();
    // Writes now, so that the status below covers the write itself.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace vexa::ui
