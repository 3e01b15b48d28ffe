// Sound channels ("SndChannel" of the sampled-sound synthesizer) and the
// one output they are mixed into: ALSA's default device when it opens,
// else a null sink that plays nothing on a virtual clock. The setting
// OMBRIX_SOUND_OUTPUT=null forces the null sink; tests drive its clock by
// hand.
//
// A channel plays one sound at a time, asynchronously. When a sound ends
// by itself the channel's completion routine runs on the thread that
// rendered the end (the audio thread, or the caller of AdvanceNullClock);
// a sound stopped by Quiet completes nothing. Channels live until the
// process ends.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sound/SampledSound.h"

namespace platform::sound {

class SoundChannel;
// Runs where the end was rendered, with the token given to Play.
using ChannelCompletion = void (*)(SoundChannel* channel, uint64_t token, void* refcon);

class SoundChannel {
public:
    // Starts the sound from its beginning, replacing what was playing.
    // False for a sound without frames (nothing plays).
    bool Play(std::shared_ptr<const SampledSound> sound, uint64_t token);
    // Stops the sound ("quietCmd").
    void Quiet();
    // Drops queued commands ("flushCmd"): with one sound at a time, there
    // is nothing queued behind it; it stops as Quiet does.
    void Flush() { Quiet(); }
    // The volume word ("volumeCmd"): right in the high 16 bits, left in the
    // low; 0x0100 is full volume.
    void SetVolume(uint32_t word);
    uint32_t Volume() const;
    bool IsBusy() const;

private:
    friend class Mixer;
    SoundChannel(ChannelCompletion completion, void* refcon) : completion_(completion), refcon_(refcon) {}
    ChannelCompletion completion_;
    void* refcon_;
    // Guarded by the mixer's lock.
    std::shared_ptr<const SampledSound> sound_;
    double position_ = 0;  // in the sound's frames
    uint64_t token_ = 0;
    uint32_t volume_ = 0x01000100;
};

// A new channel on the output; nil when no output could be made.
SoundChannel* NewSoundChannel(ChannelCompletion completion, void* refcon);

enum class OutputKind { Alsa, Null };
// The output, chosen on first use.
OutputKind CurrentOutput();
// The output's rate: 44100 frames a second, two channels.
constexpr uint32_t kOutputRate = 44100;

// For tests: the null sink becomes the output, with a clock that moves
// only through AdvanceNullClock. Call before the first channel is made.
void UseNullSinkWithManualClock();
// Renders that many seconds of the null sink on the calling thread.
void AdvanceNullClock(double seconds);
// The null sink's clock: the seconds rendered so far.
double NullClockSeconds();
// The peak magnitude of the last block the null sink rendered, for tests
// that check what was mixed.
int32_t NullSinkLastPeak();

} // namespace platform::sound
