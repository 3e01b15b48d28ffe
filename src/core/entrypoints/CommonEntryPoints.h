// The common run-time entry points that library code calls too: URLs, the
// IsA test against a built-in class, the standard cursors, the interrupt key.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

// Opens the URL with the system's helper for it; an OS status (0: opened).
// The flag is not used.
int32_t LaunchURL(const string& url, bool flag);

// The IsA test against the run-time class of a built-in definition; false,
// reported first when asked, for a definition without one.

// A new MouseCursor object holding the standard cursor (0 arrow, 1 I-beam,
// 4 watch); nil without the MouseCursor class.
RuntimeObject* getStandardCursorObject(int32_t number);

// Whether the event queue holds a Control-C key press, which it then loses.
bool InterruptKeyPressed();

// Test hook: RuntimeBackgroundTask forgets when it last ran and checked for
// the user's cancel, as at the start of the process.
void ResetBackgroundTaskTimingForTesting();

// Invalidates the windows and canvases whose backdrop picture changed.
void InvalidateChangedBackdrops();

// The four-character code of a text: its first four bytes in Mac Roman,
// zero-padded; '????' for the empty text.
uint32_t FourCharCodeOf(const string& text);
