// Folder items from text: GetFolderItem and GetTrueFolderItem, the
// FolderItem constructors that take no item, GetRelative, the entry points
// for plug-ins, and the file dialogs.
#include <ombrix/exceptions.h>
#include <ombrix/files.h>

#include <climits>
#include <cstring>
#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/WhileHolding.h"
#include "files/folderitems/FileDialogServices.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/PathText.h"

namespace {

// Replaces the implementation by what its alias resolves to, if anything.
void Resolve(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) return;
    FolderItemImp* resolved = imp->ResolveAlias(kFollowAliases);
    if (resolved && resolved != imp) SetImp(item, resolved);
}

// A new FolderItem without a constructor run, and without an implementation.
RuntimeObject* NewEmptyFolderItem()
{
    RuntimeClass* cls = LookupObjectDefinition(FolderItemClass());
    return cls ? RuntimeNewObject(cls) : nullptr;
}

// Gives the item the implementation of an absolute path; false when the
// path leads nowhere (the item keeps what the factory gave).
bool filePathSetter(RuntimeObject* item, const string& path, bool resolve)
{
    SetImp(item, nullptr);
    bool failed = false;
    FolderItemImp* imp = FolderItemImp::ConstructFromAbsolutePath(path, &failed);
    FolderItemFields(item)->mImp = imp;
    if (failed || !imp) return false;
    if (resolve) Resolve(item);
    return true;
}

// Gives a new empty item the file of the path in its form; false when the
// path names none.
bool FillFolderItem(RuntimeObject* item, const string& path, bool resolve, long pathMode)
{
    FolderItemImp* imp = nullptr;
    switch (pathMode) {
    case kPathTypeAbsolute:
        if (!FolderItemImp::IsSaveInfoString(path)) return filePathSetter(item, path, resolve);
        imp = FolderItemImp::ConstructFromSaveInfoString(path, nullptr);
        break;
    case kPathTypeShell:
        imp = FolderItemImp::ConstructFromShellPath(path.GetUTF8String(), resolve);
        break;
    case kPathTypeURL:
        imp = FolderItemImp::ConstructFromURL(path.GetUTF8String(), resolve);
        break;
    default:
        return false;
    }
    if (!imp) return false;
    FolderItemFields(item)->mImp = imp;
    if (resolve) Resolve(item);
    return true;
}

// A new item that fill gives its file, with a reference for the caller;
// nil when fill answers false. The item under construction is released in
// ordinary code when fill fails or raises.
template <typename Fill>
RuntimeObject* NewFilledFolderItem(Fill&& fill)
{
    RuntimeObject* item = NewEmptyFolderItem();
    if (!item) return nullptr;
    RuntimeObject* made = nullptr;
    WhileOwning(item, [&] {
        if (!fill(item)) return;
        RuntimeLockObject(item);
        made = item;
    });
    return made;
}

RuntimeObject* GetFolderItemHelper(const string& path, bool resolve, long pathMode, bool* raised)
{
    switch (pathMode) {
    case kPathTypeAbsolute: {
        std::string bytes;
        if (!FolderItemImp::IsSaveInfoString(path) && !PathBytes(path, bytes))
            return nullptr;  // a zero byte never reaches the disk
        break;
    }
    case kPathTypeShell: {
        const string utf8 = path.GetUTF8String();
        if (utf8.Length() == 0 || utf8[0] != '/') {
            if (raised) *raised = true;
            RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                        string("Passing non-absolute shell paths is not currently supported"), 0);
            return nullptr;
        }
        break;
    }
    case kPathTypeURL:
        break;
    default:
        return nullptr;
    }
    return NewFilledFolderItem([&](RuntimeObject* item) { return FillFolderItem(item, path, resolve, pathMode); });
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* RuntimeGetFolderItem(stringStorage* path, int32_t pathMode)
{
    return GetFolderItemHelper(string(path), true, pathMode, nullptr);
}

extern "C" OMBRIX_API RuntimeObject* RuntimeGetTrueFolderItem(stringStorage* path, int32_t pathMode)
{
    return GetFolderItemHelper(string(path), false, pathMode, nullptr);
}

extern "C" OMBRIX_API void FolderItemPathCtorNoParams(RuntimeObject* self)
{
    if (self) (void)filePathSetter(self, string(), true);
}

extern "C" OMBRIX_API void FolderItemPathCtor(RuntimeObject* self, stringStorage* path, int32_t pathMode)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    bool raised = false;
    RuntimeObject* found = GetFolderItemHelper(string(path), true, pathMode, &raised);
    if (!found) {
        if (!raised)
            RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                        string("The path passed into new FolderItem was invalid"), 0);
        return;
    }
    FolderItemObject* from = FolderItemFields(found);
    SetImp(self, static_cast<FolderItemImp*>(from->mImp));
    from->mImp = nullptr;
    RuntimeUnlockObject(found);
}

extern "C" OMBRIX_API RuntimeObject* FolderItemGetRelative(RuntimeObject* item, stringStorage* saveInfo)
{
    if (!item) return RuntimeGetFolderItem(saveInfo, 0);
    FolderItemImp* imp = ImpOf(item);
    if (!imp) {
        RaiseNilObjectException();
        return nullptr;
    }
    return NewFolderItem(FolderItemImp::ConstructFromSaveInfoString(string(saveInfo), imp));
}

extern "C" OMBRIX_API RuntimeObject* FolderItemFromPath(const char* path)
{
    const string text(path ? path : "");
    return NewFilledFolderItem([&](RuntimeObject* item) { return filePathSetter(item, text, true); });
}

extern "C" OMBRIX_API stringStorage* OMBRpathFromFolderItem(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp ? imp->GetAbsolutePath().ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API bool OMBRPathFromFolderItem(char* buffer, RuntimeObject* item)
{
    if (!buffer) return false;
    FolderItemImp* imp = ImpOf(item);
    const string path = imp ? imp->GetAbsolutePath() : string();
    // The caller's buffer holds PATH_MAX bytes with the zero: longer paths are refused.
    if (path.Length() + 1 > PATH_MAX) return false;
    std::memcpy(buffer, path.CString(), size_t(path.Length()) + 1);
    return true;
}

FileDialogServices& GetFileDialogServices()
{
    static FileDialogServices services;
    return services;
}

extern "C" OMBRIX_API RuntimeObject* RuntimeGetOpenFolderItem(stringStorage* filter)
{
    FileDialogServices& dialogs = GetFileDialogServices();
    if (dialogs.aboutToYield) dialogs.aboutToYield();
    return dialogs.openDialog ? dialogs.openDialog(string(filter)) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* RuntimeGetSaveFolderItem(stringStorage* filter, stringStorage* defaultName)
{
    FileDialogServices& dialogs = GetFileDialogServices();
    if (dialogs.aboutToYield) dialogs.aboutToYield();
    return dialogs.saveDialog ? dialogs.saveDialog(string(filter), string(defaultName)) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* RuntimeSelectFolder(void)
{
    FileDialogServices& dialogs = GetFileDialogServices();
    if (dialogs.aboutToYield) dialogs.aboutToYield();
    return dialogs.selectFolderDialog ? dialogs.selectFolderDialog() : nullptr;
}
