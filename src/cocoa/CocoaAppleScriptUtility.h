// Compiled script files run from compiled code: the file is loaded into the
// default scripting component and sent the open-application event, with
// the String arguments as its direct object; the answer comes back as text.
#pragma once

#include <ombrix/arrays.h>

#include "text/String.h"

// The script's answer as text ("" when it answers nothing); for a file that
// cannot be loaded "ERROR unable to run AppleScript file <path>", for a
// failed run "Apple Event Error <number>-<message>". Arguments may be nil;
// only their String elements reach the script, in order.
string RunAppleScriptFile(const string& posixPath, RuntimeArray* arguments);
