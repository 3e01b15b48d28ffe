// The flattened form of a print info that a PrinterSetup's SetupString
// carries: our own versioned, length-checked layout (big-endian), read
// back field by field and checked, never a general deserialiser.
//
//   offset  size  field
//   0       4     "OXPS"
//   4       1     version, 1
//   5       1     orientation: 0 portrait, 1 landscape
//   6       2     length n of the paper name, at most 32
//   8       n     the paper name, printable ASCII
//   8+n     24    paper width and height, margins left, top, right and
//                 bottom: int32 each, in hundredths of a point
//   32+n    12    copies, first page, last page: int32 each
//   44+n          the end: longer or shorter bytes are rejected
//
// Checked on reading: a paper of at most 200 inches a side, margins that
// leave a printable area, 1 to 9999 copies, 1 <= first <= last <= 9999.
// The printer and output file are not part of it: a stored string never
// decides where a job goes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/printing/PrintInfo.h"

namespace platform::printing {

std::string ArchivePrintInfo(const PrintInfo& info);

// The print info of the bytes (with the resolution and destinations of a
// default print info); nothing for bytes of any other form.
std::optional<PrintInfo> UnarchivePrintInfo(const void* bytes, size_t length);

} // namespace platform::printing
