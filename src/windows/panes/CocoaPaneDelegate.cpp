/*
 * Passes a pane's requests to its controller as messages named by selector. Where a message is not
 * enough, as for focus checks, cursor refresh, snapshots and teardown, the code asks the
 * controller for its view through GetView and works on that. Those paths cast the view
 * dynamically, so a missing view, or one of another class, makes them do nothing or answer false.
 */
#include "windows/panes/CocoaPaneDelegate.h"

#include "graphics/quartz/CocoaGraphics.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"
#include "windows/panes/SubPane.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using objc::BOOL;
using objc::Send;

namespace {

// One selector per message, looked up once.
#define OX_SEL(name)                                                        \
    [] {                                                                    \
        static const objc::SEL selector = objc::SelectorFromString(name);   \
        return selector;                                                    \
    }()

} // namespace

// GetView resolves to this class's own version here, since any subclass part is already destroyed.
// It needs mController, so the view is dealt with before the controller is let go.
CocoaPaneDelegate::~CocoaPaneDelegate()
{
    // The dead pane's view leaves its window, so that it neither draws nor
    // takes clicks there.
    if (auto* view = dynamic_cast<appkit::View*>(GetView())) {
        // The installed handler captures the pane as a bare pointer, so it is cleared before
        // anything else can deliver an event to it.
        view->SetControlEventHandler(nullptr);
        view->removeFromSuperview();
    }
    if (mController) Send<void>(mController.get(), OX_SEL("removeRefs"));
    mController = nullptr;
}

void CocoaPaneDelegate::SetView(objc::Object* view) { Send<void>(mController.get(), OX_SEL("setView:"), view); }

objc::Object* CocoaPaneDelegate::GetView() { return Send<objc::Object*>(mController.get(), OX_SEL("view")); }

Graphics* CocoaPaneDelegate::GetGraphics()
{
    // The pointer comes through the message as void*, and the cast back adjusts nothing, so the
    // controller must answer with the address of the Graphics base itself.
    return static_cast<Graphics*>(Send<void*>(mController.get(), OX_SEL("graphics")));
}

void CocoaPaneDelegate::SetContextualMenu(RunMenuItem* menu)
{
    Send<void>(mController.get(), OX_SEL("setOXContextualMenu:"), static_cast<void*>(menu));
}

void CocoaPaneDelegate::SetController(objc::Object* controller)
{
    mController = objc::Ref<objc::Object>::Retain(controller);
}

// The answer is dropped, but the BOOL type still has to match the controller's method.
void CocoaPaneDelegate::SetFocus() { Send<BOOL>(mController.get(), OX_SEL("setFocus")); }

bool CocoaPaneDelegate::CanSetFocus()
{
    auto* view = dynamic_cast<appkit::View*>(GetView());
    return view && view->canBecomeKeyView();
}

void CocoaPaneDelegate::SetHelpTag(const string& tag)
{
    // Named so that the C string stays valid until the message returns; acceptTypeDrop does the
    // same.
    const string utf8 = tag.GetUTF8String();
    Send<void>(mController.get(), OX_SEL("setToolTip:"), utf8.CString());
}

void CocoaPaneDelegate::RefreshCursor()
{
    auto* view = dynamic_cast<appkit::View*>(GetView());
    // Invalidates the cursor areas of the window's content view, not those of the pane's own view.
    // A view outside a window has nothing to refresh.
    if (appkit::Window* window = view ? view->window() : nullptr) window->invalidateCursorRectsForView(window->contentView());
}

void CocoaPaneDelegate::EnablePane(bool enable, bool)
{
    Send<void>(mController.get(), OX_SEL("setEnable:"), BOOL(enable));
}

void CocoaPaneDelegate::SetHidden(bool hidden) { Send<void>(mController.get(), OX_SEL("setHidden:"), BOOL(hidden)); }

void CocoaPaneDelegate::SetFrame(const Rect* bounds) { Send<void>(mController.get(), OX_SEL("setOXFrame:"), bounds); }

void CocoaPaneDelegate::acceptTypeDrop(const string& type)
{
    const string utf8 = type.GetUTF8String();
    Send<void>(mController.get(), OX_SEL("addDropType:"), utf8.CString());
}

void CocoaPaneDelegate::acceptFileDrop()
{
    // Files use the same message as other types, with the pasteboard's file names type as the
    // argument.
    Send<void>(mController.get(), OX_SEL("addDropType:"), appkit::kFilenamesPboardType);
}

void CocoaPaneDelegate::ReassignParent(SubPane* newParent)
{
    // A null parent, or one without a platform half, sends a nil parent view.
    objc::Object* parentView = newParent && newParent->mCocoaDelegate ? newParent->mCocoaDelegate->GetView() : nullptr;
    Send<void>(mController.get(), OX_SEL("setParentView:"), parentView);
}

void CocoaPaneDelegate::Invalidate() { Send<void>(mController.get(), OX_SEL("setNeedsDisplay:"), BOOL(objc::YES)); }

void CocoaPaneDelegate::InvalidateRect(const Rect* r)
{
    Send<void>(mController.get(), OX_SEL("setNeedsDisplayInRect:"), r);
}

void CocoaPaneDelegate::InvalidateRectInParent(const Rect* r)
{
    Send<void>(mController.get(), OX_SEL("setNeedsDisplayInParentRect:"), r);
}

void CocoaPaneDelegate::ConstructionCompleted() { Send<void>(mController.get(), OX_SEL("constructionCompleted")); }

void CocoaPaneDelegate::hasFinishedOpen() { Send<void>(mController.get(), OX_SEL("hasFinishedOpen")); }

appkit::Rect CocoaPaneDelegate::ConvertToView(const Rect* r)
{
    return Send<appkit::Rect>(mController.get(), OX_SEL("convertRectToView:"), r);
}

void CocoaPaneDelegate::DrawIntoOffscreen(Graphics* g, long x, long y)
{
    auto* view = dynamic_cast<appkit::View*>(GetView());
    // Only a CocoaGraphics can take a CGImage; a context of another kind is left untouched.
    auto* cocoa = dynamic_cast<CocoaGraphics*>(g);
    if (!view || !cocoa) return;
    platform::quartz::ImageRef image = view->CGImageOfView();
    if (!image) return;
    // The order is top, left, bottom, right: a 100 by 40 image at x 10, y 20 gives 20, 10, 60,
    // 110. Edges are 16-bit, so they have to fit that range.
    const Rect r{int16_t(y), int16_t(x), int16_t(y + image->Height()), int16_t(x + image->Width())};
    cocoa->DrawCGImage(*image, r);
}

void CocoaPaneDelegate::DrawIntoOffscreen(Graphics* g)
{
    SubPane* owner = Owner();
    // Without an owner there is no position to draw at, so nothing is drawn.
    if (owner) DrawIntoOffscreen(g, owner->mBounds.left, owner->mBounds.top);
}

// Like GetGraphics, this relies on the controller answering with exactly a SubPane pointer.
SubPane* CocoaPaneDelegate::Owner() { return static_cast<SubPane*>(Send<void*>(mController.get(), OX_SEL("owner"))); }
