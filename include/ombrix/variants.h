/* The language's Variant: boxing of scalars, type codes and hashes, conversions, operators,
   and the built-ins that take a Variant. */
#ifndef OMBRIX_VARIANTS_H
#define OMBRIX_VARIANTS_H

#include <stdbool.h>
#include <stdint.h>
#include <wchar.h>
#include <ombrix/export.h>
#include <ombrix/numbers.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* A variant is an object reference: nil is the empty variant, any object is its own variant, and
   scalars are boxed in hidden classes. Results carry one reference for the caller; arguments are
   borrowed. */
typedef RuntimeObject VariantObject;

/* VarType codes. */
enum {
    kVarTypeNil = 0,
    kVarTypeInteger = 2,
    kVarTypeLong = 3,
    kVarTypeSingle = 4,
    kVarTypeDouble = 5,
    kVarTypeCurrency = 6,
    kVarTypeDate = 7,
    kVarTypeString = 8,
    kVarTypeObject = 9,
    kVarTypeBoolean = 11,
    kVarTypeColor = 16,
    kVarTypeCString = 18,
    kVarTypeWString = 19,
    kVarTypePString = 20,
    kVarTypeCFStringRef = 21,
    kVarTypeWindowPtr = 22,
    kVarTypeOSType = 23,
    kVarTypePtr = 26,
    kVarTypeStructure = 36,
    kVarTypeArray = 0x1000 /* OR the VarType of the elements */
};

/* ---- Boxing ---- */

/* A new box of the value (the box's class must be registered by the application). */
OMBRIX_API VariantObject* Int32ToVariant(int32_t value);
OMBRIX_API VariantObject* UInt32ToVariant(uint32_t value);
OMBRIX_API VariantObject* Int64ToVariant(int64_t value);
OMBRIX_API VariantObject* UInt64ToVariant(uint64_t value);
OMBRIX_API VariantObject* SingleToVariant(float value);
OMBRIX_API VariantObject* DoubleToVariant(double value);
OMBRIX_API VariantObject* CurrencyToVariant(Currency value);
/* The byte is stored unchanged. */
OMBRIX_API VariantObject* BooleanToVariant(uint8_t value);
/* A packed colour 0x00RRGGBB. */
OMBRIX_API VariantObject* ColorToVariant(uint32_t value);
/* The box holds its own reference to the storage (nil is the empty string). */
OMBRIX_API VariantObject* StringToVariant(stringStorage* value);
/* A structure box holding its own references to the name and the bytes. */
OMBRIX_API VariantObject* StructureToVariant(stringStorage* name, stringStorage* data);
/* Boxes of foreign pointers and codes: stored as given, neither copied nor retained. */
OMBRIX_API VariantObject* PtrToVariant(void* value);
OMBRIX_API VariantObject* CStringToVariant(const char* value);
OMBRIX_API VariantObject* WStringToVariant(const wchar_t* value);
OMBRIX_API VariantObject* PStringToVariant(const unsigned char* value);
OMBRIX_API VariantObject* CFStringRefToVariant(CFStringRef value);
OMBRIX_API VariantObject* WindowPtrToVariant(void* value);
OMBRIX_API VariantObject* OSTypeToVariant(uint32_t value);
/* The object itself with one more reference (nil stays nil). */
OMBRIX_API VariantObject* DateToVariant(RuntimeObject* date);
OMBRIX_API VariantObject* ObjectToVariant(RuntimeObject* object);
/* A structure box of a copy of the bytes, without a name. */
OMBRIX_API VariantObject* PluginStructureToVariant(const void* bytes, int32_t length);
/* Copies up to size bytes of the variant's String form into buffer; false when nothing was copied. */
OMBRIX_API bool PluginStructureFromVariant(VariantObject* variant, void* buffer, int32_t size);
/* The name of a structure box, one new reference; nil for any other variant. */
OMBRIX_API stringStorage* StructureObjectName(VariantObject* box);

/* ---- Type queries ---- */

/* The VarType code of the variant. */
OMBRIX_API int32_t VarType(VariantObject* variant);
/* The VarType code of an array element-type code. */
OMBRIX_API int32_t MapArrayElementTypeToVarType(int32_t elementType);
/* Whether the variant holds an array (false for nil). */
OMBRIX_API bool VariantIsArray(VariantObject* variant);
/* The VarType code of an array variant's elements; -1 for nil and non-arrays. */
OMBRIX_API int32_t VariantGetArrayElementType(VariantObject* variant);
/* True exactly for nil. */
OMBRIX_API bool IsNull(VariantObject* variant);

/* ---- Hashes ---- */

/* The variant's hash: its class's Operator_Hash, a Date's TotalSeconds, or its address. */
OMBRIX_API uint32_t VariantHash(VariantObject* variant);
/* The hashes of the boxes, one per hidden class. */
OMBRIX_API uint32_t StringObjectHash(VariantObject* box);
OMBRIX_API uint32_t Int32ObjectHash(VariantObject* box);
OMBRIX_API uint32_t UInt32ObjectHash(VariantObject* box);
OMBRIX_API uint32_t Int64ObjectHash(VariantObject* box);
OMBRIX_API uint32_t UInt64ObjectHash(VariantObject* box);
OMBRIX_API uint32_t SingleObjectHash(VariantObject* box);
OMBRIX_API uint32_t DoubleObjectHash(VariantObject* box);
OMBRIX_API uint32_t CurrencyObjectHash(VariantObject* box);
OMBRIX_API uint32_t BooleanObjectHash(VariantObject* box);
OMBRIX_API uint32_t ColorObjectHash(VariantObject* box);
OMBRIX_API uint32_t CStringObjectHash(VariantObject* box);
OMBRIX_API uint32_t WStringObjectHash(VariantObject* box);
OMBRIX_API uint32_t PStringObjectHash(VariantObject* box);
OMBRIX_API uint32_t CFStringRefObjectHash(VariantObject* box);
OMBRIX_API uint32_t WindowPtrObjectHash(VariantObject* box);
OMBRIX_API uint32_t OSTypeObjectHash(VariantObject* box);
OMBRIX_API uint32_t PtrObjectHash(VariantObject* box);
OMBRIX_API uint32_t StructureObjectHash(VariantObject* box);

/* Destructors and finalizers of the two string-holding boxes. */
OMBRIX_API void StringObjectDestructor(VariantObject* box);
OMBRIX_API void StringObjectFinalizer(VariantObject* box);
OMBRIX_API void StructureObjectDestructor(VariantObject* box);
OMBRIX_API void StructureObjectFinalizer(VariantObject* box);

/* ---- Conversions: nil gives the type's zero; a failure raises TypeMismatchException ---- */

OMBRIX_API int32_t VariantToInt32(VariantObject* variant);
OMBRIX_API uint32_t VariantToUInt32(VariantObject* variant);
OMBRIX_API int64_t VariantToInt64(VariantObject* variant);
OMBRIX_API uint64_t VariantToUInt64(VariantObject* variant);
OMBRIX_API bool VariantToBoolean(VariantObject* variant);
OMBRIX_API float VariantToSingle(VariantObject* variant);
OMBRIX_API double VariantToDouble(VariantObject* variant);
OMBRIX_API Currency VariantToCurrency(VariantObject* variant);
OMBRIX_API uint32_t VariantToColor(VariantObject* variant);
/* One new reference. */
OMBRIX_API stringStorage* VariantToString(VariantObject* variant);
/* The variant itself, one new reference. */
OMBRIX_API RuntimeObject* VariantToObject(VariantObject* variant);
/* A Date: the Date itself, or a new one from a number or a database text; one reference. */
OMBRIX_API RuntimeObject* VariantToDate(VariantObject* variant);
OMBRIX_API void* VariantToPtr(VariantObject* variant);
/* Points into the variant's own storage: valid while the variant lives. */
OMBRIX_API const char* VariantToCString(VariantObject* variant);
/* Valid while the variant lives. */
OMBRIX_API const wchar_t* VariantToWString(VariantObject* variant);
/* Points into the variant's own storage: valid while the variant lives. */
OMBRIX_API const unsigned char* VariantToPString(VariantObject* variant);
/* A String variant gives a new CFString the caller releases; a CFStringRef variant its own. */
OMBRIX_API CFStringRef VariantToCFStringRef(VariantObject* variant);
OMBRIX_API void* VariantToWindowPtr(VariantObject* variant);
OMBRIX_API uint32_t VariantToOSType(VariantObject* variant);

/* Raises TypeMismatchException. */
OMBRIX_API void RuntimeTypeMismatch(void);

/* The array a variant holds, one new reference, when its elements match elementType (an array
   element-type code); otherwise TypeMismatchException and nil. */
OMBRIX_API RuntimeObject* VariantArrayAssignmentWithTypeCheck(int32_t elementType, VariantObject* variant);
/* The same for an array of the named structure. */
OMBRIX_API RuntimeObject* VariantStructureArrayAssignmentWithTypeCheck(stringStorage* name, VariantObject* variant);
/* Raises TypeMismatchException unless the variant is a structure box of that name. */
OMBRIX_API void VariantStructureTypeCheck(VariantObject* variant, stringStorage* name);

/* ---- Converters of the boxes, one per Operator_Convert row; strings come with one reference ---- */

/* _VariantString */
OMBRIX_API int32_t StringObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t StringObjectToUInt32(VariantObject* box);
OMBRIX_API int64_t StringObjectToInt64(VariantObject* box);
OMBRIX_API uint64_t StringObjectToUInt64(VariantObject* box);
OMBRIX_API bool StringObjectToBoolean(VariantObject* box);
OMBRIX_API float StringObjectToSingle(VariantObject* box);
OMBRIX_API double StringObjectToDouble(VariantObject* box);
OMBRIX_API uint32_t StringObjectToColor(VariantObject* box);
OMBRIX_API stringStorage* StringObjectToString(VariantObject* box);
OMBRIX_API Currency StringObjectToCurrency(VariantObject* box);
OMBRIX_API void* StringObjectToPtr(VariantObject* box);
OMBRIX_API const char* StringObjectToCString(VariantObject* box);
OMBRIX_API const wchar_t* StringObjectToWString(VariantObject* box);
OMBRIX_API const unsigned char* StringObjectToPString(VariantObject* box);
OMBRIX_API CFStringRef StringObjectToCFStringRef(VariantObject* box);

/* _VariantInt32, _VariantUInt32, _VariantInt64, _VariantUInt64 (the UInt32 row of Int32 names
   Int32ObjectToInt32, the Int32 row of UInt32 names UInt32ObjectToUInt32) */
#define OMBRIX_INTEGER_CONVERTERS(Kind)                                  \
    OMBRIX_API int64_t Kind##ObjectToInt64(VariantObject* box);         \
    OMBRIX_API uint64_t Kind##ObjectToUInt64(VariantObject* box);       \
    OMBRIX_API bool Kind##ObjectToBoolean(VariantObject* box);          \
    OMBRIX_API float Kind##ObjectToSingle(VariantObject* box);          \
    OMBRIX_API double Kind##ObjectToDouble(VariantObject* box);         \
    OMBRIX_API uint32_t Kind##ObjectToColor(VariantObject* box);        \
    OMBRIX_API stringStorage* Kind##ObjectToString(VariantObject* box); \
    OMBRIX_API Currency Kind##ObjectToCurrency(VariantObject* box);     \
    OMBRIX_API void* Kind##ObjectToPtr(VariantObject* box);
OMBRIX_INTEGER_CONVERTERS(Int32)
OMBRIX_INTEGER_CONVERTERS(UInt32)
OMBRIX_INTEGER_CONVERTERS(Int64)
OMBRIX_INTEGER_CONVERTERS(UInt64)
#undef OMBRIX_INTEGER_CONVERTERS
OMBRIX_API int32_t Int32ObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t UInt32ObjectToUInt32(VariantObject* box);
OMBRIX_API int32_t Int64ObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t Int64ObjectToUInt32(VariantObject* box);
OMBRIX_API int32_t UInt64ObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t UInt64ObjectToUInt32(VariantObject* box);

/* _VariantSingle, _VariantDouble */
#define OMBRIX_FLOAT_CONVERTERS(Kind)                                    \
    OMBRIX_API int32_t Kind##ObjectToInt32(VariantObject* box);         \
    OMBRIX_API uint32_t Kind##ObjectToUInt32(VariantObject* box);       \
    OMBRIX_API int64_t Kind##ObjectToInt64(VariantObject* box);         \
    OMBRIX_API uint64_t Kind##ObjectToUInt64(VariantObject* box);       \
    OMBRIX_API bool Kind##ObjectToBoolean(VariantObject* box);          \
    OMBRIX_API float Kind##ObjectToSingle(VariantObject* box);          \
    OMBRIX_API double Kind##ObjectToDouble(VariantObject* box);         \
    OMBRIX_API uint32_t Kind##ObjectToColor(VariantObject* box);        \
    OMBRIX_API stringStorage* Kind##ObjectToString(VariantObject* box); \
    OMBRIX_API Currency Kind##ObjectToCurrency(VariantObject* box);
OMBRIX_FLOAT_CONVERTERS(Single)
OMBRIX_FLOAT_CONVERTERS(Double)
#undef OMBRIX_FLOAT_CONVERTERS

/* _VariantCurrency */
OMBRIX_API int32_t CurrencyObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t CurrencyObjectToUInt32(VariantObject* box);
OMBRIX_API int64_t CurrencyObjectToInt64(VariantObject* box);
OMBRIX_API uint64_t CurrencyObjectToUInt64(VariantObject* box);
OMBRIX_API bool CurrencyObjectToBoolean(VariantObject* box);
OMBRIX_API float CurrencyObjectToSingle(VariantObject* box);
OMBRIX_API double CurrencyObjectToDouble(VariantObject* box);
OMBRIX_API stringStorage* CurrencyObjectToString(VariantObject* box);
OMBRIX_API Currency CurrencyObjectToCurrency(VariantObject* box);

/* _VariantBoolean (its UInt32 and UInt64 rows name the Int32 and Int64 converters) */
OMBRIX_API int32_t BooleanObjectToInt32(VariantObject* box);
OMBRIX_API int64_t BooleanObjectToInt64(VariantObject* box);
OMBRIX_API bool BooleanObjectToBoolean(VariantObject* box);
OMBRIX_API float BooleanObjectToSingle(VariantObject* box);
OMBRIX_API double BooleanObjectToDouble(VariantObject* box);
OMBRIX_API uint32_t BooleanObjectToColor(VariantObject* box);
OMBRIX_API stringStorage* BooleanObjectToString(VariantObject* box);

/* _VariantColor (its UInt32 and UInt64 rows name the Int32 and Int64 converters) */
OMBRIX_API int32_t ColorObjectToInt32(VariantObject* box);
OMBRIX_API int64_t ColorObjectToInt64(VariantObject* box);
OMBRIX_API bool ColorObjectToBoolean(VariantObject* box);
OMBRIX_API float ColorObjectToSingle(VariantObject* box);
OMBRIX_API double ColorObjectToDouble(VariantObject* box);
OMBRIX_API uint32_t ColorObjectToColor(VariantObject* box);
OMBRIX_API stringStorage* ColorObjectToString(VariantObject* box);

/* _VariantCString, _VariantWString, _VariantPString, _VariantCFStringRef */
#define OMBRIX_TEXT_CONVERTERS(Kind, Own, OwnType)                       \
    OMBRIX_API int32_t Kind##ObjectToInt32(VariantObject* box);         \
    OMBRIX_API uint32_t Kind##ObjectToUInt32(VariantObject* box);       \
    OMBRIX_API int64_t Kind##ObjectToInt64(VariantObject* box);         \
    OMBRIX_API uint64_t Kind##ObjectToUInt64(VariantObject* box);       \
    OMBRIX_API bool Kind##ObjectToBoolean(VariantObject* box);          \
    OMBRIX_API float Kind##ObjectToSingle(VariantObject* box);          \
    OMBRIX_API double Kind##ObjectToDouble(VariantObject* box);         \
    OMBRIX_API uint32_t Kind##ObjectToColor(VariantObject* box);        \
    OMBRIX_API stringStorage* Kind##ObjectToString(VariantObject* box); \
    OMBRIX_API Currency Kind##ObjectToCurrency(VariantObject* box);     \
    OMBRIX_API void* Kind##ObjectToPtr(VariantObject* box);             \
    OMBRIX_API OwnType Kind##ObjectTo##Own(VariantObject* box);
OMBRIX_TEXT_CONVERTERS(CString, CString, const char*)
OMBRIX_TEXT_CONVERTERS(WString, WString, const wchar_t*)
OMBRIX_TEXT_CONVERTERS(PString, PString, const unsigned char*)
OMBRIX_TEXT_CONVERTERS(CFStringRef, CFStringRef, CFStringRef)
#undef OMBRIX_TEXT_CONVERTERS

/* _VariantWindowPtr */
OMBRIX_API stringStorage* WindowPtrObjectToString(VariantObject* box);
OMBRIX_API void* WindowPtrObjectToWindowPtr(VariantObject* box);

/* _VariantOSType */
OMBRIX_API int32_t OSTypeObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t OSTypeObjectToUInt32(VariantObject* box);
OMBRIX_API int64_t OSTypeObjectToInt64(VariantObject* box);
OMBRIX_API uint64_t OSTypeObjectToUInt64(VariantObject* box);
OMBRIX_API stringStorage* OSTypeObjectToString(VariantObject* box);
OMBRIX_API uint32_t OSTypeObjectToOSType(VariantObject* box);

/* _VariantPtr */
OMBRIX_API int32_t PtrObjectToInt32(VariantObject* box);
OMBRIX_API uint32_t PtrObjectToUInt32(VariantObject* box);
OMBRIX_API int64_t PtrObjectToInt64(VariantObject* box);
OMBRIX_API uint64_t PtrObjectToUInt64(VariantObject* box);
OMBRIX_API stringStorage* PtrObjectToString(VariantObject* box);
OMBRIX_API void* PtrObjectToPtr(VariantObject* box);

/* _VariantStructure */
OMBRIX_API stringStorage* StructureObjectToString(VariantObject* box);

/* ---- Operators: the operands are converted to their common type ---- */

/* 0 when either is nil, else the common VarType of the two (-1: none). */
OMBRIX_API int32_t ComputeCommonVariantType(VariantObject* a, VariantObject* b);
/* Negative, 0 or positive as a orders before, with or after b. */
OMBRIX_API int32_t VariantCompare(VariantObject* a, VariantObject* b);
/* VariantCompare(a, b) == 0. */
OMBRIX_API bool VariantEqual(VariantObject* a, VariantObject* b);
/* Binary operators; each returns a new variant. */
OMBRIX_API VariantObject* VariantAdd(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantSubtract(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantMultiply(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantDivide(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantIntegerDivide(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantModulo(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantPower(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantAnd(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantOr(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantXOr(VariantObject* a, VariantObject* b);
/* The same operators with the operands exchanged, for a variant on the right. */
OMBRIX_API VariantObject* VariantAddRight(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantSubtractRight(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantDivideRight(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantIntegerDivideRight(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantModuloRight(VariantObject* a, VariantObject* b);
OMBRIX_API VariantObject* VariantPowerRight(VariantObject* a, VariantObject* b);
/* Unary operators; each returns a new variant. */
OMBRIX_API VariantObject* VariantNegate(VariantObject* a);
OMBRIX_API VariantObject* VariantNot(VariantObject* a);

/* ---- Built-ins that take a Variant ---- */

/* IsNumeric. */
OMBRIX_API bool RuntimeIsNumeric(VariantObject* value);
/* Str of a Variant: its String value. */
OMBRIX_API stringStorage* StringStrVariant(VariantObject* value);
/* CStr: reals as Str writes them with the locale's decimal point, anything else its String value. */
OMBRIX_API stringStorage* runCStr(VariantObject* value, int32_t status);
/* Bin, Oct and Hex of a Variant. */
OMBRIX_API stringStorage* RuntimeBinVariant(VariantObject* value);
OMBRIX_API stringStorage* RuntimeOctVariant(VariantObject* value);
OMBRIX_API stringStorage* RuntimeHexVariant(VariantObject* value);

OMBRIX_END_DECLS

#endif
