/*
 * Turns FSRef calls into Linux file operations on the path held in the FSRef. Most calls that
 * change something first confirm through FSRefIsCurrent that the path still leads to the recorded
 * device and inode, then convert the catalog name to a disk name, act, and build a new FSRef with
 * Fill. Copies are assembled under a temporary name and renamed into place, and a move across
 * devices is a copy followed by a delete. Folder listings are cached per path in one process-wide
 * map without a lock, so calls that use it must not run concurrently.
 */
#include "platform/carbon/FileRefs.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/CatalogNames.h"

namespace platform::carbon {
namespace {

// The root is treated apart so that "/" and "x" give "/x" and not "//x", which would break
// comparisons between paths.
std::string Join(const std::string& folder, std::string_view diskName)
{
    return folder == "/" ? "/" + std::string(diskName) : folder + "/" + std::string(diskName);
}

// "/a/b" gives "/a", while "/a" gives "/", because cutting at position 0 would leave an empty
// string.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// For "/" the result is empty, which is why callers handle the root separately.
std::string DiskLeaf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The limit counts bytes of the catalog name, before its conversion to a disk name. An embedded
// NUL is refused because the system calls take C strings and would silently act on the shorter
// name.
bool ValidCatalogName(std::string_view name)
{
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('\0') == std::string_view::npos;
}

// 0222 covers the write bits of owner, group and others: mode 0444 is locked, whereas 0644 leaves
// 0200 and is not. Folders and links never count as locked.
bool IsLockedFile(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0; }

// Uses lstat, so a symbolic link is recorded as itself. The path is stored as given: callers must
// pass it absolute and without a trailing slash. On failure ref is untouched.
OSErr Fill(const std::string& path, FSRef& ref)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    ref.device = uint64_t(info.st_dev);
    ref.inode = uint64_t(info.st_ino);
    ref.path = path;
    return noErr;
}

// With RENAME_NOREPLACE the kernel refuses an existing target in the same step as the rename,
// answering EEXIST. A separate existence check would leave a gap in which another process could
// create the target.
int Renameat2(const std::string& from, const std::string& to, unsigned flags)
{
    return int(syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags));
}

// Takes the sidecar of an item just renamed or moved from `from` to `to`
// along. The item took a free name, so an AppleDouble sidecar left under the
// new name belongs to no file and is replaced (kept, it would give the item
// another's fork); a "._name" that is not AppleDouble is left alone.
void MoveSidecar(const std::string& from, const std::string& to)
{
    const std::string sidecar = Join(FolderOf(from), SidecarName(DiskLeaf(from)));
    const std::string target = Join(FolderOf(to), SidecarName(DiskLeaf(to)));
    struct stat info {};
    // Decided before anything is moved, since afterwards the target could be the item's own
    // sidecar. A symbolic link or folder of that name does not count as stale.
    const bool stale = lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && HasAppleDoubleMagic(target);
    if (lstat(sidecar.c_str(), &info) == 0) {
        (void)Renameat2(sidecar, target, stale ? 0 : RENAME_NOREPLACE);
    } else if (stale) {
        (void)unlink(target.c_str());
    }
}

// Renames the item and then its sidecar, when it has one.
OSErr RenameWithSidecar(const std::string& from, const std::string& to)
{
    // The item goes first: its successful rename proves that the new name was free, which is what
    // allows MoveSidecar to treat a sidecar already there as stale. Trouble with the sidecar is
    // not reported, as the item itself has already moved.
    if (Renameat2(from, to, RENAME_NOREPLACE) != 0) return errno == EEXIST ? dupFNErr : OSErrFromErrno(errno);
    MoveSidecar(from, to);
    return noErr;
}

void RemoveSidecarOf(const std::string& path) { (void)unlink(Join(FolderOf(path), SidecarName(DiskLeaf(path))).c_str()); }

// Copies the data, then the Finder information, then the mode bits, and unlinks the target if a
// step that counts fails. The target must not exist. An empty file skips the loop and still gets
// its information and mode.
OSErr CopyFileData(const std::string& from, const std::string& to, const struct stat& info)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return OSErrFromErrno(errno);
    // O_EXCL guarantees that the file was made here, so the unlink on failure cannot remove
    // someone else's. Mode 0600 keeps it writable during the copy, even for a read-only source,
    // and private until the real mode is set.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        // Saved because close may overwrite errno.
        const int error = errno;
        close(in);
        return error == EEXIST ? dupFNErr : OSErrFromErrno(error);
    }
    OSErr result = noErr;
    off_t remaining = info.st_size;
    while (remaining > 0) {
        // Null offsets make the call use and advance both files' own positions, so the plain read
        // and write below can take over at the right place after a partial copy. Each request is
        // capped at 1 GiB.
        const ssize_t moved = copy_file_range(in, nullptr, out, nullptr, size_t(std::min<off_t>(remaining, 1 << 30)), 0);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            // Fall back to plain reads and writes.
            char buffer[65536];
            const ssize_t got = read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                result = got < 0 ? OSErrFromErrno(errno) : ioErr;
                break;
            }
            // A write may accept fewer bytes than asked, so the rest of the buffer is offered
            // again until it is used up.
            for (ssize_t done = 0; done < got;) {
                const ssize_t wrote = write(out, buffer + done, size_t(got - done));
                if (wrote < 0 && errno == EINTR) continue;
                if (wrote <= 0) {
                    result = wrote < 0 ? OSErrFromErrno(errno) : ioErr;
                    break;
                }
                done += wrote;
            }
            if (result != noErr) break;
            // If the source grew, a read can bring more than was expected; remaining then drops
            // below zero, which also ends the loop. A 100000-byte file copied this way takes up to
            // 65536 bytes in the first round and the rest in later ones.
            remaining -= got;
            continue;
        }
        if (moved < 0) {
            result = OSErrFromErrno(errno);
            break;
        }
        // A source that ends before its length (it shrank) fails the copy.
        if (moved == 0) {
            result = ioErr;
            break;
        }
        remaining -= moved;
    }
    FinderInfo finder;
    // Losing the Finder information does not fail the copy. It is written before the mode changes,
    // while the file is still writable.
    if (result == noErr && ReadFinderInfo(from, finder) && !finder.IsZero()) (void)WriteFinderInfo(out, finder);
    if (result == noErr && fchmod(out, info.st_mode & 07777) != 0) result = OSErrFromErrno(errno);
    // Some file systems report a delayed write error only at close, so its result counts too.
    if (close(out) != 0 && result == noErr) result = OSErrFromErrno(errno);
    close(in);
    if (result != noErr) unlink(to.c_str());
    return result;
}

// Recreates a link, file or folder at a path that must be free; other kinds, such as sockets and
// devices, answer paramErr. After an error inside a folder, what was copied so far stays at the
// target, and the caller has to deal with it.
OSErr CopyTree(const std::string& from, const std::string& to)
{
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (S_ISLNK(info.st_mode)) {
        char target[PATH_MAX];
        // readlink does not terminate its result, so one byte is held back for the zero added
        // below.
        const ssize_t length = readlink(from.c_str(), target, sizeof target - 1);
        if (length < 0) return OSErrFromErrno(errno);
        target[length] = 0;
        if (symlink(target, to.c_str()) != 0) return errno == EEXIST ? dupFNErr : OSErrFromErrno(errno);
        return noErr;
    }
    if (S_ISREG(info.st_mode)) {
        if (OSErr err = CopyFileData(from, to, info)) return err;
        const std::string sidecar = Join(FolderOf(from), SidecarName(DiskLeaf(from)));
        struct stat side {};
        if (lstat(sidecar.c_str(), &side) == 0 && S_ISREG(side.st_mode)) {
            if (OSErr err = CopyFileData(sidecar, Join(FolderOf(to), SidecarName(DiskLeaf(to))), side)) {
                // A file without its fork would be an incomplete copy, so the data file goes too
                // when the sidecar cannot be copied.
                unlink(to.c_str());
                return err;
            }
        }
        return noErr;
    }
    if (!S_ISDIR(info.st_mode)) return paramErr;
    // The owner needs write access to fill the new folder, which the source's own mode might not
    // grant. That mode is applied once the children are in.
    if (mkdir(to.c_str(), 0700) != 0) return errno == EEXIST ? dupFNErr : OSErrFromErrno(errno);
    DIR* dir = opendir(from.c_str());
    if (!dir) return OSErrFromErrno(errno);
    OSErr result = noErr;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // A sidecar travels with its file in the branch above. Copying it here as well would
        // collide with the one already made.
        if (name == "." || name == ".." || IsSidecarName(name)) continue;
        if ((result = CopyTree(Join(from, name), Join(to, name))) != noErr) break;
    }
    closedir(dir);
    FinderInfo finder;
    if (result == noErr && ReadFinderInfo(from, finder) && !finder.IsZero()) (void)WriteFinderInfo(to, finder);
    if (result == noErr && chmod(to.c_str(), info.st_mode & 07777) != 0) result = OSErrFromErrno(errno);
    return result;
}

// Works depth first and stops at the first error, so whatever was removed before that stays
// removed. Links are unlinked and not followed.
OSErr DeleteTree(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (S_ISDIR(info.st_mode)) {
        DIR* dir = opendir(path.c_str());
        if (!dir) return OSErrFromErrno(errno);
        // The names are gathered first so that the folder does not change while readdir is still
        // walking it, and so that no directory handle stays open during the recursion.
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
        for (const std::string& name : names)
            if (OSErr err = DeleteTree(Join(path, name))) return err;
        return rmdir(path.c_str()) == 0 ? noErr : OSErrFromErrno(errno);
    }
    if (IsLockedFile(info)) return fLckdErr;
    if (unlink(path.c_str()) != 0) return OSErrFromErrno(errno);
    RemoveSidecarOf(path);
    return noErr;
}

// Whether any file of the tree is locked.
bool TreeHasLockedFile(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    if (IsLockedFile(info)) return true;
    if (!S_ISDIR(info.st_mode)) return false;
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    bool locked = false;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && TreeHasLockedFile(Join(path, name))) {
            locked = true;
            break;
        }
    }
    closedir(dir);
    return locked;
}

// Finds a temporary name in the destination folder itself, so the later rename stays on one file
// system. The name is only known to be free at the time of the check; the creating calls still
// refuse an existing item. Any lstat failure ends the search, so an unreachable folder does not
// loop forever.
std::string FreshSibling(const std::string& folder)
{
    static std::mt19937_64 random(std::random_device{}());
    for (;;) {
        const std::string candidate = Join(folder, ".ombrix-copy-" + std::to_string(random() % 100000000));
        struct stat info {};
        if (lstat(candidate.c_str(), &info) != 0) return candidate;
    }
}

// One cached folder with what it was read under. If the device, inode, modification time or
// generation differs, the names are read again.
struct Listing {
    uint64_t device = 0, inode = 0;
    timespec modified{};
    uint32_t generation = 0;
    std::shared_ptr<const FolderListing> names;
};

std::map<std::string, Listing>& Listings()
{
    static std::map<std::string, Listing> listings;
    return listings;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Shared start of copy and move: checks the folder and works out the target path. Without a name
// the source's disk name is used, so putting an item into the folder it is already in answers
// dupFNErr. The existence test gives an early answer; the final rename without replacement is what
// enforces it.
OSErr CheckTarget(const FSRef& folder, const std::string* name, const FSRef& source, std::string& target)
{
    if (!FSRefIsCurrent(folder)) return fnfErr;
    struct stat info {};
    // stat follows links, so a link that leads to a folder is accepted as a destination.
    if (stat(folder.path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (!S_ISDIR(info.st_mode)) return errFSNotAFolder;
    const std::string leaf = name ? DiskNameFromCatalog(*name) : DiskLeaf(source.path);
    if (name && !ValidCatalogName(*name)) return bdNamErr;
    target = Join(folder.path, leaf);
    if (lstat(target.c_str(), &info) == 0) return dupFNErr;
    return noErr;
}

} // namespace

OSErr FSPathMakeRef(const std::string& path, FSRef& ref)
{
    // Relative paths are refused because the result would depend on the working directory.
    // realpath then yields the form an FSRef needs: absolute, with links resolved and no trailing
    // slash.
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return paramErr;
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return OSErrFromErrno(errno);
    return Fill(resolved, ref);
}

OSErr FSMakeFSRefUnicode(const FSRef& parent, std::string_view name, FSRef& ref)
{
    if (!ValidCatalogName(name)) return bdNamErr;
    // Only an empty parent is caught here; one that has vanished shows up as the error from Fill.
    if (parent.path.empty()) return errFSBadFSRef;
    return Fill(Join(parent.path, DiskNameFromCatalog(name)), ref);
}

// An empty path is never current, so a default FSRef fails here. The answer holds for the moment
// of the call, and the operation that follows can still fail.
bool FSRefIsCurrent(const FSRef& ref)
{
    struct stat info {};
    return !ref.path.empty() && lstat(ref.path.c_str(), &info) == 0 && uint64_t(info.st_dev) == ref.device &&
           uint64_t(info.st_ino) == ref.inode;
}

OSErr FSGetParentRef(const FSRef& ref, FSRef& parent)
{
    if (ref.path.empty()) return errFSBadFSRef;
    if (ref.path == "/") return fnfErr;
    return Fill(FolderOf(ref.path), parent);
}

// Derived from the stored path without touching the disk, so it also answers for a stale
// reference.
std::string FSRefName(const FSRef& ref) { return ref.path == "/" ? "/" : CatalogNameFromDisk(DiskLeaf(ref.path)); }

OSErr FSGetCatalogInfo(const FSRef& ref, FSCatalogInfo& result)
{
    // Reset first, so a failed call leaves defaults and not values from an earlier item.
    result = FSCatalogInfo{};
    struct statx info {};
    // statx is used because lstat has no birth time.
    if (statx(AT_FDCWD, ref.path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return OSErrFromErrno(errno);
    // The same test as FSRefIsCurrent, made on the data just fetched, so identity and attributes
    // come from one call.
    if (info.stx_ino != ref.inode || makedev(info.stx_dev_major, info.stx_dev_minor) != ref.device) return fnfErr;
    result.isLink = S_ISLNK(info.stx_mode);
    result.isFolder = S_ISDIR(info.stx_mode);
    result.dataSize = S_ISREG(info.stx_mode) ? info.stx_size : 0;
    result.mode = info.stx_mode;
    result.uid = info.stx_uid;
    result.gid = info.stx_gid;
    // A file system that keeps no birth time leaves the bit out of stx_mask, and the change time
    // stands in.
    const statx_timestamp& born = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime;
    result.created = timespec{born.tv_sec, long(born.tv_nsec)};
    result.modified = timespec{info.stx_mtime.tv_sec, long(info.stx_mtime.tv_nsec)};
    result.locked = S_ISREG(info.stx_mode) && (info.stx_mode & 0222) == 0;
    struct statvfs volume {};
    result.volumeLocked = statvfs(ref.path.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY);
    struct stat side {};
    const bool hasSidecar =
        ref.path != "/" && lstat(Join(FolderOf(ref.path), SidecarName(DiskLeaf(ref.path))).c_str(), &side) == 0;
    ReadFinderInfo(ref.path, result.finderInfo, hasSidecar);
    // The alias flag is derived from the item being a link. FSSetFinderInfo strips it before
    // storing, so information read here can be written back without saving the flag.
    if (result.isLink) result.finderInfo.SetFlags(result.finderInfo.Flags() | kIsAlias);
    if (hasSidecar) result.resourceSize = SidecarForkLength(ref.path);
    return noErr;
}

OSErr FSGetDataSize(const FSRef& ref, uint64_t& size)
{
    // Cleared up front, so folders, links and failures report 0.
    size = 0;
    struct stat info {};
    if (lstat(ref.path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (uint64_t(info.st_ino) != ref.inode || uint64_t(info.st_dev) != ref.device) return fnfErr;
    if (S_ISREG(info.st_mode)) size = uint64_t(info.st_size);
    return noErr;
}

OSErr FSSetModificationDate(const FSRef& ref, const timespec& modified)
{
    if (!FSRefIsCurrent(ref)) return fnfErr;
    // The first entry is the access time, which UTIME_OMIT leaves as it is. The flag on the next
    // line makes a link's own time change, not that of its target.
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    return utimensat(AT_FDCWD, ref.path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ? noErr : OSErrFromErrno(errno);
}

OSErr FSSetFinderInfo(const FSRef& ref, const FinderInfo& info)
{
    if (!FSRefIsCurrent(ref)) return fnfErr;
    FinderInfo stored = info;
    stored.SetFlags(uint16_t(stored.Flags() & ~kIsAlias));  // a link is an alias by being one
    return WriteFinderInfo(ref.path, stored) ? noErr : OSErrFromErrno(errno);
}

OSErr FSGetFSSpec(const FSRef& ref, FSSpec& spec)
{
    if (ref.path.empty()) return errFSBadFSRef;
    return FSSpecFromPath(ref.path, spec);
}

std::shared_ptr<const FolderListing> FSGetFolderListing(const FSRef& folder, uint32_t generation, OSErr* error)
{
    // Taken before the folder is read: if an entry changes during the reading, the stored time is
    // the older one, and the next call normally sees a difference and reads again.
    struct stat info {};
    if (stat(folder.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error) *error = S_ISDIR(info.st_mode) ? OSErrFromErrno(errno) : errFSNotAFolder;
        return nullptr;
    }
    // Creates an empty entry for a folder not seen before. Its null names pointer fails the test
    // below, and the entry is erased again if the folder cannot be opened.
    Listing& listing = Listings()[folder.path];
    if (listing.names && listing.device == uint64_t(info.st_dev) && listing.inode == uint64_t(info.st_ino) &&
        listing.generation == generation && SameTime(listing.modified, info.st_mtim)) {
        if (error) *error = noErr;
        return listing.names;
    }
    DIR* dir = opendir(folder.path.c_str());
    if (!dir) {
        if (error) *error = OSErrFromErrno(errno);
        Listings().erase(folder.path);
        return nullptr;
    }
    std::vector<std::pair<std::string, uint64_t>> entries;
    while (dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || IsSidecarName(name)) continue;
        entries.emplace_back(std::string(name), uint64_t(entry->d_ino));
    }
    closedir(dir);
    // Sorting the pairs keeps each inode with its name. It happens before the conversion to
    // catalog names, so the order follows the disk names.
    std::sort(entries.begin(), entries.end());
    // A new object replaces the old one, so a caller still holding the earlier listing keeps it
    // unchanged.
    auto names = std::make_shared<FolderListing>();
    names->names.reserve(entries.size());
    names->inodes.reserve(entries.size());
    for (const auto& [name, inode] : entries) {
        names->names.push_back(CatalogNameFromDisk(name));
        names->inodes.push_back(inode);
    }
    listing = Listing{uint64_t(info.st_dev), uint64_t(info.st_ino), info.st_mtim, generation, names};
    if (error) *error = noErr;
    return listing.names;
}

// Makes no system call, so walking a folder by index stays cheap. The child may be gone by now;
// FSRefIsCurrent notices that when the reference is used.
bool FSListingChildRef(const FSRef& folder, const FolderListing& listing, size_t index, FSRef& child)
{
    if (index >= listing.size()) return false;
    child.device = folder.device;
    child.inode = listing.inodes[index];
    child.path = Join(folder.path, DiskNameFromCatalog(listing.names[index]));
    return true;
}

OSErr FSCreateFileUnicode(const FSRef& parent, std::string_view name, OSType type, OSType creator, FSRef* ref)
{
    if (!ValidCatalogName(name)) return bdNamErr;
    if (!FSRefIsCurrent(parent)) return dirNFErr;
    const std::string path = Join(parent.path, DiskNameFromCatalog(name));
    // O_EXCL makes the existence check and the creation one step, so a file that appears in
    // between is not truncated or adopted.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // ENOENT here means that the parent disappeared after the check above, hence the folder error.
    if (fd < 0) return errno == EEXIST ? dupFNErr : errno == ENOENT ? dirNFErr : OSErrFromErrno(errno);
    FinderInfo info;
    info.SetType(type);
    info.SetCreator(creator);
    (void)WriteFinderInfo(fd, info);
    close(fd);
    // Filled separately so that the caller's ref, which may be null, is written only on success.
    FSRef made;
    if (OSErr err = Fill(path, made)) return err;
    if (ref) *ref = made;
    return noErr;
}

OSErr FSCreateDirectoryUnicode(const FSRef& parent, std::string_view name, FSRef* ref)
{
    if (!ValidCatalogName(name)) return bdNamErr;
    if (!FSRefIsCurrent(parent)) return dirNFErr;
    const std::string path = Join(parent.path, DiskNameFromCatalog(name));
    // mkdir fails on an existing name by itself, so no earlier check is needed. The process's
    // umask narrows the mode.
    if (mkdir(path.c_str(), 0777) != 0) return errno == EEXIST ? dupFNErr : OSErrFromErrno(errno);
    FSRef made;
    if (OSErr err = Fill(path, made)) return err;
    if (ref) *ref = made;
    return noErr;
}

OSErr FSDeleteObject(const FSRef& ref)
{
    if (!FSRefIsCurrent(ref)) return fnfErr;
    if (ref.path == "/") return fBsyErr;
    struct stat info {};
    if (lstat(ref.path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (IsLockedFile(info)) return fLckdErr;
    if (S_ISDIR(info.st_mode)) {
        // POSIX lets rmdir report a folder with contents through either of these two codes.
        if (rmdir(ref.path.c_str()) != 0) return errno == ENOTEMPTY || errno == EEXIST ? fBsyErr : OSErrFromErrno(errno);
        return noErr;
    }
    if (unlink(ref.path.c_str()) != 0) return OSErrFromErrno(errno);
    RemoveSidecarOf(ref.path);
    return noErr;
}

OSErr FSRenameUnicode(const FSRef& ref, std::string_view name, FSRef* renamed)
{
    if (!ValidCatalogName(name)) return bdNamErr;
    if (!FSRefIsCurrent(ref)) return fnfErr;
    if (ref.path == "/") return paramErr;
    struct stat info {};
    if (lstat(ref.path.c_str(), &info) != 0) return OSErrFromErrno(errno);
    if (IsLockedFile(info)) return fLckdErr;
    const std::string target = Join(FolderOf(ref.path), DiskNameFromCatalog(name));
    // Renaming to the current name succeeds without touching the disk; the rename without
    // replacement would find the item itself and answer dupFNErr.
    if (target == ref.path) {
        if (renamed) *renamed = ref;
        return noErr;
    }
    if (OSErr err = RenameWithSidecar(ref.path, target)) return err;
    FSRef made;
    if (OSErr err = Fill(target, made)) return err;
    if (renamed) *renamed = made;
    return noErr;
}

// The source must be current and the target free before anything is copied. The tree is then built
// under a fresh name, and the last rename takes its sidecar to the final name as well.
OSErr FSCopyObjectSync(const FSRef& source, const FSRef& folder, const std::string* name, FSRef* copy)
{
    if (!FSRefIsCurrent(source)) return fnfErr;
    std::string target;
    if (OSErr err = CheckTarget(folder, name, source, target)) return err;
    const std::string fresh = FreshSibling(folder.path);
    if (OSErr err = CopyTree(source.path, fresh)) {
        (void)DeleteTree(fresh);
        (void)unlink(Join(folder.path, SidecarName(DiskLeaf(fresh))).c_str());
        return err;
    }
    // The target may have been taken during a long copy; this rename refuses to replace it, and
    // the new copy is dropped.
    if (OSErr err = RenameWithSidecar(fresh, target)) {
        (void)DeleteTree(fresh);
        return err;
    }
    FSRef made;
    if (OSErr err = Fill(target, made)) return err;
    if (copy) *copy = made;
    return noErr;
}

OSErr FSMoveObjectSync(const FSRef& source, const FSRef& folder, const std::string* name, FSRef* moved)
{
    if (!FSRefIsCurrent(source)) return fnfErr;
    std::string target;
    if (OSErr err = CheckTarget(folder, name, source, target)) return err;
    // Compares with the slash included, so moving "/a/b" to "/a/b/c/b" matches on "/a/b/" and is
    // refused, while "/a/bc/b" does not match.
    if (target.compare(0, source.path.size() + 1, source.path + "/") == 0) return paramErr;  // into itself
    OSErr err = noErr;
    // Tried first, as it moves a whole tree in one step. The branches below read errno, so no
    // other call may come between.
    if (Renameat2(source.path, target, RENAME_NOREPLACE) == 0) {
        MoveSidecar(source.path, target);
    } else if (errno == EXDEV) {
        // Another device: copy, then delete the source, which must not be locked.
        if (TreeHasLockedFile(source.path)) return fLckdErr;
        // Locked files are looked for before this long copy, since DeleteTree would stop at one
        // afterwards and leave the item in both places.
        if ((err = FSCopyObjectSync(source, folder, name, nullptr)) != noErr) return err;
        if ((err = DeleteTree(source.path)) != noErr) return err;
    } else {
        return errno == EEXIST ? dupFNErr : OSErrFromErrno(errno);
    }
    // Read afresh because the path has changed and, after a copy, the device and inode too. The
    // source reference is stale from here on.
    FSRef made;
    if ((err = Fill(target, made)) != noErr) return err;
    if (moved) *moved = made;
    return noErr;
}

// Gives callers outside this namespace block the plain recursive copy, without the temporary name:
// it writes straight to the given path, which must be free.
OSErr CopyTreeToPath(const std::string& from, const std::string& to) { return CopyTree(from, to); }

OSErr DeleteTreeAtPath(const std::string& path) { return DeleteTree(path); }

} // namespace platform::carbon
