// The folder item behind every FolderItem the library makes: an item named
// by the FSRef of its folder and its name (UTF-8), so that an item that does
// not exist yet is as usable as one that does, and creating the file makes
// it exist without changing the object. The FSRef of the item itself is a
// cache, checked again whenever currentFileGeneration has moved since it
// was last checked (an item that changed the disk itself checks at once).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/mac/FolderItemImpMac.h"
#include "platform/carbon/FileRefs.h"

class FolderItemImpMac2 final : public FolderItemImpMac {
public:
    FolderItemImpMac2() = default;
    explicit FolderItemImpMac2(const platform::carbon::FSSpec& spec);
    explicit FolderItemImpMac2(const platform::carbon::FSRef& ref);
    FolderItemImpMac2(const platform::carbon::FSRef& parent, const string& name);
    // A colon path: volume name, folders and the item joined by ':'.
    FolderItemImpMac2(const string& colonPath, bool* parentMissing);
    FolderItemImpMac2(const FolderItemImpMac2& other) = default;
    FolderItemImpMac2& operator=(const FolderItemImp& other) override;
    FolderItemImpMac2& operator=(const FolderItemImpMac2& other);

    FolderItemImp* Clone() override;
    bool Exists() override;
    bool IsDirectory() override;
    bool IsAlias() override;
    string GetName() override { return mName; }
    bool SetName(const string& name) override;
    string GetDisplayName() override;
    bool SetDisplayName(const string& name) override { return SetName(name); }
    bool GetExtensionVisible() override;
    bool SetExtensionVisible(bool visible) override;
    bool GetVisible() override;
    bool SetVisible(bool visible) override;
    uint64_t GetLength() override;
    int32_t GetPermissions() override;
    bool SetPermissions(long mode) override;
    string GetOwner() override;
    bool SetOwner(const string& name) override;
    string GetGroup() override;
    bool SetGroup(const string& name) override;
    bool IsCurrentlyReadable() override;
    bool IsCurrentlyWriteable() override;
    void MakeFileExecutable() override;
    string GetPOSIXPath() override;
    // Writes through our encoders by type identifier (FolderItemMacMedia.cpp).
    bool SaveAsPictureCore(RuntimeObject* picture, int32_t format) override;
    string GetShellPath() override;
    string GetURL() override;
    FolderItemImp* GetParent() override;
    int32_t GetChildCount() override;
    FolderItemImp* GetChildByIndex(long index, long depth) override;
    FolderItemImp* GetChildByName(const string& name, long depth) override;
    FolderItemImp* ResolveAlias(long depth) override;
    FolderItemImp* GetSpecialFolder(unsigned long code) override;
    RandomAccessMechanism* CreateFile(const string& typeName) override;
    bool CreateFolder() override;
    bool DeleteFile() override;
    bool CopyFileTo(FolderItemImp* destination) override;
    bool MoveFileTo(FolderItemImp* destination) override;
    bool MoveToTrash() override;
    bool Launch(const string& parameters, bool activate) override;
    void ShowOnDisk() override;

    bool GetFSRef(platform::carbon::FSRef* ref, string* name) override;
    bool IsMac2() override { return true; }

    // Checks the cached FSRef again when the generation has moved.
    bool ValidateRef();
    bool IsVolumeRoot() const { return mIsVolumeRoot != 0; }
    // The path the item has or would have on disk.
    std::string PathBytes();

    static FolderItemImpMac2* ConvertToMac2(FolderItemImpMac* item, bool deleteItem);
    // An existing item at a POSIX path (links followed); with a last
    // component that does not exist, that child of its folder.
    static FolderItemImp* ConstructFromPOSIXPath(const std::string& path);
    static FolderItemImp* ConstructFromPathRetainAliases(const string& path);
    static FolderItemImp* ConstructFromShellPath(const string& path, bool resolve);
    static FolderItemImp* ConstructFromURL(const string& url, bool resolve);

protected:
    std::string DiskPath() override { return PathBytes(); }
    const platform::carbon::FSSpec& SpecNow() override;

private:
    // A child found by its listing: already validated.
    FolderItemImpMac2(const platform::carbon::FSRef& parent, const string& name, const platform::carbon::FSRef& ref);
    void LocalInit();
    bool Listing(std::shared_ptr<const platform::carbon::FolderListing>& listing);

    string mName;                        // UTF-8
    platform::carbon::FSRef mParentRef;  // the folder that holds the item
    platform::carbon::FSRef mRef;        // the item; meaningful while mRefValid at mGeneration
    uint32_t mGeneration = 0;
    uint8_t mRefValid = 0;
    uint8_t mIsVolumeRoot = 0;
    uint8_t mExtensionHidden = 0;
    uint8_t mSpecValid = 0;              // mSpec describes the item at mSpecGeneration
    uint32_t mSpecGeneration = 0;
};

// Splits a colon path at every ':' (empty pieces kept) and a POSIX path at
// every '/' (empty pieces dropped), in UTF-8.
std::vector<std::string> SplitPath(const std::string& path);
std::vector<std::string> SplitPOSIXPath(const std::string& path);
// A shell path with backslash escapes taken away (\ddd octal, from \0 to \8).
std::string UnescapeShellPath(const std::string& path);
// A POSIX path with every ASCII byte but letters, digits, '.', '_' and '/'
// escaped by a backslash; a newline goes in single quotes.
std::string EscapeShellPath(const std::string& path);
