// The operations of FolderItemImpMac2 that change the disk or reach outside
// the item: creating, deleting, copying, moving, the trash, launching and
// special folders.
#include <unistd.h>

#include <climits>
#include <memory>

#include "files/DataFile.h"
#include "files/MacFSSpecDataFile.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "platform/carbon/FileRefs.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/Trash.h"
#include "platform/launchservices/LaunchServices.h"

namespace carbon = platform::carbon;
namespace ls = platform::launchservices;

namespace {

using ItemPtr = std::unique_ptr<FolderItemImp>;

// Packs a four-character code big-endian, so "trsh" becomes 0x74727368. The parameter type takes a
// literal of exactly four characters plus its terminator, so a code of another length does not
// compile.
constexpr uint32_t Code(const char (&text)[5])
{
    // Going through uint8_t first keeps a character above 0x7F from being sign-extended and
    // spilling ones into the higher bytes.
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// The type decides how the other fields are read. With type 0 the path is the whole answer and the
// domain is ignored. Otherwise a folder is looked up by type, and a non-null path names a child
// inside it.
struct SpecialRow {
    unsigned long code;
    uint32_t type;       // 0: a shell path
    int16_t domain;
    const char* path;    // the shell path, or the child of the found folder
};

// Codes without a row go to the base class in GetSpecialFolder. The domain is where the lookup
// ends up when the item's own volume is not asked or gives no folder.
const SpecialRow kSpecialRows[] = {
    {1000, Code("trsh"), carbon::kOnSystemDiskDomain, nullptr},
    {1001, Code("temp"), carbon::kOnSystemDiskDomain, nullptr},
    {1002, Code("font"), carbon::kOnSystemDiskDomain, nullptr},
    {1003, Code("asup"), carbon::kUserDomain, nullptr},
    {1004, Code("shdf"), carbon::kOnSystemDiskDomain, nullptr},
    {1005, Code("strt"), carbon::kOnSystemDiskDomain, nullptr},
    {1006, Code("pref"), carbon::kUserDomain, nullptr},
    {1007, Code("extn"), carbon::kOnSystemDiskDomain, nullptr},
    {1008, Code("ctrl"), carbon::kOnSystemDiskDomain, nullptr},
    {1009, Code("desk"), carbon::kUserDomain, nullptr},
    {1010, Code("docs"), carbon::kUserDomain, nullptr},
    {1011, Code("amnu"), carbon::kOnSystemDiskDomain, nullptr},
    {1012, Code("macs"), carbon::kOnSystemDiskDomain, nullptr},
    {1013, Code("asup"), carbon::kLocalDomain, nullptr},
    {1015, Code("favs"), carbon::kUserDomain, nullptr},
    {1017, Code("sdat"), carbon::kOnSystemDiskDomain, nullptr},
    {1018, Code("dlib"), carbon::kUserDomain, "Cookies"},
    {1019, Code("site"), carbon::kUserDomain, nullptr},
    {1020, Code("cach"), carbon::kUserDomain, nullptr},
    {1021, 0xB5646F63, carbon::kUserDomain, nullptr},
    {1022, Code("pdoc"), carbon::kUserDomain, nullptr},
    {1023, Code("apps"), carbon::kOnSystemDiskDomain, nullptr},
    {1025, Code("rdoc"), carbon::kOnSystemDiskDomain, nullptr},
    {1028, Code("root"), carbon::kOnSystemDiskDomain, nullptr},
    {1033, Code("impr"), carbon::kOnSystemDiskDomain, nullptr},
    {1034, 0, 0, "/etc"},
    {1035, 0, 0, "/bin"},
    {1036, 0, 0, "/usr/bin"},
    {1037, 0, 0, "/sbin"},
    {1038, 0, 0, "/usr/sbin"},
    {1039, 0, 0, "/var"},
    {1040, 0, 0, "/var/log"},
    {1041, Code("cusr"), carbon::kUserDomain, nullptr},
    {1042, Code("usrs"), carbon::kUserDomain, nullptr},
    // No /Volumes or /Library here: the POSIX folders that stand for them.
    {1043, 0, 0, "/mnt"},
    {1044, 0, 0, "/lib"},
    {1045, Code("dlib"), carbon::kUserDomain, nullptr},
    {1046, Code("pref"), carbon::kLocalDomain, nullptr},
    {1047, 0, 0, nullptr},  // the working directory
};

// Cuts at each single space and keeps empty pieces: "a  b" with two spaces gives "a", "" and "b".
// Quotes and backslashes get no special treatment, so an argument cannot contain a space.
std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t space = text.find(' ', start);
        parts.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return parts;
}

} // namespace

// Three cases: an existing plain file gets a store that replaces its content, an existing folder
// or alias is deleted first, and a free name gets a new file. Null is returned on failure with the
// last error set. The object keeps no pointer to the store it returns.
RandomAccessMechanism* FolderItemImpMac2::CreateFile(const string& typeName)
{
    ResetLastErrorCode();
    // Puts the item out of step with currentFileGeneration, so its cached FSRef is checked again
    // on next use, even if a return below comes before the global counter moves. The counter is
    // unsigned, so stepping down from 0 wraps harmlessly.
    --mGeneration;
    uint32_t creator = 0, type = 0;
    GetCreatorAndTypeCode(typeName, &creator, &type);
    const std::string name = NameBytes(mName);
    if (name.empty() || mIsVolumeRoot) {
        SetLastErrorCode(carbon::bdNamErr);
        return nullptr;
    }
    long error = 0;
    carbon::FSRef existing;
    // Looks the name up in the parent folder instead of relying on mRef, so a file that another
    // program put there is noticed. Any error here is treated as a free name, and the create below
    // reports what is really wrong.
    if (carbon::FSMakeFSRefUnicode(mParentRef, name, existing) == carbon::noErr) {
        carbon::FSCatalogInfo info;
        if (carbon::FSGetCatalogInfo(existing, info) != carbon::noErr) {
            SetLastErrorCode(carbon::fnfErr);
            return nullptr;
        }
        // Tested before the branches below, so a locked folder or alias is refused too, before
        // anything is deleted.
        if (info.locked) {
            SetLastErrorCode(carbon::fLckdErr);
            return nullptr;
        }
        if (!info.isFolder && !info.isLink) {
            // A safe save: the old content stays until the new store closes,
            // and the file keeps its hidden extension.
            mExtensionHidden = (info.finderInfo.ExtendedFlags() & carbon::kExtensionHiddenFlag) ? 1 : 0;
            carbon::FSSpec spec{};
            if (carbon::FSGetFSSpec(existing, spec) != carbon::noErr) {
                SetLastErrorCode(carbon::fnfErr);
                return nullptr;
            }
            DataFile* store = DataFile::CreateFromFSSpec(&spec, -1, creator, type, &error);
            if (!store) {
                SetLastErrorCode(int32_t(error));
                return nullptr;
            }
            // The new content keeps the old file's Finder flags (a hidden
            // extension, invisibility) with the new type and creator.
            if (auto* fork = dynamic_cast<MacFSSpecDataFile*>(store)) {
                carbon::FinderInfo working;
                // Reading the working file's info first preserves the type and creator it already
                // has, as only the two flag fields are overwritten. If the read fails, the save
                // goes on without the flags.
                if (carbon::FSpGetFinderInfo(fork->WorkSpec(), working) == carbon::noErr) {
                    working.SetFlags(uint16_t(info.finderInfo.Flags() & ~carbon::kIsAlias));
                    working.SetExtendedFlags(info.finderInfo.ExtendedFlags());
                    carbon::FSpSetFinderInfo(fork->WorkSpec(), working);
                }
            }
            ++currentFileGeneration;
            return store;
        }
        // A folder (empty) or an alias file is replaced.
        if (carbon::OSErr err = carbon::FSDeleteObject(existing)) {
            SetLastErrorCode(err);
            return nullptr;
        }
    }
    carbon::FSRef made;
    if (carbon::OSErr err = carbon::FSCreateFileUnicode(mParentRef, name, type, creator, &made)) {
        SetLastErrorCode(err);
        return nullptr;
    }
    // The spec cached for whatever had this name before must go together with the old ref, or
    // SpecNow could still describe the former item.
    mRef = made;
    mSpecValid = 0;
    // The new file starts with fresh Finder info, so the hidden-extension state held in the object
    // is applied here. The flag is OR-ed in to leave other extended flags alone, and a failure
    // does not stop the creation.
    if (mExtensionHidden) {
        carbon::FSCatalogInfo info;
        if (carbon::FSGetCatalogInfo(mRef, info) == carbon::noErr) {
            info.finderInfo.SetExtendedFlags(info.finderInfo.ExtendedFlags() | carbon::kExtensionHiddenFlag);
            carbon::FSSetFinderInfo(mRef, info.finderInfo);
        }
    }
    carbon::FSSpec spec{};
    carbon::FSGetFSSpec(mRef, spec);
    DataFile* store = DataFile::OpenFromFSSpec(&spec, kPermissionWrite, &error);
    if (!store) {
        SetLastErrorCode(int32_t(error));
        return nullptr;
    }
    ++currentFileGeneration;
    ResetLastErrorCode();
    return store;
}

// There is no test for an existing item: the create call's own error covers a taken name. On
// success, moving the global generation makes this item check its new ref too.
bool FolderItemImpMac2::CreateFolder()
{
    ResetLastErrorCode();
    carbon::FSRef made;
    const carbon::OSErr err = carbon::FSCreateDirectoryUnicode(mParentRef, NameBytes(mName), &made);
    if (err != carbon::noErr) {
        SetLastErrorCode(err);
        return false;
    }
    mRef = made;
    mSpecValid = 0;
    ++currentFileGeneration;
    return true;
}

// The ref is validated before the generation steps back, because the delete acts on mRef. If both
// counters stood at 7, the item ends at 6 and the global one at 8, so the next use checks the
// disk.
bool FolderItemImpMac2::DeleteFile()
{
    ResetLastErrorCode();
    if (!ValidateRef()) return false;
    --mGeneration;
    // A volume root is refused as busy without touching the disk.
    const carbon::OSErr err = mIsVolumeRoot ? carbon::fBsyErr : carbon::FSDeleteObject(mRef);
    SetLastErrorCode(err);
    ++currentFileGeneration;
    return err == carbon::noErr;
}

namespace {

// Where a copy or move goes: into an existing folder under the item's own
// name, or to the parent and name of an item that does not exist yet.
bool DestinationOf(FolderItemImpMac2& destination, carbon::FSRef& folder, std::string& name, bool& ownName)
{
    string leaf;
    // For a source a.txt, an existing folder Docs gives folder Docs with ownName set, so the name
    // a.txt is kept. A missing Docs/b.txt gives folder Docs and name b.txt.
    if (destination.IsDirectory() && destination.Exists()) {
        ownName = true;
        return destination.GetFSRef(&folder, nullptr);
    }
    ownName = false;
    if (destination.Exists()) {
        // An existing file: the File Manager takes it as the folder, and fails.
        destination.GetFSRef(&folder, nullptr);
        // An empty name with ownName false is the signal for an existing file; both callers turn
        // it into errFSNotAFolder.
        name.clear();
        return true;
    }
    if (!destination.GetFSRef(&folder, &leaf)) return false;
    name = NameBytes(leaf);
    return true;
}

} // namespace

bool FolderItemImpMac2::CopyFileTo(FolderItemImp* destination)
{
    ResetLastErrorCode();
    if (!destination) {
        mLastError = 100;
        return false;
    }
    auto* target = dynamic_cast<FolderItemImpMac2*>(destination);
    // Virtual destinations and other kinds of item have no FSRef to work with here, so the base
    // class does the copy.
    if (destination->IsVirtual() || !target) return FolderItemImpMac::CopyFileTo(destination);
    if (!ValidateRef()) return false;
    carbon::FSRef folder;
    std::string name;
    bool ownName = false;
    if (!DestinationOf(*target, folder, name, ownName)) return false;
    carbon::OSErr err = carbon::noErr;
    if (!ownName && name.empty()) {
        err = carbon::errFSNotAFolder;  // an existing file is never replaced
    } else {
        // A null name keeps the source's own name in the destination folder.
        err = carbon::FSCopyObjectSync(mRef, folder, ownName ? nullptr : &name, nullptr);
    }
    SetLastErrorCode(err);
    // Moved after a failure as well, so cached refs are checked again whatever the copy left on
    // disk.
    ++currentFileGeneration;
    return err == carbon::noErr;
}

bool FolderItemImpMac2::MoveFileTo(FolderItemImp* destination)
{
    ResetLastErrorCode();
    if (!destination) {
        mLastError = 100;
        return false;
    }
    auto* target = dynamic_cast<FolderItemImpMac2*>(destination);
    if (destination->IsVirtual() || !target) return FolderItemImpMac::MoveFileTo(destination);
    if (!ValidateRef()) return false;
    carbon::FSRef folder;
    std::string name;
    bool ownName = false;
    if (!DestinationOf(*target, folder, name, ownName)) return false;
    carbon::OSErr err = carbon::noErr;
    if (!ownName && name.empty()) {
        err = carbon::errFSNotAFolder;
    } else {
        err = carbon::FSMoveObjectSync(mRef, folder, ownName ? nullptr : &name, nullptr);
    }
    // Unlike a copy, a move takes the source away, so this item's ref is made stale. mParentRef
    // and mName are not changed: after a successful move the object still names the old place.
    --mGeneration;
    SetLastErrorCode(err);
    ++currentFileGeneration;
    return err == carbon::noErr;
}

bool FolderItemImpMac2::MoveToTrash()
{
    ResetLastErrorCode();
    if (!ValidateRef()) return false;
    // The trash call works from the path in mRef, so ValidateRef has to succeed first.
    const carbon::OSErr err = carbon::MoveToTrash(mRef.path, nullptr);
    --mGeneration;
    SetLastErrorCode(err);
    ++currentFileGeneration;
    return err == carbon::noErr;
}

bool FolderItemImpMac2::Launch(const string& parameters, bool activate)
{
    ResetLastErrorCode();
    if (!ValidateRef()) return FolderItemImpMac::Launch(parameters, activate);
    // With parameters the item is launched as an application and given the pieces as arguments;
    // without them it is opened by path, as a document would be.
    if (parameters.Length() != 0) {
        const ls::OSStatus status =
            ls::LSLaunchApplication(mRef.path, SplitAtSpaces(NameBytes(parameters)), activate);
        SetLastErrorCode(status);
        return status == 0;
    }
    const ls::OSStatus status = ls::LSOpenPath(mRef.path);
    SetLastErrorCode(status);
    if (status == 0) return true;
    // After a failed open, activate decides: when true the failure stands with its status as the
    // last error, when false the base class gets a try.
    return activate ? false : FolderItemImpMac::Launch(parameters, activate);
}

FolderItemImp* FolderItemImpMac2::GetSpecialFolder(unsigned long code)
{
    ResetLastErrorCode();
    const SpecialRow* row = nullptr;
    for (const SpecialRow& candidate : kSpecialRows)
        if (candidate.code == code) row = &candidate;
    if (!row) return ConvertToMac2(dynamic_cast<FolderItemImpMac*>(FolderItemImpMac::GetSpecialFolder(code)), true);
    // Must come before the type 0 test, because this row's path is null and cannot be made into a
    // string.
    if (code == 1047) {
        char cwd[1024];
        // getcwd fails when the path and its terminator do not fit in 1024 bytes, among other
        // reasons. The caller then gets an item, not null.
        if (!getcwd(cwd, sizeof cwd)) return new FolderItemImpMac2(string(), nullptr);
        return ConstructFromShellPath(NameString(cwd), true);
    }
    if (row->type == 0) return ConstructFromShellPath(string(row->path), true);
    std::string path;
    // Starts as an error so that the domain lookup below still runs when the volume lookup is
    // skipped.
    carbon::OSErr err = carbon::fnfErr;
    // An existing item on another disk asks for that volume's folder first, for example its own
    // trash, and falls back to the row's domain if there is none.
    if (Exists() && SpecNow().vRefNum != carbon::kOnSystemDisk)
        err = carbon::FindFolderPath(SpecNow().vRefNum, row->type, true, path);
    if (err != carbon::noErr) err = carbon::FindFolderPath(row->domain, row->type, true, path);
    if (err != carbon::noErr) {
        SetLastErrorCode(err);
        return nullptr;
    }
    ItemPtr folder(ConstructFromPOSIXPath(path));
    // For 1018 this finds "Cookies" inside the folder of type "dlib". The ItemPtr frees the
    // intermediate folder on return, while the plain case below releases it to the caller.
    if (folder && row->path) return folder->GetChildByName(string(row->path), kFollowAliases);
    return folder.release();
}
