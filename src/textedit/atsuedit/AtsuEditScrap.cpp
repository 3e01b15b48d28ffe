// What the text engine exchanges with the scrap and with drags: 'utxt',
// 'TEXT', its own-drag token 'OXv2', flattened style runs 'ustl' and the
// TextEdit style scrap 'styl'; pasting and dropping under the text limit
// and the change check; dragging the selection and tracking a drop caret.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <unordered_map>

#include "core/util/Assert.h"
#include "platform/appkit/Scrap.h"
#include "platform/atsui/Fonts.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/atsui/StyleStream.h"
#include "platform/atsui/Styles.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/SysBeep.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "textedit/atsuedit/AtsuStyleSetters.h"
#include "platform/carbon/StyleScrap.h"

using namespace platform::atsui;
namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

namespace {

constexpr uint32_t kFlavorUnicode = 0x75747874;  // 'utxt'
constexpr uint32_t kFlavorText = 0x54455854;     // 'TEXT'
constexpr uint32_t kFlavorOwnDrag = 0x4F587632;  // 'OXv2'
constexpr uint32_t kFlavorUStyl = 0x7573746C;    // 'ustl'
constexpr uint32_t kFlavorStyl = 0x7374796C;     // 'styl'
// Held during a drop of the engine's own selection, this modifier makes it a copy and not a move.
constexpr int16_t kOptionKey = 0x800;

using FlattenFn = decltype(&ATSUFlattenStyleRunsToStream);
using UnflattenFn = decltype(&ATSUUnflattenStyleRunsFromStream);

// The engines by their token: drags and input-method events name an engine
// by a random token, never by its address. Kept for the life of the
// process, as engines held in statics go at exit in any order.
std::mutex sRegistryMutex;
// Does no locking of its own: callers hold sRegistryMutex while they use the map.
std::unordered_map<uint32_t, AtsuEdit*>& Registry()
{
    static auto* registry = new std::unordered_map<uint32_t, AtsuEdit*>;
    return *registry;
}

// Writes the high byte first whatever the host's byte order, so 0x0041 becomes the bytes 00 41.
// HostUnits is the reverse.
std::string BigEndianUnits(const UniChar* units, uint32_t count)
{
    std::string out(size_t(count) * 2, '\0');
    for (uint32_t i = 0; i < count; ++i) {
        out[2 * i] = static_cast<char>(units[i] >> 8);
        out[2 * i + 1] = static_cast<char>(units[i] & 0xFF);
    }
    return out;
}

// An odd last byte is dropped: 5 bytes give 2 units. The uint8_t casts keep bytes above 0x7F from
// being sign-extended into the high half.
std::vector<UniChar> HostUnits(const std::string& bytes)
{
    std::vector<UniChar> units(bytes.size() / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<UniChar>(uint8_t(bytes[2 * i]) << 8 | uint8_t(bytes[2 * i + 1]));
    return units;
}

// Returns a copy, so the caller can dispose of the handle at once. A null or emptied handle gives
// an empty string.
std::string HandleBytes(carbon::Handle h)
{
    if (!h || !*h) return std::string();
    return std::string(*h, size_t(carbon::GetHandleSize(h)));
}

// StartSelectionDrag writes these bytes and IsOwnDrag compares against them, so both sides have to
// go through this one encoding.
std::string TokenBytes(uint32_t token)
{
    uint8_t b[4];
    WriteBE32(b, token);
    return std::string(reinterpret_cast<char*>(b), 4);
}

// The data of the first item of the drag that offers the flavour.
std::optional<std::string> DragFlavor(carbon::DragRef drag, uint32_t type)
{
    uint16_t count = 0;
    if (!drag || carbon::CountDragItems(drag, &count) != carbon::kDragNoErr) return std::nullopt;
    // Drag items are numbered from 1. An item that lacks the flavour or fails to deliver it is
    // skipped, so a later one can still supply it.
    for (uint16_t i = 1; i <= count; ++i) {
        carbon::DragItemRef item = 0;
        if (carbon::GetDragItemReferenceNumber(drag, i, &item) != carbon::kDragNoErr) continue;
        long size = 0;
        if (carbon::GetFlavorDataSize(drag, item, type, &size) != carbon::kDragNoErr || size < 0) continue;
        std::string data(size_t(size), '\0');
        if (carbon::GetFlavorData(drag, item, type, data.data(), &size, 0) != carbon::kDragNoErr) continue;
        // The call may report fewer bytes than the size asked for earlier, so the string is cut to
        // what arrived. Empty data still counts as found, unlike nullopt.
        data.resize(size_t(std::max(0L, size)));
        return data;
    }
    return std::nullopt;
}

} // namespace

uint32_t AtsuEdit::RegisterToken(AtsuEdit* edit)
{
    static std::mt19937 generator{std::random_device{}()};
    // The lock covers the shared generator as well as the map, so the test for a free token and
    // its entry form one step.
    std::lock_guard lock(sRegistryMutex);
    uint32_t token = 0;
    do {
        token = generator();
    } while (token == 0 || Registry().count(token));
    Registry()[token] = edit;
    return token;
}

void AtsuEdit::UnregisterToken(uint32_t token)
{
    std::lock_guard lock(sRegistryMutex);
    Registry().erase(token);
}

// The lock covers the lookup alone. The caller must make sure the engine lives for as long as the
// returned pointer is used.
AtsuEdit* AtsuEdit::EngineOfToken(uint32_t token)
{
    std::lock_guard lock(sRegistryMutex);
    auto it = Registry().find(token);
    return it == Registry().end() ? nullptr : it->second;
}

bool AtsuEdit::LoadFlattenStyleRunFuncs()
{
    return LookupFunction("ATSUFlattenStyleRunsToStream") && LookupFunction("ATSUUnflattenStyleRunsFromStream");
}

// Walks the style runs from the start of the text and passes on those that touch the range, with
// offsets in the whole text. Runs are not cut to the range, and one that merely meets either end
// is included: for a range starting at 5, a run from 0 to 5 is visited. Visitors do their own
// clipping.
template <typename Visit>
void AtsuEdit::ListRangeRuns(uint32_t start, uint32_t length, Visit visit)
{
    uint32_t end = start + length;
    ParaIterator iter(mParagraphs);
    uint32_t offset = 0, lastStart = UINT32_MAX;
    while (true) {
        if (offset >= iter.mEnd && !iter.Advance()) return;
        ATSUStyle style = nullptr;
        uint32_t runStart = 0, runLength = 0;
        // Paragraphs count from their own start, so the offset is converted going in and the run's
        // start coming out.
        if (iter.Para()->GetRunStyle(offset - iter.mStart, &style, &runStart, &runLength, false) != noErr) return;
        runStart += iter.mStart;
        // Stops when a run makes no progress: it is empty, repeats the last start or ends at or
        // before the current offset. Without this the loop could run forever.
        if (runLength == 0 || runStart == lastStart || runStart + runLength <= offset) return;
        lastStart = runStart;
        uint32_t runEnd = runStart + runLength;
        if (runEnd >= start) visit(runStart, runLength, style, iter.Para());
        offset = runEnd;
        // A run that ends exactly at `end` does not stop the walk, so the run after it is visited
        // as well.
        if (runEnd > end) return;
    }
}

// Returns a new handle that the caller must dispose of, or null if the functions are missing,
// there are no runs or the size cannot be found. The styles are borrowed from the paragraphs and
// not disposed of here.
carbon::Handle AtsuEdit::GetUStyl(uint32_t start, uint32_t length)
{
    if (!LoadFlattenStyleRunFuncs()) return nullptr;
    auto flatten = reinterpret_cast<FlattenFn>(LookupFunction("ATSUFlattenStyleRunsToStream"));
    std::vector<ATSUStyle> styles;
    std::vector<ATSUStyleRunInfo> runs;
    uint32_t end = start + length;
    ListRangeRuns(start, length, [&](uint32_t runStart, uint32_t runLength, ATSUStyle style, AtsuPara*) {
        // Cuts the run to the range: for 5 to 10, a run from 3 to 8 counts 3 characters. A run
        // that only touches the range gets length 0. Each run has its own style entry, so its
        // index is simply its position.
        uint32_t a = std::max(runStart, start), b = std::min(runStart + runLength, end);
        runs.push_back({b > a ? b - a : 0, static_cast<uint32_t>(styles.size())});
        styles.push_back(style);
    });
    size_t needed = 0;
    auto runCount = static_cast<ItemCount>(std::max<size_t>(1, runs.size()));
    auto styleCount = static_cast<ItemCount>(std::max<size_t>(1, styles.size()));
    if (runs.empty()) return nullptr;
    // Flattening takes two calls: this one, with no buffer, asks for the size, and the next one
    // fills the handle.
    if (flatten(kATSUDataStreamUnicodeStyledText, 0, runCount, runs.data(), styleCount, styles.data(), 0, nullptr,
                &needed) != noErr ||
        needed == 0)
        return nullptr;
    carbon::Handle h = carbon::NewHandle(static_cast<carbon::Size>(needed));
    if (!h) return nullptr;
    // Locked because the stream is written through the raw pointer, which must not move during the
    // call.
    carbon::HLock(h);
    flatten(kATSUDataStreamUnicodeStyledText, 0, runCount, runs.data(), styleCount, styles.data(), needed, *h,
            nullptr);
    carbon::HUnlock(h);
    return h;
}

// Builds one element per visited run; the caller disposes of the handle. Height and ascent come
// from the paragraph, while font, face, size and colour come from the run's style.
carbon::Handle AtsuEdit::GetTEStyl(uint32_t start, uint32_t length)
{
    std::vector<ScrpSTElement> elements;
    ListRangeRuns(start, length, [&](uint32_t runStart, uint32_t, ATSUStyle style, AtsuPara* para) {
        ScrpSTElement e{};
        // Starts count from the beginning of the range, and a run that began earlier counts as 0.
        // For a range at 10, runs starting at 7 and 14 give 0 and 4.
        e.scrpStartChar = static_cast<int32_t>(runStart > start ? runStart - start : 0);
        double ascent = DoubleFromFixed(para->Ascent()), descent = DoubleFromFixed(para->Descent());
        e.scrpHeight = static_cast<int16_t>(std::clamp<long>(std::lround(ascent + descent), INT16_MIN, INT16_MAX));
        e.scrpAscent = static_cast<int16_t>(std::clamp<long>(std::lround(ascent), INT16_MIN, INT16_MAX));
        e.scrpFont = FamilyNumberOfFont(StyleFont(style));
        constexpr std::pair<ATSUAttributeTag, uint8_t> faces[] = {{kATSUQDBoldfaceTag, 1},
                                                                 {kATSUQDItalicTag, 2},
                                                                 {kATSUQDUnderlineTag, 4},
                                                                 {kATSUQDCondensedTag, 32},
                                                                 {kATSUQDExtendedTag, 64}};
        // Faces add up as bits, so bold and italic together give 3.
        for (auto [tag, bit] : faces)
            if (StyleBool(style, tag)) e.scrpFace |= bit;
        e.scrpSize = static_cast<int16_t>(RoundFixed(StyleSize(style)));
        RGBColor c = StyleColor(style);
        e.scrpColor = {c.red, c.green, c.blue};
        elements.push_back(e);
    });
    std::string bytes = EncodeStyleScrap(elements);
    carbon::Handle h = carbon::NewHandle(static_cast<carbon::Size>(bytes.size()));
    if (!h) return nullptr;
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Lays the runs end to end from `start`, up to `end` or, if that is negative, to the end of the
// text. The stream holds lengths and no positions, so each run's place depends on those before it.
void AtsuEdit::ApplyUStyl(const void* data, size_t size, uint32_t start, int32_t end)
{
    if (!LoadFlattenStyleRunFuncs() || !data || size < kStyleStreamHeaderSize) return;
    auto unflatten = reinterpret_cast<UnflattenFn>(LookupFunction("ATSUUnflattenStyleRunsFromStream"));
    ItemCount runCount = 0, styleCount = 0;
    // The first call only counts runs and styles, so that the arrays can be sized before the
    // second one fills them.
    if (unflatten(kATSUDataStreamUnicodeStyledText, 0, size, data, 0, 0, nullptr, nullptr, &runCount, &styleCount) !=
            noErr ||
        runCount == 0 || styleCount == 0)
        return;
    std::vector<ATSUStyleRunInfo> runs(runCount);
    std::vector<ATSUStyle> styles(styleCount, nullptr);
    unflatten(kATSUDataStreamUnicodeStyledText, 0, size, data, runCount, styleCount, runs.data(), styles.data(),
              nullptr, nullptr);
    uint32_t stop = end < 0 ? GetTextLength() : std::min(static_cast<uint32_t>(end), GetTextLength());
    // 64 bits wide, so that large run lengths from the stream cannot wrap the sum round to a small
    // position.
    uint64_t position = start;
    for (const ATSUStyleRunInfo& run : runs) {
        if (position >= stop) break;
        // The last run is cut at the stop. From 4, with lengths 3 and 100 in a text of 20, the
        // runs cover 4 to 7 and 7 to 20.
        uint64_t to = std::min<uint64_t>(position + run.runLength, stop);
        if (run.styleObjectIndex < styles.size() && styles[run.styleObjectIndex] && to > position) {
            StyleCopier copier(styles[run.styleObjectIndex]);
            ApplyStyleChange(&copier, static_cast<int32_t>(position), static_cast<int32_t>(to));
        }
        // Moves on even when the run's style was missing, which keeps the later runs in place.
        position += run.runLength;
    }
    // Unflattening created these style objects, so they are released once their attributes have
    // been applied.
    for (ATSUStyle s : styles)
        if (s) ATSUDisposeStyle(s);
    AdjustMargins();
}

// An element holds only a start, so it reaches to the next element's start, and the last one to
// the stop. With `start` 10, element starts 0 and 4 and a stop of 20, the ranges are 10 to 14 and
// 14 to 20.
void AtsuEdit::ApplyTEStyl(const void* data, size_t size, uint32_t start, int32_t end)
{
    // The starts count from `start` and stay inside [start, stop).
    const uint32_t total = GetTextLength();
    const int64_t stop = end < 0 ? total : std::min<int64_t>(end, total);
    const std::vector<ScrpSTElement> elements = ReadStyleScrapClamped(
        static_cast<const uint8_t*>(data), data ? size : 0, std::max<int64_t>(stop - int64_t(start), 0));
    for (size_t i = 0; i < elements.size(); ++i) {
        const ScrpSTElement& e = elements[i];
        const int64_t a = int64_t(start) + e.scrpStartChar;
        const int64_t b = i + 1 < elements.size() ? int64_t(start) + elements[i + 1].scrpStartChar : stop;
        // Two elements with the same start leave the first one empty, so the later one wins.
        // GetTEStyl can produce such a pair when a run ends just where the range begins.
        if (a >= b) continue;
        auto s = static_cast<int32_t>(a), t = static_cast<int32_t>(b);
        SetTextColor({e.scrpColor.red, e.scrpColor.green, e.scrpColor.blue}, s, t);
        SetIntAttribute(kSize, e.scrpSize, s, t);
        constexpr std::pair<int, uint8_t> faces[] = {
            {kBold, 1}, {kItalic, 2}, {kUnderline, 4}, {kCondensed, 32}, {kExtended, 64}};
        // Faces that are not set are switched off explicitly, so the text does not keep those it
        // had before.
        for (auto [attribute, bit] : faces) SetBoolAttribute(attribute, (e.scrpFace & bit) ? kOn : kOff, s, t);
        SetFont(e.scrpFont, s, t);
    }
}

// Returns false if the engine is read-only or the scrap has no text, but true even when the limit
// or the change check refuses the text. A string handed out by `scrap` for plain text is read
// again at insertion, so it must stay valid until then.
bool AtsuEdit::DoPaste(bool withStyles, const ScrapSource& scrap)
{
    if (mReadOnly) return false;
    const std::string* unicode = scrap(kFlavorUnicode);
    const std::string* bytes = unicode ? nullptr : scrap(kFlavorText);
    if (!unicode && !bytes) return false;
    // Taken before the insertion moves the selection, to mark where the styles begin.
    uint32_t remembered = mSelStart;
    uint32_t selection = mSelEnd - mSelStart;
    std::vector<UniChar> units;
    string text;
    size_t characters = 0;
    if (unicode) {
        units = HostUnits(*unicode);
        text = string::FromBytes(units.data(), units.size() * 2, kEncodingUTF16);
        characters = units.size();
    } else {
        text = RawInputDataToString(bytes->data(), static_cast<long>(bytes->size()));
        characters = bytes->size();
    }
    // The selected text is about to be replaced, so it does not count. With a limit of 10 and 8
    // characters, 3 of them selected, pasting 5 fits and pasting 6 beeps. Plain text is counted in
    // bytes, and a limit of 0 means none.
    if (mTextLimit == 0 || GetTextLength() - selection + characters <= mTextLimit) {
        if (IsChangeAllowed(mSelStart, selection, mSelStart, text, false)) {
            if (unicode)
                InsertUnicodeText(units.data(), static_cast<uint32_t>(units.size()));
            else
                InsertText(bytes->data(), static_cast<long>(bytes->size()));
        }
    } else {
        carbon::SysBeep(3);
    }
    if (withStyles) {
        // The styles cover the stretch from the old selection start to the new one. If the limit
        // refused the paste, the two are equal and nothing is styled.
        auto caret = static_cast<int32_t>(mSelStart);
        if (const std::string* ustl = scrap(kFlavorUStyl))
            ApplyUStyl(ustl->data(), ustl->size(), remembered, caret);
        else if (const std::string* styl = scrap(kFlavorStyl))
            ApplyTEStyl(styl->data(), styl->size(), remembered, caret);
    }
    MakeCharPosVisible(mSelStart);
    return true;
}

bool AtsuEdit::DoPaste(bool withStyles)
{
    return DoPaste(withStyles, [](uint32_t flavor) { return appkit::ScrapFlavorBytes(flavor); });
}

// Both ends of the selection count as inside. An engine without focus allows a drag only if it is
// multiline, the same case in which Draw outlines an inactive selection.
bool AtsuEdit::CouldDrag(uint32_t offset)
{
    if (offset < mSelStart || offset > mSelEnd) return false;
    return (mActive && mFocused) || mMultiline;
}

// Offers the selection in several flavours on one item, so a receiver can take the richest it
// knows. The text arrays belong to this method and are freed on each path, including the early
// return for an empty selection.
void AtsuEdit::StartSelectionDrag()
{
    UniChar* units = nullptr;
    uint32_t count = 0;
    GetUnicodeText(mSelStart, mSelEnd - mSelStart, &units, &count);
    if (!units || count == 0) {
        delete[] units;
        return;
    }
    carbon::DragRef drag = carbon::NewDrag();
    carbon::DragItemRef item = mToken;
    carbon::AddDragItemFlavor(drag, item, kFlavorUnicode, BigEndianUnits(units, count));
    delete[] units;
    char* ascii = nullptr;
    uint32_t asciiLength = 0;
    GetAsciiText(mSelStart, mSelEnd - mSelStart, &ascii, &asciiLength);
    carbon::AddDragItemFlavor(drag, item, kFlavorText, std::string(ascii ? ascii : "", ascii ? asciiLength : 0));
    delete[] ascii;
    carbon::AddDragItemFlavor(drag, item, kFlavorOwnDrag, TokenBytes(mToken));
    // The style flavours are optional: when one cannot be built, the drag goes on without it.
    if (carbon::Handle h = GetUStyl(mSelStart, mSelEnd - mSelStart)) {
        carbon::AddDragItemFlavor(drag, item, kFlavorUStyl, HandleBytes(h));
        carbon::DisposeHandle(h);
    }
    if (carbon::Handle h = GetTEStyl(mSelStart, mSelEnd - mSelStart)) {
        carbon::AddDragItemFlavor(drag, item, kFlavorStyl, HandleBytes(h));
        carbon::DisposeHandle(h);
    }
    std::unique_ptr<HighlightRegion> region = GetSelectionRegion();
    if (OX_CHECK_TEXT(region != nullptr, "dragRegion")) {
        // The outline's bounds: the region less its 1-pixel inset is the
        // same box, moved to global coordinates.
        HighlightRect box = region->Bounds();
        AtsuPoint topLeft = PortToGlobal({static_cast<int>(box.top), static_cast<int>(box.left)});
        AtsuPoint bottomRight = PortToGlobal({static_cast<int>(box.bottom), static_cast<int>(box.right)});
        int16_t bounds[4] = {static_cast<int16_t>(topLeft.v), static_cast<int16_t>(topLeft.h),
                             static_cast<int16_t>(bottomRight.v), static_cast<int16_t>(bottomRight.h)};
        carbon::SetDragItemBounds(drag, item, bounds);
        carbon::TrackDrag(drag);
    }
    carbon::DisposeDrag(drag);
}

// Another engine's drag offers the same flavour with a different token, so the bytes are compared
// and not just looked for.
bool AtsuEdit::IsOwnDrag(carbon::DragRef drag) const
{
    std::optional<std::string> token = DragFlavor(drag, kFlavorOwnDrag);
    return token && *token == TokenBytes(mToken);
}

// Moves the drop caret to the position under the pointer. The coordinates come in relative to the
// port, so the area's corner is subtracted first.
bool AtsuEdit::HandleDragTrack(int x, int y, carbon::DragRef drag)
{
    bool leading = false;
    auto p = static_cast<int32_t>(CharPosAtXY(x - mBounds.left, y - mBounds.top, &leading));
    // Dropping the selection onto itself, its edges included, would change nothing, so no caret is
    // shown there. The drag's data is read last, only when the position is inside.
    if (uint32_t(p) >= mSelStart && uint32_t(p) <= mSelEnd && IsOwnDrag(drag)) p = -1;
    if (p != mDragCaret) {
        // The caret is drawn by inversion: the first call erases the old one and the second shows
        // the new one. Doing this without a change of position would only make it flicker.
        if (mDragCaret >= 0) DrawCaret(static_cast<uint32_t>(mDragCaret));
        if (p >= 0) DrawCaret(static_cast<uint32_t>(p));
        mDragCaret = p;
    }
    return true;
}

// Drawing the caret again removes it; -1 then stands for no drop position.
void AtsuEdit::CancelDragDrop()
{
    if (mDragCaret >= 0) DrawCaret(static_cast<uint32_t>(mDragCaret));
    mDragCaret = -1;
}

// Drops at the position that HandleDragTrack last stored and ignores the coordinates passed in.
// With no stored position there is nothing to do.
bool AtsuEdit::HandleDragDrop(int, int, carbon::DragRef drag, bool withStyles)
{
    if (mDragCaret < 0) return true;
    auto p = static_cast<uint32_t>(mDragCaret);
    mDragCaret = -1;
    uint32_t deleteStart = p, deleteLength = 0;
    if (IsOwnDrag(drag)) {
        if (p >= mSelStart && p <= mSelEnd) return true;
        int16_t modifiers = 0;
        carbon::GetDragModifiers(drag, &modifiers, nullptr, nullptr);
        if (!(modifiers & kOptionKey)) {
            deleteStart = mSelStart;
            deleteLength = mSelEnd - mSelStart;
            // Moving text to a place behind itself shifts the target by the length removed: a
            // selection from 2 to 5 dropped at 9 goes in at 6. A target before the selection stays
            // as it is.
            if (p > mSelEnd) p -= deleteLength;
        }
    }
    std::optional<std::string> unicode = DragFlavor(drag, kFlavorUnicode);
    std::optional<std::string> bytes = unicode ? std::nullopt : DragFlavor(drag, kFlavorText);
    std::vector<UniChar> units;
    string text;
    if (unicode) {
        units = HostUnits(*unicode);
        text = string::FromBytes(units.data(), units.size() * 2, kEncodingUTF16);
    } else if (bytes) {
        text = RawInputDataToString(bytes->data(), static_cast<long>(bytes->size()));
    }
    if (!IsChangeAllowed(deleteStart, deleteLength, p, text, true)) return true;
    // The old text must go before the insertion, since `p` is already corrected for its removal.
    if (deleteLength) DeleteText(deleteStart, deleteLength);
    SetSelection(p, p);
    // Measured after the deletion, so that the growth below is exactly what was inserted, whatever
    // the size of the dragged data.
    uint32_t before = GetTextLength();
    if (unicode)
        InsertUnicodeText(units.data(), static_cast<uint32_t>(units.size()));
    else if (bytes)
        InsertText(bytes->data(), static_cast<long>(bytes->size()));
    // Selects the dropped text, which also gives the style calls below their range.
    SetSelection(p, p + (GetTextLength() - before));
    bool carried = unicode || bytes;
    if (carried && withStyles) {
        if (std::optional<std::string> ustl = DragFlavor(drag, kFlavorUStyl))
            ApplyUStyl(ustl->data(), ustl->size(), mSelStart, static_cast<int32_t>(mSelEnd));
        else if (std::optional<std::string> styl = DragFlavor(drag, kFlavorStyl))
            ApplyTEStyl(styl->data(), styl->size(), mSelStart, static_cast<int32_t>(mSelEnd));
    }
    return carried;
}
