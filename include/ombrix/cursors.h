/* Mouse cursors: MouseCursor objects, the stock cursors and the Cursors module. */
#pragma once

#include <ombrix/objects.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The MouseCursor class's destructor: deletes the native cursor. */
OMBRIX_API void mouseCursorDestructor(RuntimeObject* cursor);
/* Makes the object's native cursor from a picture with the hot spot. */
OMBRIX_API void mouseCursorConstructor(RuntimeObject* cursor, RuntimeObject* picture, int32_t hotX, int32_t hotY);
/* The stock cursors: one cached MouseCursor each, with a reference for the caller. */
OMBRIX_API RuntimeObject* GetHandOpenCursor(void);
OMBRIX_API RuntimeObject* GetHandClosedCursor(void);
OMBRIX_API RuntimeObject* GetEastWestCursor(void);
OMBRIX_API RuntimeObject* GetNorthSouthCursor(void);
OMBRIX_API RuntimeObject* GetNorthEastSouthWestCursor(void);
OMBRIX_API RuntimeObject* GetNorthWestSouthEastCursor(void);
OMBRIX_API RuntimeObject* GetAllDirectionsCursor(void);
OMBRIX_API RuntimeObject* GetTheIBeamCursor(void);
OMBRIX_API RuntimeObject* GetStandardPointerCursor(void);
OMBRIX_API RuntimeObject* GetWaitCursor(void);
OMBRIX_API RuntimeObject* GetSplitterEastWestCursor(void);
OMBRIX_API RuntimeObject* GetSplitterNorthSouthCursor(void);
OMBRIX_API RuntimeObject* GetFingerPointerCursor(void);
OMBRIX_API RuntimeObject* GetCopyCursor(void);
OMBRIX_API RuntimeObject* GetShortcutCursor(void);
OMBRIX_API RuntimeObject* GetNotAllowedCursor(void);
OMBRIX_API RuntimeObject* GetMagLargeCursor(void);
OMBRIX_API RuntimeObject* GetMagSmallCursor(void);
OMBRIX_API RuntimeObject* GetInvisibleCursor(void);
/* The Cursors module's Show and Hide: show and hide the system cursor. */
OMBRIX_API void ShowMouseCursor(RuntimeObject* module);
OMBRIX_API void HideMouseCursor(RuntimeObject* module);
/* The one Cursors module instance, with a reference for the caller (System.Cursors). */
OMBRIX_API RuntimeObject* GetCursorsClass(void);
/* Cocoa: hide and show the cursor for the whole application. */
OMBRIX_API void HideCocoaMouseCursor(void);
OMBRIX_API void ShowCocoaMouseCursor(void);

#ifdef __cplusplus
}
#endif
