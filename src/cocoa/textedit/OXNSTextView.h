// The text view of the Cocoa edit pane (and of a window's field editor):
// an NSTextView whose mouse, key, wheel, menu and focus events go first to
// the controller found along its delegate chain, and which draws the focus
// ring while it is first responder outside field-editor use.
#pragma once

#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TextView.h"

class OXPaneController;

class OXNSTextView final : public platform::appkit::TextView {
    OX_OBJC_CLASS(OXNSTextView, platform::appkit::TextView)
public:
    using Event = platform::appkit::Event;
    // "initWithFrame:": the first-responder flag cleared; one reference for the caller.
    static platform::objc::Ref<OXNSTextView> Make(platform::appkit::Rect frame);

    // The first object along the chain of delegates that is a pane controller; nil when none.
    OXPaneController* oxController() const;
    // The delegate that hears focus: a field editor's text field's delegate, else the view's own.
    platform::objc::Object* fieldDelegate() const;
    bool IsFirstResponder() const { return mFirstResponder; }

    void mouseDown(Event* event) override;
    void keyDown(Event* event) override;
    void scrollWheel(Event* event) override;
    platform::objc::Object* menuForEvent(Event* event) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void drawRect(platform::appkit::Rect dirty) override;

private:
    explicit OXNSTextView(platform::appkit::Rect frame) : TextView(frame) {}
    ~OXNSTextView() override = default;
    bool mFirstResponder = false;
};

// The scroll view around an edit pane's text view.
class OXNSScrollView final : public platform::appkit::ScrollView {
    OX_OBJC_CLASS(OXNSScrollView, platform::appkit::ScrollView)
public:
    static platform::objc::Ref<OXNSScrollView> Make(platform::appkit::Rect frame);

private:
    explicit OXNSScrollView(platform::appkit::Rect frame) : ScrollView(frame) {}
    ~OXNSScrollView() override = default;
};
