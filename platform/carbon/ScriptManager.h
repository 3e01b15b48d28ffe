// Stand-in for the system's script services: which script the system and the
// current font use, the script of a text encoding, the lead bytes of
// double-byte scripts, script-aware casing and character classes, and the
// script-aware comparison of texts.
//
// A script is a Mac script code; the Mac scripts and the Mac encodings share
// their numbers. The casing, class and comparison calls read their bytes in
// the script's own Mac encoding unless an encoding is passed: a single-byte
// encoding the converter knows is then read as itself (so that Latin-1 bytes
// are cased as Latin-1 letters), anything else still as the script's
// encoding. Characters are classed and cased through ICU; lead bytes come
// from ICU's converter for the encoding, or from fixed tables of the script.
//
// The system script and the current font start as Roman and "System" and
// can be set, so tests can run as on a Japanese system.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/encoding/TextEncodingConverter.h"

namespace platform::carbon {

using ScriptCode = int16_t;
using TextEncoding = platform::encoding::TextEncoding;
using OSStatus = platform::encoding::OSStatus;

enum : ScriptCode {
    smRoman = 0,
    smJapanese = 1,
    smTradChinese = 2,
    smKorean = 3,
    smArabic = 4,
    smHebrew = 5,
    smGreek = 6,
    smCyrillic = 7,
    smThai = 21,
    smSimpChinese = 25,
    smCentralEuroRoman = 29,
    smVietnamese = 30,
    smUninterp = 32,
};

// Passed as the encoding of the calls below: read the bytes in the script's own encoding.
constexpr TextEncoding kScriptEncoding = 0xFFFFFFFF;

// Character types (CharacterType): the type in the low four bits, the class
// under smcClassMask, and flag bits for double-byte and upper-case characters.
enum : int16_t {
    smCharPunct = 0x0000,
    smCharAscii = 0x0001,
    smCharEuro = 0x0007,
    smPunctNormal = 0x0000,
    smPunctNumber = 0x0100,
    smPunctBlank = 0x0300,
    smcTypeMask = 0x000F,
    smcClassMask = 0x0F00,
};
constexpr uint16_t smcUpperMask = 0x4000;
constexpr uint16_t smcDoubleMask = 0x8000;

// The system script (Roman until set).
ScriptCode SystemScript();
void SetSystemScript(ScriptCode script);

// The name of the current graphics port's text font ("System" until set).
const char* CurrentFontName();
void SetCurrentFontName(const char* name);

// The script of the current font: that of a font family the system knows,
// the system script for "System", "Application" and every other name.
ScriptCode FontScript();

// Whether a script's characters may take two bytes.
bool IsDoubleByteScript(ScriptCode script);

// The script of a Mac encoding; paramErr (-50) for encodings that are not
// Mac encodings (Unicode, ISO, DOS, Windows, EUC, ...).
OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* script);

// The Mac encoding nearest to an encoding (itself for a Mac encoding), and
// an alternative (the same here).
OSStatus NearestMacTextEncodings(TextEncoding encoding, TextEncoding* best, TextEncoding* alternate);

// table[b] = 1 for every byte b that leads a two-byte character of the
// script, 0 otherwise; all zero for a script without double-byte characters.
void FillParseTable(uint8_t table[256], ScriptCode script, TextEncoding encoding = kScriptEncoding);

// Cases the text in place, character by character. A character whose other
// case would take another number of bytes is left as it is.
void UppercaseText(char* text, long length, ScriptCode script, TextEncoding encoding = kScriptEncoding);
void LowercaseText(char* text, long length, ScriptCode script, TextEncoding encoding = kScriptEncoding);

// The type of the character that holds byte offset of text, parsed from text
// (so text must start at a character).
int16_t CharacterType(const char* text, long offset, ScriptCode script, TextEncoding encoding = kScriptEncoding);

// -1, 0 or 1: the order of two texts under the script's collation; texts
// the collation ranks equal are ordered by their bytes, so 0 means equal bytes.
int CompareText(const void* a, size_t aLength, const void* b, size_t bLength, ScriptCode script,
                TextEncoding encoding = kScriptEncoding);

} // namespace platform::carbon
