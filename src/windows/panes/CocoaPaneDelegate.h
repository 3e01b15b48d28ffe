// The platform half of a pane: a thin bridge that passes the portable
// pane's requests on to its controller, the AppKit-side object that owns
// the pane's view. Every pane's constructor makes one without a controller,
// and then every request does nothing (or answers nil, false); a control's
// platform constructor gives it its controller with SetController.
//
// The requests are messages to the controller through the object runtime,
// so the portable layer names no class of the platform layer.
#pragma once

#include "core/util/Rect.h"
#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "text/String.h"

class Graphics;
struct SubPane;
struct RunMenuItem;

class CocoaPaneDelegate {
public:
    CocoaPaneDelegate() = default;
    // Takes the view out of its superview, sends removeRefs to the
    // controller (the view lets go of it), then releases it.
    virtual ~CocoaPaneDelegate();
    CocoaPaneDelegate(const CocoaPaneDelegate&) = delete;
    CocoaPaneDelegate& operator=(const CocoaPaneDelegate&) = delete;

    virtual void SetView(platform::objc::Object* view);
    virtual platform::objc::Object* GetView();
    // A new drawing context on the view; the caller releases it.
    virtual Graphics* GetGraphics();
    virtual void SetContextualMenu(RunMenuItem* menu);
    // Releases the stored controller, retains and stores the new one.
    virtual void SetController(platform::objc::Object* controller);
    virtual platform::objc::Object* GetController() { return mController.get(); }
    virtual void SetFocus();
    virtual bool CanSetFocus();
    virtual void SetHelpTag(const string& tag);
    virtual void RefreshCursor();
    virtual void EnablePane(bool enable, bool redraw);
    virtual void SetHidden(bool hidden);
    virtual void SetFrame(const Rect* bounds);
    virtual void acceptTypeDrop(const string& type);
    virtual void acceptFileDrop();
    virtual void ReassignParent(SubPane* newParent);
    virtual void Invalidate();
    virtual void InvalidateRect(const Rect* r);
    virtual void InvalidateRectInParent(const Rect* r);
    virtual void ConstructionCompleted();
    virtual void hasFinishedOpen();
    virtual platform::appkit::Rect ConvertToView(const Rect* r);
    // Draws a snapshot of the view into the context at (x, y).
    virtual void DrawIntoOffscreen(Graphics* g, long x, long y);
    // The same at the owner's top-left.
    virtual void DrawIntoOffscreen(Graphics* g);

    // The pane that owns the controller (its `owner`), nil without one.
    SubPane* Owner();

private:
    platform::objc::Ref<platform::objc::Object> mController;
};
