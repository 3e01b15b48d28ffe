// Sound files (WAVE, AIFF, FLAC, Ogg and the other formats libsndfile
// reads), decoded from memory into sampled sound. Files of more than two
// channels are mixed down to two; longer than kMaxSoundFrames are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sound/SampledSound.h"

namespace platform::sound {

std::optional<SampledSound> DecodeSoundFile(const void* bytes, size_t length);
// The file at the path read whole (at most 256 MB) and decoded.
std::optional<SampledSound> DecodeSoundFileAt(const std::string& path);

} // namespace platform::sound
