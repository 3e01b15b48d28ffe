// The VirtualVolume class and the FolderItem members that make and reach its
// objects. A volume object lives until its last reference goes: every item
// inside it and every open file holds one, so the host file stays open (and
// its block map unwritten) until they are all gone or Flush is called.
#include <ombrix/files.h>

#include <memory>

#include "app/startup/ClassRows.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "files/RandomAccessMechanism.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/virtualvolumes/FolderItemImpVirtual.h"
#include "files/virtualvolumes/VHFSVolume.h"
#include "files/virtualvolumes/VirtualVolumeObject.h"

namespace {

PropertyRow sProperties[] = {
    {.flags = 0x5, .name = "Root", .type = &kUnresolvedClassType, OX_GETTER(VirtVolRootGetter)},
};

MethodRow sMethods[] = {
    {.name = "Flush", .method = OX_IMPL(VirtVolFlush), .flags = 0x4},
};

void ResolveTypes() { sProperties[0].type = FolderItemClass(); }

// A new VirtualVolume object holding the tree; nil (and the tree destroyed)
// when no object can be made.
RuntimeObject* NewVolumeObject(VHFSVolume* tree)
{
    std::unique_ptr<VHFSVolume> owned(tree);
    RuntimeClass* cls = LookupObjectDefinition(VirtualVolumeClass());
    RuntimeObject* object = cls ? RuntimeNewObject(cls) : nullptr;
    if (!object) return nullptr;
    reinterpret_cast<VirtVolObject*>(object)->mVolume = owned.release();
    return object;
}

} // namespace

ObjectDefinition* VirtualVolumeClass()
{
    static ObjectDefinition sDefinition;
    // FolderItem names this class and this class names FolderItem: while
    // either is being defined, the other takes its definition's address.
    static bool sDefining = false;
    if (!sDefinition.IsDefined() && !sDefining) {
        sDefining = true;
        ResolveTypes();
        DefineClass(sDefinition, {
                                     .name = "VirtualVolume",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(VirtVolObject),
                                     .finalizer = OX_IMPL(VirtVolDestructor),
                                     .methods = sMethods,
                                     .properties = KeepResolvedRows(sProperties),
                                     .consoleSafe = true,
                                 });
        sDefining = false;
    }
    return &sDefinition;
}

extern "C" OMBRIX_API RuntimeObject* FolderItemOpenAsVirtualVolume(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp) return nullptr;
    RandomAccessMechanism* store = imp->OpenFile(true, true);
    if (!store) store = imp->OpenFile(true, false);
    if (!store) return nullptr;
    store->SetBigEndian();
    store->SetSwapDoubles(true);
    auto tree = std::make_unique<VHFSVolume>(store, true);
    if (!tree->IsValid()) return nullptr;
    return NewVolumeObject(tree.release());
}

extern "C" OMBRIX_API RuntimeObject* FolderItemCreateVirtualVolume(RuntimeObject* item)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp || imp->GetLocked()) return nullptr;
    // The volume reads what it writes, and the store that makes a disk file
    // writes only (a safe save): the file is made empty, then opened to read
    // and write.
    std::unique_ptr<RandomAccessMechanism> made(imp->CreateFile(imp->GetTypeString()));
    if (!made || !made->Close()) return nullptr;
    made.reset();
    RandomAccessMechanism* store = imp->OpenFile(true, true);
    if (!store) return nullptr;
    store->SetBigEndian();
    store->SetSwapDoubles(true);
    VHFSVolume* tree = VHFSVolume::Create(store, true);
    if (!tree) return nullptr;
    return NewVolumeObject(tree);
}

extern "C" OMBRIX_API RuntimeObject* folderVirtVolGetter(RuntimeObject* item, intptr_t)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp || !imp->IsVirtual()) return nullptr;
    RuntimeObject* volume = static_cast<FolderItemImpVirtual*>(imp)->VolumeObject();
    RuntimeLockObject(volume);
    return volume;
}

extern "C" OMBRIX_API RuntimeObject* VirtVolRootGetter(RuntimeObject* volume, intptr_t)
{
    VHFSVolume* tree = VolumeOf(volume);
    if (!tree) return nullptr;
    return NewFolderItem(new FolderItemImpVirtual(volume, tree->GetRoot()));
}

extern "C" OMBRIX_API void VirtVolFlush(RuntimeObject* volume)
{
    if (VHFSVolume* tree = VolumeOf(volume)) tree->FlushToDisk();
}

extern "C" OMBRIX_API void VirtVolDestructor(RuntimeObject* volume)
{
    VHFSVolume* tree = VolumeOf(volume);
    if (!tree) return;
    reinterpret_cast<VirtVolObject*>(volume)->mVolume = nullptr;
    delete tree;
}
