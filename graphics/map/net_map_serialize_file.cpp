#include "graphics/map/net_map_serialize_file.h"

#include "core/text/legacy_text.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/net_map_line_text.h"
#include "graphics/map/net_map_xml.h"
#include "platform/markup/markup.h"
#include "platform/os/whole_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <string_view>

namespace {

// Identifies the file a parsed head came from, so the body read only reuses it for the same content.
std::string FileKey(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return path + '\n' + std::to_string(st.st_size) + '\n' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec);
}

// Converted text of a line-text page, held in an anonymous in-memory file that the line reader opens by
// path.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view text) {
        m_fd = ::memfd_create("page", MFD_CLOEXEC);
        if (m_fd < 0)
            return;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(m_fd, text.data() + done, text.size() - done);
            if (n <= 0) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string Path() const { return m_fd < 0 ? std::string() : "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd = -1;
};

} // namespace

NetMapSerializeFile::NetMapSerializeFile(CNetMap* map) : SerializeFile(map, nullptr, nullptr), m_map(map) {}

std::unique_ptr<vexa::docengine::Serializable> NetMapSerializeFile::Clone() const {
    return std::make_unique<NetMapSerializeFile>(*this);
}

bool NetMapSerializeFile::LoadHead() {
    return Read(false);
}

bool NetMapSerializeFile::Load() {
    return Read(true);
}

bool NetMapSerializeFile::Read(bool body) {
    CNetMap& map = *m_map;
    if (body ? map.IsLoaded() : map.IsHeadLoaded())
        return true;
    try {
        const std::string& path = map.GetFullName();
        const std::string key = FileKey(path);
        if (key.empty())
            return false;
        // The document the head read parsed serves the body read of the same file.
        std::unique_ptr<CMarkup> kept = map.m_impl->file.TakeParsed(key);
        if (body && kept)
            return NetMapXml::ReadBody(map, *kept);
        kept.reset();

        std::string text;
        if (!vexa::os::ReadWholeFile(path, text))
            return false;
        const bool converted = IsLegacyText(text);
        if (converted)
            text = LegacyTextToUtf8(text);
        auto xml = std::make_unique<CMarkup>();
        // Most pages parse in place; only a page that fails that (older blank names, line text) is
        // read a second time for the parse that repairs.
        bool parsed = false;
        if (!converted) {
            parsed = xml->SetDocInPlace(std::move(text));
            if (!parsed && !vexa::os::ReadWholeFile(path, text))
                return false;
        }
        if (parsed || xml->SetDoc(text)) {
            if (body)
                return NetMapXml::ReadBody(map, *xml);
            if (!NetMapXml::ReadHead(map, *xml))
                return false;
            map.m_impl->file.KeepParsed(std::move(xml), key);
            return true;
        }
        xml.reset();
        if (!converted)
            return body ? NetMapLineText::ReadBody(map, path) : NetMapLineText::ReadHead(map, path);
        MemoryFile copy(text);
        text.clear();
        if (copy.Path().empty())
            return false;
        return body ? NetMapLineText::ReadBody(map, copy.Path()) : NetMapLineText::ReadHead(map, copy.Path());
    } catch (const std::exception&) {
        return false;
    }
}

bool NetMapSerializeFile::Save() {
    CMarkup xml;
    NetMapXml::Write(*m_map, xml);
    return xml.Save(m_map->GetFullName());
}

bool NetMapSerializeFile::DeleteFile() {
    const std::string& path = m_map->GetFullName();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return true;
    return ::unlink(path.c_str()) == 0;
}
