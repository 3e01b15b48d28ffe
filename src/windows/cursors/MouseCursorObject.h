// The language's MouseCursor objects, each wrapping one native cursor it
// owns, and the stock cursors of the Cursors module.
#pragma once

#include <ombrix/objects.h>

#include "core/classes/ObjectDefinition.h"
#include "windows/cursors/MouseCursor.h"

struct MouseCursorObject {
    RuntimeObject header;
    MouseCursor* native;  // owned; nil for a cursor that could not be made
};

ObjectDefinition* MouseCursorClass();
ObjectDefinition* CursorsModule();

// The native cursor of a MouseCursor object; nil for nil or none.
MouseCursor* NativeCursorOf(RuntimeObject* mouseCursor);
// Puts a new native cursor of the kind into the object (the old one deleted).
void SetNativeCursor(RuntimeObject* mouseCursor, MouseCursor* native);
