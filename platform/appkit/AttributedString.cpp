/*
 * Keeps UTF-16 text beside a map of attribute runs, keyed by the index where each run starts; a
 * run reaches to the next key or the end of the text. Non-empty text has a run at 0, empty text
 * has none, and an edit merges equal neighbours around the range it touched. Character edits end
 * in Replace and attribute edits in transformAttributes. Both split runs at the ends of the range,
 * change what lies between, merge, drop the cursor of runAt and report through Changed. Runs share
 * their dictionaries, so an edit puts a new dictionary in place instead of altering one.
 */
#include "platform/appkit/AttributedString.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/text/FontManager.h"

namespace platform::appkit {

objc::Ref<MutableAttributedString> MutableAttributedString::Make()
{
    return objc::Ref<MutableAttributedString>::Adopt(new MutableAttributedString());
}

objc::Ref<MutableAttributedString> MutableAttributedString::Make(std::u16string_view text, AttributesRef attributes)
{
    auto result = Make();
    result->text_ = std::u16string(text);
    // Empty text gets no run, and null attributes become the empty dictionary, so that a run's
    // reference can be read without a null check.
    if (!text.empty()) result->runs_.emplace(0, attributes ? std::move(attributes) : EmptyAttributes());
    return result;
}

// Limits a range to the text. With length 10, {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}; a
// negative location moves to 0 without shortening the length, and a negative length gives an empty
// range.
TextRange MutableAttributedString::Clamp(TextRange range) const
{
    const long n = length();
    long start = std::clamp(range.location, 0L, n);
    // Compares the length with the room left instead of adding first, so a huge length cannot
    // overflow.
    long end = range.length > 0 && range.length <= n - start ? start + range.length : (range.length > 0 ? n : start);
    return {start, end - start};
}

// Steps back from the first run that starts after the index: with runs at 0, 5 and 9, index 6
// finds 9 and answers 5. With no runs it answers the end iterator, so callers rule that out first.
MutableAttributedString::Runs::const_iterator MutableAttributedString::RunContaining(long index) const
{
    auto it = runs_.upper_bound(index);
    return it == runs_.begin() ? it : std::prev(it);
}

const AttributesRef& MutableAttributedString::attributesAtIndex(long index, TextRange* effectiveRange) const
{
    // An index outside the text answers the empty dictionary and an empty range at that index.
    if (index < 0 || index >= length()) {
        if (effectiveRange) *effectiveRange = {index, 0};
        return EmptyAttributes();
    }
    auto it = RunContaining(index);
    if (effectiveRange) {
        auto next = std::next(it);
        *effectiveRange = {it->first, (next == runs_.end() ? length() : next->first) - it->first};
    }
    return it->second;
}

// Answers one attribute's value and how far it stays the same, across runs that differ in other
// attributes. With runs at 0, 5 and 9, the same value in the first two, index 6 and a limit of {2,
// 8}, the range is {2, 7}.
const AttributeValue* MutableAttributedString::attributeAtIndex(const AttributeName& name, long index,
                                                                 TextRange* longestRange, TextRange inRange) const
{
    if (index < 0 || index >= length()) {
        if (longestRange) *longestRange = {index, 0};
        return nullptr;
    }
    auto it = RunContaining(index);
    const AttributeValue* value = it->second->Get(name);
    if (longestRange) {
        // Runs that both lack the attribute count as equal, so the range of an absent attribute is
        // found too.
        auto same = [&](const AttributesRef& other) {
            const AttributeValue* v = other->Get(name);
            return v == value || (v && value && *v == *value);
        };
        const TextRange limit = Clamp(inRange);
        auto first = it;
        while (first != runs_.begin() && first->first > limit.location && same(std::prev(first)->second)) --first;
        auto last = std::next(it);
        while (last != runs_.end() && last->first < limit.End() && same(last->second)) ++last;
        // The outer runs may stick out past the limit, so both ends are cut to it.
        const long start = std::max(first->first, limit.location);
        const long end = std::min(last == runs_.end() ? length() : last->first, limit.End());
        *longestRange = {start, std::max(0L, end - start)};
    }
    return value;
}

// Finds a run by its number. The map has no access by position, so the walk starts at the nearest
// known place, and its end is remembered for the next call, which makes stepping through runs in
// order cheap.
const AttributesRef* MutableAttributedString::runAt(long index, TextRange* range) const
{
    const long count = runCount();
    if (index < 0 || index >= count) return nullptr;
    // Walk from the nearest of the first run, the last run and the run reached last time.
    Runs::const_iterator it;
    long at;
    // With 10 runs, the cursor at 7 and index 6 asked for, the cursor is 1 step away and the
    // nearer end 3, so the cursor wins. A cursorIndex_ of -1 means that there is no usable cursor.
    if (cursorIndex_ >= 0 && std::abs(index - cursorIndex_) <= std::min(index, count - 1 - index)) {
        it = cursor_;
        at = cursorIndex_;
    } else if (index <= count - 1 - index) {
        it = runs_.begin();
        at = 0;
    } else {
        it = std::prev(runs_.end());
        at = count - 1;
    }
    for (; at < index; ++at) ++it;
    for (; at > index; --at) --it;
    cursorIndex_ = index;
    cursor_ = it;
    if (range) {
        auto next = std::next(it);
        *range = {it->first, (next == runs_.end() ? length() : next->first) - it->first};
    }
    return &it->second;
}

// Makes a run start at the position, so that edits can work on whole runs. Both halves share one
// dictionary, which leaves equal neighbours until MergeBetween runs. Position 0 and the end of the
// text need no split.
void MutableAttributedString::SplitAt(long position)
{
    if (position <= 0 || position >= length()) return;
    auto next = runs_.upper_bound(position);
    auto it = std::prev(next);
    if (it->first != position) runs_.emplace_hint(next, position, it->second);
}

void MutableAttributedString::MergeBetween(long from, long to)
{
    if (runs_.empty()) return;
    auto it = runs_.find(RunContaining(std::max(0L, from))->first);
    // Starts one run early, because the run before the edit may now equal the first edited one.
    if (it != runs_.begin()) --it;
    while (it != runs_.end() && it->first <= to) {
        auto next = std::next(it);
        if (next == runs_.end()) break;
        // After an erase the iterator stays put, so a row of equal runs folds into one.
        if (SameAttributes(it->second, next->second)) runs_.erase(next);
        else it = next;
    }
}

// Gives each run in the range the dictionary that change returns for its present one. Returning
// the same reference leaves a run as it was; null stands for no attributes. The range is reported
// even if nothing differed.
void MutableAttributedString::transformAttributes(TextRange range,
                                                  const std::function<AttributesRef(const AttributesRef&)>& change)
{
    range = Clamp(range);
    if (range.length == 0) return;
    SplitAt(range.location);
    SplitAt(range.End());
    // Runs that share a dictionary share its replacement, so that a range of
    // alternating runs stays two dictionaries.
    std::vector<std::pair<const AttributeDictionary*, AttributesRef>> done;
    // The first split, or the run at 0, guarantees a run starting exactly at the range's location.
    for (auto it = runs_.find(range.location); it != runs_.end() && it->first < range.End(); ++it) {
        const AttributeDictionary* old = it->second.get();
        // A remembered pointer may outlive its dictionary but cannot match by accident:
        // dictionaries of the runs ahead were alive before the loop, so none can lie at an address
        // freed during it.
        auto found = std::find_if(done.begin(), done.end(), [&](const auto& d) { return d.first == old; });
        if (found != done.end()) {
            it->second = found->second;
            continue;
        }
        AttributesRef replacement = change(it->second);
        if (!replacement) replacement = EmptyAttributes();
        // The list stops growing at 8 entries to keep the search short. Beyond that, change may be
        // called more than once for the same dictionary.
        if (done.size() < 8) done.emplace_back(old, replacement);
        it->second = std::move(replacement);
    }
    MergeBetween(range.location, range.End());
    // Splitting and merging change the run numbers and may erase the node that cursor_ points to.
    cursorIndex_ = -1;
    Changed(range, 0);
}

void MutableAttributedString::setAttributes(AttributesRef attributes, TextRange range)
{
    if (!attributes) attributes = EmptyAttributes();
    transformAttributes(range, [&](const AttributesRef&) { return attributes; });
}

void MutableAttributedString::addAttribute(const AttributeName& name, AttributeValue value, TextRange range)
{
    transformAttributes(range, [&](const AttributesRef& old) {
        const AttributeValue* current = old->Get(name);
        // Handing back the old reference avoids a copy and keeps the dictionary shared with other
        // runs.
        if (current && *current == value) return old;
        auto changed = std::make_shared<AttributeDictionary>(*old);
        changed->Set(name, value);
        return AttributesRef(std::move(changed));
    });
}

void MutableAttributedString::addAttributes(const AttributeDictionary& attributes, TextRange range)
{
    transformAttributes(range, [&](const AttributesRef& old) {
        auto changed = std::make_shared<AttributeDictionary>(*old);
        changed->AddEntries(attributes);
        // Whether anything changed shows only after the entries are added; an equal copy is thrown
        // away in favour of the shared one.
        if (*changed == *old) return old;
        return AttributesRef(std::move(changed));
    });
}

void MutableAttributedString::removeAttribute(const AttributeName& name, TextRange range)
{
    transformAttributes(range, [&](const AttributesRef& old) {
        if (!old->Get(name)) return old;
        auto changed = std::make_shared<AttributeDictionary>(*old);
        changed->Remove(name);
        return AttributesRef(std::move(changed));
    });
}

void MutableAttributedString::setAlignment(TextAlignment alignment, TextRange range)
{
    // The alignment itself is stored as the paragraph style value.
    addAttribute(NSParagraphStyleAttributeName, alignment, range);
}

void MutableAttributedString::applyFontTraits(unsigned traitMask, TextRange range)
{
    transformAttributes(range, [&](const AttributesRef& old) {
        const text::Font* const* font = old->GetAs<const text::Font*>(NSFontAttributeName);
        // Runs without a font, or with a null one, stay as they are.
        if (!font || !*font) return old;
        const text::Font* converted = &text::ConvertFontToHaveTrait(**font, traitMask);
        if (converted == *font) return old;
        auto changed = std::make_shared<AttributeDictionary>(*old);
        changed->Set(NSFontAttributeName, converted);
        return AttributesRef(std::move(changed));
    });
}

// All character edits pass here, with either runs or attributes given for the new text. Take
// "abcdef" with runs A at 0 and B at 3, and {2, 2} replaced by "x" in A: splits add 2 and 4, the
// runs at 2 and 3 go, 4 moves to 3, A is added at 2 and merges with 0. That leaves "abxef" with A
// at 0 and B at 3.
void MutableAttributedString::Replace(TextRange range, std::u16string_view text, const Runs* runs,
                                      const AttributesRef* attributes)
{
    range = Clamp(range);
    const long delta = long(text.size()) - range.length;
    if (range.length == 0 && text.empty()) return;
    // Remove the runs of the replaced characters.
    SplitAt(range.location);
    SplitAt(range.End());
    // After the two splits, the runs starting inside the range cover exactly the replaced
    // characters.
    runs_.erase(runs_.lower_bound(range.location), runs_.lower_bound(range.End()));
    // Move the runs after them by the change in length, keeping their nodes.
    if (delta != 0) {
        // All later runs are taken out before any goes back: moving 5 to 7 while another run still
        // sits at 7 would collide.
        std::vector<Runs::node_type> later;
        for (auto it = runs_.lower_bound(range.End()); it != runs_.end();) later.push_back(runs_.extract(it++));
        for (auto& node : later) {
            node.key() += delta;
            runs_.insert(runs_.end(), std::move(node));
        }
    }
    // The text changes after the splits, since SplitAt checks positions against the old length.
    text_.replace(size_t(range.location), size_t(range.length), text);
    if (!text.empty()) {
        if (runs) {
            // Starts in the given runs count from the new text's beginning, so they are moved by
            // the location. The dictionaries are shared, not copied.
            for (const auto& [start, a] : *runs) runs_.emplace(range.location + start, a);
        } else {
            runs_.emplace(range.location, *attributes);
        }
    }
    if (text_.empty()) runs_.clear();
    else if (runs_.empty() || runs_.begin()->first != 0) runs_.emplace(0, EmptyAttributes());
    // Joins the new text with equal neighbours on both sides, including the seam a deletion
    // leaves.
    MergeBetween(range.location, range.location + long(text.size()));
    cursorIndex_ = -1;
    Changed({range.location, long(text.size())}, delta);
}

// New characters take the attributes of the first replaced character; for an insertion, those of
// the character before it, or at the start those of the first character. The reference is held
// here because Replace erases runs before it uses it.
void MutableAttributedString::replaceCharacters(TextRange range, std::u16string_view text)
{
    range = Clamp(range);
    // The attributes the new characters take.
    AttributesRef attributes = EmptyAttributes();
    if (range.length > 0) attributes = attributesAtIndex(range.location, nullptr);
    else if (range.location > 0) attributes = attributesAtIndex(range.location - 1, nullptr);
    else if (length() > 0) attributes = attributesAtIndex(0, nullptr);
    Replace(range, text, nullptr, &attributes);
}

void MutableAttributedString::replaceCharacters(TextRange range, const MutableAttributedString& text)
{
    // Replace alters its own text and runs before reading the given ones, so inserting a string
    // into itself works from a copy.
    if (&text == this) {
        auto copy = Make();
        copy->text_ = text_;
        copy->runs_ = runs_;
        Replace(range, copy->text_, &copy->runs_, nullptr);
        return;
    }
    Replace(range, text.text_, &text.runs_, nullptr);
}

void MutableAttributedString::insertAttributedString(const MutableAttributedString& text, long location)
{
    replaceCharacters({location, 0}, text);
}

void MutableAttributedString::appendAttributedString(const MutableAttributedString& text)
{
    replaceCharacters({length(), 0}, text);
}

void MutableAttributedString::deleteCharactersInRange(TextRange range) { replaceCharacters(range, std::u16string_view()); }

// Reports an edit at once, or gathers edits into one range while editing_ is above 0. A delta of 0
// can mean new attributes or a replacement of equal length.
void MutableAttributedString::Changed(TextRange edited, long delta)
{
    if (!edited_) return;
    if (editing_ == 0) {
        edited_(edited, delta);
        return;
    }
    if (!pending_) {
        pending_ = true;
        pendingRange_ = edited;
        pendingDelta_ = delta;
        return;
    }
    const long start = std::min(pendingRange_.location, edited.location);
    // The gathered end moves with edits at or before it. Pending {2, 3} followed by an insertion
    // {3, 2} with delta 2 gives {2, 5}. If a deletion at 4 with delta -4 follows {2, 3} instead,
    // the moved end would be 1, so the edit's own end, 4, is used.
    const long end = std::max(pendingRange_.End() + (edited.location <= pendingRange_.End() ? delta : 0), edited.End());
    pendingRange_ = {start, std::max(0L, end - start)};
    pendingDelta_ += delta;
}

void MutableAttributedString::endEditing()
{
    // An endEditing without a matching beginEditing is ignored, and inner pairs only lower the
    // count; the outermost one reports.
    if (editing_ == 0 || --editing_ > 0 || !pending_) return;
    // Cleared before the callback, so an edit made inside it is reported by itself.
    pending_ = false;
    if (edited_) edited_(Clamp(pendingRange_), pendingDelta_);
}

// The selectors registered here pass only numbers and ranges.
OX_OBJC_DEFINE_CLASS(MutableAttributedString, "NSMutableAttributedString");
OX_OBJC_METHOD(MutableAttributedString, "length", &MutableAttributedString::length);
OX_OBJC_METHOD(MutableAttributedString, "beginEditing", &MutableAttributedString::beginEditing);
OX_OBJC_METHOD(MutableAttributedString, "endEditing", &MutableAttributedString::endEditing);
OX_OBJC_METHOD(MutableAttributedString, "deleteCharactersInRange:", &MutableAttributedString::deleteCharactersInRange);
OX_OBJC_METHOD(MutableAttributedString, "setAlignment:range:", &MutableAttributedString::setAlignment);
OX_OBJC_METHOD(MutableAttributedString, "applyFontTraits:range:", &MutableAttributedString::applyFontTraits);

} // namespace platform::appkit
