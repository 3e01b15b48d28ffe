// The NotePlayer control: single notes on a General MIDI instrument through
// the shared note allocator, which the first live player opens and the
// last one closes. It has no pane.
#include <ombrix/controls.h>

#include <memory>

#include "core/classes/ClassDefinition.h"
#include "graphics/movies/Players.h"
#include "platform/quicktime/Movie.h"
#include "platform/quicktime/NoteAllocator.h"

namespace qt = platform::quicktime;

namespace {

// Owned here as a raw pointer: the constructor opens it on demand and the destructor deletes it
// when the count reaches zero. It stays null while QuickTime is absent or the open fails, so users
// test it first.
qt::NoteAllocator* noteComponent = nullptr;
int32_t notePlayerCount = 0;

ParamRow sPlayNoteParams[] = {{.name = "pitch", .parameterType = &integerType},
                              {.name = "velocity", .parameterType = &integerType}};
MethodRow sNotePlayerMethods[] = {
    {.name = "PlayNote", OX_PARAMS(sPlayNoteParams), .method = OX_IMPL(notePlayerPlayNote)},
};
PropertyRow sNotePlayerProperties[] = {
    {.name = "Instrument", .type = &integerType,
     OX_FIELD(intGetter, notePlayerInstrumentSetter, NotePlayerObject, instrument)},
};
EventInstanceRow sNotePlayerHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(NilCreatePane)}};

NotePlayerObject* Player(RuntimeObject* object) { return reinterpret_cast<NotePlayerObject*>(object); }

} // namespace

ObjectDefinition* NotePlayerClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "NotePlayer",
                                     .super = ControlClass(),
                                     .objectSize = sizeof(NotePlayerObject),
                                     .initializer = OX_IMPL(RuntimeNotePlayerConstructor),
                                     .finalizer = OX_IMPL(RuntimeNotePlayerDestructor),
                                     .methods = sNotePlayerMethods,
                                     .properties = sNotePlayerProperties,
                                     .eventInstances = sNotePlayerHandlers,
                                 });
    return &sDefinition;
}

// The one gate to a player's channel: a nil object or a cleared valid flag gives nullptr, which
// makes playing a note or changing the instrument silently skip the sound.
qt::NoteChannel* NotePlayerChannel(RuntimeObject* object)
{
    return object && Player(object)->valid ? Player(object)->channel : nullptr;
}

extern "C" OMBRIX_API void RuntimeNotePlayerConstructor(RuntimeObject* object)
{
    if (!object) return;
    NotePlayerObject* player = Player(object);
    // Returning here also skips the count, so a second call on a player with a channel neither
    // leaks that channel nor keeps the allocator open for good.
    if (player->channel) return;  // constructed already
    if (qt::QuickTimePresent()) {
        // After a failed open the pointer is still null, so the next player constructed tries
        // again.
        if (!noteComponent) noteComponent = qt::NoteAllocator::OpenDefault().release();
        if (noteComponent) {
            // Polyphony 4, typical polyphony 1.0, General MIDI instrument 1.
            std::unique_ptr<qt::NoteChannel> channel = noteComponent->NewNoteChannel(4, 1.0, 1);
            player->channel = channel.release();
            player->valid = player->channel != nullptr;
        }
    }
    // Counted even when no channel was obtained, because the destructor decrements for every
    // non-nil object.
    ++notePlayerCount;
}

extern "C" OMBRIX_API void RuntimeNotePlayerDestructor(RuntimeObject* object)
{
    if (!object) return;
    NotePlayerObject* player = Player(object);
    // The channel is deleted before the count is dropped, since the last player goes on to delete
    // the allocator that made it.
    if (player->valid) delete player->channel;
    player->channel = nullptr;
    player->valid = 0;
    // With two players, the first destruction takes the count from 2 to 1 and keeps the allocator;
    // the second reaches 0 and closes it. Resetting the pointer lets a later player open a new
    // one.
    if (--notePlayerCount == 0) {
        delete noteComponent;
        noteComponent = nullptr;
    }
}

extern "C" OMBRIX_API void notePlayerPlayNote(RuntimeObject* object, int32_t pitch, int32_t velocity)
{
    if (qt::NoteChannel* channel = NotePlayerChannel(object)) channel->PlayNote(pitch, velocity);
}

extern "C" OMBRIX_API void notePlayerInstrumentSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    NotePlayerObject* player = Player(object);
    if (value == player->instrument) return;
    // Stored before the channel is looked up, so the property keeps the new value even on a player
    // without a channel.
    player->instrument = value;
    if (qt::NoteChannel* channel = NotePlayerChannel(object)) channel->SetInstrumentNumber(value);
}

// Gives the shared allocator its processing time, one call serving all players; does nothing while
// none is open.
extern "C" OMBRIX_API void NotePlayerTock()
{
    if (noteComponent) noteComponent->Task();
}
