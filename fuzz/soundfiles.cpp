// Sound files through libsndfile's memory reader: any bytes decode or are
// refused without reading outside them, and a decoded sound has one or two
// channels of whole frames within the length limit.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/sound/SoundFile.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto sound = platform::sound::DecodeSoundFile(data, size);
    if (!sound) return 0;
    Check(sound->channels == 1 || sound->channels == 2);
    Check(sound->samples.size() % sound->channels == 0);
    Check(sound->FrameCount() <= platform::sound::kMaxSoundFrames);
    return 0;
}
