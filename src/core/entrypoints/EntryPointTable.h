// The fixed table of named entry points through which compiled code and
// plug-ins find the library's functions. Each row names an exported function;
// a row whose function is not part of this build is left unbound (nil code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One row of an entry-point table: name, function, procedure-information word
// (argument and result sizes, kept as data; nothing reads it), and 0.
struct RelocEntry {
    const char* name;
    void* code;
    uint32_t procInfo;
    uint32_t reserved;
};

// Every row of the fixed table in table order, bound or not. Unbound rows have
// nil code; a row is bound only to a function inside this library's image.
std::span<const RelocEntry> HardCodedRelocTable();

// Whether the code lies in this library's own image. A weak reference under
// an exported name may be bound at load time to a symbol of that name in
// some other object; such a reference counts as unbound.
bool IsInLibraryImage(const void* code);

// How many distinct names of the fixed table are bound, and how many there are.
struct EntryPointCounts {
    size_t boundNames;
    size_t names;
};
EntryPointCounts CountEntryPointNames();
