// Routines written the way compiled code of a debug build is: built with
// frame pointers (this test binary is), never inlined, and with a call of
// DebuggerHook before every statement. Each statement first stores its
// number in gLine, so that a front end reading gLine (with "DW") sees where
// the application stopped.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

extern "C" {
extern volatile int32_t gLine;
extern volatile int32_t gGo;

// Lines 11, 12 (calls AppInner), 13 (calls AppInner), 14.
int32_t AppOuter(void);
// Lines 21, 22, 23.
int32_t AppInner(int32_t x);
// Lines 31, 32 (calls AppOuter), 33.
int32_t AppTop(void);
// Lines 41 to 45, one per pass, yielding to the other threads after each.
void AppThreadBody(void);
// Lines 51 to 55 on the main thread, yielding after each.
void AppMainLoop(void);
// Line 61, then raises an exception of the class.
void AppRaise(RuntimeClass* cls);
}
