/*
 * Converts text between numbered encodings by way of UTF-16, using a pair of ICU converters, and
 * translates between encoding numbers and internet names. An encoding number becomes an ICU
 * converter name, OpenConverter opens it, and TECCreateConverter joins two of them in a TECObject.
 * Conversion and flushing both go through Run, which keeps unfinished text in the object between
 * calls. A text is therefore converted in any number of pieces, then flushed once its input has
 * ended, and the object is disposed of last.
 */
#include "platform/encoding/TextEncodingConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <cstring>
#include <strings.h>

namespace platform::encoding {

// Owns both converters; TECDisposeConverter closes them.
struct TECObject {
    UConverter* source = nullptr;
    UConverter* target = nullptr;
    // The UTF-16 text between the two converters, kept across calls.
    UChar pivot[512];
    // The text between pivotSource and pivotTarget has been read from the input but not yet
    // written out. Losing these pointers between calls would drop it.
    UChar* pivotSource = pivot;
    UChar* pivotTarget = pivot;
};

namespace {

// Names may repeat: 0x0001 and 0x0A01 are both "Shift_JIS". Going from number to name is
// unambiguous, but going back depends on the search order.
struct BaseName {
    uint32_t base;
    const char* name;
};

// Non-Unicode base encodings and the ICU converters that stand for them.
constexpr BaseName kBaseNames[] = {
    {0x0000, "macintosh"},
    {0x0001, "Shift_JIS"},  // Mac Japanese
    {0x0002, "Big5"},       // Mac traditional Chinese
    {0x0003, "EUC-KR"},     // Mac Korean
    {0x0006, "x-mac-greek"},
    {0x0007, "x-mac-cyrillic"},
    {0x0019, "GB2312"},     // Mac simplified Chinese
    {0x001D, "x-mac-centraleurroman"},
    {0x0023, "x-mac-turkish"},
    {0x0201, "ISO-8859-1"},
    {0x0202, "ISO-8859-2"},
    {0x0203, "ISO-8859-3"},
    {0x0204, "ISO-8859-4"},
    {0x0205, "ISO-8859-5"},
    {0x0206, "ISO-8859-6"},
    {0x0207, "ISO-8859-7"},
    {0x0208, "ISO-8859-8"},
    {0x0209, "ISO-8859-9"},
    {0x020A, "ISO-8859-10"},
    {0x020B, "ISO-8859-11"},
    {0x020D, "ISO-8859-13"},
    {0x020E, "ISO-8859-14"},
    {0x020F, "ISO-8859-15"},
    {0x0400, "ibm-437"},
    {0x0405, "ibm-737"},
    {0x0406, "ibm-775"},
    {0x0410, "ibm-850"},
    {0x0411, "ibm-851"},
    {0x0412, "ibm-852"},
    {0x0413, "ibm-855"},
    {0x0414, "ibm-857"},
    {0x0415, "ibm-860"},
    {0x0416, "ibm-861"},
    {0x0417, "ibm-862"},
    {0x0418, "ibm-863"},
    {0x0419, "ibm-864"},
    {0x041A, "ibm-865"},
    {0x041B, "ibm-866"},
    {0x041C, "ibm-869"},
    {0x041D, "windows-874"},
    {0x0420, "windows-932"},
    {0x0421, "windows-936"},
    {0x0422, "windows-949"},
    {0x0423, "windows-950"},
    {0x0500, "windows-1252"},
    {0x0501, "windows-1250"},
    {0x0502, "windows-1251"},
    {0x0503, "windows-1253"},
    {0x0504, "windows-1254"},
    {0x0505, "windows-1255"},
    {0x0506, "windows-1256"},
    {0x0507, "windows-1257"},
    {0x0508, "windows-1258"},
    {0x0600, "US-ASCII"},
    {0x0630, "GB2312"},
    {0x0631, "GBK"},
    {0x0632, "GB18030"},
    {0x0820, "ISO-2022-JP"},
    {0x0830, "ISO-2022-CN"},
    {0x0840, "ISO-2022-KR"},
    {0x0920, "EUC-JP"},
    {0x0930, "EUC-CN"},
    {0x0940, "EUC-KR"},
    {0x0A01, "Shift_JIS"},
    {0x0A02, "KOI8-R"},
    {0x0A03, "Big5"},
    {0x0A05, "HZ"},
    {0x0A06, "Big5-HKSCS"},
    {0x0A08, "KOI8-U"},
    {0x0C01, "ibm-37"},
    {0x0C02, "ibm-37"},
};

// Unicode by format: 16-bit and 32-bit without a byte-order format are host order.
constexpr const char* kUnicodeFormatNames[] = {
    "UTF-16LE", "UTF-7", "UTF-8", "UTF-32LE", "UTF-16BE", "UTF-16LE", "UTF-32BE", "UTF-32LE",
};

bool IsUnicodeTarget(TextEncoding e) { return GetTextEncodingBase(e) >= 0x100 && GetTextEncodingBase(e) <= 0x1FF; }

// Input that is not valid in the source always becomes U+FFFD (single-byte
// converters would otherwise give the control character U+001A).
void ToUnicodeReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                          UConverterCallbackReason reason, UErrorCode* status)
{
    // Higher reasons are notices that the converter is being reset, closed or cloned, not bad
    // input, so nothing may be written for them.
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    static const UChar kReplacement = 0xFFFD;
    // The status had to be cleared first, because ICU writes nothing while it holds an error.
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

void ResetPivot(TECObject* c)
{
    c->pivotSource = c->pivot;
    c->pivotTarget = c->pivot;
}

// Does the work of both TECConvertText and TECFlushText; flush tells ICU that no more input
// follows.
OSStatus Run(TECObjectRef c, const uint8_t* input, size_t inputLength, size_t* inputUsed, uint8_t* output,
             size_t outputLength, size_t* outputMade, bool flush)
{
    if (inputUsed) *inputUsed = 0;
    if (outputMade) *outputMade = 0;
    if (!c || (!output && outputLength) || (!input && inputLength)) return paramErr;
    static const char kNothing = 0;
    // ICU refuses a null source pointer, and a flush passes no input, so an empty range at
    // kNothing stands in for it.
    const char* source = input ? reinterpret_cast<const char*>(input) : &kNothing;
    const char* sourceStart = source;
    char* target = reinterpret_cast<char*>(output);
    char* targetStart = target;
    UErrorCode status = U_ZERO_ERROR;
    // The false before flush tells ICU not to reset, so converter state and pivot text carry over
    // from the previous call.
    ucnv_convertEx(c->target, c->source, &target, target + outputLength, &source, source + inputLength, c->pivot,
                   &c->pivotSource, &c->pivotTarget, c->pivot + sizeof c->pivot / sizeof c->pivot[0], false, flush,
                   &status);
    // The counts are stored before the status is examined, so a caller whose buffer filled up
    // still learns how far the conversion got.
    if (inputUsed) *inputUsed = size_t(source - sourceStart);
    if (outputMade) *outputMade = size_t(target - targetStart);
    // Nothing is reset here, even during a flush: the caller can empty its buffer and call again
    // to get the rest.
    if (status == U_BUFFER_OVERFLOW_ERROR) return kTECOutputBufferFullStatus;
    if (U_FAILURE(status)) return kTECNoConversionPathErr;
    // After a complete flush the same object can start on a new, unrelated text.
    if (flush) {
        ucnv_reset(c->source);
        ucnv_reset(c->target);
        ResetPivot(c);
    }
    return noErr;
}

} // namespace

// For bases 0x100 to 0x1FF the format picks the name, so format 2 gives "UTF-8". Other bases are
// looked up in the table and must have format 0: 0x0A02 gives "KOI8-R".
const char* ConverterNameOfEncoding(TextEncoding e)
{
    const uint32_t base = GetTextEncodingBase(e);
    const uint32_t format = GetTextEncodingFormat(e);
    if (base >= 0x100 && base <= 0x1FF)
        return format < sizeof kUnicodeFormatNames / sizeof kUnicodeFormatNames[0] ? kUnicodeFormatNames[format]
                                                                                    : nullptr;
    if (format != 0) return nullptr;
    for (const BaseName& entry : kBaseNames)
        if (entry.base == base) return entry.name;
    return nullptr;
}

// The caller owns the result and must close it with ucnv_close. Null means that the encoding has
// no name here or that ICU could not open it.
UConverter* OpenConverter(TextEncoding e)
{
    const char* name = ConverterNameOfEncoding(e);
    if (!name) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    if (U_SUCCESS(status)) ucnv_setToUCallBack(converter, ToUnicodeReplacement, nullptr, nullptr, nullptr, &status);
    // The converter is null if opening failed, but open if only setting the callback failed; the
    // second case must close it.
    if (U_FAILURE(status)) {
        if (converter) ucnv_close(converter);
        return nullptr;
    }
    return converter;
}

OSStatus TECCreateConverter(TECObjectRef* converter, TextEncoding from, TextEncoding to)
{
    if (!converter) return paramErr;
    *converter = nullptr;
    UConverter* source = OpenConverter(from);
    // The target is opened only after the source succeeded, so on failure at most the source is
    // left to close.
    UConverter* target = source ? OpenConverter(to) : nullptr;
    if (!source || !target) {
        if (source) ucnv_close(source);
        return kTextUnsupportedEncodingErr;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Characters a non-Unicode target lacks become question marks rather than the converter's
    // default substitute. Unicode targets keep their default.
    if (!IsUnicodeTarget(to)) {
        static const UChar kQuestionMark = u'?';
        ucnv_setSubstString(target, &kQuestionMark, 1, &status);
    }
    if (U_FAILURE(status)) {
        ucnv_close(source);
        ucnv_close(target);
        return kTextUnsupportedEncodingErr;
    }
    auto* c = new TECObject;
    c->source = source;
    c->target = target;
    *converter = c;
    return noErr;
}

// Text still held in the object is discarded, so flush first if it is wanted.
OSStatus TECDisposeConverter(TECObjectRef converter)
{
    if (!converter) return paramErr;
    ucnv_close(converter->source);
    ucnv_close(converter->target);
    delete converter;
    return noErr;
}

// A character cut off at the end of the input counts as used and waits in the source converter:
// the first byte of a two-byte Shift_JIS character gives output only when the second arrives.
OSStatus TECConvertText(TECObjectRef converter, const uint8_t* input, size_t inputLength, size_t* inputUsed,
                        uint8_t* output, size_t outputLength, size_t* outputMade)
{
    return Run(converter, input, inputLength, inputUsed, output, outputLength, outputMade, false);
}

OSStatus TECFlushText(TECObjectRef converter, uint8_t* output, size_t outputLength, size_t* outputMade)
{
    return Run(converter, nullptr, 0, nullptr, output, outputLength, outputMade, true);
}

// Forgets pending input and shift states without writing them, unlike TECFlushText, and leaves the
// object ready for a new text.
OSStatus TECClearConverterContextInfo(TECObjectRef converter)
{
    if (!converter) return paramErr;
    ucnv_reset(converter->source);
    ucnv_reset(converter->target);
    ResetPivot(converter);
    return noErr;
}

namespace {

// Unicode by format, as internet names spell them.
constexpr const char* kUnicodeInternetNames[] = {
    "UTF-16", "UTF-7", "UTF-8", "UTF-32", "UTF-16BE", "UTF-16LE", "UTF-32BE", "UTF-32LE",
};

// The converter's own name for an alias, nil when it knows none.
const char* CanonicalName(const char* alias)
{
    UErrorCode status = U_ZERO_ERROR;
    // Index 0 of ICU's alias list is the converter's own name. The string belongs to ICU and must
    // not be freed.
    const char* name = ucnv_getAlias(alias, 0, &status);
    return U_SUCCESS(status) ? name : nullptr;
}

bool CopyName(const char* text, char* name, size_t capacity)
{
    const size_t n = std::strlen(text);
    // The terminating zero needs room too: "UTF-8" has 5 characters and fits only a capacity of 6
    // or more. A name is never cut short.
    if (!name || n >= capacity) return false;
    std::memcpy(name, text, n + 1);
    return true;
}

} // namespace

OSStatus TECGetTextEncodingFromInternetName(TextEncoding* encoding, const char* name)
{
    if (!encoding || !name || !*name) return paramErr;
    // The position in the list is the format number, so "utf-16le" gives format 5. The order of
    // the list must therefore not change.
    for (uint32_t format = 0; format < sizeof kUnicodeInternetNames / sizeof kUnicodeInternetNames[0]; ++format) {
        if (strcasecmp(name, kUnicodeInternetNames[format]) == 0) {
            *encoding = CreateTextEncoding(0x100, 0, format);
            return noErr;
        }
    }
    const char* canonical = CanonicalName(name);
    if (!canonical) return kTextUnsupportedEncodingErr;
    // A converter's own name before its aliases (several encodings share
    // converters), and standard encodings before Mac ones, so that
    // "Shift_JIS" or "Big5" name those rather than the Mac encodings.
    for (bool byAlias : {false, true}) {
        for (bool mac : {false, true}) {
            // The four passes stop at the first match. "Big5" skips 0x0002 in the first pass and
            // gives 0x0A03; "macintosh" is found in the second, among the Mac entries; "latin1" is
            // no entry's name and reaches 0x0201 in the third, through its alias.
            for (const BaseName& entry : kBaseNames) {
                if ((entry.base < 0x100) != mac) continue;
                const char* known = CanonicalName(entry.name);
                const bool match = byAlias ? known && std::strcmp(known, canonical) == 0
                                           : strcasecmp(entry.name, name) == 0;
                if (match) {
                    *encoding = entry.base;
                    return noErr;
                }
            }
        }
    }
    return kTextUnsupportedEncodingErr;
}

// Unicode names come from the internet list rather than the converter, so format 0 is "UTF-16" and
// not the converter's "UTF-16LE". A missing or too small name buffer gives paramErr.
OSStatus TECGetTextEncodingInternetName(TextEncoding encoding, char* name, size_t capacity)
{
    const uint32_t base = GetTextEncodingBase(encoding);
    const uint32_t format = GetTextEncodingFormat(encoding);
    if (base >= 0x100 && base <= 0x1FF) {
        if (format >= sizeof kUnicodeInternetNames / sizeof kUnicodeInternetNames[0]) return kTextUnsupportedEncodingErr;
        return CopyName(kUnicodeInternetNames[format], name, capacity) ? noErr : paramErr;
    }
    const char* converter = ConverterNameOfEncoding(encoding);
    if (!converter) return kTextUnsupportedEncodingErr;
    // The MIME name is preferred and the IANA name is tried when there is none. Each attempt needs
    // a fresh status, since ICU calls do nothing once it holds an error.
    for (const char* standard : {"MIME", "IANA"}) {
        UErrorCode status = U_ZERO_ERROR;
        const char* text = ucnv_getStandardName(converter, standard, &status);
        if (U_SUCCESS(status) && text && *text) return CopyName(text, name, capacity) ? noErr : paramErr;
    }
    return kTextUnsupportedEncodingErr;
}

} // namespace platform::encoding
