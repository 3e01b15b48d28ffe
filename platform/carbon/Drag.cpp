/*
 * Keeps drags in memory as DragRecord objects and answers queries about them by copying values out
 * to the caller. A drag starts with NewDrag, is filled through AddDragItemFlavor and the setters,
 * is handed to the installed driver by TrackDrag, and ends with DisposeDrag. Items are looked up
 * by reference number and flavours by type, both with linear searches, while the index-based calls
 * count from 1. Calls that return an OSErr check their pointers first, then the item, then the
 * flavour, so the error code tells which step failed.
 */
#include "platform/carbon/Drag.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/appleevents/AEDescriptors.h"


namespace platform::carbon {

// The body behind the opaque DragRef. It owns copies of the flavour bytes and the drop location,
// so nothing passed in has to outlive the call that stored it.
struct DragRecord {
    struct Flavor {
        FlavorType type;
        std::string data;
    };
    struct Item {
        DragItemRef reference;
        std::vector<Flavor> flavors;
        // Zeros until SetDragItemBounds is called, and GetDragItemBounds reports those zeros as a
        // success.
        int16_t bounds[4] = {0, 0, 0, 0};
        // The first match wins. AddDragItemFlavor does not look for duplicates, so a second
        // flavour of the same type is counted and listed by index, but its data is not reachable
        // by type.
        const Flavor* FindFlavor(FlavorType type) const
        {
            for (const Flavor& f : flavors)
                if (f.type == type) return &f;
            return nullptr;
        }
    };
    std::vector<Item> items;
    int16_t modifiers = 0;
    bool hasDropLocation = false;
    uint32_t dropLocationType = 0;
    std::string dropLocation;

    // The pointer leads into the items vector, so adding an item can invalidate it; use it within
    // the call that asked for it.
    Item* Find(DragItemRef reference)
    {
        for (Item& item : items)
            if (item.reference == reference) return &item;
        return nullptr;
    }
};

OSErr CountDragItems(DragRef drag, uint16_t* count)
{
    if (!drag || !count) return kBadDragRefErr;
    *count = static_cast<uint16_t>(drag->items.size());
    return kDragNoErr;
}

OSErr GetDragItemReferenceNumber(DragRef drag, uint16_t index, DragItemRef* item)
{
    if (!drag || !item) return kBadDragRefErr;
    // Index 0 has to be refused before the subtraction below; index 1 reads items[0], and an index
    // equal to the item count reads the last one.
    if (index < 1 || index > drag->items.size()) return kBadDragItemErr;
    *item = drag->items[index - 1].reference;
    return kDragNoErr;
}

OSErr CountDragItemFlavors(DragRef drag, DragItemRef item, uint16_t* count)
{
    if (!drag || !count) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    *count = static_cast<uint16_t>(found->flavors.size());
    return kDragNoErr;
}

OSErr GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, long* size)
{
    if (!drag || !size) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    const DragRecord::Flavor* flavor = found->FindFlavor(type);
    if (!flavor) return kBadDragFlavorErr;
    *size = long(flavor->data.size());
    return kDragNoErr;
}

OSErr GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, void* data, long* size, unsigned long offset)
{
    // A negative *size would turn into a huge count in the size_t conversion further down, so it
    // is refused along with null pointers.
    if (!drag || !size || *size < 0) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    const DragRecord::Flavor* flavor = found->FindFlavor(type);
    if (!flavor) return kBadDragFlavorErr;
    // The comparison comes before the subtraction because an offset past the end would wrap
    // around. With 10 bytes stored, offset 4 and *size 8, available is 6 and 6 bytes are copied;
    // with offset 10 or more the call succeeds with *size 0.
    const size_t available = offset < flavor->data.size() ? flavor->data.size() - offset : 0;
    const size_t n = std::min(available, size_t(*size));
    // With a null buffer nothing is copied, yet *size still receives the number of bytes that
    // would have been.
    if (n && data) std::memcpy(data, flavor->data.data() + offset, n);
    *size = long(n);
    return kDragNoErr;
}

OSErr GetDragItemBounds(DragRef drag, DragItemRef item, int16_t bounds[4])
{
    if (!drag || !bounds) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    // The size is taken from the member, since the bounds parameter is really a pointer and its
    // sizeof would not be that of four values.
    std::memcpy(bounds, found->bounds, sizeof found->bounds);
    return kDragNoErr;
}

OSErr SetDragItemBounds(DragRef drag, DragItemRef item, const int16_t bounds[4])
{
    if (!drag || !bounds) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    std::memcpy(found->bounds, bounds, sizeof found->bounds);
    return kDragNoErr;
}

OSErr GetDragModifiers(DragRef drag, int16_t* modifiers, int16_t* mouseDownModifiers, int16_t* mouseUpModifiers)
{
    if (!drag) return kBadDragRefErr;
    // One stored value serves all three moments, and a caller passes null for those it does not
    // want.
    for (int16_t* out : {modifiers, mouseDownModifiers, mouseUpModifiers})
        if (out) *out = drag->modifiers;
    return kDragNoErr;
}

void SetDragModifiers(DragRef drag, int16_t modifiers)
{
    if (drag) drag->modifiers = modifiers;
}

OSErr GetFlavorType(DragRef drag, DragItemRef item, uint16_t index, FlavorType* type)
{
    if (!drag || !type) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    if (index < 1 || index > found->flavors.size()) return kBadDragFlavorErr;
    *type = found->flavors[index - 1].type;
    return kDragNoErr;
}

OSErr SetDropLocation(DragRef drag, const appleevents::AEDesc* dropLocation)
{
    if (!drag || !dropLocation) return kBadDragRefErr;
    // A negative size is clamped to 0 and stored as an empty location, for which the read below is
    // skipped.
    std::string bytes(size_t(std::max<appleevents::Size>(appleevents::AEGetDescDataSize(dropLocation), 0)), '\0');
    if (!bytes.empty() && appleevents::AEGetDescData(dropLocation, bytes.data(), appleevents::Size(bytes.size())) != 0)
        return kBadDragFlavorErr;
    // The record changes only after the bytes have been read, so a failed read leaves the earlier
    // location in place.
    drag->hasDropLocation = true;
    drag->dropLocationType = dropLocation->descriptorType;
    drag->dropLocation = std::move(bytes);
    return kDragNoErr;
}

OSErr GetDropLocation(DragRef drag, appleevents::AEDesc* dropLocation)
{
    if (!drag || !dropLocation) return kBadDragRefErr;
    *dropLocation = {appleevents::typeNull, nullptr};
    // Having no location is a success: the caller gets the null descriptor written just above.
    if (!drag->hasDropLocation) return kDragNoErr;
    return appleevents::AECreateDesc(drag->dropLocationType, drag->dropLocation.data(),
                                     appleevents::Size(drag->dropLocation.size()), dropLocation);
}

DragRef NewDrag() { return new DragRecord; }

void DisposeDrag(DragRef drag) { delete drag; }

OSErr AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const std::string& data)
{
    if (!drag) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) {
        // Growing the vector may move the items, so the pointer is taken from back() after the
        // insertion.
        drag->items.push_back({item, {}});
        found = &drag->items.back();
    }
    found->flavors.push_back({type, data});
    return kDragNoErr;
}

namespace {
// Not owned: nothing here deletes it, so a driver must stay alive until another one, or nullptr,
// is installed.
DragDriver* sDragDriver = nullptr;
} // namespace

DragDriver::~DragDriver() = default;

DragDriver* SetDragDriver(DragDriver* driver)
{
    // Returning the former driver lets a caller install its own for a while and then put the old
    // one back.
    DragDriver* previous = sDragDriver;
    sDragDriver = driver;
    return previous;
}

OSErr TrackDrag(DragRef drag)
{
    if (!drag) return kBadDragRefErr;
    // The driver's own result goes to the caller unchanged.
    return sDragDriver ? sDragDriver->Track(drag) : kUserCanceledErr;
}

} // namespace platform::carbon
