// Between FolderItems and file specifications: the FSSpec of an item, items
// from FSSpecs (for plug-ins, Apple events and OpenDocument), the parent of
// an FSSpec, and the application's own file.
#include <ombrix/files.h>

#include <cstring>

#include "app/ApplicationQuit.h"
#include "app/TempFileShutDownTask.h"
#include "core/util/Assert.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/mac/ApplicationFile.h"
#include "files/mac/FolderItemImpMac2.h"

namespace carbon = platform::carbon;

// The copies below move bytes between the two declarations of FSSpec, so both must keep one
// layout; this checks the size only.
static_assert(sizeof(FSSpec) == sizeof(carbon::FSSpec));

// The temporary-file shut-down task over this library's folder items.
template class TempFileShutDownTaskOf<FolderItemImp>;

namespace {

// Runs during static initialisation. The work is filling in the hook; the value itself is not
// read.
[[maybe_unused]] const bool kInstalled = [] {
    GetApplicationServices().folderItemFromSpec = [](const FSSpec& spec) { return FolderItemFromFSSpec(&spec); };
    return true;
}();

} // namespace

// A null spec, a virtual item or one whose implementation is not a FolderItemImpMac leaves spec as
// it was.
extern "C" OMBRIX_API void FolderItemSpec(RuntimeObject* item, FSSpec* spec)
{
    auto* mac = dynamic_cast<FolderItemImpMac*>(ImpOf(item));
    if (!mac || !spec || mac->IsVirtual()) return;
    const carbon::FSSpec& own = mac->Spec();
    std::memcpy(static_cast<void*>(spec), &own, sizeof own);
}

extern "C" OMBRIX_API bool OMBRFSSpecFromFolderItem(RuntimeObject* item, FSSpec* spec)
{
    FolderItemSpec(item, spec);
    return true;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemFromFSSpec(const FSSpec* spec)
{
    if (!spec) return nullptr;
    carbon::FSSpec own{};
    std::memcpy(&own, static_cast<const void*>(spec), sizeof own);
    return NewFolderItem(FolderItemImpMac::New(&own));
}

extern "C" OMBRIX_API int16_t GetFSParent(const FSSpec* spec, FSSpec* parent)
{
    if (!spec || !parent) return carbon::paramErr;
    const int32_t parID = spec->parID;
    // Parent ID 1 marks the root directory of a volume, which has no parent to give.
    if (parID == 1) return carbon::fnfErr;
    carbon::FSSpec own{};
    std::memcpy(&own, static_cast<const void*>(spec), sizeof own);
    const std::string path = carbon::PathFromFSSpec(own);
    if (path.empty()) return carbon::dirNFErr;
    const size_t slash = path.rfind('/');
    // "/Library/Fonts" gives "/Library". For "/Library" the slash is at 0 and the cut would be
    // empty, so the root is named outright.
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    std::unique_ptr<FolderItemImp> item(FolderItemImpMac2::ConstructFromPOSIXPath(folder));
    auto* mac = dynamic_cast<FolderItemImpMac*>(item.get());
    if (!mac) return carbon::fnfErr;
    // found refers into item, so it is copied out before item is destroyed at the return.
    const carbon::FSSpec& found = mac->Spec();
    std::memcpy(static_cast<void*>(parent), &found, sizeof found);
    return carbon::noErr;
}

extern "C" OMBRIX_API RuntimeObject* AppFolderItemGetter(RuntimeObject*, intptr_t)
{
    std::unique_ptr<FolderItemImp> imp(FolderItemImpMac2::ConstructFromPOSIXPath(ApplicationFilePath()));
    // release hands the implementation over to the new item; if imp kept it, it would be deleted
    // at the return.
    RuntimeObject* item = NewFolderItem(imp.release());
    OX_CHECK_TEXT(item != nullptr, "ret");
    return item;
}
