// Dictionary: bins and their growth, key equality across types, index order,
// missing keys and bad indexes, references, and changes re-entered from
// destructors.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/dictionary.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "values/VariantTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/Resolver.h"
#include "values/dictionary/Dictionary.h"

using namespace valuetest;

// Runs the dictionary through its exported functions and, where those show too little, looks at
// its private tables. DictionaryTest makes a new dictionary for each test and holds it by one
// reference, so reference counts can be checked exactly. The globals around sMeddling and
// sReentrant tell a destructor and a hash function how to change the dictionary in the middle of a
// call, and have to be cleared before a test ends. The last test compares a long random run with a
// plain list.
struct DictionaryTestAccess {
    static void SetBusy(Dictionary& d, bool busy) { d.mBusy = busy; }
    // Every entry is in the bin of its hash and in the vector at its index.
    static bool Consistent(const Dictionary& d)
    {
        uint32_t chained = 0;
        for (uint32_t b = 0; b < d.mBinCount; ++b)
            for (DictEntry* e = d.mBins[b].head; e; e = e->next) {
                if (e->hash % d.mBinCount != b) return false;
                if (e->index < 0 || uint32_t(e->index) >= d.Count() || d.EntryAt(uint32_t(e->index)) != e) return false;
                ++chained;
            }
        return chained == d.Count();
    }
};

namespace {

class DictionaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallValueClasses(); }
    void SetUp() override { dict = Var(CreateInstance(DictionaryClass())); }

    Dictionary& Tables() { return reinterpret_cast<DictionaryObject*>(dict.get())->dictionary; }
    // Takes over the caller's references: the setter adds its own, so after the two releases the
    // dictionary alone holds key and value. nil is allowed for both.
    void Set(RuntimeObject* key, RuntimeObject* value)
    {
        dictionaryValueSetter(dict, key, value);
        RuntimeUnlockObject(key);
        RuntimeUnlockObject(value);
    }
    // Releases the key it is given, so it can be called with a freshly made one. The key has to be
    // there; a missing one raises.
    std::string ValueText(RuntimeObject* key)
    {
        Var value(dictionaryValueGetter(dict, key));
        RuntimeUnlockObject(key);
        return TakeText(VariantToString(value));
    }
    std::vector<std::string> KeyTexts()
    {
        Var keys(dictionaryKeys(dict));
        std::vector<std::string> texts;
        auto* array = reinterpret_cast<RuntimeArray*>(keys.get());
        for (int32_t i = 0; i <= RuntimeUBound(array); ++i) {
            Var key(RuntimeDirectReadObjectArray(array, i));
            texts.push_back(TakeText(VariantToString(key)));
        }
        return texts;
    }

    Var dict;
};

TEST_F(DictionaryTest, NewDictionaryIsEmptyWithSixtyOneBins)
{
    EXPECT_EQ(dictionaryCount(dict, 0), 0);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 61);
    EXPECT_EQ(Tables().GrowthStep(), 15u);
    EXPECT_EQ(RuntimeLookupDictionaryClass(), LookupObjectDefinition(DictionaryClass()));
    EXPECT_EQ(ResolveLinkName(string("dictionaryValueByIndex")), reinterpret_cast<RuntimeCode>(&dictionaryValueByIndex));
}

// The table fits one rule: more bins are taken once count * 4 / 3, in whole numbers, passes the
// bin count. 46 gives 61 and stays at 61 bins, 47 gives 62 and moves to 127; 95 gives 126 and
// stays, 96 gives 128 and moves to 251. The growth step is a quarter of the bins, 61 / 4 = 15, but
// no more than 1024, as 8191 bins show.
TEST_F(DictionaryTest, BinsGrowThroughTheTableOfSizes)
{
    const struct {
        int32_t entries, bins;
        uint32_t growthStep;
    } steps[] = {{46, 61, 15}, {47, 127, 31}, {95, 127, 31}, {96, 251, 62}, {5000, 8191, 1024}, {90000, 131071, 1024}};
    int32_t stored = 0;
    for (const auto& step : steps) {
        while (stored < step.entries) Set(Int32ToVariant(stored++), Int32ToVariant(0));
        EXPECT_EQ(dictionaryCount(dict, 0), step.entries);
        EXPECT_EQ(dictionaryGetBins(dict, 0), step.bins) << step.entries;
        EXPECT_EQ(Tables().GrowthStep(), step.growthStep) << step.entries;
        EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
    }
    for (int32_t i = 0; i < stored; i += 997) EXPECT_TRUE(dictionaryHasKey(dict, Var(Int32ToVariant(i))));
}

TEST_F(DictionaryTest, FixedBinCountsAndClear)
{
    // A count set by hand stays fixed: 200 entries in 10 bins make chains of about 20, and no
    // growth follows.
    dictionarySetBins(dict, 0, 10);
    for (int32_t i = 0; i < 200; ++i) Set(Int32ToVariant(i), nullptr);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 10);
    EXPECT_EQ(Tables().GrowthStep(), 2u);
    EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
    // 0 picks the size for the count (200 * 4 / 3 = 266) and resizes automatically again.
    dictionarySetBins(dict, 0, 0);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 509);
    for (int32_t i = 200; i < 400; ++i) Set(Int32ToVariant(i), nullptr);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 1021);
    dictionarySetBins(dict, 0, 7);
    // A negative count acts like 0: the 7 set just before is dropped and the size is again chosen
    // from the entries, 400 * 4 / 3 = 533 giving 1021.
    dictionarySetBins(dict, 0, -5);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 1021);
    EXPECT_FALSE(Tables().ExplicitBinCount());
    dictionarySetBins(dict, 0, 3);
    // Clearing also forgets a bin count set by hand, so the 47 entries added below make the bins
    // grow as in a new dictionary.
    dictionaryRemoveAll(dict);
    EXPECT_EQ(dictionaryCount(dict, 0), 0);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 61);
    EXPECT_FALSE(Tables().ExplicitBinCount());
    for (int32_t i = 0; i < 47; ++i) Set(Int32ToVariant(i), nullptr);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 127);
}

TEST_F(DictionaryTest, KeysKeepTheirOrderAndRemovalMovesTheLast)
{
    for (const char* key : {"a", "b", "c"}) Set(StringVariant(key), Int32ToVariant(1));
    EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"a", "b", "c"}));
    // The last key, "c", moves into index 0 and "b" stays at 1, so an index kept across a removal
    // may mean another key afterwards.
    dictionaryRemove(dict, Var(StringVariant("a")));
    EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"c", "b"}));
    // Replacing a value does not move its key.
    Set(StringVariant("c"), Int32ToVariant(2));
    EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"c", "b"}));
    Var first(dictionaryValueByIndex(dict, 0));
    EXPECT_EQ(VariantToInt32(first), 2);
    Var values(dictionaryValues(dict));
    EXPECT_EQ(RuntimeUBound(reinterpret_cast<RuntimeArray*>(values.get())), 1);
    EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
}

TEST_F(DictionaryTest, MissingKeysAndBadIndexes)
{
    Set(StringVariant("here"), nullptr);
    Var missing(StringVariant("missing"));
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(dictionaryValueGetter(dict, missing), nullptr); }), "KeyNotFoundException");
    EXPECT_EQ(RaisedBy([&] { dictionaryRemove(dict, missing); }), "KeyNotFoundException");
    EXPECT_FALSE(dictionaryHasKey(dict, missing));
    Var fallback(Int32ToVariant(9));
    // The fallback comes back with a reference of its own, so its count is 2: one for fallback,
    // one for found.
    Var found(DictionaryLookup(dict, missing, fallback));
    EXPECT_EQ(found.get(), fallback.get());
    EXPECT_EQ(fallback.get()->refCount, 2);
    EXPECT_EQ(DictionaryLookup(dict, missing, nullptr), nullptr);
    for (int32_t index : {-1, 1, 1 << 30})
        EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(dictionaryKey(dict, index), nullptr); }), "OutOfBoundsException") << index;
    EXPECT_EQ(RaisedBy([&] { dictionaryValueByIndex(dict, -1); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { dictionaryCount(nullptr, 0); dictionaryHasKey(nullptr, missing); }),
              "NilObjectException");
    EXPECT_EQ(dictionaryCount(dict, 0), 1);
}

TEST_F(DictionaryTest, KeyEqualityAcrossTypes)
{
    Set(StringVariant("abc"), Int32ToVariant(1));
    Set(StringVariant("ABC"), Int32ToVariant(2));
    EXPECT_EQ(dictionaryCount(dict, 0), 1);
    // The first key object stays when an equal one is stored, so the text keeps its small letters
    // while the value becomes 2.
    EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(ValueText(StringVariant("Abc")), "2");

    // Integer, UInt32 and Int64 1 are one key; the Double 1.0 is another.
    Set(Int32ToVariant(1), StringVariant("int"));
    // Replaces the value under the key already there, as the Int64 does next, so "long" is what
    // remains. The count is 3: "abc", the integer and the Double.
    Set(UInt32ToVariant(1), StringVariant("uint"));
    Set(Int64ToVariant(1), StringVariant("long"));
    Set(DoubleToVariant(1.0), StringVariant("double"));
    EXPECT_EQ(dictionaryCount(dict, 0), 3);
    EXPECT_EQ(ValueText(Int32ToVariant(1)), "long");
    EXPECT_EQ(ValueText(DoubleToVariant(1.0)), "double");

    // nil is a key like any other.
    Set(nullptr, StringVariant("nothing"));
    EXPECT_TRUE(dictionaryHasKey(dict, nullptr));
    EXPECT_EQ(ValueText(nullptr), "nothing");
    EXPECT_EQ(dictionaryCount(dict, 0), 4);

    // An object is only itself.
    RuntimeClass* cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString("DictionaryTestKey");
    cls->instanceSize = sizeof(RuntimeObject);
    Var a(RuntimeNewObject(cls)), b(RuntimeNewObject(cls));
    dictionaryValueSetter(dict, a, nullptr);
    EXPECT_TRUE(dictionaryHasKey(dict, a));
    EXPECT_FALSE(dictionaryHasKey(dict, b));
    EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
}

TEST_F(DictionaryTest, EmptyKeysAndValues)
{
    Var keys(dictionaryKeys(dict)), values(dictionaryValues(dict));
    EXPECT_EQ(RuntimeUBound(reinterpret_cast<RuntimeArray*>(keys.get())), -1);
    EXPECT_EQ(RuntimeUBound(reinterpret_cast<RuntimeArray*>(values.get())), -1);
    EXPECT_EQ(VarType(keys), 0x1009);
}

TEST_F(DictionaryTest, EntriesHoldTheirKeysAndValues)
{
    RuntimeObject* key = StringVariant("k");
    RuntimeObject* value = Int32ToVariant(3);
    dictionaryValueSetter(dict, key, value);
    // One reference is the test's, the other the dictionary's. From here a count falls back to 1
    // whenever the entry lets go, whether by replacement, removal, clearing or destruction.
    EXPECT_EQ(key->refCount, 2);
    EXPECT_EQ(value->refCount, 2);
    // A new value releases the old one; the equal key given with it is let go.
    RuntimeObject* sameKey = StringVariant("K");
    dictionaryValueSetter(dict, sameKey, nullptr);
    EXPECT_EQ(value->refCount, 1);
    EXPECT_EQ(sameKey->refCount, 1);
    dictionaryRemove(dict, key);
    EXPECT_EQ(key->refCount, 1);
    dictionaryValueSetter(dict, key, value);
    dictionaryRemoveAll(dict);
    EXPECT_EQ(key->refCount, 1);
    EXPECT_EQ(value->refCount, 1);
    dictionaryValueSetter(dict, key, value);
    dict = Var(); // the destructor releases them too
    EXPECT_EQ(key->refCount, 1);
    EXPECT_EQ(value->refCount, 1);
    for (RuntimeObject* o : {key, value, sameKey}) RuntimeUnlockObject(o);
}

TEST_F(DictionaryTest, RemovalShrinksTheVector)
{
    for (int32_t i = 0; i < 1000; ++i) Set(Int32ToVariant(i), nullptr);
    // Kept for comparison, because the vector has to give room back as entries go. The removals
    // below also move the last entry into the gap, so surviving keys change their index and
    // Consistent has something to check.
    const uint32_t grown = Tables().Capacity();
    for (int32_t i = 0; i < 990; ++i) dictionaryRemove(dict, Var(Int32ToVariant(i)));
    EXPECT_EQ(dictionaryCount(dict, 0), 10);
    EXPECT_LT(Tables().Capacity(), grown);
    // The vector keeps room for about twice the count.
    EXPECT_LE(Tables().Capacity(), 4 * Tables().Count() + 2 * Tables().GrowthStep());
    EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
    for (int32_t i = 990; i < 1000; ++i) EXPECT_TRUE(dictionaryHasKey(dict, Var(Int32ToVariant(i)))) << i;
}

// A value whose destructor changes the dictionary that held it.
RuntimeObject* sMeddledDictionary = nullptr;
// "store" adds an entry and "clear" empties the dictionary. The choice is a global because the
// destructor is handed nothing but the dying object.
std::string sMeddling;
extern "C" void DictionaryTestMeddlerDestructor(RuntimeObject*)
{
    if (!sMeddledDictionary) return;
    if (sMeddling == "store") {
        // The stored value is a plain Integer, so replacing it later runs no further meddling
        // destructor.
        Var key(StringVariant("from destructor")), value(Int32ToVariant(5));
        dictionaryValueSetter(sMeddledDictionary, key, value);
    } else if (sMeddling == "clear") {
        // The other values released here may have this same destructor, so clears can nest.
        dictionaryRemoveAll(sMeddledDictionary);
    }
}

TEST_F(DictionaryTest, DestructorsMayChangeTheDictionaryTheyLeave)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString("DictionaryTestMeddler");
    cls->instanceSize = sizeof(RuntimeObject);
    cls->destructor = DictionaryTestMeddlerDestructor;
    sMeddledDictionary = dict;

    for (const char* mode : {"store", "clear"}) {
        sMeddling = mode;
        for (int32_t i = 0; i < 50; ++i) Set(Int32ToVariant(i), RuntimeNewObject(cls));
        // Replacing, removing and clearing release values whose destructors change the dictionary.
        std::string raised = RaisedBy([&] {
            Set(Int32ToVariant(3), Int32ToVariant(0));
            // In "clear" mode the replacement above has already emptied the dictionary, and
            // removing a missing key would raise.
            if (dictionaryHasKey(dict, Var(Int32ToVariant(7)))) dictionaryRemove(dict, Var(Int32ToVariant(7)));
            dictionaryRemoveAll(dict);
        });
        // No raise means the old values are released once the change is over; had the dictionary
        // still been busy, the destructors' own changes would have been refused with
        // IllegalLockingException.
        EXPECT_EQ(raised, "") << mode;
        EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables())) << mode;
        // In "store" mode the destructors left an entry behind during the clear above; it goes
        // here, before the next round.
        dictionaryRemoveAll(dict);
    }
    // The pointer holds no reference, so it is cleared before the dictionary goes, and objects
    // dying later do nothing.
    sMeddledDictionary = nullptr;
}

TEST_F(DictionaryTest, ChangesWhileBusyRaiseAndChangeNothing)
{
    for (int32_t i = 0; i < 10; ++i) Set(Int32ToVariant(i), Int32ToVariant(i));
    // Puts up by hand the mark that a running search has. It must be taken down again, or the
    // dictionary goes on refusing changes.
    DictionaryTestAccess::SetBusy(Tables(), true);
    Var key(Int32ToVariant(100)), old(Int32ToVariant(1));
    EXPECT_EQ(RaisedBy([&] { dictionaryValueSetter(dict, key, key); }), "IllegalLockingException");
    EXPECT_EQ(RaisedBy([&] { dictionaryRemove(dict, old); }), "IllegalLockingException");
    EXPECT_EQ(RaisedBy([&] { dictionaryRemoveAll(dict); }), "IllegalLockingException");
    EXPECT_EQ(RaisedBy([&] { dictionarySetBins(dict, 0, 500); }), "IllegalLockingException");
    // Lookups still work while a change is in progress.
    EXPECT_TRUE(dictionaryHasKey(dict, old));
    DictionaryTestAccess::SetBusy(Tables(), false);
    EXPECT_EQ(dictionaryCount(dict, 0), 10);
    EXPECT_EQ(dictionaryGetBins(dict, 0), 61);
    EXPECT_FALSE(Tables().ExplicitBinCount());
    // The refused setter was given this object as key and as value, and kept neither.
    EXPECT_EQ(key.get()->refCount, 1);
    EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
}

// A key whose compiled Operator_Hash changes the dictionary it is looked up
// in, on a chosen call: the first is the probe's own hash before the search,
// later ones come from comparisons with the entries of its bin (an object and
// an Integer compare by their hashes).
struct ReentrantHash {
    RuntimeObject* dictionary = nullptr;
    Var* holder = nullptr;  // the dictionary's other reference, for "release"
    std::string action;     // "clear", "remove", "store", "release"
    int onCall = 0;
    bool catchRaise = false;
    // Counts the hash calls since sReentrant was last assigned: an assignment that leaves out the
    // later members sets it back to 0 and empties raisedInside.
    int calls = 0;
    std::string raisedInside;
};
// A global because the hash function receives nothing but the key. With onCall at 0, as after an
// assignment of {}, the first call already counts 1, so the dictionary is left alone.
ReentrantHash sReentrant;

void ChangeTheDictionary()
{
    RuntimeObject* d = sReentrant.dictionary;
    if (sReentrant.action == "clear") dictionaryRemoveAll(d);
    if (sReentrant.action == "remove") dictionaryRemove(d, Var(Int32ToVariant(5)));
    if (sReentrant.action == "store") dictionaryValueSetter(d, Var(Int32ToVariant(99)), Var(Int32ToVariant(99)));
    // The dictionary may be gone after this, so nothing here may use d afterwards.
    if (sReentrant.action == "release") *sReentrant.holder = Var();
}

extern "C" uint32_t DictionaryTestReentrantHash(RuntimeObject*)
{
    // Equality, not a lower bound, makes the change happen once, however many comparisons follow.
    if (++sReentrant.calls == sReentrant.onCall) {
        // Caught here, the raise does not reach the search, which goes on and can finish;
        // otherwise it passes through to the lookup.
        if (sReentrant.catchRaise)
            sReentrant.raisedInside = RaisedBy(ChangeTheDictionary);
        else
            ChangeTheDictionary();
    }
    // The hash of Integer 5 leads the search to the bin that FillOneBin fills and makes the key
    // equal to key 5.
    return VariantHash(Var(Int32ToVariant(5)));
}

RuntimeObject* ReentrantKey()
{
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
        c->name = StringFromCString("DictionaryTestReentrantKey");
        c->instanceSize = sizeof(RuntimeObject);
        c->methods.entries[0].name = StringFromCString("Operator_Hash");
        c->methods.entries[0].linkName = StringFromCString("Operator_Hash%i4%o<DictionaryTestReentrantKey>");
        c->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&DictionaryTestReentrantHash);
        return c;
    }();
    return RuntimeNewObject(cls);
}

// Key 5 and 29 more Integers in the same one of the 61 bins, key 5 added
// first (so the last of its chain), each with its index as value.
void FillOneBin(RuntimeObject* d)
{
    // 61 is the bin count of an empty dictionary, and 30 entries stay below the 47 that would move
    // it to 127, so the chain holds together. d has to come in empty, with its bins chosen
    // automatically.
    const uint32_t bin = VariantHash(Var(Int32ToVariant(5))) % 61;
    int32_t added = 0;
    for (int32_t k = 5; added < 30; ++k) {
        Var key(Int32ToVariant(k));
        if (VariantHash(key) % 61 != bin) continue;
        Var value(Int32ToVariant(added++));
        dictionaryValueSetter(d, key, value);
    }
}

TEST_F(DictionaryTest, AKeyHashThatChangesTheDictionaryNeverMeetsAFreedEntry)
{
    // Key 5 has value 0 and is last in its chain, so a search meets 29 other entries first and
    // call 2 falls in the midst of it. A change on call 1 shows in the count: 30 - 1 = 29 after
    // "remove", 30 + 1 = 31 after "store". When the hash catches the refusal, the search goes on
    // and finds 0.
    const struct {
        const char* action;
        int onCall;
        bool catchRaise;
        const char* raised;        // by the lookup
        const char* raisedInside;  // by the change, where the hash caught it
        const char* value;         // what the lookup found
        int32_t count;             // afterwards
    } cases[] = {
        // Before the search the tables may change; the search sees the change.
        {"clear", 1, false, "", "", "none", 0},
        {"remove", 1, false, "", "", "none", 29},
        {"store", 1, false, "", "", "0", 31},
        // During the search every change is refused and changes nothing.
        {"clear", 2, false, "IllegalLockingException", "", "none", 30},
        {"remove", 2, false, "IllegalLockingException", "", "none", 30},
        {"store", 2, false, "IllegalLockingException", "", "none", 30},
        {"clear", 2, true, "", "IllegalLockingException", "0", 30},
        {"remove", 2, true, "", "IllegalLockingException", "0", 30},
    };
    for (const auto& c : cases) {
        // Starts from 61 bins and no entries, whatever the case before left.
        dictionaryRemoveAll(dict);
        FillOneBin(dict);
        sReentrant = {dict.get(), nullptr, c.action, c.onCall, c.catchRaise};
        Var key(ReentrantKey());
        std::string value = "none";
        const std::string raised = RaisedBy([&] {
            // The key compares equal with key 5, whose hash it has.
            Var found(DictionaryLookup(dict, key, nullptr));
            if (found) value = TakeText(VariantToString(found));
        });
        const std::string label = std::string(c.action) + " on call " + std::to_string(c.onCall);
        EXPECT_EQ(raised, c.raised) << label;
        EXPECT_EQ(sReentrant.raisedInside, c.raisedInside) << label;
        EXPECT_EQ(value, c.value) << label;
        EXPECT_EQ(dictionaryCount(dict, 0), c.count) << label;
        EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables())) << label;
        sReentrant = {};
    }
}

TEST_F(DictionaryTest, EveryLookupIsGuardedAgainstChangesFromAKeyHash)
{
    FillOneBin(dict);
    Var key(ReentrantKey());
    // The last two change the dictionary themselves. Their search comes before the change, so a
    // raise from it leaves the 30 entries as they were.
    const std::vector<std::pair<const char*, std::function<void()>>> lookups = {
        {"HasKey", [&] { dictionaryHasKey(dict, key); }},
        {"Value", [&] { Var v(dictionaryValueGetter(dict, key)); }},
        {"Lookup", [&] { Var v(DictionaryLookup(dict, key, nullptr)); }},
        {"Remove", [&] { dictionaryRemove(dict, key); }},
        {"Value=", [&] { dictionaryValueSetter(dict, key, nullptr); }},
    };
    for (const auto& [name, lookup] : lookups) {
        sReentrant = {dict.get(), nullptr, "clear", 2, false};
        EXPECT_EQ(RaisedBy(lookup), "IllegalLockingException") << name;
        EXPECT_EQ(dictionaryCount(dict, 0), 30) << name;
        EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables())) << name;
    }
    sReentrant = {};
}

TEST_F(DictionaryTest, AKeyHashMayDropTheLastReferenceToTheDictionary)
{
    Var holder(CreateInstance(DictionaryClass()));
    RuntimeObject* d = holder.get();
    FillOneBin(d);
    const int32_t before = CountAllocatedObjects();
    Var key(ReentrantKey());
    for (int onCall : {1, 2}) {
        sReentrant = {d, &holder, "release", onCall, false};
        if (onCall == 2) {
            // Made afresh: the first round destroyed the dictionary.
            holder = Var(CreateInstance(DictionaryClass()));
            d = holder.get();
            // Both d and the pointer in sReentrant named the destroyed dictionary, so both need
            // the new one.
            sReentrant.dictionary = d;
            FillOneBin(d);
        }
        bool found = false;
        // The hash drops the last outside reference halfway, so the lookup has to hold one of its
        // own until it ends, or it would read freed tables. found shows that the search was
        // finished.
        EXPECT_EQ(RaisedBy([&] { found = dictionaryHasKey(d, key); }), "") << onCall;
        EXPECT_TRUE(found) << onCall;
        // The dictionary, its entries and their boxes are gone once the lookup is over.
        EXPECT_EQ(holder.get(), nullptr);
        // The 61 objects are the dictionary, 30 keys and 30 values; the 1 is the probe key, made
        // after the first count. Round two ends at the same number, since what it made is gone
        // too.
        EXPECT_EQ(CountAllocatedObjects(), before - 61 + 1) << onCall;
    }
    sReentrant = {};
}

} // namespace

// Random sets, removes, lookups, walks and clears against a plain model: a
// list of entries in index order, where a remove moves the last entry into
// the freed place. Integer keys match by value, text keys without regard to
// letter case; an entry keeps the key object it was first given. Every key
// and value object made is checked to be held once by the dictionary while
// its entry is there, and not at all after.
TEST_F(DictionaryTest, RandomChangesMatchAPlainModel)
{
    struct ModelEntry {
        std::string name; // "#n" for Integer n, else the text upper-cased
        // Borrowed pointers: made holds a reference to each object to the end, so they stay valid
        // and no address is used again for a later object.
        RuntimeObject* key;
        RuntimeObject* value;
    };
    std::vector<ModelEntry> model;
    std::vector<Var> made;
    // A fixed seed gives the same run each time, so a failing step can be reached again.
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits are shifted out because in such a generator they repeat after few steps;
        // the lowest one merely alternates.
        return (seed >> 8) % n;
    };
    auto newKey = [&](std::string& name) -> RuntimeObject* {
        if (next(2) == 0) {
            // Forty integers and twenty letters give 60 possible keys, few enough for 4000 steps
            // to meet both present and missing ones often.
            const int32_t n = int32_t(next(40)) + 1;
            name = "#" + std::to_string(n);
            made.emplace_back(Int32ToVariant(n));
        } else {
            std::string text = "k";
            text += char('a' + next(20));
            // The name is upper-cased as a whole while each letter of the text gets a random case,
            // so "kC" and "Kc" are both "KC" in the model, as they are one key to the dictionary.
            name = text;
            for (char& c : name) c = char(std::toupper(c));
            for (char& c : text)
                if (next(2)) c = char(std::toupper(c));
            made.emplace_back(StringVariant(text));
        }
        return made.back();
    };
    auto find = [&](const std::string& name) {
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i].name == name) return int(i);
        return -1;
    };
    for (int step = 0; step < 4000; ++step) {
        std::string name;
        RuntimeObject* key = newKey(name);
        const int at = find(name);
        switch (next(10)) {
        case 0: case 1: case 2: case 3: {
            made.emplace_back(Int32ToVariant(step));
            RuntimeObject* value = made.back();
            dictionaryValueSetter(dict, key, value);
            if (at < 0) model.push_back({name, key, value});
            else model[size_t(at)].value = value;
            break;
        }
        case 4: case 5: case 6: {
            const std::string raised = RaisedBy([&] { dictionaryRemove(dict, key); });
            EXPECT_EQ(raised, at < 0 ? "KeyNotFoundException" : "") << step;
            if (at >= 0) {
                // Copies the last entry into the freed place, as the dictionary does; if the
                // removed entry is itself the last, pop_back alone settles it.
                model[size_t(at)] = model.back();
                model.pop_back();
            }
            break;
        }
        case 7: case 8: {
            EXPECT_EQ(dictionaryHasKey(dict, key), at >= 0) << step;
            Var found(DictionaryLookup(dict, key, nullptr));
            EXPECT_EQ(found.get(), at < 0 ? nullptr : model[size_t(at)].value) << step;
            break;
        }
        default:
            // One step in ten gets here and one in forty of those clears, so about ten clears fall
            // in 4000 steps and entries have time to build up between them.
            if (next(40) == 0) {
                dictionaryRemoveAll(dict);
                model.clear();
            }
            // An ASSERT, because the walk below takes its indexes from the model's size and would
            // raise if the dictionary were shorter.
            ASSERT_EQ(dictionaryCount(dict, 0), int32_t(model.size())) << step;
            for (size_t i = 0; i < model.size(); ++i) {
                Var k(dictionaryKey(dict, int32_t(i))), v(dictionaryValueByIndex(dict, int32_t(i)));
                EXPECT_EQ(k.get(), model[i].key) << step << " at " << i;
                EXPECT_EQ(v.get(), model[i].value) << step << " at " << i;
            }
            break;
        }
        ASSERT_EQ(dictionaryCount(dict, 0), int32_t(model.size())) << step;
    }
    EXPECT_TRUE(DictionaryTestAccess::Consistent(Tables()));
    auto held = [&](RuntimeObject* o) {
        // Starts at 1 for the reference in made; an entry adds 1 for its key and 1 for its value.
        // Objects replaced, removed or not stored are left with 1.
        int32_t n = 1;
        for (const ModelEntry& e : model) n += (e.key == o) + (e.value == o);
        return n;
    };
    for (const Var& o : made) EXPECT_EQ(o.get()->refCount, held(o.get()));
    // Destroys the dictionary with whatever entries are left, whose keys and values it has to
    // release.
    dict = Var();
    for (const Var& o : made) EXPECT_EQ(o.get()->refCount, 1);
}
