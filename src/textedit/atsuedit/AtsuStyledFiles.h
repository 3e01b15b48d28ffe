// Styled-text files of the portable editor: the text (8-bit, in the font's
// encoding) in the data fork and its style scrap as resource 'styl' 128 in
// the resource fork (the file's sidecar here).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/String.h"

class FolderItemImp;

// The most bytes a load reads from a data fork (a larger file is refused).
// Starts at 16 MB; 0 restores that.
uint64_t AtsuEditFileReadLimit();
void SetAtsuEditFileReadLimit(uint64_t bytes);

// The file's data fork and its 'styl' 128 (empty when it has no resource
// fork or no such resource). False when the data fork cannot be read or
// is over the read limit.
bool ReadStyledFile(FolderItemImp* item, std::vector<char>* text, std::string* style);

// Writes the text to the data fork through the folder item's safe save
// (a failure keeps the old file whole), then replaces the resource fork
// with one holding the style as 'styl' 128. True only when both were
// written; an empty style writes no resource (and answers false).
bool WriteStyledFile(FolderItemImp* item, const char* text, uint32_t length, const string& style);
