// Opening URLs with the desktop's opener, through Internet Config.
#pragma once

#include <cstdint>

#include "text/String.h"

// Opens the URL with the system's helper for it; an OS status (0: opened).
// The flag is not used.
int32_t LaunchURL(const string& url, bool flag);
