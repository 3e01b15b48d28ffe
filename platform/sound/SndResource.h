// 'snd ' resources, read and written by our own code: formats 1 and 2, with
// the sound found through the first soundCmd or bufferCmd whose data-offset
// bit is set, and its sound header in any of its three forms:
//
//   standard (encode 0x00), 22 bytes: sample pointer (0), length in bytes,
//     rate (16.16), loop start and end, encode, base note; 8-bit offset-binary mono.
//   extended (0xFF), 64 bytes: sample pointer, channels, rate, loop points,
//     encode, base note, frame count, AIFF rate (80-bit), marker and
//     instrument chunks, AES recording, sample size (8 or 16), 14 unused;
//     8-bit offset binary or 16-bit big-endian signed, interleaved.
//   compressed (0xFE), 64 bytes: as extended up to the frame count and AIFF
//     rate, then marker chunk, format, future use, state vars, left-over
//     samples, compression ID, packet size, synthesizer ID, sample size;
//     the formats 'NONE' and 'raw ' (8-bit offset binary), 'twos' (signed
//     big-endian 8 or 16-bit), 'sowt' (16-bit little-endian), 'ulaw' and 'alaw'.
//
// Every count and offset is checked against the bytes; anything else is
// not a sound we read. Numbers are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sound/SampledSound.h"

namespace platform::sound {

std::optional<SampledSound> ParseSndResource(const uint8_t* bytes, size_t length);

// A format-1 'snd ' resource of the sound: one sampled-synthesizer data
// format, one bufferCmd, an extended sound header with 16-bit samples.
std::vector<uint8_t> BuildSndResource(const SampledSound& sound);

} // namespace platform::sound
