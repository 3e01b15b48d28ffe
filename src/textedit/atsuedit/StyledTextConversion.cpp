// Styled text between the Unicode form (UTF-16 in host order plus a style
// stream, the 'ustl' layout) and the TextEdit form (8-bit text in each
// script's encoding plus a 'styl' scrap). Exported for compiled code;
// nothing in the library calls them. Every size and count read from the
// caller's data is checked against the data, the output scrap never gets
// more records than its room, and each handle given keeps its lock state.
#include <ombrix/atsuedit.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/atsui/Fonts.h"
#include "platform/atsui/StyleStream.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/KeyScript.h"
#include "platform/carbon/ScriptManager.h"
#include "platform/encoding/ScriptInfo.h"
#include "platform/encoding/ScriptRuns.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "platform/text/Font.h"
#include "platform/text/ScriptFonts.h"
#include "platform/carbon/StyleScrap.h"

using namespace platform::atsui;
namespace carbon = platform::carbon;
namespace enc = platform::encoding;
namespace ptext = platform::text;

namespace {

constexpr int32_t kParamErr = -50;
constexpr int16_t kInvalidFontErr = -8795;
constexpr enc::TextEncoding kUnicode16 = 0x100;
constexpr enc::TextEncoding kUTF8 = enc::CreateTextEncoding(0x100, 0, 2);
// One more than kRecordLimit: conversion stops once the count has passed 1600, and the inner loop
// caps it at 1601, so the records fit the block set aside for them.
constexpr size_t kScrapRoom = 1601;       // records the output scrap holds
constexpr size_t kRecordLimit = 1600;     // conversion stops past these
// Tested after a style run has been converted, so the last run may carry the text past it.
constexpr size_t kTextByteLimit = 32000;
constexpr size_t kScriptRunsPerStyleRun = 64;

// Used in both directions: from stream attributes to the scrap's face bits and back.
constexpr std::pair<ATSUAttributeTag, uint8_t> kFaceBits[] = {{kATSUQDBoldfaceTag, 0x01},
                                                             {kATSUQDItalicTag, 0x02},
                                                             {kATSUQDUnderlineTag, 0x04},
                                                             {kATSUQDCondensedTag, 0x20},
                                                             {kATSUQDExtendedTag, 0x40}};

// Saves a handle's lock state, unlocks it so it may be resized, and puts
// the state back at the end.
class HandleStateKeeper {
public:
    // The state is read before the handle is unlocked, or the lock to restore would already be
    // lost. A null handle is accepted and ignored.
    explicit HandleStateKeeper(carbon::Handle h) : mHandle(h), mState(h ? carbon::HGetState(h) : 0)
    {
        if (h) carbon::HUnlock(h);
    }
    ~HandleStateKeeper()
    {
        if (mHandle) carbon::HSetState(mHandle, mState);
    }
    // A copy would put the state back a second time, at the end of its own life.
    HandleStateKeeper(const HandleStateKeeper&) = delete;
    HandleStateKeeper& operator=(const HandleStateKeeper&) = delete;

private:
    carbon::Handle mHandle;
    int8_t mState;
};

// A null handle and a handle without a block both count as empty.
size_t SizeOf(carbon::Handle h) { return h && *h ? size_t(carbon::GetHandleSize(h)) : 0; }
// The pointer holds only until the handle is resized, since the block may move; fetch it again
// after each SetHandleSize.
uint8_t* BytesOf(carbon::Handle h) { return reinterpret_cast<uint8_t*>(*h); }

// Converts all of input between the encodings into out, growing it; false
// when no converter exists.
bool ConvertAll(enc::TextEncoding from, enc::TextEncoding to, const uint8_t* input, size_t length,
                std::vector<uint8_t>& out, int32_t* status)
{
    // The return value and *status say different things. False means no converter exists; a
    // conversion that fails part way still returns true, with the error in *status and the bytes
    // made so far in out.
    enc::TECObjectRef converter = nullptr;
    *status = enc::TECCreateConverter(&converter, from, to);
    if (*status != enc::noErr) return false;
    out.assign(length * 4 + 16, 0);
    size_t used = 0, made = 0, total = 0;
    // When the output is full, the buffer doubles and conversion goes on after the input already
    // consumed. total keeps counting across the rounds, so new bytes land behind the old ones.
    while (true) {
        *status = enc::TECConvertText(converter, input + used, length - used, &used, out.data() + total,
                                      out.size() - total, &made);
        total += made;
        if (*status != enc::kTECOutputBufferFullStatus) break;
        out.resize(out.size() * 2);
        // used goes back to zero because the next call adds it to the input that has just been
        // advanced.
        input += used, length -= used, used = 0;
    }
    size_t flushed = 0;
    // The converter may hold back output until it knows the input has ended; flushing appends it.
    // After an error this is skipped.
    if (*status == enc::noErr) *status = enc::TECFlushText(converter, out.data() + total, out.size() - total, &flushed);
    total += flushed;
    enc::TECDisposeConverter(converter);
    out.resize(total);
    return true;
}

// Cuts the stream down to an empty header, dropping what it held. The unit total and the run count
// start at zero and grow with each appended run. Nothing is returned, so callers ask MemError
// afterwards.
void SetHeader(carbon::Handle stream)
{
    carbon::SetHandleSize(stream, static_cast<carbon::Size>(kStyleStreamHeaderSize));
    if (carbon::MemError() != carbon::noErr) return;
    std::memset(*stream, 0, kStyleStreamHeaderSize);
    WriteBE32(BytesOf(stream) + 18, kStyleStreamHeaderSize);
}

// Works out line height and ascent from the record's font and size, so both must be final before
// the call. A size of 0 or less is measured as 1, while the record keeps its own value.
void FillMetrics(ScrpSTElement& e)
{
    std::string family = ptext::FamilyOfNumber(e.scrpFont);
    const ptext::Font& font = ptext::Font::Get({family, double(std::max<int16_t>(e.scrpSize, 1)), false, false});
    auto whole = [](double v) { return static_cast<int16_t>(std::clamp(v, double(INT16_MIN), double(INT16_MAX))); };
    e.scrpHeight = whole(font.LineHeight());
    e.scrpAscent = whole(font.Ascender());
}

// The remaining fields are zero: start 0, no face bits, black. Height and ascent stay zero until
// FillMetrics runs.
ScrpSTElement ScriptDefaults(int16_t script)
{
    ScrpSTElement e{};
    e.scrpFont = ptext::ScriptAppFont(script);
    e.scrpSize = ptext::ScriptAppFontSize(script);
    return e;
}

} // namespace

extern "C" {

// Writes one attribute as tag, size and value, then moves the cursor past it: a 4-byte value takes
// 12 bytes. The caller must have made room for 8 + size bytes. With a null value the cursor still
// moves, but the value bytes are not written.
OMBRIX_API void ATSUCopyAndMovePtr(unsigned long tag, char* value, char** cursor, unsigned long size)
{
    if (!cursor || !*cursor) return;
    auto* at = reinterpret_cast<uint8_t*>(*cursor);
    WriteBE32(at, static_cast<uint32_t>(tag));
    WriteBE32(at + 4, static_cast<uint32_t>(size));
    if (size > 0 && value) std::memcpy(at + 8, value, size);
    *cursor += 8 + size;
}

// Adds one style run to the end of a stream and updates the header's totals. The stream must
// already have its header. runLength counts UTF-16 units, not bytes.
OMBRIX_API int16_t ATSUConvertAndAppendScrpSTElement(char** stream, const ScrpSTElement* element,
                                                     unsigned long runLength)
{
    if (!stream || !element || SizeOf(stream) < kStyleStreamHeaderSize) return kParamErr;
    std::string name;
    ATSUFontID font = 0;
    OSStatus found = ATSUFONDtoFontID(element->scrpFont, element->scrpFace, &font);
    if (found != kInvalidFontErr && found == noErr && font != 0) {
        // The family name travels, as the stream's readers find fonts by it.
        if (const FontFace* face = FontByID(font)) name = face->family.substr(0, 255);
    }
    // Size, colour and font are written for every run, the font with an empty value when no name
    // was found, so the count starts at 3.
    uint32_t attributes = 3;
    // Each attribute costs 8 bytes plus its value: 12 for the size, 14 for the colour, 8 plus the
    // name for the font, 9 for each face bit. A six-letter family in bold takes 49 bytes after the
    // block header.
    size_t styleSize = kStyleBlockHeaderSize + 12 + 14 + 8 + name.size();
    for (auto [tag, bit] : kFaceBits)
        if (element->scrpFace & bit) ++attributes, styleSize += 9;
    size_t old = SizeOf(stream);
    carbon::HUnlock(stream);
    // The extra 8 bytes hold the run's length and the size of its style block, which come before
    // the block itself.
    carbon::SetHandleSize(stream, static_cast<carbon::Size>(old + 8 + styleSize));
    if (carbon::OSErr err = carbon::MemError(); err != carbon::noErr) {
        carbon::HLock(stream);
        return err;
    }
    carbon::HLock(stream);
    // Fetched after the resize, because the block may have moved.
    uint8_t* base = BytesOf(stream);
    // The header keeps the total of units at 2 and the number of runs at 14; both must grow with
    // the record added here.
    WriteBE32(base + 2, ReadBE32(base + 2) + static_cast<uint32_t>(runLength));
    WriteBE32(base + 14, ReadBE32(base + 14) + 1);
    uint8_t* record = base + old;
    WriteBE32(record, static_cast<uint32_t>(runLength));
    WriteBE32(record + 4, static_cast<uint32_t>(styleSize));
    std::memset(record + 8, 0, kStyleBlockHeaderSize);
    WriteBE32(record + 10, attributes);
    char* cursor = reinterpret_cast<char*>(record + 8 + kStyleBlockHeaderSize);
    uint8_t size[4], colour[6];
    // The stream stores sizes in 16.16 fixed point, so 12 becomes 0x000C0000.
    WriteBE32(size, static_cast<uint32_t>(element->scrpSize) << 16);
    WriteBE16(colour, element->scrpColor.red);
    WriteBE16(colour + 2, element->scrpColor.green);
    WriteBE16(colour + 4, element->scrpColor.blue);
    ATSUCopyAndMovePtr(kATSUSizeTag, reinterpret_cast<char*>(size), &cursor, 4);
    ATSUCopyAndMovePtr(kATSUColorTag, reinterpret_cast<char*>(colour), &cursor, 6);
    ATSUCopyAndMovePtr(kATSUFontTag, name.data(), &cursor, name.size());
    char one = 1;
    // Must apply the same test as the loop that counted the attributes, or the bytes written would
    // not match the size reserved.
    for (auto [tag, bit] : kFaceBits)
        if (element->scrpFace & bit) ATSUCopyAndMovePtr(tag, &one, &cursor, 1);
    return carbon::noErr;
}

// Takes one of three ways. Without outStyleScrap the text becomes plain UTF-8. Without a style
// stream a one-run stream is built and the function calls itself with it. Otherwise each style run
// is split by script, and each piece gets its own scrap record.
OMBRIX_API int32_t ATSUConvertToTEStyledText(char** unicodeText, char** styleStream, char** outText,
                                             char** outStyleScrap)
{
    if (!unicodeText || !outText) return kParamErr;
    // An odd last byte is dropped: 7 bytes count as 6, or 3 units.
    size_t inputSize = SizeOf(unicodeText) & ~size_t(1);
    size_t units = inputSize / 2;
    if (!outStyleScrap) {
        HandleStateKeeper keepIn(unicodeText), keepOut(outText);
        std::vector<uint8_t> converted;
        int32_t status = enc::noErr;
        // The result is built in a separate buffer before outText is resized, so input and output
        // may be the same handle.
        ConvertAll(kUnicode16, kUTF8, units ? BytesOf(unicodeText) : nullptr, inputSize, converted, &status);
        carbon::SetHandleSize(outText, static_cast<carbon::Size>(converted.size()));
        if (carbon::MemError() != carbon::noErr) return carbon::MemError();
        if (!converted.empty()) std::memcpy(*outText, converted.data(), converted.size());
        return status;
    }
    if (!styleStream || SizeOf(styleStream) == 0) {
        carbon::Handle stream = carbon::NewHandle(0);
        if (!stream) return carbon::MemError();
        SetHeader(stream);
        // One run over the whole text with no attributes.
        size_t old = SizeOf(stream);
        carbon::SetHandleSize(stream, static_cast<carbon::Size>(old + 8 + kStyleBlockHeaderSize));
        if (carbon::MemError() == carbon::noErr) {
            uint8_t* base = BytesOf(stream);
            WriteBE32(base + 2, static_cast<uint32_t>(units));
            WriteBE32(base + 14, 1);
            std::memset(base + old, 0, 8 + kStyleBlockHeaderSize);
            WriteBE32(base + old, static_cast<uint32_t>(units));
            WriteBE32(base + old + 4, kStyleBlockHeaderSize);
            // The stream now has content, so the inner call takes the full conversion path and
            // does not come back here.
            ATSUConvertToTEStyledText(unicodeText, stream, outText, outStyleScrap);
        }
        carbon::DisposeHandle(stream);
        return enc::noErr;
    }
    HandleStateKeeper keepIn(unicodeText), keepStream(styleStream), keepOut(outText), keepScrap(outStyleScrap);
    std::optional<StyleStream> stream = DecodeStyleStream(BytesOf(styleStream), SizeOf(styleStream));
    // Room for twelve output bytes per unit, so 100 units get 1200 bytes. The handle is cut to the
    // real length after the loop.
    carbon::SetHandleSize(outText, static_cast<carbon::Size>(inputSize * 6));
    if (carbon::MemError() != carbon::noErr) return carbon::MemError();
    carbon::SetHandleSize(outStyleScrap, static_cast<carbon::Size>(2 + kScrpSTElementSize * kScrapRoom));
    if (carbon::MemError() != carbon::noErr) return carbon::MemError();
    std::vector<ScrpSTElement> elements;
    // The input is copied: the output handles may be the same block.
    std::vector<uint16_t> text(units);
    if (units) std::memcpy(text.data(), *unicodeText, units * 2);
    size_t position = 0, bytes = 0, room = inputSize * 6;
    // A stream that does not decode has no runs to convert, so the text comes out empty and the
    // scrap is encoded from no records.
    bool stopped = !stream;
    for (size_t r = 0; !stopped && r < stream->runs.size(); ++r) {
        const StreamRun& run = stream->runs[r];
        // Run lengths come from the caller's data and are cut to the text that is left: runs of 6
        // and 8 over 10 units convert 6 and 4.
        size_t length = std::min<size_t>(run.length, units - position);
        enc::ScriptCodeRun scriptRuns[kScriptRunsPerStyleRun];
        size_t used = 0, written = 0, count = 0;
        int32_t status = enc::ConvertFromUnicodeToScriptCodeRun(text.data() + position, length, &used,
                                                                BytesOf(outText) + bytes, room - bytes, &written,
                                                                scriptRuns, kScriptRunsPerStyleRun, &count);
        for (size_t i = 0; i < count && elements.size() < kScrapRoom; ++i) {
            int16_t script = scriptRuns[i].script;
            ScrpSTElement e = ScriptDefaults(script);
            // Script run offsets count from this call's output, so the bytes written earlier are
            // added: offset 5 after 40 bytes gives 45.
            e.scrpStartChar = static_cast<int32_t>(bytes + scriptRuns[i].offset);
            for (const StreamAttribute& a : run.attributes) {
                const auto* v = reinterpret_cast<const uint8_t*>(a.value.data());
                if (a.tag == kATSUFontTag && !a.value.empty()) {
                    ATSUFontID font = 0;
                    if (ATSUFindFontFromName(a.value.substr(0, 255), &font) == noErr && font) {
                        int16_t family = FamilyNumberOfFont(font);
                        // The bytes are in this script's encoding, and ATSUConvertFromTEStyledText
                        // picks the encoding from the record's font. A font of another script
                        // would make them read wrongly, so the script's default font stays in that
                        // case.
                        if (family && ptext::FontToScript(family) == script) {
                            e.scrpFont = family;
                            if (const FontFace* face = FontByID(font))
                                e.scrpFace |= uint8_t((face->bold ? 1 : 0) | (face->italic ? 2 : 0));
                        }
                    }
                } else if (a.tag == kATSUSizeTag && a.value.size() >= 4) {
                    // Keeps the whole points of the fixed-point size: 12.5 is stored as 0x000C8000
                    // and gives 12.
                    e.scrpSize = static_cast<int16_t>(static_cast<int32_t>(ReadBE32(v)) >> 16);
                } else if (a.tag == kATSUColorTag && a.value.size() >= 6) {
                    e.scrpColor = {ReadBE16(v), ReadBE16(v + 2), ReadBE16(v + 4)};
                } else {
                    // Face bits are only added. An attribute with value 0 does not remove a bit
                    // that the font's own bold or italic face has set.
                    for (auto [tag, bit] : kFaceBits)
                        if (a.tag == tag && !a.value.empty() && v[0]) e.scrpFace |= bit;
                }
            }
            // Comes after all attributes, since the metrics depend on the final font and size.
            FillMetrics(e);
            elements.push_back(e);
        }
        bytes += written;
        position += used;
        // Stopping keeps the text and records made so far, including this run's part.
        if (status != enc::noErr || bytes > kTextByteLimit || elements.size() > kRecordLimit) stopped = true;
    }
    carbon::SetHandleSize(outText, static_cast<carbon::Size>(bytes));
    std::string scrap = EncodeStyleScrap(elements);
    std::memcpy(*outStyleScrap, scrap.data(), scrap.size());
    carbon::SetHandleSize(outStyleScrap, static_cast<carbon::Size>(scrap.size()));
    return enc::noErr;
}

// Without a style scrap the text is read as UTF-8 and gets one run in the system script's default
// font. With one, each record's stretch of bytes is converted from the encoding of its font's
// script, and a stream run is appended for it if a stream is wanted.
OMBRIX_API int32_t ATSUConvertFromTEStyledText(char** text, char** styleScrap, char** outUnicodeText,
                                               char** outStyleStream)
{
    if (!text || !outUnicodeText) return kParamErr;
    size_t textSize = SizeOf(text);
    // The text is copied before any output handle is resized, so outUnicodeText may be the same
    // handle as text.
    std::vector<uint8_t> input(textSize);
    if (textSize) std::memcpy(input.data(), *text, textSize);
    if (!styleScrap || SizeOf(styleScrap) == 0) {
        if (!outStyleStream) return enc::noErr;
        HandleStateKeeper keepOut(outUnicodeText), keepStream(outStyleStream);
        std::vector<uint8_t> converted;
        int32_t status = enc::noErr;
        ConvertAll(kUTF8, kUnicode16, input.data(), input.size(), converted, &status);
        carbon::SetHandleSize(outUnicodeText, static_cast<carbon::Size>(converted.size()));
        if (carbon::MemError() != carbon::noErr) return carbon::MemError();
        if (!converted.empty()) std::memcpy(*outUnicodeText, converted.data(), converted.size());
        SetHeader(outStyleStream);
        if (carbon::MemError() != carbon::noErr) return carbon::MemError();
        ScrpSTElement e = ScriptDefaults(carbon::SystemScript());
        FillMetrics(e);
        ATSUConvertAndAppendScrpSTElement(outStyleStream, &e, converted.size() / 2);
        return enc::noErr;
    }
    HandleStateKeeper keepScrap(styleScrap), keepOut(outUnicodeText), keepStream(outStyleStream);
    const std::vector<ScrpSTElement> elements =
        ReadStyleScrapClamped(BytesOf(styleScrap), SizeOf(styleScrap), int64_t(textSize));
    if (outStyleStream) {
        // The stream is cut to a bare header first, because the loop below only appends to it.
        SetHeader(outStyleStream);
        if (carbon::MemError() != carbon::noErr) return carbon::MemError();
    }
    std::vector<uint8_t> unicode;
    int32_t status = enc::noErr;
    int16_t region = static_cast<int16_t>(carbon::GetScriptManagerVariable(40));
    for (size_t i = 0; i < elements.size() && status == enc::noErr; ++i) {
        // Every byte is converted once: the bytes before the first start
        // take the first element's run.
        const size_t from = i == 0 ? 0 : size_t(elements[i].scrpStartChar);
        // A record reaches to the start of the next one, the last to the end of the text: starts 0
        // and 5 in 12 bytes give 0 to 5 and 5 to 12. This needs starts that do not fall and stay
        // within the text.
        const size_t to = i + 1 < elements.size() ? size_t(elements[i + 1].scrpStartChar) : textSize;
        // The scrap has no field for the script, so it is derived from the record's font.
        int16_t script = ptext::FontToScript(elements[i].scrpFont);
        enc::TextEncoding encoding = enc::UpgradeScriptInfoToTextEncoding(
            script, static_cast<int16_t>(carbon::GetScriptVariable(script, 28)), region);
        std::vector<uint8_t> converted;
        // Encoding 0 is tried only when the first encoding has no converter. A conversion that
        // fails on its data is not repeated, as ConvertAll still returns true for it.
        if (!ConvertAll(encoding, kUnicode16, input.data() + from, to - from, converted, &status) &&
            !ConvertAll(0, kUnicode16, input.data() + from, to - from, converted, &status))
            break;
        unicode.insert(unicode.end(), converted.begin(), converted.end());
        // The run's length is that of the converted text: three two-byte characters that become
        // one unit each give a run of 3, not 6.
        if (outStyleStream)
            status = ATSUConvertAndAppendScrpSTElement(outStyleStream, &elements[i], converted.size() / 2);
    }
    // The pieces were gathered in a vector, so the handle is resized only once, to the exact size.
    carbon::SetHandleSize(outUnicodeText, static_cast<carbon::Size>(unicode.size()));
    if (carbon::MemError() != carbon::noErr) return carbon::MemError();
    if (!unicode.empty()) std::memcpy(*outUnicodeText, unicode.data(), unicode.size());
    return status;
}

} // extern "C"
