// The record of the Canvas control (the control record, then the canvas
// fields). The controls build the Canvas class on it; it lives here, below
// them, because the EmbeddedWindowControl that stands for a container on
// its host starts with it.
#pragma once

#include <cstdint>

#include "windows/controls/RuntimeControl.h"

struct CanvasControl {
    RuntimeControl control;
    RuntimeObject* mBackdrop;      // a Picture, held
    RuntimeObject* mGraphics;      // the Graphics of the property, held; made on its first read
    int32_t mBackdropGeneration;   // of the Backdrop's image when it was last drawn
    uint8_t mAcceptFocus;
    uint8_t mAcceptTabs;
    uint8_t mUseFocusRing;
    uint8_t mEraseBackground;
    uint8_t mDoubleBuffer;         // Paint draws into an offscreen image first
};
