// The readiness set of the socket layer: one level-triggered epoll set that
// holds the descriptor of every socket that has one, with the interest the
// socket last asked for. The polling pass asks the kernel once, at its
// start, which of them are ready; each socket's Poll step then reads its
// own answer from there instead of testing its descriptor itself. A Poll
// step outside a pass (called by compiled code), or for a socket whose
// descriptor or interest changed after the pass asked, tests its one
// descriptor with a zero-timeout poll(), as a select() over it would.
//
// Nothing exists until the first socket has a descriptor, so an application
// without sockets pays nothing. The set's own descriptor becomes readable
// whenever a socket in it is ready or a name lookup has finished: an event
// loop may sleep on it.
#pragma once

#include <cstdint>

class SocketCore;

// What a socket wants to be told about; the exceptional condition is always asked.
enum PollInterest : uint32_t {
    kWantRead = 1,
    kWantWrite = 2,
};

// Readiness in the terms of select(): the read, write and exception sets.
enum PollReadiness : uint32_t {
    kReadReady = 1,
    kWriteReady = 2,
    kExceptReady = 4,
};

// A socket's place in the set; every socket carries one. Its owner joins
// the ready set (ReadySockets.h) when a pass finds the descriptor ready,
// when the watch changes, and when its pass answer is taken (a later step
// of the same pass then asks the kernel itself).
struct PollWatch {
    int descriptor = -1;     // the descriptor in the set, -1 when none
    uint32_t interest = 0;   // PollInterest bits it was added or changed with
    uint64_t changed = 0;    // the pass count when it was added or changed
    uint64_t ready = 0;      // the pass whose question found it ready
    uint32_t events = 0;     // the kernel's answer then (epoll bits)
    uint64_t taken = 0;      // the pass in which a Poll step used that answer
    SocketCore* owner = nullptr;  // the socket it belongs to, told when it may have work
};

// Adds the descriptor with the interest, or changes the interest (one call
// to the kernel only when it differs).
void WatchDescriptor(PollWatch& watch, int descriptor, uint32_t interest);
// Takes the descriptor out of the set; call before closing it.
void UnwatchDescriptor(PollWatch& watch);

// The readiness of the descriptor for the interest: from the current pass
// when it covers the socket, else by asking the kernel. -1 when asking the
// kernel failed (errno tells why).
int32_t DescriptorReadiness(PollWatch& watch, int descriptor, uint32_t interest);
// False when the current pass found the descriptor without bytes to read,
// so that asking the kernel how many wait can be skipped.
bool MayHaveBytesToRead(const PollWatch& watch, int descriptor);

// The start and end of a polling pass (passes may nest).
void BeginPollingPass();
void EndPollingPass();
bool InPollingPass();

// The set's descriptor (made on first use), for an event loop that sleeps on it.
int NetPollingDescriptor();
// Makes the set's descriptor readable until the next pass; callable from any thread.
void SignalNetPollingSet();
// Takes a signal back without a pass (a pass over no sockets).
void ClearNetPollingSignal();
// How many descriptors the set holds.
int32_t WatchedDescriptorCount();
