// The Resource Manager over resource files of this platform's format (see
// ResourceFile.h): files opened read-only by reference number, the current
// resource file, and reading a resource of the current file. Each file is
// read whole when it is opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {

using ResFileRefNum = int16_t;

// Opens the resource file at the path read-only and makes it the current
// resource file; a file open already answers its reference number again.
// 0 when the file cannot be read or is not a valid resource file.
ResFileRefNum FSOpenResourceFile(const std::string& path);
// Closes an open resource file (an unknown number is ignored); the current
// file becomes none when it was this one.
void CloseResFile(ResFileRefNum file);

// The current resource file, 0 for none.
ResFileRefNum CurResFile();
// Makes an open file current (0: none); an unknown number is ignored.
void UseResFile(ResFileRefNum file);

// The resource of that type and ID in the current resource file; false when
// there is no current file or it has no such resource.
bool Get1Resource(OSType type, ResID id, std::vector<uint8_t>& data);
// The same in a given open file.
bool GetFileResource(ResFileRefNum file, OSType type, ResID id, std::vector<uint8_t>& data);
// The resource of that type and ID in the open resource files: the current
// file first, then the others from the most recently opened.
bool GetResource(OSType type, ResID id, std::vector<uint8_t>& data);

// Closes every file (tests and the end of the process).
void CloseAllResourceFiles();

} // namespace platform::carbon
