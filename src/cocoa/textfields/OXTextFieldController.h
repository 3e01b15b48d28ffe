// The controller of a single-line plain edit pane (the text-field mode of
// the Cocoa edit pane). Its view is an OXSecureField; while the user edits,
// the text lives in the window's field editor (an OXNSTextView), or in the
// secure field's own editor in password mode. It keeps the selection last
// set or seen, which answers while the field is not being edited.
//
// Besides the base's reports: the pane's TextChanging (the mask) is offered
// every typed change before the length limit; a focus gain is reported once
// although the field and then its field editor announce it; the secure
// field reports as the plain one does.
#pragma once

#include "cocoa/textedit/OXTextControlController.h"
#include "cocoa/textfields/OXSecureField.h"

class OXTextFieldController final : public OXTextControlController {
    OX_OBJC_CLASS(OXTextFieldController, OXTextControlController)
public:
    using Point = platform::appkit::Point;
    using Rect = platform::appkit::Rect;

    // "initWithFrame:withOwner:withOXDelegate:": the wrapper over the frame
    // in the owner's parent's view. One reference for the caller.
    static platform::objc::Ref<OXTextFieldController> Make(Rect frame, SubPane* owner, EditControlDelegate* delegate);
    // The class method the Cocoa edit pane makes its text-field controller
    // with (owner: the pane, delegate: its EditControlDelegate); autoreleased.
    static platform::objc::Object* controllerWithFrame(Rect frame, void* owner, void* delegate);

    OXSecureField* oxSecureField() const;
    platform::appkit::TextView* fieldEditor() override;
    BOOL isFirstResponder() const;

    String* text() override;
    String* textForRange(TextRange range) override;
    TextRange selectedRange() override;
    BOOL wordwraps() override;
    BOOL isEditable() override;
    const Font* font() override;
    const platform::appkit::AttributeValue* attribute(long code) override;
    BOOL textColor(Color* out) override;
    // The alignment of the field (a single-line field has one paragraph).
    long paragraphStyleForRange(TextRange range) override;
    unsigned long characterIndexForPoint(Point screenPoint) override;

    void setEditable(BOOL flag) override;
    void setFont(const Font* font) override;
    void setTextColor(Color color) override;
    void setBackgroundColor(Color color) override;
    void addFontTrait(unsigned trait) override;
    void addAttribute(long code) override;
    void removeAttribute(long code) override;
    void setAlignment(long alignment) override;
    void setBezeled(BOOL flag) override;
    void setPasswordField(BOOL flag) override;
    BOOL passwordField() const;

    void cut() override;
    void copy() override;
    void paste() override;
    void clear() override;

    void setSelectedRange(TextRange range) override;
    void setSelectedWithString(String* text) override;
    void setText(String* text) override;
    void appendText(String* text) override;
    // Makes the current field first responder unless the field has the focus already.
    BOOL setFocus();

    BOOL textView_shouldChangeTextInRange_replacementString(platform::objc::Object* view, TextRange range,
                                                            String* replacement);
    void textViewDidChangeSelection(platform::objc::Object* notification);
    void controlTextDidChange(platform::objc::Object* notification);
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    void setFrame(platform::appkit::Rect frame) override;

private:
    OXTextFieldController() = default;
    ~OXTextFieldController() override;
    // The current field's text as UTF-16 (a copy the caller wipes when secret).
    std::u16string Units();
    void ReportTextChange();

    TextRange mSelection{0, 0};
    bool mFocusReported = false;
};
