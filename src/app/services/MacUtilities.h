// Small platform functions shared by other parts: exported functions of
// system frameworks found by name on demand, clipboard text with line-end
// conversion, modifier keys, and a few number and geometry helpers.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/Rect.h"
#include "text/String.h"

// The address of an exported function of a system framework (a bundle in
// the system's Frameworks folder), nil when the framework or the function is
// missing. Each framework's bundle is created once, and each name looked up
// once, whether found or not.
void* GetFrameworkFuncFromName(const string& framework, const string& function);
// Replaces the system's Frameworks folder (with a final "/"; empty restores
// it). Records made before are kept.
void SetFrameworksFolderForTesting(const std::string& folder);
// How many times the framework's bundle was asked for a function (-1 when it has none).
long FrameworkLookupCountForTesting(const string& framework);

// Whether the clipboard holds text.
bool IsTextOnClipboard();
// Puts the text on the clipboard; with convertLineEnds, every LF first
// becomes CR and then every CR CR pair one CR.
void PutStringOnClipboard(const string& text, bool convertLineEnds);

// Modifier masks.
enum : uint32_t {
    kCommandModifier = 0x100,
    kShiftModifier = 0x200,
    kOptionModifier = 0x800,
    kControlModifier = 0x1000,
};

// True when option and shift are both held and command is not.
bool IsOurCopyClick(uint32_t modifiers);
// True when every modifier of the mask is held now (the keyboard map of the
// input state: option is key 58, shift 56, control 59, command 55).
bool ModifierKeysDown(uint32_t mask);
// The modifiers held now.
uint32_t CurrentModifierKeys();

// The number of decimal digits of the integer part of |value|; 0 below 1.
int32_t NumDigits(double value);
void SwapRect(Rect& a, Rect& b);
