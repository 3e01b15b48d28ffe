// The pool of sound players, kept for the whole run: each Sound that plays
// takes a player (its own again when it plays a second time), and players
// are never deleted. A player's channel reports the end of a sound on the
// audio thread; the report is posted to the main run loop, the only thread
// that changes players, and a report of a sound since stopped or replaced
// is dropped there.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"
#include "platform/sound/AudioOutput.h"

class SoundData;

class SoundPlayer {
public:
    SoundPlayer();
    // Plays the data on the channel; a failure marks the player finished.
    void Play();
    // Quiet twice and flush; the player is finished.
    void Stop();
    // Stops, lets go of the data and frees the player.
    void ClearSound();
    void SetPanAndVolume(long pan, long volume);
    // The channel's sound ended: again when looping, else finished.
    void SoundCompleted();
    // An immediate command on the channel: 3 quiet, 4 flush, 46 volume (param2).
    void DoCommand(unsigned short command, short param1, long param2);

    int32_t mSoundID = 0;
    platform::sound::SoundChannel* mChannel = nullptr;
    SoundData* mData = nullptr;
    uint8_t mLoop = 0;
    uint8_t mFinished = 0;
    uint64_t mPlayCount = 0;  // which play a completion report belongs to
};

// OS error codes of PlaySound.
constexpr int32_t kSoundNoError = 0, kSoundParamErr = -50, kSoundMemFullErr = -108;

int32_t PlaySound(long id, SoundData* data, unsigned char loop, long pan, long volume);
bool SoundPlaying(long id);
void SoundStop(long id);
void SoundSetPanAndVolume(long id, long pan, long volume);
// Clears every player whose sound has finished.
void SoundKeeper();
// The channels' completion routine: finds the players of the channel.
void SoundCompletionProc(platform::sound::SoundChannel* channel, uint64_t playCount);
// Runs the completion reports posted so far (the main run loop's action).
void DeliverSoundCompletions();

// The pool, for tests.
const SimpleVector<SoundPlayer*>& SoundPlayers();
// The left and right levels (0 ... 256) of a volume and pan, as the volume command carries them.
void PanAndVolumeLevels(long pan, long volume, int32_t& left, int32_t& right);
