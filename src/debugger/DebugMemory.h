// The memory the debugger reads and writes for its front end. Every access
// is checked against the process's mappings: a range that is not mapped
// readable (or writable, for a store) gives false, never a signal.
//
// The process form copies through process_vm_readv / process_vm_writev on
// the own process, which honour page protections; where the kernel refuses
// those calls, it looks the range up in /proc/self/maps instead. Tests and
// fuzzers put a memory model of their own in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/String.h"

class DebugMemory {
public:
    virtual ~DebugMemory() = default;
    virtual bool Read(uintptr_t address, void* out, size_t n) = 0;
    virtual bool Write(uintptr_t address, const void* bytes, size_t n) = 0;
    // Whether an object of the language lives at the address: its header
    // reads, and the active-object list links it.
    virtual bool IsLiveObject(uintptr_t address);
    // Makes the string variable at the address hold the value: the variable
    // takes a reference to it, and the string it held loses one. False when
    // the variable, or the string it holds, cannot be read and written.
    virtual bool ReplaceStringVariable(uintptr_t address, const string& value);

    template <class T>
    bool ReadValue(uintptr_t address, T& value)
    {
        return Read(address, &value, sizeof value);
    }
    // The bytes up to and including the first zero unit of unitSize bytes,
    // at most maxUnits units; false when any of them cannot be read or no
    // zero comes within the limit.
    bool ReadTerminated(uintptr_t address, size_t unitSize, size_t maxUnits, std::string& out);
};

// The running process.
DebugMemory& ProcessMemory();

// The most bytes one inspection copies (a string, a structure, a range).
inline constexpr size_t kMaxInspectBytes = size_t(4) << 20;
