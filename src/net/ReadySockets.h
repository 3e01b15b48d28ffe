// The ready set: the listed sockets whose next Poll step may have something
// to do, in registration order. A socket joins it when its descriptor is
// found ready, when its watch changes or its readiness is taken outside its
// own step, when it is listed, and when bytes are queued for it to send or
// events are left for it to fire; it leaves it only when a step finds it
// with nothing left to do (NeedsNextStep), or when it is unlisted. The
// polling pass steps the set newest first, so its sockets get their steps
// in the order a walk over every listed socket would give them, and idle
// sockets cost a pass nothing.
#pragma once

#include <cstdint>

class SocketCore;

// Adds a listed socket to the set (nothing for one that is not listed, or is in it).
void AddReadySocket(SocketCore* socket);
// Takes the socket out of the set (it is being unlisted).
void RemoveReadySocket(SocketCore* socket);
// The next registration number, above that of every socket listed so far.
uint64_t NextListOrder();

// One polling pass's walk: steps every socket of the set (or, for tests,
// every listed socket) newest first, each at most once, leaving out those
// listed after the walk began and, with internalOnly, those that have a
// language object. Answers whether a stepped socket still has data to send
// or receive; due tells that one was left with events only a further pass
// delivers.
bool StepReadySockets(bool internalOnly, bool& due);

// How many sockets the set holds.
int32_t ReadySocketCount();
// Makes every pass step every listed socket, as a walk over the whole list
// does; for tests that compare the two. Answers the old setting.
bool SetFullSocketWalk(bool on);
