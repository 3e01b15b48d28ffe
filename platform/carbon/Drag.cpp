#include "platform/carbon/Drag.h"

#include <vector>


namespace platform::carbon {

struct DragRecord {
    struct Flavor {
        FlavorType type;
        std::string data;
    };
    struct Item {
        DragItemRef reference;
        std::vector<Flavor> flavors;
    };
    std::vector<Item> items;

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

OSErr GetFlavorType(DragRef drag, DragItemRef item, uint16_t index, FlavorType* type)
{
    if (!drag || !type) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) return kBadDragItemErr;
    if (index < 1 || index > found->flavors.size()) return kBadDragFlavorErr;
    *type = found->flavors[index - 1].type;
    return kDragNoErr;
}

DragRef NewDrag() { return new DragRecord; }

void DisposeDrag(DragRef drag) { delete drag; }

OSErr AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const std::string& data)
{
    if (!drag) return kBadDragRefErr;
    DragRecord::Item* found = drag->Find(item);
    if (!found) {
        drag->items.push_back({item, {}});
        found = &drag->items.back();
    }
    found->flavors.push_back({type, data});
    return kDragNoErr;
}

} // namespace platform::carbon
