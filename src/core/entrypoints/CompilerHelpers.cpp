// The compiler's helper for a nil object where compiled code needs one.
#include <ombrix/exceptions.h>
#include <ombrix/globals.h>

extern "C" OMBRIX_API void RuntimeNilObject(void) { RaiseNilObjectException(); }
