/*
 * Converts between AppleDouble bytes and entries in memory, and reads and writes those bytes as
 * the "._" file beside an item. Reading goes from the item's path to the sidecar's path, then a
 * bounded read of the whole file, then Parse; writing runs Build and renames a finished copy into
 * place. Changing one entry means ReadSidecar, Set or Remove, then WriteSidecar, which carries the
 * filler and unknown entries along. WriteSidecar does not look at the old contents, so a Foreign
 * answer must be heeded before calling it.
 */
#include "platform/carbon/AppleDouble.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/carbon/Files.h"

namespace platform::carbon {
namespace {

uint32_t ReadU32(const uint8_t* p)
{
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 does not fit
    // an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// Reads the whole file when it is a regular file of at most kMaxSidecarSize
// bytes; errno tells why not.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes)
{
    // O_NOFOLLOW makes a symbolic link fail here with an error other than ENOENT, so ReadSidecar
    // reports it as Foreign.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && uint64_t(info.st_size) > kMaxSidecarSize) {
        errno = EFBIG;
        ok = false;
    }
    bytes.clear();
    if (ok) {
        // Read as bytes arrive, never more than the limit; room for the
        // size the file has now is made once.
        bytes.reserve(size_t(info.st_size));
        uint8_t chunk[65536];
        for (;;) {
            const ssize_t got = read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0) break;
            // Checked for each chunk as well, since the file may have grown after fstat.
            if (bytes.size() + size_t(got) > kMaxSidecarSize) {
                errno = EFBIG;
                ok = false;
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
    }
    // close may change errno, by which ReadSidecar tells Missing from Foreign.
    const int saved = errno;
    close(fd);
    errno = saved;
    return ok;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round goes on from where the last one
        // stopped.
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += size_t(put);
    }
    return true;
}

} // namespace

std::optional<AppleDouble> AppleDouble::Parse(std::span<const uint8_t> bytes)
{
    const uint64_t size = bytes.size();
    if (size < kAppleDoubleHeaderSize || size > kMaxSidecarSize) return std::nullopt;
    const uint8_t* base = bytes.data();
    if (ReadU32(base) != kAppleDoubleMagic || ReadU32(base + 4) != kAppleDoubleVersion2) return std::nullopt;
    const uint64_t count = uint64_t(base[24]) << 8 | base[25];
    // With two entries the table ends at 26 + 2 * 12 = 50. The count has 16 bits, so this is at
    // most 786446.
    const uint64_t tableEnd = kAppleDoubleHeaderSize + count * kAppleDoubleEntrySize;
    if (tableEnd > size) return std::nullopt;

    struct Span {
        uint64_t offset, length;
        size_t index;
    };
    std::vector<Span> spans;
    spans.reserve(count);
    AppleDouble result;
    std::memcpy(result.filler, base + 8, sizeof result.filler);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* row = base + kAppleDoubleHeaderSize + i * kAppleDoubleEntrySize;
        const uint32_t id = ReadU32(row);
        // Held in 64 bits so that offset + length cannot wrap: 0xFFFFFFF0 + 0x20 would be 0x10 in
        // 32 bits and pass the size check.
        const uint64_t offset = ReadU32(row + 4), length = ReadU32(row + 8);
        if (id == 0 || offset + length > size) return std::nullopt;
        // An empty entry occupies no bytes, so its offset may even point into the header or table.
        if (length > 0 && offset < tableEnd) return std::nullopt;
        for (const Entry& seen : result.entries)
            if (seen.id == id) return std::nullopt;  // one entry per ID
        // The index leads back to the entry's place in the table after the sort by offset. Empty
        // entries stay out, or one lying inside another's range would count as an overlap.
        if (length > 0) spans.push_back({offset, length, size_t(i)});
        result.entries.push_back({id, {}});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
    // Once sorted, comparing neighbours finds any overlap. An entry at 50 of length 32 ends at 82,
    // so the next may start at 82 but not at 81; gaps are allowed.
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i - 1].offset + spans[i - 1].length > spans[i].offset) return std::nullopt;
    for (const Span& span : spans)
        result.entries[span.index].bytes.assign(base + span.offset, base + span.offset + span.length);
    return result;
}

// Offsets are computed afresh, so gaps between entries in a parsed file are gone once it is
// rebuilt.
std::vector<uint8_t> AppleDouble::Build() const
{
    std::vector<uint8_t> out;
    size_t total = kAppleDoubleHeaderSize + kAppleDoubleEntrySize * entries.size();
    for (const Entry& entry : entries) total += entry.bytes.size();
    out.reserve(total);
    PutU32(out, kAppleDoubleMagic);
    PutU32(out, kAppleDoubleVersion2);
    out.insert(out.end(), filler, filler + sizeof filler);
    out.push_back(uint8_t(entries.size() >> 8));
    out.push_back(uint8_t(entries.size()));
    // Entries of 32 and 100 bytes get offsets 50 and 82, and the file is 182 bytes long.
    uint32_t offset = uint32_t(kAppleDoubleHeaderSize + kAppleDoubleEntrySize * entries.size());
    for (const Entry& entry : entries) {
        PutU32(out, entry.id);
        PutU32(out, offset);
        PutU32(out, uint32_t(entry.bytes.size()));
        offset += uint32_t(entry.bytes.size());
    }
    // Must go through the entries in the same order as the loop above, or the offsets written
    // there point at the wrong bytes.
    for (const Entry& entry : entries) out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    return out;
}

// The pointer leads into entries, so adding or removing entries can leave it dangling. An entry
// that is present but empty gives an empty vector, not nil.
const std::vector<uint8_t>* AppleDouble::Find(uint32_t id) const
{
    for (const Entry& entry : entries)
        if (entry.id == id) return &entry.bytes;
    return nullptr;
}

void AppleDouble::Set(uint32_t id, std::vector<uint8_t> bytes)
{
    for (Entry& entry : entries) {
        if (entry.id == id) {
            entry.bytes = std::move(bytes);
            return;
        }
    }
    entries.push_back({id, std::move(bytes)});
}

void AppleDouble::Remove(uint32_t id)
{
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

std::string SidecarPathOf(const std::string& path)
{
    // Trailing slashes go first, so "a/b//" gives "a/._b"; a lone "/" is kept and ends up with an
    // empty leaf.
    std::string clean = path;
    while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    const size_t slash = clean.rfind('/');
    const std::string leaf = slash == std::string::npos ? clean : clean.substr(slash + 1);
    if (leaf.empty() || leaf == "/" || leaf == "." || leaf == "..") return std::string();
    return (slash == std::string::npos ? std::string() : clean.substr(0, slash + 1)) + "._" + leaf;
}

// The sidecar argument is assigned only when the answer is Valid; otherwise it keeps what it held.
SidecarState ReadSidecar(const std::string& path, AppleDouble& sidecar)
{
    const std::string sidecarPath = SidecarPathOf(path);
    if (sidecarPath.empty()) return SidecarState::Missing;
    std::vector<uint8_t> bytes;
    if (!ReadWhole(sidecarPath, bytes)) return errno == ENOENT ? SidecarState::Missing : SidecarState::Foreign;
    std::optional<AppleDouble> parsed = AppleDouble::Parse(bytes);
    if (!parsed) return SidecarState::Foreign;
    sidecar = std::move(*parsed);
    return SidecarState::Valid;
}

uint64_t SidecarForkLength(const std::string& path)
{
    AppleDouble sidecar;
    if (ReadSidecar(path, sidecar) != SidecarState::Valid) return 0;
    const std::vector<uint8_t>* fork = sidecar.Find(kEntryResourceFork);
    return fork ? fork->size() : 0;
}

bool HasAppleDoubleMagic(const std::string& sidecarPath)
{
    const int fd = open(sidecarPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    uint8_t head[8];
    // A file shorter than eight bytes fails, though only the first four are compared; the version
    // is left to Parse.
    const bool magic = read(fd, head, sizeof head) == ssize_t(sizeof head) && ReadU32(head) == kAppleDoubleMagic;
    close(fd);
    return magic;
}

OSErr WriteSidecar(const std::string& path, const AppleDouble& sidecar)
{
    const std::string target = SidecarPathOf(path);
    if (target.empty()) return paramErr;
    mode_t mode = 0;
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link in the sidecar's place is refused rather
    // than replaced.
    if (lstat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return permErr;
        mode = info.st_mode & 07777;
    } else if (stat(path.c_str(), &info) == 0) {
        // The owner can always read and write the new sidecar: an item of mode 0755 or 0444 gives
        // 0644 in both cases.
        mode = (info.st_mode & 0666) | 0600;
    } else {
        return OSErrFromErrno(errno);
    }
    const std::vector<uint8_t> bytes = sidecar.Build();
    std::string working;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        uint32_t random = 0;
        // Without random bytes the attempt number still gives each try a different name.
        if (getrandom(&random, sizeof random, 0) != ssize_t(sizeof random)) random = uint32_t(attempt) * 2654435761u;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", random);
        working = target + suffix;
        // O_EXCL ensures that the working copy is a new file, and a taken name leads to another
        // try. Mode 0600 keeps others out until the contents are complete.
        fd = open(working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return OSErrFromErrno(errno);
    }
    if (fd < 0) return tmfoErr;
    // fchmod sets the exact bits, which the mode given to open would not, as the umask applies
    // there.
    bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0;
    // Saved before close can overwrite the reason a write or fchmod failed.
    const int error = errno;
    ok = close(fd) == 0 && ok;
    // Both names are in one directory, so the rename replaces the old sidecar in one step, and a
    // failure before it leaves the old one as it was.
    if (ok && rename(working.c_str(), target.c_str()) == 0) return noErr;
    const int failure = ok ? errno : error;
    unlink(working.c_str());
    return failure == ENOSPC ? dskFulErr : OSErrFromErrno(failure);
}

} // namespace platform::carbon
