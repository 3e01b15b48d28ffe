// Whether QuickTime is there: installed and loaded where the movie stand-in
// can play, the version gates read from the 'qtim' answer, and the PICT
// graphics exporter, of which this platform registers none.
#include <gtest/gtest.h>

#include <ombrix/movies.h>
#include <ombrix/system.h>

#include <memory>

#include "platform/carbon/Components.h"
#include "platform/carbon/Gestalt.h"
#include "platform/quicktime/Movie.h"

namespace {

namespace carbon = platform::carbon;

const uint32_t kQtim = carbon::FourCharCode("qtim");

// Tests may change the Gestalt answers, which are shared by the process. TearDown also runs after
// a failed or skipped body, so no changed answer reaches the next test.
class QuickTimeAvailability : public testing::Test {
protected:
    void TearDown() override { carbon::ResetGestaltAnswers(); }
};

TEST_F(QuickTimeAvailability, InstalledAndLoadedWhereMoviesPlay)
{
    // The expected answers follow from this one, so the test holds on machines with and without
    // GStreamer's elements.
    const bool plays = platform::quicktime::QuickTimePresent();
    // Starts at a value no version has, which shows whether the call wrote to it.
    long version = -1;
    EXPECT_EQ(IsQuicktimeInstalled(0, &version), plays);
    EXPECT_EQ(version, plays ? long(carbon::kGestaltQuickTimeVersion) : -1L) << "left alone when not installed";
    EXPECT_TRUE(!plays || IsQuicktimeInstalled(0, nullptr)) << "the version is optional";
    EXPECT_EQ(IsQuicktimeLoaded(), plays);
    EXPECT_EQ(OMBRenterMovies(), plays);
    EXPECT_EQ(IsQT25Installed(), plays);
    EXPECT_EQ(IsQT30Installed(), plays);
    // System.Quicktime.Installed asks the same.
    EXPECT_EQ(QTInstalledGetter(nullptr), plays);
}

TEST_F(QuickTimeAvailability, VersionGatesFollowTheGestaltAnswer)
{
    if (!platform::quicktime::QuickTimePresent()) GTEST_SKIP() << "GStreamer's elements are missing";
    // The leading digits hold the version: 0x0250 is 2.5 and 0x0300 is 3.0. Each gate opens at its
    // own number, so 0x02FFFFFF, the last value before 3.0, passes the first and not the second.
    const struct {
        int32_t version;
        bool qt25, qt30;
    } cases[] = {
        {0x02400000, false, false},
        {0x02500000, true, false},
        {0x02FFFFFF, true, false},
        {0x03000000, true, true},
    };
    for (const auto& c : cases) {
        carbon::SetGestaltAnswer(kQtim, c.version);
        long version = 0;
        EXPECT_TRUE(IsQuicktimeInstalled(0, &version));
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(IsQT25Installed(), c.qt25) << std::hex << c.version;
        EXPECT_EQ(IsQT30Installed(), c.qt30) << std::hex << c.version;
    }
    carbon::RemoveGestaltAnswer(kQtim);
    // With no answer at all QuickTime counts as not installed, although the elements are there; an
    // old version still counted as installed.
    EXPECT_FALSE(IsQuicktimeInstalled(0, nullptr));
    EXPECT_FALSE(IsQT25Installed());
    EXPECT_FALSE(QTInstalledGetter(nullptr));
}

TEST_F(QuickTimeAvailability, ExportersOnlyOnceOneIsRegisteredAndThenRemembered)
{
    int opened = 0;
    // Left empty, because the check needs a component that can be opened, not one that exports.
    struct Exporter : carbon::ComponentImplementation {};
    const auto grex = carbon::FourCharCode("grex"), pict = carbon::FourCharCode("PICT");
    // A yes is kept for the process: a repeated run finds it already.
    if (!IsQuicktimeExportersAvailable()) {
        EXPECT_FALSE(IsQuicktimeExportersAvailable()) << "a no is asked again, and stays no";
        // The factory holds a reference to the local counter, so it must be unregistered before
        // the test returns.
        carbon::RegisterComponent(grex, pict, [&opened] {
            ++opened;
            return std::make_unique<Exporter>();
        });
        EXPECT_TRUE(IsQuicktimeExportersAvailable());
        EXPECT_EQ(opened, 1) << "opened once, and closed again";
        carbon::UnregisterComponent(grex, pict);
    }
    // Asked after the exporter is gone again, so this yes can come only from the remembered
    // answer.
    EXPECT_TRUE(IsQuicktimeExportersAvailable()) << "a yes is kept";
    // 1 on the first run and 0 on a repeated one, where the block above is skipped.
    EXPECT_LE(opened, 1);
}

} // namespace
