// Stand-in for the speech synthesizer, over espeak-ng: speech channels with
// the default voice that speak text buffers on a thread of their own. When a
// channel has taken in a buffer it calls the text-done callback, which may
// hand it the next buffer to speak without a pause; when it has spoken the
// last one it calls the speech-done callback. Both run on the channel's
// thread.
//
// Speech goes to the sound device, or, with the memory output (tests, and
// machines without a device), is synthesized into memory and recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::speech {

using OSErr = int16_t;
constexpr OSErr noErr = 0;
constexpr OSErr paramErr = -50;
constexpr OSErr synthOpenFailed = -241;

struct SpeechChannelRecord;
using SpeechChannel = SpeechChannelRecord*;

// What the default voice speaks: its script, language and region codes.
struct VoiceDescription {
    int16_t script = 0;
    int16_t language = 0;
    int16_t region = 0;
    std::string name;
};
OSErr GetVoiceDescription(VoiceDescription* description);

// The synthesizer is asked for the buffer after the one it took in; leaving
// *nextBuffer nil ends the run after the current text.
using TextDoneProc = void (*)(SpeechChannel channel, const void** nextBuffer, unsigned long* byteLength);
using SpeechDoneProc = void (*)(SpeechChannel channel);

OSErr NewSpeechChannel(SpeechChannel* channel);
// Stops speaking and waits until the channel's thread has ended: no callback
// runs after it returns.
OSErr DisposeSpeechChannel(SpeechChannel channel);
// Installed before SpeakText ('tdcb' and 'sdcb').
OSErr SetTextDoneCallBack(SpeechChannel channel, TextDoneProc proc);
OSErr SetSpeechDoneCallBack(SpeechChannel channel, SpeechDoneProc proc);
// Starts speaking a copy of the bytes, which are in the default voice's
// encoding. A channel speaks one run at a time.
OSErr SpeakText(SpeechChannel channel, const void* text, unsigned long length);

enum class SpeechOutput { Device, Memory };
void SetSpeechOutput(SpeechOutput output);

// What the memory output spoke since the last call, one entry per buffer:
// the text (UTF-8) and the number of samples made for it.
struct SpokenText {
    std::string text;
    size_t samples = 0;
};
std::vector<SpokenText> TakeSpokenTexts();

// The number of SpeakText calls since the start of the process.
size_t SpeakTextCount();

} // namespace platform::speech
