// Hashing of variants: the memory hash the boxes build on, and the lookup of
// a class's Operator_Hash method.
#pragma once

#include <ombrix/variants.h>

#include <bit>
#include <cstddef>
#include <cstdint>

// The hash of a 64-bit value's bytes, most significant first.
inline uint32_t HashBigEndian64(uint64_t bits) { return std::rotl(uint32_t(bits >> 32), 16) ^ uint32_t(bits); }

// The hashes of an Integer and of a Double box (Int32ObjectHash, DoubleObjectHash).
inline uint32_t Int32ValueHash(int32_t value) { return std::rotl(__builtin_bswap32(uint32_t(value)), 16); }
inline uint32_t DoubleValueHash(double value) { return HashBigEndian64(std::bit_cast<uint64_t>(value)); }

// The 32-bit hash of n bytes: word 0 (the first four bytes, most significant
// first) rotated left by 16, XOR every further whole word down to word 1; the
// bytes after the last whole word take no part. Bytes of word 0 beyond n are
// read as zeros.
uint32_t HashMemory(const void* buffer, size_t n);

// The hash function of the variant's class (its first Operator_Hash method
// returning Integer), or nil. Misses are cached as well.
using VariantHashFunction = uint32_t (*)(VariantObject*);
VariantHashFunction LookupHash(VariantObject* variant);
VariantHashFunction LookupHashOfClass(RuntimeClass* cls);
