/*
 * Keeps one list of pollable objects and the idle-work flag kIdleWorkPollables in step with it:
 * adding raises the flag, and removing the last entry lowers it.
 */
#include "app/Pollable.h"

#include "app/IdleWork.h"
#include "app/Walk.h"

SimpleVector<Pollable*>& PollableList()
{
    static SimpleVector<Pollable*> list;
    return list;
}

void AddToPollableList(Pollable* pollable)
{
    PollableList().push_back(pollable);
    RaiseIdleWork(kIdleWorkPollables);
}

void RemoveFromPollableList(Pollable* pollable)
{
    SimpleVector<Pollable*>& list = PollableList();
    // Searching from the end finds the latest listing: with A, B, A in the list, removing A leaves
    // A, B and the flag stays raised.
    for (uint32_t i = list.size(); i-- > 0;) {
        if (list[i] == pollable) {
            list.erase(i);
            if (list.size() == 0) LowerIdleWork(kIdleWorkPollables);
            return;
        }
    }
}

void PollPollableList()
{
    WalkNewestFirst(PollableList(), [](Pollable* pollable) { pollable->Poll(); });
}

bool HasPollable() { return PollableList().size() != 0; }
