// Allocation and reference counting of string storages.
#pragma once

#include <ombrix/strings.h>

#include <cstddef>

constexpr uint32_t kEncodingUnknown = 0xFFFF;
constexpr uint32_t kEncodingASCII = 0x600;

// A fresh storage for n text bytes (text uninitialised), reference count 1,
// encoding unknown, length byte and trailing zeros in place; nil for n == 0.
stringStorage* AllocateStringStorage(size_t n);

// A storage holding a copy of the bytes, with the given label; nil for n == 0.
stringStorage* NewStringStorage(const void* bytes, size_t n, uint32_t encoding);
