// The texts of menu shortcuts: the normaliser that turns a KeyboardShortcut
// text ("Cmd-Shift-PgDn") into modifier words and a key name
// ("Ctrl+Shift+Page Down"), and the parser of CommandKey texts into the key
// equivalent and modifier mask a platform menu item takes. Both read UTF-8
// text of any length and bound every step.
#pragma once

#include <string>
#include <string_view>

#include "text/String.h"

// The normalised form of a shortcut text (see Win32InterpretMenuShortcut);
// an empty text answers an empty text.
std::string NormaliseMenuShortcut(std::string_view utf8);

// Win32InterpretMenuShortcut(in, out): an empty in leaves out unchanged;
// otherwise out becomes the normalised UTF-8 text.
void Win32InterpretMenuShortcut(const string& in, string& out);

// A CommandKey text as a key equivalent: the text's last character in lower
// case and the modifier mask of the words found anywhere in it ("Command",
// "Cmd", "MenuModifier": command; "Ctrl", "Control": control; "Shift",
// "Shft": shift; "Option", "Alt": option). Empty key for an empty text.
struct MenuCommandKey {
    std::string key;  // UTF-8, one character
    unsigned long modifierMask = 0;
};
MenuCommandKey ParseMenuCommandKey(std::string_view utf8);
