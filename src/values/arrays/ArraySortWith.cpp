/*
 * Validates the companions of a SortWith and gathers the distinct buffers to rearrange, so that
 * SortArrayWithCompanions can size its scratch element before anything moves.
 */
#include "values/arrays/ArraySortWith.h"

bool CheckCompanions(RuntimeArray* sorted, int32_t ubound, const SimpleVector<RuntimeArray*>& companions,
                     SimpleVector<CompanionBuffer>& buffers, int32_t* largestElement)
{
    *largestElement = 0;
    for (uint32_t c = 0; c < companions.size(); ++c) {
        RuntimeArray* companion = companions[c];
        const RuntimeArrayProc uboundSlot = companion->methods->Ubound;
        OX_CLASSIC_ASSERT_TEXT(uboundSlot, "fp");
        const auto ub = SlotAs<UboundFn>(uboundSlot);
        if (ub(companion, -1) != 1 || ub(companion, 1) != ubound) {
            RaiseOutOfBoundsException();
            return false;
        }
        const RuntimeArrayProc sizeSlot = companion->methods->ElementSize;
        OX_CLASSIC_ASSERT_TEXT(sizeSlot, "elementGetter");
        const int32_t elementSize = SlotAs<ElementSizeFn>(sizeSlot)(companion);
        RuntimeArray* owner = UnwrapCastArray(companion);
        bool seen = owner == sorted || elementSize <= 0;
        // Applying the permutation twice to one buffer would scramble it, so buffers are compared
        // by owner, after a cast array has been unwrapped. The search is linear over those
        // gathered so far.
        for (uint32_t b = 0; b < buffers.size() && !seen; ++b) seen = buffers[b].owner == owner;
        if (seen) continue;
        buffers.push_back(CompanionBuffer{owner, elementSize});
        if (elementSize > *largestElement) *largestElement = elementSize;
    }
    return true;
}
