/*
 * Stores references to files as byte records and finds the files again, and reads and makes
 * symbolic links. The FSSpec entry points turn specs into paths and hand over to the path-based
 * functions, which do the work. Creating computes a relative path and packs it with the target's
 * device and inode. Resolving parses the bytes, rebuilds candidate paths and compares each with
 * the disk. Path arithmetic is purely textual, so the same two helpers serve both directions and
 * must stay inverses of each other.
 */
#include "platform/carbon/Aliases.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform::carbon {
namespace {

constexpr uint8_t kMagic[4] = {'O', 'X', 'a', 'l'};
constexpr uint16_t kRelativeFromBaseItself = 1;

// Appends the low bytes of the value, most significant first: Put(record, 258, 4) adds 0, 0, 1, 2.
// Higher bytes are dropped silently.
void Put(AliasRecord& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

// Reads what Put wrote. It does no bounds check, so the caller must know that the bytes are there.
uint64_t Get(const uint8_t* at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

// Empty pieces are dropped, so "/a//b/" and "a/b" both give a, b, and "/" gives an empty list.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "/a/b" gives "/a", while "/a" gives "/" rather than an empty string.
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder; a path that cannot be read
    // does not.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Where the relative path of a record made or resolved against the base starts.
std::string RelativeStart(const std::string& base, bool fromItself) { return fromItself ? base : FolderOf(base); }

} // namespace

// Skips the shared leading components, climbs out of the rest of the folder and descends to the
// target. From "/a/b/c" to "/a/d/e" one component is shared, which gives "../../d/e".
std::string RelativePathBetween(const std::string& fromFolder, const std::string& to)
{
    const std::vector<std::string> from = Components(fromFolder);
    const std::vector<std::string> target = Components(to);
    size_t common = 0;
    while (common < from.size() && common < target.size() && from[common] == target[common]) ++common;
    std::string out;
    for (size_t i = common; i < from.size(); ++i) out += "../";
    for (size_t i = common; i < target.size(); ++i) out += target[i] + (i + 1 < target.size() ? "/" : "");
    // Equal paths would leave nothing, and an empty relative path in a record means that it was
    // made without a base.
    if (out.empty()) return ".";
    // When the target is an ancestor the text ends with a climb: "/a/b" to "/a" gives "../",
    // trimmed to "..".
    if (out.back() == '/') out.pop_back();
    return out;
}

std::string AbsoluteFromRelative(const std::string& fromFolder, const std::string& relative)
{
    std::vector<std::string> parts = Components(fromFolder);
    for (const std::string& piece : Components(relative)) {
        if (piece == ".") continue;
        if (piece == "..") {
            // Climbing above the root stays at the root, as in a file system.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(piece);
    }
    std::string out;
    for (const std::string& piece : parts) out += "/" + piece;
    return out.empty() ? "/" : out;
}

OSErr NewAliasForPath(const std::string* basePath, const std::string& targetPath, AliasRecord& record)
{
    record.clear();
    struct stat info {};
    if (targetPath.empty() || targetPath[0] != '/') return paramErr;
    // lstat records a link itself, not what it points to. Resolution uses lstat too, so the inodes
    // stay comparable.
    if (lstat(targetPath.c_str(), &info) != 0) return errno == ENOENT ? fnfErr : OSErrFromErrno(errno);
    std::string relative;
    uint16_t flags = 0;
    if (basePath && !basePath->empty()) {
        const bool itself = IsFolder(*basePath);
        // The choice is stored because resolving takes the starting point from this flag and does
        // not look at the base on disk again.
        if (itself) flags |= kRelativeFromBaseItself;
        relative = RelativePathBetween(RelativeStart(*basePath, itself), targetPath);
    }
    record.insert(record.end(), kMagic, kMagic + 4);
    Put(record, 1, 2);
    Put(record, flags, 2);
    Put(record, uint64_t(info.st_dev), 8);
    Put(record, uint64_t(info.st_ino), 8);
    Put(record, targetPath.size(), 4);
    record.insert(record.end(), targetPath.begin(), targetPath.end());
    Put(record, relative.size(), 4);
    record.insert(record.end(), relative.begin(), relative.end());
    return noErr;
}

// Checks every length against the bytes left before reading. Paths of 4 and 4 bytes need 24 + 4 +
// 4 + 4 + 4 = 40 bytes; extra bytes at the end are accepted. On false, parts may already be partly
// filled.
bool ParseAliasRecord(const uint8_t* data, size_t size, AliasParts& parts)
{
    parts = AliasParts{};
    if (!data || size < kAliasHeaderSize + 4) return false;
    for (int i = 0; i < 4; ++i)
        if (data[i] != kMagic[i]) return false;
    if (Get(data + 4, 2) != 1) return false;
    parts.flags = uint16_t(Get(data + 6, 2));
    parts.device = Get(data + 8, 8);
    parts.inode = Get(data + 16, 8);
    size_t at = kAliasHeaderSize;
    const uint64_t absoluteLength = Get(data + at, 4);
    at += 4;
    // Comparing with size - at cannot wrap, since at is no larger than size here; adding the
    // untrusted length to at could.
    if (absoluteLength > size - at) return false;
    parts.absolutePath.assign(reinterpret_cast<const char*>(data + at), size_t(absoluteLength));
    at += size_t(absoluteLength);
    if (size - at < 4) return false;
    const uint64_t relativeLength = Get(data + at, 4);
    at += 4;
    if (relativeLength > size - at) return false;
    parts.relativePath.assign(reinterpret_cast<const char*>(data + at), size_t(relativeLength));
    // The paths are later passed on as C strings, which would end early at a zero byte.
    return parts.absolutePath.find('\0') == std::string::npos && parts.relativePath.find('\0') == std::string::npos;
}

OSErr ResolveAliasRecordToPath(const std::string* basePath, const uint8_t* data, size_t size, std::string& resolved,
                               bool* wasChanged)
{
    resolved.clear();
    if (wasChanged) *wasChanged = false;
    AliasParts parts;
    if (!ParseAliasRecord(data, size, parts)) return paramErr;
    std::vector<std::string> candidates;
    // The relative path goes first, so a target that moved together with its base is preferred
    // over whatever now sits at the old absolute path.
    if (basePath && !basePath->empty() && !parts.relativePath.empty())
        candidates.push_back(AbsoluteFromRelative(
            RelativeStart(*basePath, (parts.flags & kRelativeFromBaseItself) != 0), parts.relativePath));
    if (!parts.absolutePath.empty() && parts.absolutePath[0] == '/') candidates.push_back(parts.absolutePath);
    std::string firstExisting;
    for (const std::string& candidate : candidates) {
        struct stat info {};
        if (lstat(candidate.c_str(), &info) != 0) continue;
        // An inode number is unique within one device, so both must match. A match ends the search
        // even if an earlier candidate exists.
        if (uint64_t(info.st_dev) == parts.device && uint64_t(info.st_ino) == parts.inode) {
            resolved = candidate;
            break;
        }
        // Kept as a fallback for a file replaced by a new one under the same path, which has
        // another inode.
        if (firstExisting.empty()) firstExisting = candidate;
    }
    if (resolved.empty()) resolved = firstExisting;
    if (resolved.empty()) return fnfErr;
    if (wasChanged) *wasChanged = resolved != parts.absolutePath;
    return noErr;
}

OSErr NewAlias(const FSSpec* fromFile, const FSSpec& target, AliasRecord& record)
{
    record.clear();
    const std::string targetPath = PathFromFSSpec(target);
    if (targetPath.empty()) return dirNFErr;
    if (!fromFile) return NewAliasForPath(nullptr, targetPath, record);
    const std::string basePath = PathFromFSSpec(*fromFile);
    // A base without a path is treated as no base: the record is still made, with an empty
    // relative path.
    return NewAliasForPath(basePath.empty() ? nullptr : &basePath, targetPath, record);
}

OSErr ResolveAlias(const FSSpec* fromFile, const uint8_t* data, size_t size, FSSpec& target, bool* wasChanged)
{
    std::string basePath = fromFile ? PathFromFSSpec(*fromFile) : std::string();
    std::string resolved;
    // On failure the target is left as it was.
    if (OSErr err = ResolveAliasRecordToPath(basePath.empty() ? nullptr : &basePath, data, size, resolved, wasChanged))
        return err;
    return FSSpecFromPath(resolved, target);
}

// An item that is no link comes back as its own path with wasAlias false, so a caller can repeat
// the step until that happens.
OSErr ResolveAliasFileStep(const std::string& path, std::string& target, bool& wasAlias)
{
    wasAlias = false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? fnfErr : OSErrFromErrno(errno);
    if (!S_ISLNK(info.st_mode)) {
        target = path;
        return noErr;
    }
    // The chain must end at an existing item, without a loop.
    char end[PATH_MAX];
    // realpath walks the entire chain, but its result is used just as a test; the step itself
    // follows one link.
    if (!realpath(path.c_str(), end)) return fnfErr;
    char link[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the returned length.
    const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
    if (length < 0) return OSErrFromErrno(errno);
    const std::string text(link, size_t(length));
    // A relative link counts from the folder that holds it: "../c" read from "/a/b/link" gives
    // "/a/c".
    target = text[0] == '/' ? AbsoluteFromRelative("/", text) : AbsoluteFromRelative(FolderOf(path), text);
    wasAlias = true;
    return noErr;
}

OSErr MakeAliasFile(const std::string& path, const std::string& targetPath)
{
    // symlink does not check that the target exists, and it does not replace an item already at
    // the path.
    return symlink(targetPath.c_str(), path.c_str()) == 0 ? noErr : errno == EEXIST ? dupFNErr : OSErrFromErrno(errno);
}

} // namespace platform::carbon
