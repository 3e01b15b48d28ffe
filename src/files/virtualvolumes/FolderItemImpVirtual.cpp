/*
 * Turns folder-item calls on a virtual volume into operations on the volume's folder tree. Most
 * operations start at Resolve, which gets the tree from the volume object and turns the stored
 * folder and name into a current file reference; the type of that reference decides what happens
 * next, 0 meaning that nothing was found. No lookup result is kept between calls, so the next call
 * sees what other items changed. Navigation makes new items that the caller owns and that share
 * the volume object.
 */
#include "files/virtualvolumes/FolderItemImpVirtual.h"

#include <ombrix/files.h>
#include <ombrix/objects.h>

#include <memory>

#include "core/util/Assert.h"
#include "files/folderitems/FileTypes.h"
#include "files/virtualvolumes/VFile.h"

namespace {

constexpr uint32_t kFinderCreator = 0x4D414353;  // 'MACS'
constexpr uint32_t kDiskType = 0x6469736B;       // 'disk'

} // namespace

FolderItemImpVirtual::FolderItemImpVirtual(RuntimeObject* volumeObject, const VFileRef& ref)
    : FolderItemImpVirtual(volumeObject, ref, ref.name, true)
{
    OX_CHECK_TEXT(ref.id == kRootDirectoryIDnum, "ref.id == kRootDirectoryIDnum");
}

FolderItemImpVirtual::FolderItemImpVirtual(RuntimeObject* volumeObject, const VFileRef& folder, const string& name,
                                           bool root)
    : mVolumeObject(volumeObject), mName(name), mFolderRef(folder), mRoot(root)
{
    RuntimeLockObject(mVolumeObject);
}

FolderItemImpVirtual::FolderItemImpVirtual(const FolderItemImpVirtual& other)
    : FolderItemImp(other), mVolumeObject(other.mVolumeObject), mName(other.mName), mFolderRef(other.mFolderRef),
      mRoot(other.mRoot)
{
    RuntimeLockObject(mVolumeObject);
}

FolderItemImpVirtual::~FolderItemImpVirtual() { RuntimeUnlockObject(mVolumeObject); }

FolderItemImp& FolderItemImpVirtual::operator=(const FolderItemImp& other)
{
    // Self-assignment and a source that is not virtual leave this item unchanged; the IsVirtual
    // test is also what makes the downcast below valid.
    if (&other == this || !other.IsVirtual()) return *this;
    const auto& from = static_cast<const FolderItemImpVirtual&>(other);
    // The new volume object is locked before the old one is unlocked, and the unlock comes last,
    // so if it drops the final reference this item no longer points at that object.
    RuntimeLockObject(from.mVolumeObject);
    RuntimeObject* previous = mVolumeObject;
    mVolumeObject = from.mVolumeObject;
    mFolderRef = from.mFolderRef;
    mName = from.mName;
    mRoot = from.mRoot;
    RuntimeUnlockObject(previous);
    return *this;
}

FolderItemImp* FolderItemImpVirtual::Clone()
{
    auto* copy = new FolderItemImpVirtual(*this);
    copy->ResetLastErrorCode();
    return copy;
}

VHFSVolume* FolderItemImpVirtual::Tree() const
{
    if (!mVolumeObject) return nullptr;
    auto* tree = static_cast<VHFSVolume*>(reinterpret_cast<VirtVolObject*>(mVolumeObject)->mVolume);
    // A volume that is no longer valid counts as none, so items that outlive its validity report
    // failure instead of using the tree.
    return tree && tree->IsValid() ? tree : nullptr;
}

// A nonzero type in the result implies that Tree() answered a volume. Callers rely on this when
// they test the type and then use Tree() unchecked.
VFileRef FolderItemImpVirtual::Resolve()
{
    VHFSVolume* tree = Tree();
    if (!tree) return VFileRef();
    if (mRoot) return mFolderRef;
    return tree->FindChild(mFolderRef, mName);
}

// Folders come back as type 0 too, so the setters for type, dates and length, and OpenFile, refuse
// them with the same test that catches a missing file.
VFileRef FolderItemImpVirtual::ResolvePlainFile()
{
    VFileRef ref = Resolve();
    if (ref.type == kVFolderType) return VFileRef();
    return ref;
}

bool FolderItemImpVirtual::SetName(const string& name)
{
    VFileRef ref = Resolve();
    if (ref.type == 0 || !Tree()->SetFileName(ref, name)) return false;
    // The name is taken from the reference after the rename, not from the argument, and this item
    // then follows the file. Other items that hold the old name do not.
    mName = ref.name;
    if (mRoot) mFolderRef.name = ref.name;
    return true;
}

string FolderItemImpVirtual::GetAbsolutePath()
{
    VHFSVolume* tree = Tree();
    // The path grows from the item's own name towards the root: for c in folder b of a volume
    // whose root is named Vol, it is c, then b/c, then Vol/b/c. Without a volume it stays the bare
    // name.
    string path = mName;
    if (!tree) return path;
    // Parents are walked at most as many times as the volume has files.
    std::unique_ptr<FolderItemImp> parent(GetParent());
    // The bound also ends the walk when damaged parent links form a loop.
    for (uint64_t steps = 0; parent && steps < tree->FileBound(); ++steps) {
        path = parent->GetName() + string("/") + path;
        parent.reset(parent->GetParent());
    }
    return path;
}

string FolderItemImpVirtual::GetTypeString()
{
    const VFileRef ref = Resolve();
    if (ref.type == 0) return string();
    if (ref.type == kVFolderType) return getFileType(mName, kFinderCreator, mRoot ? kDiskType : kVFolderType);
    return getFileType(mName, kUnknownFourCharCode, ref.type);
}

uint32_t FolderItemImpVirtual::GetFourCharType()
{
    const uint32_t type = Resolve().type;
    return type ? type : kUnknownFourCharCode;
}

bool FolderItemImpVirtual::SetFourCharType(unsigned long type)
{
    VFileRef ref = ResolvePlainFile();
    return ref.type != 0 && Tree()->SetFileType(ref, uint32_t(type));
}

double FolderItemImpVirtual::GetCreationDate()
{
    const VFileRef ref = Resolve();
    return ref.type ? Tree()->GetFileInfo(ref).creationDate : 0.0;
}

double FolderItemImpVirtual::GetModificationDate()
{
    const VFileRef ref = Resolve();
    return ref.type ? Tree()->GetFileInfo(ref).modificationDate : 0.0;
}

bool FolderItemImpVirtual::ChangeDate(double date, bool creation)
{
    const VFileRef ref = ResolvePlainFile();
    if (ref.type == 0) return false;
    // The whole record is read and written back, so the date not being changed keeps its value.
    VFileInfo info = Tree()->GetFileInfo(ref);
    (creation ? info.creationDate : info.modificationDate) = date;
    return Tree()->SetFileInfo(info);
}

bool FolderItemImpVirtual::SetCreationDate(double date) { return ChangeDate(date, true); }
bool FolderItemImpVirtual::SetModificationDate(double date) { return ChangeDate(date, false); }

int32_t FolderItemImpVirtual::GetDirID()
{
    if (Resolve().type == 0) return 0;
    // For anything but the root this is the id of the holding folder, not of the item itself.
    return mRoot ? int32_t(kRootDirectoryIDnum) : int32_t(mFolderRef.id);
}

uint64_t FolderItemImpVirtual::GetLength()
{
    const VFileRef ref = Resolve();
    if (ref.type == 0) return 0;
    const double length = Tree()->GetFileInfo(ref).dataLength;
    // The length is stored as a double, and converting one outside the range of uint64_t is
    // undefined. The limit lies just below 2^64, about 1.845e19; a NaN fails both comparisons and
    // gives 0.
    return length > 0 && length < 1.8e19 ? uint64_t(length) : 0;
}

bool FolderItemImpVirtual::SetLength(unsigned long long length)
{
    const VFileRef ref = ResolvePlainFile();
    if (ref.type == 0) return false;
    VFileInfo info = Tree()->GetFileInfo(ref);
    // A double holds whole numbers exactly up to 2^53; longer lengths are rounded.
    info.dataLength = double(length);
    return Tree()->SetFileInfo(info);
}

// Neither flag has an effect here; a folder or a missing file gives nullptr.
RandomAccessMechanism* FolderItemImpVirtual::OpenFile(bool, bool)
{
    const VFileRef ref = ResolvePlainFile();
    if (ref.type == 0) return nullptr;
    VFile* file = Tree()->OpenFile(ref);
    if (!file) return nullptr;
    file->SetVirtVolObject(mVolumeObject);
    file->SetBigEndian();
    file->SetSwapDoubles(true);
    return file;
}

FolderItemImp* FolderItemImpVirtual::GetParent()
{
    VHFSVolume* tree = Tree();
    if (mRoot || !tree || mFolderRef.type == 0) return nullptr;
    // The parent is the folder in mFolderRef, but a non-root item is described by its holding
    // folder and a name, so the folder one level further up is needed. When there is none,
    // mFolderRef is taken to be the root, which gets a root item instead.
    const VFileRef above = tree->GetParent(mFolderRef);
    if (above.type == 0) {
        const VFileRef root = tree->GetRoot();
        return new FolderItemImpVirtual(mVolumeObject, root, root.name, true);
    }
    return new FolderItemImpVirtual(mVolumeObject, above, mFolderRef.name, false);
}

int32_t FolderItemImpVirtual::GetChildCount()
{
    const VFileRef ref = Resolve();
    if (ref.type != kVFolderType) return 0;
    const std::vector<VFileRef>* children = Tree()->Children(ref);
    return children ? int32_t(children->size()) : 0;
}

FolderItemImp* FolderItemImpVirtual::GetChildByIndex(long index, long)
{
    const VFileRef ref = Resolve();
    if (ref.type != kVFolderType || index < 0) return nullptr;
    const std::vector<VFileRef>* children = Tree()->Children(ref);
    if (!children || size_t(index) >= children->size()) return nullptr;
    // The new item keeps the child's name, not its index, so later insertions or removals in the
    // list do not shift it to another file.
    return new FolderItemImpVirtual(mVolumeObject, ref, (*children)[size_t(index)].name, false);
}

FolderItemImp* FolderItemImpVirtual::GetChildByName(const string& name, long)
{
    const VFileRef ref = Resolve();
    if (ref.type != kVFolderType) return nullptr;
    // The name is not looked up here, so the caller can get an item for a free name and then call
    // CreateFile or CreateFolder on it.
    return new FolderItemImpVirtual(mVolumeObject, ref, name, false);
}

bool FolderItemImpVirtual::CreateFolder()
{
    VHFSVolume* tree = Tree();
    // A name already in use, by a file or a folder, makes the creation fail rather than replace
    // anything.
    if (!tree || Resolve().type != 0) return false;
    return tree->CreateDirectory(mFolderRef, mName).type == kVFolderType;
}

RandomAccessMechanism* FolderItemImpVirtual::CreateFile(const string&)
{
    VHFSVolume* tree = Tree();
    if (!tree || Resolve().type != 0) return nullptr;
    const VFileRef made = tree->CreateFile(mFolderRef, mName, kUnknownFourCharCode);
    if (made.type == 0) return nullptr;
    VFile* file = tree->OpenFile(made);
    if (file) file->SetVirtVolObject(mVolumeObject);
    return file;
}

bool FolderItemImpVirtual::DeleteFile()
{
    const VFileRef ref = Resolve();
    return ref.type != 0 && Tree()->DeleteFile(ref);
}

bool FolderItemImpVirtual::MoveFileTo(FolderItemImp* destination)
{
    VHFSVolume* tree = Tree();
    if (!tree || !destination) return false;
    if (destination == this) return true;
    auto* target = destination->IsVirtual() ? static_cast<FolderItemImpVirtual*>(destination) : nullptr;
    if (!target || target->mVolumeObject != mVolumeObject) {
        // The tree can only move files within its own volume, so any other destination gets a
        // copy. The source is deleted only after the copy succeeded.
        if (!CopyFileTo(destination)) return false;
        return DeleteFile();
    }
    VFileRef source = Resolve();
    if (source.type == 0) return false;
    VFileRef into = target->Resolve();
    if (into.type == kVFolderType) return tree->MoveFile(source, into);
    // Two items can name the same file, for instance with names that differ only in case. Without
    // this test the last step would delete the file just moved.
    if (into.id == source.id) return true;
    // Onto a file: the source moves and takes the name first, and only then
    // does the old file go, by its id, so a failure loses neither.
    std::unique_ptr<FolderItemImp> holder(target->GetParent());
    // The cast holds because GetParent of this class makes no other kind of item; the result is
    // null when the target has no parent.
    auto* folderItem = static_cast<FolderItemImpVirtual*>(holder.get());
    VFileRef folder = folderItem ? folderItem->Resolve() : VFileRef();
    if (folder.type != kVFolderType) return false;
    // This item's own folder and name are not updated, so after the move it still names the old
    // place.
    if (!tree->MoveFile(source, folder) || !tree->SetFileName(source, target->mName)) return false;
    // With type 0 the target name was free, and there is no old file to remove.
    return into.type == 0 || tree->DeleteFile(into);
}
