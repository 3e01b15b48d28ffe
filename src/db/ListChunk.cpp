#include "db/ListChunk.h"

#include "files/DataFile.h"

ListChunk* newListChunk()
{
    long error = 0;
    RandomAccessMechanism* index = DataFile::CreateTemporaryFile(&error);
    RandomAccessMechanism* data = index ? DataFile::CreateTemporaryFile(&error) : nullptr;
    if (!data) {
        delete index;
        return nullptr;
    }
    return new ListChunk{0, index, data};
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
    if (!chunk || chunk->count == INT32_MAX) return nullptr;
    const uint64_t end = chunk->data->GetLength();
    if (end > UINT32_MAX) return nullptr;
    const uint32_t offset = uint32_t(end);
    if (!chunk->data->SeekFromStart(end)) return nullptr;
    if (!chunk->index->SeekFromStart(uint64_t(chunk->count) * 4) || !chunk->index->WriteData(&offset, 4)) return nullptr;
    ++chunk->count;
    return chunk->data;
}

uint32_t getListChunkOffset(ListChunk* chunk, int32_t i)
{
    if (!chunk || i < 0 || i >= chunk->count) return 0;
    uint32_t offset = 0;
    uint32_t read = 0;
    if (!chunk->index->SeekFromStart(uint64_t(i) * 4) || !chunk->index->ReadData(&offset, 4, &read) || read != 4) return 0;
    return offset;
}

RandomAccessMechanism* getListChunk(ListChunk* chunk, int32_t i)
{
    if (!chunk || i < 0 || i >= chunk->count) return nullptr;
    uint32_t offset = 0;
    uint32_t read = 0;
    if (!chunk->index->SeekFromStart(uint64_t(i) * 4) || !chunk->index->ReadData(&offset, 4, &read) || read != 4)
        return nullptr;
    if (offset > chunk->data->GetLength() || !chunk->data->SeekFromStart(offset)) return nullptr;
    return chunk->data;
}

int32_t listChunkCount(const ListChunk* chunk) { return chunk ? chunk->count : 0; }

RandomAccessMechanism* getChunkStorage(ListChunk* chunk) { return chunk ? chunk->data : nullptr; }
