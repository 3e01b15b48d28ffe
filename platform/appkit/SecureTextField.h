// The secure text field ("NSSecureTextField"): a text field for passwords
// that is its own editor. The secret lives in a SecureFieldEditor and the
// field shows one bullet per character; the field never hands its text to
// the window's shared field editor, and copy, cut, drags and undo do
// nothing. StringValue answers a copy of the secret for the caller, who is
// then responsible for it; SecretView reads it without a copy.
//
// While it is first responder it edits as a field editor in field-editor
// mode does: one line, select-all on entry, Return sends the action and
// selects everything, Tab and back-tab end editing and move the key view.
// Before a change it asks itself "textView:shouldChangeTextInRange:
// replacementString:" (a subclass that answers it may refuse), after one it
// posts NSControlTextDidChangeNotification with its editor under
// "NSFieldEditor", and it tells itself "textViewDidChangeSelection:" when
// the selection moves.
#pragma once

#include <string>
#include <string_view>

#include "platform/appkit/SecureFieldEditor.h"
#include "platform/appkit/TextField.h"

namespace platform::appkit {

// The name of the notification a text control posts after an edit.
inline constexpr const char* kControlTextDidChangeNotification = "NSControlTextDidChangeNotification";

class SecureTextField : public TextField {
    OX_OBJC_CLASS(SecureTextField, TextField)
public:
    static objc::Ref<SecureTextField> Make(Rect frame);

    // The editor holding the secret; it lives as long as the field.
    SecureFieldEditor* secureEditor() const { return editor_.get(); }
    std::string_view SecretView() const { return editor_->Text(); }

    std::string StringValue() const override;
    void SetStringValue(const std::string& value) override;
    // Replaces the secret without a copy in between.
    void SetSecret(std::string_view utf8);

    // Replaces the characters (UTF-16 units, limited to the text) without
    // asking and without the change notification, as a program's edit; the
    // caret goes after the new text.
    void ReplaceCharacters(Range range, std::string_view utf8);

    Range selectedRange() const { return editor_->selectedRange(); }
    void setSelectedRange(Range range);
    void selectAll(objc::Object* sender);
    // Refused in a password field.
    void copy(objc::Object*) {}
    void cut(objc::Object*) {}
    // Inserts the clipboard's text at the selection.
    void paste(objc::Object* sender);
    void delete_(objc::Object* sender);
    // Whether the field is being edited (it is the window's first responder).
    bool IsEditing() const;

    void keyDown(Event* event) override;
    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override;
    void mouseUp(Event* event) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool acceptsFirstResponder() override { return isEnabled() && isEditable(); }
    void drawRect(Rect dirty) override;

protected:
    explicit SecureTextField(Rect frame);
    ~SecureTextField() override;

    bool UsesFieldEditor() const override { return false; }
    // Types a key the field's owner did not consume: editing, moves and the
    // keys that end editing. Answers whether the field used it.
    bool TypeKey(Event* event);

private:
    // Asks before an edit of the range; then makes it and reports it.
    bool Ask(Range range, std::string_view replacement);
    void InsertText(std::string_view utf8);
    void Delete(bool forward);
    void DidChangeText();
    void DidChangeSelection();
    // Shows the bullets and the selection over them.
    void ShowSecret();
    size_t CharacterAt(Event* event) const;

    objc::Ref<SecureFieldEditor> editor_;
    size_t dragAnchor_ = 0;
    bool selecting_ = false;
};

} // namespace platform::appkit
