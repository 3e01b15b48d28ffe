/*
 * Serves file items that hold a POSIX path together with File Manager references to the item and
 * its folder. The constructors work these out, and later calls mostly rely on them without a new
 * lookup: type, creator, lock, copying and moving use mFSRef, while making a file starts from
 * mParentFSRef. An item built for a path where nothing exists has an empty mFSRef until CreateFile
 * fills it. Walking the children keeps its place in mIterator and mIteratorIndex, so calls to
 * GetChildByIndex on one object affect each other.
 */
#include "files/posix/FolderItemImpOSX.h"

#include <unistd.h>

#include <ombrix/files.h>

#include "files/DataFile.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "files/posix/PosixPaths.h"
#include "platform/carbon/MacErrors.h"

namespace carbon = platform::carbon;

namespace {


bool HasRef(const carbon::FSRef& ref) { return !ref.path.empty(); }

// The root already ends in a slash, so "/" and "a" give "/a", not "//a".
std::string ChildPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() != '/' ? folder + "/" + name : folder + name;
}

} // namespace

// Leaves mPath and mFSRef alone; each constructor sets those itself.
void FolderItemImpOSX::InitVariables()
{
    mLastError = 0;
    mIterator.reset();
    mIteratorIndex = 0;
    mParentFSRef = carbon::FSRef();
}

// The path and parent are taken over only while the reference is still current. Otherwise mFSRef
// is kept but mPath stays empty, and methods that work on the path find no item.
FolderItemImpOSX::FolderItemImpOSX(const carbon::FSRef& ref) : FolderItemImpPOSIX(RawPath{}, std::string())
{
    InitVariables();
    mFSRef = ref;
    if (!ref.path.empty() && carbon::FSRefIsCurrent(ref)) {
        carbon::FSGetParentRef(ref, mParentFSRef);
        mPath = ref.path;
    }
}

FolderItemImpOSX::FolderItemImpOSX(const string& path, bool* parentMissing)
    : FolderItemImpPOSIX(RawPath{}, std::string())
{
    InitVariables();
    std::string bytes = NameBytes(path);
    if (bytes.empty() || bytes[0] != '/') {
        // An empty path therefore names the application's folder itself.
        std::string folder = posixpath::StripSlash(NameBytes(GetPathToApplication(true)));
        if (!bytes.empty()) folder += "/" + bytes;
        bytes = folder;
    }
    mPath = bytes;
    // GetParent uses this same constructor, so building "/a/b/c" also builds "/a/b" and so on
    // upwards until posixpath::Parent answers with an empty string. The cost grows with the depth
    // of the path. mPath must be set before this call.
    std::unique_ptr<FolderItemImp> parent(GetParent());
    const bool missing = !parent || !parent->Exists();
    if (parentMissing) *parentMissing = missing;
    if (!missing) {
        if (carbon::FSPathMakeRef(posixpath::StripSlash(mPath), mFSRef) == carbon::noErr) {
            carbon::FSGetParentRef(mFSRef, mParentFSRef);
        } else {
            // The item does not exist but its folder does. Only the folder's reference is filled
            // in, which is what CreateFile needs to make the file.
            mFSRef = carbon::FSRef();
            carbon::FSPathMakeRef(PosixPathOf(parent.get()), mParentFSRef);
        }
    }
    mLastError = 0;
}

FolderItemImpOSX::~FolderItemImpOSX() { CloseIterator(); }

void FolderItemImpOSX::CloseIterator()
{
    mIterator.reset();
    mIteratorIndex = 0;
}

bool FolderItemImpOSX::GetFSRef(carbon::FSRef* out) const
{
    if (out) *out = mFSRef;
    return true;
}

string FolderItemImpOSX::GetPathToApplication(bool)
{
    return FolderItemImpPOSIX::StripSlash(FolderItemImpPOSIX::GetPathToApplication(true));
}

// The caller owns the object, which is made even when nothing exists at the path.
FolderItemImpOSX* FolderItemImpOSX::ConstructFromShellPath(const string& path)
{
    return new FolderItemImpOSX(path, nullptr);
}

void FolderItemImpOSX::GetCreatorAndTypeCode(const string& typeName, unsigned long* creator, unsigned long* type)
{
    // The Mac version writes 32-bit values, while unsigned long can be 64 bits wide, so the
    // results go through locals of the right size. Either output pointer may be null.
    uint32_t c = 0, t = 0;
    FolderItemImpMac::GetCreatorAndTypeCode(typeName, &c, &t);
    if (creator) *creator = c;
    if (type) *type = t;
}

string FolderItemImpOSX::GetAbsolutePath()
{
    if (mPath.empty()) return string();
    // The colon path of the Mac file model: the volume's name, then the
    // components joined by ':' (an item that is not there yet is named
    // inside its folder).
    std::unique_ptr<FolderItemImp> item(FolderItemImpMac2::ConstructFromPOSIXPath(posixpath::StripSlash(mPath)));
    if (!item) return string();
    std::string colon = NameBytes(item->GetAbsolutePath());
    // A folder's colon path ends in ':', which is dropped to match the slash-free POSIX paths:
    // "HD:Docs:" becomes "HD:Docs". The root keeps its colon, since "HD" alone would read as a
    // name relative to the application's folder.
    if (mPath != "/" && !colon.empty() && colon.back() == ':') colon.pop_back();
    return NameString(colon);
}

// False means either unlocked or not readable; a missing item counts as unlocked.
bool FolderItemImpOSX::GetLocked()
{
    if (!Exists()) return false;
    carbon::FSCatalogInfo info;
    if (carbon::FSGetCatalogInfo(mFSRef, info) != carbon::noErr) return false;
    return info.locked;
}

bool FolderItemImpOSX::SetLocked(bool locked)
{
    if (!Exists()) return false;
    carbon::FSSpec spec{};
    if (carbon::FSGetFSSpec(mFSRef, spec) != carbon::noErr) return false;
    return (locked ? carbon::FSpSetFLock(spec) : carbon::FSpRstFLock(spec)) == carbon::noErr;
}

// Finder information is reached through an FSSpec, so the reference is converted first. Both
// outputs are usable only when this answers true.
bool FolderItemImpOSX::ReadFinderInfo(carbon::FSSpec& spec, carbon::FinderInfo& info)
{
    return carbon::FSGetFSSpec(mFSRef, spec) == carbon::noErr && carbon::FSpGetFinderInfo(spec, info) == carbon::noErr;
}

uint32_t FolderItemImpOSX::GetFourCharType()
{
    carbon::FSSpec spec{};
    carbon::FinderInfo info;
    return ReadFinderInfo(spec, info) ? info.Type() : FolderItemImp::GetFourCharType();
}

uint32_t FolderItemImpOSX::GetFourCharCreator()
{
    carbon::FSSpec spec{};
    carbon::FinderInfo info;
    return ReadFinderInfo(spec, info) ? info.Creator() : FolderItemImp::GetFourCharCreator();
}

// Reads the whole record, changes one code and writes it back, so the other code and the remaining
// Finder fields survive. If the read fails, nothing is written.
bool FolderItemImpOSX::ChangeFinderInfo(unsigned long code, bool type)
{
    carbon::FSSpec spec{};
    carbon::FinderInfo info;
    if (!ReadFinderInfo(spec, info)) return false;
    if (type)
        info.SetType(carbon::OSType(code));
    else
        info.SetCreator(carbon::OSType(code));
    return carbon::FSpSetFinderInfo(spec, info) == carbon::noErr;
}

bool FolderItemImpOSX::SetFourCharType(unsigned long code) { return ChangeFinderInfo(code, true); }

bool FolderItemImpOSX::SetFourCharCreator(unsigned long code) { return ChangeFinderInfo(code, false); }

// Gives a new object that the caller must delete, or null when the path has no parent.
FolderItemImp* FolderItemImpOSX::GetParent()
{
    const std::string parent = posixpath::Parent(mPath);
    if (parent.empty()) return nullptr;
    return new FolderItemImpOSX(NameString(parent), nullptr);
}

FolderItemImp* FolderItemImpOSX::GetSpecialFolder(unsigned long code)
{
    ResetLastErrorCode();
    // Codes in the gaps, such as 1014 or 1024, answer null here without reaching the Mac table.
    const bool listed = (code >= 1000 && code <= 1013) || code == 1015 || (code >= 1017 && code <= 1023) ||
                        code == 1025 || code == 1028 || (code >= 1033 && code <= 1047);
    if (!listed) return nullptr;
    // The Mac file model's table of folders; the answer named by its path.
    FolderItemImpMac2 anchor;
    std::unique_ptr<FolderItemImp> found(anchor.GetSpecialFolder(code));
    if (!found) {
        // The lookup ran on a separate object, so its error has to be copied before that object
        // goes away.
        mLastError = anchor.LastError();
        return nullptr;
    }
    return new FolderItemImpOSX(found->GetPOSIXPath(), nullptr);
}

int32_t FolderItemImpOSX::GetChildCount()
{
    carbon::FSCatalogInfo info;
    if (!HasRef(mFSRef) || carbon::FSGetCatalogInfo(mFSRef, info) != carbon::noErr || !info.isFolder) return 0;
    carbon::OSErr err = carbon::noErr;
    // The generation number goes with the request; Transfer raises it because copying and moving
    // change what folders hold.
    const auto listing = carbon::FSGetFolderListing(mFSRef, uint32_t(currentFileGeneration), &err);
    return listing ? int32_t(listing->size()) : 0;
}

FolderItemImp* FolderItemImpOSX::GetChildByIndex(long index, long depth)
{
    // A forward walk reuses one listing, and going back starts afresh. After index 0
    // mIteratorIndex is 1, so asking for 1 continues, while asking for 0 again or for any lower
    // index than the next drops the listing and fetches a new one.
    if (index < 1 || index < mIteratorIndex) CloseIterator();
    if (index < 0) return nullptr;
    if (!mIterator) {
        mIteratorIndex = 0;
        carbon::OSErr err = carbon::noErr;
        if (HasRef(mFSRef)) mIterator = carbon::FSGetFolderListing(mFSRef, uint32_t(currentFileGeneration), &err);
        if (!mIterator) return nullptr;
    }
    carbon::FSRef child;
    if (!carbon::FSListingChildRef(mFSRef, *mIterator, size_t(index), child)) {
        // Running past the last child ends the walk, so the next call fetches a new listing.
        CloseIterator();
        return nullptr;
    }
    FolderItemImp* item = new FolderItemImpOSX(child);
    mIteratorIndex = int32_t(index + 1);
    if (depth > 0) {
        // If the alias can't be resolved, the unresolved item is returned rather than null. The
        // replaced item is deleted here because the caller gets ownership of just one object.
        FolderItemImp* target = item->ResolveAlias(depth);
        if (target && target != item) {
            delete item;
            item = target;
        }
    }
    return item;
}

// The child itself need not exist, but this item must be an existing folder. The names "." and
// ".." are handled apart so that they don't end up as components of the stored path.
FolderItemImp* FolderItemImpOSX::GetChildByName(const string& text, long depth)
{
    if (!IsDirectory() || !Exists()) return nullptr;
    const std::string name = NameBytes(text);
    FolderItemImp* child;
    if (name == ".")
        child = new FolderItemImpOSX(GetPath(), nullptr);
    else if (name == "..")
        child = GetParent();
    else
        child = new FolderItemImpOSX(NameString(ChildPath(mPath, name)), nullptr);
    if (child && depth != 0) {
        FolderItemImp* target = child->ResolveAlias(depth);
        if (target && target != child) {
            delete child;
            child = target;
        }
    }
    return child;
}

// The POSIX answer is rebuilt as this class so that the result carries File Manager references as
// well. The length test keeps the root as "/", which stripping could otherwise empty.
FolderItemImp* FolderItemImpOSX::ResolveAlias(long depth)
{
    std::unique_ptr<FolderItemImp> target(FolderItemImpPOSIX::ResolveAlias(depth));
    if (!target) return nullptr;
    const std::string path = PosixPathOf(target.get());
    return new FolderItemImpOSX(NameString(path.size() > 1 ? posixpath::StripSlash(path) : path), nullptr);
}

RandomAccessMechanism* FolderItemImpOSX::CreateFile(const string& typeName)
{
    ResetLastErrorCode();
    unsigned long creator = 0, type = 0;
    GetCreatorAndTypeCode(typeName, &creator, &type);
    const std::string name = posixpath::Name(mPath);
    // A new file is made by name inside its parent, so both a parent reference and a real leaf
    // name are required before anything is touched.
    if (!HasRef(mParentFSRef) || name.empty() || name == "/") {
        mLastError = carbon::fnfErr;
        return nullptr;
    }
    carbon::FSRef existing;
    long error = 0;
    if (carbon::FSMakeFSRefUnicode(mParentFSRef, name, existing) == carbon::noErr) {
        // An existing file is replaced by a safe save: its old content
        // stays whole until the new one is complete.
        carbon::FSSpec spec{};
        carbon::FSCatalogInfo info;
        if (carbon::FSGetCatalogInfo(existing, info) != carbon::noErr || info.isFolder) {
            mLastError = info.isFolder ? carbon::dupFNErr : carbon::fnfErr;
            return nullptr;
        }
        if (carbon::FSGetFSSpec(existing, spec) != carbon::noErr) {
            mLastError = carbon::fnfErr;
            return nullptr;
        }
        DataFile* store = DataFile::CreateFromFSSpec(&spec, -1, creator, type, &error);
        mLastError = int32_t(error);
        // The reference is taken over only when the store could be opened; after a failure mFSRef
        // is unchanged.
        if (store) mFSRef = existing;
        return store;
    }
    // Creation fills mFSRef, so from here on the item refers to the new file and its type and
    // creator can be read.
    const carbon::OSErr made =
        carbon::FSCreateFileUnicode(mParentFSRef, name, carbon::OSType(type), carbon::OSType(creator), &mFSRef);
    if (made != carbon::noErr) {
        mLastError = made;
        return nullptr;
    }
    carbon::FSSpec spec{};
    if (carbon::FSGetFSSpec(mFSRef, spec) != carbon::noErr) {
        mLastError = carbon::fnfErr;
        return nullptr;
    }
    DataFile* store = DataFile::OpenFromFSSpec(&spec, 2, &error);
    mLastError = int32_t(error);
    return store;
}

// Tries the cheapest source first: the reference an item of this class already holds, then the one
// a Mac item gives, then a fresh lookup by path. The folder must exist for the last to succeed.
bool FolderItemImpOSX::FolderRefOf(FolderItemImp* item, carbon::FSRef& ref)
{
    if (auto* osx = dynamic_cast<FolderItemImpOSX*>(item)) {
        osx->GetFSRef(&ref);
        if (HasRef(ref)) return true;
    }
    if (auto* mac = dynamic_cast<FolderItemImpMac*>(item)) {
        string name;
        // A non-empty name means the reference alone does not stand for the item, so it is passed
        // over.
        if (mac->GetFSRef(&ref, &name) && name.Length() == 0 && HasRef(ref)) return true;
    }
    const std::string path = PosixPathOf(item);
    return !path.empty() && carbon::FSPathMakeRef(posixpath::StripSlash(path), ref) == carbon::noErr;
}

bool FolderItemImpOSX::Transfer(FolderItemImp* destination, bool move)
{
    ResetLastErrorCode();
    if (!destination || !HasRef(mFSRef)) {
        mLastError = carbon::paramErr;
        return false;
    }
    carbon::FSRef folder;
    std::string name;
    // An existing folder as destination means "put it inside"; anything else is taken as the full
    // target, whose parent must be there. Copying a.txt to an existing /b gives /b/a.txt, while
    // copying it to a missing /b/c.txt gives that name in /b.
    const bool intoFolder = destination->IsDirectory() && destination->Exists();
    if (intoFolder) {
        if (!FolderRefOf(destination, folder)) {
            mLastError = carbon::dirNFErr;
            return false;
        }
    } else {
        std::unique_ptr<FolderItemImp> parent(destination->GetParent());
        if (!parent || !FolderRefOf(parent.get(), folder)) {
            mLastError = carbon::dirNFErr;
            return false;
        }
        name = NameBytes(destination->GetName());
    }
    // A null name tells the File Manager to keep the source's own name.
    const carbon::OSErr err = move ? carbon::FSMoveObjectSync(mFSRef, folder, intoFolder ? nullptr : &name, nullptr)
                                   : carbon::FSCopyObjectSync(mFSRef, folder, intoFolder ? nullptr : &name, nullptr);
    mLastError = err;
    // Raised after a failure too, since a copy that stopped halfway may already have changed the
    // folder.
    ++currentFileGeneration;
    return err == carbon::noErr;
}

bool FolderItemImpOSX::CopyFileTo(FolderItemImp* destination) { return Transfer(destination, false); }

bool FolderItemImpOSX::MoveFileTo(FolderItemImp* destination) { return Transfer(destination, true); }
