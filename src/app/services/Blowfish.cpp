#include "app/services/Blowfish.h"

#include <ombrix/memoryblock.h>
#include <ombrix/system.h>

#include <cstring>
#include <utility>

#include "core/exceptions/ExceptionClasses.h"
#include "text/String.h"

uint32_t BlowfishF(const BlowfishData* data, uint32_t x)
{
    const uint32_t a = x >> 24, b = (x >> 16) & 0xFF, c = (x >> 8) & 0xFF, d = x & 0xFF;
    return ((data->S[0][a] + data->S[1][b]) ^ data->S[2][c]) + data->S[3][d];
}

void BlowfishEncipherBlock(const BlowfishData* data, uint32_t* xl, uint32_t* xr)
{
    uint32_t l = *xl, r = *xr;
    for (int i = 0; i < kBlowfishRounds; ++i) {
        l ^= data->P[i];
        r ^= BlowfishF(data, l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= data->P[kBlowfishRounds];
    l ^= data->P[kBlowfishRounds + 1];
    *xl = l;
    *xr = r;
}

void BlowfishDecipherBlock(const BlowfishData* data, uint32_t* xl, uint32_t* xr)
{
    uint32_t l = *xl, r = *xr;
    for (int i = kBlowfishRounds + 1; i > 1; --i) {
        l ^= data->P[i];
        r ^= BlowfishF(data, l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= data->P[1];
    l ^= data->P[0];
    *xl = l;
    *xr = r;
}

void BlowfishExpandKey(BlowfishData* data, const uint8_t* key, size_t length)
{
    std::memset(data, 0, sizeof *data);
    size_t j = 0;
    for (int i = 0; i < kBlowfishRounds + 2; ++i) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k) {
            word = (word << 8) | key[j];
            if (++j >= length) j = 0;
        }
        data->P[i] = Pinit[i] ^ word;
    }
    std::memcpy(data->S, Sinit, sizeof data->S);

    uint32_t l = 0, r = 0;
    for (int i = 0; i < kBlowfishRounds + 2; i += 2) {
        BlowfishEncipherBlock(data, &l, &r);
        data->P[i] = l;
        data->P[i + 1] = r;
    }
    for (auto& box : data->S)
        for (int i = 0; i < 256; i += 2) {
            BlowfishEncipherBlock(data, &l, &r);
            box[i] = l;
            box[i + 1] = r;
        }
}

namespace {

uint32_t ReadHalf(const uint8_t* p, bool littleEndian)
{
    if (littleEndian) return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void WriteHalf(uint8_t* p, uint32_t v, bool littleEndian)
{
    for (int i = 0; i < 4; ++i) p[littleEndian ? i : 3 - i] = uint8_t(v >> (8 * i));
}

BlowfishData* DataOf(RuntimeObject* object) { return &reinterpret_cast<BlowfishObject*>(object)->data; }

} // namespace

void BlowfishCipherBytes(const BlowfishData* data, uint8_t* bytes, size_t size, bool littleEndian, bool decipher)
{
    for (size_t offset = 0; offset + 8 <= size; offset += 8) {
        uint32_t l = ReadHalf(bytes + offset, littleEndian);
        uint32_t r = ReadHalf(bytes + offset + 4, littleEndian);
        if (decipher)
            BlowfishDecipherBlock(data, &l, &r);
        else
            BlowfishEncipherBlock(data, &l, &r);
        WriteHalf(bytes + offset, l, littleEndian);
        WriteHalf(bytes + offset + 4, r, littleEndian);
    }
}

extern "C" OMBRIX_API void BlowfishInitialize(RuntimeObject* object, stringStorage* key)
{
    if (!object) return RaiseNilObjectException();
    BlowfishData* data = DataOf(object);
    std::memset(data, 0, sizeof *data);
    // The key is the string's bytes up to its first zero byte.
    const string text(key);
    const size_t length = std::strlen(text.CString());
    if (length == 0)
        return RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                           "Cannot initialize blowfish with an empty string", 0);
    BlowfishExpandKey(data, reinterpret_cast<const uint8_t*>(text.CString()), length);
}

extern "C" OMBRIX_API void BlowfishEncipher(RuntimeObject* object, int32_t* xl, int32_t* xr)
{
    if (!object || !xl || !xr) return RaiseNilObjectException();
    BlowfishEncipherBlock(DataOf(object), reinterpret_cast<uint32_t*>(xl), reinterpret_cast<uint32_t*>(xr));
}

extern "C" OMBRIX_API void BlowfishDecipher(RuntimeObject* object, int32_t* xl, int32_t* xr)
{
    if (!object || !xl || !xr) return RaiseNilObjectException();
    BlowfishDecipherBlock(DataOf(object), reinterpret_cast<uint32_t*>(xl), reinterpret_cast<uint32_t*>(xr));
}

namespace {

// A whole block in place, in the block's own byte order. Nil blocks and
// blocks without bytes are left alone.
void CipherBlock(RuntimeObject* object, MemoryBlockObject* block, bool decipher)
{
    if (!object) return RaiseNilObjectException();
    if (!block || !block->mData || block->mSize <= 0) return;
    if (block->mSize % 8 != 0)
        return RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                           decipher ? "The data being decrypted must be in multiples of 8 bytes"
                                                    : "The data being encrypted must be in multiples of 8 bytes",
                                           0);
    BlowfishCipherBytes(DataOf(object), static_cast<uint8_t*>(block->mData), size_t(block->mSize),
                        block->mLittleEndian != 0, decipher);
}

} // namespace

extern "C" OMBRIX_API void BlowfishEncipherByBlock(RuntimeObject* object, MemoryBlockObject* block)
{
    CipherBlock(object, block, false);
}

extern "C" OMBRIX_API void BlowfishDecipherByBlock(RuntimeObject* object, MemoryBlockObject* block)
{
    CipherBlock(object, block, true);
}
