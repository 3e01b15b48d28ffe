// The view of a single-line edit pane: a wrapper holding the plain text
// field and, once password mode is first asked for, a secure text field at
// the same place. Exactly one of them, the current field, is shown. Turning
// password mode on or off swaps them and carries the text, the focus and the
// selection over; while the swap runs, the fields' focus and selection
// reports are dropped, so the pane sees no focus change for it.
//
// The wrapper passes the controller's messages on to the current field or
// to both, and the fields' reports on to the controller (its delegate). Both
// fields report keys, mouse, focus, selection and the length limit; the
// secure one is edited by its own secure editor, never the window's shared
// field editor.
#pragma once

#include <string>

#include "cocoa/controls/OXNSTextField.h"
#include "cocoa/textfields/OXNSSecureTextField.h"
#include "platform/appkit/View.h"
#include "platform/quartz/Color.h"

class OXSecureField final : public platform::appkit::View {
    OX_OBJC_CLASS(OXSecureField, platform::appkit::View)
public:
    using Object = platform::objc::Object;
    using BOOL = platform::objc::BOOL;
    using Rect = platform::appkit::Rect;
    using Range = platform::appkit::Range;

    // "initWithFrame:withDelegate:": the plain field over the whole frame,
    // the delegate retained; one reference for the caller.
    static platform::objc::Ref<OXSecureField> Make(Rect frame, Object* delegate);

    Object* delegate() const { return mDelegate.get(); }
    void setDelegate(Object* delegate);

    void setSecure(BOOL flag);
    BOOL secure() const { return mCurrentField != mTextField.get(); }
    // The current field, and either field by kind (the secure one nil until made).
    platform::appkit::TextField* field() const { return mCurrentField; }
    OXNSTextField* textField() const { return mTextField.get(); }
    OXNSSecureTextField* secureField() const { return mSecureField.get(); }

    std::string StringValue() const;
    void SetStringValue(const std::string& value);
    const char* stringValue() const;
    void setStringValue(const char* value) { SetStringValue(value ? value : ""); }
    bool isEditable() const;
    const platform::text::Font* font() const;
    platform::quartz::Color textColor() const;

    // Whether the current field is being edited: the window's first responder
    // is a field editor working for it (the secure field is its own).
    BOOL isFirstResponder() const;
    // The editor of the current field: the window's field editor for the
    // plain one, the secure editor for the secure one; nil without a window.
    Object* fieldEditor() const;
    Range selectedRange() const;
    void setSelectedRange(Range range);

    // Sent to both fields.
    void setEditable(BOOL flag);
    void setTextColor(platform::quartz::Color color);
    void setBackgroundColor(platform::quartz::Color color);
    void setAlignment(platform::appkit::TextAlignment alignment);
    void setBezeled(BOOL flag);
    // The plain field only.
    void setFont(const platform::text::Font* font);
    void addFontTrait(unsigned trait);
    void addAttribute(int code);
    void removeAttribute(int code);
    // The attribute at the first character of the current field; nil when empty.
    const platform::appkit::AttributeValue* attribute(const platform::appkit::AttributeName& key) const;

    void SetFrameOfFields(Rect frame);

    // Reports from the fields.
    BOOL becomeFirstResponderToDelegate();
    BOOL resignFirstResponderToDelegate();
    void textViewDidChangeSelection(Object* notification);
    void textDidChange(Object* notification);

    bool IsSwapping() const { return mSwappingFields; }

private:
    OXSecureField(Rect frame, Object* delegate);
    ~OXSecureField() override;

    platform::objc::Ref<OXNSTextField> mTextField;
    platform::objc::Ref<OXNSSecureTextField> mSecureField;
    platform::appkit::TextField* mCurrentField;  // not a further reference
    platform::objc::Ref<Object> mDelegate;
    mutable std::string mStringValueCache;
    bool mSwappingFields = false;
    // What the both-field messages set, for the secure field made later:
    // it starts with AppKit's defaults, and only later settings reach it.
};
