// Movies: a short movie made with GStreamer's own elements, opened and
// played headless into an appsink through the movie stand-in and its
// controller; the language's Movie objects; what is sniffed from bytes and URLs.
#include <gtest/gtest.h>

#include <ombrix/movies.h>

#include <gst/gst.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../GraphicsTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "files/mac/FolderItemImpMac2.h"
#include "graphics/movies/MovieObject.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/quicktime/Movie.h"
#include "platform/quicktime/MovieController.h"
#include "platform/quicktime/MovieSniff.h"
#include "platform/sound/AudioOutput.h"
#include "text/String.h"

namespace {

namespace fs = std::filesystem;
namespace qt = platform::quicktime;

// One second of 160 x 120 SMPTE bars at 30 frames a second, JPEG in a
// QuickTime file, with a second of a 440 Hz tone; made once for the run.
const std::string& TestMovie()
{
    // The static is filled on the first call, and later calls return the same path without
    // encoding again. A failure is kept the same way: the empty string stays for the rest of the
    // process, and SetUp fails on it.
    static const std::string path = [] {
        // The process id in the name keeps two runs at the same time from writing to one file.
        std::string file =
            (fs::temp_directory_path() / ("ombrix-movie-" + std::to_string(getpid()) + ".mov")).string();
        // Both branches last one second and meet in the muxer called mux: 30 frames at 30 a
        // second, and 10 buffers of 4410 samples, which is 44100 samples at 44100 Hz. The duration
        // test relies on this length.
        const std::string description =
            "videotestsrc num-buffers=30 pattern=smpte ! video/x-raw,width=160,height=120,framerate=30/1 ! "
            "jpegenc ! qtmux name=mux ! filesink location=" + file +
            " audiotestsrc num-buffers=10 samplesperbuffer=4410 freq=440 ! "
            "audio/x-raw,rate=44100,channels=1,format=S16LE ! mux.";
        GError* error = nullptr;
        GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
        if (!pipeline) {
            if (error) g_error_free(error);
            return std::string();
        }
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        // Blocks until the stream has ended, an error is posted or 30 seconds are over; a timeout
        // gives null and counts as failure. The end of stream matters because the muxer completes
        // the file's index there, and a file cut off earlier could not be opened as a movie.
        GstMessage* message = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND,
                                                         GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message) gst_message_unref(message);
        gst_object_unref(bus);
        // An element must be in the NULL state before its last reference goes. The change also
        // closes the file, so it is complete before its path is handed out.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return ok ? file : std::string();
    }();
    return path;
}

// Waits for the condition while the controller gets its idle time; false
// when it does not come within a generous bound (the test then fails).
template <typename Condition>
bool WaitFor(Condition condition, qt::MovieController* controller = nullptr)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the deadline, so one that already holds returns true at once,
    // without an Idle call.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (controller) controller->Idle();
        // Microseconds: 5 ms between passes, short against the 33 ms of a frame, so the wait
        // notices progress soon without spinning.
        g_usleep(5000);
    }
    return true;
}

// Sound output and the Movie class are set up once for the suite; the two checks in SetUp run
// before each test. Missing GStreamer elements skip a test, while a movie that cannot be made
// fails it.
class MovieTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Chosen before a test opens a movie, so that playing the tone needs no sound device.
        platform::sound::UseNullSinkWithManualClock();
        graphics_test::RegisterLanguageClasses();
        // A bare class is enough, since the tests call the getters as plain functions and not
        // through the class. The instance size must cover the whole MovieObject, because AsMovie
        // reaches its fields in the instance, and the finalizer is what cleans up after the last
        // unlock.
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        c->name = StringFromCString("Movie");
        c->instanceSize = int32_t(sizeof(MovieObject));
        c->finalizer = RuntimeMovieDestructor;
    }
    void SetUp() override
    {
        // The skip returns from SetUp, so neither the encoding below nor the test body runs
        // without the elements.
        if (!qt::QuickTimePresent()) GTEST_SKIP() << "GStreamer's elements are missing";
        // A fatal failure here also keeps the body from running, so the tests may use the path
        // without checking it again.
        ASSERT_FALSE(TestMovie().empty()) << "the test movie could not be made";
    }
};

// Nothing is played here: size, duration and the first frame must be there as soon as the file is
// open.
TEST_F(MovieTest, AMovieHasItsBoxDurationTimeScaleAndFirstFrame)
{
    auto movie = qt::Movie::OpenFile(TestMovie());
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->IsEmpty());
    EXPECT_EQ(movie->Width(), 160);
    EXPECT_EQ(movie->Height(), 120);
    EXPECT_EQ(movie->TimeScale(), 600);
    // One second at a time scale of 600 units a second is 600; two units of slack allow for
    // rounding in the file's own time scales.
    EXPECT_NEAR(double(movie->Duration()), 600, 2);
    // Rates are 16.16 fixed point, so 0x10000 is 1.0, normal speed, and 0 is stopped.
    EXPECT_EQ(movie->PreferredRate(), 0x10000);
    EXPECT_EQ(movie->Rate(), 0);
    platform::quartz::ImageRef frame = movie->CurrentFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 160);
    EXPECT_EQ(frame->Height(), 120);
}

// One controller is driven through volume, seek, play, stop and clicks while a filter records what
// it sees. The list compared at the end depends on the exact order of these calls, so a new
// DoAction in between needs an entry there too.
TEST_F(MovieTest, TheControllerPlaysStopsSeeksAndSetsTheVolumeThroughItsFilter)
{
    auto movie = qt::Movie::OpenFile(TestMovie());
    ASSERT_TRUE(movie);
    // The rectangle is empty: just its top left corner counts, and the size comes from the movie.
    // The controller gets a plain pointer, so the movie is declared first and destroyed last.
    qt::MovieController controller(movie.get(), {10, 20, 10, 20}, qt::kTopLeftMovie);
    // The standard controller: the movie at the top left with the bar below.
    EXPECT_EQ(controller.Bounds().top, 10);
    EXPECT_EQ(controller.Bounds().left, 20);
    EXPECT_EQ(controller.Bounds().Width(), 160);
    EXPECT_EQ(controller.Bounds().Height(), 120 + 16);
    // The picture starts at 10 and is 120 high, so the bar begins at 130.
    EXPECT_EQ(controller.BarRect().top, 130);

    // Static, so that the filter, a lambda without captures, can reach it. It is cleared because a
    // repeated run in the same process would find the old entries.
    static std::vector<std::pair<int16_t, intptr_t>> seen;
    seen.clear();
    controller.SetActionFilter(
        [](qt::MovieController*, int16_t action, void* params, intptr_t) {
            // The parameter is kept as a number because some actions carry a value in the pointer
            // itself and others an address. Returning false lets the controller go on and carry
            // out the action, as the volume read back below shows.
            seen.emplace_back(action, reinterpret_cast<intptr_t>(params));
            return false;
        },
        0);

    // Setting passes the volume itself in the pointer; getting passes the address of an int16_t to
    // write to.
    controller.DoAction(qt::kActionSetVolume, reinterpret_cast<void*>(intptr_t(128)));
    int16_t volume = 0;
    controller.DoAction(qt::kActionGetVolume, &volume);
    EXPECT_EQ(volume, 128);

    // 300 units at 600 a second is half a second. The slack of 20 units is one frame at 30 frames
    // a second, since a seek may land on a neighbouring frame.
    qt::TimeRecord half{300, 600, nullptr};
    controller.DoAction(qt::kActionGoToTime, &half);
    int32_t scale = 0;
    EXPECT_NEAR(double(controller.CurrentTime(&scale)), 300, 20);
    EXPECT_EQ(scale, 600);

    // The counter runs on over the movie's life, so it is compared with its value before playing.
    // More than before + 2 means at least three new frames, which a single frame left over from
    // the seek cannot reach.
    const uint64_t before = movie->FramesTaken();
    controller.DoAction(qt::kActionPlay, reinterpret_cast<void*>(intptr_t(movie->PreferredRate())));
    EXPECT_EQ(movie->Rate(), 0x10000);
    EXPECT_TRUE(WaitFor([&] { return movie->CurrentFrame() && movie->FramesTaken() > before + 2; }, &controller));
    // Stopping has no action of its own here: it is a play at rate 0, which the null pointer
    // carries.
    controller.DoAction(qt::kActionPlay, nullptr);
    EXPECT_EQ(movie->Rate(), 0);
    EXPECT_GT(controller.CurrentTime(nullptr), 300);

    // A click on the play button plays; the filter sees every action once.
    const qt::ControllerRect bar = controller.BarRect();
    // Four units in from the bar's corner, at (24, 134), lies the play button. The same click
    // starts a stopped movie and stops a running one.
    EXPECT_TRUE(controller.Click(bar.left + 4, bar.top + 4, 0, 0));
    EXPECT_EQ(movie->Rate(), 0x10000);
    EXPECT_TRUE(controller.Click(bar.left + 4, bar.top + 4, 0, 0));
    EXPECT_EQ(movie->Rate(), 0);
    // The point lies outside the bounds, which begin at (20, 10). The click is refused and must
    // leave no action in the list.
    EXPECT_FALSE(controller.Click(0, 0, 0, 0));
    // The two clicks show up as play actions with rate 0x10000 and then 0, just like those sent by
    // DoAction. For the volume query and the seek the entry is the address of the local variable
    // passed.
    const std::vector<std::pair<int16_t, intptr_t>> expected = {
        {qt::kActionSetVolume, 128}, {qt::kActionGetVolume, reinterpret_cast<intptr_t>(&volume)},
        {qt::kActionGoToTime, reinterpret_cast<intptr_t>(&half)}, {qt::kActionPlay, 0x10000},
        {qt::kActionPlay, 0}, {qt::kActionPlay, 0x10000}, {qt::kActionPlay, 0},
    };
    EXPECT_EQ(seen, expected);
}

// The same start near the end is played twice, first without looping and then with it.
TEST_F(MovieTest, AMovieThatEndsStopsOrLoops)
{
    auto movie = qt::Movie::OpenFile(TestMovie());
    ASSERT_TRUE(movie);
    // Without a visible bar the height is the picture's 120 alone, not 136.
    qt::MovieController controller(movie.get(), {}, qt::kTopLeftMovie | qt::kNotVisible);
    EXPECT_EQ(controller.Bounds().Height(), 120);  // no bar
    // 560 of 600 leaves 40 units, about 67 ms or two frames, so the end comes soon after the
    // start.
    qt::TimeRecord nearEnd{560, 600, nullptr};
    controller.DoAction(qt::kActionGoToTime, &nearEnd);
    controller.DoAction(qt::kActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
    // No stop is sent, so a rate of 0 can come only from the movie reaching its end.
    EXPECT_TRUE(WaitFor([&] { return movie->Rate() == 0; }, &controller));

    controller.DoAction(qt::kActionSetLooping, reinterpret_cast<void*>(intptr_t(1)));
    // The first run left the movie at its end, so it must be moved back before it can play again.
    controller.DoAction(qt::kActionGoToTime, &nearEnd);
    controller.DoAction(qt::kActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
    // Play began at 560, so a time below 300 means the movie has wrapped round, and a rate other
    // than 0 that it is still running. The first half of the loop lasts half a second, long enough
    // for the 5 ms polling to catch it.
    EXPECT_TRUE(WaitFor([&] { return controller.CurrentTime(nullptr) < 300 && movie->Rate() != 0; }, &controller));
    controller.DoAction(qt::kActionPlay, nullptr);
}

// An empty movie stands in for the file here, because flags, switches and bounds need no picture.
TEST_F(MovieTest, ControllerFlagsAndTheEmptyMovie)
{
    auto empty = qt::Movie::Empty();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_EQ(empty->Duration(), 0);
    EXPECT_FALSE(empty->CurrentFrame());
    qt::MovieController controller(empty.get(), {84, 0, 100, 200}, qt::kTopLeftMovie);
    EXPECT_EQ(controller.DoAction(qt::kActionSetFlags, reinterpret_cast<void*>(intptr_t(qt::kSuppressMovieFrame |
                                                                                           qt::kSuppressSpeakerButton))),
              0);
    // Both flags arrive together: their bits make up the 5 read back.
    EXPECT_EQ(controller.Flags(), 5);
    // A null parameter is the value 0, so this switches dragging off.
    controller.DoAction(qt::kActionSetDragEnabled, nullptr);
    EXPECT_FALSE(controller.DragEnabled());
    controller.DoAction(qt::kActionSetLoopIsPalindrome, reinterpret_cast<void*>(intptr_t(1)));
    EXPECT_TRUE(controller.Palindrome());
    // An action the controller does not know is answered with -50, the classic Mac OS parameter
    // error, where a known one gave 0 above.
    EXPECT_EQ(controller.DoAction(9999, nullptr), -50);
    controller.DoAction(qt::kActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));  // nothing to play
    EXPECT_EQ(controller.CurrentTime(nullptr), 0);

    static int sizeChanges = 0;
    sizeChanges = 0;
    controller.SetActionFilter(
        [](qt::MovieController*, int16_t action, void*, intptr_t) {
            // The comparison adds 1 for a size change and 0 for other actions, so the filter may
            // see more actions without disturbing the count.
            sizeChanges += action == qt::kActionControllerSizeChanged;
            return false;
        },
        0);
    // Moving both edges by 5 keeps the height, so no size change is reported; widening by 10
    // afterwards reports exactly one.
    qt::ControllerRect moved = controller.Bounds();
    moved.top += 5;
    moved.bottom += 5;
    controller.SetBounds(moved);
    EXPECT_EQ(sizeChanges, 0);
    moved.right += 10;
    controller.SetBounds(moved);
    EXPECT_EQ(sizeChanges, 1);
}

// Movie objects are made in three ways: from a URL, from a folder item and from a movie handed
// over directly. Each one returned belongs to the caller, who unlocks it.
TEST_F(MovieTest, MovieObjectsOfURLsAndFiles)
{
    const std::string url = "file://" + TestMovie();
    RuntimeObject* movie = openURLMovie(string(url.c_str()).Storage());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movieWidthGetter(movie, 0), 160);
    EXPECT_EQ(movieHeightGetter(movie, 0), 120);
    EXPECT_EQ(movieBaseWidthGetter(movie, 0), 160);
    EXPECT_NE(movieHandleGetter(movie, 0), 0);
    EXPECT_NE(AsMovie(movie)->url, nullptr);
    RuntimeUnlockObject(movie);

    FolderItemImp* item = FolderItemImpMac2::ConstructFromPOSIXPath(TestMovie());
    ASSERT_NE(item, nullptr);
    RuntimeObject* opened = OpenFolderItemAsMovie(item);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(movieHeightGetter(opened, 0), 120);
    EXPECT_NE(AsMovie(opened)->file, nullptr);
    RuntimeUnlockObject(opened);
    // The item stays the test's own and is deleted after the object opened from it is gone.
    delete item;

    // The plug-in calls.
    EXPECT_TRUE(OMBRenterMovies());
    // release() gives the movie up to the new object, so the test must not delete it. The 7 and
    // the true come back as the movieFile and addAsNewResource fields.
    RuntimeObject* built = buildMovie(qt::Movie::OpenFile(TestMovie()).release(), 7, true);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(AsMovie(built)->movieFile, 7);
    EXPECT_EQ(AsMovie(built)->addAsNewResource, 1);
    EXPECT_EQ(movieWidthGetter(built, 0), 160);
    markMovieDirty(built);
    EXPECT_EQ(AsMovie(built)->changed, 1);
    // The width falls from 160 to 0, so the getter reads the movie now held and not a size stored
    // at the start.
    OMBRSetMovieMovie(built, qt::Movie::Empty().release());
    EXPECT_EQ(movieWidthGetter(built, 0), 0);
    EXPECT_EQ(getMovieMovie(built), AsMovie(built)->movie);
    RuntimeUnlockObject(built);

    // Two schemes that are not accepted, a well-formed URL of a file that does not exist, and one
    // without its colon: a refusal is a nil object.
    for (const char* refused : {"rtsp://host/x", "appsrc://", "file:///no/such/movie.mov", "http//x"})
        EXPECT_EQ(openURLMovie(string(refused).Storage()), nullptr) << refused;
    EXPECT_EQ(movieWidthGetter(nullptr, 0), 0);
}

// The movie file's bytes are wrapped as a resource, opened by ID, and must come out as a file on
// disk that outlives the object.
TEST_F(MovieTest, AMovieResourceBecomesATemporaryFileKeptUntilTheEnd)
{
    std::ifstream in(TestMovie(), std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<platform::carbon::ResourceSpec> resources = {
        {platform::carbon::FourCharCode("moov"), 128, bytes}};
    const std::string rsrc = TestMovie() + ".rsrc";
    const std::vector<uint8_t> file = platform::carbon::BuildResourceFile(resources);
    // The stream is a temporary, closed at the end of this statement, so the file is fully written
    // before it is opened below.
    std::ofstream(rsrc, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    const platform::carbon::ResFileRefNum ref = platform::carbon::FSOpenResourceFile(rsrc);
    ASSERT_NE(ref, 0);

    // The call takes just an ID, so the resource file opened above has to stay open until the
    // lookups are done.
    RuntimeObject* movie = RuntimeGetMovieFromResource(128);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(AsMovie(movie)->resourceID, 128);
    ASSERT_NE(AsMovie(movie)->file, nullptr);
    // Copied into a std::string, because it is used again after the object that holds the file has
    // been unlocked.
    const std::string path = AsMovie(movie)->file->GetPOSIXPath().CString();
    EXPECT_EQ(path.substr(path.size() - 4), ".mov");
    EXPECT_TRUE(fs::exists(path));
    // Each property loads the movie for the moment it reads.
    EXPECT_EQ(movieWidthGetter(movie, 0), 160);
    // The width above was read, yet no movie stays in the object. The handle is therefore 0,
    // unlike that of an object opened from a URL.
    EXPECT_EQ(AsMovie(movie)->movie, nullptr);
    EXPECT_EQ(movieHandleGetter(movie, 0), 0);
    RuntimeUnlockObject(movie);
    EXPECT_TRUE(fs::exists(path)) << "the file is deleted at quit";
    EXPECT_EQ(RuntimeGetMovieFromResource(129), nullptr);
    platform::carbon::CloseResFile(ref);
    fs::remove(rsrc);
}

// Needs no fixture, since it works on bytes and text alone and runs without GStreamer's elements.
TEST(MovieSniffTest, ContainersExtensionsAndURLs)
{
    // The length is passed because the samples contain zero bytes, at which a C string would end.
    auto bytes = [](const char* text, size_t n) { return std::vector<uint8_t>(text, text + n); };
    // A QuickTime atom begins with a big-endian 32-bit size and a four-letter type. Size 16 fits
    // 16 bytes; 32 runs past them; 4 is less than the 8-byte header; 0 means up to the end; 1
    // means a 64-bit size follows the type, here 16. RIFF counts just with AVI behind it. Literals
    // are split after \x10 and \x20 because the f of ftyp would be read as another hex digit.
    struct Case {
        std::vector<uint8_t> data;
        qt::MovieContainer container;
        // An unknown container still gets .mov, so the extension alone does not tell whether the
        // bytes were recognised.
        const char* extension;
    } cases[] = {
        {bytes("RIFF\x10\0\0\0AVI LIST", 16), qt::MovieContainer::AVI, ".avi"},
        {bytes("RIFF\x10\0\0\0WAVE", 12), qt::MovieContainer::Unknown, ".mov"},
        {bytes("\0\0\0\x10" "ftypqt  \0\0\0\0", 16), qt::MovieContainer::QuickTime, ".mov"},
        {bytes("\0\0\0\x20" "ftypqt  \0\0\0\0", 16), qt::MovieContainer::Unknown, ".mov"},  // past the bytes
        {bytes("\0\0\0\x04" "moov", 8), qt::MovieContainer::Unknown, ".mov"},                // too small an atom
        {bytes("\0\0\0\0mdat", 8), qt::MovieContainer::QuickTime, ".mov"},                   // to the end
        {bytes("\0\0\0\x01mdat\0\0\0\0\0\0\0\x10", 16), qt::MovieContainer::QuickTime, ".mov"},
        {bytes("RIFF", 4), qt::MovieContainer::Unknown, ".mov"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qt::SniffMovie(c.data.data(), c.data.size(), true), c.container);
        EXPECT_STREQ(qt::MovieFileExtension(c.data.data(), c.data.size()), c.extension);
    }
    // The scheme is compared ignoring case, as the HTTPS sample shows.
    for (const char* accepted : {"http://a/b.mov", "HTTPS://a", "file:///tmp/x.mov"})
        EXPECT_TRUE(qt::IsAcceptedMovieURL(accepted)) << accepted;
    // A bare scheme with nothing behind it, other schemes, a file URL with one slash, and a space
    // or line break inside the address are all turned down.
    for (const char* refused : {"", "http://", "ftp://a", "file:/x", "http://a b", "http://a\nb", "javascript:x"})
        EXPECT_FALSE(qt::IsAcceptedMovieURL(refused)) << refused;
}

} // namespace
