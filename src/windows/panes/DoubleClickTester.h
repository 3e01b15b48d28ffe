// Whether a mouse-down completes a double click: the panes that draw
// themselves (the canvas, the listbox) feed every mouse-down in and read
// the flag after. Each click is compared with the one before it.
#pragma once

#include <cstdint>

// The system's double-click interval, in 60 Hz ticks.
uint32_t GetDblTime();

struct DoubleClickTester {
    long lastX = -1;
    long lastY = -1;
    bool doubleClick = false;
    bool lastContextual = false;
    unsigned long lastTime = 0;
    long lastId = 0;  // the mouse-down's modifier keys
    long xTolerance = 4;
    long yTolerance = 4;

    // Records the mouse-down and sets doubleClick when it is within the
    // interval and the tolerances of the last one, with the same id and
    // the same contextual-ness.
    void Clicked(long x, long y, long id);
};
