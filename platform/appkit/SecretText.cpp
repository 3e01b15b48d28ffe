/*
 * Keeps text in a raw buffer and zeroes it with explicit_bzero, which the compiler may not drop as
 * a dead store. size_ counts the text and capacity_ the block; all growth goes through Reserve.
 */
#include "platform/appkit/SecretText.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <string.h>  // explicit_bzero

namespace platform::appkit {

void SecretText::Wipe(void* bytes, size_t count)
{
    if (bytes && count) explicit_bzero(bytes, count);
}

void SecretText::Wipe(std::string& copy)
{
    // The whole capacity: a shorter string may have held longer text before.
    copy.resize(copy.capacity());
    Wipe(copy.data(), copy.size());
    copy.clear();
}

void SecretText::Reserve(size_t needed)
{
    if (needed <= capacity_) return;
    // At least doubles, from a floor of 32: needing 33 bytes with 32 in hand gives 64.
    const size_t capacity = std::max({needed, capacity_ * 2, size_t(32)});
    char* grown = static_cast<char*>(::operator new(capacity));
    if (size_) std::memcpy(grown, data_, size_);
    if (data_) {
        // The old block is wiped only after its text has been copied.
        Wipe(data_, capacity_);
        ::operator delete(data_);
    }
    data_ = grown;
    capacity_ = capacity;
}

void SecretText::Assign(std::string_view text)
{
    Clear();
    Reserve(text.size());
    if (!text.empty()) std::memcpy(data_, text.data(), text.size());
    size_ = text.size();
}

void SecretText::Insert(size_t offset, std::string_view text)
{
    if (text.empty()) return;
    offset = std::min(offset, size_);
    Reserve(size_ + text.size());
    std::memmove(data_ + offset + text.size(), data_ + offset, size_ - offset);
    std::memcpy(data_ + offset, text.data(), text.size());
    size_ += text.size();
}

void SecretText::Erase(size_t offset, size_t count)
{
    if (offset >= size_) return;
    count = std::min(count, size_ - offset);
    std::memmove(data_ + offset, data_ + offset + count, size_ - offset - count);
    size_ -= count;
    // Erase(1, 2) on "hello" moves "lo" down to give "hlo", then zeroes the two stale bytes behind
    // it.
    Wipe(data_ + size_, count);
}

void SecretText::Clear()
{
    Wipe(data_, capacity_);
    size_ = 0;
}

void SecretText::Release()
{
    if (!data_) return;
    Wipe(data_, capacity_);
    ::operator delete(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

} // namespace platform::appkit
