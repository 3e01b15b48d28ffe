// The stack base (the highest address of the stack) of the language thread
// that is running. The thread scheduler installs its own answer; until then
// it is the calling thread's own stack base.
#pragma once

#include <cstdint>

using StackBaseProvider = uintptr_t (*)();

// Installs the scheduler's answer (nil: back to the calling thread's own).
void SetStackBaseProvider(StackBaseProvider provider);

// The stack base of the current language thread; 0 when it is not known.
uintptr_t CurrentStackBase();

// The calling thread's stack base from its thread attributes, 0 when unknown.
uintptr_t CallingThreadStackBase();
