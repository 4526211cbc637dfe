/*
 * Writes an archive front to back: an added entry goes to the sink at once, and Close appends the
 * central directory from the remembered entries. AddFile, AddData and AddDirectory differ in the
 * attributes and the read callback they give AddEntry, which compresses, then encrypts, then
 * writes. The order of calls is Create or CreateInMemory, the adds, then Close; without Close the
 * sink is dropped unfinished. m_broken marks an entry begun but not completed, after which further
 * adds and Close fail.
 */
#include "platform/zip/zip_writer.h"

#include "platform/os/utf8.h"
#include "platform/zip/entry_name.h"
#include "platform/zip/traditional_cipher.h"
#include "platform/zip/zip_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

namespace vexa::zip {

using namespace format;

namespace {

// The high byte, 3, names a Unix host. EntryInfo looks for it before it reads a file mode from the
// attributes.
constexpr std::uint16_t kMadeByUnix = (3u << 8) | 30u;
constexpr std::uint64_t kSmallFile = 5; // smaller files are stored: deflate cannot win there

// Version 2.0 is needed for deflate, traditional encryption and folders; a plain stored file needs
// only 1.0.
std::uint16_t VersionNeeded(const EntryInfo& e) {
    return (e.method == kDeflated || e.IsEncrypted() || e.IsDirectory()) ? 20 : 10;
}

class Deflater {
public:
    explicit Deflater(int level) {
        // Negative window bits leave out the zlib header and trailer, matching the raw inflate of
        // the reader.
        m_ready = deflateInit2(&m_z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (m_ready)
            deflateEnd(&m_z);
    }
    // Not copyable, as zlib's state refers back to its own z_stream.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    bool Ready() const { return m_ready; }
    z_stream& Stream() { return m_z; }

private:
    z_stream m_z{};
    bool m_ready = false;
};

void RandomBytes(std::uint8_t* data, std::size_t size) {
    static thread_local std::mt19937 gen{std::random_device{}()};
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(gen() >> 24);
}

} // namespace

ZipWriter::ZipWriter() = default;

ZipWriter::~ZipWriter() {
    Abandon();
}

bool ZipWriter::Fail(std::string what) {
    m_error = std::move(what);
    return false;
}

// Entries and the broken mark of an earlier archive are cleared here, so one writer can make
// several archives in turn.
bool ZipWriter::Begin(std::unique_ptr<ByteSink> sink, HeaderForm form) {
    m_sink = std::move(sink);
    m_form = form;
    m_entries.clear();
    m_broken = false;
    m_error.clear();
    return true;
}

bool ZipWriter::Create(const std::string& path, HeaderForm form) {
    Abandon();
    auto sink = FileSink::Create(path);
    if (!sink)
        return Fail("cannot create the archive file");
    return Begin(std::move(sink), form);
}

bool ZipWriter::CreateInMemory(std::vector<std::uint8_t>& target, HeaderForm form) {
    Abandon();
    return Begin(std::make_unique<MemorySink>(target), form);
}

// Lets the sink go without Finish. With m_sink empty, adding and closing are refused until the
// next Create or CreateInMemory.
void ZipWriter::Abandon() {
    m_sink.reset();
}

bool ZipWriter::AddFile(const std::string& diskPath, const std::string& entryName) {
    int fd = ::open(diskPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail("cannot open file to add: " + diskPath);
    // fstat asks the opened descriptor, so size, time and mode belong to the very file that is
    // read, even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail("not a regular file: " + diskPath);
    }
    bool ok =
        AddEntry(entryName, false, static_cast<std::uint64_t>(st.st_size), st.st_mtime,
                 S_IFREG | (st.st_mode & 07777), [fd](std::uint8_t* data, std::size_t size) -> long long {
                     for (;;) {
                         ssize_t got = ::read(fd, data, size);
                         if (got < 0 && errno == EINTR)
                             continue;
                         return got;
                     }
                 });
    ::close(fd);
    return ok;
}

// An mtime of 0 stands for the current time.
bool ZipWriter::AddData(const std::string& entryName, const void* data, std::size_t size, std::time_t mtime) {
    std::size_t offset = 0;
    auto* bytes = static_cast<const std::uint8_t*>(data);
    return AddEntry(entryName, false, size, mtime ? mtime : std::time(nullptr), S_IFREG | 0644,
                    [&](std::uint8_t* out, std::size_t room) -> long long {
                        // Hands out the data in pieces: 70000 bytes come as 65536, then 4464, then
                        // 0 for the end. With size 0 nothing is copied, so data may be null.
                        std::size_t n = std::min(room, size - offset);
                        if (n > 0)
                            std::memcpy(out, bytes + offset, n);
                        offset += n;
                        return static_cast<long long>(n);
                    });
}

bool ZipWriter::AddDirectory(const std::string& entryName, std::time_t mtime) {
    return AddEntry(entryName, true, 0, mtime ? mtime : std::time(nullptr), S_IFDIR | 0755,
                    [](std::uint8_t*, std::size_t) -> long long { return 0; });
}

// read returns the number of bytes delivered, 0 at the end and a negative value on failure.
// Refusals before m_broken is set write nothing and leave the archive usable; a later failure is
// final for it.
bool ZipWriter::AddEntry(const std::string& entryName, bool isDir, std::uint64_t size, std::time_t mtime,
                         std::uint32_t unixMode, const ReadFn& read) {
    if (!m_sink)
        return Fail("no archive is being written");
    if (m_broken)
        return Fail("archive already failed");
    if (m_entries.size() >= kMaxEntries)
        return Fail("too many entries for the archive format");
    // 0xFFFFFFFF in a size or offset field means "see the 64-bit record": the largest value written is
    // one less, or readers would look for a record that is not there.
    if (size >= kMaxSize)
        return Fail("file too large for the archive format: " + entryName);

    EntryInfo e;
    e.name = entryName;
    std::replace(e.name.begin(), e.name.end(), '\\', '/');
    // The trailing slash marks a folder to readers, so "logs" is stored as "logs/".
    if (isDir && (e.name.empty() || e.name.back() != '/'))
        e.name += '/';
    if (e.name.empty() || e.name.size() > 0xFFFF)
        return Fail("bad entry name");
    const std::uint64_t offset = m_sink->Position();
    if (offset >= kMaxSize)
        return Fail("archive too large for the archive format");

    // Folders and empty files have no data to encrypt and stay plain even with a password set.
    const bool encrypt = !isDir && size > 0 && !m_password.empty();
    e.versionMadeBy = kMadeByUnix;
    e.method = (isDir || size < kSmallFile) ? kStored : kDeflated;
    // An encryption header precedes the data, when the CRC is still unknown. The descriptor flag
    // makes readers take the check byte from the time instead and announces the sizes after the
    // data.
    e.flags = encrypt ? (kFlagEncrypted | kFlagDataDescriptor) : 0;
    // A name kept in a legacy code page is stored without the flag, as readers then take it for one.
    if (std::any_of(e.name.begin(), e.name.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
        vexa::os::IsUtf8(e.name))
        e.flags |= kFlagUtf8;
    ToDosTime(mtime, e.dosTime, e.dosDate);
    // A file of mode 0100644 gives 0x81A40000; a folder of mode 040755 gives 0x41ED0010 with the
    // DOS bit.
    e.externalAttributes = (unixMode << 16) | (isDir ? kDosDirectory : 0);
    e.localHeaderOffset = static_cast<std::uint32_t>(offset);

    // From here on a failure leaves a partial entry: the archive cannot be completed.
    m_broken = true;
    // CRC and sizes stay zero in this header. They are filled in afterwards, or follow in the
    // descriptor of an encrypted entry.
    std::uint8_t h[kLocalHeaderSize] = {};
    Put32(h, m_form == HeaderForm::OV ? kLocalHeaderSigOV : kLocalHeaderSig);
    Put16(h + 4, VersionNeeded(e));
    Put16(h + 6, e.flags);
    Put16(h + 8, e.method);
    Put16(h + 10, e.dosTime);
    Put16(h + 12, e.dosDate);
    Put16(h + 26, static_cast<std::uint16_t>(e.name.size()));
    if (!m_sink->Write(h, sizeof h) || !m_sink->Write(e.name.data(), e.name.size()))
        return Fail("cannot write the archive");

    std::optional<TraditionalCipher> cipher;
    std::uint64_t compressed = 0;
    if (encrypt) {
        std::uint8_t head[TraditionalCipher::kHeaderSize];
        RandomBytes(head, sizeof head);
        // The last header byte repeats the high byte of the time, which ReadData compares to
        // detect a wrong password.
        head[sizeof head - 1] = static_cast<std::uint8_t>(e.dosTime >> 8);
        cipher.emplace(m_password);
        cipher->Encrypt(head, sizeof head);
        if (!m_sink->Write(head, sizeof head))
            return Fail("cannot write the archive");
        // The header counts as compressed data, so the directory's size covers it.
        compressed += sizeof head;
    }

    std::optional<Deflater> deflater;
    if (e.method == kDeflated) {
        deflater.emplace(m_level);
        if (!deflater->Ready())
            return Fail("cannot start compression");
    }
    m_in.resize(kBufferSize);
    m_out.resize(kBufferSize);
    auto emit = [&](std::uint8_t* data, std::size_t n) {
        // Encrypts in place, which overwrites the caller's buffer. It must see the bytes in
        // writing order, as the cipher carries its keys along.
        if (cipher)
            cipher->Encrypt(data, n);
        compressed += n;
        return m_sink->Write(data, n);
    };

    std::uint64_t total = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    // The read that returns 0 also has work to do: it makes deflate finish its stream before the
    // loop ends.
    for (;;) {
        long long n = read(m_in.data(), m_in.size());
        if (n < 0)
            return Fail("cannot read file to add: " + entryName);
        total += static_cast<std::uint64_t>(n);
        // Counts the bytes really read, since a file can grow after its size was taken.
        if (total >= kMaxSize)
            return Fail("file too large for the archive format: " + entryName);
        // The CRC covers the plain bytes, so it comes before emit, which may encrypt m_in itself
        // for a stored entry.
        crc = crc32(crc, m_in.data(), static_cast<uInt>(n));
        if (!deflater) {
            if (n == 0)
                break;
            if (!emit(m_in.data(), static_cast<std::size_t>(n)))
                return Fail("cannot write the archive");
        } else {
            z_stream& z = deflater->Stream();
            z.next_in = m_in.data();
            z.avail_in = static_cast<uInt>(n);
            const int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
            int r;
            // A filled output buffer may mean more is pending, so deflate runs until it leaves
            // room. By then it has taken the whole input block.
            do {
                z.next_out = m_out.data();
                z.avail_out = static_cast<uInt>(m_out.size());
                r = deflate(&z, flush);
                if (r == Z_STREAM_ERROR)
                    return Fail("compression failed");
                std::size_t have = m_out.size() - z.avail_out;
                if (have > 0 && !emit(m_out.data(), have))
                    return Fail("cannot write the archive");
            } while (z.avail_out == 0);
            if (n == 0) {
                if (r != Z_STREAM_END)
                    return Fail("compression failed");
                break;
            }
        }
        if (m_progress && !m_progress(total))
            return Fail("adding stopped");
    }
    // Checked apart from total, as the encryption header and incompressible data can make the
    // entry larger than its source.
    if (compressed >= kMaxSize)
        return Fail("entry too large for the archive format: " + entryName);
    e.crc32 = static_cast<std::uint32_t>(crc);
    e.compressedSize = static_cast<std::uint32_t>(compressed);
    e.uncompressedSize = static_cast<std::uint32_t>(total);

    std::uint8_t sizes[16];
    Put32(sizes, kDataDescriptorSig);
    Put32(sizes + 4, e.crc32);
    Put32(sizes + 8, e.compressedSize);
    Put32(sizes + 12, e.uncompressedSize);
    // Unencrypted entries get CRC and sizes patched into the local header, whose CRC field starts
    // at byte 14: for an entry at offset 100, bytes 114 to 125. Encrypted ones get a 16-byte
    // descriptor, signature included, after the data.
    bool ok = encrypt ? m_sink->Write(sizes, 16) : m_sink->WriteAt(offset + 14, sizes + 4, 12);
    if (!ok)
        return Fail("cannot write the archive");
    // Remembered only once the entry is complete, so the directory lists no partial one.
    m_entries.push_back(std::move(e));
    m_broken = false;
    return true;
}

bool ZipWriter::Close() {
    if (!m_sink)
        return Fail("no archive is being written");
    if (m_broken) {
        Abandon();
        return Fail("archive already failed");
    }
    // Taken before the first directory header is written, as both the directory's offset and its
    // size derive from it.
    const std::uint64_t cdStart = m_sink->Position();
    if (cdStart >= kMaxSize) {
        Abandon();
        return Fail("archive too large for the archive format");
    }
    bool ok = true;
    for (const EntryInfo& e : m_entries) {
        std::uint8_t h[kCentralHeaderSize] = {};
        Put32(h, m_form == HeaderForm::OV ? kCentralHeaderSigOV : kCentralHeaderSig);
        Put16(h + 4, e.versionMadeBy);
        Put16(h + 6, VersionNeeded(e));
        Put16(h + 8, e.flags);
        Put16(h + 10, e.method);
        Put16(h + 12, e.dosTime);
        Put16(h + 14, e.dosDate);
        Put32(h + 16, e.crc32);
        Put32(h + 20, e.compressedSize);
        Put32(h + 24, e.uncompressedSize);
        Put16(h + 28, static_cast<std::uint16_t>(e.name.size()));
        Put32(h + 38, e.externalAttributes);
        Put32(h + 42, e.localHeaderOffset);
        // After the first failed write, ok keeps the remaining ones from running.
        ok = ok && m_sink->Write(h, sizeof h) && m_sink->Write(e.name.data(), e.name.size());
    }
    const std::uint64_t cdSize = m_sink->Position() - cdStart;
    if (cdSize >= kMaxSize) {
        Abandon();
        return Fail("archive too large for the archive format");
    }
    std::uint8_t end[kEndOfCentralDirSize] = {};
    Put32(end, kEndOfCentralDirSig);
    // Both counts are equal and the disk numbers stay zero, which marks a single-volume archive.
    // AddEntry's limit of 65535 entries keeps the count within 16 bits.
    Put16(end + 8, static_cast<std::uint16_t>(m_entries.size()));
    Put16(end + 10, static_cast<std::uint16_t>(m_entries.size()));
    Put32(end + 12, static_cast<std::uint32_t>(cdSize));
    Put32(end + 16, static_cast<std::uint32_t>(cdStart));
    ok = ok && m_sink->Write(end, sizeof end);
    // Finish stands first so that it runs even after a failed write; the result is still a failure
    // then.
    ok = m_sink->Finish() && ok;
    m_sink.reset();
    return ok ? true : Fail("cannot write the archive");
}

} // namespace vexa::zip
