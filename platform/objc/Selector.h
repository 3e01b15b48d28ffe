// Selectors: method names interned once, so that a selector compares by
// pointer and lives for the whole run.
#pragma once

#include <string_view>

namespace platform::objc {

struct Selector;
using SEL = const Selector*;

// The selector of that name, created on first use; nullptr for an empty name.
SEL SelectorFromString(std::string_view name);

// The selector's name, "" for nullptr.
const char* SelectorName(SEL selector);

// The number of arguments the name declares (one per colon).
unsigned SelectorArgumentCount(SEL selector);

} // namespace platform::objc
