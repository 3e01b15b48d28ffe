// The AppKit side of a pane: the controller that owns the pane's view,
// receives the view's events (through OXEventAssistant), converts AppKit
// coordinates, keys and modifiers to the portable forms and calls the
// pane's handlers. Every control controller derives from it. It also
// registers the view for the pane's drop types and answers the view's
// dragging-destination questions with drag items built from the dragging
// pasteboard (OXPaneControllerDrops.cpp).
//
// Coordinates handed to the pane are window content coordinates (origin
// at the top left, y downwards), truncated.
#pragma once

#include <string>

#include "core/util/Rect.h"
#include "platform/appkit/Control.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/View.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/TypeEncoding.h"

class Graphics;
struct SubPane;
struct DragItemObject;
struct RunMenuItem;
namespace platform::objc {
class Notification;
}

// The notification the window posts for every mouse-moved event, with the event.
inline constexpr const char* kOXMouseMovedNotify = "OXMouseMovedNotify";
// Posts it (the window controller's part; tests call it after a move).
void PostMouseMovedNotification(platform::appkit::Event* event);

class OXPaneController : public platform::objc::Object {
    OX_OBJC_CLASS(OXPaneController, platform::objc::Object)
public:
    using BOOL = platform::objc::BOOL;
    using View = platform::appkit::View;
    using Event = platform::appkit::Event;
    using DraggingInfo = platform::appkit::DraggingInfo;

    // "init": no owner, a plug-in's controller.
    static platform::objc::Ref<OXPaneController> Make();
    // "initWithOwner:".
    static platform::objc::Ref<OXPaneController> MakeWithOwner(SubPane* owner);
    // "initWithControl:withOwner:": keeps the view and tracks the mouse over its bounds
    // (its action untouched).
    static platform::objc::Ref<OXPaneController> MakeWithControl(View* view, SubPane* owner);

    void setOwner(SubPane* owner);
    SubPane* owner() const { return mSubPane; }
    void* ownerPointer() const { return mSubPane; }
    // Cuts the view's reference back to the controller.
    virtual void removeRefs();
    void constructionCompleted() { registerForMouseTracking(); }
    void registerForMouseTracking();
    void hasFinishedOpen() { mOpened = true; }
    bool IsOpened() const { return mOpened; }

    View* view() const { return mView.get(); }
    platform::objc::Object* viewObject() const { return mView.get(); }
    // The view when it is a control (NSControl), else nil.
    platform::objc::Object* control() const;
    platform::appkit::Control* ControlView() const;
    virtual void setView(platform::objc::Object* view);
    void addSubView(platform::objc::Object* view);
    void setParentView(platform::objc::Object* parent);
    // A new drawing context over the view (one reference for the caller).
    void* graphics();
    platform::appkit::Rect convertRectToView(const Rect* r) const;
    platform::appkit::Point convertPointToView(const Point* p) const;

    void setOXFrame(const Rect* r);
    void updateOXFrameIfDirty();
    // Every placement of the view goes through this (a control's frame rule).
    virtual void setFrame(platform::appkit::Rect frame);
    // The view's setEnabled: when it is a control.
    virtual void setEnable(BOOL enable);
    void setHidden(BOOL hidden);
    void setNeedsDisplay(BOOL);
    void setNeedsDisplayInRect(const Rect*);
    void setNeedsDisplayInParentRect(const Rect*);
    void setToolTip(const char* text);

    BOOL setFocus();
    virtual BOOL becomeFirstResponderToDelegate();
    virtual BOOL resignFirstResponderToDelegate() { return platform::objc::NO; }

    // The contextual menu the control's walk handed over, held (one
    // reference on the language item) until the next or removeRefs.
    void setOXContextualMenu(void* menu);
    void* oxContextualMenu() const { return mOXContextualMenu; }
    // Runs the control's contextual-menu walk at the mouse and answers the
    // native menu of what it handed over, its items reporting to
    // contextualMenuClick:; nil when nothing was added.
    platform::objc::Object* menuForEventToDelegate(Event* event);
    // A choice in that menu (the sender is the item's OXMenuController),
    // offered to the control and up its chain.
    void contextualMenuClick(platform::objc::Object* sender);

    BOOL mouseHanlded() const { return mMouseHandled; }
    BOOL keyHanlded() const { return mKeyHandled; }
    void setMouseHandled(BOOL handled) { mMouseHandled = handled != 0; }
    void setKeyHandled(BOOL handled) { mKeyHandled = handled != 0; }

    virtual BOOL mouseDownToDelegate(Event* event);
    virtual BOOL mouseUpToDelegate(Event* event);
    virtual BOOL mouseDraggedToDelegate(Event* event);
    virtual BOOL scrollWheelToDelegate(Event* event);
    virtual BOOL keyDownToDelegate(Event* event);
    virtual BOOL keyUpToDelegate(Event* event);
    virtual void mouseEntered(Event* event);
    virtual void mouseExited(Event* event);
    // The notification of a mouse-moved event (an NSNotification).
    void mouseMoved(platform::objc::Object* notification);
    virtual void drawRectToDelegate(platform::appkit::Rect rect);
    virtual void resetCursorRectsToDelegate();
    virtual void performClick(platform::objc::Object* sender) {}

    // ---- Drops
    static std::string pasteboardTypeForOXType(const std::string& type);
    void addDropType(const char* type);
    void removeDropType(const char* type);
    static int dragAction(unsigned long mask);
    // A new received drag item (one reference) built from the dragging pasteboard.
    DragItemObject* dragItemForSender(DraggingInfo* info);
    unsigned long draggingEntered(DraggingInfo* info);
    void draggingExited(DraggingInfo* info);
    unsigned long draggingUpdated(DraggingInfo* info);
    BOOL wantsPeriodicDraggingUpdates() { return platform::objc::YES; }
    BOOL prepareForDragOperation(DraggingInfo*) { return platform::objc::YES; }
    virtual BOOL performDragOperation(DraggingInfo* info);

protected:
    OXPaneController() = default;
    ~OXPaneController() override;

    // The window's mouse location in window content coordinates.
    Point MouseInWindow() const;
    void HideDragHiliteIfShown();

private:
    // Whether the pasteboard holds a type or file list the pane accepts.
    bool acceptsDrag(DraggingInfo* info) const;
    void InstallTrackingRect();
    void RemoveTrackingRect();
    void MoveViewInto(View* parent, View* view, long line);

    bool mPlugin = true;
    SubPane* mSubPane = nullptr;
    platform::objc::Ref<View> mView;
    long trackingRect = 0;
    bool mMouseHandled = false;
    bool mKeyHandled = false;
    bool mOXFrameDirty = false;
    RunMenuItem* mOXContextualMenu = nullptr;
    // The language item of the menu last shown, held while it is up.
    RunMenuItem* mShownContextualMenu = nullptr;
    bool mOpened = false;
    // The drop frame is shown around the pane (a drag that it accepts is over it).
    bool mDragHilited = false;
};
