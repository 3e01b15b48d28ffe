// The Drag Manager's view of a drag: its items, each with the flavour
// types it offers. A drag is made by the platform's drag tracking (and by
// tests) and read by the library.
#pragma once

#include <cstdint>
#include <string>

#include "platform/appleevents/AEDataModel.h"

namespace platform::carbon {

using DragRef = struct DragRecord*;
using DragItemRef = uint32_t;
using FlavorType = uint32_t;
using OSErr = int16_t;

constexpr OSErr kDragNoErr = 0;
constexpr OSErr kBadDragRefErr = -1850;
constexpr OSErr kBadDragItemErr = -1851;
constexpr OSErr kBadDragFlavorErr = -1852;

// The number of items of the drag.
OSErr CountDragItems(DragRef drag, uint16_t* count);
// The reference number of the item at the index (1-based).
OSErr GetDragItemReferenceNumber(DragRef drag, uint16_t index, DragItemRef* item);
// The number of flavours of an item.
OSErr CountDragItemFlavors(DragRef drag, DragItemRef item, uint16_t* count);
// The type of the item's flavour at the index (1-based).
OSErr GetFlavorType(DragRef drag, DragItemRef item, uint16_t index, FlavorType* type);

// The size of a flavour's data, and the data itself (at most *size bytes
// copied; *size becomes the number copied).
OSErr GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, long* size);
OSErr GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, void* data, long* size, unsigned long offset);
// The item's bounds in global coordinates (top, left, bottom, right).
OSErr GetDragItemBounds(DragRef drag, DragItemRef item, int16_t bounds[4]);
OSErr SetDragItemBounds(DragRef drag, DragItemRef item, const int16_t bounds[4]);
// The modifier keys of the drag (Carbon bits) now, at its start and at the drop.
OSErr GetDragModifiers(DragRef drag, int16_t* modifiers, int16_t* mouseDownModifiers, int16_t* mouseUpModifiers);
void SetDragModifiers(DragRef drag, int16_t modifiers);
// Where the receiver wants promised files made (an alias descriptor, say):
// the drag keeps a copy; Get hands out a copy the caller disposes of (a
// null descriptor when none was set).
OSErr SetDropLocation(DragRef drag, const appleevents::AEDesc* dropLocation);
OSErr GetDropLocation(DragRef drag, appleevents::AEDesc* dropLocation);

// Making drags.
DragRef NewDrag();
void DisposeDrag(DragRef drag);
// Adds a flavour to the item of that reference number, which is added after
// the drag's other items when it is new.
OSErr AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const std::string& data);

// Tracking a drag the application starts. Drags stay within the
// application: the driver moves the drag over its own panes and drops it
// (headless, tests script it); without a driver the drag is cancelled.
constexpr OSErr kUserCanceledErr = -128;
class DragDriver {
public:
    virtual ~DragDriver();
    virtual OSErr Track(DragRef drag) = 0;
};
// Installs the driver (nullptr: none); answers the previous one.
DragDriver* SetDragDriver(DragDriver* driver);
OSErr TrackDrag(DragRef drag);

} // namespace platform::carbon
