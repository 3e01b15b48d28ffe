// The Screen object of the language: nine read-only integers after the
// header; the last word is also the hidden __oxf_mImp.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

struct ScreenObject {
    RuntimeObject header;
    int32_t left, top, width, height, depth;
    int32_t availableLeft, availableTop, availableWidth, availableHeight;
};

ObjectDefinition* ScreenClass();
