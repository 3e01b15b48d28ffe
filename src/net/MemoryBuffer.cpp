/*
 * Keeps the unread bytes of each node between its read and write offsets, in a doubly linked chain
 * whose two ends are both null when it is empty. Appends get nodes from TakeNode, and nodes that
 * leave the chain pass through PoolNode, so heap memory is released only in the destructor.
 * ReserveAppend and CommitAppend form a pair, with no other change to the queue between them.
 * Nothing here locks, so sharing a queue between threads needs a lock outside.
 */
#include "net/MemoryBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/util/Assert.h"

namespace {

MemoryBuffer::Node* NewNode(uint32_t capacity)
{
    // The node and its bytes in one allocation.
    void* memory = ::operator new(sizeof(MemoryBuffer::Node) + capacity);
    auto* node = new (memory) MemoryBuffer::Node;
    node->mData = reinterpret_cast<uint8_t*>(node + 1);
    node->mCapacity = capacity;
    return node;
}

void FreeNode(MemoryBuffer::Node* node)
{
    // Placement new built the node, so it is destroyed by hand; the delete then releases its bytes
    // with it.
    node->~Node();
    ::operator delete(node);
}

} // namespace

// A chunk size of 0 must not get through: with zero-capacity nodes the loop in AppendData would
// copy nothing and never end.
MemoryBuffer::MemoryBuffer(uint32_t chunkSize) : mChunkSize(chunkSize ? chunkSize : kDefaultChunkSize) {}

MemoryBuffer::~MemoryBuffer()
{
    // Clear only moves the chain into the pool, which is freed below; a reserved node is in
    // neither and goes separately.
    Clear();
    if (mReserved) FreeNode(mReserved);
    for (uint32_t i = 0; i < mFreeNodes.size(); ++i) FreeNode(mFreeNodes[i]);
    mFreeNodes.deleteAll();
}

MemoryBuffer::Node* MemoryBuffer::TakeNode()
{
    if (mFreeNodes.size() == 0) return NewNode(mChunkSize);
    Node* node = mFreeNodes.pop_back();
    // PoolNode leaves the old offsets in place, so a reused node is reset here.
    node->mReadOffset = node->mWriteOffset = 0;
    node->mNext = node->mPrev = nullptr;
    return node;
}

void MemoryBuffer::PoolNode(Node* node)
{
    node->mNext = node->mPrev = nullptr;
    mFreeNodes.push_back(node);
}

void MemoryBuffer::AppendData(const void* bytes, uint32_t count)
{
    if (count == 0) return;
    const auto* source = static_cast<const uint8_t*>(bytes);
    if (!mTail) {
        OX_CHECK_TEXT(!mHead, "not mHead");
        Node* node = TakeNode();
        mHead = mTail = node;
    }
    if (!OX_CHECK_TEXT(mTail, "mTail")) return;
    uint32_t remaining = count;
    uint32_t room = mTail->mCapacity - mTail->mWriteOffset;
    // A full tail gives a part of 0. With 8-byte chunks and 3 bytes free, appending 13 puts 3
    // here, then 8 and 2 into two new nodes.
    uint32_t part = std::min(room, remaining);
    std::memcpy(mTail->mData + mTail->mWriteOffset, source, part);
    mTail->mWriteOffset += part;
    source += part;
    remaining -= part;
    while (remaining > 0) {
        Node* node = TakeNode();
        OX_CHECK_TEXT(!node->mNext, "not newNode->mNext");
        OX_CHECK_TEXT(!node->mPrev, "not newNode->mPrev");
        mTail->mNext = node;
        node->mPrev = mTail;
        mTail = node;
        part = std::min(node->mCapacity, remaining);
        std::memcpy(node->mData, source, part);
        node->mWriteOffset = part;
        source += part;
        remaining -= part;
    }
    mTotal += count;
}

uint8_t* MemoryBuffer::ReserveAppend(uint32_t want, uint32_t minimum, uint32_t* room)
{
    // A reservation that was never committed returns to the pool, so at most one is outstanding.
    if (mReserved) PoolNode(mReserved);
    mReserved = nullptr;
    if (mTail) {
        uint32_t free = mTail->mCapacity - mTail->mWriteOffset;
        if (free >= std::min(want, minimum)) {
            *room = std::min(free, want);
            return mTail->mData + mTail->mWriteOffset;
        }
    }
    mReserved = TakeNode();
    *room = std::min(mReserved->mCapacity, want);
    return mReserved->mData;
}

void MemoryBuffer::CommitAppend(uint32_t count)
{
    // Null means the bytes went into the tail's free space and only its offset has to move; a
    // fresh node is linked in first.
    Node* node = mReserved;
    mReserved = nullptr;
    if (node) {
        if (count == 0) {
            PoolNode(node);
            return;
        }
        if (mTail) {
            mTail->mNext = node;
            node->mPrev = mTail;
        } else {
            OX_CHECK_TEXT(!mHead, "not mHead");
            mHead = node;
        }
        mTail = node;
    }
    if (count == 0 || !OX_CHECK_TEXT(mTail, "mTail")) return;
    mTail->mWriteOffset += std::min(count, mTail->mCapacity - mTail->mWriteOffset);
    mTotal += count;
}

const uint8_t* MemoryBuffer::GetDataPointer(long* amount) const
{
    if (!OX_CHECK_TEXT(amount, "amountOfData")) return nullptr;
    if (!mHead) {
        *amount = 0;
        return nullptr;
    }
    *amount = long(mHead->mWriteOffset - mHead->mReadOffset);
    return mHead->mData + mHead->mReadOffset;
}

void MemoryBuffer::DeleteBytes(uint32_t count)
{
    uint32_t deleted = 0;
    Node* node = mHead;
    // A chunk read to its end leaves the chain, even the tail. With 4 and 4 unread bytes, a count
    // of 6 pools the first chunk and advances the second's read offset by 2.
    while (node && deleted < count) {
        uint32_t unread = node->mWriteOffset - node->mReadOffset;
        uint32_t part = std::min(unread, count - deleted);
        if (part < unread) {
            node->mReadOffset += part;
            deleted += part;
            break;
        }
        Node* next = node->mNext;
        if (next) next->mPrev = nullptr;
        mHead = next;
        if (node == mTail) mTail = nullptr;
        PoolNode(node);
        deleted += part;
        node = next;
    }
    mTotal -= deleted;
}

long MemoryBuffer::CopyData(void* dest, long count, bool consume)
{
    if (count <= 0 || !dest) return 0;
    auto* out = static_cast<uint8_t*>(dest);
    long copied = 0;
    for (Node* node = mHead; node && copied < count; node = node->mNext) {
        long unread = long(node->mWriteOffset - node->mReadOffset);
        long part = std::min(unread, count - copied);
        std::memcpy(out + copied, node->mData + node->mReadOffset, size_t(part));
        copied += part;
    }
    if (consume) DeleteBytes(uint32_t(copied));
    return copied;
}

void MemoryBuffer::Clear()
{
    Node* node = mHead;
    while (node) {
        Node* next = node->mNext;
        PoolNode(node);
        node = next;
    }
    mHead = mTail = nullptr;
    mTotal = 0;
}
