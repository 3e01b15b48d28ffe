// FolderItem's openers of what a file keeps beside its data: its resource
// fork, a movie stored in it, its icons and its cursor. All of them work on
// the item's file specification and answer nil for any failure.
#include <ombrix/arrays.h>
#include <ombrix/files.h>
#include <ombrix/resourceforks.h>

#include "core/util/SimpleVector.h"
#include "files/folderitems/FileTypes.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/mac/FolderItemImpMac.h"
#include "files/resources/ForkShutdown.h"
#include "files/resources/ResourceForkObject.h"
#include "files/resources/ResourceMediaServices.h"
#include "platform/carbon/ResourceManager.h"
#include "text/String.h"

namespace carbon = platform::carbon;

namespace {

// The item's FSSpec implementation, nil for an item without one or inside a
// virtual volume.
FolderItemImpMac* SpecItem(RuntimeObject* item)
{
    auto* mac = dynamic_cast<FolderItemImpMac*>(ImpOf(item));
    return mac && !mac->IsVirtual() ? mac : nullptr;
}

// Opens the fork with the current resource file kept.
RuntimeObject* OpenFork(FolderItemImp* imp)
{
    const carbon::ResFileRefNum saved = carbon::CurResFile();
    const int32_t file = imp->OpenResourceFork();
    carbon::UseResFile(saved);
    if (file <= 0 || file > INT16_MAX) return nullptr;
    WriteOpenForksAtQuit();
    RuntimeObject* fork = NewResourceFork(int16_t(file));
    if (!fork) carbon::CloseResFile(carbon::ResFileRefNum(file));
    return fork;
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* folderOpenResourceFork(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    return imp && !imp->IsVirtual() ? OpenFork(imp) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* folderCreateResourceFork(RuntimeObject* item, stringStorage* typeName)
{
    FolderItemImpMac* mac = SpecItem(item);
    if (!mac) return nullptr;
    unsigned long creator = 0, type = 0;
    if (!getMacCreatorType(string(typeName), creator, type)) return nullptr;
    const bool existed = mac->Exists();
    // The new empty fork replaces any old one in one write, so a failure
    // leaves the old fork as it was.
    carbon::FSpCreateResFile(mac->Spec(), carbon::OSType(creator), carbon::OSType(type), -1);
    if (!existed) FileSystemYield();
    if (carbon::ResError() != carbon::noErr) return nullptr;
    return OpenFork(mac);
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenResourceMovie(RuntimeObject* item, int32_t index)
{
    FolderItemImpMac* mac = SpecItem(item);
    auto movie = GetResourceMediaServices().movieFromResource;
    if (!mac || !movie || !mac->Exists()) return nullptr;
    return movie(mac->Spec(), int16_t(index));
}

extern "C" OMBRIX_API RuntimeArrayObject* FolderItemOpenAsIcons(RuntimeObject* item)
{
    SimpleVector<RuntimeObject*> pictures;
    if (FolderItemImp* imp = ImpOf(item)) imp->OpenAsIcons(pictures);
    RuntimeArrayObject* array = RuntimeArrayCreateSingleDimBoundedArray(4, int32_t(pictures.size()) - 1);
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (array) RuntimeDirectWriteObjectArray(reinterpret_cast<RuntimeArray*>(array), int32_t(i), pictures[i]);
        RuntimeUnlockObject(pictures[i]);
    }
    return array;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsCursor(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    void* cursor = imp ? imp->OpenAsCursor() : nullptr;
    auto make = GetResourceMediaServices().mouseCursorFromHandle;
    return cursor && make ? make(cursor) : nullptr;
}
