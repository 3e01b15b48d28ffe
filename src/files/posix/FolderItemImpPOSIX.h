// The folder item named by a POSIX path (UTF-8), reached only by POSIX
// calls. The item need not exist. A path that named a folder when the item
// was made ends with '/'; the root is "/". Errors are errno values, kept as
// they are in the last error.
//
// Nothing here goes through a shell: copying uses copy_file_range into a
// fresh sibling renamed over the destination, moving uses rename (copy and
// unlink across devices), making a file executable is chmod, and launching
// goes to the desktop opener or starts the program by argument vector.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "files/folderitems/FolderItemImp.h"

class FolderItemImpPOSIX : public FolderItemImp {
public:
    // A relative path counts from the folder that holds the application.
    FolderItemImpPOSIX(const string& path, bool* parentMissing);
    FolderItemImpPOSIX(const FolderItemImpPOSIX& other);
    ~FolderItemImpPOSIX() override;
    FolderItemImpPOSIX& operator=(const FolderItemImp& other) override;

    FolderItemImp* Clone() override;
    bool Exists() override;
    bool IsAlias() override;
    bool IsDirectory() override;
    string GetName() override;
    bool SetName(const string& name) override;
    string GetAbsolutePath() override;
    string GetDisplayName() override { return GetName(); }
    bool SetDisplayName(const string& name) override { return SetName(name); }
    int32_t GetPermissions() override;
    bool SetPermissions(long mode) override;
    bool SetOwner(const string& name) override;
    string GetOwner() override;
    bool SetGroup(const string& name) override;
    string GetGroup() override;
    bool GetVisible() override;
    bool SetVisible(bool visible) override;
    bool GetLocked() override { return !IsCurrentlyWriteable(); }
    bool SetLocked(bool) override { return false; }
    string GetSaveInfo(FolderItemImp* base, eSaveInfoMode mode) override;
    string GetShellPath() override;
    double GetCreationDate() override;
    bool SetCreationDate(double) override { return false; }
    double GetModificationDate() override;
    bool SetModificationDate(double date) override;
    bool IsCurrentlyReadable() override;
    bool IsCurrentlyWriteable() override;
    uint64_t GetLength() override;
    bool SetLength(unsigned long long length) override;
    RandomAccessMechanism* OpenFile(bool read, bool write) override;
    FolderItemImp* GetParent() override;
    FolderItemImp* GetSpecialFolder(unsigned long code) override;
    int32_t GetChildCount() override;
    FolderItemImp* GetChildByIndex(long index, long depth) override;
    FolderItemImp* GetChildByName(const string& name, long depth) override;
    FolderItemImp* ResolveAlias(long depth) override;
    void MakeFileExecutable() override;
    bool CreateFolder() override;
    RandomAccessMechanism* CreateFile(const string& typeName) override;
    bool DeleteFile() override;
    bool CopyFileTo(FolderItemImp* destination) override;
    bool MoveFileTo(FolderItemImp* destination) override;
    bool Launch(const string& parameters, bool activate) override;

    string GetPath() const;
    const std::string& PathBytes() const { return mPath; }
    // From base (its folder when it is a file) to this item; empty when
    // there is no base or no relation can be written.
    string GetRelativePath(FolderItemImpPOSIX* base);

    int32_t GetPictureFormat();
    bool IsValidSoundFormat() { return true; }

    // The program's path from /proc/self/exe, or with folderOnly its folder
    // ending with '/'.
    static string GetPathToApplication(bool folderOnly);
    static FolderItemImpPOSIX* GetAppFolderItem();
    static FolderItemImpPOSIX* ConstructFromShellPath(const string& path);
    static FolderItemImpPOSIX* ConstructFromURL(const string& url);
    static FolderItemImpPOSIX* ConstructFromSaveInfoString(const string& info, FolderItemImp* base);
    static string StripSlash(const string& s);
    // Empty when base is nil or the path climbs past the root.
    static string RelativePathToAbsolutePath(const string& relative, FolderItemImpPOSIX* base);

    // The POSIX path of any item: the path of a path item, else GetPOSIXPath.
    static std::string PosixPathOf(FolderItemImp* item);

protected:
    struct RawPath {};
    // mPath taken as it stands, no rules applied.
    FolderItemImpPOSIX(RawPath, std::string path);
    bool FailWithErrno();
    // The folder's path this item's relative paths count from.
    std::string BaseFolderPath();
    // Entry names of the folder, read again only when it changed.
    const std::vector<std::string>* Listing();

    std::string mPath;

private:
    struct ListingCache;
    std::unique_ptr<ListingCache> mListing;
};
