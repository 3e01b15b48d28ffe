// The legacy custom-view classes over the stand-in view system: a test
// subclass registered by class id is made for a new view, draws into the
// context it is given, hit-tests and tracks; the bases' answers, the kind
// data, auto-invalidation, interfaces, and TCarbonEvent's typed parameters.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/carbon/HIView.h"
#include "windows/legacy/TCarbonEvent.h"
#include "windows/legacy/TView.h"

namespace {

namespace carbon = platform::carbon;
namespace quartz = platform::quartz;

// A round button: part 1 inside the circle of its bounds.
struct Dial final : TView {
    // The counters are shared by every Dial in the program, so a test notes the count beforehand
    // and compares the difference.
    explicit Dial(ControlRef control) : TView(control) { ++made; }
    ~Dial() override { ++destroyed; }
    ControlKind GetKind() override { return {carbon::FourCC("OMBX"), carbon::FourCC("dial")}; }
    // Runs as part of HIObjectCreate: the flag is already set when the test first gets hold of the
    // view.
    OSStatus Initialize(TCarbonEvent&) override
    {
        initialized = true;
        return carbon::noErr;
    }
    // The context is a cairo one, with the origin at the view's own corner. Bounds of 40 by 40
    // give a centre of (20, 20) and a radius of 20; the angle 6.2832 closes the circle.
    void Draw(void*, void* context) override
    {
        auto* cr = static_cast<cairo_t*>(context);
        const quartz::Rect b = Bounds();
        cairo_arc(cr, b.size.width / 2, b.size.height / 2, b.size.width / 2, 0, 6.2832);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_fill(cr);
        ++draws;
    }
    int16_t HitTest(const quartz::Point& p) override
    {
        const quartz::Rect b = Bounds();
        const double dx = p.x - b.size.width / 2, dy = p.y - b.size.height / 2, r = b.size.width / 2;
        // Compares squares, so no root is needed, and a point exactly on the edge counts as
        // inside. The radius comes from the width alone, as in Draw, so that the drawn and the
        // clickable shape agree.
        return dx * dx + dy * dy <= r * r ? 1 : 0;
    }
    // Tracks in a single step: the location carried by the event is taken as the point of release
    // and hit-tested once. The part written here decides whether ControlHit follows.
    OSStatus Track(TCarbonEvent& event, int16_t* part) override
    {
        quartz::Point where{};
        event.GetParameter(carbon::kEventParamMouseLocation, &where);
        *part = HitTest(where);
        return carbon::noErr;
    }
    OSStatus ControlHit(int16_t part, unsigned long) override
    {
        lastHit = part;
        // Setting the value leads on to ValueChanged, so one hit both steps the value and raises
        // valueChanges by one.
        SetValue(GetValue() + 1);
        return carbon::noErr;
    }
    // Answers noErr where the base answers eventNotHandledErr.
    OSStatus ValueChanged() override
    {
        ++valueChanges;
        return carbon::noErr;
    }
    static inline int made = 0, destroyed = 0;
    bool initialized = false;
    int draws = 0, valueChanges = 0;
    int16_t lastHit = 0;
};

// A view that keeps every base answer.
struct Plain final : TView {
    explicit Plain(ControlRef control) : TView(control) {}
    ControlKind GetKind() override { return {carbon::FourCC("OMBX"), carbon::FourCC("plan")}; }
};

class TViewTest : public testing::Test {
protected:
    // Once for the whole suite, not before each test: a class id can be registered a single time,
    // and a second attempt returns false, as a test below checks.
    static void SetUpTestSuite()
    {
        TView::RegisterSubclass("com.ombrix.test.dial", [](TView::ControlRef c) -> TView* { return new Dial(c); });
        TView::RegisterSubclass("com.ombrix.test.plain", [](TView::ControlRef c) -> TView* { return new Plain(c); });
    }
};

TEST_F(TViewTest, ASubclassIsMadeForItsViewsAndDrawsHitTestsAndTracks)
{
    const int made = Dial::made;
    // The test owns the view, and the Dial made for it goes when the view does.
    std::unique_ptr<carbon::HIView> control(carbon::HIObjectCreate("com.ombrix.test.dial", nullptr));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Dial::made, made + 1);
    // The cast rests on the class id, whose factory makes nothing but Dials.
    auto* dial = static_cast<Dial*>(control->InstanceData());
    ASSERT_NE(dial, nullptr);
    EXPECT_TRUE(dial->initialized);
    // The offset of (10, 10) does not enter into the points used below, which are in the view's
    // own coordinates.
    control->SetFrame({{10, 10}, {40, 40}});
    control->SetMaximum(10);

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
    cairo_t* cr = cairo_create(s);
    control->Draw(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back; the flush has to come before the pixels are read straight from
    // memory.
    cairo_surface_flush(s);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by the stride, which may exceed width * 4. An RGB24 pixel takes four
        // bytes with the top one unused, so that byte is masked off.
        return *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4) &
               0xFFFFFF;
    };
    EXPECT_EQ(dial->draws, 1);
    EXPECT_EQ(pixel(20, 20), 0xFF0000u);
    // (1, 1) is outside the circle, 19 * 19 + 19 * 19 = 722 against 400, and keeps the zero of a
    // fresh surface.
    EXPECT_EQ(pixel(1, 1), 0u);
    cairo_surface_destroy(s);

    // With centre (20, 20) and squared radius 400: (39, 20) gives 19 * 19 = 361 and is inside,
    // while (2, 2) and (38, 38) each give 18 * 18 * 2 = 648 and are outside, though within the
    // frame.
    struct Case {
        quartz::Point at;
        int16_t part;
    } cases[] = {{{20, 20}, 1}, {{2, 2}, 0}, {{39, 20}, 1}, {{38, 38}, 0}};
    for (const Case& c : cases) EXPECT_EQ(control->HitTest(c.at), c.part) << c.at.x << "," << c.at.y;
    // Tracking released inside hits part 1, which steps the value.
    EXPECT_EQ(control->Track({20, 20}), 1);
    EXPECT_EQ(dial->lastHit, 1);
    EXPECT_EQ(control->Value(), 1);
    EXPECT_EQ(dial->valueChanges, 1);
    // Part 0 means that nothing was hit, so ControlHit does not run and the value stays at 1.
    EXPECT_EQ(control->Track({1, 1}), 0);
    EXPECT_EQ(control->Value(), 1) << "released outside: no hit";
    const int destroyed = Dial::destroyed;
    control.reset();
    EXPECT_EQ(Dial::destroyed, destroyed + 1);
}

TEST_F(TViewTest, TheBasesAnswerNotHandledAndTheKindData)
{
    std::unique_ptr<carbon::HIView> control(carbon::HIObjectCreate("com.ombrix.test.plain", nullptr));
    ASSERT_NE(control, nullptr);
    auto* view = static_cast<TView*>(control->InstanceData());
    EXPECT_EQ(view->GetBehaviors(), 0x00020040u);
    EXPECT_EQ(view->DragReceive(nullptr), carbon::dragNotAcceptedErr);
    EXPECT_FALSE(view->DragEnter(nullptr));
    EXPECT_EQ(view->ValueChanged(), carbon::eventNotHandledErr);
    EXPECT_EQ(control->HitTest({1, 1}), 0);
    TView::ControlKind kind{};
    size_t size = 0;
    EXPECT_EQ(control->GetData(0, carbon::FourCC("kind"), sizeof kind, &kind, &size), carbon::noErr);
    EXPECT_EQ(kind.kind, carbon::FourCC("plan"));
    EXPECT_EQ(size, sizeof kind);
    char small[4];
    // Four bytes can't hold the two codes of a ControlKind; the call reports the mismatch. An
    // unknown tag, next, gets a different error, so a caller can tell the two apart.
    EXPECT_EQ(control->GetData(0, carbon::FourCC("kind"), sizeof small, small, &size), carbon::errDataSizeMismatch);
    EXPECT_EQ(control->GetData(0, carbon::FourCC("othr"), sizeof kind, &kind, &size), carbon::eventNotHandledErr);
    EXPECT_EQ(carbon::HIObjectCreate("com.ombrix.test.unknown", nullptr), nullptr);
    EXPECT_FALSE(TView::RegisterSubclass("com.ombrix.test.plain", [](TView::ControlRef c) -> TView* { return new Plain(c); }));
}

TEST_F(TViewTest, ChangesInvalidateWhenTheirFlagIsSet)
{
    std::unique_ptr<carbon::HIView> control(carbon::HIObjectCreate("com.ombrix.test.dial", nullptr));
    auto* view = static_cast<TView*>(control->InstanceData());
    control->SetMaximum(100);
    control->SetValue(5);
    control->SetTitle("a");
    control->SetEnabled(false);
    // A new view has none of the flags set: four changes, no invalidation.
    EXPECT_EQ(control->InvalidationCount(), 0);
    view->ChangeAutoInvalidateFlags(TView::kAutoInvalidateOnValueChange | TView::kAutoInvalidateOnTitleChange |
                                        TView::kAutoInvalidateOnEnable,
                                    0);
    // Each value differs from the one set before, 5 to 6, "a" to "b" and false to true, so there
    // are three real changes, each counted once.
    control->SetValue(6);
    control->SetTitle("b");
    control->SetEnabled(true);
    EXPECT_EQ(control->InvalidationCount(), 3);
    // The first argument sets flags and the second clears them. With the title flag gone, the next
    // title leaves the count at 3.
    view->ChangeAutoInvalidateFlags(0, TView::kAutoInvalidateOnTitleChange);
    control->SetTitle("c");
    EXPECT_EQ(control->InvalidationCount(), 3);
}

TEST_F(TViewTest, InterfacesAddTheirEvents)
{
    std::unique_ptr<carbon::HIView> control(carbon::HIObjectCreate("com.ombrix.test.plain", nullptr));
    auto* view = static_cast<TView*>(control->InstanceData());
    carbon::CarbonEvent* receive = carbon::CarbonEvent::Create(carbon::kEventClassControl, carbon::kEventControlDragReceive, 0);
    EXPECT_EQ(control->SendEvent(receive), carbon::eventNotHandledErr) << "no drag events before the interface";
    EXPECT_EQ(view->ActivateInterface(TView::kDragAndDrop), carbon::noErr);
    // The same event now reaches DragReceive, whose base answer is dragNotAcceptedErr. The two
    // error codes tell an event that was not delivered from one that was delivered and declined.
    EXPECT_EQ(control->SendEvent(receive), carbon::dragNotAcceptedErr);
    receive->Release();
}

TEST(TCarbonEvent, TypedParametersKeepTheirTypesAndQueuesTheirPriorities)
{
    TCarbonEvent event(carbon::kEventClassControl, carbon::kEventControlDraw);
    EXPECT_EQ(event.GetClass(), carbon::kEventClassControl);
    EXPECT_EQ(event.GetKind(), carbon::kEventControlDraw);
    event.SetTime(12.5);
    EXPECT_EQ(event.GetTime(), 12.5);
    event.SetParameter(carbon::FourCC("aaaa"), true);
    event.SetParameter(carbon::FourCC("bbbb"), quartz::Rect{{1, 2}, {3, 4}});
    // The parameter's type code follows from the C++ type of the argument, so the cast to short is
    // what makes this a typeSInt16 of two bytes.
    event.SetParameter(carbon::FourCC("cccc"), short(-7));
    event.SetParameter(carbon::FourCC("dddd"), TCarbonEvent::QDPoint{5, 6});
    struct Case {
        const char* name;
        carbon::OSType type;
        size_t size;
    } cases[] = {{"aaaa", carbon::typeBoolean, sizeof(bool)}, {"bbbb", carbon::typeHIRect, sizeof(quartz::Rect)},
                 {"cccc", carbon::typeSInt16, 2}, {"dddd", carbon::typeQDPoint, 4}};
    for (const Case& c : cases) {
        // Packs the four letters with the first one highest, "aaaa" becoming 0x61616161, to match
        // the names FourCC gave above. Going through uint8_t keeps a negative char from spreading
        // its sign bits.
        const carbon::OSType name = carbon::OSType(uint8_t(c.name[0])) << 24 | carbon::OSType(uint8_t(c.name[1])) << 16 |
                                    carbon::OSType(uint8_t(c.name[2])) << 8 | uint8_t(c.name[3]);
        carbon::OSType type = 0;
        size_t size = 0;
        EXPECT_EQ(event.GetParameterType(name, &type), carbon::noErr);
        EXPECT_EQ(event.GetParameterSize(name, &size), carbon::noErr);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }
    short s = 0;
    EXPECT_EQ(event.GetParameter(carbon::FourCC("cccc"), &s), carbon::noErr);
    EXPECT_EQ(s, -7);
    bool b = false;
    EXPECT_EQ(event.GetParameter(carbon::FourCC("zzzz"), &b), carbon::eventParameterNotFoundErr);
    // A wrong size is reported, never overrun.
    quartz::Rect r{};
    // The stored value is a two-byte short, while a Rect is larger.
    EXPECT_EQ(event.GetParameter(carbon::FourCC("cccc"), &r), carbon::errDataSizeMismatch);

    carbon::EventQueue queue;
    TCarbonEvent low(carbon::kEventClassControl, 1), high(carbon::kEventClassControl, 2);
    low.PostToQueue(&queue, 0);
    // Posted second but with the higher priority, 5 against 0, so it is taken first.
    high.PostToQueue(&queue, 5);
    carbon::CarbonEvent* first = queue.Take();
    EXPECT_EQ(first->Kind(), 2u);
    // Take hands over a reference, which the caller releases; an empty queue gives null.
    first->Release();
    carbon::CarbonEvent* second = queue.Take();
    EXPECT_EQ(second->Kind(), 1u);
    second->Release();
    EXPECT_EQ(queue.Take(), nullptr);
}

} // namespace
