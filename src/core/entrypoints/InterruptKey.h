// The interrupt key: a Control-C key press, with which a debug build asks the
// debugger to stop.
#pragma once

// Whether the event queue holds a Control-C key press, which it then loses.
bool InterruptKeyPressed();
