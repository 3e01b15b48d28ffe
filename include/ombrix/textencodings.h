/* Text encodings as objects: the TextEncoding and TextConverter classes, the global functions
   that make and use them, and the Encodings catalogue.

   Objects returned belong to the caller (one reference); string arguments are borrowed and
   string results carry one reference. Unknown encodings and nil arguments give nil objects or
   pass the text through as each function says; nothing here raises. */
#ifndef OMBRIX_TEXTENCODINGS_H
#define OMBRIX_TEXTENCODINGS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* Bytes of a TextEncoding object, header included: the instance size of the TextEncoding class. */
OMBRIX_API extern const int32_t kTextEncodingInstanceSize;

/* ---- The TextEncoding class ---- */

/* Base, variant and format of the encoding. */
OMBRIX_API int32_t textEncodingBaseGetter(RuntimeObject* encoding, intptr_t param);
OMBRIX_API int32_t textEncodingVariantGetter(RuntimeObject* encoding, intptr_t param);
OMBRIX_API int32_t textEncodingFormatGetter(RuntimeObject* encoding, intptr_t param);
/* The internet name (labelled ASCII), nil when there is none. */
OMBRIX_API stringStorage* textEncodingInternetName(RuntimeObject* encoding, intptr_t param);
/* The character of a code point in the encoding. */
OMBRIX_API stringStorage* TextEncodingChr(RuntimeObject* encoding, int32_t codePoint);
/* Whether two encodings are the same (two nils are). */
OMBRIX_API bool TextEncodingEquals(RuntimeObject* encoding, RuntimeObject* other);
/* The encoding value of an object; 0xFFFF for nil. */
OMBRIX_API uint32_t GetEncodingFromTEObject(RuntimeObject* encoding);
/* Whether data is valid text of the encoding (true when either is nil). */
OMBRIX_API bool TextEncodingIsValidData(RuntimeObject* encoding, stringStorage* data);

/* ---- The TextConverter class ---- */

/* The text converted from the converter's input encoding to its output encoding; nil on failure. */
OMBRIX_API stringStorage* textConverterConvert(RuntimeObject* converter, stringStorage* text);
/* Forgets the state the converter keeps between texts. */
OMBRIX_API void textConverterClear(RuntimeObject* converter);
/* Releases the system converter. */
OMBRIX_API void textConverterDestructor(RuntimeObject* converter);

/* ---- Global functions ---- */

/* Encoding: the encoding object of a string's label (ASCII for the empty string). */
OMBRIX_API RuntimeObject* StringGetEncoding(stringStorage* s);
/* DefineEncoding: the bytes relabelled with the encoding (unknown for nil). */
OMBRIX_API stringStorage* StringSetEncoding(stringStorage* s, RuntimeObject* encoding);
/* ConvertEncoding: the text converted to the encoding (unchanged for nil). */
OMBRIX_API stringStorage* StringConvertEncoding(stringStorage* s, RuntimeObject* encoding);
/* GetTextEncoding: a new object for base, variant and format. */
OMBRIX_API RuntimeObject* getTextEncoding(int32_t base, int32_t variant, int32_t format);
/* GetInternetTextEncoding: the encoding of an internet name, nil when unknown. */
OMBRIX_API RuntimeObject* getInternetTextEncoding(stringStorage* name);
/* GetFontTextEncoding: the encoding of a font, nil when unknown. */
OMBRIX_API RuntimeObject* getFontTextEncoding(stringStorage* fontName);
/* GetTextConverter: a converter between two encodings, nil when either is nil or the pair cannot be converted. */
OMBRIX_API RuntimeObject* getTextConverter(RuntimeObject* input, RuntimeObject* output);
/* GuessJapaneseEncoding: ISO-2022-JP, EUC-JP or Shift-JIS by the text's bytes; nil when undecided. */
OMBRIX_API RuntimeObject* guessJapaneseEncoding(stringStorage* s);

/* ---- The Encodings module ---- */

/* The catalogue's encoding number index (1 to 96); nil outside. */
OMBRIX_API RuntimeObject* EncodingsGetter(int32_t index);
/* EncodingsGetter(i + 1). */
OMBRIX_API RuntimeObject* EncodingsGetFromIndex(int32_t i);
/* The shared object of an encoding value, nil for unknown. */
OMBRIX_API RuntimeObject* EncodingsGetFromCode(uint32_t code);
/* The number of catalogue entries reached by index: 95. */
OMBRIX_API int32_t EncodingsCount(void);

OMBRIX_END_DECLS

#endif
