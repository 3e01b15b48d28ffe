/*
 * Translates between POSIX paths and directory-ID specifications, and runs fork and catalog calls
 * on top of system calls. Two process-wide tables carry the state: Directories() ties folder paths
 * to the IDs handed out, and Forks() ties reference numbers to open descriptors. FSSpecFromPath
 * and FSMakeFSSpec build specifications, and calls that take one turn it back into a path through
 * PathFromFSSpec. That works only for folder IDs already in the table, which is why new IDs come
 * from IDOfFolder alone. Fork calls look their number up first and answer rfNumErr when it is
 * absent, FSForkDescriptor with -1 instead.
 */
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
#include <dirent.h>
#include <map>

#include "platform/carbon/CatalogNames.h"
#include "platform/carbon/FinderInfo.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/Volumes.h"

namespace platform::carbon {
namespace {

// The three maps describe the same folders and must gain entries together. The root is entered
// from the start; other IDs count up from 100, so they stay clear of 2 and of 1, the parent ID
// that marks a volume's root in PathFromFSSpec.
struct DirectoryIDs {
    std::map<std::string, int32_t> byPath{{"/", kRootDirID}};
    std::map<int32_t, std::string> byID{{kRootDirID, "/"}};
    std::map<int32_t, int16_t> volumeOf{{kRootDirID, kRootVolume}};
    int32_t next = 100;
};

DirectoryIDs& Directories()
{
    static DirectoryIDs ids;
    return ids;
}

// Takes a path already resolved by CanonicalFolder; another spelling of the same folder would get
// a second ID. The first call for a folder records its volume as well, so a later volumeOf lookup
// with the returned ID finds an entry. The first new folder gets 100, the next 101, and a repeated
// one its old ID.
int32_t IDOfFolder(const std::string& canonical)
{
    DirectoryIDs& ids = Directories();
    auto found = ids.byPath.find(canonical);
    if (found != ids.byPath.end()) return found->second;
    int32_t id = ids.next++;
    ids.byPath.emplace(canonical, id);
    ids.byID.emplace(id, canonical);
    ids.volumeOf.emplace(id, VolumeOfPath(canonical).vRefNum);
    return id;
}

// The canonical path of an existing folder, or empty.
std::string CanonicalFolder(const std::string& path)
{
    // realpath makes the path absolute and resolves links, "." and "..", so different routes to a
    // folder end in one string and so in one ID. It needs a buffer of PATH_MAX bytes.
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return {};
    struct stat info {};
    if (stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return resolved;
}

// The mark is kept here and not in the descriptor's own offset, since reads and writes pass
// explicit positions. Device and inode identify the file whatever path it was opened by;
// FSpGetCatalogInfo compares them.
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

// The pointer leads into the map. Adding or erasing other forks leaves it valid; closing this one
// ends it.
Fork* FindFork(FSIORefNum number)
{
    auto found = Forks().find(number);
    return found == Forks().end() ? nullptr : &found->second;
}

// The limit of 63 is what fits in FSSpec::name after its length byte. Colons pass here, because
// FSMakeFSSpec has split the name at them before it asks.
bool ValidName(const std::string& name)
{
    return !name.empty() && name.size() <= 63 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// A regular file counts as locked when owner, group and others all lack the write bit: 0444 is
// locked, 0464 is not. Folders and symbolic links never count.
bool IsLockedFile(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0; }

// The name must have at most 63 bytes, as the copy is not bounded here. Clearing the whole field
// first keeps the tail of an earlier, longer name from staying behind the new one.
void SetSpecName(FSSpec& spec, const std::string& name)
{
    std::memset(spec.name, 0, sizeof spec.name);
    spec.name[0] = uint8_t(name.size());
    std::memcpy(spec.name + 1, name.data(), name.size());
}

// The disk name an FSSpec name stands for in the folder: a mangled long name
// is found again by its inode.
std::string DiskNameInFolder(const std::string& folder, const std::string& specName)
{
    // This is the answer whenever the search below does not apply or finds nothing, so the
    // caller's own file call then reports the missing item.
    const std::string plain = DiskNameFromCatalog(specName);
    std::string prefix;
    uint64_t inode = 0;
    if (!UnmangleSpecName(specName, prefix, inode)) return plain;
    const std::string plainPath = folder == "/" ? "/" + plain : folder + "/" + plain;
    // A file that really bears the mangled-looking name wins over the search by inode.
    struct stat info {};
    if (lstat(plainPath.c_str(), &info) == 0) return plain;
    const std::string diskPrefix = DiskNameFromCatalog(prefix);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return plain;
    std::string found = plain;
    while (dirent* entry = readdir(dir)) {
        // The inode alone would not do, since hard links share one and a freed number can be used
        // again. The entry must also begin with the kept prefix and be longer than 63 bytes, as
        // shorter names are not mangled.
        if (uint64_t(entry->d_ino) == inode && std::strncmp(entry->d_name, diskPrefix.c_str(), diskPrefix.size()) == 0 &&
            std::strlen(entry->d_name) > 63) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

// Splits the path into folder and last piece and resolves only the folder, so a symbolic link as
// the last piece is named itself and not its target. The specification is left untouched on
// failure.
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
    // "notes" gives folder "." and name "notes"; "/notes" gives "/" and "notes"; "/a/b" gives "/a"
    // and "b".
    size_t slash = trimmed.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name.empty() || name.size() > 255) return bdNamErr;
    std::string canonical = CanonicalFolder(folder);
    if (canonical.empty()) return dirNFErr;
    struct stat info {};
    const std::string full = canonical == "/" ? "/" + name : canonical + "/" + name;
    // An inode of 0 stands for an item that does not exist yet.
    const uint64_t inode = lstat(full.c_str(), &info) == 0 ? uint64_t(info.st_ino) : 0;
    // A long name can only be found again by its inode, so a missing item with a name of 64 bytes
    // or more cannot be specified.
    if (name.size() > 63 && inode == 0) return bdNamErr;
    const int32_t folderID = IDOfFolder(canonical);
    spec.parID = folderID;
    spec.vRefNum = Directories().volumeOf[folderID];
    SetSpecName(spec, SpecNameFor(CatalogNameFromDisk(name), inode));
    return noErr;
}

std::string PathFromFSSpec(const FSSpec& spec)
{
    DirectoryIDs& ids = Directories();
    const int32_t parID = spec.parID;  // a packed field: read it by value
    // The length byte can hold up to 255, so it is capped at the 63 bytes that follow it in the
    // field.
    size_t length = spec.name[0] > 63 ? 63 : spec.name[0];
    std::string name(reinterpret_cast<const char*>(spec.name + 1), length);
    // The first volume that matches by number, or by a name that is not empty, decides.
    if (parID == 1) {
        // A volume's root folder, named by the volume.
        for (const VolumeInfo& volume : MountedVolumes())
            if (volume.vRefNum == spec.vRefNum || (name.size() && volume.name == name)) return volume.mountPoint;
        return {};
    }
    auto found = ids.byID.find(parID);
    if (found == ids.byID.end()) return {};
    // An empty name means the folder with this ID itself, the form FSSpecFromPath gives for the
    // root.
    if (name.empty()) return found->second;
    name = DiskNameInFolder(found->second, name);
    return found->second == "/" ? "/" + name : found->second + "/" + name;
}

// Gives the folder an ID if it has none yet; dirID stays unchanged when the answer is false.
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
    // An empty name resolves to a folder's path, so there is no data fork to open.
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
    // Tested before open, so that a locked file answers fLckdErr rather than permErr, and so that
    // root, whom the mode bits do not stop, is refused too.
    if (permission != fsRdPerm && IsLockedFile(info)) return fLckdErr;
    // Without O_CLOEXEC a program started by this process would inherit the descriptor, and with
    // it keep the lock alive after FSCloseFork.
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return OSErrFromErrno(errno);
    // Only openings that can write take the lock, so readers are not held up by a writer. flock
    // belongs to the single opening, which is why a second one in this same process conflicts as
    // well.
    if (permission != fsRdPerm && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close can change errno, so the reason for the refusal is saved first.
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? opWrErr : OSErrFromErrno(error);
    }
    // Asks the descriptor again, because the path may have come to name another file since the
    // stat above.
    if (fstat(fd, &info) != 0) {
        close(fd);
        return ioErr;
    }
    std::map<FSIORefNum, Fork>& forks = Forks();
    // Takes the lowest free number from 1 to 32766, so the number of a closed fork is soon given
    // out again. When none is free the descriptor is closed here, as no table entry would own it.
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

// Loops until the request is met, since one pread may return less. With 10 bytes in the file, the
// mark at 6 and 8 asked for, 4 are moved, count becomes 4, the mark 10, and the answer is eofErr.
// Asking for 0 bytes is noErr even at the end.
OSErr FSReadFork(FSIORefNum number, uint64_t& count, void* buffer)
{
    Fork* fork = FindFork(number);
    const uint64_t asked = count;
    // Cleared before the checks, so that each failure reports only bytes really moved.
    count = 0;
    if (!fork) return rfNumErr;
    if (fork->permission == fsWrPerm) return permErr;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (count < asked) {
        if (fork->mark > uint64_t(INT64_MAX)) return eofErr;
        // A single call must not ask for more than SSIZE_MAX, the largest count its signed result
        // can report.
        const size_t chunk = asked - count > size_t(SSIZE_MAX) ? size_t(SSIZE_MAX) : size_t(asked - count);
        ssize_t n = pread(fork->fd, bytes + count, chunk, off_t(fork->mark));
        // A signal came before any byte was moved; the same piece is tried again.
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
        // The rest of the request must end within the signed file offset: with the mark 10 below
        // INT64_MAX, a write of 20 bytes is refused before any of it is written.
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

// Only the mark changes, the file is not asked. Past the end, a read answers eofErr, while a write
// extends the file and the gap reads as zeros.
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

// The mark stays where it is, so after shrinking it can lie past the new end. Growing fills with
// zeros.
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

// The table goes on owning the descriptor; FSCloseFork closes it, so the caller must not.
int FSForkDescriptor(FSIORefNum number)
{
    Fork* fork = FindFork(number);
    return fork ? fork->fd : -1;
}

// Takes its own position and leaves the mark alone, so it can be mixed with FSReadFork. When it
// fails, part of the buffer may already be filled.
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
    // Saved before erase can disturb it. EINTR counts as closed, and the entry goes in any case,
    // so close is not tried twice on a number the system may have given to another file.
    const int error = errno;
    Forks().erase(found);
    return closed == 0 || error == EINTR ? noErr : OSErrFromErrno(error);
}

OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const std::string& name, FSSpec& spec)
{
    DirectoryIDs& ids = Directories();
    auto folder = ids.byID.find(dirID);
    if (folder == ids.byID.end()) return dirNFErr;
    if (name.empty()) {
        // The folder itself.
        return FSSpecFromPath(folder->second, spec);
    }
    if (name.find(':') != std::string::npos) {
        // A relative path: each piece a folder inside the one before, "::"
        // the folder above, the last piece the item.
        std::string path = folder->second;
        std::vector<std::string> pieces;
        // One leading colon only marks the path as relative. ":a:b" gives the piece "a" and the
        // last "b"; "::b" gives an empty piece, one folder up, and "b"; "a:" leaves the last
        // empty, meaning folder a itself.
        size_t start = name[0] == ':' ? 1 : 0;
        for (size_t colon; (colon = name.find(':', start)) != std::string::npos; start = colon + 1)
            pieces.push_back(name.substr(start, colon - start));
        const std::string last = name.substr(start);
        for (const std::string& piece : pieces) {
            if (piece.empty()) {
                // "/a/b" becomes "/a" and "/a" becomes "/"; the root stays the root.
                path = path.substr(0, path.rfind('/') == 0 ? 1 : path.rfind('/'));
                continue;
            }
            if (!ValidName(piece)) return bdNamErr;
            path = path == "/" ? "/" + DiskNameInFolder(path, piece) : path + "/" + DiskNameInFolder(path, piece);
            struct stat info {};
            if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return dirNFErr;
        }
        int32_t inner = 0;
        if (!GetDirectoryID(path, inner)) return dirNFErr;
        if (last.empty()) return FSSpecFromPath(path, spec);
        // The last piece holds no colon, so this call takes the plain-name branch below and goes
        // no deeper.
        return FSMakeFSSpec(vRefNum, inner, last, spec);
    }
    if (!ValidName(name)) return bdNamErr;
    spec.vRefNum = vRefNum;
    spec.parID = dirID;
    SetSpecName(spec, name);
    struct stat info {};
    // The specification is already filled at this point, so after fnfErr it can be handed to
    // FSpCreate.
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
    // O_EXCL makes the test for a taken name and the creation one step. As O_CREAT would make a
    // missing file, ENOENT here means that the folder is gone, hence dirNFErr.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(permissions & 0777));
    if (fd < 0) return errno == EEXIST ? dupFNErr : errno == ENOENT ? dirNFErr : OSErrFromErrno(errno);
    FinderInfo info;
    info.SetType(type);
    info.SetCreator(creator);
    // Not every file system keeps extended attributes; the file is made anyway.
    (void)WriteFinderInfo(fd, info);
    close(fd);
    return noErr;
}

OSErr FSpDelete(const FSSpec& spec)
{
    if (spec.name[0] == 0) return bdNamErr;
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    struct stat before {};
    // unlink asks for write permission on the folder, not on the file, so the lock has to be
    // tested here.
    if (lstat(path.c_str(), &before) == 0 && IsLockedFile(before)) return fLckdErr;
    if (unlink(path.c_str()) == 0) {
        // The slash stays with the folder part, so an item in the root folder also gets a proper
        // sidecar path. Whether a sidecar was there does not affect the answer.
        const size_t slash = path.rfind('/');
        (void)unlink((path.substr(0, slash + 1) + SidecarName(path.substr(slash + 1))).c_str());
        return noErr;
    }
    // unlink refuses a folder with EISDIR on Linux and EPERM under POSIX; lstat tells that case
    // from a true lack of permission.
    if (errno == EISDIR || errno == EPERM) {
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            if (rmdir(path.c_str()) == 0) return noErr;
            // POSIX allows either code for a folder that still has entries.
            return errno == ENOTEMPTY || errno == EEXIST ? fBsyErr : OSErrFromErrno(errno);
        }
    }
    return OSErrFromErrno(errno);
}

// Both results are cleared first, so they are 0 on every failure. A folder answers fnfErr.
OSErr FSpGetFInfo(const FSSpec& spec, OSType& type, OSType& creator)
{
    type = creator = 0;
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    struct stat info {};
    if (spec.name[0] == 0 || stat(path.c_str(), &info) != 0) return fnfErr;
    if (S_ISDIR(info.st_mode)) return fnfErr;
    FinderInfo finder;
    ReadFinderInfo(path, finder);
    type = finder.Type();
    creator = finder.Creator();
    return noErr;
}

OSErr FSpGetFinderInfo(const FSSpec& spec, FinderInfo& finder)
{
    finder = FinderInfo{};
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return fnfErr;
    ReadFinderInfo(path, finder);
    // The flag is worked out from the kind of item, and FSpSetFinderInfo removes it before
    // storing, so a record read from a link can be written back without the flag being kept.
    if (S_ISLNK(info.st_mode)) finder.SetFlags(finder.Flags() | kIsAlias);
    return noErr;
}

OSErr FSpSetFinderInfo(const FSSpec& spec, const FinderInfo& finder)
{
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return fnfErr;
    FinderInfo stored = finder;
    stored.SetFlags(uint16_t(stored.Flags() & ~kIsAlias));
    return WriteFinderInfo(path, stored) ? noErr : OSErrFromErrno(errno);
}

OSErr FSpSetFLock(const FSSpec& spec)
{
    std::string path = PathFromFSSpec(spec);
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0) return fnfErr;
    if (!S_ISREG(info.st_mode)) return notAFileErr;
    // The mask clears the three write bits and keeps the others: 0664 becomes 0444.
    return chmod(path.c_str(), info.st_mode & 07555) == 0 ? noErr : OSErrFromErrno(errno);
}

OSErr FSpRstFLock(const FSSpec& spec)
{
    std::string path = PathFromFSSpec(spec);
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0) return fnfErr;
    if (!S_ISREG(info.st_mode)) return notAFileErr;
    // Any write bit means the file is not locked, and its mode stays as it is. Otherwise only the
    // owner's bit comes back: 0444 becomes 0644.
    if ((info.st_mode & 0222) != 0) return noErr;
    return chmod(path.c_str(), (info.st_mode & 07777) | 0200) == 0 ? noErr : OSErrFromErrno(errno);
}

// An ID that was never handed out is simply not a root. Other IDs are compared by path with the
// mount points of the moment.
bool IsVolumeRootFolder(int32_t dirID)
{
    if (dirID == kRootDirID) return true;
    auto found = Directories().byID.find(dirID);
    if (found == Directories().byID.end()) return false;
    for (const VolumeInfo& volume : MountedVolumes())
        if (volume.mountPoint == found->second) return true;
    return false;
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
    // The match is by file and not by path, so a fork opened through a link counts, and so does
    // one open only for reading.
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

OSErr FindFolder(int16_t vRefNum, OSType folderType, bool create, int16_t& foundVRefNum, int32_t& foundDirID)
{
    std::string path;
    if (OSErr err = FindFolderPath(vRefNum, folderType, create, path)) return err;
    if (!GetDirectoryID(path, foundDirID)) return dirNFErr;
    // The answer is the volume the folder really lies on, which may differ from the one passed in.
    // GetDirectoryID has just made sure the entry exists.
    foundVRefNum = Directories().volumeOf[foundDirID];
    return noErr;
}

// ENOENT becomes fnfErr whether the item or its folder is missing, so callers that must tell them
// apart test for it first, as FSpCreateWithPermissions does. Codes not listed become ioErr.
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
