// The DragItem class: its lists, entries and rectangles, the drag made by
// the program from a window, and the members compiled code calls.
#include "windows/drags/DragItem.h"

#include <ombrix/exceptions.h>
#include <ombrix/panes.h>

#include <algorithm>
#include <iterator>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/WindowPane.h"

namespace {

// Finds the rectangle of the item currently selected by currentItem, or null if it has none. The
// drop getters and setters go through here, so after NextItem they act on another rectangle.
DragItemBounds* CurrentBounds(DragItemObject* item)
{
    if (!item->lists) return nullptr;
    for (DragItemBounds& b : item->lists->bounds)
        if (b.item == item->currentItem) return &b;
    return nullptr;
}

// A drop rectangle's edge: 0 unless the item was received and has a bounds node.
DragItemBounds* ReceivedBounds(DragItemObject* item) { return item && item->received ? CurrentBounds(item) : nullptr; }

DragItemObject* Checked(RuntimeObject* object)
{
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<DragItemObject*>(object);
}

// Rect and Point hold 16-bit coordinates; clamping pins a value such as 40000 to 32767 instead of
// letting it wrap to a negative one.
int16_t Clamp16(long v) { return int16_t(std::clamp<long>(v, INT16_MIN, INT16_MAX)); }

} // namespace

// Reduces a mask of allowed operations to one DragAction value: 1 copy, 2 move, 3 link, 0 default.
// The order of the tests is the priority, so mask 17 gives 1 and mask 6 gives 3, although both
// also contain a move bit.
int32_t DragActionForOperationMask(unsigned long mask)
{
    if (mask & 1) return 1;
    if (mask & 2) return 3;
    if (mask & (16 | 4)) return 2;
    return 0;
}

// Looks up the current item's entry of a type and, with create set, adds an empty one if there is
// none. Null therefore means no lists, or no match when create is false.
DragItemEntry* GetDragItemEntry(DragItemObject* item, uint32_t type, bool create, const string& macType)
{
    if (!item || !item->lists) return nullptr;
    // macType is part of the key only for raw data, where one item can hold an entry per type
    // string. For text, pictures and folder items it is ignored.
    for (DragItemEntry& e : item->lists->entries)
        if (e.item == item->currentItem && e.type == type && (type != kDragRawData || e.macType == macType)) return &e;
    if (!create) return nullptr;
    auto& entries = item->lists->entries;
    // New entries go to the front, and the search runs from the front, so the newest of several
    // matches is found.
    entries.insert(entries.begin(), DragItemEntry{item->currentItem, type, string(), macType, nullptr});
    return &entries.front();
}

void DragItemSetTextValue(DragItemObject* item, const string& text)
{
    if (DragItemEntry* e = GetDragItemEntry(item, kDragText, true, string())) e->text = text;
}

// Stores an object in the current item's entry, which owns one reference. A null object leaves the
// entry in place but empty, so readers must test the object as well as the entry.
void DragItemSetObjectEntry(DragItemObject* item, uint32_t type, RuntimeObject* object)
{
    DragItemEntry* e = GetDragItemEntry(item, type, true, string());
    if (!e) return;
    // The new object is locked before the old one is released; setting the same object again must
    // not drop its last reference in between.
    if (object) RuntimeLockObject(object);
    RuntimeObject* old = std::exchange(e->object, object);
    if (old) RuntimeUnlockObject(old);
}

// The bytes are kept in the entry's text field, one entry per macType; a second call with the same
// type replaces them.
void DragItemSetRawData(DragItemObject* item, const string& macType, const string& bytes)
{
    if (DragItemEntry* e = GetDragItemEntry(item, kDragRawData, true, macType)) e->text = bytes;
}

// A missing entry and an empty one both give an empty string; DragItemMacDataAvailable tells them
// apart.
string DragItemRawData(DragItemObject* item, const string& macType)
{
    DragItemEntry* e = GetDragItemEntry(item, kDragRawData, false, macType);
    return e ? e->text : string();
}

// Adds a folder item for an explicit item index and leaves currentItem alone. It always inserts:
// after adding A and then B for index 0, lookups find B, while A stays in the list and keeps its
// reference until the finalizer.
void DragItemAddFile(DragItemObject* item, int32_t index, RuntimeObject* folderItem)
{
    if (!item || !item->lists || !folderItem) return;
    RuntimeLockObject(folderItem);
    auto& entries = item->lists->entries;
    entries.insert(entries.begin(), DragItemEntry{index, kDragFolderItem, string(), string(), folderItem});
}

void DragItemSetDropRect(DragItemObject* item, const Rect& rect)
{
    if (!item || !item->lists) return;
    DragItemBounds* b = CurrentBounds(item);
    if (!b) {
        // A new node gets the rectangle in both places. For an existing node only rect changes and
        // the other rectangle keeps its earlier value.
        item->lists->bounds.push_back({item->currentItem, rect, rect});
        b = &item->lists->bounds.back();
    }
    b->rect = rect;
}

// The cast relies on DragItemClass giving sizeof(DragItemObject) as the object size.
DragItemObject* NewDragItem()
{
    return reinterpret_cast<DragItemObject*>(CreateInstance(DragItemClass()));
}

// Turns the item into a drag of one item starting in the window. left and top are window
// coordinates; the stored rectangle is global. Without an item, window or lists nothing changes.
void DragItemConstructorWithWindowPane(DragItemObject* item, Window* window, int left, int top, int width, int height)
{
    if (!item || !window || !item->lists) return;
    item->currentItem = 0;
    item->itemCount = 1;
    // Point takes the vertical coordinate first, and Rect below is top, left, bottom, right.
    Point screen{Clamp16(top), Clamp16(left)};
    window->ToGlobal(screen);
    item->window = window;
    // The offset is global minus local. If left 10 becomes global 110, offsetH is 100, and
    // DragItemAddItem later places a left of 50 at 150. With width 30 the first rectangle runs
    // from 110 to 140.
    item->offsetH = screen.h - left;
    item->offsetV = screen.v - top;
    const Rect r{screen.v, screen.h, Clamp16(long(screen.v) + height), Clamp16(long(screen.h) + width)};
    // Rectangles from an earlier use go, so index 0 has exactly one node.
    item->lists->bounds.clear();
    item->lists->bounds.push_back({0, r, r});
    item->dragRect = item->dragRect2 = r;
}

extern "C" {

OMBRIX_API void DragItemConstructorWithWindow(DragItemObject* item, RuntimeObject* view, int32_t left, int32_t top,
                                              int32_t width, int32_t height)
{
    if (!item || !view) RaiseNilObjectException();
    if (!item || !view) return;
    // The service may not be installed. Without it, or when the view has no window, the item is
    // left unchanged. When it succeeds, h and v come back adjusted for the window, while left and
    // top keep the given values.
    auto windowOf = GetPaneControlServices().windowPaneOfView;
    int32_t h = left, v = top;
    Window* window = windowOf ? windowOf(view, &h, &v) : nullptr;
    if (!window || !item->lists) return;
    DragItemConstructorWithWindowPane(item, window, h, v, width, height);
    // The offset is between the global point and the point as given.
    item->offsetH -= h - left;
    item->offsetV -= v - top;
}

OMBRIX_API void DragItemInitializer(RuntimeObject* object)
{
    auto* item = reinterpret_cast<DragItemObject*>(object);
    // A fresh item already counts as one, so text or a picture can be set at once for index 0
    // without AddItem.
    item->itemCount = 1;
    item->lists = new DragItemLists;
}

OMBRIX_API void DragItemFinalizer(RuntimeObject* object)
{
    auto* item = reinterpret_cast<DragItemObject*>(object);
    // The window is only a borrowed pointer, so it is cleared and not unlocked, unlike the cursor
    // and destination.
    item->window = nullptr;
    if (RuntimeObject* cursor = std::exchange(item->MouseCursor, nullptr)) RuntimeUnlockObject(cursor);
    if (RuntimeObject* destination = std::exchange(item->Destination, nullptr)) RuntimeUnlockObject(destination);
    DragItemLists* lists = std::exchange(item->lists, nullptr);
    if (!lists) return;
    // Collects the object references first; text and raw data entries have none and are skipped.
    std::vector<RuntimeObject*> held;
    for (DragItemEntry& e : lists->entries)
        if (e.object) held.push_back(std::exchange(e.object, nullptr));
    delete lists;
    // Released after the lists are gone, in ordinary code: a folder item's
    // or picture's destructor may run compiled code.
    for (RuntimeObject* object : held) RuntimeUnlockObject(object);
}

OMBRIX_API stringStorage* dragItemTextGetter(RuntimeObject* object)
{
    DragItemEntry* e = GetDragItemEntry(Checked(object), kDragText, false, string());
    // Nil text means no entry for the current item.
    return e ? e->text.ExtractStringStorage() : nullptr;
}

OMBRIX_API void dragItemTextSetter(RuntimeObject* object, intptr_t, stringStorage* text)
{
    DragItemSetTextValue(Checked(object), string(text));
}

OMBRIX_API RuntimeObject* dragItemPictureGetter(RuntimeObject* object)
{
    DragItemEntry* e = GetDragItemEntry(Checked(object), kDragPicture, false, string());
    if (!e || !e->object) return nullptr;
    RuntimeLockObject(e->object);
    return e->object;
}

OMBRIX_API void dragItemPictureSetter(RuntimeObject* object, intptr_t, RuntimeObject* picture)
{
    DragItemObject* item = Checked(object);
    auto hasDrawable = GetPaneControlServices().pictureHasDrawable;
    // A nil picture, or one the service reports as having no drawable, is ignored and the earlier
    // picture stays. Without the service, any non-nil picture is accepted.
    if (!picture || (hasDrawable && !hasDrawable(picture))) return;
    DragItemSetObjectEntry(item, kDragPicture, picture);
}

OMBRIX_API RuntimeObject* dragItemFolderItemGetter(RuntimeObject* object)
{
    DragItemEntry* e = GetDragItemEntry(Checked(object), kDragFolderItem, false, string());
    if (!e || !e->object) return nullptr;
    RuntimeLockObject(e->object);
    return e->object;
}

OMBRIX_API void dragItemFolderItemSetter(RuntimeObject* object, intptr_t, RuntimeObject* folderItem)
{
    // Unlike the picture setter, nil is stored: it releases the earlier folder item, and the
    // getter then gives nil.
    DragItemSetObjectEntry(Checked(object), kDragFolderItem, folderItem);
}

OMBRIX_API int32_t dragItemDropLeft(RuntimeObject* object)
{
    DragItemObject* item = Checked(object);
    DragItemBounds* b = ReceivedBounds(item);
    // Only a received item reports a position; for one still being built by the program this is 0,
    // even though it has a rectangle.
    return b ? b->rect.left + item->offsetH : 0;
}

OMBRIX_API int32_t dragItemDropTop(RuntimeObject* object)
{
    DragItemObject* item = Checked(object);
    DragItemBounds* b = ReceivedBounds(item);
    return b ? b->rect.top + item->offsetV : 0;
}

OMBRIX_API int32_t dragItemDropWidth(RuntimeObject* object)
{
    DragItemBounds* b = ReceivedBounds(Checked(object));
    const int32_t width = b ? int32_t(b->rect.right) - b->rect.left : 0;
    // An inverted rectangle reads as 0: left 100 and right 90 give -10, reported as 0.
    return width < 1 ? 0 : width;
}

OMBRIX_API int32_t dragItemDropHeight(RuntimeObject* object)
{
    DragItemBounds* b = ReceivedBounds(Checked(object));
    const int32_t height = b ? int32_t(b->rect.bottom) - b->rect.top : 0;
    return height < 1 ? 0 : height;
}

OMBRIX_API void DragItemDropLeftSetter(RuntimeObject* object, intptr_t, int32_t left)
{
    DragItemObject* item = Checked(object);
    if (DragItemBounds* b = CurrentBounds(item)) {
        // The width is taken before left changes, so the rectangle moves instead of stretching.
        // With edges 100 and 140, moving left to 60 puts right at 100. Near the 16-bit limit right
        // is clamped, so the width can shrink.
        const long width = long(b->rect.right) - b->rect.left;
        b->rect.left = Clamp16(long(left) - item->offsetH);
        b->rect.right = Clamp16(b->rect.left + width);
    }
}

OMBRIX_API void DragItemDropTopSetter(RuntimeObject* object, intptr_t, int32_t top)
{
    DragItemObject* item = Checked(object);
    if (DragItemBounds* b = CurrentBounds(item)) {
        const long height = long(b->rect.bottom) - b->rect.top;
        // Subtracts the offset that dragItemDropTop adds, so a received item reads back the value
        // set, unless it was clamped.
        b->rect.top = Clamp16(long(top) - item->offsetV);
        b->rect.bottom = Clamp16(b->rect.top + height);
    }
}

OMBRIX_API void DragItemDropWidthSetter(RuntimeObject* object, intptr_t, int32_t width)
{
    // Moves only the right edge. A negative width is stored as an inverted rectangle, which
    // dragItemDropWidth reports as 0.
    if (DragItemBounds* b = CurrentBounds(Checked(object))) b->rect.right = Clamp16(long(b->rect.left) + width);
}

OMBRIX_API void DragItemDropHeightSetter(RuntimeObject* object, intptr_t, int32_t height)
{
    if (DragItemBounds* b = CurrentBounds(Checked(object))) b->rect.bottom = Clamp16(long(b->rect.top) + height);
}

OMBRIX_API intptr_t dragItemGetHandle(RuntimeObject*) { return 0; }

OMBRIX_API bool DragItemTextAvailable(RuntimeObject* object)
{
    // Tests for an entry, not for content, so text set to an empty string still counts as
    // available.
    return GetDragItemEntry(Checked(object), kDragText, false, string()) != nullptr;
}

OMBRIX_API bool DragItemPictureAvailable(RuntimeObject* object)
{
    return GetDragItemEntry(Checked(object), kDragPicture, false, string()) != nullptr;
}

OMBRIX_API bool DragItemFolderItemAvailable(RuntimeObject* object)
{
    DragItemObject* item = Checked(object);
    if (!item->received || !item->lists) return false;
    // Looks through all items, not just the current one, and only in a received drag. It can be
    // true while the FolderItem getter gives nil, until NextItem reaches the item that has one.
    // Entries emptied by setting nil do not count.
    return std::any_of(item->lists->entries.begin(), item->lists->entries.end(),
                       [](const DragItemEntry& e) { return e.type == kDragFolderItem && e.object; });
}

OMBRIX_API void DragItemDrag(RuntimeObject* object)
{
    DragItemObject* item = Checked(object);
    // The window is set by the window constructors; an item made without one does nothing here.
    if (item->window) item->window->StartDragOperation(item);
}

OMBRIX_API bool DragItemMacDataAvailable(RuntimeObject* object, stringStorage* macType)
{
    return GetDragItemEntry(Checked(object), kDragRawData, false, string(macType)) != nullptr;
}

OMBRIX_API stringStorage* DragItemGetMacData(RuntimeObject* object, stringStorage* macType)
{
    return DragItemRawData(Checked(object), string(macType)).ExtractStringStorage();
}

OMBRIX_API void DragItemSetMacData(RuntimeObject* object, stringStorage* macType, stringStorage* data)
{
    DragItemSetRawData(Checked(object), string(macType), string(data));
}

OMBRIX_API void DragItemSetPrivateMacData(RuntimeObject* object, stringStorage* macType, stringStorage* data)
{
    // Private data shares the storage of ordinary raw data, so either name reads what the other
    // wrote.
    DragItemSetMacData(object, macType, data);
}

OMBRIX_API bool DragItemNextItem(RuntimeObject* object)
{
    DragItemObject* item = Checked(object);
    // Stays on the last item when it returns false. With itemCount 3 and currentItem 0, three
    // calls give true, true, false and leave currentItem at 2.
    if (item->currentItem + 1 >= item->itemCount) return false;
    ++item->currentItem;
    return true;
}

// Appends another item and makes it current, so the text, picture or data set next belongs to it.
// From a fresh item, currentItem goes from 0 to 1 and itemCount from 1 to 2.
OMBRIX_API void DragItemAddItem(RuntimeObject* object, int32_t left, int32_t top, int32_t width, int32_t height)
{
    DragItemObject* item = Checked(object);
    if (!item->lists) return;
    // Takes local coordinates and adds the offset saved by the constructor to get global ones.
    const int16_t l = Clamp16(long(left) + item->offsetH), t = Clamp16(long(top) + item->offsetV);
    const Rect r{t, l, Clamp16(long(t) + height), Clamp16(long(l) + width)};
    // The node also records the previous dragRect, so this must come before dragRect is replaced
    // below.
    item->lists->bounds.push_back({item->currentItem + 1, r, item->dragRect});
    ++item->currentItem;
    ++item->itemCount;
    item->dragRect = item->dragRect2 = r;
}

} // extern "C"

namespace {

// The values match the results of DragActionForOperationMask and must change together with them.
ConstantRow sDragItemConstants[] = {
    {0, "DragActionDefault", 1, "0"},
    {0, "DragActionCopy", 1, "1"},
    {0, "DragActionMove", 1, "2"},
    {0, "DragActionLink", 1, "3"},
};

PropertyRow sDragItemProperties[] = {
    {.name = "Text", .type = &stringType, OX_GETTER(dragItemTextGetter), OX_SETTER(dragItemTextSetter)},
    {.name = "Picture", OX_GETTER(dragItemPictureGetter), OX_SETTER(dragItemPictureSetter)},
    {.name = "FolderItem", OX_GETTER(dragItemFolderItemGetter), OX_SETTER(dragItemFolderItemSetter)},
    {.name = "MouseCursor", OX_FIELD(objGetter, objSetter, DragItemObject, MouseCursor)},
    {.name = "DropLeft", .type = &integerType, OX_GETTER(dragItemDropLeft), OX_SETTER(DragItemDropLeftSetter)},
    {.name = "DropTop", .type = &integerType, OX_GETTER(dragItemDropTop), OX_SETTER(DragItemDropTopSetter)},
    {.name = "DropWidth", .type = &integerType, OX_GETTER(dragItemDropWidth), OX_SETTER(DragItemDropWidthSetter)},
    {.name = "DropHeight", .type = &integerType, OX_GETTER(dragItemDropHeight), OX_SETTER(DragItemDropHeightSetter)},
    {.name = "Destination", OX_READONLY_FIELD(objGetter, DragItemObject, Destination)},
    {.name = "Handle", .type = &integerType, OX_GETTER(dragItemGetHandle)},
};
// Positions in sDragItemProperties, counted from 0. Inserting or moving a row above means updating
// these, or ResolveDragItemRows puts a type on the wrong property.
constexpr int kPictureRow = 1, kFolderItemRow = 2, kMouseCursorRow = 3, kDestinationRow = 8;

ParamRow sTypeParams[] = {{.name = "macType", .parameterType = &stringType}};
ParamRow sItemParams[] = {
    {.name = "left", .parameterType = &integerType},
    {.name = "top", .parameterType = &integerType},
    {.name = "width", .parameterType = &integerType},
    {.name = "height", .parameterType = &integerType},
};

constexpr uint32_t kMacMemberFlag = 32768;

// The Mac and Raw names are pairs on the same functions and so reach the same entries; the rows
// differ only in name and kMacMemberFlag.
MethodRow sDragItemMethods[] = {
    {.name = "TextAvailable", .returnType = &booleanType, .method = OX_IMPL(DragItemTextAvailable)},
    {.name = "PictureAvailable", .returnType = &booleanType, .method = OX_IMPL(DragItemPictureAvailable)},
    {.name = "FolderItemAvailable", .returnType = &booleanType, .method = OX_IMPL(DragItemFolderItemAvailable)},
    {.name = "Drag", .method = OX_IMPL(DragItemDrag)},
    {.name = "MacDataAvailable", .returnType = &booleanType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(DragItemMacDataAvailable), .flags = kMacMemberFlag},
    {.name = "RawDataAvailable", .returnType = &booleanType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(DragItemMacDataAvailable)},
    {.name = "MacData", .returnType = &stringType, OX_PARAMS(sTypeParams), .method = OX_IMPL(DragItemGetMacData),
     .setter = OX_IMPL(DragItemSetMacData), .flags = kMacMemberFlag},
    {.name = "RawData", .returnType = &stringType, OX_PARAMS(sTypeParams), .method = OX_IMPL(DragItemGetMacData),
     .setter = OX_IMPL(DragItemSetMacData)},
    {.name = "PrivateMacData", .returnType = &stringType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(DragItemGetMacData), .setter = OX_IMPL(DragItemSetPrivateMacData), .flags = kMacMemberFlag},
    {.name = "PrivateRawData", .returnType = &stringType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(DragItemGetMacData), .setter = OX_IMPL(DragItemSetPrivateMacData)},
    {.name = "NextItem", .returnType = &booleanType, .method = OX_IMPL(DragItemNextItem)},
    {.name = "AddItem", OX_PARAMS(sItemParams), .method = OX_IMPL(DragItemAddItem)},
};

// Fills in the property types that come from other classes and cannot be written into the static
// table. It must run before the rows are handed to DefineClass.
void ResolveDragItemRows()
{
    const ClassServices& classes = GetClassServices();
    sDragItemProperties[kDestinationRow].type = ObjectClass();
    sDragItemProperties[kPictureRow].type = ClassTypeOr(classes.pictureClass);
    sDragItemProperties[kFolderItemRow].type = ClassTypeOr(classes.folderItemClass);
    sDragItemProperties[kMouseCursorRow].type = ClassTypeOr(classes.mouseCursorClass);
}

} // namespace

ObjectDefinition* DragItemClass()
{
    static ObjectDefinition sDefinition;
    // The definition is built on the first call; later calls return the same object, and the
    // constants are not added a second time.
    if (!sDefinition.IsDefined()) {
        ResolveDragItemRows();
        DefineClass(sDefinition, {
                                     .name = "DragItem",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DragItemObject),
                                     .initializer = OX_IMPL(DragItemInitializer),
                                     .finalizer = OX_IMPL(DragItemFinalizer),
                                     .methods = sDragItemMethods,
                                     .properties = KeepResolvedRows(sDragItemProperties),
                                 });
        FillConstants(&sDefinition, sDragItemConstants, int32_t(std::size(sDragItemConstants)));
    }
    return &sDefinition;
}
