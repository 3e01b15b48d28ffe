// Applying a permutation in place: afterwards buffer[k] holds what
// buffer[map[k]] held before. Each element moves once along its cycle, plus
// one saved copy per cycle, with one flag byte per element as scratch.
#pragma once

#include <cstdint>
#include <cstring>

// Walks the cycles of map over n elements with the element operations of
// Ops: Save(i) keeps element i aside, Move(dst, src) copies one element,
// Restore(dst) stores the kept one. placed is n bytes of scratch.
template <typename Ops>
void RemapCycles(const int32_t* map, int32_t n, unsigned char* placed, Ops& ops)
{
    if (n <= 1) return;
    std::memset(placed, 0, size_t(n));
    int32_t count = 0;
    for (int32_t i = 0; i < n && count < n; ++i) {
        if (placed[i]) continue;
        if (map[i] == i) {
            placed[i] = 1;
            ++count;
            continue;
        }
        ops.Save(i);
        int32_t cur = i;
        int32_t src = map[i];
        for (;;) {
            ops.Move(cur, src);
            placed[cur] = 1;
            ++count;
            if (map[src] == i) {
                ops.Restore(src);
                placed[src] = 1;
                ++count;
                break;
            }
            cur = src;
            src = map[src];
        }
    }
}

// Elements of one width, moved bit for bit whatever their type.
template <typename T>
void RemapBuffer(T* buffer, const int32_t* map, int32_t n, unsigned char* placed)
{
    struct Ops {
        T* x;
        T saved;
        void Save(int32_t i) { std::memcpy(&saved, &x[i], sizeof(T)); }
        void Move(int32_t dst, int32_t src) { std::memcpy(&x[dst], &x[src], sizeof(T)); }
        void Restore(int32_t dst) { std::memcpy(&x[dst], &saved, sizeof(T)); }
    } ops{buffer, T()};
    RemapCycles(map, n, placed, ops);
}

// Elements of any size; 1, 2, 4 and 8 bytes go through RemapBuffer of that
// width, others through saved, one element of scratch.
void RemapBufferBytes(void* buffer, int32_t elementSize, const int32_t* map, int32_t n, unsigned char* placed,
                      void* saved);
