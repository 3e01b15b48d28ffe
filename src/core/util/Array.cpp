/*
 * Keeps elements as raw bytes in a handle: each access checks its index, then copies at an address
 * that Element works out afresh. Both insert calls end in InsertBytes, which grows the handle by
 * steps, while SetCount sizes it exactly. lCount is what is in use and lAllocCount the room; an
 * insert grows the handle only when the two are equal. Getters, setters and inserts take the
 * element size from their value type, but SetCount and RemoveElement use lElementSize, so double
 * mode must be set before doubles are stored.
 */
#include "core/util/Array.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/util/Assert.h"

using namespace platform::carbon;

namespace {

constexpr int32_t kInitialGrowSize = 16;
constexpr int32_t kMaxGrowSize = 4096;

} // namespace

Array::~Array()
{
    if (hData) DisposeHandle(hData);
}

void Array::SetDoubleMode() { lElementSize = sizeof(double); }

// Dereferences the handle, so hData must not be nil. The pointer holds only until the next resize,
// which may move the block.
char* Array::Element(int32_t index, size_t elementSize) const
{
    return *hData + static_cast<size_t>(index) * elementSize;
}

void Array::SetCount(int32_t count)
{
    if (!OX_CHECK_TEXT(count >= 0, "count >= 0")) return;
    const Size bytes = static_cast<Size>(count) * lElementSize;
    if (hData) {
        SetHandleSize(hData, bytes);
        if (MemError() != noErr) return;
    } else if (count != 0) {
        hData = NewHandle(bytes);
        if (!hData) return;
    }
    // Must run before lCount changes, since the old count marks where the new elements start:
    // going from 3 to 5 clears elements 3 and 4.
    if (count > lCount) std::memset(Element(lCount, lElementSize), 0, static_cast<size_t>(count - lCount) * lElementSize);
    lCount = count;
    lAllocCount = count;
}

ArrayWord Array::GetElement(int32_t index) const
{
    if (!OX_CHECK_TEXT(index >= 0 && index < lCount, "0")) return 0;
    ArrayWord value;
    std::memcpy(&value, Element(index, sizeof value), sizeof value);
    return value;
}

double Array::GetDoubleElement(int32_t index) const
{
    if (!OX_CHECK_TEXT(index >= 0 && index < lCount, "0")) return 0;
    double value;
    std::memcpy(&value, Element(index, sizeof value), sizeof value);
    return value;
}

void Array::SetElement(int32_t index, ArrayWord value)
{
    if (!OX_CHECK_TEXT(index >= 0 && index < lCount, "0")) return;
    std::memcpy(Element(index, sizeof value), &value, sizeof value);
}

void Array::SetDoubleElement(int32_t index, double value)
{
    if (!OX_CHECK_TEXT(index >= 0 && index < lCount, "0")) return;
    std::memcpy(Element(index, sizeof value), &value, sizeof value);
}

void Array::InsertItem(int32_t index, ArrayWord value) { InsertBytes(index, &value, sizeof value); }

void Array::InsertDoubleElement(int32_t index, double value) { InsertBytes(index, &value, sizeof value); }

void Array::InsertBytes(int32_t index, const void* value, size_t elementSize)
{
    if (!OX_CHECK_TEXT(index >= 0 && index <= lCount, "0")) return;

    if (lCount == lAllocCount) {
        // Summed in 64 bits so that it can be checked against INT32_MAX before it is narrowed. An
        // array filled by appends alone gets room for 16, then 48, then 112 elements, as the step
        // goes 16, 32, 64.
        const int64_t room = int64_t(lAllocCount) + lGrowSize;
        bool grown = false;
        if (room <= INT32_MAX) {
            const Size bytes = static_cast<Size>(room * static_cast<int64_t>(elementSize));
            if (hData) {
                SetHandleSize(hData, bytes);
                grown = MemError() == noErr;
            } else {
                hData = NewHandle(bytes);
                grown = hData != nullptr;
            }
        }
        // Nothing changes when the storage cannot grow, not even the step.
        if (!OX_CHECK_TEXT(grown, "not MemError()")) return;
        lAllocCount = static_cast<int32_t>(room);
        lGrowSize = std::min(lGrowSize * 2, kMaxGrowSize);
    }

    // Taken after the growth, which may have moved the block. When appending, the move below
    // covers zero bytes.
    char* at = Element(index, elementSize);
    std::memmove(at + elementSize, at, static_cast<size_t>(lCount - index) * elementSize);
    std::memcpy(at, value, elementSize);
    ++lCount;
}

void Array::RemoveElement(int32_t idx)
{
    if (!OX_CHECK_TEXT(!(idx < 0 || idx >= lCount), "not (idx < 0 || idx >= lCount)")) return;
    // Lowered first, so that lCount - idx is the number of elements behind the removed one:
    // removing index 1 of 5 moves 3.
    --lCount;
    char* at = Element(idx, lElementSize);
    std::memmove(at, at + lElementSize, static_cast<size_t>(lCount - idx) * lElementSize);
    lGrowSize = kInitialGrowSize;
}

void Array::SwapElements(int32_t first1, int32_t count1, int32_t first2, int32_t count2)
{
    count1 = std::max(count1, 0);
    count2 = std::max(count2, 0);
    auto inside = [this](int64_t first, int64_t count) { return first >= 0 && first + count <= lCount; };
    if (!OX_CHECK_TEXT(inside(first1, count1) && inside(first2, count2), "runs inside the array")) return;

    if (count1 == count2) {
        // Equal runs shift nothing between them, so they are swapped word by word and never reach
        // the overlap check below.
        for (int32_t i = 0; i < count1; ++i) {
            ArrayWord* a = reinterpret_cast<ArrayWord*>(Element(first1 + i, sizeof(ArrayWord)));
            ArrayWord* b = reinterpret_cast<ArrayWord*>(Element(first2 + i, sizeof(ArrayWord)));
            std::swap(*a, *b);
        }
        return;
    }

    // Different lengths: the earlier run, the elements between, the later
    // run become the later run, the elements between, the earlier run.
    int32_t early = first1, earlyCount = count1, late = first2, lateCount = count2;
    // At the same start the shorter run goes first, so an empty run at the start of another passes
    // the overlap check.
    if (late < early || (late == early && lateCount < earlyCount)) {
        std::swap(early, late);
        std::swap(earlyCount, lateCount);
    }
    if (!OX_CHECK_TEXT(early + earlyCount <= late, "runs do not overlap")) return;

    const size_t word = sizeof(ArrayWord);
    // Both runs are saved because the move may overwrite either. For a b c d e with runs (0, 1)
    // and (3, 2), b c moves to index 2, d e goes to 0 and a to 4: d e b c a.
    std::vector<char> earlyRun(Element(early, word), Element(early + earlyCount, word));
    std::vector<char> lateRun(Element(late, word), Element(late + lateCount, word));
    const int32_t between = late - (early + earlyCount);
    std::memmove(Element(early + lateCount, word), Element(early + earlyCount, word), between * word);
    if (!lateRun.empty()) std::memcpy(Element(early, word), lateRun.data(), lateRun.size());
    if (!earlyRun.empty())
        std::memcpy(Element(late + lateCount - earlyCount, word), earlyRun.data(), earlyRun.size());
}
