// Stand-in for the Text Services Manager: documents that an application
// makes for its text fields, one of them active at a time, and an input
// method that talks to the active document through Apple events of class
// 'tsvc' sent to the process itself (so they reach the handlers the
// application installed). There is no bridge to a system input method:
// tests script this one (composed text, the confirmed length, highlight
// ranges). Secure event input is a counter, as Linux has no counterpart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/appleevents/AEDataModel.h"
#include "platform/carbon/MacErrors.h"

namespace platform::carbon {

using TSMDocumentID = struct TSMDocumentRecord*;
using OSType = uint32_t;

constexpr OSType kUnicodeDocumentInterfaceType = 0x75646F63;  // 'udoc'
constexpr OSType kTextServiceClass = 0x74737663;              // 'tsvc'
constexpr OSType kUpdateActiveInputArea = 0x75706474;         // 'updt'
constexpr OSType kPos2Offset = 0x70327374;                    // 'p2st'
constexpr OSType kOffset2Pos = 0x73743270;                    // 'st2p'
constexpr OSType kGetSelectedText = 0x67747874;               // 'gtxt'
constexpr OSType kUnicodeNotFromInputMethod = 0x756E696D;     // 'unim'
constexpr OSType keyAETSMDocumentRefcon = 0x72656663;         // 'refc'
constexpr OSType keyAETheData = 0x6B646174;                   // 'kdat'
constexpr OSType keyAEFixLength = 0x6669786C;                 // 'fixl'
constexpr OSType keyAEHiliteRange = 0x68726E67;               // 'hrng'
constexpr OSType keyAEOffset = 0x6F667374;                    // 'ofst'
constexpr OSType keyAEPoint = 0x67706F73;                     // 'gpos'
constexpr OSType keyAETSMEventRecord = 0x74657674;            // 'tevt'
constexpr OSType typeTextRangeArray = 0x74726179;             // 'tray'
constexpr OSType typeQDPoint = 0x51447074;                    // 'QDpt'
constexpr OSType typeEventRecord = 0x65767472;                // 'evtr'
constexpr int16_t kTSMNoSuchDocumentErr = -2505;

OSErr NewTSMDocument(int16_t interfaceCount, const OSType* interfaceTypes, TSMDocumentID* document, long refCon);
OSErr DeleteTSMDocument(TSMDocumentID document);
OSErr ActivateTSMDocument(TSMDocumentID document);
OSErr DeactivateTSMDocument(TSMDocumentID document);
// The active document, nil when none.
TSMDocumentID ActiveTSMDocument();

// Secure event input nests: on while the count is above 0.
int32_t EnableSecureEventInput();
int32_t DisableSecureEventInput();
int32_t SecureEventInputCount();

// A highlight range of an update: byte offsets from the start of the
// active input area (two per UTF-16 unit) and the hilite style
// (1 caret, 2 raw, 3 selected raw, 4 converted, 5 selected converted).
struct TextRange {
    int32_t start = 0, end = 0;
    int16_t style = 0;
};
// A 'tray' array: a 16-bit count, then 10 bytes per range; descriptor
// data is big-endian throughout.
std::string TextRangeArrayBytes(const std::vector<TextRange>& ranges);

// The scripted input method: each call sends one event to the active
// document and answers the handler's result (kTSMNoSuchDocumentErr when no
// document is active). confirmedBytes -1 confirms everything.
OSErr InputMethodUpdate(const std::u16string& text, int32_t confirmedBytes, const std::vector<TextRange>& ranges,
                        bool withRanges = true);
// Asks where an offset is drawn: the global point (vertical, horizontal).
OSErr InputMethodOffsetToPos(int32_t offset, int16_t* v, int16_t* h);
// Sends another request that carries an offset ('p2st', 'gtxt' and the like).
OSErr InputMethodRequest(OSType eventID);
// Text typed outside composition ('unim'): the key event record ('tevt')
// and the text. The event is sent like the others; BuildUnicodeNotFromIMEvent
// makes it for a caller that hands it on itself (a new event to dispose of).
OSErr InputMethodUnicodeNotFromIM(const std::u16string& text, uint16_t modifiers, uint32_t message);
OSErr BuildUnicodeNotFromIMEvent(const std::u16string& text, uint16_t modifiers, uint32_t message,
                                 appleevents::AppleEvent* event);

} // namespace platform::carbon
