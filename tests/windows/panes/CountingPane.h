// A pane of no window that counts the redraws asked of it, for tests of
// setters that must redraw their control's pane.
#pragma once

#include "windows/panes/SubPane.h"

namespace pane_test {

struct CountingPane final : SubPane {
    CountingPane() : SubPane(nullptr, 0, Rect{}) {}
    void InvalidatePane(bool erase) override
    {
        ++invalidations;
        erased = erase;
    }
    int invalidations = 0;
    bool erased = false;  // what the last redraw asked
};

} // namespace pane_test
