// DragItem: what is dragged or dropped. One or more items, each with a
// rectangle and data of several kinds (text, a picture, a folder item, raw
// data by type). A drag made by the program starts from a window; a drag
// item built for a drop (received) carries the dragging pasteboard's data
// for the types its pane accepts and the drop rectangle.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <vector>

#include "core/classes/ObjectDefinition.h"
#include "core/util/Rect.h"
#include "text/String.h"

struct Window;

// Entry types (four-character codes).
constexpr uint32_t kDragText = 0x54455854;       // 'TEXT'
constexpr uint32_t kDragPicture = 0x50494354;    // 'PICT'
constexpr uint32_t kDragFolderItem = 0x464F4C44; // 'FOLD'
constexpr uint32_t kDragRawData = 0x4D414344;    // 'MACD'

struct DragItemEntry {
    int32_t item;
    uint32_t type;
    string text;             // TEXT: the text; MACD: the bytes
    string macType;          // MACD: the whole type name
    RuntimeObject* object;   // PICT: the picture; FOLD: the folder item (one reference)
};

struct DragItemBounds {
    int32_t item;
    Rect rect;
    Rect second;
};

struct DragItemFile {
    int32_t item;
    uint8_t spec[70];
};

// The lists of an item, owned by the object.
struct DragItemLists {
    std::vector<DragItemBounds> bounds;  // in item order
    std::vector<DragItemEntry> entries;  // newest first
    std::vector<DragItemFile> files;     // files of a legacy drop, newest first
};

struct DragItemObject {
    RuntimeObject header;
    RuntimeObject* MouseCursor;
    uint8_t listReorder;
    uint8_t received;
    int32_t currentItem;
    int32_t itemCount;
    int32_t offsetH;
    int32_t offsetV;
    DragItemLists* lists;
    Rect dragRect;
    Rect dragRect2;
    RuntimeObject* Destination;
    int32_t action;
    Window* window;
};

ObjectDefinition* DragItemClass();

// A new drag item (one reference), nil without the class.
DragItemObject* NewDragItem();
// Builds a drag made by the program from a window pane: (left, top) in the
// window's coordinates; nothing is made without a window.
void DragItemConstructorWithWindowPane(DragItemObject* item, Window* window, int left, int top, int width, int height);

// The entry of the current item with that type (for raw data, of that
// type name); made when asked, else nil.
DragItemEntry* GetDragItemEntry(DragItemObject* item, uint32_t type, bool create, const string& macType);
void DragItemSetTextValue(DragItemObject* item, const string& text);
void DragItemSetObjectEntry(DragItemObject* item, uint32_t type, RuntimeObject* object);
void DragItemSetRawData(DragItemObject* item, const string& macType, const string& bytes);
string DragItemRawData(DragItemObject* item, const string& macType);
// A FOLD entry of that item index, put at the head of the entry list.
void DragItemAddFile(DragItemObject* item, int32_t index, RuntimeObject* folderItem);
// The current item's bounds node (made when missing); the drop rectangle.
void DragItemSetDropRect(DragItemObject* item, const Rect& rect);
// The drag action of a source's operation mask: copy 1, link 3, move or generic 2, else 0.
int32_t DragActionForOperationMask(unsigned long mask);
