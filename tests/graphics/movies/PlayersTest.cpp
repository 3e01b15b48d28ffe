// The media controls: NotePlayer over the note allocator, and MoviePlayer
// with its pane, its controller, its events and its bound parts.
#include <gtest/gtest.h>

#include <ombrix/movies.h>

#include <gst/gst.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../GraphicsTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/movies/MovieObject.h"
#include "graphics/movies/Players.h"
#include "platform/quicktime/Movie.h"
#include "platform/quicktime/MovieController.h"
#include "platform/quicktime/NoteAllocator.h"
#include "platform/sound/AudioOutput.h"
#include "text/String.h"
#include "app/EventPump.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace qt = platform::quicktime;

// The handlers are plain functions that receive just the sending object, so they record into this
// shared list. It lives as long as the process, which is why SetUp empties it.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}
void OnPlay(RuntimeObject*) { Events().push_back("Play"); }
void OnStop(RuntimeObject*) { Events().push_back("Stop"); }
void OnSize(RuntimeObject*) { Events().push_back("ControllerSizeChanged"); }

// A subclass as compiled code makes one, with handlers for the named events.
RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::vector<std::pair<const char*, RuntimeCode>> handlers)
{
    // The base's own counts are passed on, so the subclass has the same methods, events and
    // properties and adds none.
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    // With the same instance size, an instance of the subclass can be used as the base's object
    // struct, as MakePlayer does.
    cls->instanceSize = base->instanceSize;
    // Names must match exactly. A name the class does not have is passed over in silence, so a
    // misspelt one shows up only as an event missing from the list.
    for (auto& [event, code] : handlers)
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0)
                cls->events.entries[i].vector = code;
    return cls;
}

// Both are filled in SetUpTestSuite and stay null before it; the tests create their players from
// them.
RuntimeClass* gNotePlayer = nullptr;
RuntimeClass* gMoviePlayer = nullptr;

// A second of 160 x 120 JPEG frames in a QuickTime file, made with GStreamer.
std::string MakeMovie()
{
    // Made on the first call and kept, an empty string after a failure included. The test that
    // needs the file asserts that the path is not empty.
    static const std::string path = [] {
        // The prefix differs from that of the other movie tests, so the two files can exist side
        // by side in one process.
        std::string file = (std::filesystem::temp_directory_path() /
                            ("ombrix-player-" + std::to_string(getpid()) + ".mov"))
                               .string();
        const std::string description =
            "videotestsrc num-buffers=30 ! video/x-raw,width=160,height=120,framerate=30/1 ! jpegenc ! qtmux ! "
            "filesink location=" + file;
        GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
        if (!pipeline) return std::string();
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        GstMessage* message =
            gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        // A timeout returns a null message and counts as a failure, just like a posted error.
        const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message) gst_message_unref(message);
        gst_object_unref(bus);
        // The file is closed on the way to the NULL state, which an element must reach before its
        // last reference is dropped.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return ok ? file : std::string();
    }();
    return path;
}

// The classes are registered once for the suite, and each test starts with an empty event list.
// Players come from MakePlayer and go through Dispose, because object and pane have to be released
// separately.
class PlayersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform::sound::UseNullSinkWithManualClock();
        graphics_test::RegisterLanguageClasses();
        // Other tests in the same process may have registered a Movie class already, so one is
        // made only where the lookup finds none.
        if (!LookupObjectDefinition(MovieClass())) {
            RuntimeClass* movie = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
            movie->name = StringFromCString("Movie");
            movie->instanceSize = int32_t(sizeof(MovieObject));
            movie->finalizer = RuntimeMovieDestructor;
        }
        // The result is not kept: the call is made for its effect, ahead of the player classes
        // looked up below.
        PluginLookupObjectDefinition(ControlClass());
        RuntimeClass* action = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        action->name = StringFromCString("MoviePlayerAction");
        action->instanceSize = int32_t(sizeof(MoviePlayerActionObject));
        action->finalizer = mediaActionDestructor;
        gNotePlayer = PluginLookupObjectDefinition(NotePlayerClass());
        // Players are made from a subclass because the tests need handlers on these three events
        // to see them raised.
        gMoviePlayer = Subclass("TestPlayer", PluginLookupObjectDefinition(MoviePlayerClass()),
                                {{"Play", RuntimeCode(&OnPlay)},
                                 {"Stop", RuntimeCode(&OnStop)},
                                 {"ControllerSizeChanged", RuntimeCode(&OnSize)}});
    }
    void SetUp() override
    {
        if (!qt::QuickTimePresent()) GTEST_SKIP() << "GStreamer's elements are missing";
        Events().clear();
    }

    // A visible player of the bounds with the movie (nil: none), its pane made
    // (in the window pane, when one is given).
    MoviePlayerObject* MakePlayer(Rect bounds, RuntimeObject* movie, int32_t controller = 2, Window* window = nullptr)
    {
        // The order matters: window, bounds, visibility, controller kind and movie are all set
        // before MediaCreatePane, which makes the pane for the player as it then stands.
        RuntimeObject* o = RuntimeNewObject(gMoviePlayer);
        // The runtime header is the first thing in the control, and the control the first thing in
        // the player, so one address serves as both.
        auto* player = reinterpret_cast<MoviePlayerObject*>(o);
        player->control.mWindowPane = window;
        player->control.mBounds = bounds;
        player->control.mVisible = 1;
        // The tests below use 0 for no controller, 1 for the badge and 2 for the standard bar.
        player->controller = controller;
        if (movie) mediaMovieSetter(o, 0, movie);
        MediaCreatePane(o);
        return player;
    }
    static void Dispose(MoviePlayerObject* player)
    {
        // The pane is taken out of the object first, so the destructor run by the unlock finds
        // none, and is deleted afterwards. The player must not be touched after this call.
        SubPane* pane = player->control.mImp;
        player->control.mImp = nullptr;
        RuntimeUnlockObject(&player->control.header);
        delete pane;
    }
};

// Traces which setter calls reach the channel, as the property and the channel start from
// different instrument numbers.
TEST_F(PlayersTest, ANotePlayerRecordsItsNotesAndInstrumentChanges)
{
    RuntimeObject* o = RuntimeNewObject(gNotePlayer);  // runs the constructor
    // The channel belongs to the player, so this pointer is good only until the unlock at the end.
    qt::NoteChannel* channel = NotePlayerChannel(o);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(intGetter(o, offsetof(NotePlayerObject, instrument)), 0);
    EXPECT_EQ(channel->Instrument(), 1);  // the channel starts on instrument 1
    notePlayerInstrumentSetter(o, 0, 0);   // unchanged: nothing is sent
    EXPECT_TRUE(channel->Events().empty());
    // The setter compares with the property, still 0, and not with the channel. So 1 is sent
    // although the channel already stands on instrument 1.
    notePlayerInstrumentSetter(o, 0, 1);
    notePlayerPlayNote(o, 60, 100);
    // Velocity 0 ends the note, as in MIDI, and is recorded like any other note.
    notePlayerPlayNote(o, 60, 0);
    // Fatal, because the lines below index the three events.
    ASSERT_EQ(channel->Events().size(), 3u);
    EXPECT_EQ(channel->Events()[0].kind, qt::NoteEvent::Instrument);
    EXPECT_EQ(channel->Events()[0].instrument, 1);
    EXPECT_EQ(channel->Events()[1].pitch, 60);
    EXPECT_EQ(channel->Events()[1].velocity, 100);
    EXPECT_EQ(channel->Events()[2].velocity, 0);
    NotePlayerTock();
    RuntimeUnlockObject(o);  // the destructor disposes of the channel
}

// One player goes through its whole life: size, volume, position, events, bound parts, drawing and
// disposal.
TEST_F(PlayersTest, AMoviePlayerPlaysStopsAndReportsItsMovie)
{
    const std::string path = MakeMovie();
    ASSERT_FALSE(path.empty());
    RuntimeObject* movie = openURLMovie(string(("file://" + path).c_str()).Storage());
    ASSERT_NE(movie, nullptr);
    // Top, left, bottom, right: 160 wide and 136 high, which is the 120 of the picture plus the 16
    // of the bar.
    MoviePlayerObject* player = MakePlayer(Rect{10, 20, 146, 180}, movie);
    RuntimeObject* o = &player->control.header;
    RuntimeUnlockObject(movie);  // the player holds it

    EXPECT_EQ(mediaControllerWidthGetter(o, 0), 160);
    EXPECT_EQ(mediaControllerHeightGetter(o, 0), 136);
    EXPECT_NE(mediaMovieControllerGetter(o, 0), 0);
    EXPECT_EQ(WMPMovieControllerGetter(o, 0), nullptr);
    EXPECT_NEAR(MediaDurationGetter(o, 0), 1.0, 0.01);

    // The volume is held within 0 to 256: 300 is read back as 256 and -1 as 0, while 128 and both
    // ends pass unchanged.
    struct VolumeCase {
        int32_t set, read;
    } volumes[] = {{300, 256}, {-1, 0}, {128, 128}, {256, 256}};
    for (const VolumeCase& v : volumes) {
        MediaVolumeSetter(o, 0, v.set);
        EXPECT_EQ(MediaVolumeGetter(o, 0), v.read) << v.set;
    }
    // Positions are in seconds, so 0.5 is the middle of the one-second movie. A negative one is
    // taken as the start.
    MediaPositionSetter(o, 0, 0.5);
    EXPECT_NEAR(MediaPositionGetter(o, 0), 0.5, 0.05);
    MediaPositionSetter(o, 0, -3);
    EXPECT_NEAR(MediaPositionGetter(o, 0), 0, 0.05);

    RuntimeMediaPlay(o);
    RuntimeMediaStop(o);
    // The whole list is compared, so an event raised twice, or a size event on the way, would fail
    // here too.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Play", "Stop"}));

    // Looping: a new value reaches the controller; the same value sends nothing.
    auto* controller = reinterpret_cast<qt::MovieController*>(mediaMovieControllerGetter(o, 0));
    mediaControllerLoopingSetter(o, 0, 1);
    EXPECT_TRUE(controller->Looping());
    mediaControllerPalindromeSetter(o, 0, 1);
    EXPECT_TRUE(controller->Palindrome());

    // Bound parts, names compared ignoring case.
    Events().clear();
    // Each part found is an object the test must unlock; a name that is not known gives nil.
    RuntimeObject* play = mediaGetBoundPart(o, string("GETPLAYACTION").Storage());
    RuntimeObject* stop = mediaGetBoundPart(o, string("getStopAction").Storage());
    ASSERT_NE(play, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(mediaGetBoundPart(o, string("getPauseAction").Storage()), nullptr);
    // The action leads back to its player, so performing it raises the same events as the direct
    // calls above.
    mediaActionPerformAction(play);
    mediaActionPerformAction(stop);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Play", "Stop"}));
    RuntimeUnlockObject(play);
    RuntimeUnlockObject(stop);

    // The pane draws the movie's frame and the controller's bar.
    graphics_test::Canvas canvas(200, 160);
    player->control.mImp->Redraw(canvas.g());
    canvas.Save("movie-player");
    // The point lies inside the picture, which covers 20 to 180 across and 10 to 130 down. Any
    // colour but white will do, as the exact one depends on the JPEG decoder.
    EXPECT_NE(canvas.At(100, 60), graphics_test::kWhite);
    // 138 lies in the bar, between 130 and 146.
    EXPECT_TRUE(graphics_test::Near(canvas.At(100, 138), 0xDDDDDD, 2));
    Dispose(player);
    // Disposing of the player must also take its movie off the list of loaded ones, which is
    // shared by all players.
    EXPECT_EQ(LoadedMovies(), nullptr);
}

// Without a movie the controller takes its width from the player's bounds, 200 here, and is just
// the 16 of its bar in height.
TEST_F(PlayersTest, AnEmptyPlayerShowsAStripAlongItsBottom)
{
    MoviePlayerObject* player = MakePlayer(Rect{0, 0, 100, 200}, nullptr);
    RuntimeObject* o = &player->control.header;
    EXPECT_EQ(mediaControllerWidthGetter(o, 0), 200);
    EXPECT_EQ(mediaControllerHeightGetter(o, 0), 16);
    EXPECT_EQ(MediaDurationGetter(o, 0), 0);
    graphics_test::Canvas canvas(200, 100);
    player->control.mImp->Redraw(canvas.g());
    canvas.Save("empty-movie-player");
    EXPECT_EQ(canvas.At(100, 50), 0x2323FF);      // the empty player's fill
    EXPECT_EQ(canvas.At(0, 50), graphics_test::kBlack);  // its frame
    Dispose(player);

    // Without a pane nothing is there to ask.
    RuntimeObject* bare = RuntimeNewObject(gMoviePlayer);
    // This player never went through MediaCreatePane. The getters answer 0, and playing raises no
    // event instead of failing.
    EXPECT_EQ(MediaVolumeGetter(bare, 0), 0);
    EXPECT_EQ(MediaPositionGetter(bare, 0), 0);
    RuntimeMediaPlay(bare);
    EXPECT_TRUE(Events().empty());
    RuntimeUnlockObject(bare);
}

// A closing window unloads the movies of its players and of no other.
TEST_F(PlayersTest, AClosingWindowUnloadsItsPlayersMovies)
{
    // Window code reaches the function through this table, so the hook has to be in place for a
    // closing window to unload anything.
    EXPECT_EQ(GetPaneControlServices().killWindowMovies, &KillWindowMovies);
    auto* closing = new Window(Rect{10, 10, 210, 310});
    auto* other = new Window(Rect{20, 20, 220, 320});
    // Two players in the closing window, one in another and one in no window at all, so that
    // unloading too little and unloading too much both show.
    MoviePlayerObject* a = MakePlayer(Rect{0, 0, 100, 200}, nullptr, 2, closing);
    MoviePlayerObject* b = MakePlayer(Rect{100, 0, 200, 200}, nullptr, 2, closing);
    MoviePlayerObject* c = MakePlayer(Rect{0, 0, 100, 200}, nullptr, 2, other);
    MoviePlayerObject* d = MakePlayer(Rect{0, 0, 100, 200}, nullptr);
    // An empty player counts as loaded as well: it has an entry for its pane even without a file.
    auto loaded = [](MoviePlayerObject* p) { return FindPaneMovie(p->control.mImp) != nullptr; };
    ASSERT_TRUE(loaded(a) && loaded(b) && loaded(c) && loaded(d));

    // The player without a window has a null window pointer too, and a null argument must not be
    // taken to mean that one.
    KillWindowMovies(nullptr);
    EXPECT_TRUE(loaded(a) && loaded(b) && loaded(c) && loaded(d));
    KillWindowMovies(closing);
    EXPECT_FALSE(loaded(a));
    EXPECT_FALSE(loaded(b));
    EXPECT_TRUE(loaded(c));
    EXPECT_TRUE(loaded(d));
    // The unloaded players answer as players without a movie.
    EXPECT_EQ(mediaControllerHeightGetter(&a->control.header, 0), 0);
    EXPECT_EQ(getMoviePlayerController(&b->control.header), 0);
    EXPECT_EQ(mediaControllerHeightGetter(&c->control.header, 0), 16);
    KillWindowMovies(closing);  // nothing left there
    EXPECT_TRUE(loaded(c) && loaded(d));

    // Players already unloaded go through the same disposal as the rest. The windows are deleted
    // after them, since the players still point to them.
    for (MoviePlayerObject* p : {a, b, c, d}) Dispose(p);
    EXPECT_EQ(LoadedMovies(), nullptr);
    delete closing;
    delete other;
}

// Update events go to the controllers of players that show one; a key the
// pane does not use is offered as the current event.
TEST_F(PlayersTest, UpdateEventsAreOfferedToTheControllersShown)
{
    // The three players differ only in the controller kind, so differing counts must come from
    // that.
    MoviePlayerObject* none = MakePlayer(Rect{0, 0, 100, 200}, nullptr, 0);
    MoviePlayerObject* badge = MakePlayer(Rect{0, 0, 100, 200}, nullptr, 1);
    MoviePlayerObject* standard = MakePlayer(Rect{0, 0, 100, 200}, nullptr, 2);
    // Reads through the pointer without a check: even the player that shows no controller has one
    // to ask.
    auto offered = [](MoviePlayerObject* p) { return FindPaneMovieController(p->control.mImp)->UpdateEventsOffered(); };

    ClassicEvent update;
    // Classic Mac OS event codes: 6 is an update and 3 a key press.
    update.what = 6;
    ClassicEvent key;
    key.what = 3;
    key.message = 'a';
    // Being offered an event is not the same as using it: the answer is false, yet the counts
    // below rise.
    EXPECT_FALSE(MovieEvent(&update));  // the controllers draw themselves with their pane
    EXPECT_FALSE(MovieEvent(&key));
    EXPECT_FALSE(MovieEvent(nullptr));
    EXPECT_EQ(offered(none), 0);
    // Three calls were made but the count is 1, so neither the key nor the null event is counted
    // as an update.
    EXPECT_EQ(offered(badge), 1);
    EXPECT_EQ(offered(standard), 1);

    // The current event is shared by the whole process, so it is put back at the end for the tests
    // that follow.
    const ClassicEvent saved = CurrentPumpedEvent();
    SetCurrentPumpedEvent(update);
    // The pane goes by the current event and not by the key passed in. As that event is still an
    // update, the standard controller's count goes from 1 to 2.
    EXPECT_FALSE(standard->control.mImp->HandleKeyPress('a', 0, 0));
    EXPECT_EQ(offered(standard), 2);
    EXPECT_EQ(offered(none), 0);
    SetCurrentPumpedEvent(key);
    EXPECT_FALSE(badge->control.mImp->HandleKeyPress('a', 0, 0));
    EXPECT_EQ(offered(badge), 2);
    SetCurrentPumpedEvent(saved);

    for (MoviePlayerObject* p : {none, badge, standard}) Dispose(p);
}

} // namespace
