/*
 * Copies bytes to and from the running process without faulting on bad addresses, and builds the
 * debugger's larger inspections on those copies. Read and Write try the process_vm calls first;
 * once the kernel refuses one, a shared flag sends later accesses through a lookup of the mappings
 * and a plain memcpy. The object check, the string replacement and the terminated read reach
 * inspected addresses through these two virtual methods, so a different DebugMemory changes what
 * they see.
 */
#include "debugger/DebugMemory.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/ObjectModel.h"

namespace {

// Whether [address, address + n) lies in mappings that allow the access,
// from /proc/self/maps (the fallback when process_vm_* is refused).
bool MappedFor(uintptr_t address, size_t n, bool write)
{
    if (n == 0) return true;
    const uintptr_t end = address + n;
    // A range that wraps past the top of the address space is refused.
    if (end < address) return false;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps) return false;
    // End of the part proven accessible so far. For 1000-3000 with readable mappings 1000-2000 and
    // 2000-3000 it moves to 2000, then 3000, and the range passes.
    uintptr_t covered = address;
    char line[512];
    while (covered < end && std::fgets(line, sizeof line, maps)) {
        unsigned long low = 0, high = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%lx-%lx %4s", &low, &high, perms) != 3) continue;
        // The lines come in address order: a gap before covered ends the search.
        if (high <= covered) continue;
        if (low > covered) break;
        // A store needs both r and w. Leaving the loop here keeps covered short of end, so the
        // result is false.
        if (perms[0] != 'r' || (write && perms[1] != 'w')) break;
        covered = high;
    }
    std::fclose(maps);
    return covered >= end;
}

class ProcessMemoryAccess final : public DebugMemory {
public:
    bool Read(uintptr_t address, void* out, size_t n) override
    {
        if (n == 0) return true;
        if (address == 0) return false;
        // The && keeps the copy from running before the check has passed; the comma turns the
        // finished copy into true.
        if (mUseMaps) return MappedFor(address, n, false) && (std::memcpy(out, reinterpret_cast<void*>(address), n), true);
        iovec local{out, n};
        iovec remote{reinterpret_cast<void*>(address), n};
        const ssize_t done = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (done == ssize_t(n)) return true;
        // errno means something only after a negative result. A short count or a bad address is a
        // plain failure and does not switch to the maps.
        if (done < 0 && (errno == ENOSYS || errno == EPERM)) {
            // Set before the retry, so the nested call takes the maps branch and cannot recurse
            // again.
            mUseMaps = true;
            return Read(address, out, n);
        }
        return false;
    }

    bool Write(uintptr_t address, const void* bytes, size_t n) override
    {
        if (n == 0) return true;
        if (address == 0) return false;
        if (mUseMaps)
            return MappedFor(address, n, true) && (std::memcpy(reinterpret_cast<void*>(address), bytes, n), true);
        iovec local{const_cast<void*>(bytes), n};
        iovec remote{reinterpret_cast<void*>(address), n};
        const ssize_t done = process_vm_writev(getpid(), &local, 1, &remote, 1, 0);
        if (done == ssize_t(n)) return true;
        if (done < 0 && (errno == ENOSYS || errno == EPERM)) {
            mUseMaps = true;
            return Write(address, bytes, n);
        }
        return false;
    }

private:
    bool mUseMaps = false;
};

} // namespace

bool DebugMemory::IsLiveObject(uintptr_t address)
{
    if (address == 0 || address % alignof(RuntimeObject) != 0) return false;
    RuntimeObject header;
    if (!ReadValue(address, header) || !header.classPtr) return false;
    auto* object = reinterpret_cast<RuntimeObject*>(address);
    // The first object in the list has no predecessor, so the list head must point at it.
    // Otherwise the predecessor's next field must point back, and it is fetched with ReadValue
    // because previous may be garbage when the address holds no object.
    if (!header.previous) return gActiveObjects.head == object;
    RuntimeObject* linked = nullptr;
    const uintptr_t nextField = reinterpret_cast<uintptr_t>(header.previous) + offsetof(RuntimeObject, next);
    return ReadValue(nextField, linked) && linked == object;
}

bool DebugMemory::ReplaceStringVariable(uintptr_t address, const string& value)
{
    uintptr_t old = 0;
    if (!ReadValue(address, old)) return false;
    // The old value must look like a storage whose count can be dropped.
    stringStorage oldHeader{};
    // Writing the count back unchanged proves the storage writable before anything is altered. The
    // write goes to the start of the storage, so refCount must stay its first member. A null old
    // value skips these checks.
    if (old && (!ReadValue(old, oldHeader) || oldHeader.refCount < 1 ||
                !Write(old, &oldHeader.refCount, sizeof oldHeader.refCount)))
        return false;
    stringStorage* fresh = value.ExtractStringStorage();
    const uintptr_t freshAddress = reinterpret_cast<uintptr_t>(fresh);
    if (!Write(address, &freshAddress, sizeof freshAddress)) {
        // The variable did not take the new storage, so its reference is given back.
        RuntimeUnlockString(fresh);
        return false;
    }
    // Released last, so the variable never points at a string whose reference is already gone.
    RuntimeUnlockString(reinterpret_cast<stringStorage*>(old));
    return true;
}

bool DebugMemory::ReadTerminated(uintptr_t address, size_t unitSize, size_t maxUnits, std::string& out)
{
    out.clear();
    // kZeros holds 8 bytes, which bounds the unit size.
    if (unitSize == 0 || unitSize > 8) return false;
    static constexpr char kZeros[8] = {};
    // Pieces end at page boundaries, so that a text just before memory that
    // cannot be read still reads.
    constexpr size_t kPage = 4096;
    size_t units = 0;
    while (units < maxUnits) {
        size_t piece = kPage - address % kPage;
        // Pieces hold whole units. With 4-byte units and 2 bytes left in the page, the piece
        // rounds down to 0 and becomes one unit that crosses the boundary.
        piece -= piece % unitSize;
        if (piece == 0) piece = unitSize;
        if (piece / unitSize > maxUnits - units) piece = (maxUnits - units) * unitSize;
        const size_t start = out.size();
        out.resize(start + piece);
        if (!Read(address, out.data() + start, piece)) {
            out.resize(start);
            return false;
        }
        // Steps by whole units, so with 2-byte units the bytes 41 00 00 42 hold no terminator.
        for (size_t i = start; i < start + piece; i += unitSize) {
            if (std::memcmp(out.data() + i, kZeros, unitSize) == 0) {
                out.resize(i + unitSize);
                return true;
            }
        }
        units += piece / unitSize;
        address += piece;
    }
    // The limit was reached without a zero unit; out still holds the units read.
    return false;
}

DebugMemory& ProcessMemory()
{
    // Never deleted, so the reference stays valid for code that runs during exit.
    static ProcessMemoryAccess* memory = new ProcessMemoryAccess;
    return *memory;
}
