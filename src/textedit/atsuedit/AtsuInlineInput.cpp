// Inline input for the text engine: each engine has a Text Services
// document while it has the focus, the input method's 'tsvc' events are
// answered by handlers installed once per process, the active input area
// (the unconfirmed text) lives inside the engine's text, and its
// highlight ranges are drawn as underlines. Events name their engine by
// its token, never by its address.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/util/Assert.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEDispatch.h"
#include "platform/atsui/StyleStream.h"
#include "platform/carbon/TextServices.h"
#include "textedit/atsuedit/AtsuEdit.h"

using namespace platform::atsui;
namespace carbon = platform::carbon;
namespace ae = platform::appleevents;

namespace {

// Tells the Apple Event Manager that this handler declined the event, so that it may be offered
// elsewhere.
constexpr ae::OSErr kEventNotHandled = -1708;  // errAEEventNotHandled
constexpr ae::OSErr kReadOnlyUpdate = -9476;
constexpr ae::DescType kTypeError = 0x73686F72;  // 'shor'
constexpr ae::AEKeyword keyErrorNumber = 0x6572726E;  // 'errn'

// What was registered for an event class and ID before InstallAEHandler put its own handler there.
struct OldHandler {
    ae::AEEventClass eventClass;
    ae::AEEventID eventID;
    ae::AEEventHandlerUPP handler;
    ae::SRefCon refCon;
};

// These belong to the process, not to an engine: however many engines gain the focus, the handlers
// go in once, and events are sorted out by token.
bool sHandlersInstalled = false;
std::vector<OldHandler> sOldHandlers;
std::vector<ae::AEEventHandlerUPP> sNewHandlers;

// Adapts the Apple event handler signature to HandleTSMEvent, whose reference constant has another
// type.
ae::OSErr _HandleTSMEvent(const ae::AppleEvent* event, ae::AppleEvent* reply, ae::SRefCon refCon)
{
    return HandleTSMEvent(event, reply, static_cast<unsigned long>(refCon));
}

// Descriptor data is big-endian.
ae::OSErr GetLong(const ae::AppleEvent* event, ae::AEKeyword key, int32_t* value)
{
    // Asks for the parameter as a 32-bit integer and writes value only on success, so a caller's
    // initial value survives an error.
    ae::DescType type = 0;
    ae::Size size = 0;
    uint8_t bytes[4] = {};
    ae::OSErr err = ae::AEGetParamPtr(event, key, ae::typeSInt32, &type, bytes, 4, &size);
    if (err == 0) *value = static_cast<int32_t>(ReadBE32(bytes));
    return err;
}

// Reads an attribute, not a parameter as GetLong does: an Apple event carries its class and ID as
// attributes.
ae::OSErr GetType(const ae::AppleEvent* event, ae::AEKeyword key, uint32_t* value)
{
    ae::DescType type = 0;
    ae::Size size = 0;
    uint8_t bytes[4] = {};
    ae::OSErr err = ae::AEGetAttributePtr(event, key, ae::typeType, &type, bytes, 4, &size);
    if (err == 0) *value = ReadBE32(bytes);
    return err;
}

// Asks for the size first, then fetches the text into a buffer of that size. On an error units is
// left untouched.
ae::OSErr GetUnicode(const ae::AppleEvent* event, std::vector<UniChar>& units)
{
    ae::DescType type = 0;
    ae::Size size = 0;
    ae::OSErr err = ae::AESizeOfParam(event, carbon::keyAETheData, &type, &size);
    if (err != 0) return err;
    std::vector<uint8_t> bytes(size_t(std::max<ae::Size>(size, 0)));
    err = ae::AEGetParamPtr(event, carbon::keyAETheData, ae::typeUnicodeText, &type, bytes.data(),
                            static_cast<ae::Size>(bytes.size()), &size);
    if (err != 0) return err;
    // The size reported by the fetch may differ from the buffer's, so the smaller one counts.
    // Halving drops an odd last byte: 5 bytes give 2 units.
    units.resize(std::min(bytes.size(), size_t(std::max<ae::Size>(size, 0))) / 2);
    for (size_t i = 0; i < units.size(); ++i) units[i] = ReadBE16(bytes.data() + 2 * i);
    return 0;
}

} // namespace

ae::OSErr InstallAEHandler(unsigned long eventClass, unsigned long eventID,
                           ae::OSErr (*handler)(const ae::AEDesc*, ae::AEDesc*, long))
{
    ae::AEEventHandlerUPP existing = nullptr;
    ae::SRefCon existingRefCon = 0;
    auto cls = static_cast<ae::AEEventClass>(eventClass);
    auto id = static_cast<ae::AEEventID>(eventID);
    // The false argument looks in the application's own handler table rather than the system's. An
    // existing handler is noted before the install below replaces it.
    if (ae::AEGetEventHandler(cls, id, &existing, &existingRefCon, false) == 0 && existing)
        sOldHandlers.push_back({cls, id, existing, existingRefCon});
    auto upp = ae::NewAEEventHandlerUPP(reinterpret_cast<ae::AEEventHandlerProcPtr>(handler));
    ae::OSErr err = ae::AEInstallEventHandler(cls, id, upp, 0, false);
    sNewHandlers.push_back(upp);
    OX_CHECK_TEXT(0 == err, "noErr == err");
    return err;
}

void AtsuEdit::InstallTSMHandlers()
{
    if (sHandlersInstalled) return;
    for (ae::AEEventID id : {carbon::kUpdateActiveInputArea, carbon::kPos2Offset, carbon::kOffset2Pos,
                             carbon::kGetSelectedText})
        InstallAEHandler(carbon::kTextServiceClass, id,
                         reinterpret_cast<ae::OSErr (*)(const ae::AEDesc*, ae::AEDesc*, long)>(&_HandleTSMEvent));
    sHandlersInstalled = true;
}

// The handlers stay for the life of the process.
void AtsuEdit::UninstallTSMHandlers() {}

// Finds the engine an event is meant for and passes it on. The engine comes from the token inside
// the event, not from the handler's reference constant, so one set of handlers serves every
// engine. Token 0, or a token that no longer names an engine, gives "not handled" instead of
// reaching a dead object.
ae::OSErr HandleTSMEvent(const ae::AppleEvent* event, ae::AppleEvent* reply, unsigned long)
{
    uint32_t eventClass = 0, eventID = 0;
    if (ae::OSErr err = GetType(event, ae::keyEventClassAttr, &eventClass)) return err;
    if (eventClass != carbon::kTextServiceClass) return kEventNotHandled;
    if (ae::OSErr err = GetType(event, ae::keyEventIDAttr, &eventID)) return err;
    int32_t token = 0;
    if (ae::OSErr err = GetLong(event, carbon::keyAETSMDocumentRefcon, &token)) return err;
    AtsuEdit* edit = token ? AtsuEdit::EngineOfToken(static_cast<uint32_t>(token)) : nullptr;
    if (!edit) return kEventNotHandled;
    switch (eventID) {
    case carbon::kOffset2Pos: return edit->HandleTSMOffset2Pos(event, reply);
    case carbon::kGetSelectedText: return edit->HandleTSMGetSelectedText(event, reply);
    case carbon::kPos2Offset: return edit->HandleTSMPos2Offset(event, reply);
    case carbon::kUnicodeNotFromInputMethod: return edit->HandleUnicodeNotFromIM(event, reply);
    case carbon::kUpdateActiveInputArea: return edit->HandleTSMUpdate(event, reply);
    // An unknown event ID of this class is reported as handled, without any action.
    default: return 0;
    }
}

// The token goes in as the document's reference constant and comes back in events as
// keyAETSMDocumentRefcon, which is how HandleTSMEvent finds this engine. If creation fails
// mTSMDocument is not set, and the focus code skips its Text Services calls when it is null.
void AtsuEdit::CreateTSMDocument()
{
    carbon::OSType types[] = {carbon::kUnicodeDocumentInterfaceType};
    carbon::TSMDocumentID document = nullptr;
    if (carbon::NewTSMDocument(1, types, &document, static_cast<long>(mToken)) == 0) mTSMDocument = document;
}

void AtsuEdit::DisposeTSMDocument()
{
    if (!mTSMDocument) return;
    if (mFocused && mActive) UninstallTSMHandlers();
    auto* document = static_cast<carbon::TSMDocumentID>(mTSMDocument);
    // The document is deactivated before it is deleted, and the member is then cleared so that a
    // second call, or a later focus change, does not use the deleted document.
    carbon::DeactivateTSMDocument(document);
    carbon::DeleteTSMDocument(document);
    mTSMDocument = nullptr;
}

// Gaining the focus also makes the engine active. Losing it while inactive only records the new
// state, since Deactivate has already deactivated the document.
void AtsuEdit::SetFocus(bool focused)
{
    if (focused == mFocused && mActive) return;
    if (focused) mActive = true;
    mFocused = focused;
    auto* document = static_cast<carbon::TSMDocumentID>(mTSMDocument);
    if (!mActive || !document) return;
    if (focused) {
        // Handlers go in before the document is activated, so the input method's first event
        // already finds them.
        InstallTSMHandlers();
        carbon::ActivateTSMDocument(document);
    } else {
        carbon::DeactivateTSMDocument(document);
        UninstallTSMHandlers();
    }
}

// Activate and Deactivate switch the document but leave mFocused alone, so an engine that had the
// focus gets its input back when it is activated again.
void AtsuEdit::Activate()
{
    if (mFocused && mTSMDocument) carbon::ActivateTSMDocument(static_cast<carbon::TSMDocumentID>(mTSMDocument));
    mActive = true;
}

void AtsuEdit::Deactivate()
{
    if (mFocused && mTSMDocument) carbon::DeactivateTSMDocument(static_cast<carbon::TSMDocumentID>(mTSMDocument));
    mActive = false;
}

// Replaces the previous unconfirmed text with the event's text, then works out which part of it is
// still unconfirmed. Lengths and ranges in the event count bytes, while positions in the engine
// count UTF-16 units, hence the halving below.
ae::OSErr AtsuEdit::HandleTSMUpdate(const ae::AppleEvent* event, ae::AppleEvent*)
{
    if (mReadOnly) return kReadOnlyUpdate;
    std::vector<UniChar> units;
    if (ae::OSErr err = GetUnicode(event, units)) return err;
    int32_t fixed = 0;
    if (ae::OSErr err = GetLong(event, carbon::keyAEFixLength, &fixed)) return err;
    auto n = static_cast<int32_t>(units.size() * 2);
    // A confirmed length outside the text counts as all of it or none.
    if (fixed == -1 || fixed > n) fixed = n;
    if (fixed < 0) fixed = 0;
    // Rounds down to whole UTF-16 units, so 5 confirmed bytes count as 4.
    fixed &= ~1;
    // A negative start means no input is under way. The first update then takes the current
    // selection as the hole, so typing over selected text replaces it; later updates replace what
    // the one before left unconfirmed.
    if (mInlineHoleStart < 0) {
        mInlineHoleStart = static_cast<int32_t>(mSelStart);
        mInlineHoleLength = static_cast<int32_t>(mSelEnd - mSelStart);
    }
    mInlineActive = true;
    uint32_t total = GetTextLength();
    // The text may have become shorter since the hole was recorded, so start and length are cut to
    // what is there now.
    uint32_t holeStart = std::min<uint32_t>(static_cast<uint32_t>(mInlineHoleStart), total);
    uint32_t holeLength = std::min<uint32_t>(static_cast<uint32_t>(std::max(mInlineHoleLength, 0)), total - holeStart);
    DeleteText(holeStart, holeLength);
    SetSelection(holeStart, holeStart);
    // Measured after the deletion, so that the difference taken below counts only the new text.
    uint32_t before = GetTextLength();
    for (UniChar unit : units) HandleUnicodeInput(unit, 0, 0);
    // The area is what the text grew by: a unit the engine does not keep (a
    // byte-order mark, one over the limit) takes no room in it.
    auto inserted = static_cast<int32_t>(GetTextLength() - before);
    // Everything is confirmed, which ends the input; the -1 values make the next update start from
    // the selection. Empty text lands here too, as both lengths are 0: the old unconfirmed text is
    // gone and nothing takes its place.
    if (fixed == n) {
        mInlineHoleStart = mInlineHoleLength = mInlineCaret = -1;
        mInlineActive = false;
    } else {
        ae::DescType type = 0;
        ae::Size size = 0;
        if (ae::AESizeOfParam(event, carbon::keyAEHiliteRange, &type, &size) == 0 && size >= 0) {
            mInlineRanges.assign(size_t(size), 0);
            ae::AEGetParamPtr(event, carbon::keyAEHiliteRange, carbon::typeTextRangeArray, &type,
                              mInlineRanges.data(), size, &size);
            // The fetch can report a size other than the one asked about, so the buffer is trimmed
            // to the bytes it really holds.
            mInlineRanges.resize(size_t(std::max<ae::Size>(0, std::min<ae::Size>(size, ae::Size(mInlineRanges.size())))));
        }
        // With the hole at 10, five units inserted and 4 bytes confirmed, two units are confirmed
        // and the new hole starts at 12 with length 3. The minimum keeps the length from going
        // negative when the engine kept fewer units than were confirmed.
        int32_t confirmed = std::min(fixed / 2, inserted);
        mInlineHoleStart = static_cast<int32_t>(holeStart) + confirmed;
        mInlineHoleLength = inserted - confirmed;
        mInlineActive = mInlineHoleLength > 0;
    }
    // A composited port is not drawn from here, so the caret is taken from the ranges directly,
    // with the same sum DrawTSMHilite uses.
    if (IsPortComposited()) {
        for (const carbon::TextRange& r : InlineRanges())
            if (r.style == 1) mInlineCaret = mInlineHoleStart + r.start / 2;
    } else if (mPort) {
        Draw();
    }
    if (!mInlineActive) IsChangeAllowed(0, 0, mSelStart, string(), false);
    return 0;
}

// Unpacks the stored bytes: a 16-bit count, then records of 10 bytes holding start, end and style,
// all big-endian. The count is not relied on beyond the data present: with 32 bytes and a count of
// 5, (32 - 2) / 10 gives 3 ranges. A negative count gives none.
std::vector<carbon::TextRange> AtsuEdit::InlineRanges() const
{
    std::vector<carbon::TextRange> out;
    if (mInlineRanges.size() < 2) return out;
    auto count = static_cast<int16_t>(ReadBE16(mInlineRanges.data()));
    size_t whole = std::min<size_t>(size_t(std::max<int16_t>(count, 0)), (mInlineRanges.size() - 2) / 10);
    for (size_t i = 0; i < whole; ++i) {
        carbon::TextRange r;
        const uint8_t* at = mInlineRanges.data() + 2 + 10 * i;
        r.start = static_cast<int32_t>(ReadBE32(at));
        r.end = static_cast<int32_t>(ReadBE32(at + 4));
        r.style = static_cast<int16_t>(ReadBE16(at + 8));
        out.push_back(r);
    }
    return out;
}

ae::OSErr AtsuEdit::HandleTSMOffset2Pos(const ae::AppleEvent* event, ae::AppleEvent* reply)
{
    int32_t offset = 0;
    if (GetLong(event, carbon::keyAEOffset, &offset) != 0) return kEventNotHandled;
    // Offsets below 0 or past the end are pulled to the nearest end of the text, so a position can
    // still be given.
    uint32_t at = std::min<uint32_t>(static_cast<uint32_t>(std::max(offset, 0)), GetTextLength());
    int x = 0, y = 0;
    GetCharXY(at, &x, &y);
    if (!GetOwningWindow()) return kEventNotHandled;
    // The character position is relative to the engine's bounds, so their top left corner is added
    // to get port coordinates before converting to global ones.
    AtsuPoint global = PortToGlobal({y + mBounds.top, x + mBounds.left});
    uint8_t point[4];
    // A QuickDraw point stores the vertical coordinate first.
    WriteBE16(point, static_cast<uint16_t>(global.v));
    WriteBE16(point + 2, static_cast<uint16_t>(global.h));
    // The result of storing the point is itself sent in the reply as the error number; the
    // function returns the result of storing that number.
    int16_t put = ae::AEPutParamPtr(reply, carbon::keyAEPoint, carbon::typeQDPoint, point, sizeof point);
    uint8_t error[2];
    WriteBE16(error, static_cast<uint16_t>(put));
    return ae::AEPutParamPtr(reply, keyErrorNumber, kTypeError, error, sizeof error);
}

ae::OSErr AtsuEdit::HandleTSMPos2Offset(const ae::AppleEvent*, ae::AppleEvent*) { return kEventNotHandled; }

ae::OSErr AtsuEdit::HandleTSMGetSelectedText(const ae::AppleEvent*, ae::AppleEvent*) { return kEventNotHandled; }

// Takes text that came from the keyboard without input method conversion. It declines whatever
// should go through ordinary key handling, and reads the key code and modifiers from the original
// event record.
ae::OSErr AtsuEdit::HandleUnicodeNotFromIM(const ae::AppleEvent* event, ae::AppleEvent*)
{
    uint8_t record[16] = {};
    ae::DescType type = 0;
    ae::Size size = 0;
    if (ae::AEGetParamPtr(event, carbon::keyAETSMEventRecord, carbon::typeEventRecord, &type, record, sizeof record,
                          &size) != 0)
        return kEventNotHandled;
    // A classic event record is 16 bytes: a 2-byte kind, the message at 2, the time at 6, the
    // mouse position at 10 and the modifiers at 14.
    uint32_t message = ReadBE32(record + 2);
    uint16_t modifiers = ReadBE16(record + 14);
    // Bit 0x100 is the Command key, so command shortcuts are not typed as text.
    if (modifiers & 0x100) return kEventNotHandled;
    std::vector<UniChar> units;
    if (GetUnicode(event, units) != 0) return kEventNotHandled;
    // A lone control character such as Return or Tab is declined; one inside longer text goes
    // through with the rest.
    if (units.size() == 1 && units[0] < 32) return kEventNotHandled;
    // The message holds the key code in bits 8 to 15 and the character below them: 0x2461 gives
    // key code 0x24.
    int keyCode = static_cast<int>((message >> 8) & 0xFF);
    for (UniChar unit : units) HandleUnicodeInput(unit, keyCode, modifiers);
    return 0;
}

// Underlines the unconfirmed text range by range. It draws nothing without a port, a hole or
// stored ranges.
void AtsuEdit::DrawTSMHilite()
{
    if (!mPort || mInlineHoleLength == -1 || mInlineHoleStart < 0 || mInlineRanges.empty()) return;
    uint32_t total = GetTextLength();
    for (const carbon::TextRange& r : InlineRanges()) {
        // Style 1 marks the caret, not a stretch of text, so it is recorded rather than drawn.
        if (r.style == 1) {
            mInlineCaret = mInlineHoleStart + r.start / 2;
            continue;
        }
        // The sums use 64 bits because the ranges come from the event and could overflow 32 bits;
        // they are then clamped to the text. Empty or reversed ranges are skipped.
        int64_t fromOffset = int64_t(mInlineHoleStart) + r.start / 2, toOffset = int64_t(mInlineHoleStart) + r.end / 2;
        auto from = static_cast<uint32_t>(std::clamp<int64_t>(fromOffset, 0, total));
        auto to = static_cast<uint32_t>(std::clamp<int64_t>(toOffset, 0, total));
        if (to <= from) continue;
        // Raw text (2, 3) is grey and converted text black; the selected kinds (3, 5) get the
        // thicker line.
        bool grey = r.style == 2 || r.style == 3;
        bool thick = r.style == 3 || r.style == 5;
        cairo_save(mPort);
        if (grey)
            cairo_set_source_rgb(mPort, 0x8000 / 65535.0, 0x8000 / 65535.0, 0x8000 / 65535.0);
        else
            cairo_set_source_rgb(mPort, 0, 0, 0);
        int pen = thick ? 2 : 1;
        int32_t firstLine = GetLineNumAtCharPos(from), lastLine = GetLineNumAtCharPos(to);
        // A range over several lines is drawn as one segment per line: the first starts at from,
        // the last ends at to, and those between cover their whole line.
        for (int32_t line = firstLine; line <= lastLine; ++line) {
            uint32_t segStart = line == firstLine ? from : GetCharPosAtLineNum(line);
            uint32_t segEnd = line == lastLine ? to : GetCharPosAtLineNum(line + 1);
            AtsuPoint origin = GetLineOrigin(line);
            // One offset can have two caret places, at a line break or a change of direction, so
            // the flag tells the start of a segment from its end.
            auto point = [&](uint32_t offset, bool leading) {
                ATSUCaret caret{};
                OffsetToPosition(offset, &caret, nullptr, leading, nullptr);
                return AtsuPoint{origin.v + mBounds.top + RoundFixed(caret.fDeltaY),
                                 origin.h + mBounds.left + RoundFixed(caret.fX)};
            };
            AtsuPoint s = point(segStart, true), e = point(segEnd, true);
            // The segment is drawn in by a pixel on each side so that neighbouring ranges stay
            // apart. From 20 to 60, the thin line covers columns 21 to 59 in one row. The thick
            // one starts a row higher and ends its path at 58, and its 2-pixel pen again reaches
            // 59.
            int sx = s.h + 1, sy = s.v, ex = e.h - 1, ey = e.v;
            if (thick) --sy, --ex, --ey;
            // A segment too narrow to survive the inset is left out, as is the empty one that
            // arises when a range ends exactly where a line begins.
            if (ex < sx) continue;
            // A QuickDraw pen covers the pixels below and right of its path.
            cairo_rectangle(mPort, sx, std::min(sy, ey), ex - sx + pen, std::abs(ey - sy) + pen);
            cairo_fill(mPort);
        }
        cairo_restore(mPort);
    }
}
