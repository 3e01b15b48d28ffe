// The running application's own file: what /proc/self/exe names, or the
// path given to RuntimeSetApplicationPath (application.h).
#pragma once

#include <string>

#include "platform/carbon/Files.h"

std::string ApplicationFilePath();
// The FSSpec of that file; zeros when it cannot be had. The first call
// fills it and later calls answer the same record.
const platform::carbon::FSSpec* GetAppFSSpec();
