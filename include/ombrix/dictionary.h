/* The Dictionary class: variant keys to variant values, found by hash and equality. */
#ifndef OMBRIX_DICTIONARY_H
#define OMBRIX_DICTIONARY_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/variants.h>

OMBRIX_BEGIN_DECLS

/* Objects come back with one reference for the caller; keys and values are borrowed. */

/* Constructor: empty, 61 bins. */
OMBRIX_API void dictionaryConstructor(RuntimeObject* dict);
/* Destructor: releases every key and value. */
OMBRIX_API void dictionaryDestructor(RuntimeObject* dict);
/* Count: the number of entries. */
OMBRIX_API int32_t dictionaryCount(RuntimeObject* dict, intptr_t param);
/* BinCount: the number of bins. */
OMBRIX_API int32_t dictionaryGetBins(RuntimeObject* dict, intptr_t param);
/* BinCount = n: n > 0 fixes the bin count; 0 or less sizes it for the count and resizes automatically. */
OMBRIX_API void dictionarySetBins(RuntimeObject* dict, intptr_t param, int32_t n);
/* Clear: removes every entry and returns to 61 bins. */
OMBRIX_API void dictionaryRemoveAll(RuntimeObject* dict);
/* HasKey. */
OMBRIX_API bool dictionaryHasKey(RuntimeObject* dict, VariantObject* key);
/* Key(index) in index order; OutOfBoundsException outside 0 to Count - 1. */
OMBRIX_API VariantObject* dictionaryKey(RuntimeObject* dict, int32_t index);
/* The value of the entry at the index; OutOfBoundsException outside 0 to Count - 1. */
OMBRIX_API VariantObject* dictionaryValueByIndex(RuntimeObject* dict, int32_t index);
/* Remove(key); KeyNotFoundException for a missing key. */
OMBRIX_API void dictionaryRemove(RuntimeObject* dict, VariantObject* key);
/* Value(key); KeyNotFoundException for a missing key. */
OMBRIX_API VariantObject* dictionaryValueGetter(RuntimeObject* dict, VariantObject* key);
/* Value(key) = value: adds the entry or replaces the value of the existing key. */
OMBRIX_API void dictionaryValueSetter(RuntimeObject* dict, VariantObject* key, VariantObject* value);
/* Lookup(key, defaultValue): the value, or defaultValue for a missing key. */
OMBRIX_API VariantObject* DictionaryLookup(RuntimeObject* dict, VariantObject* key, VariantObject* defaultValue);
/* Keys and Values: new Object arrays in index order. */
OMBRIX_API RuntimeObject* dictionaryKeys(RuntimeObject* dict);
OMBRIX_API RuntimeObject* dictionaryValues(RuntimeObject* dict);
/* The application's class for Dictionary. */
OMBRIX_API RuntimeClass* RuntimeLookupDictionaryClass(void);

OMBRIX_END_DECLS

#endif
