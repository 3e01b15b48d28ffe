#include "app/services/Speech.h"

#include <ombrix/system.h>
#include <ombrix/variants.h>

#include <algorithm>
#include <mutex>

#include "app/BackgroundTask.h"
#include "app/ShutdownTask.h"
#include "core/util/SimpleVector.h"
#include "platform/encoding/ScriptInfo.h"
#include "platform/speech/SpeechSynthesis.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace speech = platform::speech;

namespace {

struct SpeechEntry {
    string text;            // in the voice's encoding
    bool queued = false;    // handed to the synthesizer
    bool processed = false; // taken in by the synthesizer
    bool spoken = false;    // speaking it has finished
    bool chained = false;   // the synthesizer goes on with the next entry
};

// The queue, in order of arrival. The synthesizer's callbacks run on its own
// thread, so every access holds the lock; entries stay where they are until
// removed, and the synthesizer copies the bytes it is handed.
std::mutex sQueueLock;
SimpleVector<SpeechEntry*> sMacSpeechData;
speech::SpeechChannel sChannel = nullptr;

// A pass of the pending-speech step every tenth of a second.
constexpr int32_t kSpeechTaskPeriod = 6;

class PendingSpeechTask;
class SpeechShutdownTask;
// Both exist while there is speech: the background task runs the step and
// goes when the queue is empty; the shut-down task stops speaking when the
// application ends.
PendingSpeechTask* sTask = nullptr;
SpeechShutdownTask* sShutdownTask = nullptr;

class PendingSpeechTask final : public BackgroundTask {
public:
    PendingSpeechTask() : BackgroundTask(kSpeechTaskPeriod) {}
    ~PendingSpeechTask() override
    {
        if (sTask == this) sTask = nullptr;
    }
    void PerformTask() override
    {
        if (IsSpeechPending()) HandleMacPendingSpeech();
        // The walk of the tasks does not touch a task after it has run.
        if (!IsSpeechPending()) delete this;
    }
};

class SpeechShutdownTask final : public runShutdownTask {
public:
    SpeechShutdownTask() : runShutdownTask("speech") {}
    ~SpeechShutdownTask() override
    {
        sShutdownTask = nullptr;
        StopAllSpeech();
    }
};

void StartPendingSpeechTask()
{
    if (!sTask) sTask = new PendingSpeechTask;
    if (!sShutdownTask) sShutdownTask = new SpeechShutdownTask;
}

void ClearQueueLocked()
{
    for (uint32_t i = 0; i < sMacSpeechData.size(); ++i) delete sMacSpeechData[i];
    sMacSpeechData.deleteAll();
}

void DisposeChannel()
{
    if (!sChannel) return;
    speech::DisposeSpeechChannel(std::exchange(sChannel, nullptr));
}

uint32_t VoiceEncoding()
{
    speech::VoiceDescription voice;
    if (speech::GetVoiceDescription(&voice) != speech::noErr) return kEncodingMacRoman;
    const uint32_t encoding =
        platform::encoding::UpgradeScriptInfoToTextEncoding(voice.script, voice.language, voice.region);
    return encoding == kEncodingUnknown ? kEncodingMacRoman : encoding;
}

// The synthesizer took in a buffer and asks for the next one.
void MacDoneProcessingText(speech::SpeechChannel, const void** nextBuffer, unsigned long* byteLength)
{
    *nextBuffer = nullptr;
    *byteLength = 0;
    std::lock_guard<std::mutex> guard(sQueueLock);
    const uint32_t count = sMacSpeechData.size();
    uint32_t i = 0;
    while (i < count && sMacSpeechData[i]->processed) ++i;
    if (i == count) return;
    sMacSpeechData[i]->processed = true;
    if (!sMacSpeechData[i]->chained) return;
    for (uint32_t j = i + 1; j < count; ++j) {
        SpeechEntry* next = sMacSpeechData[j];
        if (next->processed) continue;
        next->queued = next->chained = true;
        *nextBuffer = next->text.CString();
        *byteLength = static_cast<unsigned long>(next->text.Length());
        return;
    }
}

// Speaking of the run has finished.
void MacDoneSpeakingText(speech::SpeechChannel)
{
    std::lock_guard<std::mutex> guard(sQueueLock);
    for (uint32_t i = 0; i < sMacSpeechData.size(); ++i) {
        SpeechEntry* entry = sMacSpeechData[i];
        if (!entry->processed || entry->spoken) continue;
        entry->spoken = true;
        if (!entry->chained) break;
    }
}

} // namespace

extern "C" OMBRIX_API void RuntimeSpeak(RuntimeObject* phrase, bool interrupt)
{
    string text = string::Adopt(VariantToString(phrase));
    if (text.Length() == 0) return;
    text += " ";
    if (interrupt) {
        // The channel goes first: its thread may be waiting for the queue.
        DisposeChannel();
        std::lock_guard<std::mutex> guard(sQueueLock);
        ClearQueueLocked();
    }
    auto* entry = new SpeechEntry;
    entry->text = ConvertEncoding(text, VoiceEncoding());
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        sMacSpeechData.push_back(entry);
    }
    StartPendingSpeechTask();
}

bool IsSpeechPending()
{
    std::lock_guard<std::mutex> guard(sQueueLock);
    return sMacSpeechData.size() > 0;
}

void HandleMacPendingSpeech()
{
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        for (uint32_t i = sMacSpeechData.size(); i-- > 0;) {
            SpeechEntry* entry = sMacSpeechData[i];
            if (entry->processed && entry->spoken) {
                sMacSpeechData.erase(i);
                delete entry;
            }
        }
        // Memory goes back once most of the vector is free.
        if (sMacSpeechData.capacity() > 32 && sMacSpeechData.size() < sMacSpeechData.capacity() / 4)
            sMacSpeechData.resize(std::max<uint32_t>(sMacSpeechData.size(), 16));
        if (sMacSpeechData.size() == 0) return;
        for (uint32_t i = 0; i < sMacSpeechData.size(); ++i)
            if (sMacSpeechData[i]->queued) return;
    }
    // No callback of the old channel runs once it is disposed of.
    DisposeChannel();
    if (speech::NewSpeechChannel(&sChannel) != speech::noErr) {
        sChannel = nullptr;
        return;
    }
    const char* bytes;
    unsigned long length;
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        SpeechEntry* first = sMacSpeechData[0];
        first->queued = first->chained = true;
        bytes = first->text.CString();
        length = static_cast<unsigned long>(first->text.Length());
    }
    speech::SetTextDoneCallBack(sChannel, &MacDoneProcessingText);
    speech::SetSpeechDoneCallBack(sChannel, &MacDoneSpeakingText);
    speech::SpeakText(sChannel, bytes, length);
}

void StopAllSpeech()
{
    DisposeChannel();
    {
        std::lock_guard<std::mutex> guard(sQueueLock);
        ClearQueueLocked();
    }
    delete sTask;
    delete sShutdownTask;
}
