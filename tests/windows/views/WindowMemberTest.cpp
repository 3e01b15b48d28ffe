// The members of Window and ContainerControl that reach the window's pane,
// its native window or a container's hosting control, over both back
// ends; and the MDIWindow class.
#include <gtest/gtest.h>

#include <ombrix/classes.h>
#include <ombrix/globals.h>
#include <ombrix/windows.h>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/Window.h"
#include "tests/windows/views/ViewTestSupport.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/WindowMenuBarServices.h"

// Global application object, which the menu bar test replaces for its duration and then restores.
extern RuntimeObject* gApplicationObject;

namespace {

using namespace view_test;

class WindowMembers : public ViewTest {
protected:
    // The recorded mouse position is shared by the whole process, so it is reset here for the
    // tests that follow, while the back end is still in place.
    void TearDown() override
    {
        platform::appkit::ResetInputState();
        ViewTest::TearDown();
    }
    // Sets the answer to 0 first so that the close cannot be refused, then gives up the reference
    // from MakeDesigned. A test that reads the window afterwards has to take a reference of its
    // own before calling this.
    static void Close(RuntimeView* view)
    {
        gCancelAnswer = 0;
        RuntimeCloseWindow(&view->header);
        RuntimeUnlockObject(&view->header);
    }
    // The designed window's container, with a reference.
    static RuntimeView* Box(RuntimeView* view)
    {
        stringStorage* name = StringFromCString("Box");
        RuntimeObject* box = RuntimeControlReference(&view->header, name);
        RuntimeUnlockString(name);
        return reinterpret_cast<RuntimeView*>(box);
    }
};

// Takes screen coordinates. No real pointer moves: the position is recorded as an input event, and
// the mouse getters see it from there.
void MoveMouseTo(int x, int y)
{
    platform::appkit::RecordInputEvent(
        *platform::appkit::Event::Make({.type = platform::appkit::kMouseMoved, .location = {double(x), double(y)}}));
}

// Checks the accessors against the pane's own answers while the window is open, then again after
// it has closed.
TEST_P(WindowMembers, HandlesAndTheMouseFollowTheLiveWindow)
{
    RuntimeView* view = MakeDesigned();
    RuntimeObject* o = &view->header;
    void* handle = WindowHandleGetter(o, 0);
    // Only a native window has a handle; the detached one has none.
    EXPECT_EQ(handle != nullptr, Cocoa());
    // Holds for both back ends: the detached window gives null on either side.
    EXPECT_EQ(handle, view->mImp->GetWindowImp()->GetNSWindow());
    EXPECT_EQ(windowWindowPtrGetter(o, 0), view->mImp->GetWindowRef());
    EXPECT_EQ(WindowToWindowPtr(o), handle);
    EXPECT_EQ(windowHWNDGetter(o, 0), 0);

    Rect content;
    view->mImp->GetWindowBounds(content);
    // The content bounds are in screen coordinates, so a pointer 30 right of and 40 below their
    // corner has to read as (30, 40) in the window.
    MoveMouseTo(content.left + 30, content.top + 40);
    EXPECT_EQ(windowMouseXGetter(o, 0), 30);
    EXPECT_EQ(windowMouseYGetter(o, 0), 40);
    // The container answers the mouse in its hosting control.
    RuntimeView* box = Box(view);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->mEmbeddedWindowControl->mImp, nullptr);
    // The host's bounds are relative to the window, so taking its left and top from (30, 40) gives
    // the position inside the container.
    const Rect host = box->mEmbeddedWindowControl->mImp->mBounds;
    EXPECT_EQ(windowMouseXGetter(&box->header, 0), 30 - host.left);
    EXPECT_EQ(windowMouseYGetter(&box->header, 0), 40 - host.top);

    if (Cocoa()) {
        auto* native = static_cast<platform::appkit::Window*>(handle);
        // Earlier drawing may have flushed already, so the test looks for one more flush than
        // before, not for a fixed count.
        const int flushes = native->FlushCount();
        WindowForceUpdateFrontBuffer(o);
        EXPECT_EQ(native->FlushCount(), flushes + 1);
    }
    RuntimeUnlockObject(&box->header);
    // Close drops the reference from MakeDesigned, so this one keeps the object alive for the
    // checks on the closed window.
    RuntimeLockObject(o);
    Close(view);
    // A closed window answers 0 and flushes nothing.
    EXPECT_EQ(WindowHandleGetter(o, 0), nullptr);
    EXPECT_EQ(windowMouseXGetter(o, 0), 0);
    WindowForceUpdateFrontBuffer(o);
    RuntimeUnlockObject(o);
}

// Draws a red window with a small blue backdrop into offscreen images and samples single pixels to
// find out what was painted where.
TEST_P(WindowMembers, DrawBackgroundFillsTheColourThenTheBackdropShifted)
{
    RuntimeView* view = MakeDesigned();
    RuntimeObject* o = &view->header;
    WindowMove(o, 100, 100, 40, 40);
    windowBackColorSetter(o, 0, 0xFF0000);
    windowHasBackColorSetter(o, 0, 1);
    // A 10 by 10 blue backdrop.
    auto* pixels = new OffscreenImage(10, 10);
    Graphics* pg = pixels->NewGraphics();
    // Channels have 16 bits, so 0xFFFF is full blue and matches 0x0000FF in the pixels read below.
    const RGBColor blue{0, 0, 0xFFFF};
    pg->RGBForeColor(&blue);
    const Rect all{0, 0, 10, 10};
    pg->PaintRect(&all);
    pg->Release();
    // The picture is built around the image itself, so the drawing has to be finished and its
    // graphics released by now.
    PictureObject* picture = NewPictureWithDrawable(pixels);
    windowBackdropSetter(o, 0, &picture->header);
    EXPECT_EQ(view->mBackdrop, &picture->header);

    OffscreenImage canvas(40, 40);
    Graphics* g = canvas.NewGraphics();
    RuntimeGraphics* graphics = NewGraphicsObject(g);
    // The last two arguments are the origin. With -5 the backdrop's 0 to 10 lands on 5 to 15: (2,
    // 2) lies before it, (7, 7) inside and (16, 16) just past it.
    formDrawBackground(o, &graphics->header, 0, 0, 40, 40, -5, -5);
    // The mask removes the top byte, so the comparison looks at the three colour channels alone.
    EXPECT_EQ(canvas.PixelAt(2, 2) & 0xFFFFFF, 0xFF0000u);   // the colour
    EXPECT_EQ(canvas.PixelAt(7, 7) & 0xFFFFFF, 0x0000FFu);   // the backdrop, moved by 5
    EXPECT_EQ(canvas.PixelAt(16, 16) & 0xFFFFFF, 0xFF0000u);
    // DrawInto puts the window's drawing (here the backdrop) at (x, y).
    OffscreenImage into(40, 40);
    Graphics* gi = into.NewGraphics();
    RuntimeGraphics* intoObject = NewGraphicsObject(gi);
    formDrawInto(o, &intoObject->header, 20, 20, false);
    // The backdrop now covers 20 to 30, so (22, 22) is blue, while (2, 2), left of and above the
    // target point, keeps the image's white.
    EXPECT_EQ(into.PixelAt(22, 22) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(into.PixelAt(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    RuntimeUnlockObject(&intoObject->header);
    gi->Release();
    // Without a pane nothing is drawn.
    RuntimeUnlockObject(&picture->header);
    // Keeps the window object alive past Close, so that it can be asked to draw without a pane.
    RuntimeLockObject(o);
    Close(view);
    OffscreenImage untouched(4, 4);
    Graphics* g2 = untouched.NewGraphics();
    RuntimeGraphics* graphics2 = NewGraphicsObject(g2);
    // Compared with itself later, so the check does not depend on what a new image holds.
    const uint32_t before = untouched.PixelAt(1, 1);
    formDrawBackground(o, &graphics2->header, 0, 0, 4, 4, 0, 0);
    EXPECT_EQ(untouched.PixelAt(1, 1), before);
    RuntimeUnlockObject(o);
    RuntimeUnlockObject(&graphics->header);
    RuntimeUnlockObject(&graphics2->header);
    // Released after the runtime objects that wrap them, which were unlocked just above.
    g->Release();
    g2->Release();
}

// Replaces the menu bar services with functions that note their calls, so the test can tell when
// the window passes a change on and when it just stores it.
TEST_P(WindowMembers, TheMenuBarBecomesTheApplicationsAndShowsOnlyForTheFrontWindow)
{
    // A copy of the services. GetWindowMenuBarServices gives access to the shared set itself, so
    // the assignments below stay in force until the copy is written back.
    WindowMenuBarServices saved = GetWindowMenuBarServices();
    // Being static, it can be used by lambdas that capture nothing. It also outlives the test,
    // which runs again for the next back end, so it is cleared first.
    static std::vector<std::string> calls;
    calls.clear();
    GetWindowMenuBarServices().becomeMenuBar = [](RuntimeObject*) { calls.push_back("become"); };
    GetWindowMenuBarServices().showMenuBar = [](bool on) { calls.push_back(on ? "show" : "hide"); };
    RuntimeObject* savedApp = gApplicationObject;
    // Lives on the stack, so the global must stop pointing at it before the test returns.
    RuntimeObject standIn{};
    gApplicationObject = &standIn;

    RuntimeView* view = MakeDesigned();
    RuntimeObject* o = &view->header;
    RuntimeObject* bar = RuntimeNewObject(Designed().plain);
    WindowMenuBarSetter(o, 0, bar);
    RuntimeObject* got = WindowMenuBarGetter(o, 0);
    EXPECT_EQ(got, bar);
    RuntimeUnlockObject(got);
    // Setting nil empties the window's field but does not ask for another bar to take over: the
    // log still holds the single "become" from the first setter.
    WindowMenuBarSetter(o, 0, nullptr);
    EXPECT_EQ(view->mMenuBar, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"become"});

    // Not the front window (a detached one never is): only the flag.
    calls.clear();
    windowMenusVisibleSetter(o, 0, 1);
    EXPECT_TRUE(view->mMenuBarVisible);
    if (Cocoa()) {
        // The application's main window is the front non-floating one.
        view->mImp->SelectWindow();
        // Makes this window the front one, which the setter needs before it passes the change on.
        platform::appkit::Application::sharedApplication()->SetMainWindow(view->mImp->GetWindowImp()->GetNSWindow());
        windowMenusVisibleSetter(o, 0, 0);
        windowMenusVisibleSetter(o, 0, 0);  // unchanged: nothing
        // The log was cleared before the flag was first set, so a single "hide" also proves that
        // setting it on a window that was not in front called nothing.
        EXPECT_EQ(calls, std::vector<std::string>{"hide"});
        // The application must not go on naming a window that is about to close.
        platform::appkit::Application::sharedApplication()->SetMainWindow(nullptr);
    } else {
        EXPECT_TRUE(calls.empty());
    }
    RuntimeUnlockObject(bar);
    Close(view);
    // The globals go back after the window has closed, so the close still ran with the
    // replacements in place.
    gApplicationObject = savedApp;
    GetWindowMenuBarServices() = saved;
}

// The container keeps no such properties itself: its accessors take a byte offset into the hosting
// control and read or write there, which the test checks by looking at the host directly.
TEST_P(WindowMembers, AContainerPassesItsControlPropertiesToItsHost)
{
    RuntimeView* view = MakeDesigned();
    RuntimeView* box = Box(view);
    RuntimeObject* b = &box->header;
    RuntimeControl* host = box->mEmbeddedWindowControl;
    ASSERT_NE(host, nullptr);
    // The offset and the pointer name the same byte in two ways. The last two flags belong to the
    // canvas part, so their offsets are taken from the hosting control's full object and not from
    // RuntimeControl.
    struct Row {
        const char* name;
        intptr_t offset;
        uint8_t* field;
    } rows[] = {
        {"LockLeft", offsetof(RuntimeControl, mLockLeft), &host->mLockLeft},
        {"LockBottom", offsetof(RuntimeControl, mLockBottom), &host->mLockBottom},
        {"AcceptFocus", offsetof(EmbeddedWindowControlObject, canvas.mAcceptFocus),
         &reinterpret_cast<EmbeddedWindowControlObject*>(host)->canvas.mAcceptFocus},
        {"EraseBackground", offsetof(EmbeddedWindowControlObject, canvas.mEraseBackground),
         &reinterpret_cast<EmbeddedWindowControlObject*>(host)->canvas.mEraseBackground},
    };
    for (const Row& row : rows) {
        // Sets 1 and then 0, so at least one of the two writes has to change the flag whatever it
        // held at first.
        eWindowBoolPassThroughSetter(b, row.offset, 1);
        EXPECT_EQ(*row.field, 1) << row.name;
        EXPECT_EQ(eWindowBoolPassThroughGetter(b, row.offset), 1) << row.name;
        eWindowBoolPassThroughSetter(b, row.offset, 0);
        EXPECT_EQ(*row.field, 0) << row.name;
    }
    // Enabled reaches the hosting control's pane and its children.
    eWindowEnabledSetter(b, 0, 0);
    EXPECT_EQ(eWindowEnabledGetter(b, 0), 0);
    // The pane has an enabled flag apart from the control's, and that one has to follow too.
    EXPECT_FALSE(host->mImp->mEnabled);
    eWindowEnabledSetter(b, 0, 1);
    EXPECT_TRUE(host->mImp->mEnabled);
    // Through the control core's setters they reach the controls inside.
    {
        stringStorage* name = StringFromCString("Field");
        RuntimeObject* field = RuntimeControlReference(b, name);
        RuntimeUnlockString(name);
        ASSERT_NE(field, nullptr);
        RuntimeControl* fieldControl = reinterpret_cast<RuntimeControl*>(field);
        // The field's pane, one level below the host; the checks read it to see how far a change
        // to the container travels.
        SubPane* inner = fieldControl->mImp;
        ASSERT_NE(inner, nullptr);
        // The inner control's own flags: on, so they follow the container's.
        fieldControl->mEnabled = fieldControl->mVisible = 1;
        eWindowEnabledSetter(b, 0, 0);
        EXPECT_FALSE(inner->mEnabled);
        eWindowEnabledSetter(b, 0, 1);
        EXPECT_TRUE(inner->mEnabled);
        WindowVisibleSetter(b, 0, 0);
        EXPECT_FALSE(host->mVisible);
        // The field was not touched, but it no longer counts as visible once its container is
        // hidden.
        EXPECT_FALSE(inner->IsTrulyVisible());
        WindowVisibleSetter(b, 0, 1);
        EXPECT_TRUE(inner->IsTrulyVisible());
        // An inner control whose own Enabled is off stays disabled.
        fieldControl->mEnabled = 0;
        // Switches the container off and on again, since switching it on is the step that could
        // wrongly enable the field.
        eWindowEnabledSetter(b, 0, 0);
        eWindowEnabledSetter(b, 0, 1);
        EXPECT_FALSE(inner->mEnabled);
        fieldControl->mEnabled = 1;
        // Parent nil keeps the host on its window; its Parent reads nil.
        eWindowParentSetter(b, 0, nullptr);
        EXPECT_EQ(eWindowParentGetter(b, 0), nullptr);
        RuntimeUnlockObject(field);
    }

    stringStorage* tip = StringFromCString("tip");
    eWindowHelpTagSetter(b, 0, tip);
    RuntimeUnlockString(tip);
    // The tag is read through the host's offset like the flags, but a string comes back with a
    // reference that has to be released.
    stringStorage* tag = eWindowStringPassThroughGetter(b, offsetof(RuntimeControl, mHelpTag));
    EXPECT_STREQ(StringToCString(tag), "tip");
    RuntimeUnlockString(tag);
    // The text has to arrive in the pane's help content as well as in the control's field.
    EXPECT_EQ(host->mImp->mHelpContent.contentTags[0], string("tip"));

    // Written by a setter of its own and read back through the general integer getter, which shows
    // that both use the host's mPanelIndex.
    eWindowTabPanelIndexSetter(b, 0, 3);
    EXPECT_EQ(eWindowIntPassThroughGetter(b, offsetof(RuntimeControl, mPanelIndex)), 3);

    // Answers the hosting control, not the container, with a reference for the caller.
    RuntimeObject* control = eWindowControlGetter(b, 0);
    EXPECT_EQ(control, &host->header);
    RuntimeUnlockObject(control);
    RuntimeObject* window = eWindowContainingWindowGettter(b, 0);
    EXPECT_EQ(window, &view->header);
    RuntimeUnlockObject(window);

    // A container's Maximize, Minimize, Restore and UpdateNow do nothing;
    // ShowModalWithin without a parent shows it without a modal loop.
    WindowMaximize(b);
    WindowMinimize(b);
    WindowRestore(b);
    WindowForceUpdateFrontBuffer(b);
    // A container has no window pane of its own, and the calls above must not have made one.
    EXPECT_EQ(box->mImp, nullptr);
    RuntimeShowModalWithinWindow(b, nullptr);
    EXPECT_TRUE(host->mVisible);
    RuntimeUnlockObject(b);
    Close(view);
}

// Each accessor has to cope with a missing host: setters do nothing, and getters answer 0 or nil.
TEST_P(WindowMembers, AContainerWithoutAHostAnswersNothing)
{
    RuntimeObject* container = RuntimeNewObject(Designed().container);
    RuntimeView* box = reinterpret_cast<RuntimeView*>(container);
    // Takes the host out and keeps it aside, so that the accessors find a null pointer.
    RuntimeControl* host = std::exchange(box->mEmbeddedWindowControl, nullptr);
    eWindowBoolPassThroughSetter(container, offsetof(RuntimeControl, mLockTop), 1);
    EXPECT_EQ(eWindowBoolPassThroughGetter(container, offsetof(RuntimeControl, mLockTop)), 0);
    EXPECT_EQ(eWindowEnabledGetter(container, 0), 0);
    EXPECT_EQ(eWindowControlGetter(container, 0), nullptr);
    EXPECT_EQ(eWindowStringPassThroughGetter(container, offsetof(RuntimeControl, mHelpTag)), nullptr);
    // A nil container is answered with 0 as well.
    EXPECT_EQ(eWindowBoolPassThroughGetter(nullptr, 0), 0);
    // Put back before the last reference goes, so that the container is torn down with its host in
    // place.
    box->mEmbeddedWindowControl = host;
    RuntimeUnlockObject(container);
}

void LogPaint(RuntimeObject* o, RuntimeObject*) { Log().push_back(NameOf(o) + ":Paint"); }

// Uses a window class with a Paint handler and no CreateControls handler, and expects drawing to
// reach that handler all the same.
TEST_P(WindowMembers, AWindowWithoutControlsDrawsOnceOpen)
{
    // Made once and kept, since the test runs for more than one back end and the class can be used
    // again.
    static RuntimeClass* bare = Subclass("Bare", Base(WindowBaseClass()), {{"Paint", RuntimeCode(&LogPaint)}});
    RuntimeObject* o = RuntimeNewObject(bare);
    WindowDefaultConstructor(o);
    RuntimeView* view = reinterpret_cast<RuntimeView*>(o);
    WindowMove(o, 50, 60, 100, 80);
    RuntimeShowWindow(o);
    // The detached back end has no native window to draw, so there the test covers just opening
    // and closing.
    if (platform::appkit::Window* native = view->mImp->GetWindowImp()->GetNSWindow()) {
        // Cleared right before the drawing, so that paints from showing the window do not count
        // and the log must hold exactly one.
        Log().clear();
        native->display();
        EXPECT_EQ(Log(), std::vector<std::string>{"Bare:Paint"});
    }
    RuntimeCloseWindow(o);
    RuntimeUnlockObject(o);
}

OMBRIX_WINDOW_BACKENDS(WindowMembers);

// Needs no back end, as the object merely stores four numbers.
TEST(MDIWindow, StoresWhatItIsGivenAndDoesNothingElse)
{
    Designed();  // the classes below it
    RuntimeObject* mdi = RuntimeNewObject(Base(MDIWindowClass()));
    ASSERT_NE(mdi, nullptr);
    // The four slots are chosen by the second argument and start at 0.
    for (int which = 0; which < 4; ++which) EXPECT_EQ(MDIWindowPosGetter(mdi, which), 0) << which;
    EXPECT_EQ(MDIWindowTitleGetter(mdi, 0), nullptr);
    stringStorage* title = StringFromCString("ignored");
    MDIWindowTitleSetter(mdi, 0, title);
    // The title was not kept: the getter still answers nil after it has been set.
    RuntimeUnlockString(title);
    EXPECT_EQ(MDIWindowTitleGetter(mdi, 0), nullptr);
    // Written out of order and with four different values, so a mix-up between slots would show in
    // the reads below.
    MDIWindowPosSetter(mdi, 2, 300);
    MDIWindowPosSetter(mdi, 0, 10);
    MDIWindowPosSetter(mdi, 3, 200);
    MDIWindowPosSetter(mdi, 1, 20);
    EXPECT_EQ(MDIWindowPosGetter(mdi, 0), 10);
    EXPECT_EQ(MDIWindowPosGetter(mdi, 1), 20);
    EXPECT_EQ(MDIWindowPosGetter(mdi, 2), 300);
    EXPECT_EQ(MDIWindowPosGetter(mdi, 3), 200);
    // An index outside 0 to 3 reads as 0.
    EXPECT_EQ(MDIWindowPosGetter(mdi, 9), 0);
    MDIWindowMaximize(mdi);
    MDIWindowMinimize(mdi);
    MDIWindowRestore(mdi);
    // The stored value is unchanged after all three calls.
    EXPECT_EQ(MDIWindowPosGetter(mdi, 2), 300);
    RuntimeUnlockObject(mdi);
}

} // namespace
