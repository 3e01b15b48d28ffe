// Sequences of array operations read from the input, run on an Int32 array
// and a String array side by side with std::vector models, and on a
// two-dimensional Int32 array with a model grid. After every operation the
// arrays must match their models (an operation that raises must change
// nothing), keep their buffer invariants, and hold exactly one reference per
// String element.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/numbers.h>
#include <ombrix/objects.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "tests/common/ExceptionClassMaker.h"
#include "values/arrays/ArrayModel.h"

namespace {

using fuzz_support::Check;
using fuzz_support::Raised;

// Every input enters here, so the work sits in the initialiser of a static local, which runs once
// per process. The base class comes first because the others take it as their parent.
void InstallExceptionClasses()
{
    static const bool installed = [] {
        auto make = test_support::MakeExceptionClass;
        RuntimeClass* base = make("RuntimeException", nullptr);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(make("NilObjectException", base));
        SetOutOfBoundsExceptionClass(make("OutOfBoundsException", base));
        SetIllegalCastExceptionClass(make("IllegalCastException", base));
        make("OutOfMemoryException", base);
        make("TypeMismatchException", base);
        return true;
    }();
    (void)installed;
}

// Reads past the end yield 0, so an operation whose bytes run out still finishes, with zeros as
// its arguments. More() is what stops the step loop.
class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool More() const { return mPos < mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    // Indexes mostly near the array, sometimes anywhere in the Integer range.
    int32_t Index()
    {
        const uint8_t b = Byte();
        // The 240 values below 0xF0 are five full rounds of 48, spread evenly over -4 to 43: byte
        // 50 gives -2. The other 16 values take the index from four more bytes.
        if (b < 0xF0) return int32_t(b % 48) - 4;
        return int32_t(uint32_t(Byte()) | uint32_t(Byte()) << 8 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 24);
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// The texts String elements are made of; a small set, so that searches hit.
const char* const kWords[] = {"", "alpha", "ALPHA", "beta", "Gamma", "gamma", "delta", "z"};

// Both vectors keep the same length, because RunLinear applies every insert, remove and resize to
// the two of them. Pairing ints[k] with words[k] in the sort check relies on this.
struct Model {
    std::vector<int32_t> ints;
    std::vector<int> words;  // indexes into kWords, 0 the empty string
};

struct Arrays {
    RuntimeArray* ints;
    RuntimeArray* strings;
    std::vector<stringStorage*> storages;  // one per word, held by the fuzzer
};

int32_t Ub(RuntimeArray* a) { return RuntimeUBound(a); }

// Compares pointers, not text, so an element must be the very storage that was handed in; an equal
// copy aborts the run. This also tells alpha from ALPHA.
int WordOf(const Arrays& arrays, stringStorage* s)
{
    for (size_t w = 0; w < arrays.storages.size(); ++w)
        if (arrays.storages[w] == s) return int(w);
    std::abort();
}

void Verify(const Arrays& arrays, const Model& model)
{
    for (RuntimeArray* a : {arrays.ints, arrays.strings}) {
        auto* self = reinterpret_cast<RuntimeArrayObject*>(a);
        // bounds[0] is the highest index, so an empty array has -1. The sum is done in 64 bits so
        // that a bound near the int32_t limit cannot overflow.
        const int64_t count = int64_t(self->bounds[0]) + 1;
        const int64_t size = SlotAs<ElementSizeFn>(a->methods->ElementSize)(a);
        Check(self->bufferLength >= count * size);
        Check((a->data == nullptr) == (self->bufferLength == 0));
        Check(count > 0 || self->bounds[0] == -1);
    }
    Check(Ub(arrays.ints) + 1 == int32_t(model.ints.size()));
    for (size_t k = 0; k < model.ints.size(); ++k) Check(static_cast<int32_t*>(arrays.ints->data)[k] == model.ints[k]);
    Check(Ub(arrays.strings) + 1 == int32_t(model.words.size()));
    std::vector<int> held(arrays.storages.size(), 0);
    for (size_t k = 0; k < model.words.size(); ++k) {
        stringStorage* s = static_cast<stringStorage**>(arrays.strings->data)[k];
        Check(WordOf(arrays, s) == model.words[k]);
        ++held[size_t(model.words[k])];
    }
    // One reference belongs to the fuzzer and one to each slot holding the word: beta in three
    // slots must have a refCount of 4. Word 0 is left out because its storage may be null.
    for (size_t w = 1; w < arrays.storages.size(); ++w) Check(arrays.storages[w]->refCount == 1 + held[w]);
}

// Case-insensitive equality of two words, as String arrays search.
bool SameWord(int a, int b)
{
    std::string x = kWords[a], y = kWords[b];
    std::transform(x.begin(), x.end(), x.begin(), ::toupper);
    std::transform(y.begin(), y.end(), y.begin(), ::toupper);
    return x == y;
}

// Performs one operation on both arrays and on the model. Whether an indexed call must raise is
// worked out from the old length beforehand, and the model changes only if it must not, so the
// Verify that follows shows that a refused call changed nothing.
void RunLinear(Input& in, Arrays& arrays, Model& model)
{
    RuntimeArray* ints = arrays.ints;
    RuntimeArray* strings = arrays.strings;
    const int32_t n = int32_t(model.ints.size());
    const int32_t index = in.Index();
    switch (in.Byte() % 8) {
    case 0: {  // Insert
        const int32_t value = int32_t(in.Byte()) - 128;
        const int word = in.Byte() % 8;
        // Inserting at n appends, so n is legal here but not for Remove or Set: with three
        // elements Insert takes 0 to 3, the others 0 to 2.
        const bool bad = index < 0 || index > n;
        Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t, int32_t)>(ints->methods->Insert)(ints, index, value); }) == bad);
        Check(Raised([&] {
                  SlotAs<void (*)(RuntimeArray*, int32_t, stringStorage*)>(strings->methods->Insert)(
                      strings, index, arrays.storages[size_t(word)]);
              }) == bad);
        if (!bad) {
            model.ints.insert(model.ints.begin() + index, value);
            model.words.insert(model.words.begin() + index, word);
        }
        break;
    }
    case 1: {  // Remove
        const bool bad = index < 0 || index >= n;
        Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t)>(ints->methods->Remove)(ints, index); }) == bad);
        Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t)>(strings->methods->Remove)(strings, index); }) == bad);
        if (!bad) {
            model.ints.erase(model.ints.begin() + index);
            model.words.erase(model.words.begin() + index);
        }
        break;
    }
    case 2: {  // Redim, to sizes that fit in memory
        // Going through uint32_t keeps the remainder from being negative, so the bound lies
        // between -6 and 41. Index 0 gives -6, which must be refused; index -4 has remainder 12
        // and gives 6, seven elements.
        const int32_t ubound = int32_t(uint32_t(index) % 48) - 6;
        const bool bad = ubound < -1;
        Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t)>(ints->methods->Redim)(ints, ubound); }) == bad);
        Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t)>(strings->methods->Redim)(strings, ubound); }) == bad);
        if (!bad) {
            // An upper bound of -1 is legal and empties the arrays. Growth must fill with 0 and
            // with word 0, the empty string.
            model.ints.resize(size_t(ubound + 1), 0);
            model.words.resize(size_t(ubound + 1), 0);
        }
        break;
    }
    case 3: {  // Set
        const int32_t value = int32_t(in.Byte()) * 3;
        const int word = in.Byte() % 8;
        const bool bad = index < 0 || index >= n;
        Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t, int32_t)>(ints->methods->Set)(ints, value, index); }) == bad);
        Check(Raised([&] {
                  SlotAs<void (*)(RuntimeArray*, stringStorage*, int32_t)>(strings->methods->Set)(
                      strings, arrays.storages[size_t(word)], index);
              }) == bad);
        if (!bad) {
            model.ints[size_t(index)] = value;
            model.words[size_t(index)] = word;
        }
        break;
    }
    case 4: {  // Sort the ints, carrying the strings along
        // Rows with equal ints may come out in any order, so the model adopts the arrays' result
        // and then checks that the ints ascend and the same pairs are present. A string that did
        // not move with its int would change a pair.
        std::vector<std::pair<int32_t, int>> rows;
        for (size_t k = 0; k < model.ints.size(); ++k) rows.emplace_back(model.ints[k], model.words[k]);
        Check(!Raised([&] {
            SlotAs<void (*)(RuntimeArray*, ...)>(ints->methods->SortWith)(ints, strings, static_cast<RuntimeArray*>(nullptr));
        }));
        for (size_t k = 0; k < model.ints.size(); ++k) {
            model.ints[k] = static_cast<int32_t*>(ints->data)[k];
            model.words[k] = WordOf(arrays, static_cast<stringStorage**>(strings->data)[k]);
        }
        Check(std::is_sorted(model.ints.begin(), model.ints.end()));
        std::vector<std::pair<int32_t, int>> after;
        for (size_t k = 0; k < model.ints.size(); ++k) after.emplace_back(model.ints[k], model.words[k]);
        std::sort(rows.begin(), rows.end());
        std::sort(after.begin(), after.end());
        Check(rows == after);
        break;
    }
    case 5: {  // Sort the strings alone
        SlotAs<ArrayFn>(strings->methods->Sort)(strings);
        std::vector<int> before = model.words;
        for (size_t k = 0; k < model.words.size(); ++k)
            model.words[k] = WordOf(arrays, static_cast<stringStorage**>(strings->data)[k]);
        for (size_t k = 1; k < model.words.size(); ++k) {
            std::string x = kWords[model.words[k - 1]], y = kWords[model.words[k]];
            std::transform(x.begin(), x.end(), x.begin(), ::toupper);
            std::transform(y.begin(), y.end(), y.begin(), ::toupper);
            // Neighbours are compared in upper case, so alpha and ALPHA may stand either way
            // round. That is why the model copies the array's order instead of predicting it.
            Check(x <= y);
        }
        std::sort(before.begin(), before.end());
        std::vector<int> now = model.words;
        std::sort(now.begin(), now.end());
        Check(before == now);
        break;
    }
    case 6: {  // Shuffle both with one seed: the same permutation
        const double seed = 1 + in.Byte();
        // Seeding again before each pass makes the ints, the strings and the model's replay draw
        // the same numbers.
        srnd(seed);
        SlotAs<ArrayFn>(ints->methods->Shuffle)(ints);
        srnd(seed);
        SlotAs<ArrayFn>(strings->methods->Shuffle)(strings);
        srnd(seed);
        // The replay must make the same draws in the same order as Shuffle. It walks down from the
        // last element and swaps with a position from 0 to p, so three elements take two draws.
        for (int32_t p = n - 1; p >= 1; --p) {
            const auto j = size_t(int32_t(rnd() * (p + 1)));
            std::swap(model.ints[size_t(p)], model.ints[j]);
            std::swap(model.words[size_t(p)], model.words[j]);
        }
        break;
    }
    default: {  // IndexOf
        const int word = in.Byte() % 8;
        // A start of -1 is accepted and searches from 0. On an empty array every start is accepted
        // and the answer is -1.
        const bool bad = n > 0 && (index < -1 || index >= n);
        // No valid answer is -2, so a call that leaves this unset cannot pass for a miss.
        int32_t found = -2;
        Check(Raised([&] {
                  found = SlotAs<int32_t (*)(RuntimeArray*, stringStorage*, int32_t)>(strings->methods->IndexOf)(
                      strings, arrays.storages[size_t(word)], index);
              }) == bad);
        if (bad) break;
        int32_t expected = -1;
        for (int32_t k = index < 0 ? 0 : index; k < n && n > 0; ++k)
            if (SameWord(model.words[size_t(k)], word)) {
                expected = k;
                break;
            }
        Check(found == expected);
        break;
    }
    }
}

// A 3 x 3 grid at most, Redimmed in both dimensions against a model.
void RunPlanar(Input& in, RuntimeArray* grid, std::map<std::pair<int, int>, int32_t>& cells, int32_t bounds[2])
{
    // Each bound falls between -2 and 3: -2 must be refused, -1 empties that dimension, and 3
    // gives four elements.
    const int32_t b1 = int32_t(in.Byte() % 6) - 2;
    const int32_t b2 = int32_t(in.Byte() % 6) - 2;
    const bool bad = b1 < -1 || b2 < -1;
    Check(Raised([&] { SlotAs<void (*)(RuntimeArray*, ...)>(grid->methods->Redim)(grid, b1, b2); }) == bad);
    if (!bad) {
        // The model stores just the cells that were written; a missing one counts as 0. Cells
        // beyond the new bounds are dropped, so a grid that shrinks and grows again must show
        // zeros there.
        for (auto it = cells.begin(); it != cells.end();)
            it = it->first.first > b1 || it->first.second > b2 ? cells.erase(it) : std::next(it);
        bounds[0] = b1;
        bounds[1] = b2;
    }
    if (bounds[0] >= 0 && bounds[1] >= 0) {
        const int32_t i = in.Byte() % (bounds[0] + 1), j = in.Byte() % (bounds[1] + 1);
        // Between 1 and 256, so a written cell can be told from an untouched one.
        const int32_t value = in.Byte() + 1;
        SlotAs<void (*)(RuntimeArray*, int32_t, int32_t, int32_t)>(grid->methods->Set)(grid, value, i, j);
        cells[{i, j}] = value;
    }
    auto* self = reinterpret_cast<RuntimeArrayObject*>(grid);
    Check(self->bounds[0] == bounds[0] && self->bounds[1] == bounds[1]);
    const int64_t count = (int64_t(bounds[0]) + 1) * (bounds[1] + 1);
    // One empty dimension empties the whole grid: bounds of 2 and -1 give 3 times 0 cells and a
    // buffer length of 0. Otherwise the length is exactly four bytes per cell.
    Check(self->bufferLength == (count > 0 ? count * 4 : 0));
    for (int32_t j = 0; j <= bounds[1]; ++j)
        for (int32_t i = 0; i <= bounds[0]; ++i) {
            auto it = cells.find({i, j});
            // The first index runs fastest in memory. With bounds of 2 and 1, cell (1, 1) lies at
            // 1 + 1 * 3 = 4.
            Check(static_cast<int32_t*>(grid->data)[i + j * (bounds[0] + 1)] == (it == cells.end() ? 0 : it->second));
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallExceptionClasses();
    Input in(data, size);
    Arrays arrays;
    arrays.ints = reinterpret_cast<RuntimeArray*>(CreateArray(1, kArrayInt32, -1));
    arrays.strings = reinterpret_cast<RuntimeArray*>(CreateArray(1, kArrayString, -1));
    for (const char* w : kWords) arrays.storages.push_back(StringFromCString(w));
    RuntimeArray* grid = reinterpret_cast<RuntimeArray*>(CreateArray(2, kArrayInt32, -1, -1));
    std::map<std::pair<int, int>, int32_t> cells;
    int32_t bounds[2] = {-1, -1};
    Model model;
    for (int steps = 0; in.More() && steps < 2000; ++steps) {
        if (in.Byte() % 5 == 0)
            RunPlanar(in, grid, cells, bounds);
        else
            RunLinear(in, arrays, model);
        Verify(arrays, model);
    }
    // The arrays go first, since releasing them must give back the reference of every element.
    // What remains on a word is the fuzzer's own, hence the expected count of 1.
    RuntimeUnlockArray(arrays.ints);
    RuntimeUnlockArray(arrays.strings);
    RuntimeUnlockArray(grid);
    for (stringStorage* s : arrays.storages) {
        if (s) Check(s->refCount == 1);
        RuntimeUnlockString(s);
    }
    return 0;
}
