/*
 * Checks the integer-keyed map through its public calls: where a key hashes, what add, get, remove
 * and delete-all do, and that iteration follows the order in which keys were first added. Contents
 * copies an iteration into a vector of pairs, so one comparison covers keys, values and order. The
 * tests go from fixed hash values to single operations, then to a bulk run and a random run
 * checked against a plain vector. No state is shared between tests.
 */
#include "core/util/IntMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/AssertRecorder.h"

namespace {

template <typename T>
std::vector<std::pair<IntMapKey, T>> Contents(const IntMap<T>& map)
{
    std::vector<std::pair<IntMapKey, T>> out;
    for (const auto& entry : map) out.emplace_back(entry.key, entry.value);
    return out;
}

using Pairs = std::vector<std::pair<IntMapKey, long>>;

TEST(IntMap, HashOfKeys)
{
    // The expected bins fit a fold of the key's bytes: the two middle bytes are xored, and the low
    // two bits of the outer bytes, also xored, form bits 8 and 9. For 0x12345678, 0x56 xor 0x34 is
    // 0x62 and the outer bytes add 0x200, so the bin is 0x262, or 610.
    struct Case {
        IntMapKey key;
        uint32_t bin;
    } cases[] = {
        {1, 256},
        {256, 1},
        {0x12345678, 610},
        {0, 0},
        {0xFFFFFFFF, 0},
        {-1, 0},
        // Bits 2-7 of the low byte take no part.
        {0x1000, 16},
        {0x1004, 16},
        {0x10FC, 16},
        // Nor do bits 26-31.
        {0x04000000 | 0x12345678, 610},
        // A negative 32-bit code lands where its unsigned form does.
        {static_cast<int32_t>(0xFFFFFFFE), IntMapHash32(0xFFFFFFFEu)},
        {INT32_MIN, IntMapHash32(0x80000000u)},
    };
    for (const Case& c : cases) EXPECT_EQ(IntMap<long>::hashInteger(c.key), c.bin) << std::hex << c.key;
}

TEST(IntMap, AddGetAndReplaceKeepsFirstPosition)
{
    IntMap<long> map;
    long value = 77;
    EXPECT_FALSE(map.GetEntry(5, value));
    EXPECT_EQ(value, 77) << "a miss leaves the caller's variable alone";

    map.AddEntry(5, 50);
    map.AddEntry(6, 60);
    map.AddEntry(7, 70);
    // Adding a present key must overwrite the value where the entry stands; removing and appending
    // would move key 5 behind 7.
    map.AddEntry(5, 55);
    EXPECT_TRUE(map.GetEntry(5, value));
    EXPECT_EQ(value, 55);
    EXPECT_EQ(Contents(map), (Pairs{{5, 55}, {6, 60}, {7, 70}}));
}

TEST(IntMap, CollidingKeysAreToldApart)
{
    // The three keys differ only in bits 2 to 7, which the hash ignores, so they meet in bin 16
    // and a comparison of the full key has to separate them.
    IntMap<long> map;
    map.AddEntry(0x1000, 1);
    map.AddEntry(0x1004, 2);
    map.AddEntry(0x10FC, 3);
    for (auto [key, expected] : Pairs{{0x1000, 1}, {0x1004, 2}, {0x10FC, 3}}) {
        long value = 0;
        EXPECT_TRUE(map.GetEntry(key, value));
        EXPECT_EQ(value, expected);
    }
    long value = 0;
    EXPECT_FALSE(map.GetEntry(0x1008, value));

    // Remove from the middle of the bin's chain, then both ends.
    map.RemoveEntry(0x1004);
    EXPECT_FALSE(map.GetEntry(0x1004, value));
    EXPECT_EQ(Contents(map), (Pairs{{0x1000, 1}, {0x10FC, 3}}));
    map.RemoveEntry(0x10FC);
    map.RemoveEntry(0x1000);
    EXPECT_TRUE(Contents(map).empty());
}

TEST(IntMap, AddressesThatShareTheirLow32BitsAreDifferentKeys)
{
    IntMap<long> map;
    // Both keys have 0x10 as their low 32 bits. If keys were compared after a cut to 32 bits, the
    // second add would overwrite the first value and the lookup of low would return 2.
    const IntMapKey low = 0x00000010;
    const IntMapKey high = static_cast<IntMapKey>(0x00007F0000000010LL);
    map.AddEntry(low, 1);
    map.AddEntry(high, 2);
    long value = 0;
    EXPECT_TRUE(map.GetEntry(low, value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(map.GetEntry(high, value));
    EXPECT_EQ(value, 2);

    int objects[2];
    IntMap<int*> byAddress;
    byAddress.AddEntry(reinterpret_cast<IntMapKey>(&objects[0]), &objects[1]);
    int* found = nullptr;
    EXPECT_TRUE(byAddress.GetEntry(reinterpret_cast<IntMapKey>(&objects[0]), found));
    EXPECT_EQ(found, &objects[1]);
}

TEST(IntMap, RemovalKeepsInsertionOrder)
{
    struct Case {
        const char* name;
        IntMapKey removed;
        Pairs after;
    } cases[] = {
        {"oldest", 1, {{2, 20}, {3, 30}}},
        {"middle", 2, {{1, 10}, {3, 30}}},
        {"newest", 3, {{1, 10}, {2, 20}}},
        {"absent", 4, {{1, 10}, {2, 20}, {3, 30}}},
    };
    for (const Case& c : cases) {
        // With the recorder in place before the map is touched, the absent case also proves that
        // removing an unknown key raises no assertion.
        AssertRecorder asserts;
        IntMap<long> map;
        map.AddEntry(1, 10);
        map.AddEntry(2, 20);
        map.AddEntry(3, 30);
        map.RemoveEntry(c.removed);
        EXPECT_EQ(Contents(map), c.after) << c.name;
        EXPECT_TRUE(asserts.Take().empty()) << c.name;
    }
}

TEST(IntMap, AddAfterRemovingNewestAppendsAfterThePreviousOne)
{
    IntMap<long> map;
    map.AddEntry(1, 10);
    map.AddEntry(2, 20);
    // This has to make key 1 the last entry again, or key 3 would be attached behind an entry that
    // is gone.
    map.RemoveEntry(2);
    map.AddEntry(3, 30);
    EXPECT_EQ(Contents(map), (Pairs{{1, 10}, {3, 30}}));
    map.RemoveEntry(1);
    map.RemoveEntry(3);
    map.AddEntry(4, 40);
    EXPECT_EQ(Contents(map), (Pairs{{4, 40}}));
}

TEST(IntMap, DeleteAllEmptiesAndMapStaysUsable)
{
    IntMap<unsigned char> map;
    // The values wrap modulo 256, which does not matter: the loop fills the map, key 7 included,
    // so that the miss below must come from DeleteAll.
    for (IntMapKey key = 0; key < 3000; ++key) map.AddEntry(key, static_cast<unsigned char>(key));
    map.DeleteAll();
    unsigned char value = 9;
    EXPECT_FALSE(map.GetEntry(7, value));
    EXPECT_EQ(map.begin(), map.end());
    map.AddEntry(7, 1);
    EXPECT_TRUE(map.GetEntry(7, value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Contents(map).size(), 1u);
}

TEST(IntMap, SmallValueTypes)
{
    IntMap<unsigned short> shorts;
    shorts.AddEntry(0x41, 0xFFFF);
    unsigned short s = 0;
    EXPECT_TRUE(shorts.GetEntry(0x41, s));
    EXPECT_EQ(s, 0xFFFF);

    IntMap<void*, IntMapCheck::Classic> pointers;
    pointers.AddEntry(3, nullptr);
    // Starts non-null so that the check below shows that GetEntry really wrote the stored nil.
    void* p = &s;
    EXPECT_TRUE(pointers.GetEntry(3, p)) << "a stored nil is still an entry";
    EXPECT_EQ(p, nullptr);
    pointers.RemoveEntry(3);
    EXPECT_FALSE(pointers.GetEntry(3, p));
}

// Far more keys than bins: the map must keep every key and the order while
// it grows, and shrink cleanly again.
TEST(IntMap, ManyAddressKeys)
{
    constexpr IntMapKey kBase = 0x7F5500000000LL;
    constexpr int kCount = 60000;
    IntMap<long> map;
    for (int i = 0; i < kCount; ++i) map.AddEntry(kBase + i * 48, i);
    for (int i = 0; i < kCount; i += 2) map.RemoveEntry(kBase + i * 48);
    // These adds hit odd positions that survived the removal, so they replace values in place:
    // position 1001 now holds -1000 and stays between 999 and 1003.
    for (int i = 0; i < kCount; i += 1000) map.AddEntry(kBase + (i + 1) * 48, -i);

    // Walks the surviving odd positions 1, 3 and so on to 59999. The last step leaves 60001, so
    // the check after the loop notices entries missing at the end.
    long expected = 1;
    for (const auto& entry : map) {
        ASSERT_EQ(entry.key, kBase + expected * 48);
        ASSERT_EQ(entry.value, expected % 1000 == 1 ? -(expected - 1) : expected);
        expected += 2;
    }
    EXPECT_EQ(expected, kCount + 1);
    long value = 0;
    EXPECT_FALSE(map.GetEntry(kBase, value));
    EXPECT_TRUE(map.GetEntry(kBase + 59999 * 48, value));
    EXPECT_EQ(value, 59999);

    map.DeleteAll();
    EXPECT_EQ(map.begin(), map.end());
    map.AddEntry(1, 2);
    EXPECT_TRUE(map.GetEntry(1, value));
}

// A long mixed run against a plain model that records insertion order.
TEST(IntMap, AgreesWithAModelOverARandomRun)
{
    // The fixed seed makes a failing run repeatable. Keys take 64 values in bits 10 to 15 and four
    // in bits 2 and 3, so 256 keys are possible and the steps hit present and absent ones alike.
    std::mt19937 random(1234);
    IntMap<long> map;
    Pairs model;
    auto findInModel = [&](IntMapKey key) {
        for (auto it = model.begin(); it != model.end(); ++it)
            if (it->first == key) return it;
        return model.end();
    };
    for (int step = 0; step < 20000; ++step) {
        // Keys crowd a few bins so chains get long.
        const IntMapKey key = static_cast<IntMapKey>(random() % 64) << 10 | (random() % 4) << 2;
        const long value = static_cast<long>(random());
        switch (random() % 4) {
        case 0:
        case 1: {
            map.AddEntry(key, value);
            auto it = findInModel(key);
            if (it == model.end())
                model.emplace_back(key, value);
            else
                it->second = value;
            break;
        }
        case 2: {
            map.RemoveEntry(key);
            auto it = findInModel(key);
            if (it != model.end()) model.erase(it);
            break;
        }
        default: {
            // A miss must leave this untouched, so -1 is what the second check expects for an
            // absent key.
            long got = -1;
            auto it = findInModel(key);
            ASSERT_EQ(map.GetEntry(key, got), it != model.end());
            ASSERT_EQ(got, it != model.end() ? it->second : -1);
        }
        }
    }
    EXPECT_EQ(Contents(map), model);
}

} // namespace
