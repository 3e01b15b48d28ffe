// Stand-in for the system's font-script lookup: which text encoding a font's
// characters are in, and the encoding of the application's script.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/encoding/TextEncodingConverter.h"

namespace platform::encoding {

constexpr TextEncoding kTextEncodingUnknown = 0xFFFF;

// The encoding of the font of that name (compared without letter case), or
// kTextEncodingUnknown for a font the system does not know.
TextEncoding UpgradeScriptInfoToTextEncoding(const char* fontName, size_t length);

// The encoding of a script, language and region (a voice's, a keyboard's):
// the Mac encoding of the script; languages and regions refine nothing here.
TextEncoding UpgradeScriptInfoToTextEncoding(int16_t script, int16_t language, int16_t region);

// The encoding of the application's script: Mac Roman, the Roman script.
TextEncoding GetApplicationTextEncoding();

} // namespace platform::encoding
