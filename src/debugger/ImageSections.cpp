#include "debugger/ImageSections.h"

#include <link.h>

namespace {

int VisitMainProgram(dl_phdr_info* info, size_t, void* data)
{
    auto* sections = static_cast<ImageSections*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        const uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if ((header.p_flags & PF_X) && sections->codeBase == 0) {
            sections->codeBase = start;
            sections->codeLength = int64_t(header.p_memsz);
        }
        if ((header.p_flags & PF_W) && header.p_memsz > header.p_filesz && sections->globalData == 0)
            sections->globalData = start + header.p_filesz;
    }
    // The first object listed is the program itself.
    return 1;
}

} // namespace

ImageSections LocateApplicationSections()
{
    ImageSections sections;
    dl_iterate_phdr(VisitMainProgram, &sections);
    return sections;
}
