// Speak and the pending-speech step over the synthesizer stand-in, with
// speech made in memory: what is queued, how a run of texts is chained,
// when entries leave the queue, and interrupting.
#include <gtest/gtest.h>

#include <ombrix/system.h>
#include <ombrix/variants.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SysTestSupport.h"
#include "app/BackgroundTask.h"
#include "app/services/Speech.h"
#include "platform/speech/SpeechSynthesis.h"
#include "values/VariantBoxes.h"

namespace {

namespace speech = platform::speech;
using systest::ClassScope;
using systest::Owned;

// Exercises the speech queue from RuntimeSpeak through to the synthesizer, with output kept in
// memory. Speak queues a text, SpeakUntilDone repeats the pending-speech step until the queue is
// empty, and SpokenTexts collects what was synthesized. The queue and the record of spoken texts
// are shared by the whole process, so both SetUp and TearDown stop speech and discard the record.
// Expected texts end in a space because each one comes back from the synthesizer with one
// appended.
class Speaking : public testing::Test {
protected:
    void SetUp() override
    {
        // Selected before anything else, so no test speaks through another output.
        speech::SetSpeechOutput(speech::SpeechOutput::Memory);
        StopAllSpeech();
        speech::TakeSpokenTexts();
    }
    void TearDown() override
    {
        StopAllSpeech();
        speech::TakeSpokenTexts();
    }

    static void Speak(const std::string& text, bool interrupt = false)
    {
        stringStorage* s = systest::Text(text);
        Owned phrase(StringToVariant(s));
        // The local string reference is released once the variant exists; the phrase alone carries
        // the text into RuntimeSpeak.
        RuntimeUnlockString(s);
        RuntimeSpeak(phrase, interrupt);
    }

    // Runs the pending-speech step until the queue is empty, as the
    // background task would; the binary's watchdog ends a run that never finishes.
    static void SpeakUntilDone()
    {
        while (IsSpeechPending()) {
            HandleMacPendingSpeech();
            // The pause gives the synthesizer time to make progress between steps.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static std::vector<std::string> SpokenTexts()
    {
        std::vector<std::string> texts;
        for (const speech::SpokenText& spoken : speech::TakeSpokenTexts()) {
            // A text recorded with zero samples would mean it was passed along but no sound was
            // made for it.
            EXPECT_GT(spoken.samples, 0u) << spoken.text;
            texts.push_back(spoken.text);
        }
        return texts;
    }

    ClassScope classes{{StringClass(), Int32Class()}, true};
};

TEST_F(Speaking, ThreeTextsAreSpokenAsOneChainedRun)
{
    // The counter runs on across tests, so only the difference is meaningful. Three texts must add
    // 1, not 3.
    const size_t runsBefore = speech::SpeakTextCount();
    Speak("one");
    Speak("two");
    Speak("three");
    EXPECT_TRUE(IsSpeechPending());
    SpeakUntilDone();
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"one ", "two ", "three "}));
    EXPECT_EQ(speech::SpeakTextCount() - runsBefore, 1u) << "the later texts came through the text-done callback";
}

TEST_F(Speaking, NumbersAreSpokenAsTheirText)
{
    Owned twelve(Int32ToVariant(12));
    RuntimeSpeak(twelve, false);
    SpeakUntilDone();
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"12 "}));
}

TEST_F(Speaking, EmptyTextDoesNothingNotEvenInterrupt)
{
    Speak("kept");
    Speak("", true);
    // A null variant is treated like empty text: the interrupt flag is ignored and the queued
    // entry survives.
    RuntimeSpeak(nullptr, true);
    SpeakUntilDone();
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"kept "}));
}

TEST_F(Speaking, InterruptEmptiesTheQueueFirst)
{
    // No step has run yet, so both entries are still waiting when the interrupting call arrives,
    // and neither may be spoken.
    Speak("dropped");
    Speak("also dropped");
    Speak("instead", true);
    SpeakUntilDone();
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"instead "}));
}

TEST_F(Speaking, PendingUntilTheStepRemovesWhatWasSpoken)
{
    Speak("wait");
    // A single step starts the speech. The wait below polls the record for at most about 5 seconds
    // (1000 times 5 ms) and runs no further step, so the entry cannot leave the queue meanwhile.
    HandleMacPendingSpeech();
    // Spoken or not, the entry stays until a later step removes it.
    for (int i = 0; i < 1000 && SpokenTexts().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(IsSpeechPending());
    SpeakUntilDone();
    EXPECT_FALSE(IsSpeechPending());
}

TEST_F(Speaking, TheBackgroundTaskRunsTheStepAndLeavesWhenDone)
{
    // Other tasks may already be registered, so the test compares against this starting size
    // instead of a fixed number.
    const uint32_t tasksBefore = BackgroundTaskList().size();
    Speak("from the task");
    EXPECT_EQ(BackgroundTaskList().size(), tasksBefore + 1);
    while (IsSpeechPending()) {
        // The step is reached only through the task here, which shows that queuing a text is
        // enough to get it spoken while background tasks run.
        TriggerBackgroundTasks(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"from the task "}));
    // One more trigger after the queue has emptied lets the task find nothing pending and take
    // itself off the list.
    TriggerBackgroundTasks(0);
    EXPECT_EQ(BackgroundTaskList().size(), tasksBefore);
}

} // namespace
