// Save information: a binary string that refers to a folder item, read back
// later to find it again. Its bytes, all numbers big-endian except the
// chunk kind:
//   magic 00 F1 D1 73, version 1, mode (the eSaveInfoMode written);
//   chunks: kind (one byte, then 0), length (4 bytes), body;
//   the end marker: a chunk of kind 0 and length 0.
// Kinds: 1 an absolute reference, 2 a reference relative to a base, 3 and 4
// one byte each (written by path items), 5 the item's own name when the
// references name its folder because the item does not exist yet. Readers
// skip kinds they do not know, and bound every read by the string's length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/folderitems/FolderItemImp.h"

struct SaveInfoChunk {
    uint8_t kind = 0;
    std::string body;
};

// The header and every whole chunk up to the end marker (or the end of the
// bytes); false when the bytes do not start with the magic.
bool ParseSaveInfo(const std::string& bytes, uint8_t& mode, std::vector<SaveInfoChunk>& chunks);
void AppendSaveInfoHeader(std::string& out, uint8_t mode);
void AppendSaveInfoChunk(std::string& out, uint8_t kind, const std::string& body);
void AppendSaveInfoEnd(std::string& out);

// The path items' form: the relative and absolute path texts, then kinds 3
// and 4. With no base the mode becomes absolute.
std::string WritePathSaveInfo(const std::string& absolutePath, const std::string* relativePath, int32_t mode);
// The path such a string names, relative paths made absolute against the
// base folder; false when it names none.
bool ReadPathSaveInfo(const std::string& bytes, const std::string* baseFolder, std::string& path);
