/*
 * Speaks queued texts through one espeak-ng engine shared by the whole process. SpeakText only
 * queues a copy; the channel's own thread takes it in Run, and SpeakRun alternates between asking
 * the text-done callback for the next buffer and synthesizing the current one. Synthesize holds
 * the engine lock for a whole buffer, so channels take turns buffer by buffer. Each channel has
 * its own lock for its queue, and an atomic cancel flag that reaches into a synthesis under way.
 */
#include "platform/speech/SpeechSynthesis.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/encoding/TextEncodingConverter.h"

namespace platform::speech {

namespace {

// The voice's text is Mac Roman; the engine reads UTF-8.
constexpr encoding::TextEncoding kVoiceEncoding = 0;
constexpr encoding::TextEncoding kUTF8 = encoding::CreateTextEncoding(0x100, 0, 2);

// Returns the text unchanged when no converter can be made. The output can be longer than the
// input (0x8E, an e with an acute accent, takes two bytes in UTF-8), so it is collected piece by
// piece through a fixed buffer.
std::string VoiceTextToUTF8(const std::string& text)
{
    encoding::TECObjectRef converter = nullptr;
    if (encoding::TECCreateConverter(&converter, kVoiceEncoding, kUTF8) != encoding::noErr) return text;
    std::string out;
    const auto* input = reinterpret_cast<const uint8_t*>(text.data());
    size_t offset = 0;
    uint8_t buffer[1024];
    for (;;) {
        size_t used = 0, made = 0;
        encoding::OSStatus status =
            encoding::TECConvertText(converter, input + offset, text.size() - offset, &used, buffer, sizeof buffer, &made);
        out.append(reinterpret_cast<char*>(buffer), made);
        offset += used;
        if (status != encoding::kTECOutputBufferFullStatus) break;
    }
    // The converter may still hold output after the last input byte; without the flush the end of
    // the text could be lost.
    for (;;) {
        size_t made = 0;
        encoding::OSStatus status = encoding::TECFlushText(converter, buffer, sizeof buffer, &made);
        out.append(reinterpret_cast<char*>(buffer), made);
        if (status != encoding::kTECOutputBufferFullStatus) break;
    }
    encoding::TECDisposeConverter(converter);
    return out;
}

// The one engine of the process, used by one channel's thread at a time.
struct Engine {
    std::mutex lock;
    SpeechOutput output = SpeechOutput::Device;
    bool initialized = false;
    bool usable = false;
    SpeechOutput initializedFor = SpeechOutput::Device;
    std::atomic<bool>* cancel = nullptr; // the channel speaking now
    size_t samples = 0;

    // Apart from the engine lock, so that TakeSpokenTexts need not wait for a buffer being spoken.
    // Where both are held, the engine lock is taken first.
    std::mutex recordLock;
    std::vector<SpokenText> spoken;
    std::atomic<size_t> speakTextCount{0};
};

Engine& TheEngine()
{
    static Engine engine;
    return engine;
}

// Called by the engine during synthesis; returning 1 makes it stop. It must not take the engine
// lock, which Synthesize holds at that time.
int SynthCallback(short*, int count, espeak_EVENT*)
{
    Engine& engine = TheEngine();
    if (count > 0) engine.samples += size_t(count);
    return engine.cancel && engine.cancel->load() ? 1 : 0;
}

// Makes the engine ready for the output chosen; the engine lock is held.
bool ReadyEngine(Engine& engine)
{
    // A failed start is remembered too: it is not tried again until another output is chosen.
    if (engine.initialized && engine.initializedFor == engine.output) return engine.usable;
    if (engine.initialized) espeak_Terminate();
    const espeak_AUDIO_OUTPUT mode =
        engine.output == SpeechOutput::Memory ? AUDIO_OUTPUT_SYNCHRONOUS : AUDIO_OUTPUT_SYNCH_PLAYBACK;
    engine.initialized = true;
    engine.initializedFor = engine.output;
    // Gives the sample rate, or a negative value on failure. Without the option the library would
    // end the process when its data is missing. The callback and voice are set after each new
    // start.
    engine.usable = espeak_Initialize(mode, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    if (engine.usable) {
        espeak_SetSynthCallback(&SynthCallback);
        engine.usable = espeak_SetVoiceByName("en") == EE_OK;
    }
    return engine.usable;
}

void Synthesize(std::atomic<bool>& cancel, const std::string& voiceText)
{
    Engine& engine = TheEngine();
    std::lock_guard<std::mutex> guard(engine.lock);
    if (!ReadyEngine(engine)) return;
    const std::string text = VoiceTextToUTF8(voiceText);
    engine.cancel = &cancel;
    engine.samples = 0;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // Waits until the engine is done, so the sample count is final and the cancel pointer can be
    // cleared.
    espeak_Synchronize();
    engine.cancel = nullptr;
    // A buffer cut off by cancel is not recorded, as its sample count would be partial.
    if (engine.output == SpeechOutput::Memory && !cancel) {
        std::lock_guard<std::mutex> record(engine.recordLock);
        engine.spoken.push_back({text, engine.samples});
    }
}

} // namespace

struct SpeechChannelRecord {
    TextDoneProc textDone = nullptr;
    SpeechDoneProc speechDone = nullptr;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::string> runs; // texts of SpeakText calls not yet begun
    // Set once, by DisposeSpeechChannel, and not cleared again.
    std::atomic<bool> cancel{false};
    bool ending = false;
    std::thread thread;

    void Run()
    {
        for (;;) {
            std::string text;
            {
                std::unique_lock<std::mutex> guard(lock);
                wake.wait(guard, [&] { return ending || !runs.empty(); });
                // Ending wins over waiting runs: texts still queued are dropped.
                if (ending) return;
                text = std::move(runs.front());
                runs.pop_front();
            }
            SpeakRun(std::move(text));
        }
    }

    // One run: each buffer is taken in, the next one asked for, then spoken.
    void SpeakRun(std::string text)
    {
        for (;;) {
            std::string next;
            bool hasNext = false;
            // With "A" queued and a callback that hands over "B" once, the order is: ask (gets B),
            // speak A, ask (gets nothing), speak B, speech done.
            if (textDone && !cancel) {
                const void* buffer = nullptr;
                unsigned long length = 0;
                textDone(this, &buffer, &length);
                if (buffer) {
                    // Copied at once, so the callback's buffer is not needed after it returns.
                    next.assign(static_cast<const char*>(buffer), length);
                    hasNext = true;
                }
            }
            if (cancel) return;
            Synthesize(cancel, text);
            if (cancel) return;
            if (!hasNext) break;
            text = std::move(next);
        }
        if (speechDone && !cancel) speechDone(this);
    }
};

OSErr GetVoiceDescription(VoiceDescription* description)
{
    if (!description) return paramErr;
    *description = VoiceDescription{0, 0, 0, "en"};
    return noErr;
}

OSErr NewSpeechChannel(SpeechChannel* channel)
{
    if (!channel) return paramErr;
    {
        // Starting the engine here lets a failure be reported to the caller, before there is a
        // channel or a thread.
        Engine& engine = TheEngine();
        std::lock_guard<std::mutex> guard(engine.lock);
        if (!ReadyEngine(engine)) {
            *channel = nullptr;
            return synthOpenFailed;
        }
    }
    auto* record = new SpeechChannelRecord;
    record->thread = std::thread([record] { record->Run(); });
    *channel = record;
    return noErr;
}

OSErr DisposeSpeechChannel(SpeechChannel channel)
{
    if (!channel) return paramErr;
    {
        std::lock_guard<std::mutex> guard(channel->lock);
        // Changed under the lock, or Run could test its condition just before and then sleep
        // through the wake-up.
        channel->ending = true;
        channel->cancel = true;
    }
    channel->wake.notify_all();
    // The callbacks run on this thread, so a channel must not be disposed of from within one. The
    // record may be deleted only after the join.
    if (channel->thread.joinable()) channel->thread.join();
    delete channel;
    return noErr;
}

OSErr SetTextDoneCallBack(SpeechChannel channel, TextDoneProc proc)
{
    if (!channel) return paramErr;
    std::lock_guard<std::mutex> guard(channel->lock);
    // SpeakRun reads the pointer without the lock. A callback set before SpeakText is seen because
    // Run takes the text under this same lock.
    channel->textDone = proc;
    return noErr;
}

OSErr SetSpeechDoneCallBack(SpeechChannel channel, SpeechDoneProc proc)
{
    if (!channel) return paramErr;
    std::lock_guard<std::mutex> guard(channel->lock);
    channel->speechDone = proc;
    return noErr;
}

OSErr SpeakText(SpeechChannel channel, const void* text, unsigned long length)
{
    if (!channel || (!text && length)) return paramErr;
    TheEngine().speakTextCount++;
    {
        std::lock_guard<std::mutex> guard(channel->lock);
        channel->runs.emplace_back(static_cast<const char*>(text), length);
    }
    channel->wake.notify_all();
    return noErr;
}

void SetSpeechOutput(SpeechOutput output)
{
    Engine& engine = TheEngine();
    std::lock_guard<std::mutex> guard(engine.lock);
    // Takes effect when ReadyEngine next runs, which then restarts the engine. The lock keeps the
    // output from changing in the middle of a buffer.
    engine.output = output;
}

std::vector<SpokenText> TakeSpokenTexts()
{
    Engine& engine = TheEngine();
    std::lock_guard<std::mutex> guard(engine.recordLock);
    return std::exchange(engine.spoken, {});
}

size_t SpeakTextCount() { return TheEngine().speakTextCount.load(); }

} // namespace platform::speech
