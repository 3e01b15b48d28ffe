// MemoryBuffer: the first-in, first-out byte queue of a stream socket. Bytes
// live in a chain of large chunks; reads and discards work at the front,
// appends at the back, and used-up chunks go to a pool for reuse, so a busy
// socket stops allocating once its chain has reached its working size.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"

class MemoryBuffer {
public:
    struct Node {
        uint8_t* mData = nullptr;
        uint32_t mCapacity = 0;
        uint32_t mReadOffset = 0;
        uint32_t mWriteOffset = 0;
        Node* mNext = nullptr;
        Node* mPrev = nullptr;
    };

    static constexpr uint32_t kDefaultChunkSize = 0x100000;

    explicit MemoryBuffer(uint32_t chunkSize = kDefaultChunkSize);
    ~MemoryBuffer();
    MemoryBuffer(const MemoryBuffer&) = delete;
    MemoryBuffer& operator=(const MemoryBuffer&) = delete;

    void AppendData(const void* bytes, uint32_t count);
    // Appending in place (a receive straight into the queue): room for up to
    // want bytes at the back, in the tail chunk when it has at least minimum
    // bytes free (or want, when less), else in a fresh chunk; *room tells how
    // many. CommitAppend then adds the count of bytes written there (0: none).
    uint8_t* ReserveAppend(uint32_t want, uint32_t minimum, uint32_t* room);
    void CommitAppend(uint32_t count);
    // The head chunk's unread bytes and their number; null and 0 when empty.
    const uint8_t* GetDataPointer(long* amount) const;
    // Discards up to count bytes from the front.
    void DeleteBytes(uint32_t count);
    // Copies up to count bytes from the front; consume discards them afterwards.
    long CopyData(void* dest, long count, bool consume);
    void Clear();

    uint32_t PooledNodeCount() const { return mFreeNodes.size(); }

    Node* mHead = nullptr;
    Node* mTail = nullptr;
    uint32_t mChunkSize;
    uint32_t mTotal = 0;
    SimpleVector<Node*> mFreeNodes;

private:
    // The fresh chunk a reservation handed out, linked in only when bytes are committed.
    Node* mReserved = nullptr;

    Node* TakeNode();
    void PoolNode(Node* node);
};
