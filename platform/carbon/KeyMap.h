// Stand-in for the keyboard map: which keys are held at this moment, by
// virtual key code. Headless, no key is held unless a test driver holds one.
#pragma once

#include <cstdint>

namespace platform::carbon {

// Key code k is bit (k % 8) of byte k / 8.
using KeyMapByteArray = uint8_t[16];

void GetKeys(KeyMapByteArray keys);

// The test driver: holds or lets go of a key (codes 0 to 127).
void SetKeyHeld(uint16_t keyCode, bool held);
void ReleaseAllKeys();

} // namespace platform::carbon
