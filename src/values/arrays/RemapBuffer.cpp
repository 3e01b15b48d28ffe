#include "values/arrays/RemapBuffer.h"

void RemapBufferBytes(void* buffer, int32_t elementSize, const int32_t* map, int32_t n, unsigned char* placed,
                      void* saved)
{
    switch (elementSize) {
    case 1: return RemapBuffer(static_cast<uint8_t*>(buffer), map, n, placed);
    case 2: return RemapBuffer(static_cast<uint16_t*>(buffer), map, n, placed);
    case 4: return RemapBuffer(static_cast<uint32_t*>(buffer), map, n, placed);
    case 8: return RemapBuffer(static_cast<uint64_t*>(buffer), map, n, placed);
    default: break;
    }
    if (elementSize <= 0) return;
    struct Ops {
        unsigned char* x;
        size_t size;
        void* saved;
        unsigned char* At(int32_t k) { return x + size_t(k) * size; }
        void Save(int32_t i) { std::memcpy(saved, At(i), size); }
        void Move(int32_t dst, int32_t src) { std::memcpy(At(dst), At(src), size); }
        void Restore(int32_t dst) { std::memcpy(At(dst), saved, size); }
    } ops{static_cast<unsigned char*>(buffer), size_t(elementSize), saved};
    RemapCycles(map, n, placed, ops);
}
