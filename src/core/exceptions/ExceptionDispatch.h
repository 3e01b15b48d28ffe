// Handing a raised exception to its handler through the platform unwinder.
//
// A raise parks the exception (with one reference) and starts the unwinder
// with an exception of our own class, foreign to C++. A C++ catch (...) or a
// frame whose personality is ours takes it; frames in between run their
// cleanups. When no frame takes it, nothing is unwound, the unhandled-
// exception hook runs, and the raise returns to its caller. The parked
// exceptions form a stack per thread, one entry per raise in flight, so a
// raise handled inside a cleanup leaves the exception that unwinds intact.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

// The exception class of our unwinder exceptions.
constexpr uint64_t kLanguageExceptionClass = 0x4F4D42524C414E47ULL;  // "OMBRLANG"

// Searches for the handler from the caller's frame outward and hands the
// exception over; returns only when there is none (after the hook ran).
void ActivateNextExceptionHandler(RuntimeObject* exception);

// Whether an unwinder exception is one of ours, and the language exception it carries.
struct _Unwind_Exception;
RuntimeObject* LanguageExceptionOf(const _Unwind_Exception* unwindException);

// Our personality hands an exception to a landing pad of compiled code,
// which never sees the unwinder's record: the parked entry frees it.
void RetireHandedOverException(_Unwind_Exception* unwindException);

// Inside catch (...): the language exception being caught, with its
// reference, or nil when the catch holds a C++ exception.
RuntimeObject* TakeCaughtLanguageException();
