// The editor of a secure text field: the typed secret in a SecretText, a
// selection over it, and the editing a password field offers. It is never
// the window's shared field editor, so the secret never sits in a text view,
// its layout, its undo stack or the pasteboard: the field shows one bullet
// per character, and copy, cut, drags and undo are refused.
//
// Selections count UTF-16 units, as AppKit's do; bullets count characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/appkit/SecretText.h"
#include "platform/appkit/TextField.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

class SecureFieldEditor final : public objc::Object {
    OX_OBJC_CLASS(SecureFieldEditor, Object)
public:
    static objc::Ref<SecureFieldEditor> Make() { return objc::Ref<SecureFieldEditor>::Adopt(new SecureFieldEditor); }

    // The field being edited; not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* field) { delegate_ = field; }

    // A view of the secret, valid until the next change.
    std::string_view Text() const { return text_.Text(); }
    // Replaces the secret (the old bytes wiped); the caret goes to the end.
    void SetText(std::string_view utf8);
    // Wipes the secret.
    void Clear();

    Range selectedRange() const;
    void setSelectedRange(Range range);  // limited to the text
    // The selection in characters, for drawing bullets.
    size_t SelectionStartCharacter() const;
    size_t SelectionEndCharacter() const;
    size_t CharacterCount() const;
    // The selection in bytes of the secret.
    size_t SelectionStartByte() const { return anchor_ < end_ ? anchor_ : end_; }
    size_t SelectionEndByte() const { return anchor_ < end_ ? end_ : anchor_; }
    // One U+2022 per character.
    std::string Bullets() const;

    // The selection's range that an edit would replace, in UTF-16 units, as
    // the length limit is asked before the change.
    Range RangeForDeletion(bool forward) const;
    // Editing. Each answers whether the text changed.
    bool InsertText(std::string_view utf8);  // replaces the selection
    bool DeleteBackward();
    bool DeleteForward();
    // Moves; extend keeps the selection's fixed end.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveToBeginning(bool extend);
    void MoveToEnd(bool extend);
    void selectAll(objc::Object* sender);
    // The selection by characters (a click among the bullets), limited to the text.
    void SelectCharacters(size_t anchor, size_t end);
    // Refused in a password field: nothing reaches the pasteboard and
    // nothing is kept to undo.
    void copy(objc::Object*) {}
    void cut(objc::Object*) {}
    void undo(objc::Object*) {}
    bool allowsUndo() const { return false; }

private:
    SecureFieldEditor() = default;
    size_t ByteOfUnits(unsigned long units) const;
    unsigned long UnitsOfByte(size_t offset) const;
    size_t CharactersOfByte(size_t offset) const;
    size_t NextByte(size_t offset) const;
    size_t PreviousByte(size_t offset) const;

    SecretText text_;
    size_t anchor_ = 0;  // byte offsets: the selection's fixed and moving ends
    size_t end_ = 0;
    objc::Object* delegate_ = nullptr;
};

} // namespace platform::appkit
