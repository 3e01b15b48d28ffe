// The stack base (the highest address of the stack) of the language thread
// that is running: the thread scheduler's answer once it has installed it in
// the exception services, and until then the calling thread's own.
#pragma once

#include <cstdint>

// The stack base of the current language thread; 0 when it is not known.
uintptr_t CurrentStackBase();

// The calling thread's stack base from its thread attributes, 0 when unknown.
uintptr_t CallingThreadStackBase();
