/*
 * Keeps styled text as a list of runs, runs_, whose entries lie end to end, so the last one gives
 * the text's length and a binary search finds the runs a range touches. Style setters split runs
 * at the edges of the range and set changed_, leaving neighbours unmerged. The range getters and
 * the methods taking a run index call CatRuns first, which merges neighbours of equal style, so an
 * index can name another run after an edit. Runs handed in or out are cloned, which keeps the
 * stored ones out of the caller's reach.
 */
#include "textedit/StyledTextBaseImp.h"

#include <ombrix/assert.h>
#include <ombrix/exceptions.h>
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <string>

#include "core/util/Assert.h"
#include "textedit/StyleRuns.h"
#include "values/numbers/FloatToInteger.h"

namespace {

// Starts and lengths of runs count characters, not bytes. Text must be measured and cut with these
// three helpers, or the entries and their texts would drift apart in multi-byte encodings.
long CharacterCount(const string& text) { return StringDBCSLen(text.Storage()); }
string LeftCharacters(const string& text, long n) { return string::Adopt(StringDBCSLeft(text.Storage(), int32_t(n))); }
string RightCharacters(const string& text, long n) { return string::Adopt(StringDBCSRight(text.Storage(), int32_t(n))); }

// The texts joined in order; in their own encoding when they share one.
string JoinTexts(const std::vector<string>& texts)
{
    if (texts.empty()) return string();
    const uint32_t encoding = texts.front().Encoding();
    bool same = true;
    size_t bytes = 0;
    for (const string& t : texts) {
        // An empty text adds no bytes, so its encoding does not stop the others from being joined
        // as they are.
        same = same && (t.Length() == 0 || t.Encoding() == encoding);
        bytes += size_t(t.Length());
    }
    if (same) {
        std::string joined;
        joined.reserve(bytes);
        for (const string& t : texts) joined.append(t.CString(), size_t(t.Length()));
        return string::FromBytes(joined.data(), joined.size(), encoding);
    }
    // With mixed encodings the bytes can't simply be put side by side, so each text is converted
    // and the result is UTF-8.
    std::string joined;
    for (const string& t : texts) {
        const string utf8 = t.GetUTF8String();
        joined.append(utf8.CString(), size_t(utf8.Length()));
    }
    return string::FromBytes(joined.data(), joined.size(), kEncodingUTF8);
}

// Flags are compared as zero or non-zero, so 1 and another non-zero value match. Alignment is not
// compared, as it belongs to the entry and not to the run.
bool SameStyle(const StyleRunData* a, const StyleRunData* b)
{
    return (a->bold != 0) == (b->bold != 0) && (a->italic != 0) == (b->italic != 0) &&
           (a->underline != 0) == (b->underline != 0) && a->size == b->size && a->textColor == b->textColor &&
           RunFont(a).CompareWithCase(RunFont(b)) == 0;
}

// The value must point to the type the attribute calls for: bool for the three flags, uint32_t for
// the colour, string for the font name, float for the size. ApplyAttribute reads it the same way,
// so the two switches must stay in step. Other attributes count as equal, which makes SetVoidRange
// pass the run over.
bool AttributeEquals(const StyleRunData* run, const void* value, styleRunAttr attribute)
{
    switch (attribute) {
    case kStyleBold: return (run->bold != 0) == *static_cast<const bool*>(value);
    case kStyleItalic: return (run->italic != 0) == *static_cast<const bool*>(value);
    case kStyleUnderline: return (run->underline != 0) == *static_cast<const bool*>(value);
    case kStyleTextColor: return run->textColor == *static_cast<const uint32_t*>(value);
    case kStyleFontName: return RunFont(run).CompareWithCase(*static_cast<const string*>(value)) == 0;
    case kStyleSize: return run->size == *static_cast<const float*>(value);
    default: return true;
    }
}

void ApplyAttribute(StyleRunData* run, const void* value, styleRunAttr attribute)
{
    switch (attribute) {
    case kStyleBold: run->bold = *static_cast<const bool*>(value); break;
    case kStyleItalic: run->italic = *static_cast<const bool*>(value); break;
    case kStyleUnderline: run->underline = *static_cast<const bool*>(value); break;
    case kStyleTextColor: run->textColor = *static_cast<const uint32_t*>(value); break;
    case kStyleFontName: SetRunFont(run, *static_cast<const string*>(value)); break;
    case kStyleSize: run->size = *static_cast<const float*>(value); break;
    default: break;
    }
}

void Release(StyleRunData* run)
{
    if (run) RuntimeUnlockObject(&run->header);
}

void InternalError(const char* message) { DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "", message); }

} // namespace

// A new text has one empty run at 0. CatRuns drops it once another run follows. If no run can be
// made the list stays empty, a case the other methods allow for.
StyledTextBaseImp::StyledTextBaseImp()
{
    if (StyleRunData* run = NewStyleRun(string())) runs_.push_back({run, 0, 0, 0});
}

// Each entry holds its own reference to its run. Code that drops an entry must release the run, as
// erasing from the vector does not.
StyledTextBaseImp::~StyledTextBaseImp()
{
    for (RunEntry& entry : runs_) Release(entry.run);
}

long StyledTextBaseImp::TextLength() const
{
    // Relies on the last entry's start being current, so RecomputeStarts must follow an insertion
    // or removal in the list before this is called.
    return runs_.empty() ? 0 : long(runs_.back().start) + runs_.back().length;
}

// True means the range is bad and the exception has been raised, so callers return at once. In a
// text of 8 characters, start 8 with length 0 passes, while start 6 with length 3 fails because 9
// is past the end.
bool StyledTextBaseImp::CheckRange(long start, long length) const
{
    if (start >= 0 && length >= 0 && start + length <= TextLength()) return false;
    RaiseOutOfBoundsException();
    return true;
}

bool StyledTextBaseImp::CheckIndex(long index) const
{
    if (index >= 0 && index < long(runs_.size())) return false;
    RaiseOutOfBoundsException();
    return true;
}

// Entries before from must already be right, since the first new start is taken from the end of
// the one before. From may equal the number of entries, as after removing the last run; then
// nothing is done.
void StyledTextBaseImp::RecomputeStarts(size_t from)
{
    long start = from == 0 ? 0 : long(runs_[from - 1].start) + runs_[from - 1].length;
    for (size_t i = from; i < runs_.size(); ++i) {
        runs_[i].start = int32_t(start);
        start += runs_[i].length;
    }
}

// Gives the first and last entry a range touches, both included. With runs 0-5 and 5-8, start 3
// and length 4 give entries 0 and 1. Start 5 and length 0 give entry 0 for both: an empty range on
// a boundary belongs to the run before it. Start 5 and length 2 give entry 1. The searches need
// starts and ends in ascending order.
void StyledTextBaseImp::StyleRunSpanIndexes(long start, long length, long* begin, long* end) const
{
    if (start < 0 || length < 0 || runs_.empty()) {
        *begin = 0;
        *end = -1;
        // An end below begin makes the callers' loops run zero times, and the getters test for it
        // before they read an entry.
        return;
    }
    const long last = long(start) + length;
    // The first entry whose end reaches the range's end.
    auto endIt = std::partition_point(runs_.begin(), runs_.end(),
                                      [&](const RunEntry& e) { return long(e.start) + e.length < last; });
    // The last entry (not after that one) whose start is at or before the range's start.
    auto limit = endIt == runs_.end() ? runs_.end() : endIt + 1;
    auto beginIt = std::partition_point(runs_.begin(), limit, [&](const RunEntry& e) { return e.start <= start; });
    long b = beginIt == runs_.begin() ? -1 : long(beginIt - runs_.begin()) - 1;
    // The entry found must also reach the range's start.
    if (b >= 0 && long(runs_[size_t(b)].start) + runs_[size_t(b)].length < start) b = -1;
    *begin = b < 0 ? 0 : b;
    *end = endIt == runs_.end() ? long(runs_.size()) - 1 : long(endIt - runs_.begin());
}

// A count of -1 copies the whole text. Otherwise side -1 takes that many characters from the left
// and 1 from the right; another side also copies the whole text. The destination needs its record
// already, or font and text are lost.
void StyledTextBaseImp::CopyStyleRun(StyleRunData* destination, const StyleRunData* source, long count, long side)
{
    const string text = RunText(source);
    string copied = text;
    if (count != -1) {
        if (side == -1) copied = LeftCharacters(text, count);
        else if (side == 1) copied = RightCharacters(text, count);
    }
    destination->bold = source->bold;
    destination->italic = source->italic;
    destination->underline = source->underline;
    destination->size = source->size;
    destination->textColor = source->textColor;
    SetRunFont(destination, RunFont(source));
    SetRunText(destination, copied);
}

// Splits the runs at the edges of the range so that the value covers exactly its characters. For a
// run "abcdefgh" and start 2, length 3, lo is 2 and hi is 5: "ab" goes to a new run before it,
// "fgh" to a new run after it, and the original run keeps "cde" and takes the value.
void StyledTextBaseImp::SetVoidRange(long start, long length, const void* value, styleRunAttr attribute)
{
    if (attribute < kStyleBold || attribute > kStyleSize) {
        InternalError("Trying to set a range with an unknown attribute.");
        return;
    }
    if (CheckRange(start, length)) return;
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    const long rangeEnd = start + length;
    for (long i = begin; i <= end; ++i) {
        StyleRunData* run = runs_[size_t(i)].run;
        // A run that already has the value is not split and does not set changed_, so repeating a
        // setting costs no merge.
        if (AttributeEquals(run, value, attribute)) continue;
        const long runStart = runs_[size_t(i)].start, runEnd = runStart + runs_[size_t(i)].length;
        const long lo = std::max(start, runStart), hi = std::min(rangeEnd, runEnd);
        if (lo >= hi) continue;  // no character of the range lies in this run
        bool split = false;
        if (lo > runStart) {
            StyleRunData* before = NewStyleRun(string());
            if (!before) return;
            CopyStyleRun(before, run, lo - runStart, -1);
            // The left part has been copied by now; shortening the text earlier would lose it.
            SetRunText(run, RightCharacters(RunText(run), runEnd - lo));
            runs_.insert(runs_.begin() + i, RunEntry{before, int32_t(runStart), int32_t(lo - runStart), 0});
            // The insertion moved the original run up by one. Both i and end must follow, or the
            // loop would work on the new left part and stop one run short.
            ++i;
            ++end;
            split = true;
        }
        if (hi < runEnd) {
            StyleRunData* after = NewStyleRun(string());
            if (!after) return;
            CopyStyleRun(after, run, runEnd - hi, 1);
            // If the left part was cut off above, the text already begins at lo, so the first hi -
            // lo characters are the ones to keep.
            SetRunText(run, LeftCharacters(RunText(run), hi - lo));
            // The new right part keeps the old style. It starts where the range ends, so the next
            // pass finds lo >= hi and leaves it alone.
            runs_.insert(runs_.begin() + i + 1, RunEntry{after, int32_t(hi), int32_t(runEnd - hi), 0});
            ++end;
            split = true;
        }
        // The reference is taken after the insertions, which can move the vector's storage and
        // would leave an earlier one dangling.
        RunEntry& entry = runs_[size_t(i)];
        entry.start = int32_t(lo);
        entry.length = int32_t(hi - lo);
        // The parts cut off start with alignment 0, and the middle is set to match. A run that was
        // not split keeps its alignment.
        if (split) entry.alignment = 0;
        ApplyAttribute(run, value, attribute);
        changed_ = true;
    }
}

void StyledTextBaseImp::SetBoldRange(long start, long length, bool value) { SetVoidRange(start, length, &value, kStyleBold); }
void StyledTextBaseImp::SetItalicRange(long start, long length, bool value) { SetVoidRange(start, length, &value, kStyleItalic); }
void StyledTextBaseImp::SetUnderlineRange(long start, long length, bool value)
{
    SetVoidRange(start, length, &value, kStyleUnderline);
}
void StyledTextBaseImp::SetFontRange(long start, long length, const string& name) { SetVoidRange(start, length, &name, kStyleFontName); }
void StyledTextBaseImp::SetSizeRange(long start, long length, float size) { SetVoidRange(start, length, &size, kStyleSize); }
void StyledTextBaseImp::SetColorRange(long start, long length, unsigned long color)
{
    // SetVoidRange reads the colour through a uint32_t pointer, so it needs a variable of that
    // size and not the address of the unsigned long.
    const uint32_t rgb = uint32_t(color);
    SetVoidRange(start, length, &rgb, kStyleTextColor);
}

// Packs the list in place: kept counts the finished entries at the front and never passes i, so no
// unread entry is overwritten. Two bold runs "ab" and "cd" followed by a plain "e" become "abcd"
// with length 4 and "e" with length 1.
void StyledTextBaseImp::CatRuns()
{
    if (!changed_) return;
    changed_ = false;
    size_t kept = 0;
    std::vector<string> group;  // the texts of the run being merged into
    // Texts are gathered and joined once for a whole group, not at every merge. It writes to the
    // entry at kept - 1, so it must run before kept changes.
    auto flush = [&] {
        if (group.size() > 1) SetRunText(runs_[kept - 1].run, JoinTexts(group));
        group.clear();
    };
    for (size_t i = 0; i < runs_.size(); ++i) {
        RunEntry current = runs_[i];
        // An empty run is dropped when another entry follows it, so an empty run at the end, or
        // the sole one, can remain. This test comes before the style test so that the current run
        // can still merge with the one before the empty run.
        if (kept > 0 && runs_[kept - 1].length == 0) {
            flush();
            Release(runs_[kept - 1].run);
            current.start = runs_[kept - 1].start;
            --kept;
        }
        if (kept > 0 && SameStyle(runs_[kept - 1].run, current.run)) {
            if (group.empty()) group.push_back(RunText(runs_[kept - 1].run));
            group.push_back(RunText(current.run));
            // The merged entry keeps the start and alignment of the first run in the group.
            runs_[kept - 1].length += current.length;
            Release(current.run);
            continue;
        }
        flush();
        runs_[kept++] = current;
    }
    flush();
    // The entries cut off here were moved forward or had their runs released above, so releasing
    // them again would be wrong.
    runs_.resize(kept);
}

// When the runs differ, mixed is set and the result is true, so a caller must look at mixed before
// trusting the value. After a bad attribute or range, or when no run is found, mixed is left
// untouched; callers should set it beforehand.
bool StyledTextBaseImp::GetBoolRange(long start, long length, bool* mixed, styleRunAttr attribute)
{
    if (attribute < kStyleBold || attribute > kStyleUnderline) {
        InternalError("Trying to get a boolean range on a non-boolean attribute");
        return false;
    }
    if (CheckRange(start, length)) return false;
    CatRuns();
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    if (begin > end) return false;
    auto read = [&](const StyleRunData* run) {
        return (attribute == kStyleBold ? run->bold : attribute == kStyleItalic ? run->italic : run->underline) != 0;
    };
    if (mixed) *mixed = true;
    const bool value = read(runs_[size_t(begin)].run);
    for (long i = begin + 1; i <= end; ++i)
        if (read(runs_[size_t(i)].run) != value) return true;
    if (mixed) *mixed = false;
    return value;
}

// Differing runs give 4294967295, the unsigned form of -1. Sizes lose their fraction before they
// are compared, so 12.25 and 12.75 both read as 12 and do not count as mixed here, though
// GetFloatRange reports them as mixed.
uint32_t StyledTextBaseImp::GetUInt32Range(long start, long length, bool* mixed, styleRunAttr attribute)
{
    if (attribute != kStyleTextColor && attribute != kStyleSize) {
        InternalError("Trying to get a UInt32 range on a non-UInt32 attribute");
        return 0;
    }
    if (CheckRange(start, length)) return 0;
    CatRuns();
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    if (begin > end) return 0;
    auto read = [&](const StyleRunData* run) {
        return attribute == kStyleTextColor ? run->textColor : uint32_t(TruncateToInt64(run->size));
    };
    if (mixed) *mixed = true;
    const uint32_t value = read(runs_[size_t(begin)].run);
    for (long i = begin + 1; i <= end; ++i)
        if (read(runs_[size_t(i)].run) != value) return uint32_t(-1);
    if (mixed) *mixed = false;
    return value;
}

float StyledTextBaseImp::GetFloatRange(long start, long length, bool* mixed, styleRunAttr attribute)
{
    if (attribute != kStyleSize) {
        InternalError("Trying to get a Float range on a non-Float attribute");
        return 0;
    }
    if (CheckRange(start, length)) return 0;
    CatRuns();
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    if (begin > end) return 0;
    if (mixed) *mixed = true;
    const float value = runs_[size_t(begin)].run->size;
    // Compares the sizes exactly and gives -1 as soon as one differs, with mixed still set from
    // above.
    for (long i = begin + 1; i <= end; ++i)
        if (runs_[size_t(i)].run->size != value) return -1.0f;
    if (mixed) *mixed = false;
    return value;
}

string StyledTextBaseImp::GetStringRange(long start, long length, bool* mixed, styleRunAttr attribute)
{
    if (attribute != kStyleFontName && attribute != kStyleText) {
        InternalError("Trying to get a string range on a non-string attribute");
        return string();
    }
    if (CheckRange(start, length)) return string();
    CatRuns();
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    if (begin > end) return string();
    // For kStyleText this is the whole text of a run, not the part inside the range.
    auto read = [&](const StyleRunData* run) { return attribute == kStyleFontName ? RunFont(run) : RunText(run); };
    if (mixed) *mixed = true;
    const string value = read(runs_[size_t(begin)].run);
    for (long i = begin + 1; i <= end; ++i)
        if (read(runs_[size_t(i)].run).CompareWithCase(value) != 0) return string();
    if (mixed) *mixed = false;
    return value;
}

bool StyledTextBaseImp::GetBoldRange(long start, long length, bool* mixed) { return GetBoolRange(start, length, mixed, kStyleBold); }
bool StyledTextBaseImp::GetItalicRange(long start, long length, bool* mixed)
{
    return GetBoolRange(start, length, mixed, kStyleItalic);
}
bool StyledTextBaseImp::GetUnderlineRange(long start, long length, bool* mixed)
{
    return GetBoolRange(start, length, mixed, kStyleUnderline);
}
string StyledTextBaseImp::GetFontRange(long start, long length, bool* mixed)
{
    return GetStringRange(start, length, mixed, kStyleFontName);
}
float StyledTextBaseImp::GetSizeRange(long start, long length, bool* mixed) { return GetFloatRange(start, length, mixed, kStyleSize); }
unsigned long StyledTextBaseImp::GetColorRange(long start, long length, bool* mixed)
{
    return GetUInt32Range(start, length, mixed, kStyleTextColor);
}

// Alignment is set on whole runs, without splitting: in a run covering 0 to 8, a range of start 6
// and length 1 changes the alignment for all 8 characters. Merging comes first, so the entries
// changed are those the getters will see.
void StyledTextBaseImp::SetAlignmentRange(long start, long length, long alignment)
{
    if (CheckRange(start, length)) return;
    CatRuns();
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    for (long i = begin; i <= end; ++i) runs_[size_t(i)].alignment = int32_t(alignment);
}

// Takes the alignment of the last run touched and does not report whether earlier ones differ.
long StyledTextBaseImp::GetAlignmentRange(long start, long length)
{
    if (CheckRange(start, length)) return 0;
    CatRuns();
    long begin, end;
    StyleRunSpanIndexes(start, length, &begin, &end);
    return begin > end ? 0 : runs_[size_t(end)].alignment;
}

long StyledTextBaseImp::StyleRunCount()
{
    CatRuns();
    return long(runs_.size());
}

// The caller gets a clone, so changing its style or text does not alter this text. Null is
// returned after the exception for a bad index.
StyleRunData* StyledTextBaseImp::GetStyleRun(long index)
{
    CatRuns();
    if (CheckIndex(index)) return nullptr;
    return CloneStyleRun(runs_[size_t(index)].run);
}

RangeObject* StyledTextBaseImp::MakeTextRangeForStyle(long index)
{
    CatRuns();
    if (CheckIndex(index)) return nullptr;
    const RunEntry& entry = runs_[size_t(index)];
    // The Range is a snapshot; later edits here do not move it.
    return NewRange(entry.start, entry.length);
}

void StyledTextBaseImp::AppendStyleRun(StyleRunData* run)
{
    if (!run) {
        RaiseNilObjectException();
        return;
    }
    StyleRunData* clone = CloneStyleRun(run);
    if (!clone) return;
    // The new entry starts at the present text length, worked out before the entry is added. The
    // clone's own text is measured, so entry and run agree.
    runs_.push_back({clone, int32_t(TextLength()), int32_t(CharacterCount(RunText(clone))), 0});
    changed_ = true;
}

// Index must name an existing run, and the new one goes before it. An index equal to the count
// raises the exception, so adding at the end is the work of AppendStyleRun. The merge comes first
// so that the index means what StyleRunCount and GetStyleRun showed.
void StyledTextBaseImp::InsertStyleRun(StyleRunData* run, long index)
{
    if (!run) {
        RaiseNilObjectException();
        return;
    }
    CatRuns();
    if (CheckIndex(index)) return;
    StyleRunData* clone = CloneStyleRun(run);
    if (!clone) return;
    runs_.insert(runs_.begin() + index,
                 RunEntry{clone, runs_[size_t(index)].start, int32_t(CharacterCount(RunText(clone))), 0});
    RecomputeStarts(size_t(index));
    changed_ = true;
}

// Takes the run's text away with its style, so later runs move down by its length. Removing the
// last remaining run leaves the list empty and the text length 0.
void StyledTextBaseImp::RemoveStyleRun(long index)
{
    CatRuns();
    if (CheckIndex(index)) return;
    Release(runs_[size_t(index)].run);
    runs_.erase(runs_.begin() + index);
    RecomputeStarts(size_t(index));
    changed_ = true;
}

// No merge is needed first: splitting and merging leave the order of the characters unchanged, so
// joining the runs as they stand gives the same characters.
string StyledTextBaseImp::GetText()
{
    std::vector<string> texts;
    texts.reserve(runs_.size());
    for (const RunEntry& entry : runs_) texts.push_back(RunText(entry.run));
    return JoinTexts(texts);
}
