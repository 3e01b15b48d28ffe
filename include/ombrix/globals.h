/* The language's global functions that belong to no class, the Bitwise module, the compiler's
   helpers, message boxes and functions declared in external libraries. */
#ifndef OMBRIX_GLOBALS_H
#define OMBRIX_GLOBALS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeArray RuntimeArray;

/* ---- Time and sound ---- */

/* Ticks (sixtieths of a second) since the system started. */
OMBRIX_API uint32_t RuntimeTicks(void);
/* Microseconds since the system started. */
OMBRIX_API double RuntimeMicroseconds(void);
/* The system beep. */
OMBRIX_API void RuntimeBeep(void);

/* ---- Compiled loops ---- */

/* Called by compiled loops: runs due background tasks at most once per tick, checks for a user
   cancel now and then. */
OMBRIX_API void RuntimeBackgroundTask(void);
/* Whether the user cancelled (Command-period). */
OMBRIX_API bool getUserCancelled(void);
/* One event step, then sleeps that many milliseconds unless negative. */
OMBRIX_API void RuntimeDoEvents(int32_t milliseconds);

/* ---- Cursors and colours ---- */

/* New MouseCursor objects of the standard cursors (nil without the MouseCursor class). */
OMBRIX_API RuntimeObject* getArrowCursor(void);
OMBRIX_API RuntimeObject* getIBeamCursor(void);
OMBRIX_API RuntimeObject* getWatchCursor(void);
/* Theme colours, packed 0x00RRGGBB. */
OMBRIX_API uint32_t getFrameColor(void);
OMBRIX_API uint32_t getFillColor(void);
OMBRIX_API uint32_t getTextColor(void);
OMBRIX_API uint32_t getLightTingeColor(void);
OMBRIX_API uint32_t getDarkTingeColor(void);
OMBRIX_API uint32_t getLightBevelColor(void);
OMBRIX_API uint32_t getDarkBevelColor(void);
/* The colour of disabled text and the text-highlight colour, packed. */
OMBRIX_API uint32_t GetDisabledTextColor(void);
OMBRIX_API uint32_t getHilightColor(void);
/* Whether the click being handled is a contextual-menu click. */
OMBRIX_API bool IsCMMClick(void);

/* ---- Objects, windows and focus ---- */

/* The App object with one reference for the caller; nil when there is none. */
OMBRIX_API RuntimeObject* getAppObject(void);
/* A new System object; nil without the System class. */
OMBRIX_API RuntimeObject* getSystemObject(void);
/* GetAppleEventTarget(prompt, listLabel) and NewAppleEventTarget(name, computer, zone, portType): nil. */
OMBRIX_API RuntimeObject* getAppleEventTarget(stringStorage* prompt, stringStorage* listLabel);
OMBRIX_API RuntimeObject* newAppleEventTarget(stringStorage* name, stringStorage* computer, stringStorage* zone,
                                              stringStorage* portType);
/* A new AppleEvent object for the class and ID codes, to the application of the signature
   (empty: this process); nil without Apple events. */
OMBRIX_API RuntimeObject* newAppleEventObject(stringStorage* eventClass, stringStorage* eventID,
                                              stringStorage* signature);
/* The number of open windows, and the window at a 0-based index front to back (one reference;
   nil out of range). */
OMBRIX_API int32_t getWindowCount(void);
OMBRIX_API RuntimeObject* getWindow(int32_t index);
/* Gives the control the keyboard focus (nil: nothing); drops the focus. */
OMBRIX_API void formSetFocus(RuntimeObject* control);
OMBRIX_API void clearFocus(void);
/* The platform window of a Window object. */
OMBRIX_API void* WindowToWindowPtr(RuntimeObject* window);

/* ---- URLs ---- */

/* Opens the URL with the system's helper for it (http, https, ftp and mailto only). */
OMBRIX_API void GlobalShowURL(stringStorage* url);

/* ---- Compiler helpers ---- */

/* Raises NilObjectException. */
OMBRIX_API void RuntimeNilObject(void);
/* Truncation toward zero to Integer, saturating; NaN gives -2147483648. */
OMBRIX_API int32_t FPToInt(double value);
OMBRIX_API int32_t SingleToInt(float value);
/* The Integer as a Double. */
OMBRIX_API double IntToFP(int32_t value);

/* ---- The Bitwise module (64-bit) ---- */

/* The operation over value1, value2 and every element of moreValues (a UInt64 array, or nil). */
OMBRIX_API uint64_t RuntimeBitwiseAnd(uint64_t value1, uint64_t value2, RuntimeArray* moreValues);
OMBRIX_API uint64_t RuntimeBitwiseOr(uint64_t value1, uint64_t value2, RuntimeArray* moreValues);
OMBRIX_API uint64_t RuntimeBitwiseXor(uint64_t value1, uint64_t value2, RuntimeArray* moreValues);
/* Shifts the low numBits bits (0 to 64) of value; the bits above stay. A shift outside
   0 ... numBits - 1 gives 0; numBits above 64 raises UnsupportedFormatException. */
OMBRIX_API uint64_t RuntimeBitwiseShiftLeft(uint64_t value, int32_t shift, int32_t numBits);
OMBRIX_API uint64_t RuntimeBitwiseShiftRight(uint64_t value, int32_t shift, int32_t numBits);
/* Every bit inverted. */
OMBRIX_API uint64_t RuntimeOnesCompliment(uint64_t value);

/* ---- Message boxes ---- */

/* Shows the text (before a doubled line ending the message, after it the explanation). */
OMBRIX_API void RuntimeMsgBox(stringStorage* message);
/* Shows the text with the buttons, icon and default button of the flags and a title; the result
   code of the pressed button (OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7). */
OMBRIX_API int32_t VB_RuntimeMsgBox(stringStorage* message, int32_t buttons, stringStorage* title);

/* ---- Functions declared in external libraries ---- */

/* The address of the function in the library (a shared library or a framework directory, found
   as a declaration names it); nil when either cannot be found. Results are remembered. */
OMBRIX_API void* LoadFunctionPointerFromLibrary(stringStorage* functionName, stringStorage* libraryName);
/* Whether LoadFunctionPointerFromLibrary finds the function; the first argument is not used. */
OMBRIX_API bool IsFunctionAvailable(void* unused, stringStorage* functionName, stringStorage* libraryName);

/* ---- Memory for plug-ins ---- */

OMBRIX_API void* HostAllocate(size_t size);
OMBRIX_API void HostFree(void* pointer);

OMBRIX_END_DECLS

#endif
