// The instance sizes of built-in classes whose layout is the library's own,
// for compiled code that makes their run-time classes and subclasses them.
#include <ombrix/application.h>

#include "app/Timer.h"

extern "C" OMBRIX_API const int32_t kTimerInstanceSize = sizeof(TimerControl);
