// Message boxes for library code.
#pragma once

#include "text/String.h"

// The plain message box: the text, split into message and explanation at
// the first doubled line ending.
void MessageBox(const string& message);
