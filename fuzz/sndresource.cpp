// 'snd ' resources: every read stays inside the bytes, a sound read has one
// or two channels and whole frames, and what we write of it reads back the same.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/sound/SndResource.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto sound = platform::sound::ParseSndResource(data, size);
    if (!sound) return 0;
    Check(sound->channels == 1 || sound->channels == 2);
    Check(sound->samples.size() % sound->channels == 0);
    Check(sound->sampleRate >= 1);
    const auto written = platform::sound::BuildSndResource(*sound);
    auto back = platform::sound::ParseSndResource(written.data(), written.size());
    Check(back && back->samples == sound->samples && back->sampleRate == sound->sampleRate);
    return 0;
}
