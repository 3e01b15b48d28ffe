/*
 * Creates edit records and changes their text, selection and style runs together. Keys and inserts
 * go through DeleteSelection and InsertAt, while InsertStyled splices in many runs itself; each of
 * these ends in Edited, which marks the line starts stale instead of recomputing them. Nothing is
 * drawn here: flags in the record tell later drawing what to do. A pending style, nullStyle,
 * carries the look of deleted text over to the next insert.
 */
#include "platform/carbon/TextEdit.h"

#include <algorithm>
#include <cstring>

#include "platform/carbon/TextEditLayout.h"
#include "platform/carbon/TextEditRuns.h"

namespace platform::carbon {

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLeftArrow = 28;
constexpr uint8_t kRightArrow = 29;
constexpr uint8_t kUpArrow = 30;
constexpr uint8_t kDownArrow = 31;

int32_t Length(TEHandle te) { return int32_t(te->text.size()); }

// Called after every change to the text. The caret is shown at once in an active record, so it
// does not stay in the hidden half of a blink.
void Edited(TEHandle te)
{
    te->linesDirty = true;
    te->selViewPending = te->autoView;
    te->caretShown = te->active;
}

TEHandle Make(const QDRect& dest, const QDRect& view, bool styled)
{
    auto* te = new TERec;
    te->destRect = dest;
    te->viewRect = view;
    te->inPort = GetPort();
    te->styled = styled;
    // A styled record begins with one run at 0 even without text, so there is a style to look up
    // from the start.
    if (styled) te->runs.push_back({0, TextStyle{te->txFont, te->txFace, te->txSize, {0, 0, 0}}});
    return te;
}

// The style the next inserted bytes take: the pending style of an empty
// selection, else that of the byte before the insertion point.
TextStyle InsertStyle(TEHandle te)
{
    // At offset 0 there is no byte before the caret, so the lookup below falls back to offset 0,
    // the first run.
    if (te->nullStyle) return *te->nullStyle;
    return te::StyleAt(te->runs, std::max(0, te->selStart - 1));
}

// Inserts at the selection start without deleting; the caret goes past the text.
bool InsertAt(const char* text, int32_t length, TEHandle te, const TextStyle* style)
{
    if (length <= 0) return true;
    // Added in 64 bits, so a very large length cannot overflow and slip under the limit.
    if (!text || Length(te) + int64_t(length) > kTEMaxLength) return false;
    const int32_t at = te->selStart;
    const int32_t oldLength = Length(te);
    te->text.insert(size_t(at), text, size_t(length));
    // The text has already grown, so the old length is passed along. This must come before the
    // reset and the caret move below, because InsertStyle reads both nullStyle and selStart.
    if (te->styled) te::InsertRun(te->runs, at, length, style ? *style : InsertStyle(te), oldLength);
    te->nullStyle.reset();
    te->selStart = te->selEnd = at + length;
    Edited(te);
    return true;
}

void DeleteSelection(TEHandle te)
{
    if (te->selEnd <= te->selStart) return;
    const int32_t oldLength = Length(te);
    // Read before the runs are cut, while the first deleted byte still has its style; a style
    // already pending is kept.
    if (te->styled && !te->nullStyle) te->nullStyle = te::StyleAt(te->runs, te->selStart);
    te->text.erase(size_t(te->selStart), size_t(te->selEnd - te->selStart));
    if (te->styled) te::DeleteRange(te->runs, te->selStart, te->selEnd, oldLength);
    te->selEnd = te->selStart;
    Edited(te);
}

// Up and down keep the caret's horizontal place as near as the line allows.
int32_t VerticalMove(int32_t offset, int delta, TEHandle te)
{
    const int32_t line = te::LineOf(offset, te);
    const int32_t target = line + delta;
    if (target < 0) return 0;
    if (target >= int32_t(te->lineStarts.size())) return Length(te);
    QDPoint p = TEGetPoint(offset, te);
    p.v = int16_t(TEGetPoint(te->lineStarts[size_t(target)], te).v);
    const int32_t at = TEGetOffset(p, te);
    return std::clamp(at, te->lineStarts[size_t(target)], te::LineEnd(target, te));
}

} // namespace

TEHandle TENew(const QDRect& dest, const QDRect& view) { return Make(dest, view, false); }
TEHandle TEStyleNew(const QDRect& dest, const QDRect& view) { return Make(dest, view, true); }
void TEDispose(TEHandle te) { delete te; }

std::string_view TEGetText(TEHandle te) { return te ? std::string_view(te->text) : std::string_view(); }

void TESetText(const char* text, int32_t length, TEHandle te)
{
    if (!te) return;
    length = std::clamp(length, 0, kTEMaxLength);
    // The new text takes the style of the old first byte, so this is read before the runs are
    // replaced by a single one.
    const TextStyle first = te->styled ? te::StyleAt(te->runs, 0) : TextStyle{};
    te->text.assign(text && length ? text : "", text ? size_t(length) : 0);
    if (te->styled) te->runs.assign(1, {0, first});
    te->nullStyle.reset();
    te->selStart = te->selEnd = Length(te);
    Edited(te);
}

void TESetSelect(int32_t start, int32_t end, TEHandle te)
{
    if (!te) return;
    start = std::clamp(start, 0, Length(te));
    end = std::clamp(end, 0, Length(te));
    if (end < start) std::swap(start, end);
    // Setting the same selection again keeps the pending style; only a real move drops it.
    if (start != te->selStart || end != te->selEnd) te->nullStyle.reset();
    te->selStart = start;
    te->selEnd = end;
    te->selViewPending = te->autoView;
    te->caretShown = te->active;
}

void TEActivate(TEHandle te)
{
    if (!te) return;
    te->active = true;
    te->caretShown = true;
}

void TEDeactivate(TEHandle te)
{
    if (!te) return;
    te->active = false;
    te->caretShown = false;
}

void TEIdle(TEHandle te)
{
    // A selection that is not empty has no blinking caret, so it is left alone.
    if (te && te->active && te->selStart == te->selEnd) te->caretShown = !te->caretShown;
}

void TEAutoView(bool on, TEHandle te)
{
    if (te) te->autoView = on;
}

bool TEKey(uint8_t key, TEHandle te)
{
    if (!te) return false;
    switch (key) {
    case kLeftArrow:
    case kRightArrow:
    case kUpArrow:
    case kDownArrow: {
        int32_t at = te->selStart;
        // An arrow first collapses a selection to the edge it points to: with 3 to 7 selected,
        // left or up goes to 3, right or down to 7.
        if (te->selStart != te->selEnd)
            at = (key == kLeftArrow || key == kUpArrow) ? te->selStart : te->selEnd;
        else if (key == kLeftArrow)
            at = std::max(0, at - 1);
        else if (key == kRightArrow)
            at = std::min(Length(te), at + 1);
        else
            at = VerticalMove(at, key == kUpArrow ? -1 : 1, te);
        TESetSelect(at, at, te);
        return true;
    }
    case kBackspace:
        if (te->selStart == te->selEnd) {
            // At the start of the text there is nothing to delete, but the key still counts as
            // handled.
            if (te->selStart == 0) return true;
            // Stretches the empty selection back over one byte for DeleteSelection. The pending
            // style is dropped so that the deleted byte's own style becomes the next one.
            te->selStart -= 1;
            te->nullStyle.reset();
        }
        DeleteSelection(te);
        return true;
    default: {
        // Checked before deleting, so a refused key leaves the selection intact. A full record of
        // 32767 bytes with 1 selected still takes a key: 32767 - 1 + 1.
        if (te->selStart != te->selEnd && Length(te) - (te->selEnd - te->selStart) + 1 > kTEMaxLength) return false;
        if (te->selStart == te->selEnd && Length(te) + 1 > kTEMaxLength) return false;
        // This leaves the style of the first deleted byte pending, and InsertAt then gives it to
        // the typed byte.
        DeleteSelection(te);
        const char byte = char(key);
        return InsertAt(&byte, 1, te, nullptr);
    }
    }
}

bool TEInsert(const char* text, int32_t length, TEHandle te)
{
    if (!te) return false;
    // Saved because InsertAt collapses the selection: 4 bytes put in at a selection of 3 to 5
    // leave 7 to 9 selected.
    const int32_t start = te->selStart, end = te->selEnd;
    if (!InsertAt(text, length, te, nullptr)) return false;
    // The selection is kept, moved past the inserted text.
    te->selStart = start + length;
    te->selEnd = end + length;
    return true;
}

void TEDelete(TEHandle te)
{
    if (te) DeleteSelection(te);
}

namespace te {
bool InsertStyled(const char* text, int32_t length, const std::vector<TEStyleRun>& runs, TEHandle record)
{
    if (length <= 0) return true;
    if (!text || Length(record) + int64_t(length) > kTEMaxLength) return false;
    // Without a styled record or runs to apply, the bytes go in as plain text in the style at the
    // insertion point.
    if (!record->styled || runs.empty()) return InsertAt(text, length, record, nullptr);
    // The new runs spliced in at once, so that a scrap of many runs costs
    // one pass over the record's runs.
    const int32_t at = record->selStart;
    const int32_t oldLength = Length(record);
    // The style that the old text after the insertion must resume. A run starting exactly at the
    // insertion point is copied by neither loop below; this stands in for it. With old runs at 0
    // and 5, 3 bytes inserted at 5 push the second run to 8.
    const TextStyle after = StyleAt(record->runs, at);
    std::vector<TEStyleRun> out;
    out.reserve(record->runs.size() + runs.size() + 1);
    for (const TEStyleRun& r : record->runs)
        if (r.start < at) out.push_back(r);
    // The new runs' starts count from the beginning of the inserted text, so they are shifted to
    // its place in the record.
    for (const TEStyleRun& r : runs) out.push_back({at + r.start, r.style});
    // At the end of the text no old byte follows, so no run is needed to resume.
    if (at < oldLength) out.push_back({at + length, after});
    for (const TEStyleRun& r : record->runs)
        if (r.start > at) out.push_back({r.start + length, r.style});
    record->text.insert(size_t(at), text, size_t(length));
    Normalize(out, oldLength + length);
    record->runs.swap(out);
    record->nullStyle.reset();
    record->selStart = record->selEnd = at + length;
    Edited(record);
    return true;
}
} // namespace te

} // namespace platform::carbon
