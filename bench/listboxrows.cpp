// The Listbox pane's rows against plain containers doing the same jobs:
// rows appended one by one at 10^4 and 10^6 (each a row record and its
// column-0 cell, as a vector of owned rows holding an owned cell), a row
// inserted at the top and removed again under 10^4 and 10^6 rows (one block
// move each way, as a vector's insert and erase), the whole text of 10^5
// rows x 4 columns read (against the same appends into a std::string), a
// 10 MB tab- and CR-separated text assigned (against memchr splitting into
// the same records), and the cells of a bound list read through the
// provider's and tuples' methods (against direct calls of the same getters).
#include <benchmark/benchmark.h>

#include <ombrix/listbox.h>
#include <ombrix/objects.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/DataBindClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "listbox/ListboxControl.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "listbox/RuntimeListbox.h"

namespace {

// Each job is timed as a pair: an _Ours function drives a RuntimeListbox, and its _Ref partner
// does the same to RefRow and RefCell records or calls the getters directly. The two sides of a
// pair work on equal text, so the difference in time comes from how rows are stored and reached.
// The unbound benchmarks make a bare list, fill it through its own methods and end with Close. The
// bound pair shares the two runtime classes that NewClass builds: a provider whose GetRow makes a
// tuple, and the tuple that answers for its fields.
constexpr Rect kBounds{0, 0, 400, 300};

// The reference's records hold what the list's records hold (a cell: its
// text, style, picture, tag, help tag, type, check state, alignment, offset,
// font size, text bounds and four borders), owned the plain way: a row owns
// its first cell, a cell the next.
struct RefCell {
    // Owning the next cell makes a row's cells a singly linked chain: destroying the first cell
    // destroys the ones after it.
    std::unique_ptr<RefCell> next;
    uint32_t style = 0;
    string text;
    void* picture = nullptr;
    uint8_t column = 0, type = 0;
    int32_t checkState = 0, alignment = 0, alignmentOffset = 0;
    int16_t fontSize = 0;
    Rect textBounds{-1, -1, -1, -1};
    void* tag = nullptr;
    string helpTag;
    int32_t borders[4] = {0, 0, 0, 0};
};
// Equal size keeps the memory traffic comparable. A field added to CellEntry that changes its size
// stops the build here until RefCell is brought into line.
static_assert(sizeof(RefCell) == sizeof(CellEntry));
// The vector holds pointers to these records, so inserting or erasing a row moves one pointer per
// row below it and leaves the records where they are.
struct RefRow {
    int16_t state = -1;
    int16_t indent = 0;
    std::unique_ptr<RefCell> cells;
    void* tag = nullptr;
};

// Built once and shared, so neither side pays for making the text from a literal on every append.
const string& RowText()
{
    static const string text("a row of the list");
    return text;
}

// Every iteration starts from a new, empty list, so the growth of the row storage is part of the
// measured time.
void BM_ListboxAddRow_Ours(benchmark::State& state)
{
    const long n = long(state.range(0));
    for (auto _ : state) {
        auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
        for (long i = 0; i < n; ++i) list->AddRowOrParent(RowText(), kRowPlain);
        benchmark::DoNotOptimize(list->GetCount());
        // Closing a list of up to 10^6 rows would swamp the cost of the appends, so it is kept off
        // the clock; the reference does the same with its clear.
        state.PauseTiming();
        list->Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListboxAddRow_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ListboxAddRow_Ref(benchmark::State& state)
{
    const long n = long(state.range(0));
    for (auto _ : state) {
        // Nothing is reserved, so the vector reallocates as it grows, in step with a list that is
        // not told its final size either.
        std::vector<std::unique_ptr<RefRow>> rows;
        for (long i = 0; i < n; ++i) {
            auto row = std::make_unique<RefRow>();
            row->cells = std::make_unique<RefCell>();
            row->cells->text = RowText();
            rows.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(rows.size());
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListboxAddRow_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ListboxInsertRowAtTop_Ours(benchmark::State& state)
{
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    for (long i = 0; i < state.range(0); ++i) list->AddRowOrParent(RowText(), kRowPlain);
    for (auto _ : state) {
        // Insert and remove are paired so that the row count is the same at the start of every
        // iteration, however many the library decides to run.
        list->InsertRowOrParent(0, RowText(), 0, kRowPlain);
        list->RemoveItem(0);
    }
    list->Close();
}
BENCHMARK(BM_ListboxInsertRowAtTop_Ours)->Arg(10000)->Arg(1000000);

void BM_ListboxInsertRowAtTop_Ref(benchmark::State& state)
{
    std::vector<std::unique_ptr<RefRow>> rows;
    // These rows get no cells: only their pointers are moved, so their content has no part in the
    // cost. The row inserted in the loop does get a cell with text, as the list's does.
    for (long i = 0; i < state.range(0); ++i) rows.push_back(std::make_unique<RefRow>());
    for (auto _ : state) {
        auto row = std::make_unique<RefRow>();
        row->cells = std::make_unique<RefCell>();
        row->cells->text = RowText();
        rows.insert(rows.begin(), std::move(row));
        rows.erase(rows.begin());
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ListboxInsertRowAtTop_Ref)->Arg(10000)->Arg(1000000);

// 10^5 rows of 4 fields, tab-separated, CR-ended.
std::string Grid(long rows, long columns, size_t fieldLength)
{
    std::string text;
    const std::string field(fieldLength, 'x');
    for (long r = 0; r < rows; ++r) {
        // Separators go before every row and field but the first, so the text ends without one.
        // Grid(2, 2, 1) gives x, tab, x, CR, x, tab, x.
        if (r) text += '\r';
        for (long c = 0; c < columns; ++c) {
            if (c) text += '\t';
            text += field;
        }
    }
    return text;
}

// The bytes are taken by length, not up to a terminator, and declared as UTF-8.
string AsString(const std::string& s) { return string::FromBytes(s.data(), s.size(), kEncodingUTF8); }

void BM_ListboxReadAllText_Ours(benchmark::State& state)
{
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    // The list is filled once, outside the loop; 4 fields of 8 bytes and 3 tabs make 35 bytes a
    // row, so with the CRs between rows the source text is 3,599,999 bytes.
    list->SetAllText(AsString(Grid(100000, 4, 8)), false);
    for (auto _ : state) benchmark::DoNotOptimize(list->GetText(1, -1, -1).Length());
    list->Close();
}
BENCHMARK(BM_ListboxReadAllText_Ours)->Unit(benchmark::kMillisecond);

void BM_ListboxReadAllText_Ref(benchmark::State& state)
{
    std::vector<std::unique_ptr<RefRow>> rows;
    for (long r = 0; r < 100000; ++r) {
        auto row = std::make_unique<RefRow>();
        // link is the pointer that the next cell goes into: first the row's own, then the next of
        // the cell just made. The chain comes out in column order with no special case for the
        // first cell.
        std::unique_ptr<RefCell>* link = &row->cells;
        for (uint8_t c = 0; c < 4; ++c) {
            *link = std::make_unique<RefCell>();
            (*link)->column = c;
            (*link)->text = string("xxxxxxxx");
            link = &(*link)->next;
        }
        rows.push_back(std::move(row));
    }
    for (auto _ : state) {
        std::string out;
        for (const auto& row : rows) {
            // An empty buffer stands for "first row". That holds because the first row has text;
            // with an empty first row its CR would be left out.
            if (!out.empty()) out += '\r';
            for (const RefCell* cell = row->cells.get(); cell; cell = cell->next.get()) {
                if (cell->column) out += '\t';
                out.append(cell->text.CString(), size_t(cell->text.Length()));
            }
        }
        // The result is turned into a framework string inside the timing, since the list's GetText
        // also returns one.
        benchmark::DoNotOptimize(AsString(out).Length());
    }
}
BENCHMARK(BM_ListboxReadAllText_Ref)->Unit(benchmark::kMillisecond);

// About 10 MB: 2^18 lines of 4 fields of 9 bytes.
const string& BigText()
{
    // Each line is 4 x 9 bytes and 3 tabs, 39 in all; with a CR between lines the text comes to
    // 262144 x 40 - 1 = 10,485,759 bytes.
    static const string text = AsString(Grid(262144, 4, 9));
    return text;
}

void BM_ListboxSetAllText_Ours(benchmark::State& state)
{
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    for (auto _ : state) {
        // From the second iteration on, the assignment also replaces the rows left by the one
        // before.
        list->SetAllText(BigText(), false);
        benchmark::DoNotOptimize(list->GetCount());
    }
    list->Close();
    state.SetBytesProcessed(state.iterations() * BigText().Length());
}
BENCHMARK(BM_ListboxSetAllText_Ours)->Unit(benchmark::kMillisecond);

void BM_ListboxSetAllText_Ref(benchmark::State& state)
{
    std::vector<std::unique_ptr<RefRow>> rows;
    for (auto _ : state) {
        // Cleared inside the timing, to match the list, which has the previous rows to replace as
        // well.
        rows.clear();
        const char* p = BigText().CString();
        const char* end = p + BigText().Length();
        // Null is never followed: rowStart is true for the first field, and that branch sets tail
        // before a later field links to it.
        RefCell* tail = nullptr;
        bool rowStart = true;
        while (p < end) {
            const char* tab = static_cast<const char*>(memchr(p, '\t', size_t(end - p)));
            const char* cr = static_cast<const char*>(memchr(p, '\r', size_t(end - p)));
            // The field ends at the nearer separator, or at the end of the text when neither is
            // left. Two separators in a row give a cell with empty text.
            const char* stop = std::min(tab ? tab : end, cr ? cr : end);
            auto cell = std::make_unique<RefCell>();
            cell->text = string::FromBytes(p, size_t(stop - p), kEncodingUTF8);
            // Taken before the move, which leaves the unique_ptr empty.
            RefCell* made = cell.get();
            if (rowStart) {
                rows.push_back(std::make_unique<RefRow>());
                rows.back()->cells = std::move(cell);
            } else {
                tail->next = std::move(cell);
            }
            tail = made;
            // Only a CR starts a new row. For "a, tab, b, CR, c" the stops are tab, CR and end, so
            // a opens row 0, b is chained to a, and c opens row 1. At the end of the text with no
            // CR found, cr is null and the comparison is false.
            rowStart = stop == cr;
            // Steps over the separator. After the last field p lies past end and the loop stops; a
            // CR as the very last byte leaves p equal to end and adds no empty row.
            p = stop + 1;
        }
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(state.iterations() * BigText().Length());
}
BENCHMARK(BM_ListboxSetAllText_Ref)->Unit(benchmark::kMillisecond);

// ---- A bound list: a provider of 10^3 rows of 4 fields as compiled code writes one.

struct Tuple {
    // The header must stay the first member: ProviderGetRow casts the RuntimeObject pointer to a
    // Tuple pointer.
    RuntimeObject header;
    int32_t row;
};

// Both bound benchmarks wrap their row number at this same 1000; change them together.
int32_t ProviderGetCount(RuntimeObject*) { return 1000; }
RuntimeClass* TupleClass();
// Makes a new tuple on each call and hands its reference to the caller, who has to unlock it.
RuntimeObject* ProviderGetRow(RuntimeObject*, int32_t row)
{
    RuntimeObject* t = RuntimeNewObject(TupleClass());
    reinterpret_cast<Tuple*>(t)->row = row;
    return t;
}
// Serves as both the add and the remove method. The provider's data never changes, so it has no
// receivers to keep.
void ProviderNotify(RuntimeObject*, RuntimeObject*) {}
int32_t TupleFieldCount(RuntimeObject*) { return 4; }
// The row and field asked for make no difference: each cell reads the same text, which keeps the
// cost of producing it constant.
stringStorage* TupleGetIndString(RuntimeObject*, int32_t)
{
    static const string field("field");
    // The storage is taken out of a temporary copy, so the static string keeps its own and the
    // caller gets one to release.
    return string(field).ExtractStringStorage();
}

RuntimeClass* NewClass(const char* name, int32_t size, std::vector<RuntimeClass*> interfaces,
                       std::vector<std::pair<const char*, RuntimeCode>> methods)
{
    // The table sizes are fixed here, from the same two vectors that the loops below walk, so each
    // entry has its slot.
    RuntimeClass* cls = RuntimeNewClass(nullptr, int32_t(methods.size()), int32_t(interfaces.size()), 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = size;
    for (size_t i = 0; i < methods.size(); ++i) {
        cls->methods.entries[i].name = StringFromCString(methods[i].first);
        cls->methods.entries[i].function = methods[i].second;
    }
    for (size_t i = 0; i < interfaces.size(); ++i) cls->interfaces[i].interface = interfaces[i];
    return cls;
}

template <class F>
RuntimeCode Code(F* f)
{
    // The cast drops the signature, so the compiler cannot check an entry against the way it is
    // called; each function must match its method's parameters and result exactly.
    return reinterpret_cast<RuntimeCode>(f);
}

RuntimeClass* TupleClass()
{
    // A static, so every tuple shares one class and only the first call pays for building it. The
    // instance size is that of Tuple, which leaves room for row after the header.
    static RuntimeClass* cls =
        NewClass("BenchTuple", sizeof(Tuple), {PluginLookupObjectDefinition(TupleInterfaceClass())},
                 {{"Open", nullptr}, {"FieldCount", Code(&TupleFieldCount)}, {"getIndString", Code(&TupleGetIndString)}});
    return cls;
}

RuntimeClass* ProviderClass()
{
    static RuntimeClass* cls = NewClass(
        "BenchProvider", sizeof(RuntimeObject),
        {PluginLookupObjectDefinition(ListDataProviderClass()), PluginLookupObjectDefinition(ListDataNotifierClass())},
        {{"Open", nullptr},
         {"GetCount", Code(&ProviderGetCount)},
         {"GetRow", Code(&ProviderGetRow)},
         {"addListDataNotificationReceiver", Code(&ProviderNotify)},
         {"removeListDataNotificationReceiver", Code(&ProviderNotify)}});
    return cls;
}

void BM_ListboxBoundCellRead_Ours(benchmark::State& state)
{
    // The classes as an application makes them, bases first.
    for (ObjectDefinition* defn : {ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
    RuntimeObject* object = RuntimeNewObject(PluginLookupObjectDefinition(ListboxClass()));
    auto* pane = new RuntimeListbox(AsListboxObject(object), nullptr, 0, kBounds);
    // The object and its pane are joined by hand before the binding, since listBind and
    // listGetCell are given only the object.
    AsListboxObject(object)->control.mImp = pane;
    RuntimeObject* provider = RuntimeNewObject(ProviderClass());
    listBind(object, provider);
    int32_t row = 0;
    for (auto _ : state) {
        // Row and column count from 0 here, while the provider's methods count from 1: cell (0, 2)
        // is field 3 of the provider's row 1, as the reference spells out.
        stringStorage* s = listGetCell(object, row, 2);
        benchmark::DoNotOptimize(s);
        RuntimeUnlockString(s);
        row = (row + 1) % 1000;
    }
    // Taken down in reverse: the binding goes while the pane is still attached, then the object
    // forgets the pane, then the pane closes. Closing first would leave mImp pointing at a closed
    // pane.
    listBind(object, nullptr);
    AsListboxObject(object)->control.mImp = nullptr;
    pane->Close();
    RuntimeUnlockObject(provider);
    RuntimeUnlockObject(object);
}
BENCHMARK(BM_ListboxBoundCellRead_Ours);

void BM_ListboxBoundCellRead_Ref(benchmark::State& state)
{
    RuntimeObject* provider = RuntimeNewObject(ProviderClass());
    auto getRow = &ProviderGetRow;
    auto fieldCount = &TupleFieldCount;
    auto getField = &TupleGetIndString;
    // Passing the pointers through DoNotOptimize is there to keep the getters as real calls
    // instead of letting them be folded into the loop.
    benchmark::DoNotOptimize(getRow);
    benchmark::DoNotOptimize(fieldCount);
    benchmark::DoNotOptimize(getField);
    int32_t row = 0;
    for (auto _ : state) {
        RuntimeObject* tuple = getRow(provider, row + 1);
        stringStorage* s = fieldCount(tuple) > 2 ? getField(tuple, 3) : nullptr;
        // text takes over the reference returned by the getter and drops it at the end of the
        // iteration, so s needs no unlock of its own.
        string text = string::Adopt(s);
        // A second string is made from the bytes, so the reference also pays for a fresh result;
        // that copy is what gets unlocked below.
        stringStorage* copy = string::FromBytes(text.CString(), size_t(text.Length()), kEncodingUTF8).ExtractStringStorage();
        benchmark::DoNotOptimize(copy);
        RuntimeUnlockString(copy);
        RuntimeUnlockObject(tuple);
        row = (row + 1) % 1000;
    }
    RuntimeUnlockObject(provider);
}
BENCHMARK(BM_ListboxBoundCellRead_Ref);

} // namespace

BENCHMARK_MAIN();
