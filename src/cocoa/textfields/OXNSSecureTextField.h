// The secure counterpart of OXNSTextField: a secure text field that finds
// its pane controller along its delegate chain and lets it see keys, mouse,
// wheel, focus and selection first, as the plain field does. Keys the
// controller does not consume are typed by the field's own secure editor;
// they never take a controller's bullet-masking path (the text field's
// controller has none in use), since this field hides its text itself. The controller's length limit is asked before
// every change.
#pragma once

#include "platform/objc/String.h"

#include "platform/appkit/SecureTextField.h"

class OXNSSecureTextField : public platform::appkit::SecureTextField {
    OX_OBJC_CLASS(OXNSSecureTextField, platform::appkit::SecureTextField)
public:
    using Event = platform::appkit::Event;
    using Object = platform::objc::Object;
    using BOOL = platform::objc::BOOL;

    // "initWithFrame:"; one reference for the caller.
    static platform::objc::Ref<OXNSSecureTextField> Make(platform::appkit::Rect frame);

    // As OXNSTextField's: the first pane or window controller along the
    // delegate chain; nil when there is none.
    Object* oxController() const;
    BOOL textView_shouldChangeTextInRange_replacementString(Object* textView, platform::appkit::TextRange range,
                                                            platform::objc::String* replacement);
    void textViewDidChangeSelection(Object* notification);

    void mouseDown(Event* event) override;
    void mouseUp(Event* event) override;
    void scrollWheel(Event* event) override;
    void keyDown(Event* event) override;
    Object* menuForEvent(Event* event) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool acceptsFirstResponder() override { return true; }
    bool needsPanelToBecomeKey() const { return false; }

protected:
    explicit OXNSSecureTextField(platform::appkit::Rect frame) : SecureTextField(frame) {}
    ~OXNSSecureTextField() override = default;
};
