/* Panes as compiled code reaches them: drag items, mouse cursors and the
   Cursors module. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DragItemObject DragItemObject;

/* ---- DragItem ---- */
/* Builds a drag made by the program at (left, top) of a window or container view. */
OMBRIX_API void DragItemConstructorWithWindow(DragItemObject* item, RuntimeObject* window, int32_t left, int32_t top,
                                              int32_t width, int32_t height);
/* The initializer and finalizer of the class. */
OMBRIX_API void DragItemInitializer(RuntimeObject* item);
OMBRIX_API void DragItemFinalizer(RuntimeObject* item);
/* Text: the current item's text (a new reference), and its setter. */
OMBRIX_API stringStorage* dragItemTextGetter(RuntimeObject* item);
OMBRIX_API void dragItemTextSetter(RuntimeObject* item, intptr_t ignored, stringStorage* text);
/* Picture: the current item's picture (a new reference); setting nil or a picture without a drawable changes nothing. */
OMBRIX_API RuntimeObject* dragItemPictureGetter(RuntimeObject* item);
OMBRIX_API void dragItemPictureSetter(RuntimeObject* item, intptr_t ignored, RuntimeObject* picture);
/* FolderItem: the current item's folder item (a new reference), and its setter. */
OMBRIX_API RuntimeObject* dragItemFolderItemGetter(RuntimeObject* item);
OMBRIX_API void dragItemFolderItemSetter(RuntimeObject* item, intptr_t ignored, RuntimeObject* folderItem);
/* DropLeft, DropTop, DropWidth, DropHeight: the current item's drop rectangle (0 unless received). */
OMBRIX_API int32_t dragItemDropLeft(RuntimeObject* item);
OMBRIX_API int32_t dragItemDropTop(RuntimeObject* item);
OMBRIX_API int32_t dragItemDropWidth(RuntimeObject* item);
OMBRIX_API int32_t dragItemDropHeight(RuntimeObject* item);
/* Setters of the drop rectangle: left and top move it, width and height move the far edge. */
OMBRIX_API void DragItemDropLeftSetter(RuntimeObject* item, intptr_t ignored, int32_t left);
OMBRIX_API void DragItemDropTopSetter(RuntimeObject* item, intptr_t ignored, int32_t top);
OMBRIX_API void DragItemDropWidthSetter(RuntimeObject* item, intptr_t ignored, int32_t width);
OMBRIX_API void DragItemDropHeightSetter(RuntimeObject* item, intptr_t ignored, int32_t height);
/* Handle: always 0. */
OMBRIX_API intptr_t dragItemGetHandle(RuntimeObject* item);
/* Whether the current item has text, a picture; whether a received item has a folder item. */
OMBRIX_API bool DragItemTextAvailable(RuntimeObject* item);
OMBRIX_API bool DragItemPictureAvailable(RuntimeObject* item);
OMBRIX_API bool DragItemFolderItemAvailable(RuntimeObject* item);
/* Starts the drag through the window it was made in. */
OMBRIX_API void DragItemDrag(RuntimeObject* item);
/* Raw data of the current item by its whole type name: available, get, set, set private. */
OMBRIX_API bool DragItemMacDataAvailable(RuntimeObject* item, stringStorage* macType);
OMBRIX_API stringStorage* DragItemGetMacData(RuntimeObject* item, stringStorage* macType);
OMBRIX_API void DragItemSetMacData(RuntimeObject* item, stringStorage* macType, stringStorage* data);
OMBRIX_API void DragItemSetPrivateMacData(RuntimeObject* item, stringStorage* macType, stringStorage* data);
/* Moves to the next item; false at the last. */
OMBRIX_API bool DragItemNextItem(RuntimeObject* item);
/* Appends an item (window coordinates of the drag) and makes it current. */
OMBRIX_API void DragItemAddItem(RuntimeObject* item, int32_t left, int32_t top, int32_t width, int32_t height);

#ifdef __cplusplus
}
#endif
