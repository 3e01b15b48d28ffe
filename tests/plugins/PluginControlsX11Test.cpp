// A plug-in control on the X11 back end under a private Xvfb: its window
// read back with GetImage equals the same window drawn headless, and XTEST
// clicks, drags, keys and the wheel reach its callbacks at the window
// coordinates the headless tests see. No sleeps: round trips and a watchdog.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/text/FontConfiguration.h"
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
    RuntimeObject* o = PluginNewInstance("PlugDial");
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    c->mBounds = Rect{20, 30, 100, 130};
    c->mVisible = c->mEnabled = c->mTabStop = 1;
    stringStorage* name = StringFromCString("Dial");
    WindowAddControl(view, name, o);
    RuntimeUnlockString(name);
    RuntimeUnlockObject(o);
}

RuntimeClass* FormClass()
{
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
        RuntimeClass* cls = RuntimeNewClass(window, window->methods.count, window->interfaceCount,
                                            window->events.count, 0, window->properties.count, 0);
        cls->name = StringFromCString("PlugX11Form");
        cls->instanceSize = window->instanceSize;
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
        if (IsSkipped()) return;
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        FormClass();
        // The callbacks take the input (other tests turn their answers).
        for (const char* knob : {"mouseDown", "key", "wheel", "acceptFocus"})
            Symbol<void (*)(const char*, int)>("PlugSet")(knob, 1);
        InstallEventQueue();
        SetFocusPane(nullptr);
        services_ = GetWindowImpServices();
        headless_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        peer_ = xcb_connect(Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
    }
    void TearDown() override
    {
        if (peer_) xcb_disconnect(peer_);
        if (headless_) appkit::SetWindowServer(std::move(headless_));
        SetFocusPane(nullptr);
        GetWindowImpServices() = services_;
    }
    // A form with the dial at content (100, 100), 200 x 140, shown and drawn.
    RuntimeView* Open()
    {
        RuntimeObject* o = RuntimeNewObject(FormClass());
        WindowDefaultConstructor(o);
        auto* view = reinterpret_cast<RuntimeView*>(o);
        WindowMove(o, 100, 100, 200, 140);
        view->mImp->SelectWindow();
        Native(view)->display();
        return view;
    }
    static appkit::Window* Native(RuntimeView* view) { return view->mImp->GetWindowImp()->GetNSWindow(); }
    static void Close(RuntimeView* view)
    {
        RuntimeCloseWindow(&view->header);
        RuntimeUnlockObject(&view->header);
    }
    bool DeliverUntil(appkit::WindowServer& server, const std::function<bool()>& done)
    {
        for (;;) {
            appkit::DeliverServerEvents();
            if (done()) return true;
            pollfd p{server.EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return false;
        }
    }

    WindowImpServices services_;
    std::unique_ptr<appkit::WindowServer> headless_;
    xcb_connection_t* peer_ = nullptr;
};

TEST_F(PluginControlsX11, TheControlReadsBackAsItsHeadlessRenderAndTakesXTestInput)
{
    // Headless first.
    std::vector<uint32_t> expected;
    {
        RuntimeView* twin = Open();
        cairo_surface_t* s = Native(twin)->BackingSurface();
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 200; ++x) {
                uint32_t p;
                std::memcpy(&p, cairo_image_surface_get_data(s) + y * stride + 4 * x, 4);
                expected.push_back(p & 0xFFFFFF);
            }
        Close(twin);
    }
    std::string error;
    std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(Display().c_str(), error);
    ASSERT_TRUE(x11) << error;
    appkit::WindowServer& server = *x11;
    std::unique_ptr<appkit::WindowServer> headless = appkit::SetWindowServer(std::move(x11));

    RuntimeView* form = Open();
    server.Sync();
    const xcb_window_t xw = appkit::X11WindowOf(server, Native(form)->ServerWindow());
    ASSERT_NE(xw, 0u);
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(peer_, xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, xw, 0, 0, 200, 140, ~0u), nullptr);
    ASSERT_TRUE(image);
    ASSERT_EQ(xcb_get_image_data_length(image), 200 * 140 * 4);
    const auto* got = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) differing += (got[i] & 0xFFFFFF) != expected[i];
    EXPECT_EQ(differing, 0);
    free(image);

    // Clicks, drags, keys and the wheel, at global points over the dial.
    ClearLog();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
    xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 100 + 50, 100 + 40, 0);
    xcb_test_fake_input(peer_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 100 + 60, 100 + 45, 0);
    xcb_test_fake_input(peer_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(peer_, XCB_BUTTON_PRESS, 5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);  // wheel down
    xcb_test_fake_input(peer_, XCB_BUTTON_RELEASE, 5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(peer_);
    EXPECT_TRUE(DeliverUntil(server, [] { return Log().find("wheel") != std::string::npos; })) << Log();
    EXPECT_NE(Log().find("Dial mouseDown 50,40 0\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Dial mouseDrag 60,45\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Dial mouseUp 60,45\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Dial wheel 60,45"), std::string::npos) << Log();

    RuntimeObject* dial = nullptr;
    form->mControls->GetEntry(string("Dial"), dial);
    OMBRSetControlFocus(dial, true);
    ClearLog();
    xcb_test_fake_input(peer_, XCB_KEY_PRESS, 38, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);  // a
    xcb_test_fake_input(peer_, XCB_KEY_RELEASE, 38, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(peer_);
    EXPECT_TRUE(DeliverUntil(server, [] { return Log().find("keyUp") != std::string::npos; })) << Log();
    EXPECT_NE(Log().find("Dial keyDown 97 "), std::string::npos) << Log();

    Close(form);
    appkit::SetWindowServer(std::move(headless));
}

} // namespace
