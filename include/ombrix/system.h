/* System services: the System, Network and Keyboard modules, speech, keychains, the Blowfish
   cipher, and the OLE and registry classes of other platforms. */
#ifndef OMBRIX_SYSTEM_H
#define OMBRIX_SYSTEM_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* ---- Keyboard (_Keyboard) ---- */

/* The global function Keyboard: a new object of the module's class. */
OMBRIX_API RuntimeObject* getKeyboardObject(void);
/* Whether the modifier keys of the last event include the key of the row parameter (a Carbon
   modifier mask; -1 the menu shortcut key, command; -2 the alternate one, shift). */
OMBRIX_API bool modifierKeyGetter(RuntimeObject* keyboard, intptr_t modifier);
/* The same for the keys held now (left or right key); other parameters answer false. */
OMBRIX_API bool asyncModifierKeyGetter(RuntimeObject* keyboard, intptr_t modifier);
/* Whether the key is down now; a negative code raises OutOfBoundsException, a code of 0x10000
   or more stands for the key (code / 65536) - 1. */
OMBRIX_API bool keyboardAsyncKeyDown(RuntimeObject* keyboard, int32_t keyCode);
/* The key's name ("Return", "F1") or the character it types on the keyboard layout. */
OMBRIX_API stringStorage* keyboardKeyName(RuntimeObject* keyboard, int32_t keyCode);

/* ---- Blowfish (_Blowfish) ---- */

/* Constructor: expands the key, the string's bytes up to its first zero byte; an empty key raises
   UnsupportedFormatException. */
OMBRIX_API void BlowfishInitialize(RuntimeObject* object, stringStorage* key);
/* Enciphers or deciphers one block, held in two 32-bit halves, in place. */
OMBRIX_API void BlowfishEncipher(RuntimeObject* object, int32_t* xl, int32_t* xr);
OMBRIX_API void BlowfishDecipher(RuntimeObject* object, int32_t* xl, int32_t* xr);

OMBRIX_END_DECLS

#endif
