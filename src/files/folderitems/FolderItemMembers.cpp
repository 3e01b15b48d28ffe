// The members of FolderItem: each calls one operation of the item's
// implementation, wraps a result in a language object where needed, and
// leaves failures in LastErrorCode. An item without an implementation
// answers 0, False, "" or nil and ignores everything else.
#include <ombrix/exceptions.h>
#include <ombrix/files.h>

#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "files/folderitems/FileTypes.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/mac/MacNames.h"
#include "text/TextEncoding.h"
#include "values/dates/DateObject.h"

namespace {

stringStorage* Give(const string& s) { return s.ExtractStringStorage(); }

string CodeText(uint32_t code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return string::FromBytes(bytes, 4, kEncodingMacRoman);
}

// The code of a MacType text: Mac Roman, its first four bytes, a shorter
// text padded with spaces.
uint32_t PaddedCode(const string& text)
{
    const string roman = ConvertEncoding(text, kEncodingMacRoman);
    uint8_t bytes[4] = {' ', ' ', ' ', ' '};
    for (long i = 0; i < 4 && i < roman.Length(); ++i) bytes[i] = uint8_t(roman[i]);
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

} // namespace

void SetImp(RuntimeObject* object, FolderItemImp* imp)
{
    FolderItemObject* fields = FolderItemFields(object);
    delete static_cast<FolderItemImp*>(fields->mImp);
    fields->mImp = imp;
}

RuntimeObject* NewFolderItemLike(RuntimeObject* receiver, FolderItemImp* imp)
{
    std::unique_ptr<FolderItemImp> owned(imp);
    if (!imp) return nullptr;
    RuntimeClass* cls = receiver ? receiver->classPtr : LookupObjectDefinition(FolderItemClass());
    if (!cls) return nullptr;
    RuntimeObject* object = RuntimeNewObject(cls);
    if (!object) return nullptr;
    FolderItemFields(object)->mImp = owned.release();
    return object;
}

RuntimeObject* NewFolderItem(FolderItemImp* imp) { return NewFolderItemLike(nullptr, imp); }

extern "C" OMBRIX_API void FolderItemDestructor(RuntimeObject* self)
{
    if (self) SetImp(self, nullptr);
}

extern "C" OMBRIX_API void* FolderItemGetImp(RuntimeObject* item) { return ImpOf(item); }

extern "C" OMBRIX_API void FolderItemCopyCtor(RuntimeObject* self, RuntimeObject* source)
{
    FolderItemImp* from = ImpOf(source);
    if (!self || !from) {
        RaiseNilObjectException();
        return;
    }
    SetImp(self, from->Clone());
}

// ---- Properties

#define OX_STRING_GETTER(function, operation)                                    \
    extern "C" OMBRIX_API stringStorage* function(RuntimeObject* item, intptr_t) \
    {                                                                            \
        FolderItemImp* imp = ImpOf(item);                                        \
        return imp ? Give(imp->operation()) : nullptr;                           \
    }
#define OX_BOOL_GETTER(function, operation)                            \
    extern "C" OMBRIX_API bool function(RuntimeObject* item, intptr_t) \
    {                                                                  \
        FolderItemImp* imp = ImpOf(item);                              \
        return imp ? imp->operation() : false;                         \
    }
#define OX_BOOL_SETTER(function, operation)                                        \
    extern "C" OMBRIX_API void function(RuntimeObject* item, intptr_t, bool value) \
    {                                                                              \
        if (FolderItemImp* imp = ImpOf(item)) imp->operation(value);               \
    }
#define OX_INT_GETTER(function, operation)                                \
    extern "C" OMBRIX_API int32_t function(RuntimeObject* item, intptr_t) \
    {                                                                     \
        FolderItemImp* imp = ImpOf(item);                                 \
        return imp ? int32_t(imp->operation()) : 0;                       \
    }

OX_STRING_GETTER(folderAbsolutePathGetter, GetAbsolutePath)
OX_INT_GETTER(folderCountGetter, GetChildCount)
OX_STRING_GETTER(fileNameGetter, GetName)
OX_STRING_GETTER(fileDisplayNameGetter, GetDisplayName)
OX_INT_GETTER(fileRFSizeGetter, GetResourceForkLength)
OX_BOOL_GETTER(fileExtensionVisibleGetter, GetExtensionVisible)
OX_BOOL_SETTER(fileExtensionVisibleSetter, SetExtensionVisible)
OX_BOOL_GETTER(fileLockedGetter, GetLocked)
OX_BOOL_SETTER(fileLockedSetter, SetLocked)
OX_BOOL_GETTER(fileExistsGetter, Exists)
OX_BOOL_GETTER(fileAliasGetter, IsAlias)
OX_BOOL_GETTER(fileDirectoryGetter, IsDirectory)
OX_BOOL_GETTER(fileVisibleGetter, GetVisible)
OX_BOOL_SETTER(fileVisibleSetter, SetVisible)
OX_STRING_GETTER(fileTypeGetter, GetTypeString)
OX_BOOL_GETTER(fileIsReadableGetter, IsCurrentlyReadable)
OX_BOOL_GETTER(fileIsWriteableGetter, IsCurrentlyWriteable)
OX_INT_GETTER(fileVRefNumGetter, GetVRefNum)
OX_INT_GETTER(fileDirIDGetter, GetDirID)
OX_STRING_GETTER(fileShellPathGetter, GetShellPath)
OX_STRING_GETTER(fileURLPathGetter, GetURL)
OX_STRING_GETTER(fileGroupGetter, GetGroup)
OX_STRING_GETTER(fileOwnerGetter, GetOwner)

extern "C" OMBRIX_API void fileNameSetter(RuntimeObject* item, intptr_t, stringStorage* name)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->SetName(string(name));
}

extern "C" OMBRIX_API uint64_t fileLengthGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->GetLength() : 0;
}

extern "C" OMBRIX_API RuntimeObject* folderParentGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? NewFolderItemLike(item, imp->GetParent()) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* fileCreationDateGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? NewDateWithTotalSeconds(imp->GetCreationDate()) : nullptr;
}

extern "C" OMBRIX_API void fileCreationDateSetter(RuntimeObject* item, intptr_t, RuntimeObject* date)
{
    FolderItemImp* imp = ImpOf(item);
    if (imp && date) imp->SetCreationDate(DateTotalSeconds(date));
}

extern "C" OMBRIX_API RuntimeObject* fileModificationDateGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? NewDateWithTotalSeconds(imp->GetModificationDate()) : nullptr;
}

extern "C" OMBRIX_API void fileModificationDateSetter(RuntimeObject* item, intptr_t, RuntimeObject* date)
{
    FolderItemImp* imp = ImpOf(item);
    if (imp && date) imp->SetModificationDate(DateTotalSeconds(date));
}

extern "C" OMBRIX_API stringStorage* fileMacTypeGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? Give(CodeText(imp->GetFourCharType())) : nullptr;
}

extern "C" OMBRIX_API void fileMacTypeSetter(RuntimeObject* item, intptr_t, stringStorage* code)
{
    const string text(code);
    FolderItemImp* imp = ImpOf(item);
    if (imp && text.Length() != 0) imp->SetFourCharType(PaddedCode(text));
}

extern "C" OMBRIX_API stringStorage* fileMacCreatorGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? Give(CodeText(imp->GetFourCharCreator())) : nullptr;
}

extern "C" OMBRIX_API void fileMacCreatorSetter(RuntimeObject* item, intptr_t, stringStorage* code)
{
    const string text(code);
    FolderItemImp* imp = ImpOf(item);
    if (imp && text.Length() != 0) imp->SetFourCharCreator(PaddedCode(text));
}

extern "C" OMBRIX_API RuntimeObject* folderSpecialFolderGetter(RuntimeObject* item, intptr_t code)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? NewFolderItemLike(item, imp->GetSpecialFolder((unsigned long)code)) : nullptr;
}

extern "C" OMBRIX_API int32_t fileLastErrorCodeGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->LastError() : 0;
}

extern "C" OMBRIX_API void fileLastErrorCodeSetter(RuntimeObject* item, intptr_t, int32_t code)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) {
        RaiseNilObjectException();
        return;
    }
    imp->SetLastError(code);
}

extern "C" OMBRIX_API void fileGroupSetter(RuntimeObject* item, intptr_t, stringStorage* name)
{
    const string text(name);
    FolderItemImp* imp = ImpOf(item);
    if (imp && text.Length() != 0) imp->SetGroup(text);
}

extern "C" OMBRIX_API void fileOwnerSetter(RuntimeObject* item, intptr_t, stringStorage* name)
{
    const string text(name);
    FolderItemImp* imp = ImpOf(item);
    if (imp && text.Length() != 0) imp->SetOwner(text);
}

// ---- Methods

namespace {

RuntimeObject* ChildByIndex(RuntimeObject* item, int32_t index, long depth)
{
    if (index < 1) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    FolderItemImp* imp = ImpOf(item);
    return imp ? NewFolderItemLike(item, imp->GetChildByIndex(index - 1, depth)) : nullptr;
}

RuntimeObject* ChildByName(RuntimeObject* item, stringStorage* name, long depth)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? NewFolderItemLike(item, imp->GetChildByName(string(name), depth)) : nullptr;
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* FolderItemItem(RuntimeObject* item, int32_t index)
{
    return ChildByIndex(item, index, kFollowAliases);
}

extern "C" OMBRIX_API RuntimeObject* FolderItemTrueItem(RuntimeObject* item, int32_t index)
{
    return ChildByIndex(item, index, 0);
}

extern "C" OMBRIX_API RuntimeObject* FolderChild(RuntimeObject* item, stringStorage* name)
{
    return ChildByName(item, name, kFollowAliases);
}

extern "C" OMBRIX_API RuntimeObject* FolderTrueChild(RuntimeObject* item, stringStorage* name)
{
    return ChildByName(item, name, 0);
}

extern "C" OMBRIX_API void FolderItemDelete(RuntimeObject* item)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->DeleteFile();
}

extern "C" OMBRIX_API void FolderItemCreateAsFolder(RuntimeObject* item)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->CreateFolder();
}

extern "C" OMBRIX_API void FolderItemLaunch(RuntimeObject* item, bool activate)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->Launch(string(), activate);
}

extern "C" OMBRIX_API void FolderItemLaunchWithParameters(RuntimeObject* item, stringStorage* parameters, bool activate)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->Launch(string(parameters), activate);
}

extern "C" OMBRIX_API void FolderItemCopyFileTo(RuntimeObject* item, RuntimeObject* destination)
{
    if (!destination) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->CopyFileTo(ImpOf(destination));
}

extern "C" OMBRIX_API void FolderItemMoveFileTo(RuntimeObject* item, RuntimeObject* destination)
{
    if (!destination) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->MoveFileTo(ImpOf(destination));
}

extern "C" OMBRIX_API stringStorage* FolderItemGetSaveInfo(RuntimeObject* item, RuntimeObject* relativeTo, int32_t mode)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) return nullptr;
    string info = imp->GetSaveInfo(ImpOf(relativeTo), eSaveInfoMode(mode));
    info.SetEncoding(kEncodingUnknown);
    return Give(info);
}

extern "C" OMBRIX_API void FolderItemMakeFileExecutable(RuntimeObject* item)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->MakeFileExecutable();
}

extern "C" OMBRIX_API int32_t FolderItemPermissionsGetter(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->GetPermissions() : 0;
}

extern "C" OMBRIX_API void FolderItemPermissionsSetter(RuntimeObject* item, int32_t mode)
{
    if (FolderItemImp* imp = ImpOf(item)) imp->SetPermissions(mode);
}

extern "C" OMBRIX_API void FolderItemPermissionsObjectSetter(RuntimeObject* item, RuntimeObject* permissions)
{
    if (!permissions) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->SetPermissions(reinterpret_cast<PermissionsObject*>(permissions)->mode);
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenJPEG(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->OpenAsJPEG() : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsPicture(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->OpenAsImage(kOpenAsPicture) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsVectorPicture(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->OpenAsImage(kOpenAsVectorPicture) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsSound(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->OpenAsSound() : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsMovie(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->OpenAsMovie() : nullptr;
}

extern "C" OMBRIX_API void FolderItemSaveAsPicture(RuntimeObject* item, RuntimeObject* image, int32_t format)
{
    if (!image) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->SaveAsPicture(image, ePictureFormat(format));
}

extern "C" OMBRIX_API void FolderItemSaveAsJPEG(RuntimeObject* item, RuntimeObject* image)
{
    if (!image) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->SaveAsJPEG(image);
}

extern "C" OMBRIX_API void FolderItemOpenStyledEditField(RuntimeObject* item, RuntimeObject* field)
{
    if (!field) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->OpenAsStyledEditField(field);
}

extern "C" OMBRIX_API void FolderItemSaveStyledEditField(RuntimeObject* item, RuntimeObject* field)
{
    if (!field) {
        RaiseNilObjectException();
        return;
    }
    if (FolderItemImp* imp = ImpOf(item)) imp->SaveAsStyledEditField(field);
}
