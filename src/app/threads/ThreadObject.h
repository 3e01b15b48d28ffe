// The instance of the language class Thread.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

class RuntimeThreadImp;

struct ThreadObject {
    RuntimeObject header;
    RuntimeThreadImp* record;  // set while the thread runs
    int32_t stackSize;         // bytes; not positive means the default
    int32_t priority;
};

constexpr int32_t kDefaultThreadStackSize = 65536;
