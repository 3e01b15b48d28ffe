// PrinterSetup.SetupString bytes: whatever the reader accepts is a print
// info with a printable area, and writing it again gives the same bytes.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/printing/PrintInfoArchive.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto info = platform::printing::UnarchivePrintInfo(data, size);
    if (!info) return 0;
    const platform::printing::PrintRect page = info->ImageableBounds();
    Check(page.width > 0 && page.height > 0);
    Check(info->copies >= 1 && info->firstPage >= 1 && info->firstPage <= info->lastPage);
    const std::string again = platform::printing::ArchivePrintInfo(*info);
    Check(again == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
