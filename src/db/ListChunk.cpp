#include "db/ListChunk.h"

#include <vector>

#include "files/DataFile.h"

namespace {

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
    const bool ok = store->ReadData(buffer, count, &read) && read == count;
    position = ok ? at + count : kUnknownPosition;
    return ok || count == 0;
}

// Row i's offset, through the index file.
bool OffsetOf(ListChunk* chunk, int32_t i, uint32_t& offset)
{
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
    ++chunk->count;
    return chunk->data;
}

void endListChunkRow(ListChunk* chunk, uint64_t bytesWritten)
{
    chunk->dataLength += bytesWritten;
    chunk->dataPosition = chunk->dataLength;
}

bool appendListChunkRow(ListChunk* chunk, const std::string& bytes)
{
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
        if (!ReadAt(chunk->index, chunk->indexPosition, uint64_t(i + 1) * 4, &end, 4)) return false;
    } else {
        end = uint32_t(chunk->dataLength);
    }
    chunk->knownRow = i;
    chunk->knownEnd = end;
    if (start > end || end > chunk->dataLength) return false;
    bytes.resize(end - start);
    return ReadAt(chunk->data, chunk->dataPosition, start, bytes.data(), end - start);
}

int32_t listChunkCount(const ListChunk* chunk) { return chunk ? chunk->count : 0; }

RandomAccessMechanism* getChunkStorage(ListChunk* chunk) { return chunk ? chunk->data : nullptr; }
