/*
 * Parses the central directory once, on opening, and later streams single entries out of the
 * archive. The open calls end in Attach, which hands the byte source to ReadDirectory and closes
 * the reader again when that fails. ExtractTo and ExtractToMemory both go through ReadData, which
 * finds the data, decrypts, decompresses and checks size and CRC while passing chunks to a
 * callback. Calls share m_in, m_out and m_error, so one reader serves one extraction at a time,
 * and a callback must not start another on the same reader.
 */
#include "platform/zip/zip_reader.h"

#include "platform/zip/entry_name.h"
#include "platform/zip/traditional_cipher.h"
#include "platform/zip/zip_format.h"

#include <bzlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace vexa::zip {

using namespace format;

namespace {

// Owns one decompressor for the length of an entry.
class Inflater {
public:
    // Negative window bits select raw deflate, because zip entries carry no zlib header or
    // trailer. A stored entry needs no decompressor and is ready at once.
    explicit Inflater(std::uint16_t method) : m_method(method) {
        if (method == kDeflated)
            m_ready = inflateInit2(&m_z, -MAX_WBITS) == Z_OK;
        else if (method == kBzip2)
            m_ready = BZ2_bzDecompressInit(&m_bz, 0, 0) == BZ_OK;
        else
            m_ready = true;
    }
    // Only a stream whose start succeeded is ended, with the call that belongs to its method.
    ~Inflater() {
        if (m_ready && m_method == kDeflated)
            inflateEnd(&m_z);
        else if (m_ready && m_method == kBzip2)
            BZ2_bzDecompressEnd(&m_bz);
    }
    // Not copyable: the library state belongs to this one stream object, and a copy would end it
    // twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ready() const { return m_ready; }
    bool Ended() const { return m_ended; }

    // Feeds one block of compressed bytes, handing out what it decompresses; false on damaged data or
    // when emit refuses.
    template <class Emit>
    bool Feed(std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out, Emit&& emit) {
        if (m_method == kStored)
            return emit(in, size);
        if (m_ended)
            return true; // bytes past the end of the stream are ignored
        if (m_method == kDeflated) {
            m_z.next_in = in;
            m_z.avail_in = static_cast<uInt>(size);
            for (;;) {
                m_z.next_out = out.data();
                m_z.avail_out = static_cast<uInt>(out.size());
                int r = inflate(&m_z, Z_NO_FLUSH);
                // Z_BUF_ERROR only means that no progress was possible, as when the round before
                // used up the input and filled out exactly. It is not damage.
                if (r != Z_OK && r != Z_BUF_ERROR && r != Z_STREAM_END)
                    return false;
                std::size_t have = out.size() - m_z.avail_out;
                if (have > 0 && !emit(out.data(), have))
                    return false;
                if (r == Z_STREAM_END) {
                    m_ended = true;
                    return true;
                }
                // Room left in out shows that the input is used up. A full buffer may hide more
                // pending output, so the loop goes round again.
                if (m_z.avail_out != 0)
                    return true;
            }
        }
        m_bz.next_in = reinterpret_cast<char*>(in);
        m_bz.avail_in = static_cast<unsigned>(size);
        for (;;) {
            m_bz.next_out = reinterpret_cast<char*>(out.data());
            m_bz.avail_out = static_cast<unsigned>(out.size());
            int r = BZ2_bzDecompress(&m_bz);
            if (r != BZ_OK && r != BZ_STREAM_END)
                return false;
            std::size_t have = out.size() - m_bz.avail_out;
            if (have > 0 && !emit(out.data(), have))
                return false;
            if (r == BZ_STREAM_END) {
                m_ended = true;
                return true;
            }
            // The same rule as for deflate: only a completely filled buffer calls for another
            // round on this input.
            if (m_bz.avail_out != 0)
                return true;
        }
    }

private:
    std::uint16_t m_method;
    bool m_ready = false;
    bool m_ended = false;
    z_stream m_z{};
    bz_stream m_bz{};
};

// A write may take fewer bytes than asked or be interrupted by a signal, so it repeats until all
// bytes are out. Size 0 succeeds without a call.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

ZipReader::ZipReader() = default;
ZipReader::~ZipReader() = default;

// Returns false so that callers can record the reason and leave in one statement.
bool ZipReader::Fail(std::string what) {
    m_error = std::move(what);
    return false;
}

bool ZipReader::Open(const std::string& path) {
    Close();
    auto source = FileSource::Open(path);
    if (!source)
        return Fail("cannot open the archive file");
    return Attach(std::move(source));
}

bool ZipReader::OpenMemory(const void* data, std::size_t size) {
    Close();
    return Attach(std::make_unique<MemorySource>(data, size));
}

bool ZipReader::OpenMemory(std::vector<std::uint8_t> data) {
    Close();
    return Attach(std::make_unique<MemorySource>(std::move(data)));
}

// Leaves m_error alone, because Attach closes after a failed ReadDirectory and the caller still
// has to read the reason. Password and progress callback also carry over to the next archive.
void ZipReader::Close() {
    m_source.reset();
    m_entries.clear();
    m_shift = 0;
}

bool ZipReader::Attach(std::unique_ptr<ByteSource> source) {
    m_source = std::move(source);
    m_error.clear();
    if (!ReadDirectory()) {
        Close();
        return false;
    }
    return true;
}

int ZipReader::FindEntry(std::string_view name) const {
    // With duplicate names the first in directory order wins. The index fits an int, as the
    // directory count is a 16-bit field.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool ZipReader::ReadDirectory() {
    const std::uint64_t size = m_source->Size();
    if (size < kEndOfCentralDirSize)
        return Fail("not a zip archive");
    // The end record is 22 bytes plus a comment of up to 65535, so it must start within the last
    // 65557 bytes.
    const std::size_t tail =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndOfCentralDirSize + kMaxComment));
    std::vector<std::uint8_t> buf(tail);
    if (!m_source->ReadAt(size - tail, buf.data(), tail))
        return Fail("cannot read the archive");

    // The end record is the last signature whose comment fits in what follows it.
    std::size_t at = tail;
    // The first position tried is tail - 22, the last where a whole record fits: 100 in a tail of
    // 122 bytes. Testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = tail - kEndOfCentralDirSize + 1; i-- > 0;) {
        if (Get32(&buf[i]) == kEndOfCentralDirSig && i + kEndOfCentralDirSize + Get16(&buf[i + 20]) <= tail) {
            at = i;
            break;
        }
    }
    if (at == tail)
        return Fail("no end of central directory: not a zip archive, or truncated");
    const std::uint8_t* end = &buf[at];
    const std::uint64_t endPos = size - tail + at;

    // The 64-bit locator takes the 20 bytes directly before the end record, so its signature alone
    // tells that the extensions are in use.
    if (endPos >= kZip64LocatorSize) {
        std::uint8_t loc[4];
        if (m_source->ReadAt(endPos - kZip64LocatorSize, loc, 4) && Get32(loc) == kZip64LocatorSig)
            return Fail("archive uses the 64-bit extensions");
    }
    const std::uint16_t disk = Get16(end + 4), cdDisk = Get16(end + 6);
    const std::uint16_t countHere = Get16(end + 8), count = Get16(end + 10);
    const std::uint32_t cdSize = Get32(end + 12), cdOffset = Get32(end + 16);
    if (disk != 0 || cdDisk != 0 || countHere != count)
        return Fail("multi-volume archives are not supported");
    // Compared in this order, endPos - cdSize cannot wrap below zero, and the shift computed next
    // cannot either.
    if (cdSize > endPos || cdOffset > endPos - cdSize)
        return Fail("central directory out of range: truncated or damaged archive");
    // The directory ends where the end record starts, which shows its real place. With endPos 350,
    // size 50 and a recorded offset of 200 it starts at 300, so 100 bytes precede the archive and
    // are added to the entry offsets.
    m_shift = endPos - cdSize - cdOffset;

    std::vector<std::uint8_t> cd(cdSize);
    if (!m_source->ReadAt(endPos - cdSize, cd.data(), cdSize))
        return Fail("cannot read the central directory");

    // The count is only a claim: room for no more headers than the directory's bytes can hold.
    m_entries.reserve(std::min<std::size_t>(count, cdSize / kCentralHeaderSize));
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count; ++n) {
        // pos never passes cd.size(), since the length check below covers each step forward, so
        // this subtraction cannot wrap.
        if (cd.size() - pos < kCentralHeaderSize)
            return Fail("central directory truncated");
        const std::uint8_t* h = &cd[pos];
        const std::uint32_t sig = Get32(h);
        if (sig != kCentralHeaderSig && sig != kCentralHeaderSigOV)
            return Fail("bad central directory header");
        const std::size_t nameLen = Get16(h + 28), extraLen = Get16(h + 30), commentLen = Get16(h + 32);
        if (cd.size() - pos - kCentralHeaderSize < nameLen + extraLen + commentLen)
            return Fail("central directory truncated");
        EntryInfo e;
        e.versionMadeBy = Get16(h + 4);
        e.flags = Get16(h + 8);
        e.method = Get16(h + 10);
        e.dosTime = Get16(h + 12);
        e.dosDate = Get16(h + 14);
        e.crc32 = Get32(h + 16);
        e.compressedSize = Get32(h + 20);
        e.uncompressedSize = Get32(h + 24);
        e.externalAttributes = Get32(h + 38);
        e.localHeaderOffset = Get32(h + 42);
        e.name.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameLen);
        // kMaxSize in one of these fields is a marker for a 64-bit record, not a real value.
        if (e.compressedSize == kMaxSize || e.uncompressedSize == kMaxSize || e.localHeaderOffset == kMaxSize)
            return Fail("archive uses the 64-bit extensions");
        m_entries.push_back(std::move(e));
        pos += kCentralHeaderSize + nameLen + extraLen + commentLen;
    }
    return true;
}

// The one path by which entry data leaves the archive. Size and CRC are only known to match at the
// end, when out has already received the chunks, so a caller must discard them if this returns
// false.
bool ZipReader::ReadData(std::size_t index, const ChunkFn& out) {
    if (!m_source)
        return Fail("no archive is open");
    if (index >= m_entries.size())
        return Fail("no such entry");
    const EntryInfo& e = m_entries[index];
    if (e.flags & kFlagStrongEncryption)
        return Fail("unsupported encryption");
    if (e.method != kStored && e.method != kDeflated && e.method != kBzip2)
        return Fail("unsupported compression method");

    std::uint8_t local[kLocalHeaderSize];
    const std::uint64_t headerPos = m_shift + e.localHeaderOffset;
    if (!m_source->ReadAt(headerPos, local, sizeof local))
        return Fail("local header out of range: truncated archive");
    if (Get32(local) != kLocalHeaderSig && Get32(local) != kLocalHeaderSigOV)
        return Fail("bad local header");
    // The name and extra lengths come from the local header, as its extra field may differ in
    // length from the central one. With lengths 8 and 4 the data starts 42 bytes after the header.
    // The data size comes from the directory, because the local field may be zero when a data
    // descriptor follows.
    std::uint64_t pos = headerPos + kLocalHeaderSize + Get16(local + 26) + Get16(local + 28);
    std::uint64_t remaining = e.compressedSize;
    // Checking pos first keeps the subtraction from wrapping.
    if (pos > m_source->Size() || remaining > m_source->Size() - pos)
        return Fail("entry data out of range: truncated archive");

    std::optional<TraditionalCipher> cipher;
    if (e.IsEncrypted()) {
        if (m_password.empty())
            return Fail("entry is encrypted and no password is set");
        std::uint8_t head[TraditionalCipher::kHeaderSize];
        if (remaining < sizeof head || !m_source->ReadAt(pos, head, sizeof head))
            return Fail("encryption header truncated");
        cipher.emplace(m_password);
        // Decrypting the header also moves the keys to where the entry's data begins, so it cannot
        // be left out even though only its last byte is compared.
        cipher->Decrypt(head, sizeof head);
        // With a data descriptor the check byte comes from the time, the CRC being unknown up front.
        const std::uint8_t check = (e.flags & kFlagDataDescriptor) ? static_cast<std::uint8_t>(e.dosTime >> 8)
                                                                   : static_cast<std::uint8_t>(e.crc32 >> 24);
        // One byte matches by chance for about 1 in 256 wrong passwords. Those show up later as
        // damaged data or a CRC mismatch.
        if (head[sizeof head - 1] != check)
            return Fail("wrong password");
        pos += sizeof head;
        remaining -= sizeof head;
    }
    // Stored data keeps its length once the encryption header is taken off: 100 bytes, encrypted,
    // have a compressed size of 112 and leave 100 here.
    if (e.method == kStored && remaining != e.uncompressedSize)
        return Fail("damaged entry: sizes disagree");

    Inflater inflater(e.method);
    if (!inflater.Ready())
        return Fail("cannot start decompression");
    m_in.resize(kBufferSize);
    m_out.resize(kBufferSize);

    std::uint64_t produced = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool refused = false;
    auto emit = [&](const std::uint8_t* data, std::size_t size) {
        produced += size;
        // Output beyond the declared size stops before it reaches the callback. refused stays
        // false, so it is reported as damage and not as a stop by the caller.
        if (produced > e.uncompressedSize)
            return false;
        crc = crc32(crc, data, static_cast<uInt>(size));
        if (!out(data, size) || (m_progress && !m_progress(produced))) {
            refused = true;
            return false;
        }
        return true;
    };
    // Ends with the input or with the compressed stream, whichever comes first. A stored entry
    // never sets Ended and runs until remaining is 0.
    while (remaining > 0 && !inflater.Ended()) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kBufferSize));
        if (!m_source->ReadAt(pos, m_in.data(), n))
            return Fail("entry data truncated");
        pos += n;
        remaining -= n;
        // Decryption comes before decompression, the reverse of the writer, and takes the blocks
        // in file order because the keys depend on the bytes before.
        if (cipher)
            cipher->Decrypt(m_in.data(), n);
        if (!inflater.Feed(m_in.data(), n, m_out, emit)) {
            // The public calls clear m_error first, so text found here was set by the callback,
            // such as a failed disk write, and is kept. Otherwise the callback or the progress
            // function merely stopped.
            if (refused)
                return Fail(m_error.empty() ? "extraction stopped" : m_error);
            return Fail("damaged entry data");
        }
    }
    // Catches a compressed stream cut short, including one with no bytes at all.
    if (e.method != kStored && !inflater.Ended())
        return Fail("damaged entry data: stream incomplete");
    if (produced != e.uncompressedSize)
        return Fail("damaged entry: size differs");
    if (crc != e.crc32)
        return Fail(e.IsEncrypted() ? "damaged entry or wrong password: CRC differs"
                                    : "damaged entry: CRC differs");
    return true;
}

// Bytes appended before a failure stay in out.
bool ZipReader::ExtractToMemory(std::size_t index, std::vector<std::uint8_t>& out) {
    m_error.clear();
    return ReadData(index, [&](const std::uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    });
}

bool ZipReader::ExtractTo(std::size_t index, const std::string& folder) {
    m_error.clear();
    if (!m_source)
        return Fail("no archive is open");
    if (index >= m_entries.size())
        return Fail("no such entry");
    const EntryInfo& e = m_entries[index];
    if (e.IsSymlink())
        return Fail("link entries are refused: " + e.name);
    const bool isDir = e.IsDirectory();
    std::vector<std::string> parts;
    if (!SplitEntryName(e.name, parts)) {
        // Some tools store the archive's own top folder as "./"; that folder is there already. An entry of
        // that name carrying data is no such folder.
        if (isDir && e.uncompressedSize == 0 && NamesTopFolder(e.name))
            return true;
        return Fail("entry name reaches outside the target folder: " + e.name);
    }

    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // The last part of a file entry is the file itself: parts a, b and c.txt make the folders a
    // and a/b.
    const std::size_t dirs = isDir ? parts.size() : parts.size() - 1;
    for (std::size_t i = 0; i < dirs; ++i) {
        path += '/';
        path += parts[i];
        if (::mkdir(path.c_str(), 0777) == 0)
            continue;
        struct stat st {};
        // errno is tested before lstat can change it. lstat does not follow links, so a link to a
        // folder fails S_ISDIR and the entry is refused.
        if (errno != EEXIST || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Fail("cannot make folder for entry: " + e.name);
    }
    if (isDir)
        return true;

    path += '/';
    path += parts.back();
    // O_NOFOLLOW: an existing link of that name is never written through.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return Fail("cannot create file for entry: " + e.name);
    bool ok = ReadData(index, [&](const std::uint8_t* data, std::size_t size) {
        if (WriteFully(fd, data, size))
            return true;
        // ReadData finds this text in m_error and reports it in place of its general message.
        m_error = "cannot write file for entry: " + e.name;
        return false;
    });
    // close runs in either case, as it can report a late write error; an earlier failure keeps its
    // own message.
    if (::close(fd) != 0 && ok)
        ok = Fail("cannot write file for entry: " + e.name);
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

} // namespace vexa::zip
