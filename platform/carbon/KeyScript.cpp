#include "platform/carbon/KeyScript.h"

#include <atomic>

namespace platform::carbon {

namespace {

// The U.S. keyboard layout of the Roman script.
constexpr int32_t kRomanKeyboardLayout = 0;

std::atomic<int16_t> sKeyScript{smRoman};

bool HasKeyboard(int16_t script) { return script == smRoman; }

} // namespace

int32_t GetScriptManagerVariable(int16_t selector)
{
    if (selector == smKeyScript) return sKeyScript.load();
    return 0;
}

int32_t GetScriptVariable(int16_t script, int16_t selector)
{
    if (selector == smScriptKeys && HasKeyboard(script)) return kRomanKeyboardLayout;
    return 0;
}

void KeyScript(int16_t code)
{
    switch (code) {
    case smKeyNextScript:
    case smKeySwapScript:
    case smKeySysScript:
        // With one installed script, every verb lands on it.
        sKeyScript = smRoman;
        return;
    default:
        if (HasKeyboard(code)) sKeyScript = code;
        return;
    }
}

} // namespace platform::carbon
