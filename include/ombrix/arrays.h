/* The language's typed arrays: layouts, method tables and the entry points of compiled code. */
#ifndef OMBRIX_ARRAYS_H
#define OMBRIX_ARRAYS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* Element-type codes. */
enum {
    kArrayInt32 = 0,
    kArraySingle = 1,
    kArrayDouble = 2,
    kArrayString = 3,   /* stringStorage*, nil is the empty string; the array holds a reference */
    kArrayObject = 4,   /* RuntimeObject* or nil; the array holds a reference */
    kArrayUInt8 = 5,
    kArrayInt8 = 6,
    kArrayUInt16 = 7,
    kArrayInt16 = 8,
    kArrayUInt32 = 9,
    kArrayUInt64 = 10,
    kArrayInt64 = 11,
    kArrayStructure = 12,
    kArrayPtr = 13,     /* a pointer-sized address */
    kArrayColor = 14,   /* packed 0x00RRGGBB */
    kArrayCurrency = 15,
    kArrayBoolean = 16  /* one byte, stored and compared like Int8 */
};

/* A slot of a method table; each slot is called with the signature its comment gives.
   Indexes and bounds are int32, dimension 1 first. Values cross at their own width:
   8-, 16- and 32-bit integers as int32 (UInt32 as uint32), 64-bit ones (and Ptr) as one
   64-bit value, Single as float, Double as double, String as stringStorage*, Object as
   RuntimeObject*, Structure as a pointer to its bytes. */
typedef void (*RuntimeArrayProc)(void);

/* The eighteen operations of an array, chosen when it is made from its element type and
   dimension count. A nil slot means the array has no such operation. */
typedef struct RuntimeArrayMethods {
    RuntimeArrayProc Get;               /* (array, i1, ...) -> value; range-checked */
    RuntimeArrayProc Set;               /* (array, value, i1, ...); range-checked */
    RuntimeArrayProc GetFast;           /* (array, i1, ...) -> value; unchecked */
    RuntimeArrayProc SetFast;           /* (array, value, i1, ...); unchecked */
    RuntimeArrayProc Redim;             /* (array, b1, ...) */
    RuntimeArrayProc Insert;            /* (array, int32 index, value) */
    RuntimeArrayProc Remove;            /* (array, int32 index) */
    RuntimeArrayProc Sort;              /* (array) */
    RuntimeArrayProc SortWith;          /* (array, RuntimeArray* companion, ..., nil) */
    RuntimeArrayProc IndexOf;           /* (array, value, int32 start) -> int32 */
    RuntimeArrayProc Shuffle;           /* (array) */
    RuntimeArrayProc Ubound;            /* (array, int32 dimension) -> int32; -1 gives the dimension count */
    RuntimeArrayProc LockElement;       /* (element): String and Object arrays only */
    RuntimeArrayProc UnlockElement;     /* (element): String and Object arrays only */
    RuntimeArrayProc Destructor;        /* (array) */
    RuntimeArrayProc ElementSize;       /* (array) -> int32 */
    RuntimeArrayProc ElementType;       /* (array) -> int32 */
    RuntimeArrayProc ElementObjectType; /* (array) -> RuntimeClass* of a cast array, stringStorage* name of a structure array */
} RuntimeArrayMethods;

/* The head of every array. Element (i1, ..., in) is element i1 + (b1 + 1) * (i2 + (b2 + 1) * (...))
   of data: the first index varies fastest. */
typedef struct RuntimeArray {
    RuntimeObject header;               /* class: the one array class */
    const RuntimeArrayMethods* methods;
    void* data;                         /* nil when the array holds no element */
} RuntimeArray;

/* Arrays of every element type but Structure. */
typedef struct RuntimeArrayObject {
    RuntimeObject header;
    const RuntimeArrayMethods* methods;
    void* data;
    int32_t dimensions;                 /* fixed for the array's life */
    int32_t bufferLength;               /* bytes allocated at data */
    int32_t growthStep;                 /* elements an Insert adds when the buffer is full */
    int32_t bounds[];                   /* one upper bound per dimension; -1 when empty */
} RuntimeArrayObject;

/* Arrays of structures. */
typedef struct RuntimeStructureArray {
    RuntimeObject header;
    const RuntimeArrayMethods* methods;
    void* data;
    stringStorage* name;                /* held reference */
    int32_t elementSize;
    int32_t dimensions;
    int32_t bufferLength;
    int32_t growthStep;
    int32_t bounds[];
} RuntimeStructureArray;

/* An Object array presented as an array of a class: stores are checked against the class. */
typedef struct RuntimeArrayCastWrapper {
    RuntimeObject header;
    const RuntimeArrayMethods* methods;
    void* data;                         /* the wrapped array's data when the cast array was made; unused */
    RuntimeArray* wrappedArray;         /* held reference */
    RuntimeClass* elementClass;
} RuntimeArrayCastWrapper;

/* ---- Creation ---- */

/* A new array of the element type (not Structure) with `dimensions` upper bounds following;
   every element zero. One reference for the caller. */
OMBRIX_API RuntimeArrayObject* CreateArray(int32_t dimensions, int32_t elementType, ...);
/* CreateArray(1, elementType, ubound). */
OMBRIX_API RuntimeArrayObject* RuntimeArrayCreateSingleDimBoundedArray(int32_t elementType, int32_t ubound);
/* A new array of structures of elementSize bytes with `dimensions` upper bounds following;
   the array takes its own reference to name. */
OMBRIX_API RuntimeStructureArray* RuntimeCreateStructureArray(stringStorage* name, int32_t dimensions,
                                                             int32_t elementSize, ...);
/* The Object array presented as an array of the class, one new reference (nil gives nil;
   a nil class or a cast array gives the array itself). */
OMBRIX_API RuntimeArray* RuntimeCreateArrayCastWrapper(RuntimeArray* array, RuntimeClass* elementClass);

/* ---- Bounds ---- */

/* The upper bound of dimension 1; NilObjectException and -1 for nil. */
OMBRIX_API int32_t RuntimeUBound(RuntimeArray* array);
/* The upper bound of the dimension (-1 gives the dimension count); NilObjectException and -1 for nil. */
OMBRIX_API int32_t RuntimeUBound2Param(RuntimeArray* array, int32_t dimension);

/* ---- References (nil is left alone) ---- */

/* Adds one reference. */
OMBRIX_API void RuntimeLockArray(RuntimeArray* array);
/* Drops one reference; the array is destroyed at 0. */
OMBRIX_API void RuntimeUnlockArray(RuntimeArray* array);
/* Array reference assignment: locks the new array, then unlocks the old, unless they are the same. */
OMBRIX_API void RuntimeLockUnlockArrays(RuntimeArray* newValue, RuntimeArray* oldValue);

/* ---- Direct access (the array is not nil) ---- */

/* The array's Get slot. */
OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetGetProc(RuntimeArray* array);
/* The array's Set slot. */
OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetSetProc(RuntimeArray* array);
/* The array's Insert slot. */
OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetInsertProc(RuntimeArray* array);
/* Element index of a one-dimensional Int32 array. */
OMBRIX_API int32_t RuntimeDirectReadIntArray(RuntimeArray* array, int32_t index);
/* Element index of a one-dimensional String array, one new reference. */
OMBRIX_API stringStorage* RuntimeDirectReadStringArray(RuntimeArray* array, int32_t index);
/* Element index of a one-dimensional Object array, one new reference. */
OMBRIX_API RuntimeObject* RuntimeDirectReadObjectArray(RuntimeArray* array, int32_t index);
/* Copies the structure at index to destination; NilObjectException for a nil destination. */
OMBRIX_API void RuntimeDirectReadStructureArray(RuntimeArray* array, int32_t index, void* destination);
/* Stores value at index of a one-dimensional Object array. */
OMBRIX_API void RuntimeDirectWriteObjectArray(RuntimeArray* array, int32_t index, RuntimeObject* value);
/* Copies the structure at source into element index. */
OMBRIX_API void RuntimeDirectWriteStructureArray(RuntimeArray* array, int32_t index, const void* source);
/* Appends value to a one-dimensional Int32 array; NilObjectException for nil. */
OMBRIX_API void RuntimeIntArrayAppend(RuntimeArray* array, int32_t value);

OMBRIX_END_DECLS

#endif
