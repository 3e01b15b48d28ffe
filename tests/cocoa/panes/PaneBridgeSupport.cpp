/*
 * Builds the window, views and controllers that pane tests run on, and turns injected events into
 * lines of text. SetUp makes a key window and a window pane tied together by a controller, and
 * AddPane hangs further panes with their own views on it. Mouse, Key and Wheel send events through
 * the window, the panes' handlers append what reaches them to one shared log, and tests compare
 * that log. The focus, the log and the control services are global, so SetUp resets them, and
 * TearDown clears the focus and restores the services.
 */
#include "PaneBridgeSupport.h"

#include "app/EventFocus.h"
#include "cocoa/CompiledClassesOnce.h"
#include "app/EventQueue.h"
#include "graphics/context/Graphics.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace bridge_test {

// One log for all panes keeps the order of events between them, such as an exit from one before an
// enter into another.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

bool ViewPane::HandleClick(int x, int y, int modifiers)
{
    Log().push_back(name + ":click " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(modifiers));
    return takesClicks;
}

void ViewPane::HandleMouseUp(int x, int y)
{
    Log().push_back(name + ":up " + std::to_string(x) + "," + std::to_string(y));
}

void ViewPane::HandleMouseDrag(int x, int y)
{
    Log().push_back(name + ":drag " + std::to_string(x) + "," + std::to_string(y));
}

// The key is logged before it is decided who takes it, so refused keys appear too. SubPane's own
// handling runs just when takesKeys is false.
bool ViewPane::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    Log().push_back(name + ":key " + std::to_string(ch));
    return takesKeys || SubPane::HandleKeyPress(ch, keyCode, modifiers);
}

bool ViewPane::HandleMouseWheel(long x, long y, long dx, long dy)
{
    Log().push_back(name + ":wheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(dx) + "," +
                    std::to_string(dy));
    return takesWheel;
}

void ViewPane::Redraw(Graphics* g)
{
    // Multiplying by 257 spreads 8 bits over 16 exactly: 0xCC becomes 0xCCCC and 0xFF becomes
    // 65535.
    const RGBColor colour{uint16_t(((fill >> 16) & 0xFF) * 257), uint16_t(((fill >> 8) & 0xFF) * 257),
                          uint16_t((fill & 0xFF) * 257)};
    g->RGBForeColor(&colour);
    g->FillRect(&mBounds);
    const RGBColor white{65535, 65535, 65535};
    g->RGBForeColor(&white);
    g->DrawString(string(name.c_str()), mBounds.left + 4, mBounds.top + 14, nullptr);
}

bool ViewWindow::HandleKeyPress(unsigned char ch, unsigned char, short)
{
    Log().push_back("window:key " + std::to_string(ch));
    return takesKeys;
}

// googletest runs this for each suite that uses the fixture, derived ones included, so the
// installation has to tolerate repeated calls.
void PaneBridge::SetUpTestSuite() { cocoa_test::InstallCompiledClassesOnce(); }

void PaneBridge::SetUp()
{
    InstallEventQueue();
    SetFocusPane(nullptr);
    Log().clear();
    // The copy must be taken before the entries are emptied below, since TearDown puts it back.
    savedControls_ = GetPaneControlServices();
    // The panes here have stand-in controls: the control objects' entries
    // are left to the tests that set them.
    PaneControlServices& controls = GetPaneControlServices();
    const PaneControlServices empty{};
    controls.tabIndex = empty.tabIndex;
    controls.lockFlags = empty.lockFlags;
    controls.setBounds = empty.setBounds;
    controls.wantsMouseEvents = empty.wantsMouseEvents;
    controls.fireMouseEnter = empty.fireMouseEnter;
    controls.fireMouseExit = empty.fireMouseExit;
    controls.fireMouseMove = empty.fireMouseMove;
    controls.fireMouseWheel = empty.fireMouseWheel;
    controls.fireDropObject = empty.fireDropObject;
    host_ = appkit::Window::Make({300, 200});
    host_->makeKeyWindow();
    // Top, left, bottom, right: 300 wide and 200 high, the same as the host window, which lets
    // Base flip y with a fixed 200.
    windowPane_ = new ViewWindow(Rect{0, 0, 200, 300});
    // The window's own controller comes with the windows; here the content
    // view is a plain view that the window pane's controller keeps.
    objc::Ref<appkit::View> content = appkit::View::Make(appkit::Rect{{0, 0}, {300, 200}});
    objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(content.get(), windowPane_);
    windowPane_->mCocoaDelegate->SetController(controller.get());
    host_->setContentView(content.get());
}

void PaneBridge::TearDown()
{
    // The focus goes first so that it cannot point at a pane that is being closed. The window pane
    // closes while its host still exists, and the services return last, so closing still sees the
    // emptied entries.
    SetFocusPane(nullptr);
    if (windowPane_) windowPane_->Close();
    host_ = nullptr;
    GetPaneControlServices() = savedControls_;
}

// The parent must already have its controller, as the window pane does after SetUp. Until
// hasFinishedOpen is called the controller draws nothing, and the view is made with an empty
// frame, so setView waits until the view has been placed.
ViewPane* PaneBridge::AddPane(SubPane* parent, const std::string& name, Rect bounds)
{
    auto* pane = new ViewPane(parent, name, bounds);
    objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
    objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    controller->hasFinishedOpen();
    controller->setView(view.get());  // the tracking rectangle over the view's frame now
    return pane;
}

// Null when the pane's controller is of another class.
OXPaneController* PaneBridge::ControllerOf(SubPane* pane)
{
    return dynamic_cast<OXPaneController*>(pane->mCocoaDelegate->GetController());
}

appkit::View* PaneBridge::ViewOf(SubPane* pane) { return dynamic_cast<appkit::View*>(pane->mCocoaDelegate->GetView()); }

void PaneBridge::Mouse(unsigned type, int x, int y, unsigned long flags)
{
    objc::Ref<appkit::Event> event = appkit::Event::Make(appkit::EventRecord{
        .type = appkit::EventType(type), .location = Base(x, y), .modifierFlags = flags, .window = host_.get()});
    host_->sendEvent(event.get());
    // Moves take a second route as well: the notification is posted after the window has handled
    // the event.
    if (type == appkit::kMouseMoved) PostMouseMovedNotification(event.get());
}

void PaneBridge::Key(unsigned type, const char* characters, unsigned short keyCode, unsigned long flags)
{
    // No location is given: key events go by focus, which is why SetUp makes the host the key
    // window.
    objc::Ref<appkit::Event> event = appkit::Event::Make(appkit::EventRecord{.type = appkit::EventType(type),
                                                                             .modifierFlags = flags,
                                                                             .window = host_.get(),
                                                                             .characters = characters,
                                                                             .keyCode = keyCode});
    host_->sendEvent(event.get());
}

void PaneBridge::Wheel(int x, int y, double deltaX, double deltaY)
{
    objc::Ref<appkit::Event> event = appkit::Event::Make(appkit::EventRecord{.type = appkit::kScrollWheel,
                                                                             .location = Base(x, y),
                                                                             .window = host_.get(),
                                                                             .deltaX = deltaX,
                                                                             .deltaY = deltaY});
    host_->sendEvent(event.get());
}

} // namespace bridge_test
