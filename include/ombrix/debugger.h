/* The remote debugger: what a debug build calls to stop, step and report to a front end. */
#ifndef OMBRIX_DEBUGGER_H
#define OMBRIX_DEBUGGER_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* Remembers the debugger's address (a loopback address to listen on; see the README). */
OMBRIX_API void RemoteDebuggerStartup(stringStorage* address);
/* Stops here: on first use waits for a front end to attach, then reports "BREAK" and serves it. */
OMBRIX_API void RuntimeDebuggerBreak(void);
/* Asks for a stop at the next statement of any thread (or the next idle poll). */
OMBRIX_API void DebugBreakASAP(void);
/* Closes the debugger link when there is one, then RuntimeExit. */
OMBRIX_API void RuntimeDebuggerShutdown(void);
/* The statement hook compiled code calls before every statement where it may stop. */
OMBRIX_API void DebuggerHook(void);
/* Stopping on raised exceptions: 0 on, 1 off, anything else the front end's setting. */
OMBRIX_API void BreakOnExceptions(int32_t mode);
/* Writes a length-prefixed message to the low-level debug channel (standard error). */
OMBRIX_API void DebugLog(const unsigned char* message);
/* Writes the address as 16 upper-case hexadecimal digits to the same channel. */
OMBRIX_API void DebugLogAddress(uintptr_t address);

OMBRIX_END_DECLS

#endif
