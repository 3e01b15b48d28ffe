// A plug-in control on the X11 back end under a private Xvfb: its window
// read back with GetImage equals the same window drawn headless, and XTEST
// clicks, drags, keys and the wheel reach its callbacks at the window
// coordinates the headless tests see. No sleeps: round trips and a watchdog.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ombrix/plugin.h>
#include <ombrix/windows.h>

#include "PluginTestSupport.h"
#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/text/FontConfiguration.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowImpServices.h"
#include "windows/panes/WindowPane.h"
#include "controls/canvas/Canvas.h"
#include "windows/controls/RectControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace appkit = platform::appkit;

// RTLD_NOLOAD gives a handle only when the library is already in the process, so the result
// belongs to the same copy whose log and knobs the control uses. The handle is closed at once,
// which drops just the reference taken here. The result is null when the library is not loaded or
// does not export the name, and the callers here call it without a test.
template <class F>
F Symbol(const char* name)
{
    const std::string path = plugin_test::LoadApplication().pluginDir + "/libControlsPlugin.so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    if (handle) dlclose(handle);
    return reinterpret_cast<F>(symbol);
}

std::string Log() { return Symbol<const char* (*)()>("PlugLog")(); }
void ClearLog() { Symbol<void (*)()>("PlugClearLog")(); }

void FormCreateControls(RuntimeObject* view)
{
    // Runs as the form's CreateControls event. The bounds contain both points that the test
    // clicks, (50, 40) and (60, 45), and the name "Dial" is the key under which the test later
    // finds the control in mControls.
    RuntimeObject* o = PluginNewInstance("PlugDial");
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    c->mBounds = Rect{20, 30, 100, 130};
    c->mVisible = c->mEnabled = c->mTabStop = 1;
    stringStorage* name = StringFromCString("Dial");
    WindowAddControl(view, name, o);
    // Drops the references this function got from StringFromCString and PluginNewInstance; the
    // form's collection keeps the dial from here on.
    RuntimeUnlockString(name);
    RuntimeUnlockObject(o);
}

RuntimeClass* FormClass()
{
    // Built once per process, on the first call. The application has to be loaded first, because
    // PlugDial comes from one of its plug-ins.
    static RuntimeClass* const form = [] {
        plugin_test::LoadApplication();
        for (ObjectDefinition* d : {ObjectClass(), GraphicsClass(), ControlClass(), RectControlClass()})
            PluginLookupObjectDefinition(d);
        RuntimeClass* window = PluginLookupObjectDefinition(WindowBaseClass());
        PluginLookupObjectDefinition(ContainerControlClass());
        // A hosting control is a canvas.
        PluginLookupObjectDefinition(RectControlClass());
        PluginLookupObjectDefinition(CanvasClass());
        PluginLookupObjectDefinition(EmbeddedWindowControlClass());
        // The form adds no members, so the counts are those of the window class and the extra
        // counts are zero. What sets it apart is its CreateControls vector.
        RuntimeClass* cls = RuntimeNewClass(window, window->methods.count, window->interfaceCount,
                                            window->events.count, 0, window->properties.count, 0);
        cls->name = StringFromCString("PlugX11Form");
        // No fields are added either, so an instance is as large as a plain window and can be used
        // as a RuntimeView.
        cls->instanceSize = window->instanceSize;
        // The event is searched by name, so its index in the window class may change. The
        // comparison is case-sensitive, and without a match the form would open with no dial.
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), "CreateControls") == 0)
                cls->events.entries[i].vector = RuntimeCode(&FormCreateControls);
        return cls;
    }();
    return form;
}

class PluginControlsX11 : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        // A skipped set-up leaves the saved state empty. GoogleTest still runs TearDown then,
        // which is why that tests headless_ before it puts a server back.
        if (IsSkipped()) return;
        // Both renders take their fonts from this one file, so text cannot differ between them
        // through the machine's own font settings.
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        FormClass();
        // The callbacks take the input (other tests turn their answers).
        for (const char* knob : {"mouseDown", "key", "wheel", "acceptFocus"})
            Symbol<void (*)(const char*, int)>("PlugSet")(knob, 1);
        InstallEventQueue();
        SetFocusPane(nullptr);
        // A copy by value: TearDown assigns it back, undoing what a test's window server changes
        // in the shared table.
        services_ = GetWindowImpServices();
        // SetWindowServer returns the server it replaces. So headless_ holds the one that was
        // installed before the test, not the new one made here.
        headless_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        ASSERT_TRUE(peer_.Connect(Display()));
    }
    void TearDown() override
    {
        peer_.Disconnect();
        if (headless_) appkit::SetWindowServer(std::move(headless_));
        SetFocusPane(nullptr);
        GetWindowImpServices() = services_;
    }
    // A form with the dial at content (100, 100), 200 x 140, shown and drawn.
    RuntimeView* Open()
    {
        // RuntimeNewObject does not stand in for the constructor, so that is called by hand before
        // the window is moved and shown. The display call draws before Open returns, so a caller
        // can read pixels without pumping events.
        RuntimeObject* o = RuntimeNewObject(FormClass());
        WindowDefaultConstructor(o);
        auto* view = reinterpret_cast<RuntimeView*>(o);
        WindowMove(o, 100, 100, 200, 140);
        view->mImp->SelectWindow();
        Native(view)->display();
        return view;
    }
    static appkit::Window* Native(RuntimeView* view) { return view->mImp->GetWindowImp()->GetNSWindow(); }
    // Closes the window and then drops the reference that Open got from RuntimeNewObject, so the
    // view must not be used afterwards.
    static void Close(RuntimeView* view)
    {
        RuntimeCloseWindow(&view->header);
        RuntimeUnlockObject(&view->header);
    }
    WindowImpServices services_;
    std::unique_ptr<appkit::WindowServer> headless_;
    test_support::X11Peer peer_;
};

TEST_F(PluginControlsX11, TheControlReadsBackAsItsHeadlessRenderAndTakesXTestInput)
{
    // Headless first.
    std::vector<uint32_t> expected;
    {
        // The twin is opened, read and closed while the headless server is still installed; its
        // pixels outlive it in expected.
        RuntimeView* twin = Open();
        expected = test_support::BackingPixels(*Native(twin));
        Close(twin);
    }
    // Lives to the end of the test body, so the form is opened and closed while the X11 server is
    // in place.
    test_support::X11ServerSwap x11;
    ASSERT_TRUE(x11.Use(Display()));
    appkit::WindowServer& server = *x11.Server();

    RuntimeView* form = Open();
    // The peer reads over a connection of its own, and X gives no order between requests of two
    // connections. The round trip makes sure that the drawing has been processed before the read.
    server.Sync();
    const xcb_window_t xw = appkit::X11WindowOf(server, Native(form)->ServerWindow());
    ASSERT_NE(xw, 0u);
    // The size is that of the form from Open. Not one of its 28000 pixels may differ.
    const std::vector<uint32_t> got = peer_.ReadBack(xw, 200, 140);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(test_support::DifferingPixels(got, expected), 0);

    // Clicks, drags, keys and the wheel, at global points over the dial.
    ClearLog();
    // XTEST takes root coordinates and the form's content starts at (100, 100). Thus global (150,
    // 140) is logged as 50,40 and global (160, 145) as 60,45.
    peer_.MoveTo(100 + 50, 100 + 40);
    peer_.Press();
    peer_.MoveTo(100 + 60, 100 + 45);
    peer_.Release();
    peer_.Press(5);  // wheel down
    peer_.Release(5);
    // The wheel is sent last, so once it is in the log the press, drag and release before it have
    // been delivered too.
    EXPECT_TRUE(test_support::DeliverUntil(server, [] { return Log().find("wheel") != std::string::npos; })) << Log();
    EXPECT_NE(Log().find("Dial mouseDown 50,40 0\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Dial mouseDrag 60,45\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Dial mouseUp 60,45\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Dial wheel 60,45"), std::string::npos) << Log();

    RuntimeObject* dial = nullptr;
    form->mControls->GetEntry(string("Dial"), dial);
    // Keys go to the focused control, and the dial takes the focus because SetUp turned its
    // acceptFocus knob on. The log is cleared after this, so the next checks see key records
    // alone.
    OMBRSetControlFocus(dial, true);
    ClearLog();
    peer_.Type(38);  // a
    // The release follows the press, so waiting for keyUp also covers the keyDown checked next,
    // where 97 is the character code of "a".
    EXPECT_TRUE(test_support::DeliverUntil(server, [] { return Log().find("keyUp") != std::string::npos; })) << Log();
    EXPECT_NE(Log().find("Dial keyDown 97 "), std::string::npos) << Log();

    Close(form);
}

} // namespace
