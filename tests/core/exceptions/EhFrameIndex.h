// Finds the FDE of a function in the running binary's own .eh_frame, through
// the sorted table of its .eh_frame_hdr (located with dl_iterate_phdr).
#pragma once

#include <cstdint>

// The FDE covering the address, or nil.
const void* FindOwnFDE(const void* address);
