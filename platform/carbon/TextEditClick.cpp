// Clicks in TextEdit records: a press tracked to its release, shift
// extending, and double clicks selecting and dragging by words.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/carbon/Clock.h"
#include "platform/carbon/Mouse.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextEditLayout.h"

namespace platform::carbon {

namespace {

enum class ByteClass { Word, Space, Other };

ByteClass ClassOf(uint8_t b)
{
    if (b == ' ' || b == '\t' || b == 0xCA) return ByteClass::Space;  // 0xCA: the no-break space
    return te::IsWordByte(b) ? ByteClass::Word : ByteClass::Other;
}

// The word under a point: the byte the point lies on (a point right of a
// line's end is on its last byte), grown over its neighbours of its class.
std::pair<int32_t, int32_t> WordAt(QDPoint pt, TEHandle te)
{
    const int32_t at = TEGetOffset(pt, te);
    const int32_t line = te::LineOf(at, te);
    const int32_t from = te->lineStarts[size_t(line)], to = te::LineEnd(line, te);
    if (to <= from) return {at, at};
    int32_t byte = pt.h < TEGetPoint(at, te).h ? at - 1 : at;
    byte = std::clamp(byte, from, to - 1);
    const ByteClass kind = ClassOf(uint8_t(te->text[size_t(byte)]));
    if (kind == ByteClass::Other) return {byte, byte + 1};
    int32_t start = byte, end = byte + 1;
    while (start > from && ClassOf(uint8_t(te->text[size_t(start) - 1])) == kind) --start;
    while (end < to && ClassOf(uint8_t(te->text[size_t(end)])) == kind) ++end;
    return {start, end};
}

} // namespace

void TEClick(QDPoint pt, bool extend, TEHandle te)
{
    if (!te) return;
    const int32_t at = TEGetOffset(pt, te);
    const uint32_t now = TickCount();
    const bool words = !extend && at == te->clickLoc && now - te->clickTime <= GetDblTime();
    te->clickTime = now;
    te->clickLoc = words ? -1 : at;  // a third click starts afresh
    if (words) {
        const std::pair<int32_t, int32_t> word = WordAt(pt, te);
        const int32_t start = word.first, end = word.second;
        TESetSelect(start, end, te);
        bool tracked = false;
        auto follow = [&] {
            QDPoint p;
            GetMouse(&p);
            const auto [s, e] = WordAt(p, te);
            TESetSelect(std::min(start, s), std::max(end, e), te);
        };
        while (StillDown()) {
            follow();
            tracked = true;
        }
        if (tracked) follow();
        return;
    }
    int32_t anchor = at;
    if (extend) anchor = at < te->selStart ? te->selEnd : te->selStart;
    TESetSelect(anchor, at, te);
    bool tracked = false;
    while (StillDown()) {
        QDPoint p;
        GetMouse(&p);
        TESetSelect(anchor, TEGetOffset(p, te), te);
        tracked = true;
    }
    if (tracked) {  // the release's own place
        QDPoint p;
        GetMouse(&p);
        TESetSelect(anchor, TEGetOffset(p, te), te);
    }
}

} // namespace platform::carbon
