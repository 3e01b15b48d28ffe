/*
 * Splits UTF-16 text into runs of one script and converts each run into the encoding with the
 * script's number. Segments finds the runs through ScriptOfCharacter, then the conversion opens a
 * converter per run, converts, flushes and disposes of it, appending to one output buffer. Both
 * stages depend on maxRuns being at least 1.
 */
#include "platform/encoding/ScriptRuns.h"

#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <vector>

namespace platform::encoding {

namespace {

constexpr TextEncoding kUnicode16 = 0x100;

struct Segment {
    size_t start = 0, end = 0;
    int16_t script = 0;
};

std::vector<Segment> Segments(const uint16_t* units, size_t count, size_t maxRuns)
{
    std::vector<Segment> out;
    size_t i = 0;
    while (i < count) {
        size_t at = i;
        UChar32 c = 0;
        U16_NEXT(units, i, count, c);
        int16_t script = ScriptOfCharacter(static_cast<uint32_t>(c));
        // A character without a script of its own joins the run before it, or script 0 at the
        // start of the text. "A 1" and a Cyrillic letter give units 0 to 3 in script 0 and unit 3
        // to 4 in script 7.
        if (script < 0) script = out.empty() ? 0 : out.back().script;
        // Once the list is full the last run takes in all remaining text, whatever its script.
        if (!out.empty() && (out.back().script == script || out.size() == maxRuns)) {
            out.back().end = i;
        } else {
            out.push_back({at, i, script});
        }
    }
    return out;
}

} // namespace

int16_t ScriptOfCharacter(uint32_t character)
{
    UErrorCode error = U_ZERO_ERROR;
    UScriptCode code = uscript_getScript(static_cast<UChar32>(character), &error);
    if (U_FAILURE(error)) return 0;
    switch (code) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED: return -1;
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA: return 1;
    case USCRIPT_HANGUL: return 3;
    case USCRIPT_ARABIC: return 4;
    case USCRIPT_HEBREW: return 5;
    case USCRIPT_GREEK: return 6;
    case USCRIPT_CYRILLIC: return 7;
    case USCRIPT_THAI: return 21;
    default: return 0;
    }
}

OSStatus ConvertFromUnicodeToScriptCodeRun(const uint16_t* units, size_t count, size_t* inputUsed, uint8_t* out,
                                           size_t room, size_t* written, ScriptCodeRun* runs, size_t maxRuns,
                                           size_t* runCount)
{
    if (inputUsed) *inputUsed = 0;
    if (written) *written = 0;
    if (runCount) *runCount = 0;
    if ((count && !units) || (room && !out) || !runs || maxRuns == 0) return paramErr;
    size_t made = 0, listed = 0, used = 0;
    OSStatus status = noErr;
    for (const Segment& s : Segments(units, count, maxRuns)) {
        TECObjectRef converter = nullptr;
        // Scripts 4, 5 and 21 have no entry in the converter table, so their runs are converted
        // with encoding 0, where characters it lacks become question marks.
        if (TECCreateConverter(&converter, kUnicode16, TextEncoding(s.script)) != noErr &&
            TECCreateConverter(&converter, kUnicode16, 0) != noErr)
            return kTextUnsupportedEncodingErr;
        const auto* input = reinterpret_cast<const uint8_t*>(units + s.start);
        size_t inputBytes = (s.end - s.start) * 2, taken = 0, segmentMade = 0;
        status = TECConvertText(converter, input, inputBytes, &taken, out + made, room - made, &segmentMade);
        if (status == noErr) {
            // The flush marks the end of the run's input, so anything the converter still holds
            // comes out before it is disposed of.
            size_t flushed = 0;
            status = TECFlushText(converter, out + made + segmentMade, room - made - segmentMade, &flushed);
            segmentMade += flushed;
        }
        TECDisposeConverter(converter);
        if (segmentMade > 0 || taken > 0) {
            // No bounds check is needed, because Segments returns at most maxRuns entries.
            runs[listed++] = {made, s.script};
        }
        made += segmentMade;
        // The converter counts bytes, while the caller is told UTF-16 units of two bytes each.
        used += taken / 2;
        if (status != noErr || taken < inputBytes) {
            status = kTECOutputBufferFullStatus;
            break;
        }
    }
    if (inputUsed) *inputUsed = used;
    if (written) *written = made;
    if (runCount) *runCount = listed;
    return status;
}

} // namespace platform::encoding
