// Attributed strings ("NSMutableAttributedString"): UTF-16 text with
// attribute runs. The runs are kept merged (no two neighbours hold equal
// attributes), so the effective range of a character is always its longest
// one. Runs are found by position in logarithmic time and by index in
// constant time when read in order; changing attributes over a range splits
// at most two runs.
//
// Ranges count UTF-16 units. A range that reaches past the text is cut at
// its end (callers check their ranges first).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/appkit/TextAttributes.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

// "NSRange": a location and a length in UTF-16 units.
struct TextRange {
    long location = 0;
    long length = 0;
    long End() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

class MutableAttributedString : public objc::Object {
    OX_OBJC_CLASS(MutableAttributedString, objc::Object)
public:
    // One reference for the caller: an empty string, or text with one set of attributes.
    static objc::Ref<MutableAttributedString> Make();
    static objc::Ref<MutableAttributedString> Make(std::u16string_view text, AttributesRef attributes);

    long length() const { return long(text_.size()); }
    const std::u16string& string() const { return text_; }

    // ---- Reading
    // The attributes of the character at index, and its run's range; an
    // index outside the text answers the empty attributes and an empty range there.
    const AttributesRef& attributesAtIndex(long index, TextRange* effectiveRange) const;
    // One attribute at index (nil when absent), with the longest range around
    // index, inside inRange, over which it stays the same.
    const AttributeValue* attributeAtIndex(const AttributeName& name, long index, TextRange* longestRange,
                                           TextRange inRange) const;
    // The runs by index, 0 to runCount() - 1; nil attributes past the last.
    long runCount() const { return long(runs_.size()); }
    const AttributesRef* runAt(long index, TextRange* range) const;

    // ---- Attributes over a range
    void setAttributes(AttributesRef attributes, TextRange range);
    void addAttribute(const AttributeName& name, AttributeValue value, TextRange range);
    void addAttributes(const AttributeDictionary& attributes, TextRange range);
    void removeAttribute(const AttributeName& name, TextRange range);
    // Gives every run of the range a new dictionary made from its own; runs
    // holding the same dictionary are changed once.
    void transformAttributes(TextRange range, const std::function<AttributesRef(const AttributesRef&)>& change);
    // The paragraph style's alignment over the range.
    void setAlignment(TextAlignment alignment, TextRange range);
    // The fonts of the range converted to have the traits (the font manager's masks).
    void applyFontTraits(unsigned traitMask, TextRange range);

    // ---- Characters
    // New characters take the attributes of the first character replaced, or
    // else of the one before, or else of the one after.
    void replaceCharacters(TextRange range, std::u16string_view text);
    void replaceCharacters(TextRange range, const MutableAttributedString& text);
    void insertAttributedString(const MutableAttributedString& text, long location);
    void appendAttributedString(const MutableAttributedString& text);
    void deleteCharactersInRange(TextRange range);

    // ---- Edit notifications
    // Between beginEditing and the matching endEditing, changes are gathered
    // and reported once, when the outermost endEditing runs; other changes
    // are reported as they happen. The handler gets the edited range (in the
    // new text) and the change in length.
    using EditedHandler = std::function<void(TextRange edited, long changeInLength)>;
    void setEditedHandler(EditedHandler handler) { edited_ = std::move(handler); }
    void beginEditing() { ++editing_; }
    void endEditing();

protected:
    MutableAttributedString() = default;

private:
    using Runs = std::map<long, AttributesRef>;

    TextRange Clamp(TextRange range) const;
    Runs::const_iterator RunContaining(long index) const;
    void SplitAt(long position);
    void MergeBetween(long from, long to);
    void Replace(TextRange range, std::u16string_view text, const Runs* runs, const AttributesRef* attributes);
    void Changed(TextRange edited, long delta);

    std::u16string text_;
    Runs runs_;  // by start; empty exactly when the text is
    // The last run reached by index, for reading runs in order.
    mutable long cursorIndex_ = -1;
    mutable Runs::const_iterator cursor_;
    EditedHandler edited_;
    int editing_ = 0;
    bool pending_ = false;
    TextRange pendingRange_;
    long pendingDelta_ = 0;
};

} // namespace platform::appkit

namespace platform::objc {
template <>
struct TypeEncoding<appkit::TextRange> {
    static constexpr std::string_view value = "{_NSRange=qq}";
};
} // namespace platform::objc
