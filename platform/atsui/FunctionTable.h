// Optional system functions looked up by name ("GetFrameworkFuncFromName"):
// the stand-in's own table of the functions it offers. Tests hide a name to
// run the code paths that do without it.
#pragma once

namespace platform::atsui {

// The function of that name, or null when it is unknown or hidden.
void* LookupFunction(const char* name);
void HideFunction(const char* name, bool hidden);

} // namespace platform::atsui
