/*
 * Records notes and instrument changes per channel and also plays them through FluidSynth when it
 * can be opened. OpenDefault tries once to build the synth; if any step fails, synth_ stays null
 * and Send does nothing, while the channels go on recording. Each channel keeps a plain pointer to
 * its allocator, so the allocator must outlive any channel still being played.
 */
#include "platform/quicktime/NoteAllocator.h"

#include <dlfcn.h>
#include <unistd.h>

#include "platform/sound/AudioOutput.h"

namespace platform::quicktime {

// FluidSynth's C interface, looked up by name in its library at run time.
struct NoteAllocator::Synth {
    void* library = nullptr;
    void* settings = nullptr;
    void* synth = nullptr;
    void* driver = nullptr;
    int (*noteon)(void*, int, int, int) = nullptr;
    int (*noteoff)(void*, int, int) = nullptr;
    int (*programChange)(void*, int, int) = nullptr;
    void (*deleteDriver)(void*) = nullptr;
    void (*deleteSynth)(void*) = nullptr;
    void (*deleteSettings)(void*) = nullptr;
};

namespace {

const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

// Looks up one function and stores it in the caller's typed pointer. The pointer's type must match
// the library's real signature, since nothing checks it.
template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

NoteAllocator::Synth* OpenSynth()
{
    // Asking for the current output also starts it if nothing has yet.
    if (platform::sound::CurrentOutput() != platform::sound::OutputKind::Alsa) return nullptr;
    const char* soundfont = nullptr;
    for (const char* path : kSoundfonts)
        if (access(path, R_OK) == 0) {
            soundfont = path;
            break;
        }
    if (!soundfont) return nullptr;
    void* library = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    auto* s = new NoteAllocator::Synth;
    s->library = library;
    void* (*newSettings)() = nullptr;
    void* (*newSynth)(void*) = nullptr;
    void* (*newDriver)(void*, void*) = nullptr;
    int (*loadFont)(void*, const char*, int) = nullptr;
    // The chain stops at the first missing name, so nothing is created unless all ten functions
    // were found. The clean-up below can then rely on the delete functions whenever there is
    // something to delete.
    if (Find(library, "new_fluid_settings", newSettings) && Find(library, "new_fluid_synth", newSynth) &&
        Find(library, "new_fluid_audio_driver", newDriver) && Find(library, "fluid_synth_sfload", loadFont) &&
        Find(library, "fluid_synth_noteon", s->noteon) && Find(library, "fluid_synth_noteoff", s->noteoff) &&
        Find(library, "fluid_synth_program_change", s->programChange) &&
        Find(library, "delete_fluid_audio_driver", s->deleteDriver) &&
        Find(library, "delete_fluid_synth", s->deleteSynth) && Find(library, "delete_fluid_settings", s->deleteSettings)) {
        s->settings = newSettings();
        s->synth = s->settings ? newSynth(s->settings) : nullptr;
        // The font goes in before the driver is made, because the driver begins to pull sound from
        // the synth at once.
        if (s->synth && loadFont(s->synth, soundfont, 1) >= 0) s->driver = newDriver(s->settings, s->synth);
        if (s->driver) return s;
    }
    if (s->synth) s->deleteSynth(s->synth);
    if (s->settings) s->deleteSettings(s->settings);
    dlclose(library);
    delete s;
    return nullptr;
}

} // namespace

NoteChannel::NoteChannel(NoteAllocator* owner, int32_t channel, int32_t instrument)
    : owner_(owner), channel_(channel), instrument_(instrument)
{
    // The first instrument is sent but not added to events_, which holds only later changes and
    // notes.
    owner_->Send(channel_, {NoteEvent::Instrument, 0, 0, instrument});
}

void NoteChannel::PlayNote(int32_t pitch, int32_t velocity)
{
    NoteEvent event{NoteEvent::Note, pitch, velocity, instrument_};
    events_.push_back(event);
    owner_->Send(channel_, event);
}

void NoteChannel::SetInstrumentNumber(int32_t instrument)
{
    instrument_ = instrument;
    NoteEvent event{NoteEvent::Instrument, 0, 0, instrument};
    events_.push_back(event);
    owner_->Send(channel_, event);
}

std::unique_ptr<NoteAllocator> NoteAllocator::OpenDefault()
{
    std::unique_ptr<NoteAllocator> allocator(new NoteAllocator);
    allocator->synth_ = OpenSynth();
    return allocator;
}

NoteAllocator::~NoteAllocator()
{
    if (Synth* s = synth_) {
        // The order matters: the driver reads from the synth and the synth uses the settings, so
        // each goes before what it depends on. The library is closed last because the delete
        // functions live in it.
        s->deleteDriver(s->driver);
        s->deleteSynth(s->synth);
        s->deleteSettings(s->settings);
        dlclose(s->library);
        delete s;
    }
}

std::unique_ptr<NoteChannel> NoteAllocator::NewNoteChannel(int32_t polyphony, double, int32_t instrument)
{
    if (polyphony < 1) return nullptr;
    // MIDI channel 10 is percussion: the instruments take the other fifteen.
    int32_t channel = nextChannel_++ % 15;
    if (channel >= 9) ++channel;
    return std::unique_ptr<NoteChannel>(new NoteChannel(this, channel, instrument));
}

void NoteAllocator::Send(int32_t channel, const NoteEvent& event)
{
    Synth* s = synth_;
    if (!s) return;
    if (event.kind == NoteEvent::Instrument) {
        // Instruments count from 1 but programs from 0, so 1 becomes 0 and 128 becomes 127. The
        // mask keeps other numbers in range: 129 wraps to 0.
        s->programChange(s->synth, channel, (event.instrument - 1) & 0x7F);
    } else if (event.velocity > 0) {
        // Velocity is capped while pitch wraps: velocity 200 plays as 127, pitch 128 as 0. The
        // recorded event keeps the numbers as given.
        s->noteon(s->synth, channel, event.pitch & 0x7F, event.velocity > 127 ? 127 : event.velocity);
    } else {
        s->noteoff(s->synth, channel, event.pitch & 0x7F);
    }
}

} // namespace platform::quicktime
