// Name and address lookups (getaddrinfo) on a few worker threads, so that
// neither the event loop nor the other language threads wait for a name
// server. A socket that connects by name starts a lookup and picks the
// answer up in a later polling pass (a finished lookup makes the polling
// set's descriptor readable); the synchronous lookups of the Network module
// wait for theirs while yielding to the other language threads.
#pragma once

#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class NameLookup {
public:
    enum class Kind { Forward, Reverse };
    NameLookup(std::string node, int family, int flags, Kind kind = Kind::Forward)
        : mNode(std::move(node)), mFamily(family), mFlags(flags), mKind(kind)
    {
    }

    // Whether the answer is in; the fields below may be read only then.
    bool Done() const { return mDone.load(std::memory_order_acquire); }
    // getaddrinfo's result: 0 for an answer.
    int Result() const { return mResult; }
    // The addresses in the order the answer gives them.
    const std::vector<sockaddr_storage>& Addresses() const { return mAddresses; }
    // The first answer's canonical name, empty when it carries none; for a
    // reverse lookup, the address's host name.
    const std::string& CanonicalName() const { return mCanonicalName; }

private:
    friend void RunNameLookup(NameLookup& lookup);
    friend void RunReverseLookup(NameLookup& lookup);
    friend bool WaitForNameLookup(NameLookup& lookup, uint32_t timeoutMs);

    const std::string mNode;
    const int mFamily;
    const int mFlags;
    const Kind mKind;
    int mResult = 0;
    std::vector<sockaddr_storage> mAddresses;
    std::string mCanonicalName;
    std::atomic<bool> mDone{false};
    std::mutex mLock;
    std::condition_variable mFinished;
};

// Starts a lookup of the node (a host name or an address) for stream
// sockets of the family (AF_INET, or AF_UNSPEC for any) with getaddrinfo's
// flags. The caller keeps the lookup; dropping it abandons the answer.
std::shared_ptr<NameLookup> StartNameLookup(const std::string& node, int family, int flags);
// Starts the lookup of the host name of an IPv4 or IPv6 address in text
// (getnameinfo, a name required); an address that does not parse fails.
std::shared_ptr<NameLookup> StartAddressLookup(const std::string& address);

// Waits for the answer, yielding to the other language threads meanwhile;
// false when it has not come within the time.
bool WaitForNameLookup(NameLookup& lookup, uint32_t timeoutMs);

// Runs the lookup on the calling thread (what a worker does).
void RunNameLookup(NameLookup& lookup);
void RunReverseLookup(NameLookup& lookup);
