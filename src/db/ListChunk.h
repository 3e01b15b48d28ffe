// ListChunk: rows kept on disk in a pair of anonymous temporary files, a
// data file holding the rows one after the other and an index file holding
// each row's offset in the data file (32 bits in host order at 4 x row).
// The ScrollableCursor keeps its rows in one; the files go when it is
// disposed of. The files are never read by another program.
//
// The chunk remembers where each file stands, so that appending rows and
// reading them in order ask the files for no seeks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/RandomAccessMechanism.h"

struct ListChunk {
    int32_t count = 0;
    RandomAccessMechanism* index = nullptr;
    RandomAccessMechanism* data = nullptr;
    uint64_t dataLength = 0;       // rows are only appended
    uint64_t dataPosition = 0;     // kUnknownPosition after a failure
    uint64_t indexPosition = 0;
    int32_t knownRow = -1;         // the row whose end offset is knownEnd
    uint32_t knownEnd = 0;
};

// An empty chunk; nil when a temporary file cannot be made.
ListChunk* newListChunk();
// Destroys both files and the chunk; nil is accepted.
void disposeListChunk(ListChunk* chunk);
// Starts a new row at the end of the data file and answers the data file,
// positioned for the row's bytes; nil when a file operation fails or the
// data file would grow past what a 32-bit offset reaches. Whoever writes
// the row's bytes then calls endListChunkRow with their count.
RandomAccessMechanism* addListChunk(ListChunk* chunk);
void endListChunkRow(ListChunk* chunk, uint64_t bytesWritten);
// addListChunk, the bytes and endListChunkRow in one; false on failure,
// when the chunk holds the rows before it.
bool appendListChunkRow(ListChunk* chunk, const std::string& bytes);
// Appends count rows in one write to each file: their bytes one after the
// other and each row's length. False on failure, when the chunk holds the
// rows before them.
bool appendListChunkRows(ListChunk* chunk, const char* bytes, const uint32_t* lengths, int32_t count);
// The data file positioned at row i; nil outside 0..count-1 or on failure.
RandomAccessMechanism* getListChunk(ListChunk* chunk, int32_t i);
// Row i's bytes; false outside 0..count-1 or when the files do not hold them.
bool readListChunkRow(ListChunk* chunk, int32_t i, std::string& bytes);
// Rows from first on in one read of each file, as many as fit in maxBytes
// (at least one, at most 1024): their bytes one after the other, and the
// offset of each row and of the end, from the first row's start. False
// outside 0..count-1 or when the files do not hold them.
bool readListChunkRows(ListChunk* chunk, int32_t first, size_t maxBytes, std::string& bytes,
                       std::vector<uint32_t>& offsets);
// Row i's offset in the data file; 0 on failure.
uint32_t getListChunkOffset(ListChunk* chunk, int32_t i);
// The row count; 0 for nil.
int32_t listChunkCount(const ListChunk* chunk);
RandomAccessMechanism* getChunkStorage(ListChunk* chunk);
