// Pollable objects: polled on every idle step, newest first. The list does
// not own its entries, and an object may be listed more than once.
#pragma once

#include "core/util/SimpleVector.h"

class Pollable {
public:
    virtual void Poll() = 0;

protected:
    ~Pollable() = default;
};

SimpleVector<Pollable*>& PollableList();

// Appends the object (also when it is listed already).
void AddToPollableList(Pollable* pollable);
// Removes the latest occurrence only; an object not listed is ignored.
void RemoveFromPollableList(Pollable* pollable);
// Polls every entry, the last first.
void PollPollableList();
bool HasPollable();
