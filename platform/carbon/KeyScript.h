// Stand-in for the keyboard part of the Script Manager: the scripts whose
// keyboards are installed (only Roman here), the one the keyboard types in,
// and each script's keyboard layout.
#pragma once

#include <cstdint>

#include "platform/carbon/ScriptManager.h"

namespace platform::carbon {

// Selectors of GetScriptManagerVariable and GetScriptVariable.
constexpr int16_t smKeyScript = 22;  // the keyboard script
constexpr int16_t smScriptKeys = 32; // a script's keyboard-layout resource ID
// Verbs KeyScript takes besides script codes.
constexpr int16_t smKeyNextScript = -1;
constexpr int16_t smKeySysScript = -2;
constexpr int16_t smKeySwapScript = -3;

int32_t GetScriptManagerVariable(int16_t selector);
int32_t GetScriptVariable(int16_t script, int16_t selector);
// Switches the keyboard to the script (or by one of the verbs); a script
// without an installed keyboard leaves it as it is.
void KeyScript(int16_t code);

} // namespace platform::carbon
