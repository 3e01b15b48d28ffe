/*
 * Keeps one set of text settings for the whole process, whichever port is current, and returns
 * copies.
 */
#include "platform/carbon/QuickDrawText.h"

namespace platform::carbon {

namespace {
PortTextSettings gPort;
}

void TextFont(int16_t font) { gPort.font = font; }
void TextSize(int16_t size) { gPort.size = size; }
void TextFace(uint8_t face) { gPort.face = face; }
PortTextSettings CurrentPortTextSettings() { return gPort; }

} // namespace platform::carbon
