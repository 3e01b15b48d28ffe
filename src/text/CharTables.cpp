/*
 * Builds, caches and switches the per-encoding tables for lead bytes, case forms, blanks and
 * collation order. A request for an encoding finds or builds its record and points the table
 * globals into it. The index walkers and sort callbacks read those globals, so they work on
 * whichever record was made current last and need one to be current. A double-byte record has only
 * its lead-byte table and flag filled; its other tables stay zero.
 */
#include "text/CharTables.h"

#include <cstring>

#include "core/util/IntMap.h"
#include "text/StringStorage.h"

namespace sm = platform::carbon;

unsigned char* dbcsTable = nullptr;
unsigned char* upperTable = nullptr;
unsigned char* lowerTable = nullptr;
unsigned char* orderTable = nullptr;
unsigned char* orderTableWork = nullptr;
unsigned char* charTypeTable = nullptr;
unsigned char gHasDBCS = 0;

namespace {

// Records by cache key; they live until the process ends, so the map only
// drops its entries at exit.
struct CharTableCache {
    IntMap<CharTables*> map;
    ~CharTableCache()
    {
        for (const auto& entry : map) delete entry.value;
    }
};
CharTableCache sCharTableCache;

// What the order-table callbacks compare while a record is being built.
TextScript sSortScript{sm::smRoman, sm::kScriptEncoding};

constexpr uint32_t kUTF8 = 0x08000100;
constexpr uint32_t kASCII = 0x600;
constexpr uint32_t kUnknown = 0xFFFF;

void BuildSingleByteTables(CharTables* t, const TextScript& ts)
{
    for (int b = 0; b < 256; ++b) {
        t->upper[b] = t->lower[b] = t->orderWork[b] = static_cast<unsigned char>(b);
        sm::UppercaseText(reinterpret_cast<char*>(&t->upper[b]), 1, ts.script, ts.bytes);
        sm::LowercaseText(reinterpret_cast<char*>(&t->lower[b]), 1, ts.script, ts.bytes);
        const char byte = static_cast<char>(b);
        if ((sm::CharacterType(&byte, 0, ts.script, ts.bytes) & sm::smcClassMask) == sm::smPunctBlank)
            t->charType[b] |= 1;
    }
    sSortScript = ts;
    // The callbacks get only indexes, so the sort works through globals: orderTableWork must
    // already point into this record and sSortScript must hold its script.
    orderSorter(0, 256, orderTableCompare, orderTableSwap, 1);
    // Inverts the sorted list into ranks: if orderWork[5] is 65, order[65] becomes 5.
    for (int k = 0; k < 256; ++k) t->order[t->orderWork[k]] = static_cast<unsigned char>(k);
}

} // namespace

void CharTables::Apply()
{
    dbcsTable = dbcs;
    upperTable = upper;
    lowerTable = lower;
    orderTable = order;
    orderTableWork = orderWork;
    charTypeTable = charType;
    gHasDBCS = hasDBCS;
}

TextScript ScriptOfEncoding(uint32_t encoding)
{
    if (encoding == kUTF8 || encoding == kASCII) return {sm::smRoman, sm::kScriptEncoding};
    if (encoding == kUnknown) return {sm::FontScript(), sm::kScriptEncoding};
    sm::ScriptCode script = sm::smRoman;
    if (sm::RevertTextEncodingToScriptInfo(encoding, &script) == platform::encoding::paramErr) {
        // The nearest encoding supplies only the script; the bytes are still read in the encoding
        // asked for.
        sm::TextEncoding nearest = 0;
        sm::NearestMacTextEncodings(encoding, &nearest, nullptr);
        script = sm::smRoman;
        sm::RevertTextEncodingToScriptInfo(nearest, &script);
    }
    return {script, encoding};
}

bool CheckDBCSEncoding(unsigned long encoding)
{
    const bool unknown = encoding == kUnknown;
    // An unknown encoding is keyed by the font's script code, not by 0xFFFF, so a change of the
    // font's script selects another record.
    const IntMapKey key = unknown ? IntMapKey(sm::FontScript()) : IntMapKey(uint32_t(encoding));
    CharTables* tables = nullptr;
    if (sCharTableCache.map.GetEntry(key, tables)) {
        tables->Apply();
        return tables->hasDBCS;
    }
    tables = new CharTables;
    std::memset(tables, 0, sizeof *tables);
    tables->Apply();
    sCharTableCache.map.AddEntry(key, tables);

    const TextScript ts = ScriptOfEncoding(unknown ? kUnknown : uint32_t(encoding));
    gHasDBCS = 0;
    sm::FillParseTable(tables->dbcs, ts.script, ts.bytes);
    for (unsigned char entry : tables->dbcs) {
        if (entry) {
            // gHasDBCS is a copy, not a pointer into the record, so both are set.
            tables->hasDBCS = gHasDBCS = 1;
            return true;
        }
    }
    BuildSingleByteTables(tables, ts);
    tables->hasDBCS = 0;
    tables->Apply();
    return false;
}

bool CheckDBCSSystem() { return CheckDBCSEncoding(static_cast<unsigned long>(sm::FontScript())); }

bool IsCharDBCS(unsigned char byte) { return CheckDBCSSystem() && dbcsTable[byte] != 0; }

bool IsCharDBCS(unsigned char byte, unsigned long encoding) { return CheckDBCSEncoding(encoding) && dbcsTable[byte] != 0; }

int orderTableCompare(long i, long j, sortDirection)
{
    return sm::CompareText(&orderTableWork[i], 1, &orderTableWork[j], 1, sSortScript.script, sSortScript.bytes);
}

void orderTableSwap(long i, long j, sortDirection)
{
    const unsigned char t = orderTableWork[i];
    orderTableWork[i] = orderTableWork[j];
    orderTableWork[j] = t;
}

// For the bytes A, lead, trail, B the index goes 1, 2, 4, so character 3 starts at byte 4. The
// walk stops once past the end: n = 9 gives 5.
int DBCSCharIndexL(const stringStorage* s, int n)
{
    if (n < 1 || !s) return 0;
    if (s->length == 0 || n == 1) return 1;
    const unsigned char* bytes = StorageBytes(s);
    const long length = long(s->length);
    long i = 1;
    for (int k = 1; k < n && i <= length; ++k) i += dbcsTable[bytes[i - 1]] + 1;
    return int(i);
}

int DBCSCharIndexR(const stringStorage* s, int n)
{
    if (n < 1 || !s) return 0;
    if (s->length == 0) return 1;
    const unsigned char* bytes = StorageBytes(s);
    const long length = long(s->length);
    // Begins on the last byte of character 1, then finds each next start and adds its trailing
    // bytes. With A, lead, trail, B, character 2 starts at 2 and ends at 3. A lead byte that ends
    // the text gives an index beyond the length.
    long i = 1 + dbcsTable[bytes[0]];
    for (int k = 1; k < n; ++k) {
        const long start = i + 1;
        if (start > length) return int(start);
        i = start + dbcsTable[bytes[start - 1]];
    }
    return int(i);
}
