// Sampled sound as the sound stand-in plays it: interleaved signed 16-bit
// frames of one or two channels at a sample rate.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::sound {

struct SampledSound {
    uint32_t sampleRate = 0;  // frames per second
    uint16_t channels = 0;    // 1 or 2
    std::vector<int16_t> samples;  // frames * channels values

    size_t FrameCount() const { return channels ? samples.size() / channels : 0; }
    double Duration() const { return sampleRate ? double(FrameCount()) / sampleRate : 0; }
};

// The most frames a decoded sound may hold: ten minutes at 96 kHz.
constexpr size_t kMaxSoundFrames = size_t(96000) * 600;

} // namespace platform::sound
