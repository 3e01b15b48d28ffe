// The control that stands for an embedded ContainerControl on its host: a
// canvas-like control (the control record, then the canvas fields) with a
// pointer back to the container's view. Its pane is a plain pane that the
// container's controls live in.
#pragma once

#include "windows/controls/RuntimeControl.h"

struct ObjectDefinition;
struct RuntimeView;

struct EmbeddedWindowControlObject {
    RuntimeControl control;
    uint8_t mAcceptFocus;
    uint8_t mAcceptTabs;
    uint8_t mUseFocusRing;
    uint8_t mEraseBackground;
    RuntimeObject* mBackdrop;  // held
    RuntimeObject* mGraphics;  // held
    RuntimeView* mView;        // the container; not held
};

// The class "EmbeddedWindowControl".
ObjectDefinition* EmbeddedWindowControlClass();

// The container a hosting control stands for; nil for any other control.
RuntimeView* EmbeddedViewOf(RuntimeControl* control);
