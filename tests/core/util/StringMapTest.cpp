/*
 * Exercises a string-keyed map, a set that matches its members in the same way, and a
 * plain-function interface to a keyword map. Keys match without regard to letter case and are kept
 * in UTF-8 where they can be converted. There are two orders: Iterate goes by bins, iterators by
 * insertion. An iterator begins before the first entry, so Next comes before Key or Value, and the
 * map keeps track of open iterators so that removals do not strand them.
 */
#include "core/util/StringMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AssertRecorder.h"
#include "core/util/StringMapFunctions.h"
#include "core/util/StringSet.h"

namespace {

// Copying by length, not up to a zero byte, keeps text with embedded zeros whole.
std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

std::vector<std::string> InOrder(StringMap<int>& map)
{
    std::vector<std::string> keys;
    StringMapIterator<int>* it = map.NewIterator();
    while (it->Next()) keys.push_back(Bytes(it->Key()));
    // The iterator belongs to the caller. One left open would make a later DeleteAll on this map
    // raise an assertion.
    delete it;
    return keys;
}

TEST(StringMap, KeysIgnoreCaseAndKeepTheirFirstText)
{
    StringMap<int> map;
    map.AddEntry(string("window"), 1);
    int value = 0;
    EXPECT_TRUE(map.GetEntry(string("WINDOW"), value));
    EXPECT_EQ(value, 1);
    map.AddEntry(string("Window"), 2);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(InOrder(map), std::vector<std::string>{"window"});
    EXPECT_TRUE(map.GetEntry(string("window"), value));
    EXPECT_EQ(value, 2);

    int untouched = 77;
    EXPECT_FALSE(map.GetEntry(string("door"), untouched));
    EXPECT_EQ(untouched, 77);
    EXPECT_FALSE(StringMap<int>().HasEntry(string("x"))) << "no bins yet";

    // The empty key is a key like any other.
    map.AddEntry(string(), 5);
    EXPECT_TRUE(map.GetEntry(string(""), value));
    EXPECT_EQ(value, 5);
}

TEST(StringMap, KeysAreMatchedInUTF8)
{
    StringMap<int> map;
    // é is the byte 8E in Mac Roman and C3 A9 in UTF-8, so the lookup below can succeed only if
    // both keys are brought to one encoding.
    map.AddEntry(string::FromBytes("caf\x8E", 4, kEncodingMacRoman), 1);
    int value = 0;
    EXPECT_TRUE(map.GetEntry(string::FromBytes("caf\xC3\xA9", 5, kEncodingUTF8), value));
    StringMapIterator<int>* it = map.NewIterator();
    ASSERT_TRUE(it->Next());
    EXPECT_EQ(it->Key().Encoding(), kEncodingUTF8);
    delete it;

    // A key that cannot be converted is kept as it is, not as the empty key.
    map.AddEntry(string::FromBytes("abc", 3, 0x7777), 2);
    map.AddEntry(string::FromBytes("xyz", 3, 0x7777), 3);
    // The three are café, abc and xyz; had both failed conversions ended in the same key, the
    // count would be 2.
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_FALSE(map.HasEntry(string()));
}

TEST(StringMap, KeysMatchByTheLettersOfTheirEncoding)
{
    auto utf8 = [](const char* text) { return string::FromBytes(text, long(std::strlen(text)), kEncodingUTF8); };
    StringMap<int> map;
    map.AddEntry(utf8("объект"), 1);
    map.AddEntry(utf8("рис"), 2);
    // In UTF-8 р is D1 80 and ъ is D1 8A. A Mac Roman fold applied byte by byte turns 8A (ä) into
    // 80 (Ä) and would take the two words for one.
    map.AddEntry(utf8("ъис"), 3);  // another word: р and ъ share only their first byte
    EXPECT_EQ(map.Count(), 3u);
    int value = 0;
    EXPECT_TRUE(map.GetEntry(utf8("ОБЪЕКТ"), value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(map.HasEntry(utf8("обрект")));
    // Capitals can change the lead byte too: р is D1 80 but Р is D0 A0, so the fold has to work on
    // whole characters.
    EXPECT_TRUE(map.GetEntry(utf8("РИС"), value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(map.GetEntry(utf8("ЪИС"), value));
    EXPECT_EQ(value, 3);
    // A Mac Roman key is kept in UTF-8 and found in either form.
    map.AddEntry(string::FromBytes("caf\x8E", 4, kEncodingMacRoman), 4);
    EXPECT_TRUE(map.GetEntry(utf8("CAFÉ"), value));
    EXPECT_EQ(value, 4);
}

TEST(StringMap, HashFoldsLettersAndSignsHighBytes)
{
    EXPECT_EQ(StringMap<int>::HashKey(string()), 0u);
    // Letters are folded to capitals and combined as hash * 31 + byte: 65 * 31 + 66 = 2081.
    EXPECT_EQ(StringMap<int>::HashKey(string("ab")), uint32_t('A' * 31 + 'B'));
    EXPECT_EQ(StringMap<int>::HashKey(string("AB")), StringMap<int>::HashKey(string("ab")));
    // A byte from 0x80 up enters as a signed value: 0xC3 counts as 195 - 256 = -61, which wraps to
    // 4294967235 as uint32_t.
    EXPECT_EQ(StringMap<int>::HashKey(string::FromBytes("\xC3", 1, kEncodingUTF8)), uint32_t(0xC3 - 256));
    // Keys equal to the comparison hash alike, also past ASCII.
    EXPECT_EQ(StringMap<int>::HashKey(string::FromBytes("\x8E", 1, 0)),
              StringMap<int>::HashKey(string::FromBytes("\x83", 1, 0)));
}

TEST(StringMap, GrowsPastThreeQuartersAndKeepsEveryKey)
{
    StringMap<int> map;
    // 192 is exactly three quarters of 256 bins and still fits; the 193rd key goes past it and
    // doubles the bins.
    for (int i = 0; i < 192; ++i) map.AddEntry(string(("key" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(map.BinCount(), 256u);
    map.AddEntry(string("key192"), 192);
    EXPECT_EQ(map.BinCount(), 512u);
    for (int i = 0; i < 193; ++i) {
        int value = -1;
        EXPECT_TRUE(map.GetEntry(string(("KEY" + std::to_string(i)).c_str()), value));
        EXPECT_EQ(value, i);
    }
    EXPECT_EQ(InOrder(map).front(), "key0");
    EXPECT_EQ(InOrder(map).back(), "key192");
}

TEST(StringMap, IterateGoesByBinsAndIteratorsByInsertion)
{
    auto binOrder = [](const StringMap<int>& map) {
        std::vector<std::string> visited;
        // The callback is a plain function pointer, so the lambda cannot capture; the result
        // vector travels through the user pointer.
        map.Iterate(
            [](const string& key, int, void* user) {
                static_cast<std::vector<std::string>*>(user)->push_back(Bytes(key));
                return true;
            },
            &visited);
        return visited;
    };
    StringMap<int> map(4);
    map.AddEntry(string("c"), 0);  // 'C' = 67 -> bin 3 of 4
    map.AddEntry(string("a"), 0);  // 'A' = 65 -> bin 1
    map.AddEntry(string("e"), 0);  // 'E' = 69 -> bin 1, newer first
    EXPECT_EQ(binOrder(map), (std::vector<std::string>{"e", "a", "c"}));
    EXPECT_EQ(InOrder(map), (std::vector<std::string>{"c", "a", "e"}));
    EXPECT_EQ(map.BinCount(), 4u);
    map.AddEntry(string("b"), 0);  // the fourth entry passes 3/4 of 4 bins: 8 bins
    EXPECT_EQ(map.BinCount(), 8u);
    // With 8 bins, 65, 66, 67 and 69 fall into bins 1, 2, 3 and 5, so a and e no longer share a
    // chain.
    EXPECT_EQ(binOrder(map), (std::vector<std::string>{"a", "b", "c", "e"}));
    EXPECT_EQ(InOrder(map), (std::vector<std::string>{"c", "a", "e", "b"}));
    int calls = 0;
    // Returning false stops the walk: the counter is 1 on the first call, which continues, and 2
    // on the second, which ends it and makes Iterate return false.
    EXPECT_FALSE(map.Iterate([](const string&, int, void* user) { return ++*static_cast<int*>(user) < 2; }, &calls));
    EXPECT_EQ(calls, 2);
}

TEST(StringMap, IteratorsSurviveRemovals)
{
    StringMap<int> map;
    for (int i = 0; i < 5; ++i) map.AddEntry(string(std::string(1, char('a' + i)).c_str()), i);

    // Deleting through the iterator: the next Next yields the following entry.
    StringMapIterator<int>* it = map.NewIterator();
    ASSERT_TRUE(it->Next());
    ASSERT_TRUE(it->Next());
    EXPECT_EQ(Bytes(it->Key()), "b");
    // Removes the entry and leaves the iterator between entries, so Key is empty and Value fails
    // until Next is called again.
    it->Delete();
    EXPECT_EQ(Bytes(it->Key()), "");
    int value = -1;
    EXPECT_FALSE(it->Value(value));
    ASSERT_TRUE(it->Next(value));
    EXPECT_EQ(value, 2);

    // Removing through the map the entry it stands on, then the next one.
    map.DeleteEntry(string("c"));
    map.DeleteEntry(string("D"));
    ASSERT_TRUE(it->Next());
    EXPECT_EQ(Bytes(it->Key()), "e");
    it->Delete();
    EXPECT_FALSE(it->Next());
    delete it;
    EXPECT_EQ(InOrder(map), std::vector<std::string>{"a"});
    EXPECT_EQ(map.Count(), 1u);

    map.DeleteEntry(string("absent"));
    EXPECT_EQ(map.Count(), 1u);

    // An iterator made on an empty map stays past the end.
    StringMap<int> empty;
    StringMapIterator<int>* late = empty.NewIterator();
    empty.AddEntry(string("x"), 1);
    EXPECT_FALSE(late->Next());
    EXPECT_FALSE(late->Next());
    delete late;
}

TEST(StringMap, RemovingEveryEntryStaysConsistent)
{
    StringMap<int> map(8);
    std::vector<std::string> keys;
    // 7919 leaves 919 modulo 1000, which shares no factor with 1000, so the 500 keys are all
    // different; the count of 250 after the removals relies on that.
    for (int i = 0; i < 500; ++i) keys.push_back("k" + std::to_string(i * 7919 % 1000));
    for (const auto& k : keys) map.AddEntry(string(k.c_str()), 1);
    for (size_t i = 0; i < keys.size(); i += 2) map.DeleteEntry(string(keys[i].c_str()));
    EXPECT_EQ(map.Count(), 250u);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(map.HasEntry(string(keys[i].c_str())), i % 2 == 1);
    map.AddEntry(string("new"), 1);
    EXPECT_EQ(InOrder(map).back(), "new");
    map.DeleteAll();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_TRUE(InOrder(map).empty());
    map.AddEntry(string("again"), 1);
    EXPECT_EQ(InOrder(map), std::vector<std::string>{"again"});
}

TEST(StringMap, DeleteAllWithAnIteratorIsReported)
{
    AssertRecorder recorder;
    StringMap<int> map;
    map.AddEntry(string("a"), 1);
    StringMapIterator<int>* it = map.NewIterator();
    map.DeleteAll();
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"NULL == mIterators"});
    EXPECT_FALSE(it->Next());
    delete it;
}

TEST(StringMap, DestroyingTheMapDeletesItsIterators)
{
    // Destroying a map frees the iterators still open on it, so deleting such an iterator
    // afterwards would free it twice.
    auto* map = new StringMap<int>;
    map->AddEntry(string("a"), 1);
    map->NewIterator();
    map->NewIterator();
    delete map;  // the leak checker sees whether the iterators went with it
}

TEST(StringSet, MembershipAndIteration)
{
    StringSet set;
    set.Add(string("Alpha"));
    set.Add(string("beta"));
    // Same member in other capitals: the count stays at 2 and iteration yields the first spelling.
    set.Add(string("ALPHA"));
    EXPECT_TRUE(set.Contains(string("alpha")));
    EXPECT_EQ(set.Count(), 2u);
    StringSetIterator* it = set.NewIterator();
    string member;
    ASSERT_TRUE(it->Next(member));
    EXPECT_EQ(Bytes(member), "Alpha");
    ASSERT_TRUE(it->Next());
    EXPECT_EQ(Bytes(it->Value()), "beta");
    EXPECT_FALSE(it->Next(member));
    delete it;
    set.Remove(string("BETA"));
    EXPECT_FALSE(set.Contains(string("beta")));
    set.Clear();
    EXPECT_EQ(set.Count(), 0u);
}

TEST(StringMapFunctions, PlainInterface)
{
    KeywordMap* map = newStringMap();
    addStringMapEntry(map, string("dim"), 7);
    addStringMapEntry(map, string("zero"), 0);
    EXPECT_EQ(getStringMapEntry(map, string("DIM")), 7u);
    // 0 stands both for a missing key and for a stored 0, so callers cannot tell the two apart by
    // this result.
    EXPECT_EQ(getStringMapEntry(map, string("absent")), 0u);
    EXPECT_EQ(getStringMapEntry(map, string("zero")), 0u);
    KeywordMapIterator* it = getStringMapIterator(map);
    EXPECT_EQ(smIteratorValue(it), 0u) << "not started";
    ASSERT_TRUE(smIteratorNext(it));
    EXPECT_EQ(Bytes(smIteratorKey(it)), "dim");
    EXPECT_EQ(smIteratorValue(it), 7u);
    // Removes the entry dim from the map, whereas smDisposeIterator below frees the iterator
    // itself and accepts null.
    smIteratorDelete(it);
    ASSERT_TRUE(smIteratorNext(it));
    EXPECT_EQ(Bytes(smIteratorKey(it)), "zero");
    smDisposeIterator(it);
    smDisposeIterator(nullptr);
    deleteStringMapEntry(map, string("zero"));
    // Both entries are gone by now, so the callback is never called and its false cannot stop the
    // walk.
    EXPECT_TRUE(iterateStringMap(map, [](const string&, unsigned long, void*) { return false; }, nullptr));
    disposeStringMap(map);
    disposeStringMap(nullptr);
}

} // namespace
