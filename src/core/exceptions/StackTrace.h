// The call stack of the running thread as function names, innermost first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Visits the frames from the one that returns to returnAddress outward, up
// to the stack base of the current language thread, and calls add with the
// name of each frame whose function has a symbol. Frames inside the caller
// (those before returnAddress is met) are skipped; when returnAddress is not
// met at all nothing is added.
void RecordStack(const void* returnAddress, const std::function<void(const std::string&)>& add);
