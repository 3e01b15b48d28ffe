/*
 * Names an item by its parent's FSRef and its own name, and holds an FSRef of the item itself once
 * it has been found, so that something not yet on disk can be named too. ValidateRef is the gate
 * for most methods: it accepts the stored reference while the file generation stands still and
 * otherwise looks the name up again. SpecNow derives the FSSpec that the base class works with and
 * caches it by the same generation. PathBytes feeds the POSIX calls and also gives a path for a
 * missing item. Volume roots have no parent and carry a flag that sends them past the lookup.
 */
#include "files/mac/FolderItemImpMac2.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/mac/MacNames.h"
#include "platform/carbon/Aliases.h"
#include "platform/carbon/CatalogNames.h"
#include "platform/carbon/Volumes.h"
#include "text/StringUtils.h"

namespace carbon = platform::carbon;

namespace {

using ItemPtr = std::unique_ptr<FolderItemImp>;

// "/a/b" gives "/a". "/a" gives "/", because cutting at a slash in position 0 would leave an empty
// path.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool RefOfPath(const std::string& path, carbon::FSRef& ref)
{
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0) return false;
    ref = carbon::FSRef{uint64_t(info.st_dev), uint64_t(info.st_ino), path};
    return true;
}

// The volume whose root the path is, when it is one.
bool VolumeRootAt(const std::string& path, std::string& name)
{
    if (path == "/") {
        name = carbon::RootVolumeName();
        return true;
    }
    // Paths outside these directories are ruled out without walking the mounted volumes. The
    // prefixes end in a slash, so "/mnt" itself is an ordinary folder.
    if (path.rfind("/media/", 0) != 0 && path.rfind("/run/media/", 0) != 0 && path.rfind("/mnt/", 0) != 0) return false;
    for (const carbon::VolumeInfo& volume : carbon::MountedVolumes()) {
        if (volume.mountPoint == path) {
            name = volume.name;
            return true;
        }
    }
    return false;
}

} // namespace

// The constructors call this before setting flags of their own, since a later call would wipe
// them. With mRefValid at 0 the stored generation does not count.
void FolderItemImpMac2::LocalInit()
{
    mRefValid = 0;
    mIsVolumeRoot = 0;
    mExtensionHidden = 0;
    mSpecValid = 0;
}

// An ordinary item keeps just its name and its folder's reference, and the first ValidateRef finds
// the item, which may be missing. A volume root gets its own reference at once, because it has no
// parent to be looked up in.
FolderItemImpMac2::FolderItemImpMac2(const carbon::FSSpec& spec) : FolderItemImpMac(spec)
{
    LocalInit();
    const std::string path = carbon::PathFromFSSpec(spec);
    if (path.empty()) return;
    std::string volumeName;
    if (VolumeRootAt(path, volumeName)) {
        if (RefOfPath(path, mRef)) {
            mIsVolumeRoot = 1;
            mName = NameString(volumeName);
        }
        return;
    }
    mName = NameString(carbon::CatalogNameFromDisk(path.substr(path.rfind('/') + 1)));
    // Without its folder the item cannot be found, and the empty name makes ValidateRef answer
    // false.
    if (!RefOfPath(FolderOf(path), mParentRef)) mName = string();
}

FolderItemImpMac2::FolderItemImpMac2(const carbon::FSRef& ref)
{
    LocalInit();
    // A reference that is no longer current leaves the item without a name, so it counts as
    // missing.
    if (!carbon::FSRefIsCurrent(ref)) return;
    mRef = ref;
    std::string volumeName;
    if (VolumeRootAt(ref.path, volumeName)) {
        mIsVolumeRoot = 1;
        mName = NameString(volumeName);
    } else {
        mName = NameString(carbon::FSRefName(ref));
        if (carbon::FSGetParentRef(ref, mParentRef) != carbon::noErr) return;
    }
    mRefValid = 1;
    mGeneration = uint32_t(currentFileGeneration);
}

FolderItemImpMac2::FolderItemImpMac2(const carbon::FSRef& parent, const string& name)
    : mName(name), mParentRef(parent)
{
    LocalInit();
    // The result is not needed: a missing item is accepted and keeps its parent and name for a
    // later lookup.
    ValidateRef();
}

// For a caller that already has the child's reference, as GetChildByIndex does from a listing. It
// is taken without a look at the disk; Exists checks it later.
FolderItemImpMac2::FolderItemImpMac2(const carbon::FSRef& parent, const string& name, const carbon::FSRef& ref)
    : mName(name), mParentRef(parent), mRef(ref)
{
    LocalInit();
    mRefValid = 1;
    mGeneration = uint32_t(currentFileGeneration);
}

FolderItemImpMac2& FolderItemImpMac2::operator=(const FolderItemImp& other)
{
    if (auto* same = dynamic_cast<const FolderItemImpMac2*>(&other)) return *this = *same;
    FolderItemImpMac::operator=(other);
    return *this;
}

FolderItemImpMac2& FolderItemImpMac2::operator=(const FolderItemImpMac2& other)
{
    if (this == &other) return *this;
    FolderItemImpMac::operator=(static_cast<const FolderItemImpMac&>(other));
    mName = other.mName;
    mParentRef = other.mParentRef;
    mRef = other.mRef;
    // Flags and generations are copied together. A valid flag beside another item's generation
    // could make an old reference or FSSpec pass for current.
    mGeneration = other.mGeneration;
    mRefValid = other.mRefValid;
    mIsVolumeRoot = other.mIsVolumeRoot;
    mExtensionHidden = other.mExtensionHidden;
    mSpecValid = other.mSpecValid;
    mSpecGeneration = other.mSpecGeneration;
    return *this;
}

FolderItemImp* FolderItemImpMac2::Clone()
{
    auto* copy = new FolderItemImpMac2;
    *copy = *this;
    // The clone starts without the error of the item it was copied from.
    copy->mLastError = 0;
    return copy;
}

// True means that mRef names the item as of the current generation. The quick path does not touch
// the disk, so a file removed elsewhere goes unnoticed until the counter moves; Exists checks more
// strictly. The last error is reset here, so callers must store their own errors after this call.
bool FolderItemImpMac2::ValidateRef()
{
    ResetLastErrorCode();
    if (mGeneration == uint32_t(currentFileGeneration) && mRefValid) return true;
    // A root has no parent folder to search, so its reference is kept as it stands.
    if (mIsVolumeRoot) {
        mRefValid = 1;
        return true;
    }
    if (mName.Length() == 0) return false;
    carbon::FSRef found;
    const carbon::OSErr err = carbon::FSMakeFSRefUnicode(mParentRef, NameBytes(mName), found);
    // The generation is stored after a failed lookup too, but mRefValid is then 0, so a missing
    // item is searched for again on the next call.
    mGeneration = uint32_t(currentFileGeneration);
    mRefValid = err == carbon::noErr;
    if (mRefValid) {
        // A new inode, device or path means that the name now stands for another item, so the
        // cached FSSpec no longer fits.
        if (!(found.inode == mRef.inode && found.device == mRef.device && found.path == mRef.path)) mSpecValid = 0;
        mRef = found;
    } else {
        mSpecValid = 0;
    }
    // paramErr has no entry in the error mapping and would pass through raw; as fnfErr it is
    // stored as 101.
    SetLastErrorCode(err == carbon::paramErr ? carbon::fnfErr : err);
    return mRefValid != 0;
}

// Rebuilds the FSSpec at most once per generation unless the cache is cleared. The reference
// returned is to mSpec itself, so a later rebuild changes what a caller still holds. An item
// without a path gets a spec of zeros.
const carbon::FSSpec& FolderItemImpMac2::SpecNow()
{
    if (mSpecValid && mSpecGeneration == uint32_t(currentFileGeneration)) return mSpec;
    carbon::FSSpec spec{};
    const std::string path = PathBytes();
    if (mIsVolumeRoot) {
        const carbon::VolumeInfo volume = carbon::VolumeOfPath(path);
        spec.vRefNum = volume.vRefNum;
        spec.parID = 1;
        // The name field is a length byte and 63 more, so a longer volume name is cut to fit.
        const std::string name = NameBytes(mName).substr(0, 63);
        spec.name[0] = uint8_t(name.size());
        std::memcpy(spec.name + 1, name.data(), name.size());
    } else if (!path.empty() && carbon::FSSpecFromPath(path, spec) != carbon::noErr) {
        spec = carbon::FSSpec{};
    }
    // The empty name makes Initialize return before its directory lookup, and the cached ID of the
    // former spec is dropped on the way.
    Initialize(spec, string());
    mSpecValid = 1;
    mSpecGeneration = uint32_t(currentFileGeneration);
    return mSpec;
}

// Does no lookup and leaves the last error alone. Without a current reference it joins parent and
// name, which gives the place where a missing item would be created. A parent of "/" is handled
// apart so that "tmp" becomes "/tmp" and not "//tmp".
std::string FolderItemImpMac2::PathBytes()
{
    if (mIsVolumeRoot || (mRefValid && mGeneration == uint32_t(currentFileGeneration))) return mRef.path;
    if (mName.Length() == 0 || mParentRef.path.empty()) return {};
    const std::string leaf = carbon::DiskNameFromCatalog(NameBytes(mName));
    return mParentRef.path == "/" ? "/" + leaf : mParentRef.path + "/" + leaf;
}

bool FolderItemImpMac2::Exists()
{
    if (!ValidateRef()) return false;
    if (carbon::FSRefIsCurrent(mRef)) return true;
    // The reference may have been taken from a listing (a mount point lists
    // another inode than it has) or gone stale: look the name up once more.
    if (mIsVolumeRoot) return carbon::FSPathMakeRef(mRef.path, mRef) == carbon::noErr;
    // Clearing the flag forces a real lookup; otherwise ValidateRef would take its quick path and
    // accept the same reference again.
    mRefValid = 0;
    return ValidateRef() && carbon::FSRefIsCurrent(mRef);
}

// lstat does not follow links, so a symbolic link to a folder is not a directory here.
bool FolderItemImpMac2::IsDirectory()
{
    if (!ValidateRef()) return false;
    struct stat info {};
    return lstat(mRef.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderItemImpMac2::IsAlias()
{
    if (!ValidateRef()) return false;
    struct stat info {};
    // A symbolic link counts as an alias without any Finder flag.
    if (lstat(mRef.path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return true;
    return FolderItemImpMac::IsAlias();
}

bool FolderItemImpMac2::SetName(const string& name)
{
    ResetLastErrorCode();
    if (!ValidateRef()) return false;
    if (mIsVolumeRoot) return false;
    carbon::FSRef renamed;
    const carbon::OSErr err = carbon::FSRenameUnicode(mRef, NameBytes(name), &renamed);
    SetLastErrorCode(err);
    if (err != carbon::noErr) return false;
    mRef = renamed;
    mName = NameString(NameBytes(name));
    mSpecValid = 0;
    // Other items must look again after a rename. This one already holds the new reference, so it
    // takes the new generation and skips the lookup.
    ++currentFileGeneration;
    mGeneration = uint32_t(currentFileGeneration);
    return true;
}

string FolderItemImpMac2::GetDisplayName()
{
    if (!ValidateRef()) return mName;
    if (!GetExtensionVisible()) {
        const std::string name = NameBytes(mName);
        const size_t dot = name.rfind('.');
        // The cut is at the last dot: "archive.tar.gz" shows as "archive.tar". A dot in position 0
        // does not start an extension, so ".profile" is shown whole.
        if (dot != std::string::npos && dot > 0) return NameString(name.substr(0, dot));
    }
    return mName;
}

// The flag on disk wins when it can be read. Otherwise the last known value answers, for instance
// what SetExtensionVisible noted for a file that does not exist yet.
bool FolderItemImpMac2::GetExtensionVisible()
{
    if (ValidateRef()) {
        carbon::FSCatalogInfo info;
        if (carbon::FSGetCatalogInfo(mRef, info) == carbon::noErr)
            mExtensionHidden = (info.finderInfo.ExtendedFlags() & carbon::kExtensionHiddenFlag) ? 1 : 0;
    }
    return !mExtensionHidden;
}

bool FolderItemImpMac2::SetExtensionVisible(bool visible)
{
    mExtensionHidden = visible ? 0 : 1;
    if (!ValidateRef()) return false;
    carbon::FSCatalogInfo info;
    if (carbon::FSGetCatalogInfo(mRef, info) != carbon::noErr) return false;
    uint16_t flags = info.finderInfo.ExtendedFlags();
    flags = mExtensionHidden ? uint16_t(flags | carbon::kExtensionHiddenFlag)
                             : uint16_t(flags & ~carbon::kExtensionHiddenFlag);
    info.finderInfo.SetExtendedFlags(flags);
    return carbon::FSSetFinderInfo(mRef, info.finderInfo) == carbon::noErr;
}

bool FolderItemImpMac2::GetVisible()
{
    if (!ValidateRef()) return false;
    carbon::FSCatalogInfo info;
    const carbon::OSErr err = carbon::FSGetCatalogInfo(mRef, info);
    SetLastErrorCode(err);
    if (err != carbon::noErr) return false;
    const std::string name = NameBytes(mName);
    // A leading dot hides an item even when the Finder flag is clear, and SetVisible changes just
    // that flag. Volume roots are exempt from the dot rule.
    return !(info.finderInfo.Flags() & carbon::kIsInvisible) && (mIsVolumeRoot || name.empty() || name[0] != '.');
}

bool FolderItemImpMac2::SetVisible(bool visible)
{
    if (!ValidateRef()) return false;
    carbon::FSCatalogInfo info;
    // The information is read first so that setting one flag keeps the type, the creator and the
    // other flags.
    carbon::OSErr err = carbon::FSGetCatalogInfo(mRef, info);
    if (err == carbon::noErr) {
        const uint16_t flags = info.finderInfo.Flags();
        info.finderInfo.SetFlags(visible ? uint16_t(flags & ~carbon::kIsInvisible)
                                         : uint16_t(flags | carbon::kIsInvisible));
        err = carbon::FSSetFinderInfo(mRef, info.finderInfo);
    }
    SetLastErrorCode(err);
    return err == carbon::noErr;
}

uint64_t FolderItemImpMac2::GetLength()
{
    if (!ValidateRef()) return FolderItemImpMac::GetLength();
    uint64_t size = 0;
    const carbon::OSErr err = carbon::FSGetDataSize(mRef, size);
    SetLastErrorCode(err);
    return err == carbon::noErr ? size : 0;
}

// The mask drops the file type bits: 0100644 becomes 0644. A result of 0 can be a failure or a
// real mode, which mLastError tells apart; it holds the plain errno, not a mapped code.
int32_t FolderItemImpMac2::GetPermissions()
{
    ResetLastErrorCode();
    struct stat info {};
    if (stat(PathBytes().c_str(), &info) != 0) {
        mLastError = errno;
        return 0;
    }
    return int32_t(info.st_mode & 07777);
}

bool FolderItemImpMac2::SetPermissions(long mode)
{
    ResetLastErrorCode();
    if (chmod(PathBytes().c_str(), mode_t(mode) & 07777) != 0) {
        mLastError = errno;
        return false;
    }
    return true;
}

string FolderItemImpMac2::GetOwner()
{
    ResetLastErrorCode();
    struct stat info {};
    // getpwuid can answer null for an ID without an entry and leave errno alone, so an old value
    // would be reported if it were not cleared here.
    errno = 0;
    const passwd* user = stat(PathBytes().c_str(), &info) == 0 ? getpwuid(info.st_uid) : nullptr;
    if (!user) {
        mLastError = errno;
        return string();
    }
    return string(user->pw_name);
}

bool FolderItemImpMac2::SetOwner(const string& name)
{
    ResetLastErrorCode();
    errno = 0;
    const passwd* user = getpwnam(NameBytes(name).c_str());
    // A group of -1 tells chown to leave the group as it is.
    if (!user || chown(PathBytes().c_str(), user->pw_uid, gid_t(-1)) != 0) {
        mLastError = errno;
        return false;
    }
    return true;
}

string FolderItemImpMac2::GetGroup()
{
    ResetLastErrorCode();
    struct stat info {};
    errno = 0;
    const group* found = stat(PathBytes().c_str(), &info) == 0 ? getgrgid(info.st_gid) : nullptr;
    if (!found) {
        mLastError = errno;
        return string();
    }
    return string(found->gr_name);
}

bool FolderItemImpMac2::SetGroup(const string& name)
{
    ResetLastErrorCode();
    errno = 0;
    const group* found = getgrnam(NameBytes(name).c_str());
    // The user of -1 keeps the owner, the counterpart of SetOwner.
    if (!found || chown(PathBytes().c_str(), uid_t(-1), found->gr_gid) != 0) {
        mLastError = errno;
        return false;
    }
    return true;
}

// AT_EACCESS asks for the effective user and group, by which the system also judges a real open.
bool FolderItemImpMac2::IsCurrentlyReadable() { return faccessat(AT_FDCWD, PathBytes().c_str(), R_OK, AT_EACCESS) == 0; }

bool FolderItemImpMac2::IsCurrentlyWriteable()
{
    // Never a probe that writes: the system's answer for the item, or for
    // its folder when it does not exist yet; a locked file is not writeable
    // even where the system would let the caller (root) write.
    if (Exists()) return !GetLocked() && faccessat(AT_FDCWD, mRef.path.c_str(), W_OK, AT_EACCESS) == 0;
    if (mParentRef.path.empty()) return false;
    return faccessat(AT_FDCWD, mParentRef.path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Adds execution for owner, group and others: 0644 becomes 0755.
void FolderItemImpMac2::MakeFileExecutable() { SetPermissions(GetPermissions() | 0111); }

string FolderItemImpMac2::GetPOSIXPath() { return NameString(PathBytes()); }

string FolderItemImpMac2::GetShellPath()
{
    const std::string path = PathBytes();
    if (path.empty()) return string();
    return NameString(EscapeShellPath(path));
}

string FolderItemImpMac2::GetURL()
{
    const std::string path = PathBytes();
    if (path.empty()) return string();
    std::string url = "file://";
    size_t start = 1;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string piece = path.substr(start, slash - start);
        if (!piece.empty()) {
            const string encoded = EncodeURLComponent(string::FromBytes(piece.data(), piece.size(), kEncodingUTF8));
            url += "/";
            url.append(encoded.CString(), size_t(encoded.Length()));
        }
        start = slash + 1;
    }
    if (path == "/" || IsDirectory()) url += "/";
    return string::FromBytes(url.data(), url.size(), kEncodingUTF8);
}

// Null at a volume root is what ends the climb in GetAbsolutePath.
FolderItemImp* FolderItemImpMac2::GetParent()
{
    if (mIsVolumeRoot || mParentRef.path.empty()) return nullptr;
    // If the folder was replaced by another at the same path, that one is taken as the parent;
    // null follows when nothing is there.
    if (!carbon::FSRefIsCurrent(mParentRef)) {
        carbon::FSRef fresh;
        if (!RefOfPath(mParentRef.path, fresh)) return nullptr;
        return new FolderItemImpMac2(fresh);
    }
    return new FolderItemImpMac2(mParentRef);
}

bool FolderItemImpMac2::Listing(std::shared_ptr<const carbon::FolderListing>& listing)
{
    if (!ValidateRef()) return false;
    carbon::OSErr err = carbon::noErr;
    listing = carbon::FSGetFolderListing(mRef, uint32_t(currentFileGeneration), &err);
    return listing != nullptr;
}

int32_t FolderItemImpMac2::GetChildCount()
{
    // Files and missing items count 0 without asking for a listing.
    if (!IsDirectory()) return 0;
    std::shared_ptr<const carbon::FolderListing> listing;
    if (!Listing(listing)) return 0;
    return int32_t(listing->size());
}

FolderItemImp* FolderItemImpMac2::GetChildByIndex(long index, long depth)
{
    // The listing reads the folder (or checks that it has not changed), which
    // tells whether it still exists.
    if (index < 0 || !ValidateRef()) return nullptr;
    std::shared_ptr<const carbon::FolderListing> listing;
    carbon::FSRef child;
    if (!Listing(listing) || !carbon::FSListingChildRef(mRef, *listing, size_t(index), child)) return nullptr;
    // The child takes its reference from the listing, which saves a lookup by name for each item
    // when a folder is walked.
    ItemPtr item(new FolderItemImpMac2(mRef, NameString(listing->names[size_t(index)]), child));
    if (depth > 0) {
        FolderItemImp* resolved = item->ResolveAlias(depth);
        if (resolved && resolved != item.get()) item.reset(resolved);
    }
    return item.release();
}

// The folder must exist but the child need not: a plain name gives an item either way, and the
// caller asks it whether it exists.
FolderItemImp* FolderItemImpMac2::GetChildByName(const string& name, long depth)
{
    if (!Exists()) return nullptr;
    const std::string bytes = NameBytes(name);
    ItemPtr item;
    if (bytes.find(':') != std::string::npos) {
        // A relative colon path, through the FSSpec layer.
        item.reset(ConvertToMac2(dynamic_cast<FolderItemImpMac*>(FolderItemImpMac::GetChildByName(name, depth)), true));
        // The base class has already resolved aliases to the given depth, so the step below must
        // not be repeated.
        return item.release();
    }
    item.reset(new FolderItemImpMac2(mRef, NameString(bytes)));
    if (depth > 0) {
        FolderItemImp* resolved = item->ResolveAlias(depth);
        if (resolved && resolved != item.get()) item.reset(resolved);
    }
    return item.release();
}

FolderItemImp* FolderItemImpMac2::ResolveAlias(long depth)
{
    if (depth < 1) return this;
    // Without a valid reference the base class tries by path. Its result may be this object, which
    // goes back as it is.
    if (!ValidateRef()) {
        FolderItemImp* resolved = FolderItemImpMac::ResolveAlias(depth);
        if (resolved == this) return this;
        return ConvertToMac2(dynamic_cast<FolderItemImpMac*>(resolved), true);
    }
    std::string path = mRef.path;
    long resolutions = 0;
    while (resolutions < depth) {
        std::string target;
        bool wasAlias = false;
        if (carbon::ResolveAliasFileStep(path, target, wasAlias) != carbon::noErr || !wasAlias) break;
        path = target;
        ++resolutions;
    }
    if (resolutions == 0) return this;
    carbon::FSRef ref;
    // An alias whose target cannot be found answers itself, not null.
    if (!RefOfPath(path, ref)) return this;
    return new FolderItemImpMac2(ref);
}

// Gives the item's own reference when it exists; otherwise the folder's reference together with
// the name to use in it. A caller that passes no name gets false in the second case, because it
// could not tell the folder from the item.
bool FolderItemImpMac2::GetFSRef(carbon::FSRef* ref, string* name)
{
    if (ValidateRef()) {
        if (ref) *ref = mRef;
        if (name) *name = mName;
        return true;
    }
    if (!name) return false;
    if (ref) *ref = mParentRef;
    *name = mName;
    return true;
}

// An item that is already of this class comes back itself and is not deleted, whatever deleteItem
// says. Otherwise the new object is built from its FSSpec before the old one goes, so with
// deleteItem the caller is left with one object to free.
FolderItemImpMac2* FolderItemImpMac2::ConvertToMac2(FolderItemImpMac* item, bool deleteItem)
{
    if (!item) return nullptr;
    if (item->IsMac2()) return static_cast<FolderItemImpMac2*>(item);
    auto* converted = new FolderItemImpMac2(item->Spec());
    if (deleteItem) delete item;
    return converted;
}
