// The note allocator of the movie stand-in ("QuickTime note allocator"):
// note channels on General MIDI instruments that record every note and
// instrument change they are given, and sound them through FluidSynth when
// its library and a General MIDI soundfont are found at run time and the
// sound stand-in plays to ALSA.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::quicktime {

struct NoteEvent {
    enum Kind : uint8_t { Note, Instrument } kind;
    int32_t pitch;       // Note: the MIDI key
    int32_t velocity;    // Note: 0 ends the note
    int32_t instrument;  // Instrument: the General MIDI number (1 ... 128)
};

class NoteAllocator;

class NoteChannel {
public:
    void PlayNote(int32_t pitch, int32_t velocity);
    void SetInstrumentNumber(int32_t instrument);
    int32_t Instrument() const { return instrument_; }
    const std::vector<NoteEvent>& Events() const { return events_; }

private:
    friend class NoteAllocator;
    NoteChannel(NoteAllocator* owner, int32_t channel, int32_t instrument);
    NoteAllocator* owner_;
    int32_t channel_;  // the synthesizer's MIDI channel
    int32_t instrument_;
    std::vector<NoteEvent> events_;
};

class NoteAllocator {
public:
    // The default note allocator ("OpenDefaultComponent('nota')").
    static std::unique_ptr<NoteAllocator> OpenDefault();
    ~NoteAllocator();

    // A new channel ("NANewNoteChannel") of the polyphony on the instrument.
    std::unique_ptr<NoteChannel> NewNoteChannel(int32_t polyphony, double typicalPolyphony, int32_t instrument);
    // Its time ("NATask"): nothing is pending here.
    void Task() {}
    // Whether notes sound (FluidSynth was found), rather than being only recorded.
    bool Sounds() const { return synth_ != nullptr; }

    // The synthesizer's functions, when one was found.
    struct Synth;

private:
    friend class NoteChannel;
    NoteAllocator() = default;
    void Send(int32_t channel, const NoteEvent& event);

    Synth* synth_ = nullptr;
    int32_t nextChannel_ = 0;
};

} // namespace platform::quicktime
