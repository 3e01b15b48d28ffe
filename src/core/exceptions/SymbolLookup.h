// Names of functions from the ELF symbol tables of the loaded images: the
// full symbol table when the file has one (so static and hidden functions
// are named too), else the dynamic one. Names are given as the table holds
// them, without demangling.
#pragma once

#include <cstdint>
#include <string>

// The function containing the address: its name and the address's distance
// from its start. False for an address outside every image, an image
// without symbols, or an address no function symbol covers. name and offset
// may be nil.
bool LocateFunctionInformation(uintptr_t address, std::string* name, uint32_t* offset);
