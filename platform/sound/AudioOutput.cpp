/*
 * Plays sampled sounds on any number of channels through one process-wide mixer, which feeds
 * either ALSA or a null sink that only counts time. The first use that needs an output picks the
 * sink and starts its thread. Play hands a sound to a channel and wakes that thread, and Render
 * mixes blocks until the sound ends and then calls the channel's completion. One lock guards the
 * channels and the mixer's state.
 */
#include "platform/sound/AudioOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::sound {

namespace {
// ALSA reports a missing device on the standard error; a missing device is
// an ordinary case here (the null sink takes over), so it stays quiet.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}
} // namespace

// Mixes the busy channels into blocks of the output; one instance for the
// process, never destroyed (its threads may run until the process ends).
class Mixer {
public:
    static Mixer& Get()
    {
        static Mixer* mixer = new Mixer;
        return *mixer;
    }

    SoundChannel* NewChannel(ChannelCompletion completion, void* refcon)
    {
        // Comes before the lock is taken, because StartOutput takes the same lock and it is not
        // recursive.
        StartOutput();
        std::lock_guard lock(lock_);
        channels_.push_back(new SoundChannel(completion, refcon));
        return channels_.back();
    }

    OutputKind Kind()
    {
        StartOutput();
        return kind_;
    }

    // Marking the output as started keeps StartOutput from opening a device later, so a call
    // before any other use gives a null sink with no thread. It must not be called from a
    // completion on the null loop's thread, which would then wait for itself.
    void UseManualClock()
    {
        std::unique_lock lock(lock_);
        manual_ = true;
        if (!started_) {
            started_ = true;
            kind_ = OutputKind::Null;
            return;
        }
        // A null sink already running in real time stops first, so only the
        // caller moves the clock from now on.
        wake_.notify_all();
        wake_.wait(lock, [this] { return !nullLoopRunning_; });
    }

    // Renders frames of stereo output into out (which may be nil: the null
    // sink mixes into scratch), then runs the completions of the sounds
    // that ended, outside the lock.
    int32_t Render(int16_t* out, size_t frames)
    {
        int32_t peak = 0;
        std::vector<std::pair<SoundChannel*, uint64_t>> ended;
        {
            std::lock_guard lock(lock_);
            mix_.assign(frames * 2, 0);
            for (SoundChannel* channel : channels_)
                if (channel->sound_ && MixChannel(*channel, frames)) {
                    // The token is copied now because another thread may start a new sound on the
                    // channel before the completion runs. The completion then still gets the token
                    // of the sound that ended.
                    ended.emplace_back(channel, channel->token_);
                    channel->sound_.reset();
                }
            for (size_t i = 0; i < mix_.size(); ++i) {
                // Clipping comes after all channels are summed: two samples of 20000 make 40000,
                // which becomes 32767.
                const int32_t v = std::clamp(mix_[i], -32768, 32767);
                peak = std::max(peak, v < 0 ? -v : v);
                if (out) out[i] = int16_t(v);
            }
            clockFrames_ += frames;
        }
        // A completion may call Play or SetVolume, which take the lock, so running it under the
        // lock would hang. It runs on whichever thread rendered the block.
        for (auto& [channel, token] : ended)
            if (channel->completion_) channel->completion_(channel, token, channel->refcon_);
        return peak;
    }

    void Advance(double seconds)
    {
        StartOutput();
        // Rounds to the nearest frame and treats negative time as zero.
        size_t frames = size_t(std::max(0.0, seconds) * kOutputRate + 0.5);
        int32_t peak = 0;
        while (frames > 0) {
            // Completions run between blocks, so a sound started by one is heard from the next
            // block on. 10000 frames go as 4096, 4096 and 1808.
            const size_t block = std::min<size_t>(frames, 4096);
            peak = std::max(peak, Render(nullptr, block));
            frames -= block;
        }
        std::lock_guard lock(lock_);
        lastPeak_ = peak;
    }

    void Wake() { wake_.notify_all(); }
    // The caller must hold lock_.
    bool AnyBusyLocked() const
    {
        return std::any_of(channels_.begin(), channels_.end(), [](SoundChannel* c) { return bool(c->sound_); });
    }

    // Also taken directly by the SoundChannel methods, since the mixing thread reads the fields
    // they change.
    std::mutex lock_;
    double Clock()
    {
        std::lock_guard lock(lock_);
        return double(clockFrames_) / kOutputRate;
    }
    int32_t Peak()
    {
        std::lock_guard lock(lock_);
        return lastPeak_;
    }

private:
    Mixer() = default;

    // Adds the channel's next frames to the mix; true when its sound ended.
    bool MixChannel(SoundChannel& channel, size_t frames)
    {
        const SampledSound& sound = *channel.sound_;
        const size_t count = sound.FrameCount();
        // Source frames per output frame: a sound at half the output rate steps by 0.5, so each of
        // its frames is used twice. The position keeps its fraction between blocks, which holds
        // the pitch steady.
        const double step = double(sound.sampleRate) / kOutputRate;
        // The low half of the word is the left volume and the high half the right, with 256 as
        // full. 0x01000080 plays left at half and right at full.
        const int32_t left = int32_t(channel.volume_ & 0xFFFF), right = int32_t(channel.volume_ >> 16);
        const bool stereo = sound.channels == 2;
        double position = channel.position_;
        for (size_t f = 0; f < frames; ++f) {
            const size_t index = size_t(position);
            if (index >= count) {
                channel.position_ = position;
                return true;
            }
            const int32_t l = sound.samples[index * sound.channels];
            const int32_t r = stereo ? sound.samples[index * 2 + 1] : l;
            mix_[f * 2] += l * left / 256;
            mix_[f * 2 + 1] += r * right / 256;
            position += step;
        }
        channel.position_ = position;
        // Catches a sound whose last frame falls on the last frame of the block, so it ends now
        // and not one block later.
        return size_t(position) >= count;
    }

    void StartOutput()
    {
        std::lock_guard lock(lock_);
        if (started_) return;
        started_ = true;
        const char* setting = std::getenv("OMBRIX_SOUND_OUTPUT");
        const bool forceNull = setting && std::string(setting) == "null";
        snd_pcm_t* pcm = nullptr;
        snd_lib_error_set_handler(&QuietAlsaError);
        if (!forceNull && snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) == 0) {
            // Asks for 16-bit stereo, allows ALSA to resample, and sets a latency of 100000
            // microseconds. If the device refuses, it is closed and the null sink takes over.
            if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kOutputRate, 1,
                                   100000) == 0) {
                kind_ = OutputKind::Alsa;
                std::thread([this, pcm] { AlsaLoop(pcm); }).detach();
                return;
            }
            snd_pcm_close(pcm);
        }
        kind_ = OutputKind::Null;
        // Set before the thread exists, so a switch to the manual clock right afterwards still
        // waits for the loop to end.
        nullLoopRunning_ = true;
        std::thread([this] { NullLoop(); }).detach();
    }

    // Waits until a channel is busy; false when the clock went manual (the
    // real-time loop has then ended).
    bool WaitForWork()
    {
        std::unique_lock lock(lock_);
        wake_.wait(lock, [this] { return manual_ || AnyBusyLocked(); });
        return !EndNullLoopIfManualLocked();
    }
    bool EndNullLoopIfManualLocked()
    {
        if (!manual_) return false;
        nullLoopRunning_ = false;
        // Both the loops and UseManualClock wait on this one condition, so all waiters are woken
        // and each checks its own predicate.
        wake_.notify_all();
        return true;
    }

    void AlsaLoop(snd_pcm_t* pcm)
    {
        std::vector<int16_t> block(1024 * 2);
        for (;;) {
            WaitForWork();
            Render(block.data(), 1024);
            // The write blocks while the device's buffer is full, and this paces the loop.
            snd_pcm_sframes_t written = snd_pcm_writei(pcm, block.data(), 1024);
            // Nothing is written while all channels are quiet, so the device can run dry. The next
            // write then reports an error, and this readies the device again.
            if (written < 0) snd_pcm_recover(pcm, int(written), 1);
        }
    }

    // The null sink in real time: the virtual clock follows the wall clock
    // while something plays.
    void NullLoop()
    {
        using Clock = std::chrono::steady_clock;
        for (;;) {
            if (!WaitForWork()) return;
            auto last = Clock::now();
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                {
                    // Released before Advance, which takes the lock itself.
                    std::lock_guard lock(lock_);
                    if (EndNullLoopIfManualLocked()) return;
                }
                const auto now = Clock::now();
                // Uses the time measured, not the 10 ms asked for, because a sleep can last
                // longer.
                Advance(std::chrono::duration<double>(now - last).count());
                last = now;
                std::lock_guard lock(lock_);
                // Back to waiting, which stops the clock. Time spent idle is not counted, as last
                // is set afresh when work returns.
                if (!AnyBusyLocked()) break;
            }
        }
    }

    std::condition_variable wake_;
    std::vector<SoundChannel*> channels_;
    std::vector<int32_t> mix_;
    uint64_t clockFrames_ = 0;
    int32_t lastPeak_ = 0;
    OutputKind kind_ = OutputKind::Null;
    bool started_ = false;
    bool manual_ = false;
    bool nullLoopRunning_ = false;
};

bool SoundChannel::Play(std::shared_ptr<const SampledSound> sound, uint64_t token)
{
    // A rate of 0 would never move the position, so such a sound would never end.
    if (!sound || sound->FrameCount() == 0 || sound->sampleRate == 0) return false;
    Mixer& mixer = Mixer::Get();
    {
        std::lock_guard lock(mixer.lock_);
        // Replaces any sound still playing, whose completion is then not called.
        sound_ = std::move(sound);
        position_ = 0;
        token_ = token;
    }
    mixer.Wake();
    return true;
}

void SoundChannel::Quiet()
{
    Mixer& mixer = Mixer::Get();
    std::lock_guard lock(mixer.lock_);
    // Stops without a completion, though one that Render has already collected may still run.
    sound_.reset();
}

void SoundChannel::SetVolume(uint32_t word)
{
    std::lock_guard lock(Mixer::Get().lock_);
    volume_ = word;
}

uint32_t SoundChannel::Volume() const
{
    std::lock_guard lock(Mixer::Get().lock_);
    return volume_;
}

bool SoundChannel::IsBusy() const
{
    std::lock_guard lock(Mixer::Get().lock_);
    return bool(sound_);
}

SoundChannel* NewSoundChannel(ChannelCompletion completion, void* refcon)
{
    return Mixer::Get().NewChannel(completion, refcon);
}

OutputKind CurrentOutput() { return Mixer::Get().Kind(); }
void UseNullSinkWithManualClock() { Mixer::Get().UseManualClock(); }
void AdvanceNullClock(double seconds) { Mixer::Get().Advance(seconds); }
double NullClockSeconds() { return Mixer::Get().Clock(); }
int32_t NullSinkLastPeak() { return Mixer::Get().Peak(); }

} // namespace platform::sound
