#include "platform/carbon/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform::carbon {
namespace {

struct DirectoryIDs {
    std::map<std::string, int32_t> byPath{{"/", kRootDirID}};
    std::map<int32_t, std::string> byID{{kRootDirID, "/"}};
    int32_t next = 100;
};

DirectoryIDs& Directories()
{
    static DirectoryIDs ids;
    return ids;
}

int32_t IDOfFolder(const std::string& canonical)
{
    DirectoryIDs& ids = Directories();
    auto found = ids.byPath.find(canonical);
    if (found != ids.byPath.end()) return found->second;
    int32_t id = ids.next++;
    ids.byPath.emplace(canonical, id);
    ids.byID.emplace(id, canonical);
    return id;
}

// The canonical path of an existing folder, or empty.
std::string CanonicalFolder(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return {};
    struct stat info {};
    if (stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return resolved;
}

struct Fork {
    int fd = -1;
    int8_t permission = fsRdPerm;
    uint64_t mark = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

std::map<FSIORefNum, Fork>& Forks()
{
    static std::map<FSIORefNum, Fork> forks;
    return forks;
}

Fork* FindFork(FSIORefNum number)
{
    auto found = Forks().find(number);
    return found == Forks().end() ? nullptr : &found->second;
}

// The extended attribute that keeps a file's type and creator, big-endian.
constexpr const char* kFinderInfoAttribute = "user.ombrix.finderinfo";

bool ValidName(const std::string& name)
{
    return !name.empty() && name.size() <= 63 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

OSErr FSSpecFromPath(const std::string& path, FSSpec& spec)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty()) return bdNamErr;
    if (trimmed == "/") {
        // The root folder is named by itself.
        spec = FSSpec{kRootVolume, kRootDirID, {}};
        return noErr;
    }
    size_t slash = trimmed.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name.empty() || name.size() > 63) return bdNamErr;
    std::string canonical = CanonicalFolder(folder);
    if (canonical.empty()) return dirNFErr;
    spec.vRefNum = kRootVolume;
    spec.parID = IDOfFolder(canonical);
    std::memset(spec.name, 0, sizeof spec.name);
    spec.name[0] = uint8_t(name.size());
    std::memcpy(spec.name + 1, name.data(), name.size());
    return noErr;
}

std::string PathFromFSSpec(const FSSpec& spec)
{
    DirectoryIDs& ids = Directories();
    const int32_t parID = spec.parID;  // a packed field: read it by value
    auto found = ids.byID.find(parID);
    if (found == ids.byID.end()) return {};
    size_t length = spec.name[0] > 63 ? 63 : spec.name[0];
    std::string name(reinterpret_cast<const char*>(spec.name + 1), length);
    if (name.empty()) return found->second;
    return found->second == "/" ? "/" + name : found->second + "/" + name;
}

bool GetDirectoryID(const std::string& path, int32_t& dirID)
{
    std::string canonical = CanonicalFolder(path);
    if (canonical.empty()) return false;
    dirID = IDOfFolder(canonical);
    return true;
}

OSErr FSOpenDataForkReadOnly(const FSSpec& spec, FSIORefNum& fork) { return FSOpenFork(spec, fsRdPerm, fork); }

OSErr FSOpenFork(const FSSpec& spec, int8_t permission, FSIORefNum& fork)
{
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    if (spec.name[0] == 0) return notAFileErr;
    int flags = 0;
    switch (permission) {
    case fsRdPerm: flags = O_RDONLY; break;
    case fsWrPerm: flags = O_WRONLY; break;
    case fsRdWrPerm: flags = O_RDWR; break;
    default: return paramErr;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (S_ISDIR(info.st_mode)) return notAFileErr;
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return OSErrFromErrno(errno);
    if (permission != fsRdPerm && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? opWrErr : OSErrFromErrno(error);
    }
    if (fstat(fd, &info) != 0) {
        close(fd);
        return ioErr;
    }
    std::map<FSIORefNum, Fork>& forks = Forks();
    for (FSIORefNum number = 1; number < INT16_MAX; ++number) {
        if (!forks.count(number)) {
            forks.emplace(number, Fork{fd, permission, 0, info.st_dev, info.st_ino});
            fork = number;
            return noErr;
        }
    }
    close(fd);
    return tmfoErr;
}

OSErr FSReadFork(FSIORefNum number, uint64_t& count, void* buffer)
{
    Fork* fork = FindFork(number);
    const uint64_t asked = count;
    count = 0;
    if (!fork) return rfNumErr;
    if (fork->permission == fsWrPerm) return permErr;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (count < asked) {
        if (fork->mark > uint64_t(INT64_MAX)) return eofErr;
        const size_t chunk = asked - count > size_t(SSIZE_MAX) ? size_t(SSIZE_MAX) : size_t(asked - count);
        ssize_t n = pread(fork->fd, bytes + count, chunk, off_t(fork->mark));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return OSErrFromErrno(errno);
        if (n == 0) return eofErr;
        count += uint64_t(n);
        fork->mark += uint64_t(n);
    }
    return noErr;
}

OSErr FSWriteFork(FSIORefNum number, uint64_t& count, const void* buffer)
{
    Fork* fork = FindFork(number);
    const uint64_t asked = count;
    count = 0;
    if (!fork) return rfNumErr;
    if (fork->permission == fsRdPerm) return wrPermErr;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (count < asked) {
        if (fork->mark > uint64_t(INT64_MAX) - (asked - count)) return posErr;
        const size_t chunk = asked - count > size_t(SSIZE_MAX) ? size_t(SSIZE_MAX) : size_t(asked - count);
        ssize_t n = pwrite(fork->fd, bytes + count, chunk, off_t(fork->mark));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? OSErrFromErrno(errno) : ioErr;
        count += uint64_t(n);
        fork->mark += uint64_t(n);
    }
    return noErr;
}

OSErr FSSetForkPosition(FSIORefNum number, uint64_t position)
{
    Fork* fork = FindFork(number);
    if (!fork) return rfNumErr;
    if (position > uint64_t(INT64_MAX)) return posErr;
    fork->mark = position;
    return noErr;
}

OSErr FSGetForkPosition(FSIORefNum number, uint64_t& position)
{
    Fork* fork = FindFork(number);
    if (!fork) return rfNumErr;
    position = fork->mark;
    return noErr;
}

OSErr FSSetForkSize(FSIORefNum number, uint64_t size)
{
    Fork* fork = FindFork(number);
    if (!fork) return rfNumErr;
    if (fork->permission == fsRdPerm) return wrPermErr;
    if (size > uint64_t(INT64_MAX)) return posErr;
    if (ftruncate(fork->fd, off_t(size)) != 0) return OSErrFromErrno(errno);
    return noErr;
}

OSErr FSFlushFork(FSIORefNum number)
{
    Fork* fork = FindFork(number);
    if (!fork) return rfNumErr;
    if (fork->permission != fsRdPerm && fsync(fork->fd) != 0) return OSErrFromErrno(errno);
    return noErr;
}

int FSForkDescriptor(FSIORefNum number)
{
    Fork* fork = FindFork(number);
    return fork ? fork->fd : -1;
}

OSErr FSReadForkAt(FSIORefNum fork, uint64_t position, void* buffer, size_t count)
{
    auto found = Forks().find(fork);
    if (found == Forks().end()) return rfNumErr;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        if (position > uint64_t(INT64_MAX)) return eofErr;
        ssize_t n = pread(found->second.fd, bytes, count, off_t(position));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return eofErr;
        bytes += n;
        position += uint64_t(n);
        count -= size_t(n);
    }
    return noErr;
}

OSErr FSGetForkSize(FSIORefNum fork, uint64_t& size)
{
    auto found = Forks().find(fork);
    if (found == Forks().end()) return rfNumErr;
    struct stat info {};
    if (fstat(found->second.fd, &info) != 0) return rfNumErr;
    size = uint64_t(info.st_size);
    return noErr;
}

OSErr FSCloseFork(FSIORefNum fork)
{
    auto found = Forks().find(fork);
    if (found == Forks().end()) return rfNumErr;
    // Closing the descriptor also lets go of the write lock.
    const int closed = close(found->second.fd);
    const int error = errno;
    Forks().erase(found);
    return closed == 0 || error == EINTR ? noErr : OSErrFromErrno(error);
}

OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const std::string& name, FSSpec& spec)
{
    if (!ValidName(name)) return bdNamErr;
    DirectoryIDs& ids = Directories();
    auto folder = ids.byID.find(dirID);
    if (folder == ids.byID.end()) return dirNFErr;
    spec.vRefNum = vRefNum;
    spec.parID = dirID;
    std::memset(spec.name, 0, sizeof spec.name);
    spec.name[0] = uint8_t(name.size());
    std::memcpy(spec.name + 1, name.data(), name.size());
    struct stat info {};
    if (lstat(PathFromFSSpec(spec).c_str(), &info) != 0) return errno == ENOENT ? fnfErr : OSErrFromErrno(errno);
    return noErr;
}

OSErr FSpCreate(const FSSpec& spec, OSType creator, OSType type, int16_t script)
{
    return FSpCreateWithPermissions(spec, creator, type, script, 0666);
}

OSErr FSpCreateWithPermissions(const FSSpec& spec, OSType creator, OSType type, int16_t, uint32_t permissions)
{
    if (spec.name[0] == 0) return bdNamErr;
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(permissions & 0777));
    if (fd < 0) return errno == EEXIST ? dupFNErr : errno == ENOENT ? dirNFErr : OSErrFromErrno(errno);
    uint8_t info[8];
    for (int i = 0; i < 4; ++i) {
        info[i] = uint8_t(type >> (24 - 8 * i));
        info[4 + i] = uint8_t(creator >> (24 - 8 * i));
    }
    // Not every file system keeps extended attributes; the file is made anyway.
    (void)fsetxattr(fd, kFinderInfoAttribute, info, sizeof info, 0);
    close(fd);
    return noErr;
}

OSErr FSpDelete(const FSSpec& spec)
{
    if (spec.name[0] == 0) return bdNamErr;
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    if (unlink(path.c_str()) == 0) return noErr;
    if (errno == EISDIR || errno == EPERM) {
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            if (rmdir(path.c_str()) == 0) return noErr;
            return errno == ENOTEMPTY || errno == EEXIST ? fBsyErr : OSErrFromErrno(errno);
        }
    }
    return OSErrFromErrno(errno);
}

OSErr FSpGetFInfo(const FSSpec& spec, OSType& type, OSType& creator)
{
    type = creator = 0;
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    struct stat info {};
    if (spec.name[0] == 0 || stat(path.c_str(), &info) != 0) return fnfErr;
    if (S_ISDIR(info.st_mode)) return fnfErr;
    uint8_t bytes[8];
    if (getxattr(path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes) == ssize_t(sizeof bytes)) {
        for (int i = 0; i < 4; ++i) {
            type = type << 8 | bytes[i];
            creator = creator << 8 | bytes[4 + i];
        }
    }
    return noErr;
}

OSErr FSpGetCatalogInfo(const FSSpec& spec, CatalogInfo& result)
{
    result = CatalogInfo{};
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? fnfErr : OSErrFromErrno(errno);
    result.isFolder = S_ISDIR(info.st_mode);
    if (result.isFolder) return noErr;
    for (const auto& [number, fork] : Forks()) {
        if (fork.device == info.st_dev && fork.inode == info.st_ino) result.dataForkOpen = true;
    }
    if (!result.dataForkOpen) {
        // A writer in another process (or a stdio store here) holds the lock.
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) result.dataForkOpen = true;
            close(fd);
        }
    }
    return noErr;
}

OSErr FlushVol(int16_t) { return noErr; }

OSErr FindFolder(int16_t, OSType folderType, bool create, int16_t& foundVRefNum, int32_t& foundDirID)
{
    if (folderType != kTemporaryFolderType) return fnfErr;
    const char* path = "/tmp";
    if (!GetDirectoryID(path, foundDirID)) {
        if (!create || mkdir(path, 01777) != 0 || !GetDirectoryID(path, foundDirID)) return dirNFErr;
    }
    foundVRefNum = kRootVolume;
    return noErr;
}

OSErr OSErrFromErrno(int error)
{
    switch (error) {
    case 0: return noErr;
    case ENOENT: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EEXIST: return dupFNErr;
    case EISDIR: return notAFileErr;
    case EACCES:
    case EPERM: return permErr;
    case EROFS: return wPrErr;
    case ENOSPC:
    case EDQUOT: return dskFulErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY: return fBsyErr;
    case EWOULDBLOCK: return opWrErr;
    case ENAMETOOLONG: return bdNamErr;
    case EINVAL:
    case EBADF: return paramErr;
    case EFBIG:
    case EOVERFLOW: return posErr;
    default: return ioErr;
    }
}

} // namespace platform::carbon
