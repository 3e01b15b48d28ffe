// Drives IntMap and Array with random operation sequences and checks them
// against plain models after every step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "core/util/Array.h"
#include "core/util/Assert.h"
#include "core/util/IntMap.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz_support::Check;
using fuzz_support::QuietAssert;

QuietAssert gAsserts;

class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool empty() const { return mPos >= mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    // The last byte is widened before its shift, because 0x80 << 24 does not fit an int.
    int32_t Int() { return static_cast<int32_t>(Byte() | Byte() << 8 | Byte() << 16 | uint32_t(Byte()) << 24); }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// 256 keys crowded into few bins: bits 2-3 and 26-31 are not hashed, and
// the high half of a 64-bit key folds onto the low one.
IntMapKey KeyOf(uint8_t b)
{
    // Each bit of b has its own place, so the 256 keys are distinct: bits 0-1 go to 2-3, bits 2-4
    // to 10-12, bits 5-7 to 32-34, and bit 7 also fills 26-31. Thus 0x85 becomes 0x4FC000404.
    return static_cast<IntMapKey>((uint64_t(b & 3) << 2) | (uint64_t((b >> 2) & 7) << 10) |
                                  (uint64_t(b >> 5) << 32) | (b & 0x80 ? 0xFC000000u : 0));
}

using MapModel = std::map<IntMapKey, std::pair<long, long>>;  // key -> (sequence, value)

// The map walks its entries in the model's order of first addition.
void CheckOrder(const IntMap<long>& map, const MapModel& model)
{
    std::vector<std::pair<long, std::pair<IntMapKey, long>>> expected;
    for (auto& [key, entry] : model) expected.push_back({entry.first, {key, entry.second}});
    std::sort(expected.begin(), expected.end());
    size_t i = 0;
    for (const auto& entry : map) {
        // Guards the lookup below if the map walks too many entries; the check after the loop
        // catches too few.
        Check(i < expected.size());
        Check(entry.key == expected[i].second.first && entry.value == expected[i].second.second);
        ++i;
    }
    Check(i == expected.size());
}

void RunIntMap(Input& in)
{
    IntMap<long> map;
    MapModel model;
    long sequence = 0;
    int bulkAdds = 0;
    int orderChecks = 0;
    for (int steps = 0; steps < 4000 && !in.empty(); ++steps) {
        const uint8_t op = in.Byte();
        const IntMapKey key = KeyOf(in.Byte());
        switch (op % 8) {
        case 0:
        case 1:
        case 2: {
            const long value = in.Int();
            map.AddEntry(key, value);
            // A new key takes the next sequence number, while an existing one keeps its place.
            // After adding A, B and A again the walk is A, B; removing A and adding it once more
            // gives B, A.
            auto it = model.find(key);
            if (it == model.end())
                model[key] = {sequence++, value};
            else
                it->second.second = value;
            break;
        }
        case 3:
        case 4:
            map.RemoveEntry(key);
            model.erase(key);
            break;
        case 5: {
            // A miss must leave the caller's variable untouched, so -7 has to survive it.
            long value = -7;
            auto it = model.find(key);
            Check(map.GetEntry(key, value) == (it != model.end()));
            Check(value == (it != model.end() ? it->second.second : -7));
            break;
        }
        case 6:
            if (op & 0x80) {
                map.DeleteAll();
                model.clear();
            } else if ((op & 0x40) && bulkAdds < 1) {
                // Enough keys at once to make the map grow its bins.
                ++bulkAdds;
                const IntMapKey base = static_cast<IntMapKey>(in.Int()) << 4;
                for (IntMapKey i = 0; i < 4200; ++i) {
                    map.AddEntry(base + i * 16, static_cast<long>(i));
                    // The key may already be present. try_emplace then leaves the entry alone, so
                    // its sequence stands and the value is updated separately.
                    auto [it, added] = model.try_emplace(base + i * 16, sequence, static_cast<long>(i));
                    if (added)
                        ++sequence;
                    else
                        it->second.second = static_cast<long>(i);
                }
            }
            break;
        default:
            // Each check copies and sorts the whole model, so a run makes at most two along the
            // way and one at the end.
            if (orderChecks++ < 2) CheckOrder(map, model);
        }
    }
    CheckOrder(map, model);
}

void RunArray(Input& in)
{
    Array array;
    std::vector<ArrayWord> model;
    // Reads the model's current size on every call, so the bounds tests below must come before the
    // model changes.
    const auto count = [&] { return static_cast<int32_t>(model.size()); };
    for (int steps = 0; steps < 4000 && !in.empty(); ++steps) {
        const uint8_t op = in.Byte();
        // Mostly good indexes, sometimes one just outside or far off.
        const uint8_t raw = in.Byte();
        int32_t index = count() ? raw % (count() + 1) : 0;
        // With five elements and raw 7, the plain index is 7 % 6 = 1. Bit 0x80 alone gives -4, and
        // with 0x40 it gives 8; an insert, remove or set there must change nothing.
        if (op & 0x80) index = (op & 0x40) ? count() + (raw & 3) : -1 - (raw & 3);
        const ArrayWord value = in.Int();
        switch (op % 7) {
        case 0:
            array.AppendItem(value);
            model.push_back(value);
            break;
        case 1:
            array.InsertItem(index, value);
            if (index >= 0 && index <= count()) model.insert(model.begin() + index, value);
            break;
        case 2:
            array.RemoveElement(index);
            if (index >= 0 && index < count()) model.erase(model.begin() + index);
            break;
        case 3:
            array.SetElement(index, value);
            if (index >= 0 && index < count()) model[index] = value;
            break;
        case 4: {
            const ArrayWord got = array.GetElement(index);
            Check(got == (index >= 0 && index < count() ? model[index] : 0));
            break;
        }
        case 5: {
            const int32_t n = raw % 40;
            array.SetCount(n);
            // Slots added by growth must read as 0.
            model.resize(n, 0);
            break;
        }
        default: {
            const int32_t n = count() + 1;
            // Starts may equal the count and lengths may be -1; the model treats a negative length
            // as 0.
            int32_t f1 = in.Byte() % n, c1 = in.Byte() % n - 1, f2 = in.Byte() % n, c2 = in.Byte() % n - 1;
            array.SwapElements(f1, c1, f2, c2);
            c1 = std::max(c1, 0);
            c2 = std::max(c2, 0);
            const bool inside = f1 + c1 <= count() && f2 + c2 <= count();
            if (!inside) break;
            if (c1 == c2) {
                // Equal lengths are swapped pair by pair in ascending order, even where they
                // overlap: {1, 2, 3} with starts 0 and 1 and length 2 becomes {2, 3, 1}.
                for (int32_t i = 0; i < c1; ++i) std::swap(model[f1 + i], model[f2 + i]);
                break;
            }
            // The rebuild below needs the earlier range first. On equal starts the shorter one
            // goes first, so an empty range does not count as an overlap.
            if (f2 < f1 || (f2 == f1 && c2 < c1)) {
                std::swap(f1, f2);
                std::swap(c1, c2);
            }
            // Overlapping ranges of unequal length are left alone.
            if (f1 + c1 > f2) break;
            // Rebuilt as head, second range, middle, first range, tail. For {0, 1, 2, 3, 4, 5}
            // with one element at 0 and two at 3, this gives {3, 4, 1, 2, 0, 5}.
            std::vector<ArrayWord> next(model.begin(), model.begin() + f1);
            next.insert(next.end(), model.begin() + f2, model.begin() + f2 + c2);
            next.insert(next.end(), model.begin() + f1 + c1, model.begin() + f2);
            next.insert(next.end(), model.begin() + f1, model.begin() + f1 + c1);
            next.insert(next.end(), model.begin() + f2 + c2, model.end());
            model.swap(next);
        }
        }
        Check(array.GetCount() == count());
        Check(array.GetCount() <= array.GetAllocCount());
    }
    // Apart from the GetElement steps the loop compares counts, so the full contents are checked
    // here.
    for (int32_t i = 0; i < count(); ++i) Check(array.GetElement(i) == model[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallAssertDelegate(&gAsserts);
    // The first byte picks the container, so an empty input has nothing to run.
    if (size == 0) return 0;
    Input in(data + 1, size - 1);
    if (data[0] & 1)
        RunArray(in);
    else
        RunIntMap(in);
    return 0;
}
