// Files stored in the application's file, after its own contents: the
// application's resource 'OXRf' 128 holds the position T of their table
// (4 bytes, big-endian). At T the file holds a count N and N offsets, all
// 32-bit big-endian; stored file i (from 1) begins at T + 4 + 4N + offset i.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// Reads exactly count bytes at a position; false when they are not all there.
using StoredFileReader = std::function<bool(uint64_t position, uint8_t* bytes, size_t count)>;

// Where stored file index begins in a file of fileSize bytes whose table is
// at tablePosition; nothing for an index below 1 or above the count, and
// for a table or a file start that lies outside the file.
std::optional<uint64_t> StoredFileOffset(const StoredFileReader& read, uint64_t fileSize, uint32_t tablePosition,
                                         int32_t index);
