// For test binaries whose tests make allocations fail on purpose (requests
// larger than memory, an address-space limit): under AddressSanitizer such
// an allocation answers nil, as malloc does, instead of ending the run.
// Include this header in one source file of the binary.
#pragma once

extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
