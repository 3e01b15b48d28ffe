/*
 * Makes a given native cursor current and keeps no record of it.
 */
#include "windows/cursors/MouseCursor.h"

void EstablishCursor(MouseCursor* cursor)
{
    if (cursor) cursor->set();
}

MouseCursor* GetEstablishedCursor() { return nullptr; }
