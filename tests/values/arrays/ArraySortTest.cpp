// Sort: the order of each element type, the fate of ties and NaN, and
// SortWith with companions of several types.
#include <ombrix/stringfunctions.h>

#include <cmath>
#include <cstring>
#include <string>

#include "ArrayTestSupport.h"
#include "text/StringStorage.h"

using namespace arraytest;

namespace {

using Sort = ArrayTest;
using SortWith = ArrayTest;

// CreateArray takes an upper bound rather than a count, so {5} asks for bound 0 and an empty
// vector for -1, which gives an array without elements. The caller receives the only reference,
// normally handed straight to an Owned.
RuntimeArray* Ints(const std::vector<int32_t>& v)
{
    RuntimeArray* a = A(CreateArray(1, kArrayInt32, int32_t(v.size()) - 1));
    // An empty array has a null data pointer, and memcpy must not be given null even for zero
    // bytes. The 4 is the size of an Int32 element.
    if (!v.empty()) std::memcpy(a->data, v.data(), v.size() * 4);
    return a;
}

std::vector<int32_t> IntsOf(RuntimeArray* a)
{
    // Ubound is -1 for an empty array, so n is 0 and the null data pointer is not touched.
    const int32_t n = Ubound(a) + 1;
    return n > 0 ? std::vector<int32_t>(static_cast<int32_t*>(a->data), static_cast<int32_t*>(a->data) + n)
                 : std::vector<int32_t>{};
}

// Starts empty and appends through Insert at Ubound + 1, so the array takes its own reference to
// each string. The local reference is then dropped, leaving the array to keep the string alive.
RuntimeArray* Strings(const std::vector<std::string>& texts)
{
    RuntimeArray* a = A(CreateArray(1, kArrayString, -1));
    for (const std::string& t : texts) {
        stringStorage* s = Str(t.c_str());
        Call<void>(a->methods->Insert, a, Ubound(a) + 1, s);
        RuntimeUnlockString(s);
    }
    return a;
}

// Like Strings, but tags the bytes as UTF-8 and passes their length, which the tests with letters
// beyond ASCII need for their two-byte sequences to count as letters.
RuntimeArray* Utf8Strings(const std::vector<std::string>& texts)
{
    RuntimeArray* a = A(CreateArray(1, kArrayString, -1));
    for (const std::string& t : texts) {
        stringStorage* s = NewStringStorage(t.data(), t.size(), kEncodingUTF8);
        Call<void>(a->methods->Insert, a, Ubound(a) + 1, s);
        RuntimeUnlockString(s);
    }
    return a;
}

// Reads the slots directly instead of through Get, which would hand out a reference to each string
// that had to be dropped again.
std::vector<std::string> TextsOf(RuntimeArray* a)
{
    std::vector<std::string> out;
    for (int32_t k = 0; k <= Ubound(a); ++k) out.push_back(Text(static_cast<stringStorage**>(a->data)[k]));
    return out;
}

void SortArray(RuntimeArray* a) { Call<void>(a->methods->Sort, a); }

// Companions are taken by value and go through an ellipsis, so callers pass get(): an Owned cannot
// be copied.
template <typename... Companions>
void SortArrayWith(RuntimeArray* a, Companions... companions)
{
    // A null pointer ends the companion list. The cast matters because an ellipsis does no
    // conversion: a plain 0 would travel as an int and not as a pointer.
    SlotAs<void (*)(RuntimeArray*, ...)>(a->methods->SortWith)(a, companions..., static_cast<RuntimeArray*>(nullptr));
}

// Sorting fewer than two elements must neither allocate nor resize: the empty array keeps its null
// data and the single Int32 its 4-byte buffer.
TEST_F(Sort, EmptyAndSingleArraysAreLeftAlone)
{
    Owned empty(Ints({}));
    SortArray(empty);
    EXPECT_EQ(empty->data, nullptr);
    Owned one(Ints({5}));
    SortArray(one);
    EXPECT_EQ(IntsOf(one), std::vector<int32_t>{5});
    EXPECT_EQ(BufferLength(one), 4);
}

TEST_F(Sort, ShortAndLongRangesSortAscending)
{
    for (int32_t n : {2, 16, 17, 100, 1000}) {
        std::vector<int32_t> v;
        // Gives a repeatable scramble between -50 and 50: k = 0, 1, 2, 3 yield -50, -9, 32, -28.
        // The pattern repeats after 101 elements, so only the length of 1000 brings duplicates.
        for (int32_t k = 0; k < n; ++k) v.push_back((k * 7919) % 101 - 50);
        Owned a(Ints(v));
        SortArray(a);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(IntsOf(a), v) << n;
    }
    // Already ordered, reversed and all equal inputs.
    std::vector<int32_t> up(200), down(200), same(200, 3);
    // The comma joins two assignments in one loop body: up runs from 0 to 199, down from 200 to 1.
    for (int32_t k = 0; k < 200; ++k) up[size_t(k)] = k, down[size_t(k)] = 200 - k;
    for (const auto& v : {up, down, same}) {
        Owned a(Ints(v));
        SortArray(a);
        std::vector<int32_t> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(IntsOf(a), sorted);
    }
}

// Any comparison with NaN is false, so 1.0 does not move past the NaN on its left and never meets
// the 2.0. The expected result is therefore the unsorted input, unchanged.
TEST_F(Sort, NaNStopsTheInsertionPass)
{
    Owned a(CreateArray(1, kArrayDouble, 2));
    auto* d = static_cast<double*>(a->data);
    d[0] = 2.0;
    d[1] = NAN;
    d[2] = 1.0;
    SortArray(a);
    EXPECT_EQ(d[0], 2.0);
    EXPECT_TRUE(std::isnan(d[1]));
    EXPECT_EQ(d[2], 1.0);
}

TEST_F(Sort, ANaNPivotLeavesTheRangeRotated)
{
    // 17 elements whose median of three is the NaN: every element falls in
    // the pivot's block, the last one ends first and the rest move up.
    Owned a(CreateArray(1, kArrayDouble, 16));
    auto* d = static_cast<double*>(a->data);
    for (int k = 0; k < 17; ++k) d[k] = NAN;
    // Numbers stand only at the two ends, so the middle sample is NaN. After the sort the 9.0 from
    // index 16 is at 0, the 5.0 from index 0 at 1, and the fifteen NaNs fill 2 to 16.
    d[0] = 5.0;
    d[16] = 9.0;
    std::vector<double> before(d, d + 17);
    SortArray(a);
    EXPECT_EQ(d[0], 9.0);
    EXPECT_EQ(d[1], 5.0);
    for (int k = 2; k < 17; ++k) EXPECT_TRUE(std::isnan(d[k])) << k;
}

// Four and six elements are few enough for the insertion pass, which keeps equal strings in input
// order: "A" came before "a" and "b" before "B", and so they stay. Longer arrays get no such
// promise here.
TEST_F(Sort, StringsIgnoreCaseAndKeepTiesInTheInsertionPass)
{
    Owned a(Strings({"b", "A", "a", "B"}));
    SortArray(a);
    EXPECT_EQ(TextsOf(a), (std::vector<std::string>{"A", "a", "b", "B"}));

    Owned b(Strings({"pear", "", "Apple", "apple", "banana", ""}));
    SortArray(b);
    EXPECT_EQ(TextsOf(b), (std::vector<std::string>{"", "", "Apple", "apple", "banana", "pear"}));
}

TEST_F(Sort, StringsOrderAsTheStringOperatorsDo)
{
    // Letter case is ignored beyond ASCII too: the accented capital and small
    // letters tie, so the letters after them decide.
    const std::string capitalE = "\xC3\x89", smallE = "\xC3\xA9";
    // A comparison of raw bytes would leave this input as it is, since 0x89 is below 0xA9. Only
    // when the first letters tie do a, b and c decide.
    Owned a(Utf8Strings({capitalE + "b", smallE + "a", smallE + "c"}));
    SortArray(a);
    EXPECT_EQ(TextsOf(a), (std::vector<std::string>{smallE + "a", capitalE + "b", smallE + "c"}));

    Owned sorted(Utf8Strings({"Zebra", "apple", capitalE + "b", smallE + "a", "mango", ""}));
    SortArray(sorted);
    // Checks each neighbouring pair with RuntimeStringCompare instead of a fixed list, which ties
    // the sort to the comparison itself wherever that places the accented letters.
    auto* elements = static_cast<stringStorage**>(sorted->data);
    for (int32_t k = 1; k <= Ubound(sorted); ++k)
        EXPECT_LE(RuntimeStringCompare(elements[k - 1], elements[k]), 0) << k;
}

// Colors sort by their numeric value, so 0x00FF00 (65280) comes before 0x010000 (65536), and
// booleans sort false before true.
TEST_F(Sort, ColorPtrAndBooleanOrders)
{
    Owned colors(CreateArray(1, kArrayColor, 2));
    auto* c = static_cast<int32_t*>(colors->data);
    c[0] = 0x0000FF;
    c[1] = 0x010000;
    c[2] = 0x00FF00;
    SortArray(colors);
    EXPECT_EQ((std::vector<int32_t>{c[0], c[1], c[2]}), (std::vector<int32_t>{0x0000FF, 0x00FF00, 0x010000}));

    // Addresses with the top bit set come first.
    Owned ptrs(CreateArray(1, kArrayPtr, 1));
    auto* p = static_cast<intptr_t*>(ptrs->data);
    p[0] = 0x1000;
    // Read as a signed 64-bit number, an address with only the top bit set is the smallest value
    // there is, hence its place before 0x1000.
    p[1] = intptr_t(uintptr_t(1) << 63);
    SortArray(ptrs);
    EXPECT_EQ(p[0], intptr_t(uintptr_t(1) << 63));
    EXPECT_EQ(p[1], 0x1000);

    Owned flags(CreateArray(1, kArrayBoolean, 2));
    auto* f = static_cast<int8_t*>(flags->data);
    f[0] = 1;
    f[1] = 0;
    f[2] = 1;
    SortArray(flags);
    EXPECT_EQ((std::vector<int8_t>{f[0], f[1], f[2]}), (std::vector<int8_t>{0, 1, 1}));
}

TEST_F(SortWith, WithoutCompanionsItMatchesSortTieForTie)
{
    // Strings that differ only in case tie; a run long enough to partition
    // shows that both leave the ties in the same order.
    std::vector<std::string> texts;
    const char* words[] = {"ab", "AB", "Ab", "aB", "c", "C", "b", "B"};
    // The k / 7 term shifts the stride so that the words do not simply repeat every eight
    // elements: k = 0 picks index 0, while k = 8 gives 40 + 1 = 41 and picks index 1.
    for (int k = 0; k < 90; ++k) texts.push_back(words[(k * 5 + k / 7) % 8]);
    Owned sorted(Strings(texts));
    Owned permuted(Strings(texts));
    SortArray(sorted);
    SortArrayWith(permuted.get());
    // The texts are compared with their case, so two tied strings in swapped places make this fail
    // even though both orders count as sorted.
    EXPECT_EQ(TextsOf(permuted), TextsOf(sorted));

    std::vector<double> values;
    // Mixes negative and positive zeros, which compare equal but differ in the sign bit. They
    // serve as distinguishable ties, as the case variants do for strings.
    for (int k = 0; k < 60; ++k) values.push_back(k % 9 == 4 ? -0.0 : k % 9 == 5 ? 0.0 : double((k * 13) % 9));
    Owned d1(CreateArray(1, kArrayDouble, 59));
    Owned d2(CreateArray(1, kArrayDouble, 59));
    std::memcpy(d1->data, values.data(), 60 * 8);
    std::memcpy(d2->data, values.data(), 60 * 8);
    SortArray(d1);
    SortArrayWith(d2.get());
    // The bytes are compared because == on doubles would accept -0.0 in place of 0.0 and hide a
    // difference in tie order.
    EXPECT_EQ(std::memcmp(d1->data, d2->data, 60 * 8), 0);
}

TEST_F(SortWith, CompanionsOfEveryKindFollowThePermutation)
{
    const int32_t n = 40;
    std::vector<int32_t> keys;
    // Forty keys share eleven values (0, 6, 1, 7 for the first four), so ties are certain. The
    // checks below do not predict where a tied element goes; they read its origin from a
    // companion.
    for (int32_t k = 0; k < n; ++k) keys.push_back((k * 17) % 11);
    Owned sorted(Ints(keys));

    Owned strings(CreateArray(1, kArrayString, n - 1));
    Owned objects(CreateArray(1, kArrayObject, n - 1));
    Owned int64s(CreateArray(1, kArrayInt64, n - 1));
    Owned doubles(CreateArray(1, kArrayDouble, n - 1));
    Owned bytes(CreateArray(1, kArrayInt8, n - 1));
    stringStorage* name = Str("Triple");
    // Elements of 3 bytes fit no basic integer width, so moving them correctly depends on the
    // array's own element size.
    Owned triples(RuntimeCreateStructureArray(name, 1, 3, n - 1));
    RuntimeUnlockString(name);
    std::vector<stringStorage*> texts;
    std::vector<RuntimeObject*> things;
    for (int32_t k = 0; k < n; ++k) {
        // The test keeps its own reference to each string and object after Set, so that the counts
        // can be checked once the sort is done.
        texts.push_back(Str(std::to_string(k).c_str()));
        things.push_back(NewObject(ThingClass(), k));
        Call<void>(strings->methods->Set, strings.get(), texts.back(), k);
        Call<void>(objects->methods->Set, objects.get(), things.back(), k);
        // Shifting by 40 puts the number above the low 32 bits, so a move of only four bytes per
        // element would lose it.
        static_cast<int64_t*>(int64s->data)[k] = int64_t(k) << 40;
        static_cast<double*>(doubles->data)[k] = k + 0.5;
        static_cast<int8_t*>(bytes->data)[k] = int8_t(k);
        auto* t = static_cast<unsigned char*>(triples->data) + 3 * k;
        t[0] = uint8_t(k), t[1] = uint8_t(k + 1), t[2] = uint8_t(k + 2);
    }
    SortArrayWith(sorted.get(), strings.get(), objects.get(), int64s.get(), doubles.get(), bytes.get(),
                  triples.get());

    std::vector<int32_t> expectedKeys = keys;
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(IntsOf(sorted), expectedKeys);
    for (int32_t k = 0; k < n; ++k) {
        // Each string holds the index it started at. That index must lead back to the key now at
        // position k, and the other companions must have brought their element from the same
        // place.
        const int32_t from = std::stoi(Text(static_cast<stringStorage**>(strings->data)[k]));
        EXPECT_EQ(keys[size_t(from)], IntsOf(sorted)[size_t(k)]) << k;
        EXPECT_EQ(IdOf(static_cast<RuntimeObject**>(objects->data)[k]), from);
        EXPECT_EQ(static_cast<int64_t*>(int64s->data)[k], int64_t(from) << 40);
        EXPECT_EQ(static_cast<double*>(doubles->data)[k], from + 0.5);
        EXPECT_EQ(static_cast<int8_t*>(bytes->data)[k], from);
        auto* t = static_cast<unsigned char*>(triples->data) + 3 * k;
        EXPECT_EQ(t[0], from);
        EXPECT_EQ(t[2], from + 2);
    }
    for (int32_t k = 0; k < n; ++k) {
        // One reference belongs to the test and one to the array. Another number would mean that
        // the rearrangement had lost or added a reference.
        EXPECT_EQ(Refs(texts[size_t(k)]), 2);
        EXPECT_EQ(Refs(things[size_t(k)]), 2);
        RuntimeUnlockString(texts[size_t(k)]);
        RuntimeUnlockObject(things[size_t(k)]);
    }
}

TEST_F(SortWith, BadCompanionsRaiseBeforeAnythingMoves)
{
    const std::vector<int32_t> keys = {3, 1, 2, 0, 5, 4};
    Owned sorted(Ints(keys));
    Owned good(Ints({10, 11, 12, 13, 14, 15}));
    Owned shorter(Ints({1, 2, 3, 4, 5}));
    // Bounds 5 and 0 make 6 by 1 elements, the same total as sorted has. The array is refused for
    // its second dimension, not for its size.
    Owned planar(CreateArray(2, kArrayInt32, 5, 0));
    EXPECT_EQ(Raised([&] { SortArrayWith(sorted.get(), shorter.get()); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { SortArrayWith(sorted.get(), planar.get()); }), "OutOfBoundsException");
    // The valid companion comes first, so the unchanged contents checked below show that the whole
    // list is examined before any element moves.
    EXPECT_EQ(Raised([&] { SortArrayWith(sorted.get(), good.get(), shorter.get()); }), "OutOfBoundsException");
    EXPECT_EQ(IntsOf(sorted), keys);
    EXPECT_EQ(IntsOf(good), (std::vector<int32_t>{10, 11, 12, 13, 14, 15}));
}

// An empty Int32 array still compares sizes, so two elements against none raises and none against
// none passes. An empty string array returns without looking at its companions.
TEST_F(SortWith, EmptyArraysCheckTheirCompanionsExceptStrings)
{
    Owned emptyInts(Ints({}));
    Owned emptyStrings(Strings({}));
    Owned companion(Ints({1, 2}));
    Owned emptyCompanion(Ints({}));
    EXPECT_EQ(Raised([&] { SortArrayWith(emptyInts.get(), companion.get()); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { SortArrayWith(emptyInts.get(), emptyCompanion.get()); }), "");
    EXPECT_EQ(Raised([&] { SortArrayWith(emptyStrings.get(), companion.get()); }), "");
    EXPECT_EQ(IntsOf(companion), (std::vector<int32_t>{1, 2}));
}

TEST_F(SortWith, ACastCompanionRearrangesTheWrappedArray)
{
    Owned sorted(Ints({2, 0, 1}));
    Owned objects(CreateArray(1, kArrayObject, 2));
    for (int32_t k = 0; k < 3; ++k) {
        RuntimeObject* o = NewObject(ThingClass(), k);
        Call<void>(objects->methods->Set, objects.get(), o, k);
        RuntimeUnlockObject(o);
    }
    Owned cast(RuntimeCreateArrayCastWrapper(objects, ThingClass()));
    SortArrayWith(sorted.get(), cast.get());
    EXPECT_EQ(IntsOf(sorted), (std::vector<int32_t>{0, 1, 2}));
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < 3; ++k) ids.push_back(IdOf(static_cast<RuntimeObject**>(objects->data)[k]));
    // The sorted keys 0, 1, 2 came from indexes 1, 2, 0, and the objects carry their old index as
    // id. The ids are read from the wrapped array, not through the wrapper.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 0}));
}

// Applying this permutation twice would undo it: indexes 0 and 3 trade places, as do 2 and 5, so
// rows rearranged twice would read 40, 20, 90, 10, 70, 30 again.
TEST_F(SortWith, AnArrayNamedTwiceIsRearrangedOnce)
{
    Owned sorted(Ints({4, 2, 9, 1, 7, 3}));
    SortArrayWith(sorted.get(), sorted.get());
    EXPECT_EQ(IntsOf(sorted), (std::vector<int32_t>{1, 2, 3, 4, 7, 9}));

    Owned keys(Ints({4, 2, 9, 1, 7, 3}));
    Owned rows(Ints({40, 20, 90, 10, 70, 30}));
    Owned objects(CreateArray(1, kArrayObject, 5));
    Owned cast(RuntimeCreateArrayCastWrapper(objects, ThingClass()));
    // Names rows twice outright, and objects once directly and once through its cast wrapper,
    // which is a second route to the same elements.
    SortArrayWith(keys.get(), rows.get(), rows.get(), objects.get(), cast.get());
    EXPECT_EQ(IntsOf(rows), (std::vector<int32_t>{10, 20, 30, 40, 70, 90}));
}

} // namespace
