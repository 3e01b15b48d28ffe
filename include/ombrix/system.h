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

/* ---- Blowfish (_Blowfish) ---- */

/* Constructor: expands the key, the string's bytes up to its first zero byte; an empty key raises
   UnsupportedFormatException. */
OMBRIX_API void BlowfishInitialize(RuntimeObject* object, stringStorage* key);
/* Enciphers or deciphers one block, held in two 32-bit halves, in place. */
OMBRIX_API void BlowfishEncipher(RuntimeObject* object, int32_t* xl, int32_t* xr);
OMBRIX_API void BlowfishDecipher(RuntimeObject* object, int32_t* xl, int32_t* xr);

OMBRIX_END_DECLS

#endif
