// The abstract file-system item behind every FolderItem of the language.
// Each kind of file system implements it: FSRef items on the disk (the one
// every factory below builds), and later path-string items and items inside
// a virtual volume. The FolderItem class only calls these operations and
// reads the last error.
//
// The base gives every operation a neutral default (false, nil, 0, the empty
// string), offers the factories that turn paths, URLs, save information and
// special-folder codes into items, and holds the algorithms written once
// over the interface: copying a data fork, deleting a folder tree, building
// and decoding file URLs, and probing whether an item can be written.
//
// Items returned by Clone, GetParent, GetSpecialFolder, GetChildByIndex,
// GetChildByName and ResolveAlias (when not the item itself) are new and the
// caller's; so are the byte stores of OpenFile and CreateFile. The depth
// argument of the child and alias operations is how many aliases may be
// followed: 64 to follow, 0 to take the item as it is.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"
#include "text/String.h"

class RandomAccessMechanism;
struct RuntimeObject;

// How GetSaveInfo writes its reference.
enum eSaveInfoMode : int32_t {
    kSaveInfoDefaultMode = 0,   // relative, then absolute
    kSaveInfoRelativeMode = 1,
    kSaveInfoAbsoluteMode = 2,
};

// Picture formats of SaveAsPicture (the FolderItem constants, and 151 JPEG).
enum ePictureFormat : int32_t {
    kSaveAsMostCompatible = 0,
    kSaveAsMostComplete = 1,
    kSaveAsDefault = 2,
    kSaveAsDefaultVector = 3,
    kSaveAsDefaultRaster = 4,
    kSaveAsMacintoshPICT = 100,
    kSaveAsJPEG = 151,
    kSaveAsMacintoshRasterPICT = 250,
    kSaveAsWindowsWMF = 300,
    kSaveAsWindowsEMF = 301,
    kSaveAsWindowsBMP = 350,
};

enum eOpenPictureFormat : int32_t { kOpenAsPicture = 0, kOpenAsVectorPicture = 1 };

constexpr uint32_t kUnknownFourCharCode = 0x3F3F3F3F;  // '????'
constexpr long kFollowAliases = 64;
constexpr uint32_t kSaveInfoMagic = 0x00F1D173;

class FolderItemImp {
public:
    FolderItemImp() = default;
    // A copy starts without an error.
    FolderItemImp(const FolderItemImp&) : mLastError(0) {}
    virtual ~FolderItemImp() = default;
    // The base copies nothing.
    virtual FolderItemImp& operator=(const FolderItemImp&) { return *this; }

    virtual FolderItemImp* Clone();
    virtual bool Exists() { return false; }
    virtual bool IsAlias() { return false; }
    virtual bool IsDirectory() { return false; }
    virtual bool IsVirtual() const { return false; }
    virtual bool IsTrashFolder() { return false; }
    virtual string GetName() { return string(); }
    virtual bool SetName(const string&) { return false; }
    virtual string GetAbsolutePath() { return GetName(); }
    virtual string GetPOSIXPath() { return GetAbsolutePath(); }
    virtual string GetDisplayName() { return GetName(); }
    virtual bool SetDisplayName(const string& name) { return SetName(name); }
    virtual bool GetExtensionVisible() { return true; }
    virtual bool SetExtensionVisible(bool) { return false; }
    virtual int32_t GetPermissions() { return 0; }
    virtual bool SetPermissions(long) { return false; }
    virtual bool SetOwner(const string&) { return false; }
    virtual string GetOwner() { return string(); }
    virtual bool SetGroup(const string&) { return false; }
    virtual string GetGroup() { return string(); }
    virtual bool GetVisible() { return true; }
    virtual bool SetVisible(bool) { return false; }
    virtual bool GetLocked() { return false; }
    virtual bool SetLocked(bool) { return false; }
    virtual string GetTypeString() { return string(); }
    virtual string GetSaveInfo(FolderItemImp* base, eSaveInfoMode mode) { return string(); }
    virtual string GetShellPath() { return GetAbsolutePath(); }
    virtual string GetURL();
    virtual uint32_t GetFourCharType() { return kUnknownFourCharCode; }
    virtual bool SetFourCharType(unsigned long) { return false; }
    virtual uint32_t GetFourCharCreator() { return kUnknownFourCharCode; }
    virtual bool SetFourCharCreator(unsigned long) { return false; }
    virtual double GetCreationDate() { return 0.0; }
    virtual bool SetCreationDate(double) { return false; }
    virtual double GetModificationDate() { return GetCreationDate(); }
    virtual bool SetModificationDate(double) { return false; }
    virtual int32_t GetVRefNum() { return 0; }
    virtual int32_t GetDirID() { return 0; }
    virtual int32_t GetSelectedFilterIndex() { return -1; }
    virtual bool SetSelectedFilterIndex(long) { return false; }
    virtual bool IsCurrentlyReadable() { return true; }
    virtual bool IsCurrentlyWriteable();
    virtual uint64_t GetLength() { return 0; }
    virtual bool SetLength(unsigned long long) { return false; }
    virtual int32_t GetResourceForkLength() { return 0; }
    virtual RandomAccessMechanism* OpenFile(bool read, bool write) { return nullptr; }
    virtual int32_t OpenResourceFork() { return -1; }
    virtual FolderItemImp* GetParent() { return nullptr; }
    virtual FolderItemImp* GetSpecialFolder(unsigned long code) { return nullptr; }
    virtual int32_t GetChildCount() { return 0; }
    virtual FolderItemImp* GetChildByIndex(long index, long depth) { return nullptr; }
    virtual FolderItemImp* GetChildByName(const string& name, long depth) { return nullptr; }
    // The item itself when there is nothing to resolve.
    virtual FolderItemImp* ResolveAlias(long depth) { return this; }
    virtual void ShowOnDisk() {}
    virtual void MakeFileExecutable() {}
    virtual bool CreateFolder() { return false; }
    virtual RandomAccessMechanism* CreateFile(const string& typeName) { return nullptr; }
    // A file or an empty folder.
    virtual bool DeleteFile() { return false; }
    virtual bool DeleteFolder();
    virtual bool CopyFileTo(FolderItemImp* destination);
    virtual bool MoveFileTo(FolderItemImp* destination);
    virtual bool Launch(const string& parameters, bool activate) { return false; }
    virtual bool MoveToTrash() { return false; }
    virtual bool OpenAsStyledEditField(RuntimeObject* field) { return false; }
    virtual RuntimeObject* OpenAsImage(eOpenPictureFormat format) { return nullptr; }
    virtual RuntimeObject* OpenAsMovie() { return nullptr; }
    virtual RuntimeObject* OpenAsSound() { return nullptr; }
    virtual RuntimeObject* OpenAsJPEG() { return nullptr; }
    virtual bool OpenAsIcons(SimpleVector<RuntimeObject*>& pictures) { return false; }
    virtual void* OpenAsCursor() { return nullptr; }
    virtual bool SaveAsPicture(RuntimeObject* picture, ePictureFormat format) { return false; }
    virtual bool SaveAsJPEG(RuntimeObject* picture) { return SaveAsPicture(picture, kSaveAsJPEG); }
    virtual bool SaveAsStyledEditField(RuntimeObject* field) { return false; }

    void ResetLastErrorCode() { mLastError = 0; }
    int32_t LastError() const { return mLastError; }
    void SetLastError(int32_t error) { mLastError = error; }

    static bool IsSaveInfoString(const string& s);
    // Always a new item; *failed is set when the path leads nowhere.
    static FolderItemImp* ConstructFromAbsolutePath(const string& path, bool* failed);
    static FolderItemImp* ConstructFromShellPath(const string& path, bool resolve);
    static FolderItemImp* ConstructFromURL(const string& url, bool resolve);
    static FolderItemImp* ConstructFromSaveInfoString(const string& info, FolderItemImp* base);
    static FolderItemImp* ConstructFromSpecialFolder(long code);
    // The path of a file URL with '/' replaced by the separator; empty for
    // anything else.
    static string DecodeURL(const string& url, char separator);

    // Whether two items name one file: the same object, the same device and
    // inode on disk, or the same path inside a virtual volume.
    static bool NameSameFile(FolderItemImp* a, FolderItemImp* b);

protected:
    int32_t mLastError = 0;
};
