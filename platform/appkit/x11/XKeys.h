// Keys of the X keyboard as the stand-in's events give them: AppKit's key
// codes by the key's place on the keyboard (X key codes are evdev codes
// plus 8), and the characters a key gives, with AppKit's function-key
// characters for the keys that have them.
#pragma once

#include <cstdint>
#include <string>

namespace platform::appkit::x11 {

// AppKit's key code of an X key code; 0xFFFF for keys AppKit has none for.
unsigned short AppKitKeyCode(uint32_t xKeycode);

// The characters of a key (UTF-8) given the text the keyboard layout
// gives: function keys (arrows, Home, F1…) become AppKit's function-key
// characters, backspace becomes DEL, a forward delete its own character.
std::string AppKitCharacters(uint32_t xKeycode, const std::string& layoutText);

} // namespace platform::appkit::x11
