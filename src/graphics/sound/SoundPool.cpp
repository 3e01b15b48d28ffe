/*
 * Plays sounds on a growing set of reusable players, looked up by sound ID. PlaySound restarts the
 * player that has the ID, else takes a free one, else makes a new one. When a channel reaches the
 * end of its samples, ChannelEnded queues a report under a lock and wakes the main run loop, where
 * DeliverSoundCompletions hands it to the matching player to loop or finish. Play counts tie a
 * report to one particular play. A finished player keeps its data and ID until SoundKeeper,
 * SoundStop or StopAllSounds clears it.
 */
#include "graphics/sound/SoundPool.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "graphics/sound/Sound.h"
#include "platform/appkit/RunLoop.h"

namespace {

constexpr unsigned short kQuietCmd = 3, kFlushCmd = 4, kVolumeCmd = 46;

SimpleVector<SoundPlayer*>& Pool()
{
    // Allocated and never freed, so the pool is not torn down with the other statics at exit.
    static auto* pool = new SimpleVector<SoundPlayer*>;
    return *pool;
}

// Completion reports on their way from the audio thread to the main run loop.
struct CompletionQueue {
    // Guards reports, which the audio thread fills and the main thread empties.
    std::mutex lock;
    std::vector<std::pair<platform::sound::SoundChannel*, uint64_t>> reports;
    int fd = -1;
};

CompletionQueue& Completions()
{
    // Built once, on the first call. If no event descriptor can be made, fd stays negative and the
    // run loop is not watching; reports are then merely queued.
    static auto* queue = [] {
        auto* q = new CompletionQueue;
        q->fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (q->fd >= 0) platform::appkit::RunLoop::mainRunLoop()->WatchDescriptor(q->fd, &DeliverSoundCompletions);
        return q;
    }();
    return *queue;
}

// The channel's completion routine, on the thread that rendered the end.
void ChannelEnded(platform::sound::SoundChannel* channel, uint64_t playCount, void*)
{
    CompletionQueue& queue = Completions();
    {
        // Held just for the append, so the rendering thread is not kept waiting by the handling of
        // earlier reports.
        std::lock_guard lock(queue.lock);
        queue.reports.emplace_back(channel, playCount);
    }
    const uint64_t one = 1;
    if (queue.fd >= 0) (void)!write(queue.fd, &one, sizeof one);
}

// Cleared players carry ID 0 and sound IDs count up from 1, so a free player is not found by a
// sound's ID.
SoundPlayer* FindPlayer(long id)
{
    for (SoundPlayer* player : Pool())
        if (player->mSoundID == id) return player;
    return nullptr;
}

} // namespace

const SimpleVector<SoundPlayer*>& SoundPlayers() { return Pool(); }

void DeliverSoundCompletions()
{
    CompletionQueue& queue = Completions();
    std::vector<std::pair<platform::sound::SoundChannel*, uint64_t>> reports;
    {
        std::lock_guard lock(queue.lock);
        // Swapping empties the queue in one short step. The reports are handled after the lock is
        // gone, as a looping player starts its next play from there.
        reports.swap(queue.reports);
    }
    uint64_t count;
    if (queue.fd >= 0) {
        (void)!read(queue.fd, &count, sizeof count);
        platform::appkit::RunLoop::mainRunLoop()->ArmDescriptor(queue.fd);
    }
    for (auto& [channel, playCount] : reports) SoundCompletionProc(channel, playCount);
}

// Both the channel and the count must match. If play 5 is stopped, the player's count moves to 6,
// and a late report for 5 finds no player.
void SoundCompletionProc(platform::sound::SoundChannel* channel, uint64_t playCount)
{
    for (SoundPlayer* player : Pool())
        if (player->mChannel == channel && player->mPlayCount == playCount) player->SoundCompleted();
}

// ---- SoundPlayer

SoundPlayer::SoundPlayer()
{
    Completions();  // the reports' way to the main run loop exists before any sound can end
    mChannel = platform::sound::NewSoundChannel(&ChannelEnded, nullptr);
}

void SoundPlayer::Play()
{
    if (!mData) return;
    // Raised before the channel starts, so the end of this play is reported with the new number.
    ++mPlayCount;
    const bool playing = mChannel && mChannel->Play(mData->Samples(), mPlayCount);
    mFinished = playing ? 0 : 1;
}

void SoundPlayer::Stop()
{
    if (mChannel) {
        DoCommand(kQuietCmd, 0, 0);
        DoCommand(kQuietCmd, 0, 0);
        DoCommand(kFlushCmd, 0, 0);
    }
    ++mPlayCount;  // a report of the stopped sound is stale
    mFinished = 1;
}

// Leaves the player free: no data, which is what PlaySound looks for, ID 0, and mFinished back at
// 0 after Stop has set it, so SoundKeeper passes over it. Harmless on a player that is already
// free.
void SoundPlayer::ClearSound()
{
    Stop();
    if (SoundData* data = mData) {
        mData = nullptr;
        data->Release();
    }
    mSoundID = 0;
    mFinished = 0;
}

void SoundPlayer::SetPanAndVolume(long pan, long volume)
{
    int32_t left, right;
    PanAndVolumeLevels(pan, volume, left, right);
    // The right level goes in the high 16 bits and the left in the low 16: left 256 and right 128
    // give 0x00800100.
    DoCommand(kVolumeCmd, 0, long(uint32_t(right) << 16 | uint32_t(left)));
}

void SoundPlayer::SoundCompleted()
{
    // A loop is a fresh play with a new count, not a setting of the channel.
    if (mLoop && mData)
        Play();
    else
        mFinished = 1;
}

void SoundPlayer::DoCommand(unsigned short command, short, long param2)
{
    if (!mChannel) return;
    switch (command) {
    case kQuietCmd: mChannel->Quiet(); break;
    case kFlushCmd: mChannel->Flush(); break;
    case kVolumeCmd: mChannel->SetVolume(uint32_t(param2)); break;
    default: break;
    }
}

// Pan lowers the far side and leaves the near side at the volume's level. Volume 50 with pan 50
// gives v = 128, left 64 and right 128; volume 100 with pan -25 gives left 256 and right 192.
// Expects pan from -100 to 100 and volume from 0 to 100.
void PanAndVolumeLevels(long pan, long volume, int32_t& left, int32_t& right)
{
    const int32_t v = int32_t(volume * 256 / 100);
    if (pan < 0) {
        left = v;
        right = int32_t(v * (pan + 100) / 100);
    } else {
        left = int32_t(v * (100 - pan) / 100);
        right = v;
    }
}

// ---- The pool

int32_t PlaySound(long id, SoundData* data, unsigned char loop, long pan, long volume)
{
    if (!data) return kSoundParamErr;
    if (SoundPlayer* player = FindPlayer(id)) {
        // Its data stays; the loop flag follows this call, so that
        // PlayLooping after Play loops.
        player->mLoop = loop;
        player->Stop();
        // Set before Play, so the sound starts at its new level.
        player->SetPanAndVolume(pan, volume);
        player->Play();
        return kSoundNoError;
    }
    SoundPlayer* player = nullptr;
    for (SoundPlayer* candidate : Pool())
        if (!candidate->mData) {
            player = candidate;
            break;
        }
    if (!player) {
        player = new SoundPlayer;
        if (!player->mChannel) {
            // Not yet in the pool, so it can be deleted without leaving a dangling entry.
            delete player;
            return kSoundMemFullErr;
        }
        Pool().push_back(player);
    }
    player->mSoundID = int32_t(id);
    player->mLoop = loop;
    // The player's own reference, given back in ClearSound; it lets the sound outlast its object.
    data->Retain();
    player->mData = data;
    player->SetPanAndVolume(pan, volume);
    player->Play();
    return kSoundNoError;
}

bool SoundPlaying(long id)
{
    SoundPlayer* player = FindPlayer(id);
    // A finished player may still hold its ID until it is cleared, so finding it is not enough.
    return player && !player->mFinished;
}

void SoundStop(long id)
{
    // Clearing also drops the ID, so a later play of the same sound takes whichever player is
    // free.
    if (SoundPlayer* player = FindPlayer(id)) player->ClearSound();
}

void SoundSetPanAndVolume(long id, long pan, long volume)
{
    if (SoundPlayer* player = FindPlayer(id)) player->SetPanAndVolume(pan, volume);
}

extern "C" OMBRIX_API void StopAllSounds()
{
    for (SoundPlayer* player : Pool()) player->ClearSound();
}

void SoundKeeper()
{
    // Players are emptied but stay in the pool, so the loop never changes the list it walks.
    for (SoundPlayer* player : Pool())
        if (player->mFinished) player->ClearSound();
}

extern "C" OMBRIX_API void InitSounds() {}
