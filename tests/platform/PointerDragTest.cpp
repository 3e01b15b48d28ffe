// A drag a person makes with the mouse, without a drag driver: the pointer
// events the window server queues carry it over the application's windows
// to the view that takes it, where the button comes up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/appkit/Application.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

// Shared by the views and the tests. The fixture's SetUp empties it, and a test that runs several
// cases clears it again between them.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Takes text drops and logs each step with the point it was given.
class TextTarget final : public View {
    OX_OBJC_CLASS(TextTarget, View)
public:
    // Without registering the type the view would not be offered a string drag at all.
    explicit TextTarget(Rect frame) : View(frame) { registerForDraggedTypes({kStringPboardType}); }
    unsigned long draggingEntered(DraggingInfo* info) override { return Note("entered", info, kDragOperationCopy); }
    unsigned long draggingUpdated(DraggingInfo* info) override { return Note("updated", info, kDragOperationCopy); }
    void draggingExited(DraggingInfo*) override { Log().push_back("exited"); }
    bool prepareForDragOperation(DraggingInfo*) override { return true; }
    bool performDragOperation(DraggingInfo* info) override
    {
        // A pasteboard without the string logs "perform ?", so missing text shows up as a wrong
        // line instead of failing silently.
        Log().push_back("perform " + info->draggingPasteboard()->stringForType(kStringPboardType).value_or("?"));
        return true;
    }

private:
    // Logs the location cut to whole points, for example "entered 50,70", and passes the answer
    // through so the callers stay one line long.
    unsigned long Note(const char* what, DraggingInfo* info, unsigned long answer)
    {
        const Point p = info->draggingLocation();
        Log().push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        return answer;
    }
};
OX_OBJC_DEFINE_CLASS(TextTarget, "TestPointerDragTarget");

// Runs drags against a headless window server. A test first queues the whole gesture with Post and
// only then calls Drag, which works through the queue before it returns.
class PointerDrag : public testing::Test {
protected:
    void SetUp() override
    {
        auto server = std::make_unique<HeadlessWindowServer>();
        // Ownership moves to SetWindowServer on the next line, so the raw pointer is kept for
        // posting events. It is valid until TearDown puts the previous server back.
        server_ = server.get();
        previous_ = SetWindowServer(std::move(server));
        // Button state and click counting are global and outlive a test, so a button left down
        // earlier would otherwise count as held here.
        ResetInputState();
        ResetClickCounting();
        Log().clear();
        // The contents span 10 to 210 and 300 to 500 across, so they do not overlap and there is a
        // gap between the windows.
        source_ = Open(10, 10);
        target_ = Open(300, 10);
        // The temporary Ref gives up its reference at the end of this statement; from then on the
        // view lives through its superview.
        target_->contentView()->addSubview(objc::Ref<TextTarget>::Adopt(new TextTarget(MakeRect(0, 0, 200, 100))).get());
        pasteboard_ = Pasteboard::pasteboardWithName("pointer drag test");
        pasteboard_->declareTypes({kStringPboardType});
        pasteboard_->setString("words", kStringPboardType);
    }
    void TearDown() override
    {
        // The windows go first, while the server they were opened on is still installed. Restoring
        // the previous server then destroys the headless one.
        windows_.clear();
        ResetInputState();
        SetWindowServer(std::move(previous_));
    }
    // A titled window whose content is at (x, y) on the server, y down, 200 by 100.
    Window* Open(double x, double y)
    {
        // Window rectangles have y up from the bottom of the screen, hence the flip: on a screen
        // 900 high, y = 10 gives a bottom edge at 900 - 10 - 100 = 790.
        const Rect main = MainScreenFrame();
        objc::Ref<Window> window = Window::MakeWithContentRect(MakeRect(x, main.size.height - y - 100, 200, 100),
                                                               kTitledWindowMask);
        window->orderFront(nullptr);
        // Keeps the window alive; the returned pointer is borrowed and valid until TearDown clears
        // the list.
        windows_.push_back(window);
        return window.get();
    }
    // The person's hand: an event at a point of a window's content (y down).
    void Post(ServerEventKind kind, Window* w, double x, double y, unsigned short key = 0)
    {
        // An event carries its point twice, relative to the content and on the server. Point (50,
        // 30) of the target, whose content is at (300, 10), is (350, 40) on the server.
        const Point origin = w->ContentOnServer().origin;
        server_->Post({.kind = kind, .window = w->ServerWindow(), .location = {x, y}, .global = {origin.x + x, origin.y + y},
                       .keyCode = key});
    }
    // The button goes down on the source window, as the drag starts from a
    // press (the application, when there is one, records it so).
    void Press()
    {
        const Point origin = source_->ContentOnServer().origin;
        const ServerEvent down{.kind = ServerEventKind::MouseDown, .window = source_->ServerWindow(), .location = {20, 20},
                               .global = {origin.x + 20, origin.y + 20}, .clickCount = 1};
        // Recorded directly and not posted, so the button counts as held while the queue holds
        // only what the test puts there.
        RecordInputEvent(*EventForServerEvent(down).get());
        ASSERT_EQ(PressedMouseButtons() & 1, 1u);
    }
    void Drag() { source_->dragImage(nullptr, {20, 80}, {0, 0}, nullptr, pasteboard_, nullptr, true); }

    HeadlessWindowServer* server_ = nullptr;
    std::unique_ptr<WindowServer> previous_;
    std::vector<objc::Ref<Window>> windows_;
    Window* source_ = nullptr;
    Window* target_ = nullptr;
    Pasteboard* pasteboard_ = nullptr;
};

TEST_F(PointerDrag, TheDropHappensWhereTheButtonComesUpOverTheTakingView)
{
    Press();
    Post(ServerEventKind::MouseMoved, source_, 100, 50);  // over the source: nobody takes it
    Post(ServerEventKind::MouseMoved, target_, 50, 30);
    Post(ServerEventKind::MouseMoved, target_, 60, 40);
    Post(ServerEventKind::MouseUp, target_, 60, 40);
    Drag();
    // Base space: y up from the content's bottom (100 high); the drop asks
    // once more at the release point before it performs.
    EXPECT_EQ(Log(), (std::vector<std::string>{"entered 50,70", "updated 60,60", "updated 60,60", "perform words"}));
    // The drag takes the release itself from the queue, and it still has to be recorded; otherwise
    // the button would seem held from here on.
    EXPECT_EQ(PressedMouseButtons(), 0u);
}

TEST_F(PointerDrag, EscapeOrAReleaseOutsideTheWindowsDropsNothing)
{
    struct Case {
        const char* name;
        bool escape;
    } cases[] = {{"escape", true}, {"released outside", false}};
    // Both cases first enter the target, so the "exited" line shows that a view already told of
    // the drag also hears that it is over, with no perform after it.
    for (const Case& c : cases) {
        Log().clear();
        Press();
        Post(ServerEventKind::MouseMoved, target_, 50, 30);
        if (c.escape) {
            Post(ServerEventKind::KeyDown, target_, 50, 30, 53);
        } else {
            Post(ServerEventKind::MouseMoved, target_, 50, 300);  // below every window
            Post(ServerEventKind::MouseUp, target_, 50, 300);
        }
        Drag();
        EXPECT_EQ(Log(), (std::vector<std::string>{"entered 50,70", "exited"})) << c.name;
        // Whatever was queued after the drag's end stays for the application.
        DeliverServerEvents();
        // The escape case never releases the button, so the state is reset before the next case
        // presses again.
        ResetInputState();
    }
}

TEST_F(PointerDrag, WithoutTheButtonHeldTheDragEndsAtOnce)
{
    Post(ServerEventKind::MouseMoved, target_, 50, 30);
    Drag();
    EXPECT_TRUE(Log().empty());
    // The move is still there for the application.
    ServerEvent e;
    // Without a press the drag must return before it reads the queue, so the posted move can still
    // be fetched.
    EXPECT_TRUE(server_->NextEvent(e));
}

TEST_F(PointerDrag, APressBecomesADragOnceThePointerMovesMoreThanTwoPointsAway)
{
    const Point origin = source_->ContentOnServer().origin;
    const Point press{origin.x + 20, origin.y + 20};
    struct Case {
        const char* name;
        std::vector<std::pair<ServerEventKind, Point>> queued;  // from the press point
        bool drag;
        size_t left;  // events still queued after
    } cases[] = {
        {"moved away", {{ServerEventKind::MouseMoved, {1, 1}}, {ServerEventKind::MouseMoved, {3, 0}},
                        {ServerEventKind::MouseMoved, {9, 9}}}, true, 1},
        {"released first", {{ServerEventKind::MouseMoved, {2, -2}}, {ServerEventKind::MouseUp, {2, -2}},
                            {ServerEventKind::MouseMoved, {40, 0}}}, false, 2},
        {"a key first", {{ServerEventKind::KeyDown, {0, 0}}, {ServerEventKind::MouseMoved, {40, 0}}}, false, 2},
        {"nothing more", {}, false, 0},
    };
    for (const Case& c : cases) {
        Press();
        // The offsets are from the press, which lies at (20, 20) of the source's content.
        for (const auto& [kind, d] : c.queued) Post(kind, source_, 20 + d.x, 20 + d.y);
        EXPECT_EQ(WaitForPointerDrag(press), c.drag) << c.name;
        size_t left = 0;
        // Counts what is left and also empties the queue, so the next case starts from nothing.
        for (ServerEvent e; server_->NextEvent(e);) ++left;
        EXPECT_EQ(left, c.left) << c.name;
        ResetInputState();
    }
    // Without the button held there is no drag, and nothing is taken.
    Post(ServerEventKind::MouseMoved, source_, 60, 60);
    EXPECT_FALSE(WaitForPointerDrag(press));
    ServerEvent e;
    // Peeking leaves the event in place: the following NextEvent still gets it, and only then is
    // the queue empty.
    EXPECT_TRUE(server_->PeekEvent(e));
    EXPECT_TRUE(server_->NextEvent(e));
    EXPECT_FALSE(server_->PeekEvent(e));
}

// Starts a drag of the pasteboard on the first drag of the mouse over it.
class DragSource final : public View {
    OX_OBJC_CLASS(DragSource, View)
public:
    DragSource(Rect frame, Pasteboard* pasteboard) : View(frame), pasteboard_(pasteboard) {}
    void mouseDown(Event*) override {}
    void mouseDragged(Event* e) override
    {
        if (started_) return;
        // Set before the call, because dragImage runs the whole drag before it returns and a
        // further mouseDragged must not start a second one. The two log lines therefore enclose
        // everything the target logs.
        started_ = true;
        Log().push_back("drag starts");
        window()->dragImage(nullptr, {20, 20}, {0, 0}, e, pasteboard_, nullptr, true);
        Log().push_back("drag ended");
    }

private:
    Pasteboard* pasteboard_;
    bool started_ = false;
};
OX_OBJC_DEFINE_CLASS(DragSource, "TestPointerDragSource");

class X11PointerDrag : public test_support::XvfbSuite {};

TEST_F(X11PointerDrag, APersonsDragWithXTestDropsOnTheOtherWindow)
{
    objc::AutoreleaseScope pool;
    ResetInputState();
    Log().clear();
    Application::sharedApplication();  // records the person's buttons as events arrive
    test_support::X11ServerSwap x11;
    ASSERT_TRUE(x11.Use(Display()));
    test_support::X11Peer peer;
    ASSERT_TRUE(peer.Connect(Display()));
    Pasteboard* pasteboard = Pasteboard::pasteboardWithName("x11 pointer drag test");
    pasteboard->declareTypes({kStringPboardType});
    pasteboard->setString("moved words", kStringPboardType);
    const Rect main = MainScreenFrame();
    // Opens a window whose content is 200 by 100 with its top 20 below the top of the screen, and
    // draws it at once. The caller has to keep the returned Ref, or the window loses that
    // reference.
    auto open = [&](double x, View* content) {
        objc::Ref<Window> w = Window::MakeWithContentRect(MakeRect(x, main.size.height - 20 - 100, 200, 100), kTitledWindowMask);
        w->setContentView(content);
        w->orderFront(nullptr);
        w->display();
        return w;
    };
    objc::Ref<Window> source = open(20, objc::Ref<DragSource>::Adopt(new DragSource(MakeRect(0, 0, 200, 100), pasteboard)).get());
    objc::Ref<Window> target = open(300, objc::Ref<TextTarget>::Adopt(new TextTarget(MakeRect(0, 0, 200, 100))).get());
    // The peer's pointer acts on what the X server shows, so both windows must be viewable before
    // the first move.
    ASSERT_TRUE(test_support::WaitViewable(peer, *x11.Server(), *source));
    ASSERT_TRUE(test_support::WaitViewable(peer, *x11.Server(), *target));
    // Turns a content point, y down, into a screen position for the peer, which takes 16-bit
    // coordinates.
    auto at = [](Window* w, double x, double y) {
        const Point o = w->contentOriginOnScreen();
        return std::pair<int16_t, int16_t>{int16_t(o.x + x), int16_t(o.y + y)};
    };
    auto move = [&](std::pair<int16_t, int16_t> p) { peer.MoveTo(p.first, p.second); };
    move(at(source.get(), 50, 50));
    peer.Press();
    // Ten points across from the press, beyond the two-point limit, so the press turns into a drag
    // while still over the source.
    move(at(source.get(), 60, 55));
    move(at(target.get(), 50, 30));
    move(at(target.get(), 60, 40));
    peer.Release();
    // The peer has sent the whole gesture by now, and delivering it runs the drag inside
    // mouseDragged. "drag ended" as the last line means that call has finished.
    ASSERT_TRUE(test_support::DeliverUntil(*x11.Server(), [] { return !Log().empty() && Log().back() == "drag ended"; }));
    // Guards the indexing below. The four lines are the start, the entry, the drop and the end;
    // the number of updates between entry and drop is left open.
    ASSERT_GE(Log().size(), 4u);
    EXPECT_EQ(Log().front(), "drag starts");
    EXPECT_EQ(Log()[1], "entered 50,70");
    EXPECT_EQ(Log()[Log().size() - 2], "perform moved words");
    EXPECT_EQ(PressedMouseButtons(), 0u);
    ResetInputState();
}

} // namespace
