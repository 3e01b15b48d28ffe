// The standard mouse cursors as MouseCursor objects, for the ArrowCursor,
// IBeamCursor and WatchCursor functions.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

// A new MouseCursor object holding the standard cursor (0 arrow, 1 I-beam,
// 4 watch); nil without the MouseCursor class or its run-time class.
RuntimeObject* getStandardCursorObject(int32_t number);
