#include "net/ReadySockets.h"

#include <functional>
#include <map>

#include "app/IdleWork.h"
#include "net/NetPollSet.h"
#include "net/SocketCore.h"

namespace {

// Newest first. Never destroyed: sockets that outlive the static objects
// still take themselves out of it.
using ReadyMap = std::map<uint64_t, SocketCore*, std::greater<uint64_t>>;

ReadyMap& Ready()
{
    static ReadyMap* ready = new ReadyMap;
    return *ready;
}

uint64_t sNextOrder = 1;
bool sFullWalk = false;

// The socket list is in registration order, so a number is found by halving.
uint32_t FirstListedFrom(uint64_t order)
{
    SimpleVector<SocketCore*>& list = gSocketList();
    uint32_t low = 0;
    uint32_t high = list.size();
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        if (list[middle]->mListOrder < order) low = middle + 1;
        else high = middle;
    }
    return low;
}

SocketCore* ListedBelow(uint64_t order)
{
    uint32_t index = FirstListedFrom(order);
    return index > 0 ? gSocketList()[index - 1] : nullptr;
}

SocketCore* Listed(uint64_t order)
{
    uint32_t index = FirstListedFrom(order);
    SimpleVector<SocketCore*>& list = gSocketList();
    return index < list.size() && list[index]->mListOrder == order ? list[index] : nullptr;
}

SocketCore* ReadyBelow(uint64_t order)
{
    auto next = Ready().upper_bound(order);
    return next == Ready().end() ? nullptr : next->second;
}

} // namespace

void AddReadySocket(SocketCore* socket)
{
    if (socket->mReady || !socket->IsListed()) return;
    Ready().emplace(socket->mListOrder, socket);
    socket->mReady = true;
    // A pass raises it at its end when it leaves the set non-empty.
    if (!InPollingPass()) RaiseIdleWork(kIdleWorkNet);
}

void RemoveReadySocket(SocketCore* socket)
{
    if (!socket->mReady) return;
    Ready().erase(socket->mListOrder);
    socket->mReady = false;
}

uint64_t NextListOrder() { return sNextOrder++; }

bool StepReadySockets(bool internalOnly, bool& due)
{
    bool pending = false;
    // Sockets listed from now on wait for the next pass. Every step may run
    // compiled code that closes, destroys, creates or readies sockets: the
    // next socket is looked up afresh after each one, below the last.
    uint64_t below = sNextOrder;
    for (;;) {
        SocketCore* socket = sFullWalk ? ListedBelow(below) : ReadyBelow(below);
        if (!socket) break;
        below = socket->mListOrder;
        if (internalOnly && socket->mControl) continue;
        socket->Poll();
        // Found again by its number only when the step left it listed (and so alive).
        SocketCore* now = Listed(below);
        if (!now) continue;
        pending = pending || now->MoreDataToSend() || now->MoreDataToReceive();
        due = due || now->HasDeliverableEvents();
        if (now->NeedsNextStep()) AddReadySocket(now);
        else RemoveReadySocket(now);
    }
    return pending;
}

int32_t ReadySocketCount() { return int32_t(Ready().size()); }

bool SetFullSocketWalk(bool on)
{
    bool old = sFullWalk;
    sFullWalk = on;
    return old;
}
