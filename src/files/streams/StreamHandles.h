// What the language streams share: platform handles in and out of their
// stores, and reads that allocate only as bytes arrive.
#pragma once

#include <cstdint>
#include <string>

class RandomAccessMechanism;

// A store adopting the handle of the given type (kHandleType...), nil when
// the handle gives none. Descriptors (3) must pass fcntl and fork numbers
// (4) must name an open fork; pointers (2, 5) are taken only when a stream
// of this library handed them out through Handle, since any other number
// would be followed blindly into memory.
RandomAccessMechanism* StoreFromHandle(int32_t handle, int32_t type);
// The store's handle of the type as an Integer, noting a pointer handed out.
int32_t HandOutHandle(RandomAccessMechanism* store, int32_t type);
// Forgets the pointers a store handed out; called before it closes.
void ForgetHandlesOf(RandomAccessMechanism* store);

// Up to count bytes from the store's position: at once when the store's
// length vouches for them (known), otherwise in steps as they arrive, so
// that a count alone never decides how much is allocated.
std::string ReadBytes(RandomAccessMechanism* store, uint64_t count, bool known);
