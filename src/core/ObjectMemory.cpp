// Object memory by zombie mode. Mode 2 gives every object whole pages of its
// own and, at destruction, makes them inaccessible instead of freeing them, so
// that any later use of the object faults at once.
#include "core/util/Assert.h"
#include "core/ObjectModel.h"

#include <sys/mman.h>
#include <unistd.h>

extern "C" {
OMBRIX_API int32_t gZombieState = 0;
}

namespace {

size_t PageSize()
{
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

size_t RoundToPages(size_t size)
{
    size_t page = PageSize();
    if (size == 0) size = 1;
    return (size + page - 1) / page * page;
}

} // namespace

void* AllocateObjectPages(size_t size)
{
    void* pages = mmap(nullptr, RoundToPages(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    OX_CLASSIC_ASSERT_TEXT(pages != MAP_FAILED, "err == KERN_SUCCESS");
    return pages;
}

void RetireObjectPages(RuntimeObject* object)
{
    OX_CLASSIC_ASSERT_TEXT(reinterpret_cast<uintptr_t>(object) % PageSize() == 0, "(long)object % PAGE_SIZE == 0");
    size_t size = object->classPtr ? static_cast<size_t>(object->classPtr->instanceSize) : 0;
    int err = mprotect(object, RoundToPages(size), PROT_NONE);
    OX_CLASSIC_ASSERT_TEXT(err == 0, "err == KERN_SUCCESS");
}
