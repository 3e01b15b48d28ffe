// Folder items inside a virtual volume: what VirtualVolume.Root answers and
// every item reached from it. Apart from the root, an item is the child of a
// given name in a given folder and looks that name up again (without regard
// to case, the first match in list order) for every operation, so it may
// name a file not made yet and keeps naming the same place after its file
// was deleted or replaced.
//
// An item holds a reference on its VirtualVolume object, which keeps the
// volume open. Failures are reported through results only.
#pragma once

#include "files/folderitems/FolderItemImp.h"
#include "files/virtualvolumes/VHFSVolume.h"

class FolderItemImpVirtual final : public FolderItemImp {
public:
    // The root item of the volume object; ref must be the root's reference.
    FolderItemImpVirtual(RuntimeObject* volumeObject, const VFileRef& ref);
    FolderItemImpVirtual(const FolderItemImpVirtual& other);
    ~FolderItemImpVirtual() override;
    FolderItemImp& operator=(const FolderItemImp& other) override;

    FolderItemImp* Clone() override;
    bool Exists() override { return Resolve().type != 0; }
    bool IsDirectory() override { return Resolve().type == kVFolderType; }
    bool IsVirtual() const override { return true; }
    string GetName() override { return mName; }
    bool SetName(const string& name) override;
    string GetAbsolutePath() override;
    string GetTypeString() override;
    uint32_t GetFourCharType() override;
    bool SetFourCharType(unsigned long type) override;
    double GetCreationDate() override;
    bool SetCreationDate(double date) override;
    double GetModificationDate() override;
    bool SetModificationDate(double date) override;
    int32_t GetDirID() override;
    uint64_t GetLength() override;
    bool SetLength(unsigned long long length) override;
    RandomAccessMechanism* OpenFile(bool dataFork, bool writable) override;
    FolderItemImp* GetParent() override;
    int32_t GetChildCount() override;
    FolderItemImp* GetChildByIndex(long index, long depth) override;
    FolderItemImp* GetChildByName(const string& name, long depth) override;
    bool CreateFolder() override;
    RandomAccessMechanism* CreateFile(const string& typeName) override;
    bool DeleteFile() override;
    bool MoveFileTo(FolderItemImp* destination) override;

    RuntimeObject* VolumeObject() const { return mVolumeObject; }
    // The folder tree; nil without a volume.
    VHFSVolume* Tree() const;
    // The file this item names now; the zero reference when none.
    VFileRef Resolve();

private:
    // A child item: the name in the folder.
    FolderItemImpVirtual(RuntimeObject* volumeObject, const VFileRef& folder, const string& name, bool root);
    // The resolved reference when it is a plain file; type 0 otherwise.
    VFileRef ResolvePlainFile();
    bool ChangeDate(double date, bool creation);

    RuntimeObject* mVolumeObject = nullptr;  // one reference held
    string mName;
    VFileRef mFolderRef;  // the root's own reference for the root, else the holding folder's
    bool mRoot = false;
};
