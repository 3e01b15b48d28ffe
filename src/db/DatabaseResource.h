// The 'DBAS' resource: a 32-bit big-endian length and that many bytes of
// data-source name, then a 32-bit big-endian length and that many bytes of
// connect data.
#pragma once

#include <cstddef>
#include <cstdint>

struct DatabaseResource {
    const uint8_t* name = nullptr;
    size_t nameLength = 0;
    const uint8_t* data = nullptr;
    int32_t dataLength = 0;
};

// Points into the bytes; false when a length runs past their end.
bool ParseDatabaseResource(const uint8_t* bytes, size_t size, DatabaseResource& out);
