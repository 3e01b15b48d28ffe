// The TextEdit glue of the Text Services stand-in: a TSM document of the
// interface type 'tmTE' carries a glue record naming a TextEdit record,
// and while that document is active the input method's updates edit the
// record directly (the active input area replaced by the composed text,
// its confirmed part left behind as ordinary text), calling the record
// owner's pre-update procedure before each edit and its post-update
// procedure after it. The composed text arrives in UTF-16 and goes into
// the record in Mac Roman, one byte per character ("?" for what Mac Roman
// lacks).
#pragma once

#include <cstdint>

#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextServices.h"

namespace platform::carbon {

constexpr OSType kTSMTEInterfaceType = 0x746D5445;  // 'tmTE'
constexpr int32_t kTSMTEAutoScroll = 1;             // the update flag: scroll the input into view

using TSMTEPreUpdateProcPtr = void (*)(TEHandle textH, long refCon);
// fixLength: bytes confirmed by this update; the input area and the pin
// range after it, as byte offsets into the record (-1 when it closed).
using TSMTEPostUpdateProcPtr = void (*)(TEHandle textH, long fixLength, long inputAreaStart, long inputAreaEnd,
                                        long pinStart, long pinEnd, long refCon);

struct TSMTERec {
    TEHandle textH = nullptr;
    TSMTEPreUpdateProcPtr preUpdateProc = nullptr;
    TSMTEPostUpdateProcPtr postUpdateProc = nullptr;
    int32_t updateFlag = 0;
    long refCon = 0;
    // The glue's own state: the active input area, -1 while there is none.
    int32_t inputStart = -1;
    int32_t inputEnd = -1;
};
using TSMTERecHandle = TSMTERec*;

// A 'tmTE' document and its glue record (owned by the document: it goes
// with DeleteTSMDocument). NewTSMDocument itself does the same when the
// types name 'tmTE', taking refCon as the address of the handle to fill.
OSErr NewTSMTEDocument(TSMDocumentID* document, TSMTERecHandle* record);
// The glue record of a document, nil for one of another interface.
TSMTERecHandle TSMTERecordOf(TSMDocumentID document);
// Whether the glue took the update (the active document is a 'tmTE' one
// with a record); err is its result. TextServices.cpp asks this first.
bool TSMTEHandleUpdate(TSMDocumentID document, const std::u16string& text, int32_t confirmedBytes,
                       const std::vector<TextRange>& ranges, OSErr* err);

} // namespace platform::carbon
