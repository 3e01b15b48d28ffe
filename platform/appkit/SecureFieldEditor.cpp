/*
 * Edits UTF-8 text through two byte offsets, anchor_ (fixed) and end_ (moving), which may stand in
 * either order. Callers speak in UTF-16 units or in characters, so positions are converted on the
 * way in and out by walking the text from its start. Insertion and both deletions end in
 * InsertText, which replaces the selection and leaves a caret. Both offsets must stay on character
 * boundaries and within the text, so code that changes text_ has to set them again.
 */
#include "platform/appkit/SecureFieldEditor.h"

#include <algorithm>

namespace platform::appkit {
namespace {

// Expects the first byte of a sequence: 0x41 gives 1, 0xE2 gives 3, 0xF0 gives 4.
size_t SequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

void SecureFieldEditor::SetText(std::string_view utf8)
{
    text_.Assign(utf8);
    anchor_ = end_ = text_.size();
}

void SecureFieldEditor::Clear()
{
    text_.Clear();
    anchor_ = end_ = 0;
}

size_t SecureFieldEditor::NextByte(size_t offset) const
{
    const std::string_view s = text_.Text();
    if (offset >= s.size()) return s.size();
    ++offset;
    while (offset < s.size() && IsContinuation(s[offset])) ++offset;
    return offset;
}

size_t SecureFieldEditor::PreviousByte(size_t offset) const
{
    const std::string_view s = text_.Text();
    offset = std::min(offset, s.size());
    if (offset == 0) return 0;
    --offset;
    while (offset > 0 && IsContinuation(s[offset])) --offset;
    return offset;
}

// A four-byte sequence lies above U+FFFF and takes a surrogate pair, hence two units. In "a",
// U+2022, U+1F600 the byte offsets 1, 4 and 8 give 1, 2 and 4 units.
unsigned long SecureFieldEditor::UnitsOfByte(size_t offset) const
{
    const std::string_view s = text_.Text();
    unsigned long units = 0;
    for (size_t i = 0; i < offset && i < s.size();) {
        const size_t n = SequenceLength(static_cast<unsigned char>(s[i]));
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

size_t SecureFieldEditor::ByteOfUnits(unsigned long units) const
{
    const std::string_view s = text_.Text();
    size_t i = 0;
    while (i < s.size() && units > 0) {
        const size_t n = SequenceLength(static_cast<unsigned char>(s[i]));
        const unsigned long u = n == 4 ? 2 : 1;
        // A count that ends inside a surrogate pair stops before that character, so it is never
        // split.
        if (u > units) break;
        units -= u;
        i = std::min(s.size(), i + n);
    }
    return i;
}

size_t SecureFieldEditor::CharactersOfByte(size_t offset) const
{
    const std::string_view s = text_.Text();
    size_t count = 0;
    for (size_t i = 0; i < offset && i < s.size(); ++i)
        if (!IsContinuation(s[i])) ++count;
    return count;
}

Range SecureFieldEditor::selectedRange() const
{
    const unsigned long from = UnitsOfByte(SelectionStartByte());
    return {from, UnitsOfByte(SelectionEndByte()) - from};
}

void SecureFieldEditor::setSelectedRange(Range range)
{
    anchor_ = ByteOfUnits(range.location);
    // The length is cut so that the sum cannot wrap; a huge length simply reaches the end of the
    // text.
    end_ = ByteOfUnits(range.location + std::min(range.length, ~0ul - range.location));
}

size_t SecureFieldEditor::SelectionStartCharacter() const { return CharactersOfByte(SelectionStartByte()); }
size_t SecureFieldEditor::SelectionEndCharacter() const { return CharactersOfByte(SelectionEndByte()); }
size_t SecureFieldEditor::CharacterCount() const { return CharactersOfByte(text_.size()); }

std::string SecureFieldEditor::Bullets() const
{
    std::string bullets;
    const size_t n = CharacterCount();
    bullets.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) bullets += "\u2022";
    return bullets;
}

// Answers the same span that DeleteBackward or DeleteForward would remove: the selection, or else
// one whole character beside the caret. The length is 0 for a caret at the edge of the text with
// nothing to delete.
Range SecureFieldEditor::RangeForDeletion(bool forward) const
{
    if (anchor_ != end_) return selectedRange();
    const size_t from = forward ? end_ : PreviousByte(end_);
    const size_t to = forward ? NextByte(end_) : end_;
    const unsigned long start = UnitsOfByte(from);
    return {start, UnitsOfByte(to) - start};
}

bool SecureFieldEditor::InsertText(std::string_view utf8)
{
    // Taken before the edit, since Erase changes the text but not the two offsets.
    const size_t from = SelectionStartByte(), to = SelectionEndByte();
    // Empty text with a selection still goes on, which is how the deletions work.
    if (utf8.empty() && from == to) return false;
    text_.Erase(from, to - from);
    text_.Insert(from, utf8);
    anchor_ = end_ = from + utf8.size();
    return true;
}

bool SecureFieldEditor::DeleteBackward()
{
    if (anchor_ == end_) {
        if (end_ == 0) return false;
        // Selects the character before the caret, so that the replacement with nothing removes it.
        anchor_ = PreviousByte(end_);
    }
    return InsertText({});
}

bool SecureFieldEditor::DeleteForward()
{
    if (anchor_ == end_) {
        if (end_ >= text_.size()) return false;
        end_ = NextByte(end_);
    }
    return InsertText({});
}

void SecureFieldEditor::MoveLeft(bool extend)
{
    // Without extend, a selection collapses to its left edge instead of moving a step: with bytes
    // 2 to 5 selected the caret lands at 2.
    const size_t to = !extend && anchor_ != end_ ? SelectionStartByte() : PreviousByte(end_);
    end_ = to;
    if (!extend) anchor_ = to;
}

void SecureFieldEditor::MoveRight(bool extend)
{
    const size_t to = !extend && anchor_ != end_ ? SelectionEndByte() : NextByte(end_);
    end_ = to;
    if (!extend) anchor_ = to;
}

void SecureFieldEditor::MoveToBeginning(bool extend)
{
    end_ = 0;
    if (!extend) anchor_ = 0;
}

void SecureFieldEditor::MoveToEnd(bool extend)
{
    end_ = text_.size();
    if (!extend) anchor_ = end_;
}

void SecureFieldEditor::SelectCharacters(size_t anchor, size_t end)
{
    // Steps over whole characters and stops at the end. In "é1" character 1 is byte 2, and 9 gives
    // byte 3.
    const auto byteOf = [this](size_t characters) {
        size_t offset = 0;
        while (characters-- > 0 && offset < text_.size()) offset = NextByte(offset);
        return offset;
    };
    // The order is kept, so an anchor after the end makes a selection that extends to the left.
    anchor_ = byteOf(anchor);
    end_ = byteOf(end);
}

void SecureFieldEditor::selectAll(objc::Object*)
{
    anchor_ = 0;
    end_ = text_.size();
}

} // namespace platform::appkit

using platform::appkit::SecureFieldEditor;
OX_OBJC_DEFINE_CLASS(SecureFieldEditor, "SecureFieldEditor");
OX_OBJC_METHOD(SecureFieldEditor, "delegate", &SecureFieldEditor::delegate);
OX_OBJC_METHOD(SecureFieldEditor, "setDelegate:", &SecureFieldEditor::setDelegate);
OX_OBJC_METHOD(SecureFieldEditor, "selectedRange", &SecureFieldEditor::selectedRange);
OX_OBJC_METHOD(SecureFieldEditor, "setSelectedRange:", &SecureFieldEditor::setSelectedRange);
OX_OBJC_METHOD(SecureFieldEditor, "selectAll:", &SecureFieldEditor::selectAll);
OX_OBJC_METHOD(SecureFieldEditor, "copy:", &SecureFieldEditor::copy);
OX_OBJC_METHOD(SecureFieldEditor, "cut:", &SecureFieldEditor::cut);
OX_OBJC_METHOD(SecureFieldEditor, "undo:", &SecureFieldEditor::undo);
OX_OBJC_METHOD(SecureFieldEditor, "allowsUndo", &SecureFieldEditor::allowsUndo);
