// The text-field view every AppKit text field of the library rests on: an
// NSTextField that finds its pane controller through its delegate chain
// (oxController) and lets it see mouse, wheel and key events first. The
// label's view, OXStaticText, refines the mouse and key rules.
#pragma once

#include "platform/objc/String.h"

#include "cocoa/panes/OXEventAssistant.h"
#include "platform/appkit/TextField.h"

class OXNSTextField : public platform::appkit::TextField {
    OX_OBJC_CLASS(OXNSTextField, platform::appkit::TextField)
public:
    using Event = platform::appkit::Event;
    using Object = platform::objc::Object;
    using BOOL = platform::objc::BOOL;

    // "initWithFrame:"; one reference for the caller.
    static platform::objc::Ref<OXNSTextField> Make(platform::appkit::Rect frame);

    // The first object along the delegate chain that is a pane or window
    // controller; nil when the chain ends, meets an object that is neither
    // and has no delegate, or comes round to an object it passed already.
    Object* oxController() const;
    // As the field editor's delegate: the controller's answer when it has
    // the method, else YES.
    BOOL textView_shouldChangeTextInRange_replacementString(Object* textView, platform::appkit::TextRange range,
                                                            platform::objc::String* replacement);
    void textViewDidChangeSelection(Object* notification);

    void mouseDown(Event* event) override;
    void mouseUp(Event* event) override;
    void scrollWheel(Event* event) override;
    void keyDown(Event* event) override;
    Object* menuForEvent(Event* event) override;
    bool becomeFirstResponder() override;
    bool acceptsFirstResponder() override { return true; }
    bool needsPanelToBecomeKey() const { return false; }

protected:
    explicit OXNSTextField(platform::appkit::Rect frame) : TextField(frame) {}
    ~OXNSTextField() override = default;
};

// Whether the object is a pane controller or the window controller (the
// objects that take a view's events).
bool IsOXPaneControllerLike(platform::objc::Object* object);

// What the plain and the secure text-field views forward alike, so both
// walk and answer the same way.
namespace text_field_forwarding {
// The first pane or window controller along the chain from `delegate`; nil
// when the chain ends, meets an object that is neither and has no delegate,
// or comes round to an object it passed already.
platform::objc::Object* FindController(platform::objc::Object* delegate);
// The controller's answer to the field editor's change question, else YES.
platform::objc::BOOL ShouldChange(platform::objc::Object* controller, platform::objc::Object* textView,
                                  platform::appkit::TextRange range, platform::objc::String* replacement);
// Passes the selection-change notification to the delegate when it takes it.
void SelectionChanged(platform::objc::Object* delegate, platform::objc::Object* notification);
// Sends the event to the controller with the one-argument selector (the
// mouse reports); nothing without a controller.
void Report(platform::objc::Object* controller, const char* selector, platform::appkit::Event* event);
// The wheel: the controller first; what it leaves goes to `next`.
void Wheel(platform::objc::Object* controller, platform::objc::Object* next, platform::appkit::Event* event);
// Hands the event to `next` with the one-argument selector when it takes it.
void PassOn(platform::objc::Object* next, const char* selector, platform::appkit::Event* event);
// Tells the delegate of a focus change with the argument-less selector.
void FocusReport(platform::objc::Object* delegate, const char* selector);
} // namespace text_field_forwarding
