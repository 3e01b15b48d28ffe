// A drag a person makes with the mouse, without a drag driver: the pointer
// events the window server queues carry it over the application's windows
// to the view that takes it, where the button comes up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/appkit/Dragging.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Takes text drops and logs each step with the point it was given.
class TextTarget final : public View {
    OX_OBJC_CLASS(TextTarget, View)
public:
    explicit TextTarget(Rect frame) : View(frame) { registerForDraggedTypes({kStringPboardType}); }
    unsigned long draggingEntered(DraggingInfo* info) override { return Note("entered", info, kDragOperationCopy); }
    unsigned long draggingUpdated(DraggingInfo* info) override { return Note("updated", info, kDragOperationCopy); }
    void draggingExited(DraggingInfo*) override { Log().push_back("exited"); }
    bool prepareForDragOperation(DraggingInfo*) override { return true; }
    bool performDragOperation(DraggingInfo* info) override
    {
        Log().push_back("perform " + info->draggingPasteboard()->stringForType(kStringPboardType).value_or("?"));
        return true;
    }

private:
    unsigned long Note(const char* what, DraggingInfo* info, unsigned long answer)
    {
        const Point p = info->draggingLocation();
        Log().push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        return answer;
    }
};
OX_OBJC_DEFINE_CLASS(TextTarget, "TestPointerDragTarget");

class PointerDrag : public testing::Test {
protected:
    void SetUp() override
    {
        auto server = std::make_unique<HeadlessWindowServer>();
        server_ = server.get();
        previous_ = SetWindowServer(std::move(server));
        ResetInputState();
        ResetClickCounting();
        Log().clear();
        source_ = Open(10, 10);
        target_ = Open(300, 10);
        target_->contentView()->addSubview(objc::Ref<TextTarget>::Adopt(new TextTarget(MakeRect(0, 0, 200, 100))).get());
        pasteboard_ = Pasteboard::pasteboardWithName("pointer drag test");
        pasteboard_->declareTypes({kStringPboardType});
        pasteboard_->setString("words", kStringPboardType);
    }
    void TearDown() override
    {
        windows_.clear();
        ResetInputState();
        SetWindowServer(std::move(previous_));
    }
    // A titled window whose content is at (x, y) on the server, y down, 200 by 100.
    Window* Open(double x, double y)
    {
        const Rect main = MainScreenFrame();
        objc::Ref<Window> window = Window::MakeWithContentRect(MakeRect(x, main.size.height - y - 100, 200, 100),
                                                               kTitledWindowMask);
        window->orderFront(nullptr);
        windows_.push_back(window);
        return window.get();
    }
    // The person's hand: an event at a point of a window's content (y down).
    void Post(ServerEventKind kind, Window* w, double x, double y, unsigned short key = 0)
    {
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
    EXPECT_EQ(PressedMouseButtons(), 0u);
}

TEST_F(PointerDrag, EscapeOrAReleaseOutsideTheWindowsDropsNothing)
{
    struct Case {
        const char* name;
        bool escape;
    } cases[] = {{"escape", true}, {"released outside", false}};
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
    EXPECT_TRUE(server_->NextEvent(e));
}

} // namespace
