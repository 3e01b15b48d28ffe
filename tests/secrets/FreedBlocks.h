// An allocator hook for the secret tests: while armed, every block given
// back through operator delete is searched for a byte pattern before it is
// freed. The test binary replaces the global operator new and delete for
// this; unarmed, they are plain malloc and free.
#pragma once

#include <cstddef>
#include <string>

namespace secrets_test {

class FreedBlockWatch {
public:
    // Starts searching freed blocks for the pattern (at least four bytes).
    explicit FreedBlockWatch(const char* pattern);
    ~FreedBlockWatch();
    FreedBlockWatch(const FreedBlockWatch&) = delete;
    FreedBlockWatch& operator=(const FreedBlockWatch&) = delete;

    // Freed blocks that held the pattern, and blocks searched, so far.
    size_t Hits() const;
    size_t Searched() const;
};

} // namespace secrets_test
