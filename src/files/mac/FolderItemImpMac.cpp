/*
 * Answers questions about an item and acts on it by going from its FSSpec to a disk path or a File
 * Manager call, keeping little more than a folder's directory ID between calls. The methods get
 * the spec from SpecNow and the path from DiskPath, both virtual, so that a derived class can
 * bring them up to date first. Items built here are FolderItemImpMac2 objects that the caller
 * owns, but ResolveAlias may hand back the very object it was called on. File Manager errors go
 * through SetLastErrorCode, which maps them to FolderItem errors. A global generation counter
 * tells cached references and listings when to look at the disk again.
 */
#include "files/mac/FolderItemImpMac.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "files/DataFile.h"
#include "files/folderitems/FileTypes.h"
#include "files/mac/FolderItemImpMac2.h"
#include "platform/carbon/Aliases.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/FileRefs.h"
#include "platform/carbon/FinderInfo.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/Volumes.h"

namespace carbon = platform::carbon;

// Items store the value at which they last checked the disk and look again when it differs.
// FileSystemYield, DeleteFile and a rename in FolderItemImpMac2 advance it, so code that changes
// the disk by another route has to do the same to be noticed.
int32_t currentFileGeneration = 0;

extern "C" OMBRIX_API void FileSystemYield(void) { ++currentFileGeneration; }

namespace {

// Packs four characters with the first in the top byte: "MACS" gives 0x4D414353. The array size of
// 5 admits just four characters and the terminator, and the uint8_t casts stop a negative char
// from spreading sign bits over the others.
constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// 66 years of 365 days and 17 leap days make 24107 days of 86400 seconds.
constexpr double kSeconds1904To1970 = 2082844800.0;

using ItemPtr = std::unique_ptr<FolderItemImp>;

bool RefOfPath(const std::string& path, carbon::FSRef& ref)
{
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0) return false;
    ref = carbon::FSRef{uint64_t(info.st_dev), uint64_t(info.st_ino), path};
    return true;
}

} // namespace

// Adding the local offset turns an instant into wall-clock time: Unix time 0 at one hour east of
// UTC gives 0 + 3600 + 2082844800 = 2082848400. Fractions of a second are dropped.
double Seconds1904FromUnix(const timespec& time)
{
    struct tm local {};
    const time_t seconds = time.tv_sec;
    localtime_r(&seconds, &local);
    return double(time.tv_sec) + double(local.tm_gmtoff) + kSeconds1904To1970;
}

// Undoes Seconds1904FromUnix: at a steady offset of 3600, 2082848400 gives a guess of 3600 and an
// instant of 0.
timespec UnixFromSeconds1904(double seconds)
{
    // The wall-clock time back to an instant: take the offset at the
    // approximate instant, then once more at the corrected one.
    time_t guess = time_t(seconds - kSeconds1904To1970);
    struct tm local {};
    localtime_r(&guess, &local);
    time_t instant = guess - local.tm_gmtoff;
    // Near a daylight saving change the guess and the true instant can lie on different sides of
    // it. Without this second pass the result would then be off by the difference between the two
    // offsets.
    localtime_r(&instant, &local);
    instant = guess - local.tm_gmtoff;
    return timespec{instant, 0};
}

FolderItemImpMac::FolderItemImpMac() = default;

FolderItemImpMac::FolderItemImpMac(const carbon::FSSpec& spec) : mSpec(spec) {}

FolderItemImpMac::FolderItemImpMac(const FolderItemImpMac& other)
    : FolderItemImp(other), mSpec(other.mSpec), mDirID(other.mDirID), mChildCount(other.mChildCount),
      mCacheGeneration(other.mCacheGeneration), mDirIDValid(other.mDirIDValid),
      mChildCountValid(other.mChildCountValid)
{
}

// Takes over which item is meant, not what is known about it: the cached directory ID and child
// count are marked invalid and looked up again when needed. An item that is not a FolderItemImpMac
// changes nothing here.
FolderItemImpMac& FolderItemImpMac::operator=(const FolderItemImp& other)
{
    if (other.IsVirtual()) return *this;  // a virtual item has no FSSpec to take
    if (auto* mac = dynamic_cast<const FolderItemImpMac*>(&other)) {
        mSpec.vRefNum = mac->mSpec.vRefNum;
        mSpec.parID = mac->mSpec.parID;
        std::memcpy(mSpec.name, mac->mSpec.name, sizeof mSpec.name);
        mDirIDValid = mChildCountValid = 0;
    }
    return *this;
}

// Unlike the assignment from the base type, this copies the caches together with their valid
// flags, since both objects then name the same item.
FolderItemImpMac& FolderItemImpMac::operator=(const FolderItemImpMac& other)
{
    FolderItemImp::operator=(other);
    mSpec = other.mSpec;
    mDirID = other.mDirID;
    mChildCount = other.mChildCount;
    mCacheGeneration = other.mCacheGeneration;
    mDirIDValid = other.mDirIDValid;
    mChildCountValid = other.mChildCountValid;
    return *this;
}

// Several codes share one result: -43 (fnfErr) and -35 (nsvErr) both become 101. Codes without a
// case pass through unchanged, so 0 stays 0 and storing noErr clears the last error.
int32_t FolderItemImpMac::MapFileManagerError(int32_t error)
{
    switch (error) {
    case -120: case -48: case -37: return 105;
    case -56: case -43: case -35: return 101;
    case -49: case -46: case -45: case -44: case -25: case -20: case -19: return 102;
    case -47: return 104;
    case -41: case -36: case -34: case -33: return 103;
    default: return error;
    }
}

void FolderItemImpMac::SetLastErrorCode(int32_t error) { mLastError = MapFileManagerError(error); }

std::string FolderItemImpMac::DiskPath() { return carbon::PathFromFSSpec(mSpec); }

// With a name, the spec of a folder whose directory ID is 500 becomes the spec of the item in it:
// same volume, parent ID 500, new name. If the folder's ID cannot be had, the spec stays that of
// the folder.
void FolderItemImpMac::Initialize(const carbon::FSSpec& spec, const string& name)
{
    mSpec = spec;
    mDirIDValid = mChildCountValid = 0;
    if (name.Length() == 0) return;
    long dirID = 0;
    // This has to run while mSpec still names the folder; after the next assignments it names the
    // child.
    if (!GetItemDirID(&dirID)) return;
    mSpec.parID = int32_t(dirID);
    // The name is cut to 31 bytes, so a name of 40 bytes gets a length byte of 31. Clearing the
    // field first matters because IsTrashFolder compares the whole 64 bytes, including those
    // behind the name.
    const long length = name.Length() > 31 ? 31 : name.Length();
    std::memset(mSpec.name, 0, sizeof mSpec.name);
    mSpec.name[0] = uint8_t(length);
    std::memcpy(mSpec.name + 1, name.CString(), size_t(length));
    // The lookup above cached the folder's own ID, which must not pass for the child's.
    mDirIDValid = 0;
}

// False means that the item was not found, and isFolder is then not set. For a folder the lookup
// also refreshes the cached directory ID; when that step fails the result is still true, so
// callers that need the ID check mDirIDValid as well.
bool FolderItemImpMac::CatalogLookup(bool& isFolder)
{
    const std::string path = DiskPath();
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0) return false;
    isFolder = S_ISDIR(info.st_mode);
    if (isFolder) {
        int32_t id = 0;
        if (carbon::GetDirectoryID(path, id)) {
            mDirID = id;
            mDirIDValid = 1;
        }
    }
    return true;
}

// A cached ID is answered without touching the disk, so whatever changes mSpec must clear
// mDirIDValid. Files and missing items give false and leave *id alone.
bool FolderItemImpMac::GetItemDirID(long* id)
{
    if (!id) return false;
    if (mDirIDValid) {
        *id = mDirID;
        return true;
    }
    bool folder = false;
    if (!CatalogLookup(folder) || !folder || !mDirIDValid) return false;
    *id = mDirID;
    return true;
}

bool FolderItemImpMac::IsDirectory()
{
    bool folder = false;
    return CatalogLookup(folder) && folder;
}

bool FolderItemImpMac::IsAlias()
{
    carbon::FinderInfo info;
    return carbon::FSpGetFinderInfo(SpecNow(), info) == carbon::noErr && (info.Flags() & carbon::kIsAlias);
}

// Finds the trash folder afresh and compares volume, parent and name bytes. Testing for a
// directory first spares plain files that search, which also resets the last error.
bool FolderItemImpMac::IsTrashFolder()
{
    if (!IsDirectory()) return false;
    ItemPtr trash(GetSpecialFolder(1000));
    auto* mac = dynamic_cast<FolderItemImpMac*>(trash.get());
    if (!mac) return false;
    const carbon::FSSpec& a = mac->Spec();
    return a.vRefNum == SpecNow().vRefNum && a.parID == SpecNow().parID && std::memcmp(a.name, SpecNow().name, 64) == 0;
}

// Folders have no stored type, so one is made up for them: 'disk' for the root of a volume, 'fold'
// otherwise, also when the directory ID is unknown.
uint32_t FolderItemImpMac::GetFourCharType()
{
    bool folder = false;
    if (!CatalogLookup(folder)) return kUnknownFourCharCode;
    if (folder) return mDirIDValid && carbon::IsVolumeRootFolder(mDirID) ? Code("disk") : Code("fold");
    carbon::OSType type = 0, creator = 0;
    if (carbon::FSpGetFInfo(SpecNow(), type, creator) != carbon::noErr) return kUnknownFourCharCode;
    return type;
}

uint32_t FolderItemImpMac::GetFourCharCreator()
{
    bool folder = false;
    if (!CatalogLookup(folder)) return kUnknownFourCharCode;
    if (folder) return Code("MACS");
    carbon::OSType type = 0, creator = 0;
    if (carbon::FSpGetFInfo(SpecNow(), type, creator) != carbon::noErr) return kUnknownFourCharCode;
    return creator;
}

// Reads the whole Finder information, changes one field and writes it back, so that the creator
// and the flags survive. Folders are refused.
bool FolderItemImpMac::SetFourCharType(unsigned long type)
{
    bool folder = false;
    carbon::FinderInfo info;
    if (!CatalogLookup(folder) || folder || carbon::FSpGetFinderInfo(SpecNow(), info) != carbon::noErr) return false;
    info.SetType(uint32_t(type));
    return carbon::FSpSetFinderInfo(SpecNow(), info) == carbon::noErr;
}

bool FolderItemImpMac::SetFourCharCreator(unsigned long creator)
{
    bool folder = false;
    carbon::FinderInfo info;
    if (!CatalogLookup(folder) || folder || carbon::FSpGetFinderInfo(SpecNow(), info) != carbon::noErr) return false;
    info.SetCreator(uint32_t(creator));
    return carbon::FSpSetFinderInfo(SpecNow(), info) == carbon::noErr;
}

// 0.0 stands for failure, although as a date it would be the first second of 1904.
double FolderItemImpMac::GetCreationDate()
{
    carbon::FSRef ref;
    carbon::FSCatalogInfo info;
    if (!RefOfPath(DiskPath(), ref) || carbon::FSGetCatalogInfo(ref, info) != carbon::noErr) return 0.0;
    return Seconds1904FromUnix(info.created);
}

double FolderItemImpMac::GetModificationDate()
{
    carbon::FSRef ref;
    carbon::FSCatalogInfo info;
    if (!RefOfPath(DiskPath(), ref) || carbon::FSGetCatalogInfo(ref, info) != carbon::noErr) return 0.0;
    return Seconds1904FromUnix(info.modified);
}

// The file system keeps no settable creation date.
bool FolderItemImpMac::SetCreationDate(double) { return false; }

bool FolderItemImpMac::SetModificationDate(double seconds)
{
    carbon::FSRef ref;
    if (!RefOfPath(DiskPath(), ref)) return false;
    return carbon::FSSetModificationDate(ref, UnixFromSeconds1904(seconds)) == carbon::noErr;
}

// A file on a locked volume counts as locked even when its own lock is off. An item that cannot be
// looked up counts as unlocked.
bool FolderItemImpMac::GetLocked()
{
    carbon::FSRef ref;
    carbon::FSCatalogInfo info;
    if (!RefOfPath(DiskPath(), ref) || carbon::FSGetCatalogInfo(ref, info) != carbon::noErr) return false;
    return info.locked || info.volumeLocked;
}

bool FolderItemImpMac::SetLocked(bool locked)
{
    const carbon::OSErr err = locked ? carbon::FSpSetFLock(SpecNow()) : carbon::FSpRstFLock(SpecNow());
    return err == carbon::noErr;
}

// stat follows a symbolic link, so a link reports the length of its target. Folders and other
// things that are not regular files report 0.
uint64_t FolderItemImpMac::GetLength()
{
    const std::string path = DiskPath();
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return uint64_t(uint32_t(info.st_size));
}

int32_t FolderItemImpMac::GetResourceForkLength()
{
    bool folder = false;
    if (!CatalogLookup(folder) || folder) return 0;
    const uint64_t length = carbon::SidecarForkLength(DiskPath());
    // The result is signed 32-bit, so a fork of 3 GiB reports 2147483647 instead of a negative
    // length.
    return int32_t(length > uint64_t(INT32_MAX) ? INT32_MAX : length);
}

int32_t FolderItemImpMac::OpenResourceFork()
{
    if (IsVirtual() || !Exists()) return -1;
    return carbon::FSpOpenResFile(Spec(), carbon::fsCurPerm);
}

bool FolderItemImpMac::SetLength(unsigned long long size)
{
    carbon::FSIORefNum fork = 0;
    if (carbon::FSOpenFork(SpecNow(), carbon::fsWrPerm, fork) != carbon::noErr) return false;
    const bool done = carbon::FSSetForkSize(fork, uint64_t(uint32_t(size))) == carbon::noErr;
    // The fork is closed whether or not the resize worked; returning early on failure would leave
    // it open.
    carbon::FSCloseFork(fork);
    return done;
}

bool FolderItemImpMac::IsCurrentlyWriteable()
{
    if (GetLocked()) return false;
    return FolderItemImp::IsCurrentlyWriteable();
}

RandomAccessMechanism* FolderItemImpMac::OpenFile(bool read, bool write)
{
    ResetLastErrorCode();
    // Both, or write alone (the stdio store writes only with reading), or
    // neither: read and write; read alone: read only.
    const int permission = read && !write ? kPermissionRead : kPermissionReadWrite;
    // A locked file may still be opened for reading alone. Other requests stop here before the
    // file is touched, and fLckdErr (-45) is stored as 102.
    if (permission != kPermissionRead && GetLocked()) {
        SetLastErrorCode(carbon::fLckdErr);
        return nullptr;
    }
    long error = 0;
    DataFile* store = DataFile::OpenFromPath(GetPOSIXPath(), permission, &error);
    // Positive values are errno codes, which the mapping does not know, so they are first turned
    // into File Manager codes. Others are taken as they come.
    if (!store) SetLastErrorCode(error > 0 ? carbon::OSErrFromErrno(int(error)) : int32_t(error));
    return store;
}

// Climbs to the volume, putting each parent's name in front: a file "Notes" in "Docs" on "Disk"
// grows from "Notes" to "Docs:Notes" to "Disk:Docs:Notes". The loop ends when GetParent answers
// null.
string FolderItemImpMac::GetAbsolutePath()
{
    string path = GetName();
    if (IsDirectory()) path += ":";
    ItemPtr parent(GetParent());
    while (parent) {
        path = parent->GetName() + ":" + path;
        // GetParent runs before reset deletes the object it is called on.
        parent.reset(parent->GetParent());
    }
    return path;
}

string FolderItemImpMac::GetTypeString()
{
    bool folder = false;
    if (!CatalogLookup(folder)) return string();
    return getFileType(GetName(), GetFourCharCreator(), GetFourCharType());
}

// The index counts from 0 and may be at most 32766, so that the position counted from 1 still fits
// a signed 16-bit number. The caller owns the result.
FolderItemImp* FolderItemImpMac::GetChildByIndex(long index, long depth)
{
    long dirID = 0;
    if (!GetItemDirID(&dirID) || index < 0 || index + 1 > 32767) return nullptr;
    carbon::FSRef folder;
    if (!RefOfPath(DiskPath(), folder)) return nullptr;
    carbon::OSErr error = carbon::noErr;
    auto listing = carbon::FSGetFolderListing(folder, uint32_t(currentFileGeneration), &error);
    if (!listing || size_t(index) >= listing->size()) return nullptr;
    carbon::FSRef child;
    if (carbon::FSMakeFSRefUnicode(folder, listing->names[size_t(index)], child) != carbon::noErr) return nullptr;
    ItemPtr item(new FolderItemImpMac2(child));
    if (depth >= 1) {
        // ResolveAlias answers the item itself when there is nothing to resolve. Passing that same
        // pointer to reset would delete the object and keep a dangling pointer, hence the
        // comparison.
        FolderItemImp* resolved = item->ResolveAlias(depth);
        if (resolved && resolved != item.get()) item.reset(resolved);
    }
    return item.release();
}

FolderItemImp* FolderItemImpMac::GetChildByName(const string& name, long depth)
{
    long dirID = 0;
    if (!GetItemDirID(&dirID)) return nullptr;
    const string utf8 = name.GetUTF8String();
    carbon::FSSpec spec{};
    const carbon::OSErr err =
        carbon::FSMakeFSSpec(SpecNow().vRefNum, int32_t(dirID), std::string(utf8.CString(), size_t(utf8.Length())), spec);
    // fnfErr is let through because the spec is still filled in for an item that does not exist
    // yet, which lets callers name a file before creating it.
    if (err != carbon::noErr && err != carbon::fnfErr) return nullptr;
    ItemPtr item(New(&spec));
    if (item && depth >= 1) {
        FolderItemImp* resolved = item->ResolveAlias(depth);
        if (resolved && resolved != item.get()) item.reset(resolved);
    }
    return item.release();
}

// Follows at most depth steps: with depth 2, a chain of aliases a, b, c ends at c. The result is
// either this object or a new one that the caller must free, so callers compare the pointers. An
// error after the first step keeps the place reached so far.
FolderItemImp* FolderItemImpMac::ResolveAlias(long depth)
{
    if (depth < 1) return this;
    std::string path = DiskPath();
    int resolutions = 0;
    while (resolutions < depth) {
        std::string target;
        bool wasAlias = false;
        if (carbon::ResolveAliasFileStep(path, target, wasAlias) != carbon::noErr || !wasAlias) break;
        path = target;
        ++resolutions;
    }
    if (resolutions == 0) return this;
    carbon::FSSpec spec{};
    if (carbon::FSSpecFromPath(path, spec) != carbon::noErr) return this;
    return New(&spec);
}

FolderItemImp* FolderItemImpMac::GetSpecialFolder(unsigned long code)
{
    ResetLastErrorCode();
    struct Row {
        unsigned long code;
        uint32_t type;
        int16_t domain;
    };
    static const Row kRows[] = {
        {1000, Code("trsh"), carbon::kOnSystemDiskDomain}, {1001, Code("temp"), carbon::kOnSystemDiskDomain},
        {1002, Code("font"), carbon::kOnSystemDiskDomain}, {1003, Code("asup"), carbon::kUserDomain},
        {1004, Code("shdf"), carbon::kOnSystemDiskDomain}, {1005, Code("strt"), carbon::kOnSystemDiskDomain},
        {1006, Code("pref"), carbon::kUserDomain},         {1007, Code("extn"), carbon::kOnSystemDiskDomain},
        {1008, Code("ctrl"), carbon::kOnSystemDiskDomain}, {1009, Code("desk"), carbon::kOnSystemDiskDomain},
        {1010, Code("docs"), carbon::kOnSystemDiskDomain}, {1011, Code("amnu"), carbon::kOnSystemDiskDomain},
        {1012, Code("macs"), carbon::kOnSystemDiskDomain}, {1013, Code("asup"), carbon::kLocalDomain},
        {1046, Code("pref"), carbon::kLocalDomain},
    };
    // A code without a row in the table is itself used as the four-character folder type, on the
    // system disk.
    uint32_t type = uint32_t(code);
    int16_t domain = carbon::kOnSystemDiskDomain;
    for (const Row& row : kRows) {
        if (row.code == code) {
            type = row.type;
            domain = row.domain;
        }
    }
    std::string path;
    carbon::OSErr err = carbon::fnfErr;
    // An existing item on another volume asks for that volume's folder first; the table's domain
    // is the fallback when this fails or does not apply.
    if (SpecNow().vRefNum != carbon::kOnSystemDisk && Exists())
        err = carbon::FindFolderPath(SpecNow().vRefNum, type, true, path);
    if (err != carbon::noErr) err = carbon::FindFolderPath(domain, type, true, path);
    if (err != carbon::noErr) {
        SetLastErrorCode(err);
        return nullptr;
    }
    carbon::FSSpec spec{};
    if (carbon::FSSpecFromPath(path, spec) != carbon::noErr) return nullptr;
    return New(&spec);
}

bool FolderItemImpMac::DeleteFile()
{
    ResetLastErrorCode();
    const carbon::OSErr err = carbon::FSpDelete(SpecNow());
    SetLastErrorCode(err);
    // The counter advances even when the deletion failed, at the cost of one more lookup for items
    // that hold references.
    ++currentFileGeneration;
    return err == carbon::noErr;
}

bool FolderItemImpMac::CopyFileTo(FolderItemImp* destination)
{
    ResetLastErrorCode();
    if (!destination) {
        // 100 is already a FolderItem error and needs no mapping.
        mLastError = 100;
        return false;
    }
    return FolderItemImp::CopyFileTo(destination);
}

bool FolderItemImpMac::MoveFileTo(FolderItemImp* destination)
{
    ResetLastErrorCode();
    if (!destination) {
        mLastError = 100;
        return false;
    }
    return FolderItemImp::MoveFileTo(destination);
}

bool FolderItemImpMac::MoveToTrash()
{
    ItemPtr trash(GetSpecialFolder(1000));
    // GetSpecialFolder may have left its error in mLastError, so nothing is set here.
    if (!trash) return false;
    return MoveFileTo(trash.get());
}

// Registered file types come before the built-in names. "_none" asks for zero codes, which differs
// from a name that is not known. Either output pointer may be null.
void FolderItemImpMac::GetCreatorAndTypeCode(const string& typeName, uint32_t* creator, uint32_t* type)
{
    unsigned long c = kUnknownFourCharCode, t = kUnknownFourCharCode;
    if (!getMacCreatorType(typeName, c, t)) {
        if (typeName == "styledText" || typeName == "text") {
            c = Code("ttxt");
            t = Code("TEXT");
        } else if (typeName == "picture") {
            c = Code("prvw");
            t = Code("PICT");
        } else if (typeName == "_none") {
            c = t = 0;
        }
    }
    if (creator) *creator = uint32_t(c);
    if (type) *type = uint32_t(t);
}

FolderItemImp* FolderItemImpMac::New(const carbon::FSSpec* spec) { return spec ? new FolderItemImpMac2(*spec) : nullptr; }

// With a name, ref is the folder and the name an item in it; with an empty name, ref is the item
// itself.
FolderItemImp* FolderItemImpMac::New(const carbon::FSRef& ref, const string& name)
{
    if (name.Length() == 0) return new FolderItemImpMac2(ref);
    return new FolderItemImpMac2(ref, name);
}

FolderItemImp* FolderItemImpMac::New(const string& colonPath, bool* parentMissing)
{
    return new FolderItemImpMac2(colonPath, parentMissing);
}

// The volume is reached through its mount point, and null comes back when the index has no volume
// or the mount point cannot be referenced.
FolderItemImp* FolderItemImpMac::GetMacVolume(long index)
{
    carbon::VolumeInfo volume;
    if (!carbon::GetVolumeByIndex(int(index), volume)) return nullptr;
    carbon::FSRef root;
    if (carbon::FSPathMakeRef(volume.mountPoint, root) != carbon::noErr) return nullptr;
    return new FolderItemImpMac2(root);
}
