/*
 * Unpacks a zip archive, from a file or from memory, into a folder in two passes. The first pass
 * checks the name and type of every entry and collects them as Entry records; the second makes the
 * folders and writes the files. Whatever the second pass creates is noted in a Made object, which
 * takes it away again when a later step fails. The public functions only open the archive and hand
 * it to Finish, which runs both passes and releases it.
 */
#include "update/launcher/sp_unzip.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace vexa::update {

namespace {

// One checked entry. Once Unzip has collected it, relative is normalised and ends in '/' exactly
// when folder is set; mode is 0644 or 0755.
struct Entry {
    zip_uint64_t index = 0;
    std::string relative;
    bool folder = false;
    mode_t mode = 0644;
};

// The unix type and permission bits an entry was stored with, when it carries them.
bool UnixMode(zip_t* archive, zip_uint64_t index, mode_t& mode) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0 ||
        opsys != ZIP_OPSYS_UNIX)
        return false;
    // Unix archives keep the mode in the upper 16 bits: 0x81ED0000 gives 0x81ED, octal 100755, a
    // plain file with rwxr-xr-x. A mode of 0 counts as none stored.
    mode = static_cast<mode_t>(attributes >> 16);
    return mode != 0;
}

// Removes what an unpack made, newest first.
class Made {
public:
    void File(const std::string& path) { m_paths.emplace_back(path, false); }
    void Folder(const std::string& path) { m_paths.emplace_back(path, true); }
    void Undo() {
        // Going backwards removes a folder's contents before the folder. rmdir fails on a folder
        // that holds anything else, which then stays.
        for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it)
            it->second ? ::rmdir(it->first.c_str()) : ::unlink(it->first.c_str());
        m_paths.clear();
    }

private:
    // The flag is true for a folder and picks rmdir over unlink.
    std::vector<std::pair<std::string, bool>> m_paths;
};

// Makes each missing folder of relative (a '/'-separated path) below base; an existing step must be a
// real folder, never a link.
bool MakeFolders(const std::string& base, const std::string& relative, Made& made, std::string& error) {
    std::string path = base;
    std::size_t start = 0;
    // Walks one component at a time: base "/x/" with "a/b" tests "/x/a", then "/x/a/b". An empty
    // relative ends at once; base itself is never made here, so it has to exist.
    while (start < relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos)
            slash = relative.size();
        path += relative.substr(start, slash - start);
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = "not a folder: " + path;
                return false;
            }
        } else if (::mkdir(path.c_str(), 0755) == 0) {
            made.Folder(path);
        } else {
            error = "cannot create " + path;
            return false;
        }
        path += '/';
        start = slash + 1;
    }
    return true;
}

// Copies one file entry to path, whose parent folders must be there already. On false the caller
// runs Undo, so a half-written new file is not cleaned up here.
bool WriteEntry(zip_t* archive, const Entry& entry, const std::string& path, Made& made, std::string& error) {
    struct stat st;
    bool existed = ::lstat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) {
        error = "not a plain file: " + path;
        return false;
    }
    zip_file_t* in = zip_fopen_index(archive, entry.index, 0);
    if (!in) {
        error = "cannot read " + entry.relative + ": " + zip_strerror(archive);
        return false;
    }
    // O_NOFOLLOW makes the open fail if a link has appeared at path since the lstat above. The
    // mode applies, less the umask, only to a newly made file; an existing one keeps its
    // permissions.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, entry.mode);
    if (fd < 0) {
        zip_fclose(in);
        error = "cannot write " + path;
        return false;
    }
    // Recorded before the first write, so a partial file is undone too. A file that was there
    // before is not recorded, and Undo never deletes it.
    if (!existed)
        made.File(path);
    char buffer[65536];
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        // libzip also reports a checksum mismatch this way, and only at the end of the data, when
        // the earlier blocks are already written.
        if (n < 0) {
            error = "damaged entry " + entry.relative + ": " + zip_file_strerror(in);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        const char* p = buffer;
        std::size_t left = static_cast<std::size_t>(n);
        // write may take fewer bytes than asked or be interrupted by a signal, so the rest is
        // offered again until the block is out.
        while (ok && left > 0) {
            ssize_t w = ::write(fd, p, left);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                error = "cannot write " + path;
                ok = false;
                break;
            }
            p += w;
            left -= static_cast<std::size_t>(w);
        }
        if (!ok)
            break;
    }
    zip_fclose(in);
    // Some file systems report a failed write only on close. An earlier error keeps its own text.
    if (::close(fd) != 0 && ok) {
        error = "cannot write " + path;
        ok = false;
    }
    return ok;
}

bool Unzip(zip_t* archive, const std::string& target, const std::vector<std::string>& reserved,
           std::string& error) {
    std::string base = target;
    if (base.empty() || base.back() != '/')
        base += '/';
    zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<Entry> entries;
    // Every name is checked before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        Entry entry;
        entry.index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive, entry.index, ZIP_FL_ENC_GUESS);
        if (!name || !SafeEntryName(name, entry.relative)) {
            error = std::string("refused entry name: ") + (name ? name : "(unreadable)");
            return false;
        }
        // Compares the normalised name, so "./conf/a" and "conf/a" both give "conf". Without a
        // '/', find returns npos and substr takes the whole name.
        std::string first = entry.relative.substr(0, entry.relative.find('/'));
        for (const std::string& own : reserved) {
            if (first == own) {
                error = "refused entry naming a file of the target: " + std::string(name);
                return false;
            }
        }
        entry.folder = entry.relative.back() == '/';
        mode_t mode = 0;
        // An entry without a unix mode is a folder only if its name ends in a separator, and as a
        // file it gets 0644.
        if (UnixMode(archive, entry.index, mode)) {
            mode_t type = mode & S_IFMT;
            if (type == S_IFDIR)
                entry.folder = true;
            else if (type != 0 && type != S_IFREG) {
                error = "refused link or special entry: " + std::string(name);
                return false;
            }
            // Only the execute bits matter: 0750 becomes 0755 and 0600 stays 0644. Set-user-id and
            // similar bits are dropped.
            if (mode & 0111)
                entry.mode = 0755;
        }
        // A folder known only by its mode lacks the trailing '/', which the second pass strips
        // without looking.
        if (entry.folder && entry.relative.back() != '/')
            entry.relative += '/';
        entries.push_back(entry);
    }
    Made made;
    for (const Entry& entry : entries) {
        std::string relative = entry.relative;
        if (entry.folder)
            relative.pop_back();
        std::size_t slash = relative.rfind('/');
        // For the file "a/b/c.txt" this is "a/b", for "c.txt" it is empty, and for the folder
        // "a/b/" it is "a/b" itself, so MakeFolders does all the work for folders.
        std::string parents =
            entry.folder ? relative : (slash == std::string::npos ? "" : relative.substr(0, slash));
        if (!MakeFolders(base, parents, made, error) ||
            (!entry.folder && !WriteEntry(archive, entry, base + relative, made, error))) {
            made.Undo();
            return false;
        }
    }
    return true;
}

// Takes over the archive and releases it on success and failure alike; zip_discard closes without
// writing anything back.
bool Finish(zip_t* archive, const std::string& target, const std::vector<std::string>& reserved,
            std::string& error) {
    bool ok = Unzip(archive, target, reserved, error);
    zip_discard(archive);
    return ok;
}

} // namespace

// Rebuilds the name from its components: "a\.\b//c" becomes "a/b/c". A ".." is refused wherever it
// stands, even in "a/../b", which would end up inside the folder.
bool SafeEntryName(const std::string& stored, std::string& relative) {
    relative.clear();
    if (stored.empty() || stored.front() == '/' || stored.front() == '\\')
        return false;
    // Refuses "C:x", and with it any name whose second character is a colon.
    if (stored.size() >= 2 && stored[1] == ':')
        return false;
    if (stored.find('\0') != std::string::npos)
        return false;
    std::string name = stored;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    bool folder = name.back() == '/';
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".") {
            if (!relative.empty())
                relative += '/';
            relative += part;
        }
        start = slash + 1;
    }
    if (folder)
        relative += '/';
    // A name such as "." leaves no component and is refused.
    return !relative.empty();
}

bool UnzipFile(const std::string& archivePath, const std::string& target, std::string& error) {
    return UnzipFile(archivePath, target, {}, error);
}

bool UnzipFile(const std::string& archivePath, const std::string& target,
               const std::vector<std::string>& reserved, std::string& error) {
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks on the archive's structure, so a contradictory one
    // already fails to open.
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = std::string("cannot open archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    return Finish(archive, target, reserved, error);
}

bool UnzipBuffer(const void* data, std::size_t size, const std::string& target, std::string& error) {
    zip_error_t e;
    zip_error_init(&e);
    // The 0 tells libzip not to free data. It reads straight from the caller's buffer, which must
    // stay valid until this function returns.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &e);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
    if (!archive) {
        // A failed open does not take over the source, so it is freed here; after a successful
        // open the archive owns it.
        if (source)
            zip_source_free(source);
        error = std::string("cannot open archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    zip_error_fini(&e);
    return Finish(archive, target, {}, error);
}

} // namespace vexa::update
