// The platform panes of the value controls, which the Cocoa layer makes:
// the scroll bar (CocoaScroller), the slider (CocoaSlider) and the
// progress bar (CocoaProgressBar). Each entry is nil until the Cocoa layer
// installs it; the factories then make no pane.
#pragma once

#include "core/util/Rect.h"

struct SubPane;
class Scroller;
class ScrollerDelegate;
class ProgressBar;

struct ValuePaneServices {
    // A scroll bar: orientation 0 horizontal, 1 vertical; the control kind
    // the factories chose (kept for the base, read by nothing).
    Scroller* (*makeScrollBar)(unsigned char orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex,
                               Rect bounds, int kind, unsigned char live, unsigned char slider) = nullptr;
    Scroller* (*makeSlider)(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                            unsigned char live, int tickStyle) = nullptr;
    ProgressBar* (*makeProgressBar)(SubPane* parent, int panelIndex, Rect bounds, int value, int maximum) = nullptr;
};

ValuePaneServices& GetValuePaneServices();
