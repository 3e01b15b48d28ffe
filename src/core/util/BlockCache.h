// Per-thread lists of freed small blocks by size class, for blocks that are
// made and freed at a high rate (objects, short string storages), so that
// they do not go through the general allocator every time.
//
// Every block is an ordinary malloc block at least its class's size. A block
// freed on another thread than the one that took it (language threads run
// on several OS threads) joins the freeing thread's list or goes back to
// free(): no thread ever touches another's list, and any list may hand out
// any block. Each list keeps at most Kept blocks; a thread's kept blocks are
// freed when the thread ends, and from then on its releases go straight to
// free(). Under AddressSanitizer a kept block is poisoned, so a use after
// its release is still caught while it waits on the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sanitizer/asan_interface.h>

// Builds with AddressSanitizer keep nothing: every block goes back to free()
// at once, so that the sanitizer reports a use after the last release where
// it happens and its leak check (which does not see blocks reachable only
// through a thread's lists) reports only real leaks.
#if defined(__SANITIZE_ADDRESS__)
#define OMBRIX_BLOCK_CACHE_KEEPS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OMBRIX_BLOCK_CACHE_KEEPS 0
#endif
#endif
#ifndef OMBRIX_BLOCK_CACHE_KEEPS
#define OMBRIX_BLOCK_CACHE_KEEPS 1
#endif

// Classes of Smallest, Smallest + Step, ... Smallest + (Classes - 1) * Step
// bytes. Pick sizes the allocator hands out exactly (for glibc 24 + 16k), so
// that a class's block wastes nothing.
template <size_t Smallest, size_t Step, size_t Classes, uint32_t Kept>
class BlockCache {
    static_assert(Smallest >= sizeof(void*) && Step > 0 && Classes > 0 && Kept > 0);

public:
    static constexpr size_t kClasses = Classes;
    // Whether released blocks are kept at all (not under AddressSanitizer).
    static constexpr bool kKeeps = OMBRIX_BLOCK_CACHE_KEEPS != 0;
    static constexpr size_t ClassSize(size_t k) { return Smallest + k * Step; }
    // The smallest class that holds size bytes; Classes when none does.
    static constexpr size_t ClassFor(size_t size)
    {
        return size <= Smallest ? 0 : (size - Smallest + Step - 1) / Step;
    }
    // The largest class a block of capacity usable bytes can serve; Classes
    // when it is smaller than the smallest or larger than the largest class.
    static constexpr size_t ClassOfCapacity(size_t capacity)
    {
        if (capacity < Smallest) return Classes;
        size_t k = (capacity - Smallest) / Step;
        return k < Classes ? k : Classes;
    }

    // A block of at least size bytes (kept or new); nil when memory is out.
    static void* Take(size_t size)
    {
        const size_t k = ClassFor(size);
        if (k >= Classes) return std::malloc(size == 0 ? 1 : size);
        Lists& lists = tLists;
        void* block = lists.head[k];
        if (!block) {
            // The thread's owner is made at its first block already, so that
            // it is destroyed before what the thread keeps alive: at exit the
            // main thread's lists are freed before the static destructors
            // release their blocks, which then go straight to free().
            if (lists.limit == 0) Own();
            return std::malloc(ClassSize(k));
        }
        ASAN_UNPOISON_MEMORY_REGION(block, ClassSize(k));
        std::memcpy(&lists.head[k], block, sizeof(void*));
        --lists.count[k];
        return block;
    }

    // Keeps a malloc block of which capacity bytes are usable for a later
    // Take; false when it is not kept (no class fits, the list is full, or
    // the thread has ended), and the caller frees it.
    static bool Keep(void* block, size_t capacity)
    {
        if constexpr (!kKeeps) return false;
        const size_t k = ClassOfCapacity(capacity);
        if (k >= Classes) return false;
        Lists& lists = tLists;
        if (lists.count[k] >= lists.limit) {
            // Full, or the thread's lists not yet owned or already ended.
            if (lists.limit != 0 || !Own()) return false;
        }
        std::memcpy(block, &lists.head[k], sizeof(void*));
        lists.head[k] = block;
        ++lists.count[k];
        ASAN_POISON_MEMORY_REGION(block, ClassSize(k));
        return true;
    }

    // The blocks the calling thread keeps in class k (for tests).
    static uint32_t KeptInClass(size_t k) { return k < Classes ? tLists.count[k] : 0; }

private:
    struct Lists {
        void* head[Classes];  // the first word of each kept block points to the next
        uint32_t count[Classes];
        uint32_t limit;       // 0 until the thread's owner exists, and again once it ended
        bool ended;
    };

    // A plain record, so that a look at it needs no construction check; the
    // library is linked by the program, so its thread data sit in static TLS.
    [[gnu::tls_model("initial-exec")]] static inline constinit thread_local Lists tLists{};

    struct Owner {
        Owner() { tLists.limit = Kept; }
        ~Owner()
        {
            Lists& lists = tLists;
            for (size_t k = 0; k < Classes; ++k) {
                while (void* block = lists.head[k]) {
                    ASAN_UNPOISON_MEMORY_REGION(block, ClassSize(k));
                    std::memcpy(&lists.head[k], block, sizeof(void*));
                    std::free(block);
                }
                lists.count[k] = 0;
            }
            lists.limit = 0;
            lists.ended = true;
        }
    };

    // Makes the thread's owner on its first block, so that the kept blocks
    // are freed when the thread ends; false once it has ended.
    [[gnu::noinline]] static bool Own()
    {
        if (tLists.ended) return false;
        thread_local Owner owner;
        return true;
    }
};
