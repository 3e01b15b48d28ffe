/*
 * Stores rows of bytes in two files and reads them back singly or in batches. The index holds only
 * where a row starts; its end is the next row's start or, for the last row, dataLength. Appends
 * write at the end given by count and dataLength, so what a failed append leaves beyond it is
 * ignored and overwritten. Reads and appends share the tracked file positions, which must match
 * the real ones or be kUnknownPosition.
 */
#include "db/ListChunk.h"

#include <algorithm>
#include <vector>

#include "files/DataFile.h"

namespace {

// No seek target reaches this value, so SeekTo cannot mistake an unknown position for the right
// one.
constexpr uint64_t kUnknownPosition = ~uint64_t(0);

bool SeekTo(RandomAccessMechanism* store, uint64_t& position, uint64_t target)
{
    if (position == target) return true;
    if (!store->SeekFromStart(target)) {
        position = kUnknownPosition;
        return false;
    }
    position = target;
    return true;
}

bool ReadAt(RandomAccessMechanism* store, uint64_t& position, uint64_t at, void* buffer, uint32_t count)
{
    if (!SeekTo(store, position, at)) return false;
    uint32_t read = 0;
    // A short read is a failure. A count of 0, as for an empty row, succeeds whatever ReadData
    // answers.
    const bool ok = store->ReadData(buffer, count, &read) && read == count;
    position = ok ? at + count : kUnknownPosition;
    return ok || count == 0;
}

// Row i's offset, through the index file.
bool OffsetOf(ListChunk* chunk, int32_t i, uint32_t& offset)
{
    // After row 4 ended at 120, row 5 starts at 120 without an index read. Rows are only appended,
    // so a known end stays right. The test for knownRow >= 0 keeps the initial -1 from matching
    // row 0.
    if (i == chunk->knownRow + 1 && chunk->knownRow >= 0) {
        offset = chunk->knownEnd;
        return true;
    }
    return ReadAt(chunk->index, chunk->indexPosition, uint64_t(i) * 4, &offset, 4);
}

} // namespace

ListChunk* newListChunk()
{
    long error = 0;
    RandomAccessMechanism* index = DataFile::CreateTemporaryFile(&error);
    RandomAccessMechanism* data = index ? DataFile::CreateTemporaryFile(&error) : nullptr;
    if (!data) {
        delete index;
        return nullptr;
    }
    auto* chunk = new ListChunk;
    chunk->index = index;
    chunk->data = data;
    return chunk;
}

void disposeListChunk(ListChunk* chunk)
{
    if (!chunk) return;
    delete chunk->index;
    delete chunk->data;
    delete chunk;
}

RandomAccessMechanism* addListChunk(ListChunk* chunk)
{
    if (!chunk || chunk->count == INT32_MAX || chunk->dataLength > UINT32_MAX) return nullptr;
    const uint32_t offset = uint32_t(chunk->dataLength);
    if (!SeekTo(chunk->data, chunk->dataPosition, chunk->dataLength) ||
        !SeekTo(chunk->index, chunk->indexPosition, uint64_t(chunk->count) * 4))
        return nullptr;
    if (!chunk->index->WriteData(&offset, 4)) {
        chunk->indexPosition = kUnknownPosition;
        return nullptr;
    }
    chunk->indexPosition += 4;
    // The row counts from here, before its bytes exist. Until endListChunkRow runs, dataLength is
    // unchanged and a second addListChunk would record the same offset.
    ++chunk->count;
    return chunk->data;
}

void endListChunkRow(ListChunk* chunk, uint64_t bytesWritten)
{
    chunk->dataLength += bytesWritten;
    // Holds only if the writer left the data file right after the row's last byte.
    chunk->dataPosition = chunk->dataLength;
}

bool appendListChunkRow(ListChunk* chunk, const std::string& bytes)
{
    // addListChunk checks only the row's start; its end must fit 32 bits too, because
    // readListChunkRow holds it in a uint32_t.
    if (!chunk || chunk->dataLength + bytes.size() > UINT32_MAX) return false;
    RandomAccessMechanism* data = addListChunk(chunk);
    if (!data) return false;
    if (!data->WriteData(bytes.data(), uint32_t(bytes.size()))) {
        // The row is not kept; its index entry is written over by the next.
        --chunk->count;
        chunk->dataPosition = kUnknownPosition;
        return false;
    }
    endListChunkRow(chunk, bytes.size());
    return true;
}

bool appendListChunkRows(ListChunk* chunk, const char* bytes, const uint32_t* lengths, int32_t count)
{
    if (!chunk || count < 0 || count > INT32_MAX - chunk->count) return false;
    if (count == 0) return true;
    std::vector<uint32_t> offsets(static_cast<size_t>(count));
    uint64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (chunk->dataLength + total > UINT32_MAX) return false;
        // With dataLength 100 and lengths 10, 0, 5 the offsets are 100, 110, 110, and dataLength
        // ends at 115.
        offsets[size_t(i)] = uint32_t(chunk->dataLength + total);
        total += lengths[i];
    }
    if (chunk->dataLength + total > UINT32_MAX) return false;
    if (!SeekTo(chunk->data, chunk->dataPosition, chunk->dataLength) ||
        !SeekTo(chunk->index, chunk->indexPosition, uint64_t(chunk->count) * 4))
        return false;
    if (!chunk->data->WriteData(bytes, uint32_t(total))) {
        chunk->dataPosition = kUnknownPosition;
        return false;
    }
    chunk->dataPosition += total;
    if (!chunk->index->WriteData(offsets.data(), uint32_t(offsets.size() * 4))) {
        // The rows are not kept; their bytes are written over by the next.
        chunk->indexPosition = kUnknownPosition;
        chunk->dataPosition = kUnknownPosition;
        return false;
    }
    chunk->indexPosition += uint64_t(count) * 4;
    chunk->count += count;
    chunk->dataLength += total;
    return true;
}

uint32_t getListChunkOffset(ListChunk* chunk, int32_t i)
{
    uint32_t offset = 0;
    if (!chunk || i < 0 || i >= chunk->count || !OffsetOf(chunk, i, offset)) return 0;
    return offset;
}

RandomAccessMechanism* getListChunk(ListChunk* chunk, int32_t i)
{
    uint32_t offset = 0;
    if (!chunk || i < 0 || i >= chunk->count || !OffsetOf(chunk, i, offset) || offset > chunk->dataLength) return nullptr;
    // The caller reads on from here: the chunk no longer knows the position.
    chunk->dataPosition = kUnknownPosition;
    if (!chunk->data->SeekFromStart(offset)) return nullptr;
    return chunk->data;
}

bool readListChunkRow(ListChunk* chunk, int32_t i, std::string& bytes)
{
    bytes.clear();
    uint32_t start = 0, end = 0;
    if (!chunk || i < 0 || i >= chunk->count || !OffsetOf(chunk, i, start)) return false;
    if (i + 1 < chunk->count) {
        // In forward reading this continues where the last index read stopped: for row 4 it read
        // bytes 20 to 23, for row 5 it starts at 24, so no seek is needed.
        if (!ReadAt(chunk->index, chunk->indexPosition, uint64_t(i + 1) * 4, &end, 4)) return false;
    } else {
        end = uint32_t(chunk->dataLength);
    }
    chunk->knownRow = i;
    chunk->knownEnd = end;
    // Checked before the subtraction, which would wrap to a huge size if start were past end.
    if (start > end || end > chunk->dataLength) return false;
    bytes.resize(end - start);
    return ReadAt(chunk->data, chunk->dataPosition, start, bytes.data(), end - start);
}

bool readListChunkRows(ListChunk* chunk, int32_t first, size_t maxBytes, std::string& bytes,
                       std::vector<uint32_t>& offsets)
{
    bytes.clear();
    offsets.clear();
    if (!chunk || first < 0 || first >= chunk->count) return false;
    // The offsets of the rows and of the row after them (the data's end past the last row).
    const int32_t rows = std::min<int32_t>(1024, chunk->count - first);
    const bool last = first + rows == chunk->count;
    offsets.resize(size_t(rows) + 1);
    // One offset more than rows gives the last row's end. With 2000 rows, first 0 reads 1025
    // offsets; first 1000 reaches the end, so 1000 are read and dataLength fills the last slot.
    if (!ReadAt(chunk->index, chunk->indexPosition, uint64_t(first) * 4, offsets.data(),
                uint32_t(rows + (last ? 0 : 1)) * 4))
        return false;
    if (last) offsets[size_t(rows)] = uint32_t(chunk->dataLength);
    const uint32_t start = offsets[0];
    // Starting at 1 returns one row even if it exceeds maxBytes. Offsets 0, 40, 90, 130 with
    // maxBytes 100 give n = 2, as 130 is too far.
    size_t n = 1;
    while (n < size_t(rows) && offsets[n + 1] >= start && offsets[n + 1] - start <= maxBytes) ++n;
    offsets.resize(n + 1);
    for (size_t i = 0; i <= n; ++i) {
        if (offsets[i] < start || offsets[i] > chunk->dataLength || (i && offsets[i] < offsets[i - 1])) return false;
        offsets[i] -= start;
    }
    chunk->knownRow = first + int32_t(n) - 1;
    // offsets[n] is relative by now, so start is added to get a file offset again.
    chunk->knownEnd = start + offsets[n];
    bytes.resize(offsets[n]);
    return ReadAt(chunk->data, chunk->dataPosition, start, bytes.data(), offsets[n]);
}

int32_t listChunkCount(const ListChunk* chunk) { return chunk ? chunk->count : 0; }

// Unlike getListChunk it leaves dataPosition as it is, which stays true only while the caller does
// not move the file.
RandomAccessMechanism* getChunkStorage(ListChunk* chunk) { return chunk ? chunk->data : nullptr; }
