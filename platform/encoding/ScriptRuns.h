// Unicode to text by script runs: UTF-16 text split where its script
// changes (ICU's script of each character; common and inherited characters
// stay with the run before them) and each run converted into the Mac
// encoding of its script, with fallbacks for characters it lacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/encoding/TextEncodingConverter.h"

namespace platform::encoding {

struct ScriptCodeRun {
    size_t offset = 0;  // first byte of the run in the output
    int16_t script = 0;
};

// The script of one character as the Script Manager numbers scripts;
// -1 for common and inherited characters.
int16_t ScriptOfCharacter(uint32_t character);

// Converts count units of host-order UTF-16 into out (room bytes) and lists
// at most maxRuns runs; text past the last run's room in the list stays in
// that run's script. *inputUsed is the units taken. kTECOutputBufferFullStatus
// when out filled up first; the output stops on a whole character.
OSStatus ConvertFromUnicodeToScriptCodeRun(const uint16_t* units, size_t count, size_t* inputUsed, uint8_t* out,
                                           size_t room, size_t* written, ScriptCodeRun* runs, size_t maxRuns,
                                           size_t* runCount);

} // namespace platform::encoding
