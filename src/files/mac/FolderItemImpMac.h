// The FSSpec layer of the Mac folder items: names an item by an FSSpec
// (volume, parent directory ID, a name of at most 63 bytes) and answers the
// questions that need only that: Finder type and creator, dates, locks, the
// resource fork's length, the absolute colon path, the type string, save
// information, and the mapping of File Manager errors to the FolderItem
// error constants. It exists only as the base of FolderItemImpMac2, which
// keeps the FSSpec current; the operations here do not revalidate it.
#pragma once

#include <ombrix/files.h>

#include <cstdint>

#include "files/folderitems/FolderItemImp.h"
#include "platform/carbon/Files.h"

namespace platform::carbon {
struct FSRef;
}

class FolderItemImpMac : public FolderItemImp {
public:
    FolderItemImpMac();
    explicit FolderItemImpMac(const platform::carbon::FSSpec& spec);
    FolderItemImpMac(const FolderItemImpMac& other);
    FolderItemImpMac& operator=(const FolderItemImp& other) override;
    FolderItemImpMac& operator=(const FolderItemImpMac& other);

    // Stores the error, File Manager codes mapped to the FolderItem errors.
    void SetLastErrorCode(int32_t error);
    static int32_t MapFileManagerError(int32_t error);

    bool IsDirectory() override;
    bool IsAlias() override;
    bool IsTrashFolder() override;
    int32_t GetVRefNum() override { return SpecNow().vRefNum; }
    int32_t GetDirID() override { return SpecNow().parID; }
    uint32_t GetFourCharType() override;
    uint32_t GetFourCharCreator() override;
    bool SetFourCharType(unsigned long type) override;
    bool SetFourCharCreator(unsigned long creator) override;
    double GetCreationDate() override;
    double GetModificationDate() override;
    bool SetCreationDate(double seconds) override;
    bool SetModificationDate(double seconds) override;
    bool GetLocked() override;
    bool SetLocked(bool locked) override;
    uint64_t GetLength() override;
    int32_t GetResourceForkLength() override;
    int32_t OpenResourceFork() override;
    bool SetLength(unsigned long long size) override;
    bool IsCurrentlyWriteable() override;
    RandomAccessMechanism* OpenFile(bool read, bool write) override;
    string GetAbsolutePath() override;
    string GetTypeString() override;
    FolderItemImp* GetChildByIndex(long index, long depth) override;
    FolderItemImp* GetChildByName(const string& name, long depth) override;
    FolderItemImp* ResolveAlias(long depth) override;
    FolderItemImp* GetSpecialFolder(unsigned long code) override;
    bool DeleteFile() override;
    bool CopyFileTo(FolderItemImp* destination) override;
    bool MoveFileTo(FolderItemImp* destination) override;
    bool MoveToTrash() override;
    string GetSaveInfo(FolderItemImp* base, eSaveInfoMode mode) override;
    void ShowOnDisk() override;
    bool Launch(const string& parameters, bool activate) override;

    // Pictures, sounds and movies (FolderItemMacMedia.cpp).
    RuntimeObject* OpenAsImage(eOpenPictureFormat format) override;
    RuntimeObject* OpenAsJPEG() override;
    RuntimeObject* OpenAsSound() override;
    RuntimeObject* OpenAsMovie() override;
    bool SaveAsPicture(RuntimeObject* picture, ePictureFormat format) override;
    bool SaveAsJPEG(RuntimeObject* picture) override;
    // Styled edit fields: the field's pane reads or writes the file.
    bool OpenAsStyledEditField(RuntimeObject* field) override;
    bool SaveAsStyledEditField(RuntimeObject* field) override;

    // The slots this layer adds.
    virtual bool GetFSRef(platform::carbon::FSRef* ref, string* name) { return false; }
    // Writes the picture in the format (200 and 202 from SaveAsPicture).
    virtual bool SaveAsPictureCore(RuntimeObject* picture, int32_t format);
    // Writes the picture as the exporter of the file type would ('PNGf', 'JPEG', 'BMPf').
    virtual bool SaveAsPictureUsingQT(RuntimeObject* picture, uint32_t fileType);
    virtual bool IsMac2() = 0;

    // The item's FSSpec as it is now.
    const platform::carbon::FSSpec& Spec() { return SpecNow(); }
    // Takes a new FSSpec; with a name, the spec is a folder and the name an item in it.
    void Initialize(const platform::carbon::FSSpec& spec, const string& name);
    bool GetItemDirID(long* id);

    // Creator and type of a registered or built-in file type name.
    static void GetCreatorAndTypeCode(const string& typeName, uint32_t* creator, uint32_t* type);
    // The factories of the Mac back end; each builds a FolderItemImpMac2.
    static FolderItemImp* New(const platform::carbon::FSSpec* spec);
    static FolderItemImp* New(const platform::carbon::FSRef& ref, const string& name);
    static FolderItemImp* New(const string& colonPath, bool* parentMissing);
    static FolderItemImp* GetMacVolume(long index);
    static FolderItemImp* ConstructFromSaveInfoString(const string& info, FolderItemImp* base);

protected:
    // The item's path on disk; empty when its folder is unknown.
    virtual std::string DiskPath();
    virtual const platform::carbon::FSSpec& SpecNow() { return mSpec; }
    bool CatalogLookup(bool& isFolder);

    platform::carbon::FSSpec mSpec{};
    int32_t mDirID = 0;
    uint32_t mChildCount = 0;
    uint32_t mCacheGeneration = 0;
    uint8_t mDirIDValid = 0;
    uint8_t mChildCountValid = 0;
};


// Seconds since 1904 in local wall-clock time, and back.
double Seconds1904FromUnix(const struct timespec& time);
struct timespec UnixFromSeconds1904(double seconds);
