// While it lives, the front window that is not floating is deactivated and
// no pane has the keyboard focus: the constructor deactivates that window
// when it is active (and remembers it) and drops the focus. Nothing in the
// system makes one; it is kept for code that needs the keys to itself.
#pragma once

#include "windows/panes/SubPane.h"

struct Window;

class TempWindowDeactivator {
public:
    TempWindowDeactivator();
    TempWindowDeactivator(const TempWindowDeactivator&) = delete;
    TempWindowDeactivator& operator=(const TempWindowDeactivator&) = delete;

    // The window it deactivated; nil when the front window was not active
    // (or has gone since).
    Window* Deactivated() const;

private:
    SubPaneWatcher mWindow;
};
