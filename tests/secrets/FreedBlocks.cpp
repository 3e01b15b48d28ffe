/*
 * Replaces the global operator new and delete with malloc and free, and searches blocks for a byte
 * pattern just before they are freed. A watch's constructor stores the pattern and arms the hook,
 * the delete operators pass their block through Search, and the destructor disarms it. Pattern and
 * counters are global, so watches must not overlap: a second one would overwrite the first one's
 * state.
 */
#include "FreedBlocks.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Plain storage, so the hook itself allocates nothing while it looks.
char gPattern[64];
size_t gPatternLength = 0;
std::atomic<bool> gArmed{false};
std::atomic<size_t> gHits{0};
std::atomic<size_t> gSearched{0};

void Search(void* block)
{
    if (!block || !gArmed.load(std::memory_order_relaxed)) return;
    // The usable size can exceed the size asked for, so the slack at the block's end is searched
    // too.
    const size_t size = malloc_usable_size(block);
    gSearched.fetch_add(1, std::memory_order_relaxed);
    if (size >= gPatternLength && memmem(block, size, gPattern, gPatternLength))
        gHits.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(size_t size)
{
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept
{
    Search(p);
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    Search(p);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    Search(p);
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Search(p);
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Search(p);
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Search(p);
    std::free(p);
}

namespace secrets_test {

FreedBlockWatch::FreedBlockWatch(const char* pattern)
{
    gPatternLength = std::min(std::strlen(pattern), sizeof gPattern);
    std::memcpy(gPattern, pattern, gPatternLength);
    gHits = 0;
    gSearched = 0;
    // Armed last, once pattern and counters are set. A pattern under four bytes leaves the hook
    // unarmed and both counters at 0.
    gArmed = gPatternLength >= 4;
}

FreedBlockWatch::~FreedBlockWatch()
{
    // Disarmed before the length is cleared, since an empty pattern would match in any block.
    gArmed = false;
    gPatternLength = 0;
}

size_t FreedBlockWatch::Hits() const { return gHits.load(); }
size_t FreedBlockWatch::Searched() const { return gSearched.load(); }

} // namespace secrets_test
