// Operation sequences on the socket byte queue against a std::string model:
// appends (copied and in place), peeks, reads, discards and clears, with a small chunk size so that
// the sequences cross chunk boundaries. Every read must give the model's
// bytes and the unread count must match the model's length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/MemoryBuffer.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

// Walks the whole list and compares the stored total, the sum over the nodes and the model's
// length, so a fault shows at the operation that caused it and not at a later read.
void CheckChain(const MemoryBuffer& buffer, const std::string& model)
{
    Check(buffer.mTotal == model.size());
    Check((buffer.mHead == nullptr) == (buffer.mTail == nullptr));
    uint32_t sum = 0;
    const MemoryBuffer::Node* previous = nullptr;
    for (auto* node = buffer.mHead; node; node = node->mNext) {
        Check(node->mPrev == previous);
        // Strictly less, so a node that has been read to its end must already be unlinked, and an
        // empty queue has no nodes at all.
        Check(node->mReadOffset < node->mWriteOffset);
        Check(node->mWriteOffset <= node->mCapacity);
        sum += node->mWriteOffset - node->mReadOffset;
        previous = node;
    }
    // The walk must end at the tail; for an empty queue both are null.
    Check(previous == buffer.mTail);
    Check(sum == model.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // Chunk sizes run from 1 to 64: a first byte of 63 gives 64, and 64 gives 1 again.
    MemoryBuffer buffer(1 + data[0] % 64);
    std::string model;
    std::string scratch;
    size_t at = 1;
    // Successive bytes get successive values, wrapping after 255, so lost or reordered data shows
    // up in the comparisons.
    uint8_t counter = 0;
    // Each operation takes two bytes; a single one left at the end is ignored.
    while (at + 1 < size) {
        uint8_t op = data[at] % 6;
        uint32_t amount = data[at + 1];
        at += 2;
        switch (op) {
        case 0: {
            std::string bytes(amount, '\0');
            for (auto& byte : bytes) byte = char(counter++);
            buffer.AppendData(bytes.data(), amount);
            model += bytes;
            break;
        }
        case 1:
        case 2: {
            bool consume = op == 2;
            scratch.assign(amount, '\0');
            long copied = buffer.CopyData(scratch.data(), long(amount), consume);
            // Asking for more than is unread must give a short copy, not a failure: 200 wanted of
            // 30 gives 30.
            size_t expected = std::min<size_t>(amount, model.size());
            Check(copied == long(expected));
            Check(scratch.compare(0, expected, model, 0, expected) == 0);
            if (consume) model.erase(0, expected);
            break;
        }
        case 5: {
            // An in-place append that writes part of the room it got.
            uint32_t room = 0;
            // The second argument runs from 1 to 8; an amount of 20 passes 5.
            uint8_t* into = buffer.ReserveAppend(amount, 1 + amount % 8, &room);
            Check(room <= amount && (room > 0 || amount == 0));
            uint32_t written = room / 2 + (data[at - 2] & 1);
            // A room of 10 gives 6 and a room of 1 gives 1; a room of 0 also gives 1, which is cut
            // back to 0 here so that nothing is written.
            if (written > room) written = room;
            for (uint32_t i = 0; i < written; ++i) into[i] = uint8_t(counter++);
            model.append(reinterpret_cast<const char*>(into), written);
            // Only the bytes written are committed, so the rest of the room must not count as
            // unread.
            buffer.CommitAppend(written);
            break;
        }
        case 3:
            buffer.DeleteBytes(amount);
            model.erase(0, std::min<size_t>(amount, model.size()));
            break;
        default:
            // Amounts below 16 clear the queue; the others look at its first run of bytes without
            // consuming it.
            if (amount < 16) {
                buffer.Clear();
                model.clear();
            } else {
                long run = 0;
                const uint8_t* head = buffer.GetDataPointer(&run);
                Check((head == nullptr) == model.empty());
                // The run may be shorter than the model, since it need not reach past the first
                // chunk.
                Check(size_t(run) <= model.size());
                if (run > 0) Check(std::memcmp(head, model.data(), size_t(run)) == 0);
            }
            break;
        }
        CheckChain(buffer, model);
    }
    return 0;
}
