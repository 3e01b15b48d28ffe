// Stand-in for the system's font-script lookup: which text encoding a font's
// characters are in, and the encoding of the application's script.
#pragma once

#include <cstddef>

#include "platform/encoding/TextEncodingConverter.h"

namespace platform::encoding {

constexpr TextEncoding kTextEncodingUnknown = 0xFFFF;

// The encoding of the font of that name (compared without letter case), or
// kTextEncodingUnknown for a font the system does not know.
TextEncoding UpgradeScriptInfoToTextEncoding(const char* fontName, size_t length);

// The encoding of the application's script: Mac Roman, the Roman script.
TextEncoding GetApplicationTextEncoding();

} // namespace platform::encoding
