/*
 * Wraps platform calls for drags, files, Finder events and Internet Config. Some go straight to
 * the platform layer, others through neighbour-service pointers that are tested before use. The
 * drag searches build on each other: the search over items asks the search over one item's
 * flavours. Internet Config keeps one instance here, which ConnectToInternetConfig must create
 * before InternetConfigInstance returns anything but null.
 */
#include "core/entrypoints/ToolboxHelpers.h"

#include "core/entrypoints/NeighbourServices.h"

namespace {

using namespace platform::carbon;

constexpr uint32_t kFinderWindowEventClass = 0x6377696E; // 'cwin'
constexpr uint32_t kAnyEventID = 0x2A2A2A2A;             // '****'
constexpr uint32_t kLibraryCreator = 0x4F587632;         // 'OXv2'

ICInstance gICinst = nullptr;
// Records the attempt, not its success: a failed start is not repeated, and after the shut-down
// the instance stays null.
bool gICLoaded = false;
bool sFinderHandlerInstalled = false;

DragRef CurrentDrag()
{
    auto current = GetNeighbourServices().currentDrag;
    return current ? static_cast<DragRef>(current()) : nullptr;
}

int32_t BogusFinderEventHandler(const void*, void*, intptr_t) { return 0; }

} // namespace

bool FindDragItemFlavour(DragItemRef item, FlavorType type)
{
    DragRef drag = CurrentDrag();
    uint16_t count = 0;
    if (CountDragItemFlavors(drag, item, &count) != kDragNoErr) return false;
    // Flavours and items are numbered from 1, hence the inclusive upper bound.
    for (uint16_t i = 1; i <= count; ++i) {
        FlavorType flavor = 0;
        if (GetFlavorType(drag, item, i, &flavor) == kDragNoErr && flavor == type) return true;
    }
    return false;
}

bool FindDragFlavour(FlavorType type, DragItemRef* item)
{
    DragRef drag = CurrentDrag();
    uint16_t count = 0;
    if (CountDragItems(drag, &count) != kDragNoErr) return false;
    for (uint16_t i = 1; i <= count; ++i) {
        DragItemRef reference = 0;
        // An item whose reference cannot be read is passed over, so the later ones still get their
        // chance.
        if (GetDragItemReferenceNumber(drag, i, &reference) != kDragNoErr) continue;
        if (FindDragItemFlavour(reference, type)) {
            if (item) *item = reference;
            return true;
        }
    }
    return false;
}

int32_t GetDropFSSpec(DragRef drag, void* spec)
{
    auto dropLocation = GetNeighbourServices().dropLocationSpec;
    if (!dropLocation || !drag || !spec) return -50; // paramErr
    return dropLocation(drag, spec);
}

int32_t DirIDFromFSSpec(const void* spec, int32_t* dirID, bool* isDirectory)
{
    auto catalogInfo = GetNeighbourServices().catalogInfo;
    if (!catalogInfo || !spec) return -50; // paramErr
    int32_t id = 0;
    bool folder = false;
    const int32_t status = catalogInfo(spec, &id, &folder);
    // Both results are written even when the status is an error; they are then 0 and false unless
    // the service set them.
    if (dirID) *dirID = id;
    if (isDirectory) *isDirectory = folder;
    return status;
}

int32_t InstallBogusFinderEventHandler()
{
    if (sFinderHandlerInstalled) return 0;
    // Set before installing, so a failing status is reported once and later calls return 0.
    sFinderHandlerInstalled = true;
    auto install = GetNeighbourServices().installAppleEventHandler;
    return install ? install(kFinderWindowEventClass, kAnyEventID, &BogusFinderEventHandler) : 0;
}

bool ConnectToInternetConfig()
{
    if (!gICLoaded) {
        gICLoaded = true;
        if (ICStart(&gICinst, kLibraryCreator) != kICNoErr) gICinst = nullptr;
    }
    return gICinst != nullptr;
}

void shutdownInternetConfig()
{
    if (!gICinst) return;
    ICStop(gICinst);
    gICinst = nullptr;
}

ICInstance InternetConfigInstance() { return gICinst; }
