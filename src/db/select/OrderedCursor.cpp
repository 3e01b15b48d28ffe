// The ORDER BY cursor: reads its whole source, sorts it under a memory
// budget and serves the sorted rows from a ListChunk with random access.
// Rows are encoded once, as they are read, into a batch of the budget's
// size; each full batch is sorted (a radix sort on the first key, then the
// whole order among equal keys) and written as a run into one temporary
// file in large blocks; the runs and the last batch, still in memory, are
// merged once, k ways through a loser tree, into the chunk the rows are
// served from. The first two steps' order keys are prepared once per row. A
// column that names the same field as an earlier one (a sort key by name
// beside the column it names) is held once and not read from the source
// again. The current row is read once per move.
#include <algorithm>
#include <cstring>

#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/ListChunk.h"
#include "db/select/SelectCursors.h"
#include "db/select/SelectValues.h"
#include "files/DataFile.h"

namespace select_engine {
namespace {

constexpr int64_t kDefaultBudget = 640000;
int64_t gBudget = kDefaultBudget;

// Bytes gathered before one write to a file.
constexpr size_t kWriteBlock = 256 * 1024;

// An encoded row: per column its type (2 bytes), length (4) and bytes, all
// big-endian; a column sharing an earlier one's value has none. Equal rows come out latest read first: in a batch the later
// row, in the merge the later run. A view holds where each column's head
// lies.
constexpr size_t kHeadBytes = 6;

uint64_t GetBigEndian(const char* in, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(in[i]);
    return v;
}

void PutColumnHead(char* out, int32_t type, uint32_t length)
{
    const uint16_t t = __builtin_bswap16(uint16_t(type));
    const uint32_t n = __builtin_bswap32(length);
    std::memcpy(out, &t, 2);
    std::memcpy(out + 2, &n, 4);
}

struct Value {
    int32_t type;
    const char* data;
    size_t length;
};

struct RowView {
    const char* row = nullptr;
    const uint32_t* heads = nullptr;  // each column's head, from the row's start
    Value At(size_t column) const
    {
        const char* h = row + heads[column];
        uint16_t t;
        uint32_t n;
        std::memcpy(&t, h, 2);
        std::memcpy(&n, h + 2, 4);
        return Value{int32_t(__builtin_bswap16(t)), h + kHeadBytes, __builtin_bswap32(n)};
    }
};

// Per column, the earlier column whose value it shares (a column naming the
// same field), or -1. A shared value is held once: the row's bytes hold the
// other columns only.
using Copies = std::vector<int32_t>;

// Finds the column heads of the row at the start of [bytes, bytes + size);
// the bytes it takes, 0 when they do not hold a whole row.
size_t Parse(const char* bytes, size_t size, const Copies& copies, uint32_t* heads)
{
    size_t at = 0;
    for (size_t c = 0; c < copies.size(); ++c) {
        if (copies[c] >= 0) {
            heads[c] = heads[copies[c]];
            continue;
        }
        if (size - at < kHeadBytes) return 0;
        const uint64_t length = GetBigEndian(bytes + at + 2, 4);
        if (size - at - kHeadBytes < length) return 0;
        heads[c] = uint32_t(at);
        at += kHeadBytes + size_t(length);
    }
    return at;
}

int Compare(const Value& a, const Value& b) { return CompareValues(a.type, a.data, a.length, b.type, b.data, b.length); }

constexpr uint8_t kTextClass = 1;  // OrderKey's class of texts

// Two texts whose bytes before `from` are equal, in the collation's order:
// the first differing byte's weight, then the shorter first.
int CompareTextFrom(const Value& a, const Value& b, size_t from)
{
    const auto* pa = reinterpret_cast<const uint8_t*>(a.data);
    const auto* pb = reinterpret_cast<const uint8_t*>(b.data);
    const size_t n = std::min(a.length, b.length);
    size_t i = from;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, pa + i, 8);
        std::memcpy(&y, pb + i, 8);
        if (x != y) {
            i += size_t(__builtin_ctzll(x ^ y)) / 8;
            return CollationWeight(pa[i]) < CollationWeight(pb[i]) ? -1 : 1;
        }
    }
    for (; i < n; ++i)
        if (pa[i] != pb[i]) return CollationWeight(pa[i]) < CollationWeight(pb[i]) ? -1 : 1;
    return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

// One step of the order: a column, descending or not. The keys come first,
// then every other column ascending: the whole-row tie-break. A column is
// left out where it or a column naming the same field came before: it is
// known to be equal by then.
struct OrderStep {
    size_t column;
    bool descending;
};

// The order keys (see OrderKey) of a row's first steps: they settle most
// comparisons without looking at the row.
constexpr size_t kPreparedSteps = 2;
struct Prepared {
    uint64_t key[kPreparedSteps] = {};
    uint64_t more = 0;  // a text first step: the weights of its bytes 8 to 15
    uint8_t group[kPreparedSteps] = {};
    bool keyed = false;  // false when a value has no key (NaN)
    uint32_t row = 0;    // in a batch being sorted: the row's index
};

struct Order {
    std::vector<OrderStep> steps;

    Order(const std::vector<SortSpec>& keys, const Copies& copies)
    {
        const size_t columns = copies.size();
        auto root = [&](size_t c) { return copies[c] >= 0 ? size_t(copies[c]) : c; };
        std::vector<bool> done(columns);
        auto add = [&](size_t c, bool descending) {
            if (done[root(c)]) return;
            done[root(c)] = true;
            steps.push_back(OrderStep{c, descending});
        };
        for (const SortSpec& key : keys)
            if (key.column >= 0 && size_t(key.column) < columns) add(size_t(key.column), key.descending);
        for (size_t c = 0; c < columns; ++c) add(c, false);
    }
    // -1, 0, 1 over the steps from the one given on.
    int CompareFrom(const RowView& a, const RowView& b, size_t from) const
    {
        for (size_t i = from; i < steps.size(); ++i) {
            int c = Compare(a.At(steps[i].column), b.At(steps[i].column));
            if (steps[i].descending) c = -c;
            if (c) return c;
        }
        return 0;
    }
    // a before b; aLater: a was read after b, which puts it first among equal rows.
    bool Before(const RowView& a, const RowView& b, bool aLater, size_t from = 0) const
    {
        const int c = CompareFrom(a, b, from);
        return c < 0 || (c == 0 && aLater);
    }
    // The same order, the prepared keys first.
    bool Before(const Prepared& pa, const RowView& a, const Prepared& pb, const RowView& b, bool aLater) const
    {
        if (!pa.keyed || !pb.keyed) return Before(a, b, aLater);
        const size_t n = std::min(kPreparedSteps, steps.size());
        for (size_t i = 0; i < n; ++i) {
            const bool descending = steps[i].descending;
            if (pa.group[i] != pb.group[i]) return (pa.group[i] < pb.group[i]) != descending;
            if (pa.key[i] != pb.key[i]) return (pa.key[i] < pb.key[i]) != descending;
            // Equal keys are equal values, but for texts the keys hold only the first 8
            // bytes (16 for the first step); equal weights are equal bytes.
            if (pa.group[i] == kTextClass) {
                size_t known = 8;
                if (i == 0) {
                    if (pa.more != pb.more) return (pa.more < pb.more) != descending;
                    known = 16;
                }
                const Value va = a.At(steps[i].column), vb = b.At(steps[i].column);
                if (va.length > known || vb.length > known || va.length != vb.length) {
                    const int c = CompareTextFrom(va, vb, std::min<size_t>({known, va.length, vb.length}));
                    if (c) return (c < 0) != descending;
                }
            }
        }
        return Before(a, b, aLater, n);
    }
    Prepared Prepare(const RowView& row) const
    {
        Prepared p;
        const size_t n = std::min(kPreparedSteps, steps.size());
        for (size_t i = 0; i < n; ++i) {
            const Value v = row.At(steps[i].column);
            if (!OrderKey(v.type, v.data, v.length, p.group[i], p.key[i])) return p;
            if (i == 0 && p.group[0] == kTextClass)
                for (size_t b = 8; b < 16; ++b)
                    p.more = (p.more << 8) | (b < v.length ? CollationWeight(uint8_t(v.data[b])) : 0);
        }
        p.keyed = true;
        return p;
    }
};

// The rows read since the last run, encoded one after the other.
struct Batch {
    int32_t columns = 0;
    Copies copies;
    std::string bytes;
    std::vector<uint32_t> starts;  // each row's offset in bytes
    std::vector<uint32_t> heads;   // columns per row: each column's head from the row's start
    int64_t used = 0;              // bytes of values, what the budget counts

    RowView View(size_t row) const { return RowView{bytes.data() + starts[row], heads.data() + row * size_t(columns)}; }
    size_t End(size_t row) const { return row + 1 < starts.size() ? starts[row + 1] : bytes.size(); }
    size_t Rows() const { return starts.size(); }
    void Clear()
    {
        bytes.clear();
        starts.clear();
        heads.clear();
        used = 0;
    }

    // Appends the source's current row; the bytes of its values.
    int64_t Append(DatabaseCursorObject* source)
    {
        const size_t start = bytes.size();
        starts.push_back(uint32_t(start));
        const size_t firstHead = heads.size();
        int64_t valueBytes = 0;
        for (int32_t i = 0; i < columns; ++i) {
            const size_t at = bytes.size();
            heads.push_back(uint32_t(at - start));
            if (const int32_t same = copies[size_t(i)]; same >= 0) {
                // The same field's value, already in this row.
                heads.back() = heads[firstHead + size_t(same)];
                continue;
            }
            EngineValue value(source, i, kDBTypeNative);
            int32_t type = kDBTypeNull;
            const char* data = nullptr;
            size_t length = 0;
            if (value.Present()) {
                type = value.Type();
                if (type == kDBTypeString) {
                    // The engine's own string, read in place.
                    type = kDBTypeText;
                    if (const auto* text = static_cast<const stringStorage*>(value.Data())) {
                        data = reinterpret_cast<const char*>(text->buffer + 1);
                        length = text->length;
                    }
                } else if (value.Data() && value.Length() > 0) {
                    data = static_cast<const char*>(value.Data());
                    length = size_t(value.Length());
                }
            }
            bytes.resize(at + kHeadBytes + length);
            PutColumnHead(bytes.data() + at, type, uint32_t(length));
            if (length) std::memcpy(bytes.data() + at + kHeadBytes, data, length);
            valueBytes += int64_t(length);
        }
        used += valueBytes;
        return valueBytes;
    }

    // Keeps only the last row, moved to the front.
    void KeepLast()
    {
        const size_t last = Rows() - 1;
        bytes.erase(0, starts[last]);
        std::vector<uint32_t> lastHeads(heads.end() - columns, heads.end());
        starts.assign(1, 0);
        heads = std::move(lastHeads);
    }
};

// A row of a batch being sorted: its prepared keys and its index.
using SortItem = Prepared;

// The first step's prepared key as 17 digits of a number in the step's
// order (d = 0 the lowest): the text bytes 8 to 15, the key, the class.
uint8_t Digit(const Prepared& p, int d, bool descending)
{
    const uint8_t v = d < 8 ? uint8_t(p.more >> (8 * d)) : d < 16 ? uint8_t(p.key[0] >> (8 * (d - 8))) : p.group[0];
    return descending ? uint8_t(~v) : v;
}

bool SameFirstKey(const Prepared& a, const Prepared& b)
{
    return a.group[0] == b.group[0] && a.key[0] == b.key[0] && a.more == b.more;
}

// The batch's first n rows in order, as indexes into it. With every row
// keyed, a stable radix sort on the first step's key (a digit that is the
// same in every row costs one count) orders all but the rows whose keys are
// equal, which are then sorted by the whole order; it gives what sorting by
// the whole order gives.
void SortBatch(const Batch& batch, size_t n, const Order& order, std::vector<SortItem>& items,
               std::vector<SortItem>& spare)
{
    items.resize(n);
    bool keyed = !order.steps.empty();
    for (size_t i = 0; i < items.size(); ++i) {
        items[i] = order.Prepare(batch.View(i));
        items[i].row = uint32_t(i);
        keyed = keyed && items[i].keyed;
    }
    auto before = [&](const SortItem& a, const SortItem& b) {
        return order.Before(a, batch.View(a.row), b, batch.View(b.row), a.row > b.row);
    };
    if (!keyed || n < 64) {
        std::sort(items.begin(), items.end(), before);
        return;
    }
    const bool descending = order.steps[0].descending;
    spare.resize(n);
    // Every digit's counts in one pass over the rows.
    std::vector<uint32_t> counts(17 * 256);
    for (const SortItem& item : items)
        for (int d = 0; d < 17; ++d) ++counts[size_t(d) * 256 + Digit(item, d, descending)];
    for (int d = 0; d < 17; ++d) {
        uint32_t* count = counts.data() + size_t(d) * 256;
        if (count[Digit(items[0], d, descending)] == n) continue;
        uint32_t at = 0;
        for (int b = 0; b < 256; ++b) {
            const uint32_t here = count[b];
            count[b] = at;
            at += here;
        }
        for (const SortItem& item : items) spare[count[Digit(item, d, descending)]++] = item;
        items.swap(spare);
    }
    for (size_t from = 0; from < n;) {
        size_t to = from + 1;
        while (to < n && SameFirstKey(items[from], items[to])) ++to;
        if (to - from > 1) std::sort(items.begin() + ptrdiff_t(from), items.begin() + ptrdiff_t(to), before);
        from = to;
    }
}

// Rows gathered for the chunk and written to it a block at a time.
struct ChunkWriter {
    ListChunk* chunk = nullptr;
    std::string bytes;
    std::vector<uint32_t> lengths;
    bool failed = false;

    void Add(const char* row, size_t length)
    {
        if (length > UINT32_MAX) {
            failed = true;
            return;
        }
        bytes.append(row, length);
        lengths.push_back(uint32_t(length));
        if (bytes.size() >= kWriteBlock) Flush();
    }
    void Flush()
    {
        if (!failed && !lengths.empty() &&
            !appendListChunkRows(chunk, bytes.data(), lengths.data(), int32_t(lengths.size())))
            failed = true;
        bytes.clear();
        lengths.clear();
    }
};

// The sorted runs, one after the other in one temporary file.
struct RunFile {
    RandomAccessMechanism* file = nullptr;
    uint64_t length = 0;
    std::vector<std::pair<uint64_t, uint64_t>> runs;  // [start, end) of each
    std::string buffer;
    bool failed = false;

    ~RunFile() { delete file; }
    void Flush()
    {
        if (!failed && !buffer.empty()) {
            if (!file->WriteData(buffer.data(), uint32_t(buffer.size()))) failed = true;
            length += buffer.size();
        }
        buffer.clear();
    }
    void Write(const Batch& batch, const std::vector<SortItem>& items)
    {
        if (!file && !failed) {
            long error = 0;
            file = DataFile::CreateTemporaryFile(&error);
            if (!file) failed = true;
        }
        const uint64_t start = length + buffer.size();
        for (const SortItem& item : items) {
            if (failed) return;
            const size_t from = batch.starts[item.row];
            buffer.append(batch.bytes, from, batch.End(item.row) - from);
            if (buffer.size() >= kWriteBlock) Flush();
        }
        runs.emplace_back(start, length + buffer.size());
    }
};

// One run read in order, a block at a time, with its current row.
// The last batch is merged from memory, as one more run: its sorted items.
struct RunHead {
    uint64_t at = 0;   // the file offset of what follows the buffer
    uint64_t end = 0;  // the offset just past the run
    std::string buffer;
    size_t rowStart = 0, rowEnd = 0;  // the current row in the buffer
    std::vector<uint32_t> heads;
    const Batch* batch = nullptr;  // a run in memory: the batch and its order
    const std::vector<SortItem>* items = nullptr;
    size_t next = 0;
    // The current row.
    const char* row = nullptr;
    size_t rowLength = 0;
    const uint32_t* rowHeads = nullptr;
    Prepared prepared;
    bool done = false;

    RowView View() const { return RowView{row, rowHeads}; }
};

// Moves to the run's next row; done at its end, and false when the file
// does not give the run's bytes.
bool LoadNext(RandomAccessMechanism* file, size_t block, const Copies& columns, const Order& order, RunHead& h)
{
    if (h.batch) {
        if (h.next == h.items->size()) {
            h.done = true;
            return true;
        }
        h.prepared = (*h.items)[h.next++];
        const size_t start = h.batch->starts[h.prepared.row];
        h.row = h.batch->bytes.data() + start;
        h.rowLength = h.batch->End(h.prepared.row) - start;
        h.rowHeads = h.batch->heads.data() + size_t(h.prepared.row) * columns.size();
        return true;
    }
    for (;;) {
        if (const size_t took = Parse(h.buffer.data() + h.rowEnd, h.buffer.size() - h.rowEnd, columns, h.heads.data())) {
            h.rowStart = h.rowEnd;
            h.rowEnd += took;
            h.row = h.buffer.data() + h.rowStart;
            h.rowLength = took;
            h.rowHeads = h.heads.data();
            h.prepared = order.Prepare(h.View());
            return true;
        }
        if (h.at >= h.end) {
            h.done = true;
            return h.rowEnd == h.buffer.size();
        }
        // Keep the part row, then read on: at least a block, or the whole row.
        h.buffer.erase(0, h.rowEnd);
        h.rowStart = h.rowEnd = 0;
        const size_t want = size_t(std::min<uint64_t>(h.end - h.at, std::max(block, h.buffer.size())));
        const size_t had = h.buffer.size();
        h.buffer.resize(had + want);
        uint32_t read = 0;
        if (!file->SeekFromStart(h.at) || !file->ReadData(h.buffer.data() + had, uint32_t(want), &read) ||
            read != want) {
            h.done = true;
            return false;
        }
        h.at += want;
    }
}

// Merges the runs into the writer's chunk through a loser tree: each inner
// node holds the run that lost there, node 0 the winner.
bool MergeRuns(RunFile& runs, const Batch& last, const std::vector<SortItem>& lastItems, const Copies& columns,
               const Order& order, ChunkWriter& out)
{
    const size_t onDisk = runs.runs.size(), k = onDisk + 1;
    std::vector<RunHead> heads(k);
    // The read blocks share what the last batch leaves of the budget, within 4 to 64 kB each.
    const int64_t left = std::max<int64_t>(gBudget - last.used, 0);
    const size_t block = size_t(std::clamp<int64_t>(left / int64_t(onDisk), 4096, 65536));
    for (size_t r = 0; r < k; ++r) {
        if (r == onDisk) {
            heads[r].batch = &last;  // the latest rows: the last run
            heads[r].items = &lastItems;
        } else {
            heads[r].at = runs.runs[r].first;
            heads[r].end = runs.runs[r].second;
            heads[r].heads.resize(columns.size() + 1);
        }
        if (!LoadNext(runs.file, block, columns, order, heads[r])) return false;
    }
    auto beats = [&](int a, int b) {
        const RunHead& x = heads[size_t(a)];
        const RunHead& y = heads[size_t(b)];
        if (x.done || y.done) return !x.done;
        return order.Before(x.prepared, x.View(), y.prepared, y.View(), a > b);
    };
    std::vector<int> tree(k, -1);
    auto adjust = [&](int s) {
        for (size_t t = (size_t(s) + k) / 2; t > 0; t /= 2) {
            if (tree[t] < 0) {
                tree[t] = s;  // while building: waits for the other side's winner
                return;
            }
            if (beats(tree[t], s)) std::swap(tree[t], s);
        }
        tree[0] = s;
    };
    for (size_t r = 0; r < k; ++r) adjust(int(r));
    while (!out.failed) {
        const int w = tree[0];
        RunHead& h = heads[size_t(w)];
        if (h.done) break;
        out.Add(h.row, h.rowLength);
        if (!LoadNext(runs.file, block, columns, order, h)) return false;
        adjust(w);
    }
    return true;
}

// Rows are served from a window of consecutive rows read in one go.
constexpr size_t kWindowBytes = 64 * 1024;

struct State {
    int32_t columnCount = 0;
    int32_t hiddenCount = 0;
    Copies copies;
    std::vector<std::string> names;
    ListChunk* rows = nullptr;
    int32_t current = -1;
    int32_t windowFirst = 0;  // the window holds rows windowFirst .. + offsets.size() - 2
    std::string window;
    std::vector<uint32_t> offsets;
    int32_t parsed = -2;  // the row whose column heads `heads` holds
    std::vector<uint32_t> heads;
};

State* Of(dbCursor c) { return static_cast<State*>(c); }

int32_t Count(State& s) { return listChunkCount(s.rows); }

bool InWindow(const State& s, int32_t row)
{
    return !s.offsets.empty() && row >= s.windowFirst && size_t(row - s.windowFirst) + 1 < s.offsets.size();
}

bool ReadWindow(State& s, int32_t first)
{
    s.parsed = -2;
    if (!readListChunkRows(s.rows, first, kWindowBytes, s.window, s.offsets)) {
        s.offsets.clear();
        return false;
    }
    s.windowFirst = first;
    return true;
}

// The current row's start, its column heads found.
const char* Current(State& s)
{
    if (s.current < 0 || s.current >= Count(s)) return nullptr;
    if (!InWindow(s, s.current)) {
        // Moving back reads the rows before the current one too.
        const bool back = !s.offsets.empty() && s.current < s.windowFirst;
        if (!ReadWindow(s, back ? std::max(0, s.current - 255) : s.current)) return nullptr;
        if (!InWindow(s, s.current) && !ReadWindow(s, s.current)) return nullptr;
    }
    const size_t at = s.offsets[size_t(s.current - s.windowFirst)];
    const size_t end = s.offsets[size_t(s.current - s.windowFirst) + 1];
    if (s.parsed != s.current) {
        s.heads.resize(size_t(s.columnCount) + 1);
        if (Parse(s.window.data() + at, end - at, s.copies, s.heads.data()) != end - at) return nullptr;
        s.parsed = s.current;
    }
    return s.window.data() + at;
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
    const char* row = i >= 0 && i < s->columnCount ? Current(*s) : nullptr;
    if (!row) return;
    const Value v = RowView{row, s->heads.data()}.At(size_t(i));
    *data = const_cast<char*>(v.data);
    *type = uint8_t(v.type);
    *length = int32_t(v.length);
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

} // namespace

int64_t OrderedCursorBudget() { return gBudget; }
void SetOrderedCursorBudget(int64_t bytes) { gBudget = bytes > 0 ? bytes : kDefaultBudget; }

RuntimeObject* BuildOrderedCursor(DatabaseObject* db, RuntimeObject* source, const std::vector<SortSpec>& keys,
                                  int32_t hiddenCount, const std::vector<int32_t>& sameAs)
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
    // Each shared value points at the first column of its field.
    s->copies.assign(size_t(s->columnCount), -1);
    for (size_t c = 0; c < s->copies.size() && c < sameAs.size(); ++c)
        if (sameAs[c] >= 0 && size_t(sameAs[c]) < c) s->copies[c] = s->copies[size_t(sameAs[c])] >= 0 ? s->copies[size_t(sameAs[c])] : sameAs[c];
    const Order order(keys, s->copies);

    Batch batch;
    batch.columns = s->columnCount;
    batch.copies = s->copies;
    RunFile runs;
    std::vector<SortItem> items, spare;
    bool failed = false;
    while (!failed && !cursorEOFGetter(source, 0) && src->cursor) {
        const int64_t bytes = batch.Append(src);
        if (batch.bytes.size() > UINT32_MAX) {
            failed = true;  // a batch the chunk's 32-bit offsets cannot reach
            break;
        }
        // A row that passes the budget starts a new batch; a row larger than the budget is kept whole.
        if (batch.Rows() > 1 && batch.used > gBudget) {
            SortBatch(batch, batch.Rows() - 1, order, items, spare);
            runs.Write(batch, items);
            if (runs.failed) failed = true;
            batch.KeepLast();
            batch.used = bytes;
        }
        cursorMoveNext(source);
    }
    s->rows = newListChunk();
    ChunkWriter out;
    out.chunk = s->rows;
    if (!s->rows) failed = true;
    if (!failed) {
        SortBatch(batch, batch.Rows(), order, items, spare);
        if (runs.runs.empty()) {
            for (const SortItem& item : items) {
                const size_t from = batch.starts[item.row];
                out.Add(batch.bytes.data() + from, batch.End(item.row) - from);
            }
        } else {
            runs.Flush();
            if (runs.failed || !MergeRuns(runs, batch, items, s->copies, order, out)) failed = true;
        }
        out.Flush();
        if (out.failed) failed = true;
    }
    if (failed && db) SetDatabaseError(db, 204, "Unable to write the sort file");
    return OMBRdbCursorFromDBCursor(s, &sDefinition);
}

} // namespace select_engine
