// Sounds: the 'snd ' reader, sound files, the pool of players, the pan and
// volume arithmetic, and playing under the null sink's virtual clock with
// the completions delivered on the main run loop.
#include <gtest/gtest.h>

#include <ombrix/sound.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../GraphicsTestSupport.h"
#include "graphics/sound/Sound.h"
#include "graphics/sound/SoundPool.h"
#include "platform/appkit/RunLoop.h"
#include "platform/carbon/PrivateTemporaryFolder.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/sound/AudioOutput.h"
#include "platform/sound/SndResource.h"
#include "platform/sound/SoundFile.h"
#include "text/String.h"

namespace {

namespace fs = std::filesystem;
using platform::sound::SampledSound;

// Builds a minimal Sound class for the tests: a name, the size of SoundObject, and
// RuntimeSoundDestructor as the finalizer that releases an object's native side. The work sits in
// the initializer of a function-local static, so it runs on the first call and later calls do
// nothing. Suites that make sounds call this first; the tests of the bare 'snd ' reader need no
// class.
void RegisterSoundClass()
{
    static bool made = [] {
        graphics_test::RegisterLanguageClasses();
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        c->name = StringFromCString("Sound");
        c->instanceSize = int32_t(sizeof(SoundObject));
        c->finalizer = RuntimeSoundDestructor;
        return true;
    }();
    (void)made;
}

// ---- Hand-built 'snd ' data

void Put16(std::vector<uint8_t>& b, uint16_t v) { b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)}); }
// Big-endian like Put16: the high half goes first, so 0x00000080 is stored as the bytes 00 00 00
// 80.
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, uint16_t(v >> 16));
    Put16(b, uint16_t(v));
}

// The command part: format 1 with one data format, or format 2; then one bufferCmd to offset 'at'.
std::vector<uint8_t> Commands(int format, uint16_t command = 0x8051)
{
    // Format 1 takes 10 bytes up to the command count and so does format 2 with its two
    // padding-free words plus count and command; only the offset written last has to agree with
    // the real length, and it is computed rather than fixed.
    std::vector<uint8_t> b;
    Put16(b, uint16_t(format));
    if (format == 1) {
        Put16(b, 1);
        Put16(b, 5);
        Put32(b, 0x80);
    } else {
        Put16(b, 0);  // reference count
    }
    Put16(b, 1);
    Put16(b, command);
    Put16(b, 0);
    // The offset is taken before its own four bytes are appended, hence the + 4. In format 1 the
    // buffer holds 16 bytes here, so the offset is 20, which is where the callers append the sound
    // header.
    Put32(b, uint32_t(b.size() + 4));
    return b;
}

// A standard header of 8-bit offset-binary mono samples.
std::vector<uint8_t> StandardSnd(int format, uint32_t rate, const std::vector<uint8_t>& samples,
                                 uint32_t length = 0xFFFFFFFF)
{
    std::vector<uint8_t> b = Commands(format);
    Put32(b, 0);
    // 0xFFFFFFFF means "use the real number of samples". Another value lets a case claim more
    // samples than it carries, such as a length of 3 with two bytes of data.
    Put32(b, length == 0xFFFFFFFF ? uint32_t(samples.size()) : length);
    // The rate is a 16.16 fixed-point number, so 11025 Hz is stored as 11025 << 16. A rate of 0
    // stays 0 and gives the refused case without a rate.
    Put32(b, rate << 16);
    Put32(b, 0);
    Put32(b, 0);
    b.push_back(0x00);
    b.push_back(60);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

// An extended (0xFF) or compressed (0xFE) header with the format and sample size.
std::vector<uint8_t> LongSnd(uint8_t encode, uint32_t channels, uint32_t frames, uint16_t sampleSize,
                             const char* format, const std::vector<uint8_t>& data)
{
    // Both long headers are 64 bytes and share their first 40; the branch below fills the
    // remaining 24. An encode byte that is neither 0xFF nor 0xFE also takes the compressed layout,
    // which is enough for the case with an unknown header.
    std::vector<uint8_t> b = Commands(1);
    Put32(b, 0);
    Put32(b, channels);
    Put32(b, 22050u << 16);
    Put32(b, 0);
    Put32(b, 0);
    b.push_back(encode);
    b.push_back(60);
    Put32(b, frames);
    b.resize(b.size() + 10, 0);  // AIFF rate, not read
    Put32(b, 0);                 // marker chunk
    if (encode == 0xFF) {
        Put32(b, 0);
        Put32(b, 0);
        Put16(b, sampleSize);
        b.resize(b.size() + 14, 0);
    } else {
        // The codec field must be exactly four bytes or the fields after it would shift. A name of
        // four characters is copied; another length, such as the empty name, leaves n at 0 and the
        // field becomes four spaces.
        const size_t n = std::strlen(format) == 4 ? 4 : 0;
        b.insert(b.end(), format, format + n);
        b.resize(b.size() + 4 - n, ' ');
        Put32(b, 0);
        Put32(b, 0);
        Put32(b, 0);
        Put16(b, uint16_t(-2));
        Put16(b, 0);
        Put16(b, 0);
        Put16(b, sampleSize);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(SndResourceTest, ReadsTheThreeHeadersInBothFormats)
{
    // Expected values are 16-bit samples, interleaved by channel. Offset-binary bytes have 0x80 as
    // zero and are scaled by 256, so 0x90 gives 16 * 256. In "twos" the bytes are signed and
    // big-endian, so 0xFF gives -256, while "sowt" reads 01 02 as 0x0201. The ulaw and alaw cases
    // carry one byte per frame although their header says 16 bits.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint16_t channels;
        size_t frames;
        std::vector<int16_t> first;
    } cases[] = {
        {"standard, format 1", StandardSnd(1, 11025, {0x80, 0xFF, 0x00}), 1, 3, {0, 127 * 256, -128 * 256}},
        {"standard, format 2", StandardSnd(2, 22050, {0x90}), 1, 1, {16 * 256}},
        {"extended 16-bit stereo", LongSnd(0xFF, 2, 2, 16, "", {0x12, 0x34, 0xFF, 0xFE, 0, 1, 0x80, 0}), 2, 2,
         {0x1234, -2, 1, -32768}},
        {"extended 8-bit", LongSnd(0xFF, 1, 2, 8, "", {0x00, 0x81}), 1, 2, {-32768, 256}},
        {"compressed twos 16", LongSnd(0xFE, 1, 1, 16, "twos", {0x01, 0x02}), 1, 1, {0x0102}},
        {"compressed twos 8", LongSnd(0xFE, 1, 2, 8, "twos", {0xFF, 0x01}), 1, 2, {-256, 256}},
        {"compressed sowt", LongSnd(0xFE, 1, 1, 16, "sowt", {0x01, 0x02}), 1, 1, {0x0201}},
        {"compressed raw", LongSnd(0xFE, 1, 1, 8, "raw ", {0x80}), 1, 1, {0}},
        {"compressed ulaw", LongSnd(0xFE, 1, 2, 16, "ulaw", {0xFF, 0x00}), 1, 2, {0, -32124}},
        {"compressed alaw", LongSnd(0xFE, 1, 2, 16, "alaw", {0xD5, 0x2A}), 1, 2, {8, -32256}},
    };
    for (const Case& c : cases) {
        auto sound = platform::sound::ParseSndResource(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(sound) << c.name;
        EXPECT_EQ(sound->channels, c.channels) << c.name;
        EXPECT_EQ(sound->FrameCount(), c.frames) << c.name;
        // Only the listed values are compared. In the stereo case two frames make four samples,
        // left and right in turn.
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(sound->samples[i], c.first[i]) << c.name << " " << i;
    }
}

TEST(SndResourceTest, RefusesWhatDoesNotHoldTogether)
{
    // This sound is 46 bytes long: 20 of commands, 22 of header and 4 of samples. Cutting it to 10
    // bytes ends before the command count, and cutting 5 from the end leaves 41, one byte short of
    // a whole header.
    std::vector<uint8_t> good = StandardSnd(1, 11025, {1, 2, 3, 4});
    auto truncated = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    // 0x0051 is the same command as the default 0x8051 without its top bit, the flag that says the
    // parameter is an offset into the resource. The zero bytes added below leave room for a
    // header, so the refusal cannot come from shortness alone.
    std::vector<uint8_t> noOffsetFlag = Commands(1, 0x0051);
    noOffsetFlag.resize(noOffsetFlag.size() + 26, 0);
    const std::vector<uint8_t> cases[] = {
        {},
        {0x00},
        {0x00, 0x03, 0, 0, 0, 0},                      // format 3
        truncated(10),                                 // inside the commands
        truncated(good.size() - 5),                    // inside the header and samples
        StandardSnd(1, 11025, {1, 2}, 3),              // more samples than bytes
        StandardSnd(1, 0, {1, 2}),                     // no rate
        noOffsetFlag,                                  // a command without data offset
        LongSnd(0xFF, 3, 1, 16, "", {0, 0, 0, 0, 0, 0}),  // three channels
        LongSnd(0xFF, 1, 1, 12, "", {0, 0}),              // 12-bit samples
        LongSnd(0xFE, 1, 1, 8, "MAC3", {0}),              // a codec we do not read
        LongSnd(0xFE, 1, 0xFFFFFFFF, 16, "twos", {0, 0}), // a frame count past any file
        LongSnd(0x01, 1, 1, 8, "", {0}),                  // an unknown header
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(platform::sound::ParseSndResource(cases[i].data(), cases[i].size())) << i;
    // A null pointer with a nonzero size is a case of its own, since the empty vector above passes
    // size 0.
    EXPECT_FALSE(platform::sound::ParseSndResource(nullptr, 4));
}

TEST(SndResourceTest, WhatWeWriteReadsBack)
{
    // Three stereo frames. The values 1, -1 and 42 would be lost in an 8-bit form, and the two
    // extremes would show clipping or a sign error, so equality below proves that the full 16 bits
    // survive the round trip.
    SampledSound sound;
    sound.sampleRate = 32000;
    sound.channels = 2;
    sound.samples = {1, -1, 32767, -32768, 0, 42};
    const std::vector<uint8_t> snd = platform::sound::BuildSndResource(sound);
    auto back = platform::sound::ParseSndResource(snd.data(), snd.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 32000u);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, sound.samples);
}

// Returns what the command prints on standard output. A pipe that cannot be opened gives an empty
// string, and the exit status is not looked at, so callers judge a command by its output or by the
// file it leaves.
std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The shell's "command -v" prints a path only when it finds the program, so empty output means
// that sox is not installed and the tests that need it are skipped.
bool HaveSox() { return !Shell("command -v sox 2>/dev/null").empty(); }

// The process id in the name keeps two test processes running at the same time from writing to one
// file.
std::string TempPath(const std::string& name)
{
    return (fs::temp_directory_path() / ("ombrix-sound-" + std::to_string(getpid()) + "-" + name)).string();
}

// Decodes the same file twice by separate routes: directly, and through a Sound object whose
// handle is parsed again as 'snd ' data. Equal samples show that the conversion to 'snd ' loses
// nothing.
TEST(SoundFileTest, SoxFilesDecodeFromMemoryAndBecomeSndData)
{
    if (!HaveSox()) GTEST_SKIP() << "sox missing";
    RegisterSoundClass();
    struct Case {
        const char* file;
        const char* options;
        uint32_t rate;
        uint16_t channels;
    } cases[] = {
        {"tone.wav", "-r 8000 -c 1 -b 16", 8000, 1},
        {"tone.aiff", "-r 22050 -c 2 -b 16", 22050, 2},
        {"tone8.wav", "-r 11025 -c 1 -b 8", 11025, 1},
        {"tone.flac", "-r 16000 -c 1 -b 16", 16000, 1},
    };
    for (const Case& c : cases) {
        const std::string path = TempPath(c.file);
        Shell(std::string("sox -n ") + c.options + " '" + path + "' synth 0.25 sine 440 2>/dev/null");
        auto sound = platform::sound::DecodeSoundFileAt(path);
        ASSERT_TRUE(sound) << c.file;
        EXPECT_EQ(sound->sampleRate, c.rate) << c.file;
        EXPECT_EQ(sound->channels, c.channels) << c.file;
        // A quarter of a second is rate / 4 frames in integer arithmetic: 8000 gives 2000 and
        // 22050 gives 5512, with the half frame dropped.
        EXPECT_EQ(sound->FrameCount(), size_t(c.rate / 4)) << c.file;

        RuntimeObject* object = OpenSoundFile(path);
        ASSERT_NE(object, nullptr) << c.file;
        carbon::Handle handle = GetSoundHandle(AsSound(object));
        ASSERT_NE(handle, nullptr);
        // The handle is read while the object is still held; the object is released only after the
        // comparison.
        auto snd = platform::sound::ParseSndResource(reinterpret_cast<const uint8_t*>(*handle),
                                                     size_t(carbon::GetHandleSize(handle)));
        ASSERT_TRUE(snd);
        EXPECT_EQ(snd->samples, sound->samples) << c.file;
        RuntimeUnlockObject(object);
        fs::remove(path);
    }
    const char garbage[] = "RIFF\x10\0\0\0WAVEjunk";
    // sizeof is needed because the data has zero bytes inside it; a string length would stop after
    // five characters. The RIFF and WAVE marks are right, but no usable chunk follows.
    EXPECT_FALSE(platform::sound::DecodeSoundFile(garbage, sizeof garbage));
    EXPECT_EQ(OpenSoundFile(TempPath("missing.wav")), nullptr);
}

// ---- Playing

// A half-second sound at 22050 Hz: a square wave at full scale.
RuntimeObject* HalfSecondSound()
{
    // 11025 samples at 22050 Hz last 0.5 seconds, the length the clock steps in the tests below
    // rely on. The wave changes level after 25 samples, and its bytes 0x01 and 0xFF decode to
    // -32512 and 32512, so the peak is 127 * 256 in both directions.
    std::vector<uint8_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 0xFF : 0x01;
    const std::vector<uint8_t> snd = StandardSnd(1, 22050, samples);
    carbon::Handle handle = carbon::NewHandle(carbon::Size(snd.size()));
    std::memcpy(*handle, snd.data(), snd.size());
    return CreateSoundFromHandle(handle);
}

// A player whose mSoundID is 0 is idle and stays in the pool for reuse, so this count can fall
// while the size of the pool does not.
int BusyPlayers()
{
    int n = 0;
    for (SoundPlayer* player : SoundPlayers()) n += player->mSoundID != 0;
    return n;
}

// Finds the player through the id that the sound's imp and its player share. Call it after
// soundPlay: an id of 0 would match the first idle player instead of none.
SoundPlayer* PlayerOf(RuntimeObject* sound)
{
    const int32_t id = static_cast<SoundImpMac*>(AsSound(sound)->mImp)->mSoundID;
    for (SoundPlayer* player : SoundPlayers())
        if (player->mSoundID == id) return player;
    return nullptr;
}

// Runs the main run loop once: the completion reports posted so far are delivered.
void LookOnce() { platform::appkit::RunLoop::mainRunLoop()->WaitUntil(0, 0); }

class SoundPlayTest : public ::testing::Test {
protected:
    // The null sink is chosen before a sound is made, once for the suite. Its clock is manual, so
    // time passes only in AdvanceNullClock and the results do not depend on the speed of the
    // machine.
    static void SetUpTestSuite()
    {
        platform::sound::UseNullSinkWithManualClock();
        RegisterSoundClass();
    }
    // A fatal failure here keeps the test body from running, so nothing is played on a real output
    // device.
    void SetUp() override { ASSERT_EQ(platform::sound::CurrentOutput(), platform::sound::OutputKind::Null); }
    void TearDown() override
    {
        // The players are shared by the tests of the process. Sounds are stopped first and the run
        // loop is run after that, so a completion report already posted is delivered here and not
        // in the middle of the next test.
        StopAllSounds();
        LookOnce();
    }
};

// Counts busy players after each step: playing a second time reuses its player, so the count stays
// 1; b makes it 2, the clone 3, and stopping b brings it back to 2.
TEST_F(SoundPlayTest, OneObjectKeepsItsPlayerAndEachOtherSoundTakesOne)
{
    RuntimeObject* a = HalfSecondSound();
    RuntimeObject* b = HalfSecondSound();
    soundPlay(a);
    soundPlay(a);
    EXPECT_EQ(BusyPlayers(), 1);
    soundPlay(b);
    EXPECT_EQ(BusyPlayers(), 2);
    // A clone has the same data handle but is a sound of its own when played, so it takes a player
    // beside the one of a.
    RuntimeObject* clone = SoundClone(a);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(GetSoundHandle(AsSound(clone)), GetSoundHandle(AsSound(a)));  // the data is shared
    soundPlay(clone);
    EXPECT_EQ(BusyPlayers(), 3);
    soundStop(b);
    EXPECT_EQ(BusyPlayers(), 2);
    // A stopped sound's player is taken by the next sound; the pool does not grow.
    const uint32_t pool = SoundPlayers().size();
    RuntimeObject* c = HalfSecondSound();
    soundPlay(c);
    EXPECT_EQ(SoundPlayers().size(), pool);
    for (RuntimeObject* o : {a, b, clone, c}) RuntimeUnlockObject(o);
}

// The volume is scaled to 0..256 first and the pan then lowers the side it points away from, with
// a division that truncates at both steps. For volume 33 and pan 30 that is 33 * 256 / 100 = 84 on
// the right and 84 * 70 / 100 = 58 on the left; a single division at the end would give 59.
TEST_F(SoundPlayTest, PanAndVolumeBecomeTheChannelsVolumeWord)
{
    struct Case {
        int32_t pan, volume, left, right;
    } cases[] = {
        {-50, 50, 128, 64}, {0, 100, 256, 256}, {100, 100, 0, 256}, {-100, 100, 256, 0},
        {30, 33, 58, 84},   {0, 0, 0, 0},       {150, 100, 0, 256}, {0, -5, 0, 0},
    };
    RuntimeObject* sound = HalfSecondSound();
    soundPlay(sound);
    // Looked up once, because the setters change the running channel of this player and do not
    // start the sound again.
    SoundPlayer* player = PlayerOf(sound);
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SoundPanSetter(sound, 0, c.pan);
        SoundVolumeSetter(sound, 0, c.volume);
        EXPECT_EQ(SoundPanGetter(sound, 0), std::clamp(c.pan, -100, 100));
        EXPECT_EQ(SoundVolumeGetter(sound, 0), std::clamp(c.volume, 0, 100));
        // The right level is in the high half of the word and the left in the low half: pan -50 at
        // volume 50 gives 64 << 16 | 128. Values out of range are clamped first, so pan 150
        // behaves as 100.
        EXPECT_EQ(player->mChannel->Volume(), uint32_t(c.right) << 16 | uint32_t(c.left)) << c.pan << " " << c.volume;
    }
    // The levels reach the mix: silence at volume 0, the square wave's full scale at 100.
    SoundVolumeSetter(sound, 0, 0);
    // The last case leaves the pan at 0, so volume 100 plays both sides at full level. The two
    // steps use 0.1 of the sound's 0.5 seconds, which keeps it from ending before the second peak
    // is read.
    platform::sound::AdvanceNullClock(0.05);
    EXPECT_EQ(platform::sound::NullSinkLastPeak(), 0);
    SoundVolumeSetter(sound, 0, 100);
    platform::sound::AdvanceNullClock(0.05);
    EXPECT_EQ(platform::sound::NullSinkLastPeak(), 127 * 256);
    RuntimeUnlockObject(sound);
    EXPECT_EQ(SoundPanGetter(nullptr, 0), 0);
    EXPECT_EQ(SoundVolumeGetter(nullptr, 0), 0);
}

// The half-second sound is still playing at 0.25 seconds and past its end at 0.55. Rendering the
// end only posts a report; the state that soundIsPlaying reads changes when the main run loop
// handles it.
TEST_F(SoundPlayTest, ASoundEndsOnTheVirtualClockAndTheMainRunLoopHearsOfIt)
{
    RuntimeObject* sound = HalfSecondSound();
    EXPECT_FALSE(soundIsPlaying(sound));
    soundPlay(sound);
    EXPECT_TRUE(soundIsPlaying(sound));
    platform::sound::AdvanceNullClock(0.25);
    LookOnce();
    EXPECT_TRUE(soundIsPlaying(sound));
    // The end is rendered on another thread; only the main run loop changes the player.
    std::thread([] { platform::sound::AdvanceNullClock(0.3); }).join();
    EXPECT_TRUE(soundIsPlaying(sound));
    LookOnce();
    EXPECT_FALSE(soundIsPlaying(sound));
    RuntimeUnlockObject(sound);
}

// A loop is made by starting the sound again when its end is delivered, so a round needs both a
// clock step longer than 0.5 seconds and a turn of the run loop.
TEST_F(SoundPlayTest, PlayLoopingStartsAgainAfterEachEndUntilStop)
{
    RuntimeObject* sound = HalfSecondSound();
    soundPlay(sound);
    soundPlayLooping(sound);  // the same player, looping from now on
    for (int round = 0; round < 3; ++round) {
        platform::sound::AdvanceNullClock(0.55);
        LookOnce();
        EXPECT_TRUE(soundIsPlaying(sound)) << round;
        EXPECT_GT(platform::sound::NullSinkLastPeak(), 0);
    }
    // An end rendered but not yet delivered when Stop comes starts nothing.
    platform::sound::AdvanceNullClock(0.55);
    // Stop comes between the rendered end and its delivery. The late report must find the player
    // no longer looping; otherwise LookOnce would start the sound again after Stop.
    soundStop(sound);
    EXPECT_FALSE(soundIsPlaying(sound));
    LookOnce();
    EXPECT_FALSE(soundIsPlaying(sound));
    // Silence in the mix confirms that no channel is running, which soundIsPlaying alone would not
    // show.
    platform::sound::AdvanceNullClock(0.1);
    EXPECT_EQ(platform::sound::NullSinkLastPeak(), 0);
    RuntimeUnlockObject(sound);
}

// Covers two kinds of failure: no handle at all, which PlaySound refuses with kSoundParamErr, and
// a handle whose first word 0x7F7F is neither format 1 nor format 2. Neither may leave the sound
// marked as playing.
TEST_F(SoundPlayTest, ASoundWithoutDataPlaysNothing)
{
    RuntimeObject* empty = CreateSoundFromHandle(nullptr);
    soundPlay(empty);
    EXPECT_FALSE(soundIsPlaying(empty));
    EXPECT_EQ(PlaySound(999999, nullptr, 0, 0, 100), kSoundParamErr);

    // Data that is no 'snd ' we read: the player is finished at once.
    carbon::Handle junk = carbon::NewHandle(8);
    std::memset(*junk, 0x7F, 8);
    RuntimeObject* bad = CreateSoundFromHandle(junk);
    soundPlay(bad);
    EXPECT_FALSE(soundIsPlaying(bad));
    RuntimeUnlockObject(empty);
    RuntimeUnlockObject(bad);
}

} // namespace

namespace {

// The temporary WAVE files in the private folder.
std::vector<std::string> TemporaryWaves()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(platform::carbon::PrivateTemporaryFolder())) {
        // "temp.wav" has 8 characters, so the size test asks for at least one more between prefix
        // and extension; "temp0.wav" passes.
        const std::string name = entry.path().filename().string();
        if (name.rfind("temp", 0) == 0 && name.size() > 8 && name.substr(name.size() - 4) == ".wav")
            names.push_back(name);
    }
    return names;
}

// Resource 5 is a WAVE file and has to pass through the temporary folder, 6 is 'snd ' data, and 7
// does not exist and yields an object that plays nothing.
TEST_F(SoundPlayTest, SoundsOfResourcesComeFromSndOrThroughATemporaryWaveFile)
{
    if (!HaveSox()) GTEST_SKIP() << "sox missing";
    const std::string wavPath = TempPath("resource.wav");
    Shell("sox -n -r 8000 -c 1 -b 16 '" + wavPath + "' synth 0.1 sine 440 2>/dev/null");
    std::ifstream in(wavPath, std::ios::binary);
    const std::string wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(wave.empty());
    std::vector<uint8_t> samples(800, 0xC0);
    const std::vector<uint8_t> snd = StandardSnd(1, 8000, samples);
    const std::vector<platform::carbon::ResourceSpec> resources = {
        {platform::carbon::FourCharCode("WAVE"), 5, wave},
        {platform::carbon::FourCharCode("snd "), 6, std::string(snd.begin(), snd.end())},
    };
    const std::string rsrc = TempPath("sounds.rsrc");
    const std::vector<uint8_t> file = platform::carbon::BuildResourceFile(resources);
    // The stream is a temporary object, so it is flushed and closed at the end of this statement,
    // before the resource file is opened by path.
    std::ofstream(rsrc, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    const platform::carbon::ResFileRefNum ref = platform::carbon::FSOpenResourceFile(rsrc);
    ASSERT_NE(ref, 0);

    // The lowest free name is taken; the file is gone once the sound has its data.
    const std::string taken = platform::carbon::PrivateTemporaryFolder() + "/temp0.wav";
    // Occupies temp0.wav so that the sound has to take another name. The list is read after this
    // step and therefore may contain temp0.wav; comparing it again later shows that only the
    // sound's own file has gone.
    const int fd = platform::carbon::CreateExclusiveFile(taken);
    const std::vector<std::string> before = TemporaryWaves();
    RuntimeObject* fromWave = CreateSoundFromResID(5);
    soundPlay(fromWave);
    EXPECT_TRUE(soundIsPlaying(fromWave));
    EXPECT_NE(GetSoundHandle(AsSound(fromWave)), nullptr);
    EXPECT_EQ(TemporaryWaves(), before);

    RuntimeObject* fromSnd = CreateSoundFromResID(6);
    soundPlay(fromSnd);
    EXPECT_TRUE(soundIsPlaying(fromSnd));
    RuntimeObject* missing = CreateSoundFromResID(7);
    soundPlay(missing);
    EXPECT_FALSE(soundIsPlaying(missing));

    for (RuntimeObject* o : {fromWave, fromSnd, missing}) RuntimeUnlockObject(o);
    // A negative descriptor means that this test did not create the file, and then it must not
    // remove it either.
    if (fd >= 0) {
        close(fd);
        fs::remove(taken);
    }
    platform::carbon::CloseResFile(ref);
    fs::remove(rsrc);
    fs::remove(wavPath);
}

} // namespace
