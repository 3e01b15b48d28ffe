// The per-encoding character tables that the string built-ins count, case
// and collate single-byte and double-byte text with, and the walkers that
// map character numbers of double-byte text to byte indexes.
//
// One record per encoding is built on first use from the platform's script
// services and kept for the life of the process; CheckDBCSEncoding makes an
// encoding's record current by pointing the table globals into it. Callers
// make the tables current right before reading them: any other built-in may
// switch them.
#pragma once

#include <ombrix/strings.h>

#include <cstdint>

#include "core/util/Sorting.h"
#include "platform/carbon/ScriptManager.h"

struct CharTables {
    unsigned char dbcs[256];      // trailing bytes of a character starting with the byte: 1 for a lead byte
    unsigned char upper[256];     // the byte's upper-case form
    unsigned char lower[256];     // the byte's lower-case form
    unsigned char order[256];     // the byte's collation rank
    unsigned char orderWork[256]; // the byte values in collation order
    unsigned char charType[256];  // bit 0: the byte is a blank
    unsigned char hasDBCS;        // 1 when any lead-byte entry is set

    // Makes this record the current one.
    void Apply();
};
static_assert(sizeof(CharTables) == 1537, "one record is six tables and the flag");

// The tables of the current record.
extern unsigned char* dbcsTable;
extern unsigned char* upperTable;
extern unsigned char* lowerTable;
extern unsigned char* orderTable;
extern unsigned char* orderTableWork;
extern unsigned char* charTypeTable;
extern unsigned char gHasDBCS;

// Makes the encoding's tables current (building them on first use); true
// when the encoding is double-byte.
bool CheckDBCSEncoding(unsigned long encoding);
// CheckDBCSEncoding of the current font's script.
bool CheckDBCSSystem();

// Whether the byte leads a two-byte character of the current font's script,
// or of the encoding; each makes that script's or encoding's tables current.
bool IsCharDBCS(unsigned char byte);
bool IsCharDBCS(unsigned char byte, unsigned long encoding);

// The sort callbacks that put the work table in collation order.
int orderTableCompare(long i, long j, sortDirection direction);
void orderTableSwap(long i, long j, sortDirection direction);

// 1-based byte index of the first / last byte of character n, by the
// current lead-byte table; 0 for n < 1 or nil. An index past the end when
// the text has fewer characters.
int DBCSCharIndexL(const stringStorage* s, int n);
int DBCSCharIndexR(const stringStorage* s, int n);

// How the platform's script services are asked about text of an encoding:
// its script, and the encoding its bytes are read in.
struct TextScript {
    platform::carbon::ScriptCode script;
    platform::carbon::TextEncoding bytes;
};
TextScript ScriptOfEncoding(uint32_t encoding);
