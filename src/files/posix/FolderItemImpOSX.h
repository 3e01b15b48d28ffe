// The path item that file dialogs and drags make: a POSIX path item with
// the File Manager's FSRef of the item and of its folder beside the path,
// worked out when the object is built, so that type and creator, the
// locked flag, copying and moving, special folders and a stateful walk over
// the children go through the Mac file model. Everything else is the POSIX
// path item's, done on the path. Its paths never get a trailing '/'.
#pragma once

#include <memory>

#include "files/posix/FolderItemImpPOSIX.h"
#include "platform/carbon/FileRefs.h"

class FolderItemImpOSX : public FolderItemImpPOSIX {
public:
    explicit FolderItemImpOSX(const platform::carbon::FSRef& ref);
    // A relative path counts from the folder that holds the application.
    FolderItemImpOSX(const string& path, bool* parentMissing);
    ~FolderItemImpOSX() override;

    string GetAbsolutePath() override;
    string GetPOSIXPath() override { return GetPath(); }
    bool GetLocked() override;
    bool SetLocked(bool locked) override;
    uint32_t GetFourCharType() override;
    bool SetFourCharType(unsigned long code) override;
    uint32_t GetFourCharCreator() override;
    bool SetFourCharCreator(unsigned long code) override;
    FolderItemImp* GetParent() override;
    FolderItemImp* GetSpecialFolder(unsigned long code) override;
    int32_t GetChildCount() override;
    FolderItemImp* GetChildByIndex(long index, long depth) override;
    FolderItemImp* GetChildByName(const string& name, long depth) override;
    FolderItemImp* ResolveAlias(long depth) override;
    RandomAccessMechanism* CreateFile(const string& typeName) override;
    bool CopyFileTo(FolderItemImp* destination) override;
    bool MoveFileTo(FolderItemImp* destination) override;

    // True always; the FSRef (empty when none could be made) when out is given.
    bool GetFSRef(platform::carbon::FSRef* out) const;
    void CloseIterator();

    // The folder that holds the application, without a trailing '/'.
    static string GetPathToApplication(bool);
    static FolderItemImpOSX* ConstructFromShellPath(const string& path);
    static void GetCreatorAndTypeCode(const string& typeName, unsigned long* creator, unsigned long* type);

private:
    void InitVariables();
    bool ReadFinderInfo(platform::carbon::FSSpec& spec, platform::carbon::FinderInfo& info);
    bool ChangeFinderInfo(unsigned long code, bool type);
    bool FolderRefOf(FolderItemImp* item, platform::carbon::FSRef& ref);
    bool Transfer(FolderItemImp* destination, bool move);

    platform::carbon::FSRef mFSRef;
    platform::carbon::FSRef mParentFSRef;
    std::shared_ptr<const platform::carbon::FolderListing> mIterator;
    int32_t mIteratorIndex = 0;
};
