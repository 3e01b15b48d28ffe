/*
 * Keeps the held keys as one bit array that SetKeyHeld edits and GetKeys copies out whole.
 */
#include "platform/carbon/KeyMap.h"

#include <cstring>

namespace platform::carbon {
namespace {

KeyMapByteArray sHeld = {};

} // namespace

void GetKeys(KeyMapByteArray keys) { std::memcpy(keys, sHeld, sizeof sHeld); }

void SetKeyHeld(uint16_t keyCode, bool held)
{
    // Code 128 would index byte 16, one past the array.
    if (keyCode >= 128) return;
    const uint8_t bit = uint8_t(1u << (keyCode % 8));
    if (held)
        sHeld[keyCode / 8] |= bit;
    else
        sHeld[keyCode / 8] &= uint8_t(~bit);
}

void ReleaseAllKeys() { std::memset(sHeld, 0, sizeof sHeld); }

} // namespace platform::carbon
