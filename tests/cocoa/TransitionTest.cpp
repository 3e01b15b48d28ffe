// Page transitions over the image-filter stand-in: each style's filters and
// the inputs set at the start, the perspective corners, the half-way page
// swap of the page flip and the frame count under a stepped clock, with
// the page panel's controller giving the bounds and background; and the
// contracts of the filters themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cocoa/controls/CocoaPagePanel.h"
#include "cocoa/transitions/Transition.h"
#include "common/ManualClock.h"
#include "platform/appkit/View.h"
#include "platform/objc/Number.h"
#include "platform/quartz/ImageFilter.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;
using quartz::CIFilter;
using quartz::CIImage;
using quartz::CIVector;

// The delegate of a transition in the tests: the page panel's controller
// answers bounds and draws the background; display redraws through the
// transition and steps the clock by one frame.
class TransitionHost final : public objc::Object {
    OX_OBJC_CLASS(TransitionHost, objc::Object)
public:
    static objc::Ref<TransitionHost> Make(test_support::ManualClock* clock)
    {
        // Adopt takes over the reference that new created instead of adding another, so the host
        // is destroyed with its last Ref.
        auto host = objc::Ref<TransitionHost>::Adopt(new TransitionHost);
        host->clock_ = clock;
        host->controller_ = OXPagePanelController::Make(appkit::Rect{{0, 0}, {64, 48}}, nullptr);
        host->controller_->setBackground(1);
        return host;
    }
    appkit::Rect bounds() const { return controller_->bounds(); }
    // The count tells a test how often a page image was drawn over the background.
    void drawBackground(appkit::Rect r) { controller_->drawBackground(r); ++backgrounds; }
    // Stands for one frame. The clock moves only after the drawing, so the first frame is drawn at
    // time zero; without the step, an animation timed by this clock would make no progress.
    void display()
    {
        ++displays;
        if (transition) transition->draw(bounds());
        if (clock_) clock_->AdvanceTicks(1);
    }
    // Set by the test after both objects exist, since making the transition takes the host. The
    // pointer does not own the transition and may stay null, in which case display only counts and
    // steps the clock.
    Transition* transition = nullptr;
    int displays = 0, backgrounds = 0;

private:
    TransitionHost() = default;
    // A pane would cut the controller's cycle with its view when it closes; the host does.
    ~TransitionHost() override
    {
        if (controller_) controller_->removeRefs();
    }
    // Not owned, so the clock must outlive the host.
    test_support::ManualClock* clock_ = nullptr;
    objc::Ref<OXPagePanelController> controller_;
};

OX_OBJC_DEFINE_CLASS(TransitionHost, "TestTransitionHost");
// Ties selector names to the C++ members, so that a message such as "drawBackground:" sent to the
// host ends up in the method above.
OX_OBJC_METHOD(TransitionHost, "bounds", &TransitionHost::bounds);
OX_OBJC_METHOD(TransitionHost, "drawBackground:", &TransitionHost::drawBackground);
OX_OBJC_METHOD(TransitionHost, "display", &TransitionHost::display);

namespace {

// Records every filter the library makes.
class FilterRecorder {
public:
    // Puts a hook in front of the filter factory for the recorder's lifetime. The hook captures
    // this, so the recorder must stay where it is until its destructor restores the former
    // factory.
    FilterRecorder()
    {
        previous_ = CIFilter::SetFactoryForTesting([this](const std::string& name) {
            // The hook is taken out while the real filter is made, as filterWithName would
            // otherwise call it again without end. It goes back in afterwards, so that the next
            // filter is recorded as well.
            CIFilter::Factory saved = CIFilter::SetFactoryForTesting(nullptr);
            objc::Ref<CIFilter> made = CIFilter::filterWithName(name.c_str());
            CIFilter::SetFactoryForTesting(std::move(saved));
            // The name is noted even if no filter comes of it, so a failed request still shows up
            // in names though not in filters.
            names.push_back(name);
            if (made) filters.push_back(made);
            return made;
        });
    }
    ~FilterRecorder() { CIFilter::SetFactoryForTesting(std::move(previous_)); }
    // The keys the filter was given, in order, without the defaults.
    static std::vector<std::string> Keys(CIFilter* f, size_t skip)
    {
        // Relies on the defaults having been set first: with three default entries, reading starts
        // at index 3. If skip is not below the number of settings, the result is empty.
        std::vector<std::string> keys;
        for (size_t i = skip; i < f->Settings().size(); ++i) keys.push_back(f->Settings()[i].key);
        return keys;
    }
    std::vector<std::string> names;
    std::vector<objc::Ref<CIFilter>> filters;

private:
    CIFilter::Factory previous_;
};

// Sets the defaults on a fresh filter and counts the entries they leave, which is the skip that
// Keys expects. While a recorder is active, the filter made here is recorded too.
size_t DefaultCount(const std::string& name)
{
    objc::Ref<CIFilter> f = CIFilter::filterWithName(name.c_str());
    f->setDefaults();
    return f->Settings().size();
}

objc::Ref<appkit::View> Page(double grey)
{
    objc::Ref<appkit::View> v = appkit::View::Make(appkit::Rect{{0, 0}, {64, 48}});
    (void)grey;
    return v;
}

objc::Ref<CIImage> Filled(int w, int h, uint32_t colour)
{
    objc::Ref<CIImage> image = CIImage::Blank(w, h);
    // Pixels lie row after row without padding, so one run of w * h values covers the image. The
    // size must be one that Blank accepts, because this count does not depend on what Blank
    // returned.
    std::fill(image->pixels(), image->pixels() + w * h, colour);
    return image;
}

TEST(Transition, EachStyleMakesItsFiltersWithTheirStartInputs)
{
    test_support::ManualClock clock;
    // firstKeys lists only the beginning of what the first filter is given; the settings made
    // frame by frame follow it and are not compared.
    struct Case {
        int style;
        std::vector<std::string> names;
        std::vector<std::string> firstKeys;
    } cases[] = {
        {0, {"CICopyMachineTransition"}, {"inputExtent", "inputImage", "inputTargetImage"}},
        {1, {"CIDissolveTransition"}, {"inputImage", "inputTargetImage"}},
        {2, {"CIFlashTransition"}, {"inputCenter", "inputExtent", "inputImage", "inputTargetImage"}},
        {3, {"CIModTransition"}, {"inputCenter", "inputImage", "inputTargetImage"}},
        {4, {"CIPageCurlTransition"},
         {"inputAngle", "inputBacksideImage", "inputShadingImage", "inputExtent", "inputImage", "inputTargetImage"}},
        {5, {"CIRippleTransition"}, {"inputCenter", "inputExtent", "inputShadingImage", "inputImage", "inputTargetImage"}},
        {6, {"CISwipeTransition"}, {"inputImage", "inputTargetImage"}},
        {7, {"CIPerspectiveTransform"}, {"inputImage"}},
        {8, {"CIPerspectiveTransform", "CIPerspectiveTransform"}, {"inputImage"}},
        {9, {"CIZoomBlur", "CIDissolveTransition"}, {"inputCenter", "inputImage"}},
    };
    objc::Ref<CIImage> shading = Filled(4, 4, 0xFF808080);
    for (const Case& c : cases) {
        FilterRecorder recorder;
        objc::Ref<TransitionHost> host = TransitionHost::Make(&clock);
        objc::Ref<Transition> t = Transition::Make(host.get(), shading.get());
        host->transition = t.get();
        t->setInitialView(Page(0.2).get());
        t->setFinalView(Page(0.8).get());
        t->setStyle_direction(c.style, 1);
        EXPECT_FALSE(t->isAnimating());
        // Runs the animation to its end before returning, with display moving the clock on, so the
        // transition is idle again on the next line.
        t->start();
        EXPECT_FALSE(t->isAnimating()) << c.style;
        // Has to come before DefaultCount is called below, which makes a filter through the same
        // hook and would add a name to the list.
        EXPECT_EQ(recorder.names, c.names) << c.style;
        ASSERT_FALSE(recorder.filters.empty());
        CIFilter* first = recorder.filters[0].get();
        const std::vector<std::string> keys = FilterRecorder::Keys(first, DefaultCount(c.names[0]));
        // Stops the test on a short list, since the iterator range below would otherwise run past
        // its end.
        ASSERT_GE(keys.size(), c.firstKeys.size()) << c.style;
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + long(c.firstKeys.size())), c.firstKeys)
            << c.style;
        // Every frame set the progress input; the run let go of everything.
        EXPECT_GT(host->displays, 0);
        EXPECT_EQ(t->transitionFilter(), nullptr);
        EXPECT_EQ(t->initialImage(), nullptr);
        if (c.style == 9) {
            // Index 1 is still the dissolve made by start, because the filters that DefaultCount
            // makes are appended behind it.
            const std::vector<std::string> second = FilterRecorder::Keys(recorder.filters[1].get(), DefaultCount("CIDissolveTransition"));
            ASSERT_FALSE(second.empty());
            EXPECT_EQ(second[0], "inputTargetImage");
            // Chained: the zoom's output is the dissolve's input image.
            EXPECT_NE(std::find(second.begin(), second.end(), "inputImage"), second.end());
        }
    }
}

TEST(Transition, AnUnknownStyleRunsNothing)
{
    test_support::ManualClock clock;
    // The styles run from 0 to 9, so these values lie just below the range, just above it and far
    // above it.
    for (int style : {-1, 10, 99}) {
        FilterRecorder recorder;
        objc::Ref<TransitionHost> host = TransitionHost::Make(&clock);
        objc::Ref<Transition> t = Transition::Make(host.get(), nullptr);
        t->setStyle_direction(style, 1);
        t->start();
        EXPECT_TRUE(recorder.names.empty());
        EXPECT_EQ(host->displays, 0);
        EXPECT_EQ(t->animation(), nullptr);
        EXPECT_FALSE(t->isAnimating());
    }
}

TEST(Transition, FramesFollowTheSteppedClock)
{
    test_support::ManualClock clock;
    objc::Ref<TransitionHost> host = TransitionHost::Make(&clock);
    objc::Ref<Transition> t = Transition::Make(host.get(), nullptr);
    host->transition = t.get();
    t->setInitialView(Page(0.2).get());
    t->setFinalView(Page(0.8).get());
    t->setStyle_direction(1, 1);
    const double before = clock.Seconds();
    t->start();
    // Half a second at one frame per sixtieth: the first step at 0, then 30 more.
    EXPECT_NEAR(clock.Seconds() - before, 0.5 + 1 / 60.0, 1e-9);
    // The last frame steps the clock as well, which is why 31 frames take 31 sixtieths of a
    // second, one more than the half second of the animation.
    EXPECT_EQ(host->displays, 31);
    // createCoreImage drew the controller's background under each page.
    EXPECT_EQ(host->backgrounds, 2);
}

TEST(Transition, PageFlipSwapsToTheFinalPageOnceAfterHalfWay)
{
    test_support::ManualClock clock;
    FilterRecorder recorder;
    objc::Ref<TransitionHost> host = TransitionHost::Make(&clock);
    objc::Ref<Transition> t = Transition::Make(host.get(), nullptr);
    host->transition = t.get();
    t->setInitialView(Page(0.2).get());
    t->setFinalView(Page(0.8).get());
    // Fetched before the run, because the transition lets go of its images at the end. Afterwards
    // the pointer is only compared.
    CIImage* final = t->finalImage();
    t->setStyle_direction(7, 1);
    t->start();
    ASSERT_EQ(recorder.filters.size(), 1u);
    std::vector<objc::Object*> images;
    int cornersAfterSwap = 0;
    // Settings keeps every assignment in order, so walking through it replays the run. The first
    // inputImage is the page at the start and the second is the swap; corners set after that show
    // that the flip went on with the final page.
    for (const auto& s : recorder.filters[0]->Settings()) {
        if (s.key == "inputImage") images.push_back(s.value.get());
        if (images.size() == 2 && s.key == "inputTopRight") ++cornersAfterSwap;
    }
    // Exactly two means that the swap happened once and was not repeated on each later frame.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1], final);
    EXPECT_GT(cornersAfterSwap, 0);
}

TEST(Transition, PerspectiveCornersFollowTheEdges)
{
    objc::Ref<CIFilter> f = CIFilter::filterWithName("CIPerspectiveTransform");
    // An edge at the distance itself shows at full size: half height 10 about the centre (50, 10).
    Transition::updatePerspectiveFilter(f.get(), 20, 100, -20, 100, 100, 50, 10);
    auto at = [&](const char* key) { return std::pair(f->VectorFor(key)->X(), f->VectorFor(key)->Y()); };
    // Offsets from the centre are scaled by distance over depth, here 100 / 100 = 1, so the right
    // edge lies at 50 + 20 = 70 and its top at 10 + 10 = 20.
    EXPECT_EQ(at("inputTopRight"), std::pair(70.0, 20.0));
    EXPECT_EQ(at("inputBottomRight"), std::pair(70.0, 0.0));
    EXPECT_EQ(at("inputTopLeft"), std::pair(30.0, 20.0));
    EXPECT_EQ(at("inputBottomLeft"), std::pair(30.0, 0.0));
    // Twice as far: half as large, nearer the centre.
    Transition::updatePerspectiveFilter(f.get(), 20, 200, -20, 200, 100, 50, 10);
    // The scale is now 100 / 200 = 0.5, which gives x = 50 + 20 * 0.5 = 60 and y = 10 + 10 * 0.5 =
    // 15. On the opposite corner it gives 50 - 10 = 40 and 10 - 5 = 5.
    EXPECT_EQ(at("inputTopRight"), std::pair(60.0, 15.0));
    EXPECT_EQ(at("inputBottomLeft"), std::pair(40.0, 5.0));
}

TEST(ImageFilters, EveryNameHasAFilterAndUnknownOnesNone)
{
    for (const std::string& name : CIFilter::FilterNames()) {
        objc::Ref<CIFilter> f = CIFilter::filterWithName(name.c_str());
        ASSERT_TRUE(f) << name;
        f->setDefaults();
        EXPECT_EQ(f->outputImage(), nullptr) << name;  // no input image
        objc::Ref<CIImage> in = Filled(8, 6, 0xFF102030);
        f->setValue_forKey(in.get(), "inputImage");
        CIImage* out = f->outputImage();
        // Only inputImage has been supplied, so a transition filter too must give a result without
        // its target image, and at the size of the input.
        ASSERT_NE(out, nullptr) << name;
        EXPECT_EQ(out->width(), 8);
        EXPECT_EQ(out->height(), 6);
    }
    EXPECT_FALSE(CIFilter::filterWithName("CINoSuchFilter"));
    EXPECT_FALSE(CIFilter::filterWithName(nullptr));
}

TEST(ImageFilters, CrossFadeAndSwipeMeetTheirEnds)
{
    objc::Ref<CIImage> a = Filled(10, 2, 0xFF0000FF), b = Filled(10, 2, 0xFFFF0000);
    objc::Ref<CIImage> out = CIImage::Blank(10, 2);
    quartz::CrossFade(*a, *b, 0, *out);
    EXPECT_EQ(out->PixelAt(3, 1), 0xFF0000FFu);
    quartz::CrossFade(*a, *b, 1, *out);
    EXPECT_EQ(out->PixelAt(3, 1), 0xFFFF0000u);
    quartz::CrossFade(*a, *b, 0.5, *out);
    // Red and blue run between 0 and 255 in opposite directions, so half way both lie near 128,
    // and the tolerance of 2 leaves room for rounding. Alpha is 0xFF in both images and must stay
    // so.
    const uint32_t mid = out->PixelAt(3, 1);
    EXPECT_NEAR(double((mid >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(double(mid & 0xFF), 128, 2);
    EXPECT_EQ(mid >> 24, 0xFFu);
    // 0.3 of 10 columns is 3, so columns 0 to 2 show the second image while column 3 still shows
    // the first.
    quartz::Swipe(*a, *b, 0.3, *out);
    EXPECT_EQ(out->PixelAt(2, 0), 0xFFFF0000u);
    EXPECT_EQ(out->PixelAt(3, 0), 0xFF0000FFu);
    // Images of other sizes are left alone.
    objc::Ref<CIImage> small = Filled(3, 3, 0xFF00FF00);
    quartz::CrossFade(*a, *small, 0.5, *out);
    // This is the colour left by the swipe; a blend with the 3 by 3 image would have changed it.
    EXPECT_EQ(out->PixelAt(2, 0), 0xFFFF0000u);
}

TEST(ImageFilters, ProjectionAndZoomKeepTheImageAtRest)
{
    objc::Ref<CIImage> in = CIImage::Blank(16, 16);
    // Gives every pixel a colour of its own, 16 * x in one byte and 16 * y in another, so that a
    // misplaced pixel cannot pass for the right one.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) in->pixels()[y * 16 + x] = 0xFF000000u | uint32_t(x * 16) << 8 | uint32_t(y * 16);
    objc::Ref<CIImage> out = CIImage::Blank(16, 16);
    // Four x, y pairs that go round the target from (0, 0) by way of (16, 0) and (16, 16) to (0,
    // 16). Here they are the image's own corners, so the projection must change nothing.
    const double identity[8] = {0, 0, 16, 0, 16, 16, 0, 16};
    quartz::ProjectOnto(*in, identity, *out);
    // With rows of 16, index 37 is x 5, y 2 and index 130 is x 2, y 8; 0 and 255 are opposite
    // corners.
    for (int p : {0, 37, 130, 255}) EXPECT_EQ(out->pixels()[p], in->pixels()[p]) << p;
    // The left half only: pixels right of it are transparent.
    const double half[8] = {0, 0, 8, 0, 8, 16, 0, 16};
    quartz::ProjectOnto(*in, half, *out);
    EXPECT_EQ(out->PixelAt(12, 5), 0u);
    EXPECT_NE(out->PixelAt(3, 5), 0u);
    const double degenerate[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // All corners coincide and enclose no area, so the call only has to return. Its output is not
    // looked at before the blur below writes to the same image.
    quartz::ProjectOnto(*in, degenerate, *out);
    // An amount of 0 about the centre (8, 8) must reproduce the input, replacing what the
    // projections left in the output.
    quartz::ZoomBlur(*in, 8, 8, 0, *out);
    for (int p : {0, 37, 130, 255}) EXPECT_EQ(out->pixels()[p], in->pixels()[p]) << p;
    const double nan[8] = {NAN, 0, 16, 0, 16, 16, 0, 16};
    // As with the coinciding corners, the test asks only that a NaN coordinate lets the call
    // return; no pixels are compared.
    quartz::ProjectOnto(*in, nan, *out);
}

TEST(ImageFilters, ImagesBoundTheirSizes)
{
    // A size outside the limits gives an image of width 0 and no error, both for a negative width
    // and for 1 << 20, which is 1048576.
    EXPECT_EQ(CIImage::Blank(-1, 5)->width(), 0);
    EXPECT_EQ(CIImage::Blank(1 << 20, 5)->width(), 0);
    uint32_t row[4] = {1, 2, 3, 4};
    // The second argument is the length of a row in bytes. Four pixels of 4 bytes need 16, so 8 is
    // refused, while 16 in the next call lets even the last pixel through.
    EXPECT_EQ(CIImage::Make(row, 8, 4, 1)->PixelAt(0, 0), 0u);  // rows too short: left blank
    EXPECT_EQ(CIImage::Make(row, 16, 4, 1)->PixelAt(3, 0), 4u);
}

} // namespace
