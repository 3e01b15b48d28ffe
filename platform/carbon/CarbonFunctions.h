// The functions of the Carbon framework that code finds by name (the
// window toolbar's): served from the library itself, as the framework's
// exports were. Tests withhold a name to run the code that does without.
#pragma once

#include <string>

namespace platform::carbon {

// Whether the framework name (a bare name or a path) is the Carbon framework's.
bool IsCarbonFrameworkName(const std::string& framework);
// The function of that name, or nil when it is unknown or withheld.
void* CarbonFunctionNamed(const std::string& name);
void WithholdCarbonFunction(const std::string& name, bool withheld);

} // namespace platform::carbon
