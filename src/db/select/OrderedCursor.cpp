// The ORDER BY cursor: reads its whole source, sorts it under a memory
// budget and serves the sorted rows from a ListChunk with random access.
// Each batch that fills the budget is sorted and written as a run; the runs
// are merged once, k ways, into the chunk the rows are served from. The
// current row is decoded once per move.
#include <algorithm>
#include <cstring>
#include <queue>

#include "db/DatabaseClasses.h"
#include "db/ListChunk.h"
#include "db/select/SelectCursors.h"
#include "db/select/SelectValues.h"

namespace select_engine {
namespace {

constexpr int64_t kDefaultBudget = 640000;
int64_t gBudget = kDefaultBudget;

struct Row {
    std::vector<OwnedValue> values;
    int64_t sequence = 0;  // order read; equal rows come out latest first
};

struct Order {
    const std::vector<SortSpec>* keys;
    // -1, 0, 1: the keys, then the whole row from its first column.
    int Compare(const Row& a, const Row& b, size_t firstKey = 0) const
    {
        for (size_t k = firstKey; k < keys->size(); ++k) {
            const SortSpec& key = (*keys)[k];
            if (key.column < 0 || size_t(key.column) >= a.values.size() || size_t(key.column) >= b.values.size())
                continue;
            int c = CompareValues(a.values[size_t(key.column)], b.values[size_t(key.column)]);
            if (key.descending) c = -c;
            if (c) return c;
        }
        const size_t n = std::min(a.values.size(), b.values.size());
        const size_t known = firstKey && !keys->empty() ? size_t((*keys)[0].column) : n;
        for (size_t i = 0; i < n; ++i)
            if (i != known)
                if (int c = CompareValues(a.values[i], b.values[i])) return c;
        return 0;
    }
    // firstKey 1: the first key's values are known to be equal.
    bool Before(const Row& a, const Row& b, size_t firstKey = 0) const
    {
        const int c = Compare(a, b, firstKey);
        return c < 0 || (c == 0 && a.sequence > b.sequence);
    }
};

void PutBigEndian(char* out, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) out[i] = char(v & 0xFF);
}

// A column's type and length in their six bytes.
void PutColumnHead(char* out, int32_t type, uint32_t length)
{
    const uint16_t t = __builtin_bswap16(uint16_t(type));
    const uint32_t n = __builtin_bswap32(length);
    std::memcpy(out, &t, 2);
    std::memcpy(out + 2, &n, 4);
}

uint64_t GetBigEndian(const char* in, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(in[i]);
    return v;
}

// The row's bytes into out (written over): the read sequence, then per
// column its type (2 bytes), length (4) and bytes, all big-endian.
void Encode(const Row& row, std::string& out)
{
    size_t size = 8;
    for (const OwnedValue& v : row.values) size += 6 + v.bytes.size();
    out.resize(size);
    char* at = out.data();
    PutBigEndian(at, uint64_t(row.sequence), 8);
    at += 8;
    for (const OwnedValue& v : row.values) {
        PutColumnHead(at, v.type, uint32_t(v.bytes.size()));
        at += 6;
        if (!v.bytes.empty()) std::memcpy(at, v.bytes.data(), v.bytes.size());
        at += v.bytes.size();
    }
}

// The row at the start of [bytes, bytes + size); the bytes it took, 0 when
// they do not hold a whole row.
size_t Decode(const char* bytes, size_t size, int32_t columns, Row& row)
{
    if (size < 8) return 0;
    row.sequence = int64_t(GetBigEndian(bytes, 8));
    size_t at = 8;
    row.values.resize(size_t(columns));
    for (int32_t c = 0; c < columns; ++c) {
        if (size - at < 6) return 0;
        const uint64_t type = GetBigEndian(bytes + at, 2), length = GetBigEndian(bytes + at + 2, 4);
        at += 6;
        if (size - at < length) return 0;
        OwnedValue& v = row.values[size_t(c)];
        v.type = int32_t(type);
        v.bytes.assign(bytes + at, size_t(length));
        at += size_t(length);
    }
    return at;
}

bool Decode(const std::string& bytes, int32_t columns, Row& row)
{
    return Decode(bytes.data(), bytes.size(), columns, row) == bytes.size();
}

constexpr uint8_t kTextClass = 1;  // OrderKey's class of texts

// A row being sorted, with the first key's class and key (see OrderKey)
// to settle most comparisons without looking at the row.
struct SortItem {
    uint64_t key = 0;
    uint8_t group = 0;
    uint8_t textLength = 0;  // a text's length when at most 8 (the key holds it all), else 255
    Row* row = nullptr;
};

// The batch's rows in order. The first key's class and key decide where
// they differ, the whole comparison elsewhere; a value without a key
// (NaN) has every row compared whole.
void SortBatch(std::vector<Row>& batch, const std::vector<SortSpec>& keys, std::vector<SortItem>& items)
{
    const Order order{&keys};
    items.resize(batch.size());
    const SortSpec* first = keys.empty() ? nullptr : &keys[0];
    bool keyed = first && first->column >= 0;
    for (size_t i = 0; i < batch.size(); ++i) {
        SortItem& item = items[i];
        item.row = &batch[i];
        if (!keyed) continue;
        if (size_t(first->column) >= item.row->values.size()) {
            keyed = false;
            continue;
        }
        const OwnedValue& v = item.row->values[size_t(first->column)];
        keyed = OrderKey(v.type, v.bytes.data(), v.bytes.size(), item.group, item.key);
        item.textLength = uint8_t(v.bytes.size() <= 8 ? v.bytes.size() : 255);
    }
    if (!keyed) {
        std::sort(items.begin(), items.end(),
                  [&](const SortItem& a, const SortItem& b) { return order.Before(*a.row, *b.row); });
        return;
    }
    const bool descending = first->descending;
    std::sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
        if (a.group != b.group) return (a.group < b.group) != descending;
        if (a.key != b.key) return (a.key < b.key) != descending;
        // Equal keys are equal values, but for texts the key holds only part of.
        const bool whole = a.group != kTextClass || (a.textLength == b.textLength && a.textLength != 255);
        return order.Before(*a.row, *b.row, whole ? 1 : 0);
    });
}

struct State {
    int32_t columnCount = 0;
    int32_t hiddenCount = 0;
    std::vector<std::string> names;
    ListChunk* rows = nullptr;
    int32_t current = -1;
    int32_t decoded = -2;  // the row held in `row`
    Row row;
};

State* Of(dbCursor c) { return static_cast<State*>(c); }

int32_t Count(State& s) { return listChunkCount(s.rows); }

const Row* Current(State& s)
{
    if (s.current < 0 || s.current >= Count(s)) return nullptr;
    if (s.decoded != s.current) {
        std::string bytes;
        if (!readListChunkRow(s.rows, s.current, bytes) || !Decode(bytes, s.columnCount, s.row)) return nullptr;
        s.decoded = s.current;
    }
    return &s.row;
}

extern "C" {

void OcClose(dbCursor c)
{
    State* s = Of(c);
    disposeListChunk(s->rows);
    delete s;
}
int32_t OcColumnCount(dbCursor c) { return Of(c)->columnCount - Of(c)->hiddenCount; }
stringStorage* OcColumnName(dbCursor c, int32_t i)
{
    State* s = Of(c);
    if (i < 0 || i >= s->columnCount - s->hiddenCount) return nullptr;
    const std::string& n = s->names[size_t(i)];
    return string::FromBytes(n.data(), n.size(), kEncodingUTF8).ExtractStringStorage();
}
void OcColumnValue(dbCursor c, int32_t i, void** data, uint8_t* type, int32_t* length)
{
    State* s = Of(c);
    const Row* row = Current(*s);
    if (!row || i < 0 || size_t(i) >= row->values.size()) return;
    const OwnedValue& v = row->values[size_t(i)];
    *data = const_cast<char*>(v.bytes.data());
    *type = uint8_t(v.type);
    *length = int32_t(v.bytes.size());
}
void OcReleaseValue(dbCursor) {}
int32_t OcNextRow(dbCursor c)
{
    State* s = Of(c);
    if (s->current < Count(*s)) ++s->current;
    return s->current < Count(*s) ? 1 : 0;
}
void OcPrevRow(dbCursor c)
{
    State* s = Of(c);
    if (s->current >= 1) --s->current;
}
void OcFirstRow(dbCursor c) { Of(c)->current = 0; }
void OcLastRow(dbCursor c)
{
    State* s = Of(c);
    if (Count(*s) > 0) s->current = Count(*s) - 1;
}
uint8_t OcIsEOF(dbCursor c)
{
    State* s = Of(c);
    return s->current >= Count(*s) || s->current < 0 ? 1 : 0;
}

} // extern "C"

OMBRdbCursorDefinition MakeDefinition()
{
    OMBRdbCursorDefinition d{};
    d.version = 4;
    d.close = OcClose;
    d.columnCount = OcColumnCount;
    d.columnName = OcColumnName;
    d.columnValue = OcColumnValue;
    d.releaseValue = OcReleaseValue;
    d.nextRow = OcNextRow;
    d.prevRow = OcPrevRow;
    d.firstRow = OcFirstRow;
    d.lastRow = OcLastRow;
    d.isEOF = OcIsEOF;
    return d;
}

// Writes the rows into the chunk; false when the chunk cannot take one.
bool WriteRows(ListChunk* chunk, const std::vector<SortItem>& rows)
{
    std::string bytes;
    for (const SortItem& item : rows) {
        Encode(*item.row, bytes);
        if (!appendListChunkRow(chunk, bytes)) return false;
    }
    return true;
}

// One sorted run of the runs chunk read in order: its rows lie one after
// the other in the chunk's data file, read a block at a time.
struct RunHead {
    Row row;
    size_t rowStart = 0;  // where the row's bytes begin in the buffer (it ends at used)
    uint64_t at = 0;   // the file offset of what follows the buffer
    uint64_t end = 0;  // the offset just past the run
    std::string buffer;
    size_t used = 0;   // bytes of the buffer already taken
};

// Moves the next row of the run into h.row; false at the run's end, and
// with *failed set when the file does not give the run's bytes.
bool LoadNext(RandomAccessMechanism* file, size_t block, int32_t columns, RunHead& h, bool* failed)
{
    for (;;) {
        if (const size_t took = Decode(h.buffer.data() + h.used, h.buffer.size() - h.used, columns, h.row)) {
            h.rowStart = h.used;
            h.used += took;
            return true;
        }
        if (h.at >= h.end) {
            if (h.used != h.buffer.size()) *failed = true;
            return false;
        }
        // Keep the part row, then read on: at least a block, or the whole row.
        h.buffer.erase(0, h.used);
        h.used = 0;
        const size_t want = size_t(std::min<uint64_t>(h.end - h.at, std::max(block, h.buffer.size())));
        const size_t had = h.buffer.size();
        h.buffer.resize(had + want);
        uint32_t read = 0;
        if (!file->SeekFromStart(h.at) || !file->ReadData(h.buffer.data() + had, uint32_t(want), &read) ||
            read != want) {
            *failed = true;
            return false;
        }
        h.at += want;
    }
}

} // namespace

int64_t OrderedCursorBudget() { return gBudget; }
void SetOrderedCursorBudget(int64_t bytes) { gBudget = bytes > 0 ? bytes : kDefaultBudget; }

RuntimeObject* BuildOrderedCursor(DatabaseObject* db, RuntimeObject* source, const std::vector<SortSpec>& keys,
                                  int32_t hiddenCount)
{
    static OMBRdbCursorDefinition sDefinition = MakeDefinition();
    DatabaseCursorObject* src = CursorFields(source);
    auto* s = new State;
    s->hiddenCount = hiddenCount;
    const OMBRdbCursorDefinition* defn = src->definition;
    s->columnCount = src->cursor && defn && defn->columnCount ? std::max(defn->columnCount(src->cursor), 0) : 0;
    for (int32_t i = 0; i < s->columnCount; ++i) {
        stringStorage* n = defn->columnName ? defn->columnName(src->cursor, i) : nullptr;
        s->names.push_back(n ? string::Adopt(n).CString() : std::string());
    }
    if (s->hiddenCount > s->columnCount) s->hiddenCount = s->columnCount;
    const Order order{&keys};
    auto before = [&](const Row& a, const Row& b) { return order.Before(a, b); };

    bool failed = false;
    std::vector<Row> batch;
    int64_t used = 0;
    int64_t sequence = 0;
    ListChunk* runs = nullptr;
    std::vector<std::pair<int32_t, int32_t>> runBounds;  // [first, end) rows in `runs`
    std::vector<SortItem> items;
    auto spill = [&] {
        SortBatch(batch, keys, items);
        if (!runs) runs = newListChunk();
        const int32_t first = listChunkCount(runs);
        if (!runs || !WriteRows(runs, items)) failed = true;
        runBounds.emplace_back(first, listChunkCount(runs));
        batch.clear();
        used = 0;
    };
    while (!failed && !cursorEOFGetter(source, 0) && src->cursor) {
        Row row;
        row.sequence = sequence++;
        row.values.reserve(size_t(s->columnCount));
        int64_t bytes = 0;
        for (int32_t i = 0; i < s->columnCount; ++i) {
            row.values.push_back(TakeValue(src, i));
            bytes += int64_t(row.values.back().bytes.size());
        }
        // A row that would pass the budget starts a new batch; a row larger than the budget is kept whole.
        if (!batch.empty() && used + bytes > gBudget) spill();
        used += bytes;
        batch.push_back(std::move(row));
        cursorMoveNext(source);
    }
    s->rows = newListChunk();
    if (!s->rows) failed = true;
    if (!failed && runBounds.empty()) {
        SortBatch(batch, keys, items);
        if (!WriteRows(s->rows, items)) failed = true;
    } else if (!failed) {
        if (!batch.empty()) spill();
        auto after = [&](const RunHead* a, const RunHead* b) { return before(b->row, a->row); };
        std::vector<RunHead> heads(runBounds.size());
        std::priority_queue<RunHead*, std::vector<RunHead*>, decltype(after)> queue(after);
        RandomAccessMechanism* file = getChunkStorage(runs);
        // The read blocks share the budget, within 4 to 64 kB each.
        const size_t block = size_t(std::clamp<int64_t>(gBudget / int64_t(runBounds.size()), 4096, 65536));
        auto offset = [&](int32_t row) {
            return row < listChunkCount(runs) ? uint64_t(getListChunkOffset(runs, row)) : runs->dataLength;
        };
        for (size_t r = 0; r < runBounds.size() && !failed; ++r) {
            heads[r].at = offset(runBounds[r].first);
            heads[r].end = offset(runBounds[r].second);
            if (LoadNext(file, block, s->columnCount, heads[r], &failed)) queue.push(&heads[r]);
        }
        std::string bytes;
        while (!queue.empty() && !failed) {
            RunHead* h = queue.top();
            queue.pop();
            // The row's bytes as its run holds them: what Encode would write again.
            bytes.assign(h->buffer, h->rowStart, h->used - h->rowStart);
            if (!appendListChunkRow(s->rows, bytes)) {
                failed = true;
                break;
            }
            if (LoadNext(file, block, s->columnCount, *h, &failed)) queue.push(h);
        }
    }
    disposeListChunk(runs);
    if (failed && db) SetDatabaseError(db, 204, "Unable to write the sort file");
    return OMBRdbCursorFromDBCursor(s, &sDefinition);
}

} // namespace select_engine
