// The AppKit side of every window: the native window's delegate and its
// content view's delegate. It converts AppKit's notifications, events and
// geometry (bottom-left, float) into the portable code's top-left 16-bit
// coordinates and Carbon modifiers, and calls the window pane's
// operations; a controller whose pane is gone (removeRefs, or a modal
// window or sheet closing) passes nothing on.
//
// Activation and drawing wait for hasFinishedOpen: until the window's Open
// events have run, becoming key activates nothing and drawing draws nothing.
#pragma once

#include <ombrix/objects.h>

#include "core/util/Rect.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/View.h"
#include "platform/appkit/WindowController.h"
#include "platform/objc/Registration.h"

struct Window;
struct DragItemObject;

class OXWindowController final : public platform::appkit::WindowController {
    OX_OBJC_CLASS(OXWindowController, platform::appkit::WindowController)
public:
    using BOOL = platform::objc::BOOL;
    using Event = platform::appkit::Event;
    using Object = platform::objc::Object;
    using NSRect = platform::appkit::Rect;
    using NSSize = platform::appkit::Size;

    // "initWithWindow:withOXWindow:": becomes the window's delegate and puts
    // in a new content view (an OXNSView of the old one's frame) whose
    // delegate it is, with a tracking rectangle over its bounds.
    static platform::objc::Ref<OXWindowController> Make(platform::appkit::Window* window, Window* pane);

    // Forgets the pane and the content view's delegate.
    void removeRefs();
    Window* oxWindow() const { return mOXWindow; }
    void* oxWindowPointer() const { return mOXWindow; }
    // The content's bounds, top-left.
    Rect oxBounds() const;
    // The content rectangle in global top-left coordinates.
    Rect oxBoundsInScreenCoordinates() const;
    // A new drawing context for the pane over the content view; the caller releases it.
    void* graphics();
    void hasFinishedOpen();
    bool IsOpened() const { return mOpened; }
    void startDragOperation(void* item);
    unsigned long draggingSourceOperationMaskForLocal(BOOL) { return 4; }
    // Not supported on a window: reported as failed internal checks.
    void setFrame(NSRect frame);
    void setOXFrame(const Rect* r);
    void updateOXFrameIfDirty();

    // ---- Window delegate
    BOOL windowShouldClose(Object* sender);
    void windowWillClose(Object* notification);
    void windowDidBecomeKey(Object* notification);
    void windowDidResignKey(Object* notification);
    void windowDidMiniaturize(Object* notification);
    void windowDidDeminiaturize(Object* notification);
    NSSize windowWillResize_toSize(Object* sender, NSSize size);
    void windowDidResize(Object* notification);
    void windowDidMove(Object* notification);
    Object* windowWillReturnFieldEditor_toObject(Object* sender, Object* client);
    void didEndSheet_returnCode_contextInfo(Object* sheet, long code, void* context);

    // ---- Content view delegate
    BOOL mouseDownToDelegate(Event* event);
    BOOL mouseUpToDelegate(Event* event);
    BOOL mouseDraggedToDelegate(Event* event);
    void mouseMoved(Event* event);
    void mouseEntered(Event* event);
    void mouseExited(Event* event);
    BOOL scrollWheel(Event* event);
    BOOL keyDownToDelegate(Event* event);
    BOOL keyUpToDelegate(Event*) { return platform::objc::NO; }
    BOOL scrollWheelToDelegate(Event*) { return platform::objc::NO; }
    BOOL becomeFirstResponderToDelegate() { return platform::objc::NO; }
    BOOL resignFirstResponderToDelegate() { return platform::objc::NO; }
    void drawRectToDelegate(NSRect rect);
    void resetCursorRectsToDelegate();
    Object* menuForEventToDelegate(Event* event);
    void contextualMenuClick(Object* sender);
    void setView(Object*) {}
    void constructionCompleted() {}
    Object* view() const;
    BOOL mouseHanlded() const { return mMouseHandled; }
    BOOL keyHanlded() const { return mKeyHandled; }
    void setMouseHandled(BOOL handled) { mMouseHandled = handled != 0; }
    void setKeyHandled(BOOL handled) { mKeyHandled = handled != 0; }

private:
    OXWindowController(platform::appkit::Window* window, Window* pane);
    ~OXWindowController() override;
    // The mouse in the pane's coordinates (top left), truncated.
    Point MouseInContent() const;
    platform::appkit::View* ContentView() const;

    // Lets go of the last contextual menu and the object its choice goes to.
    void DropContextualMenu();

    Window* mOXWindow = nullptr;
    // The last contextual menu shown on the content and where its walk
    // started, one reference each, until the next one or removeRefs.
    RuntimeObject* mContextualMenu = nullptr;
    RuntimeObject* mContextualStart = nullptr;
    platform::objc::Ref<Object> mFieldEditor;
    bool mMouseHandled = false;
    bool mKeyHandled = false;
    bool mOpened = false;
    long mTrackingRectTag = 0;
};
