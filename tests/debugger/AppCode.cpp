/*
 * Gives debugger tests code with known line numbers, nesting and results: AppTop calls AppOuter,
 * which calls AppInner twice, while the two loops and AppRaise add stops around thread switches
 * and before an exception.
 */
#include <ombrix/debugger.h>
#include <ombrix/exceptions.h>
#include <ombrix/threads.h>

#include "AppCode.h"

#define STATEMENT(n)        \
    do {                    \
        gLine = (n);        \
        DebuggerHook();     \
    } while (0)

extern "C" {

volatile int32_t gLine = 0;
volatile int32_t gGo = 0;

// AppInner(1) gives (1 + 1) * 2 = 4 and AppInner(2) gives 6, so AppOuter and AppTop return 10.
__attribute__((noinline)) int32_t AppInner(int32_t x)
{
    STATEMENT(21);
    int32_t y = x + 1;
    STATEMENT(22);
    y *= 2;
    STATEMENT(23);
    return y;
}

__attribute__((noinline)) int32_t AppOuter(void)
{
    STATEMENT(11);
    int32_t a = 0;
    STATEMENT(12);
    a += AppInner(1);
    STATEMENT(13);
    a += AppInner(2);
    STATEMENT(14);
    return a;
}

__attribute__((noinline)) int32_t AppTop(void)
{
    STATEMENT(31);
    int32_t b = 0;
    STATEMENT(32);
    b = AppOuter();
    STATEMENT(33);
    return b;
}

__attribute__((noinline)) void AppThreadBody(void)
{
    while (!gGo) YieldToNextThread();
    for (int32_t i = 41; i <= 45; ++i) {
        STATEMENT(i);
        YieldToNextThread();
    }
}

__attribute__((noinline)) void AppMainLoop(void)
{
    for (int32_t i = 51; i <= 55; ++i) {
        STATEMENT(i);
        YieldToNextThread();
    }
}

__attribute__((noinline)) void AppRaise(RuntimeClass* cls)
{
    STATEMENT(61);
    RaiseExceptionClass(cls);
}

}
