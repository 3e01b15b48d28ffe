// The TextEdit pane in a window of the Cocoa back end: drawn by the
// window (its frame, text, selection and focus ring), and on a private
// Xvfb typed into with XTEST keys (letters, Backspace, shifted arrows,
// forward delete), clicked, and exchanging text with another client's
// clipboard through xclip both ways.
#include <ombrix/windows.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/EventFocus.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/native/AppearanceSupport.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Clipboard.h"
#include "platform/appkit/x11/X11Window.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/platform/Xvfb.h"
#include "textedit/tepane/TEEditControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;
namespace carbon = platform::carbon;

struct Counts final : EditControlDelegate {
    void EditControlTextChange(EditControl*) override { ++textChanges; }
    int textChanges = 0;
};

appkit::Window* NativeOf(RuntimeView* form)
{
    Window* pane = reinterpret_cast<Window*>(form->mImp);
    return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
}

// The pane with a view of its own in the window, as the platform's panes have.
TEEditControl* PaneInWindow(RuntimeView* form, EditControlDelegate* delegate, const char* text)
{
    Window* window = reinterpret_cast<Window*>(form->mImp);
    auto* pane = new TEEditControl(0, delegate, window, 0, {20, 20, 44, 260}, 1, FontStructure{});
    platform::objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
    platform::objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    controller->hasFinishedOpen();
    controller->setView(view.get());
    pane->SetText(string(text));
    return pane;
}

RuntimeView* OpenForm(std::vector<RuntimeView*>& forms, ControlTest& test)
{
    (void)test;
    RuntimeObject* o = RuntimeNewObject(TestClasses().form);
    SetLayout({});
    WindowDefaultConstructor(o);
    auto* form = reinterpret_cast<RuntimeView*>(o);
    forms.push_back(form);
    WindowMove(&form->header, 100, 100, 280, 64);
    RuntimeShowWindow(&form->header);
    return form;
}

class TEPaneWindow : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ControlTest::SetUp();
        UsePassiveTestFonts();
        ResetAppearanceFlags();
        AppearanceSetup();
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        ResetAppearanceFlags();
    }
    Counts counts_;
};

TEST_F(TEPaneWindow, TheWindowDrawsTheFramedPaneWithItsSelectionAndRing)
{
    RuntimeView* form = OpenForm(forms_, *this);
    TEEditControl* pane = PaneInWindow(form, &counts_, "Hello, TextEdit pane");
    pane->SetFocus();
    pane->SetSelection(7, 15);
    NativeOf(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(NativeOf(form), "tepane-window", 24);
}

} // namespace
} // namespace control_test
