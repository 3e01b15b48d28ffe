// The conversion engines and entry points: a variant converts to a target
// type through the first Operator_Convert method of its class whose link
// name carries the target's type code, found once per class and target; a
// Date without such a method falls back to its TotalSeconds or its database
// text.
#include "values/VariantConversions.h"

#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/stringfunctions.h>

#include <cmath>
#include <string>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/IntMap.h"
#include "text/String.h"
#include "values/arrays/ArrayModel.h"
#include "values/dates/DatabaseDates.h"
#include "values/dates/DateObject.h"
#include "values/VariantBoxes.h"
#include "values/VariantFastPath.h"

namespace {

// One target's engine: its searched text ("%", the code, "%") and its
// cache from class to function.
struct ConversionTarget {
    // The percent signs keep a short code from matching inside a longer name: for Boolean the text
    // is "%b%", which a mere letter b in a link name does not satisfy.
    explicit ConversionTarget(const char* code) : searched((std::string("%") + code + "%").c_str()) {}
    string searched;
    // Holds nil for classes that were searched and have no conversion, so that a miss is as cheap
    // to repeat as a hit.
    IntMap<RuntimeCode> cache;
    uint32_t generation = 0;  // of the classes the cache was filled for
};

// Returns nil when the class has no conversion to the target. The method table is walked once per
// class and target; later calls are answered from the cache until the class generation changes.
RuntimeCode LookupConvertTo(RuntimeClass* cls, ConversionTarget& target)
{
    // A class destroyed since the cache was filled may have left its
    // address to another.
    if (target.generation != RuntimeClassGeneration()) {
        // All entries go, as the generation does not tell which class was destroyed. Each target
        // does this for itself when it is next used, so the targets need not be cleared together.
        target.cache.DeleteAll();
        target.generation = RuntimeClassGeneration();
    }
    // The class address is the key, which is why the generation has to be compared before the
    // cache is read.
    const auto key = reinterpret_cast<IntMapKey>(cls);
    RuntimeCode function = nullptr;
    // True also for a remembered miss, in which case function is nil.
    if (target.cache.GetEntry(key, function)) return function;
    static const string kName("Operator_Convert");
    // Only the method table of this class is read; nothing here steps on to a superclass. With a
    // nil class the loop does not run and the result is nil.
    for (int32_t i = 0; cls && i < cls->methods.count; ++i) {
        const RuntimeMethod& method = cls->methods.entries[i];
        // The name alone would match every conversion of the class, so the link name must contain
        // the target's code as well. A position above zero means the code was found.
        if (string(method.name) == kName && StringInStr(1, method.linkName, target.searched.Storage()) > 0) {
            // The first match wins, so the order of the methods matters if two of them carry the
            // same code.
            function = method.function;
            break;
        }
    }
    // Stored even when nothing was found; otherwise each failed conversion would walk the table
    // again.
    target.cache.AddEntry(key, function);
    return function;
}

// T must be the type that the target's methods return. The cast below is unchecked, so pairing a
// target's code with the wrong T would misread the result.
template <typename T>
bool Convert(RuntimeObject* object, T* out, ConversionTarget& target, bool (*dateFallback)(RuntimeObject*, T*))
{
    if (!object) return false;
    // A class's own method comes before the Date rule, so the fallback applies only to dates whose
    // class offers none for this target.
    if (RuntimeCode function = LookupConvertTo(object->classPtr, target)) {
        *out = reinterpret_cast<T (*)(RuntimeObject*)>(function)(object);
        return true;
    }
    // Targets that pass no fallback, such as Currency and the pointer types, report false for a
    // Date.
    if (dateFallback && ObjectIsa(object, DateClass(), false)) return dateFallback(object, out);
    return false;
}

// The rule is a template argument, so each use becomes a plain function with the signature Convert
// expects for its fallback.
template <typename T, T (*Rule)(double)>
bool DateAs(RuntimeObject* date, T* out)
{
    *out = Rule(DateTotalSeconds(date));
    return true;
}

double Same(double v) { return v; }
float ToSingle(double v) { return float(v); }
bool NotZero(double v) { return v != 0; }
// Goes through the signed rule and then keeps the bits, so -1.0 gives 0xFFFFFFFF.
uint32_t ToColor(double v) { return uint32_t(TruncateToInt32(v)); }

// The text's reference is taken out of the temporary string and passes to the caller.
bool DateAsString(RuntimeObject* date, stringStorage** out)
{
    *out = OXDateToDBDate(date).ExtractStringStorage();
    return true;
}

// Each target lives in a function-local static, made at first use, so a conversion that runs
// during static initialisation still finds it ready. Being a function, it can also be shared:
// Int32ConversionOf and DoubleConversionOf read the same caches as the engines.
#define OX_ENGINE(Name, T, code, fallback)                                      \
    ConversionTarget& Name##Target()                                             \
    {                                                                            \
        static ConversionTarget sTarget(code);                                   \
        return sTarget;                                                          \
    }                                                                            \
    bool ConvertObjectTo##Name##Impl(VariantObject* object, T* out)              \
    {                                                                            \
        return Convert<T>(object, out, Name##Target(), fallback);                \
    }

// The extra parentheses around the fallback keep the comma between its template arguments from
// splitting it into two macro arguments.
OX_ENGINE(Int32, int32_t, "i4", (DateAs<int32_t, TruncateToInt32>))
OX_ENGINE(UInt32, uint32_t, "u4", (DateAs<uint32_t, FloatToUInt32>))
OX_ENGINE(Int64, int64_t, "i8", (DateAs<int64_t, TruncateToInt64>))
OX_ENGINE(UInt64, uint64_t, "u8", (DateAs<uint64_t, TruncateToUInt64>))
OX_ENGINE(Boolean, bool, "b", (DateAs<bool, NotZero>))
OX_ENGINE(Single, float, "f4", (DateAs<float, ToSingle>))
OX_ENGINE(Double, double, "f8", (DateAs<double, Same>))
OX_ENGINE(Color, uint32_t, "c", (DateAs<uint32_t, ToColor>))
OX_ENGINE(String, stringStorage*, "s", DateAsString)
OX_ENGINE(Currency, Currency, "e", nullptr)
OX_ENGINE(Ptr, void*, "p", nullptr)
OX_ENGINE(CString, const char*, "?<CString>", nullptr)
OX_ENGINE(WString, const wchar_t*, "?<WString>", nullptr)
OX_ENGINE(PString, const unsigned char*, "?<PString>", nullptr)
OX_ENGINE(CFStringRef, CFStringRef, "?<CFStringRef>", nullptr)
OX_ENGINE(WindowPtr, void*, "?<WindowPtr>", nullptr)
OX_ENGINE(OSType, uint32_t, "?<OSType>", nullptr)
#undef OX_ENGINE

// A conversion entry point: nil gives zero, a failed conversion raises
// TypeMismatchException and gives zero.
template <typename T>
[[gnu::noinline]] T ToValue(VariantObject* variant, bool (*engine)(VariantObject*, T*))
{
    // Starts at zero, which is the answer for nil; no exception is raised on that path.
    T value{};
    if (!variant) return value;
    if (engine(variant, &value)) return value;
    // After the raise the function still returns, so callers receive a zero along with the pending
    // exception.
    RuntimeTypeMismatch();
    return T{};
}

// The element-type code of an array, from its table's element-type slot.
bool ElementTypeOf(RuntimeArray* array, int32_t* elementType)
{
    // Both the table and its slot are tested before the call. If either is nil the result is
    // false, which the caller treats as a type mismatch.
    const RuntimeArrayMethods* methods = array->methods;
    if (!OX_CHECK_TEXT(methods && methods->ElementType, "elementTypeGetter")) return false;
    *elementType = SlotAs<ElementTypeFn>(methods->ElementType)(array);
    return true;
}

} // namespace

// The class is tested here so that nil does not become a cache key.
RuntimeCode Int32ConversionOf(RuntimeClass* cls) { return cls ? LookupConvertTo(cls, Int32Target()) : nullptr; }

RuntimeCode DoubleConversionOf(RuntimeClass* cls) { return cls ? LookupConvertTo(cls, DoubleTarget()) : nullptr; }

// The engines, with the assertion that the out pointer is given where the
// library's callers rely on it.
bool ConvertObjectToInt32(VariantObject* object, int32_t* out)
{
    // Tested before any lookup, so with a nil out pointer no conversion method runs.
    if (!OX_CHECK_TEXT(out, "out")) return false;
    return ConvertObjectToInt32Impl(object, out);
}
bool ConvertObjectToUInt32(VariantObject* object, uint32_t* out)
{
    if (!OX_CHECK_TEXT(out, "out")) return false;
    return ConvertObjectToUInt32Impl(object, out);
}
bool ConvertObjectToInt64(VariantObject* object, int64_t* out)
{
    if (!OX_CHECK_TEXT(out, "out")) return false;
    return ConvertObjectToInt64Impl(object, out);
}
bool ConvertObjectToUInt64(VariantObject* object, uint64_t* out)
{
    if (!OX_CHECK_TEXT(out, "out")) return false;
    return ConvertObjectToUInt64Impl(object, out);
}
bool ConvertObjectToColor(VariantObject* object, uint32_t* out)
{
    if (!OX_CHECK_TEXT(out, "out")) return false;
    return ConvertObjectToColorImpl(object, out);
}
bool ConvertObjectToString(VariantObject* object, stringStorage** out)
{
    if (!OX_CHECK_TEXT(out, "out")) return false;
    return ConvertObjectToStringImpl(object, out);
}
// This engine and the ones after it pass the out pointer on untested. Convert writes through it as
// soon as it finds a method, so it must be valid.
bool ConvertObjectToBoolean(VariantObject* object, bool* out) { return ConvertObjectToBooleanImpl(object, out); }
bool ConvertObjectToSingle(VariantObject* object, float* out) { return ConvertObjectToSingleImpl(object, out); }
bool ConvertObjectToDouble(VariantObject* object, double* out) { return ConvertObjectToDoubleImpl(object, out); }
bool ConvertObjectToCurrency(VariantObject* object, Currency* out) { return ConvertObjectToCurrencyImpl(object, out); }
bool ConvertObjectToPtr(VariantObject* object, void** out) { return ConvertObjectToPtrImpl(object, out); }
bool ConvertObjectToCString(VariantObject* object, const char** out) { return ConvertObjectToCStringImpl(object, out); }
bool ConvertObjectToWString(VariantObject* object, const wchar_t** out) { return ConvertObjectToWStringImpl(object, out); }
bool ConvertObjectToPString(VariantObject* object, const unsigned char** out)
{
    return ConvertObjectToPStringImpl(object, out);
}
bool ConvertObjectToCFStringRef(VariantObject* object, CFStringRef* out)
{
    return ConvertObjectToCFStringRefImpl(object, out);
}
bool ConvertObjectToWindowPtr(VariantObject* object, void** out) { return ConvertObjectToWindowPtrImpl(object, out); }
bool ConvertObjectToOSType(VariantObject* object, uint32_t* out) { return ConvertObjectToOSTypeImpl(object, out); }

// Unlike the other engines, this one raises its own exceptions for nil and for unsupported types,
// so callers should not add a second one. On success the caller holds one reference to the date.
bool ConvertObjectToDate(VariantObject* variant, RuntimeObject** out)
{
    switch (VarType(variant)) {
    case kVarTypeNil:
        RaiseNilObjectException();
        return false;
    case kVarTypeInteger:
    case kVarTypeBoolean:
    case kVarTypeColor: {
        // The value is read as unsigned: an Integer of -1 means 4294967295 seconds, not one second
        // before zero.
        const uint32_t seconds = uint32_t(VariantToInt32(variant));
        *out = NewDateWithTotalSeconds(double(seconds));
        return *out != nullptr;
    }
    case kVarTypeDouble: {
        // Doubles keep their sign and fraction, unlike the integer kinds above.
        const double seconds = VariantToDouble(variant);
        *out = NewDateWithTotalSeconds(seconds);
        return *out != nullptr;
    }
    case kVarTypeDate:
        // The caller receives the very same object, not a copy, so it needs a reference of its
        // own.
        RuntimeLockObject(variant);
        *out = variant;
        return true;
    case kVarTypeString: {
        // VariantToString returns a reference that belongs to this function; adopting it releases
        // it when text goes out of scope.
        const string text = string::Adopt(VariantToString(variant));
        *out = dbDateToOXDate(text);
        // Text that yields no date gives false without an exception being raised here.
        return *out != nullptr;
    }
    default:
        RuntimeTypeMismatch();
        return false;
    }
}

extern "C" OMBRIX_API void RuntimeTypeMismatch(void) { RaiseExceptionClass(TypeMismatchExceptionClass()); }

extern "C" OMBRIX_API int32_t VariantToInt32(VariantObject* v)
{
    // Kinds that the fast path knows are answered without the class lookup; Other goes the general
    // way through the engine.
    if (const FastKind kind = FastKindOf(v); kind != FastKind::Other) return FastAsInt32(v, kind);
    return ToValue<int32_t>(v, ConvertObjectToInt32);
}
extern "C" OMBRIX_API uint32_t VariantToUInt32(VariantObject* v) { return ToValue<uint32_t>(v, ConvertObjectToUInt32); }
extern "C" OMBRIX_API int64_t VariantToInt64(VariantObject* v) { return ToValue<int64_t>(v, ConvertObjectToInt64); }
extern "C" OMBRIX_API uint64_t VariantToUInt64(VariantObject* v) { return ToValue<uint64_t>(v, ConvertObjectToUInt64); }
extern "C" OMBRIX_API bool VariantToBoolean(VariantObject* v) { return ToValue<bool>(v, ConvertObjectToBoolean); }
extern "C" OMBRIX_API float VariantToSingle(VariantObject* v) { return ToValue<float>(v, ConvertObjectToSingle); }
extern "C" OMBRIX_API double VariantToDouble(VariantObject* v)
{
    if (const FastKind kind = FastKindOf(v); kind != FastKind::Other) return FastAsDouble(v, kind);
    return ToValue<double>(v, ConvertObjectToDouble);
}
extern "C" OMBRIX_API Currency VariantToCurrency(VariantObject* v) { return ToValue<Currency>(v, ConvertObjectToCurrency); }
extern "C" OMBRIX_API uint32_t VariantToColor(VariantObject* v) { return ToValue<uint32_t>(v, ConvertObjectToColor); }
// The caller owns one reference to the result. For nil, and after a mismatch, the result is a nil
// storage pointer.
extern "C" OMBRIX_API stringStorage* VariantToString(VariantObject* v)
{
    return ToValue<stringStorage*>(v, ConvertObjectToString);
}
extern "C" OMBRIX_API void* VariantToPtr(VariantObject* v) { return ToValue<void*>(v, ConvertObjectToPtr); }
extern "C" OMBRIX_API const char* VariantToCString(VariantObject* v)
{
    return ToValue<const char*>(v, ConvertObjectToCString);
}
extern "C" OMBRIX_API const wchar_t* VariantToWString(VariantObject* v)
{
    return ToValue<const wchar_t*>(v, ConvertObjectToWString);
}
extern "C" OMBRIX_API const unsigned char* VariantToPString(VariantObject* v)
{
    return ToValue<const unsigned char*>(v, ConvertObjectToPString);
}
extern "C" OMBRIX_API CFStringRef VariantToCFStringRef(VariantObject* v)
{
    return ToValue<CFStringRef>(v, ConvertObjectToCFStringRef);
}
extern "C" OMBRIX_API void* VariantToWindowPtr(VariantObject* v) { return ToValue<void*>(v, ConvertObjectToWindowPtr); }
extern "C" OMBRIX_API uint32_t VariantToOSType(VariantObject* v) { return ToValue<uint32_t>(v, ConvertObjectToOSType); }

// Any object passes, with no look at its type; only the reference for the caller is added.
extern "C" OMBRIX_API RuntimeObject* VariantToObject(VariantObject* v)
{
    RuntimeLockObject(v);
    return v;
}

extern "C" OMBRIX_API RuntimeObject* VariantToDate(VariantObject* v)
{
    // Tested first because ConvertObjectToDate would raise NilObjectException, while here nil
    // simply converts to a nil date.
    if (!v) return nullptr;
    RuntimeObject* date = nullptr;
    if (ConvertObjectToDate(v, &date)) return date;
    return nullptr;
}

// Hands the array on, with a reference for the caller, only if its element type fits the declared
// one.
extern "C" OMBRIX_API RuntimeObject* VariantArrayAssignmentWithTypeCheck(int32_t elementType, VariantObject* variant)
{
    if (!VariantIsArray(variant)) {
        RuntimeTypeMismatch();
        return nullptr;
    }
    // This cast holds only because VariantIsArray has just said yes.
    auto* array = reinterpret_cast<RuntimeArray*>(variant);
    int32_t actual = 0;
    // Both codes are mapped to a VarType before they are compared, so two element codes with the
    // same VarType count as equal.
    if (!ElementTypeOf(array, &actual) ||
        MapArrayElementTypeToVarType(actual) != MapArrayElementTypeToVarType(elementType)) {
        RuntimeTypeMismatch();
        return nullptr;
    }
    RuntimeLockObject(variant);
    return variant;
}

extern "C" OMBRIX_API RuntimeObject* VariantStructureArrayAssignmentWithTypeCheck(stringStorage* name,
                                                                                  VariantObject* variant)
{
    // Only a structure array's element-object slot answers a name.
    if (VarType(variant) == (kVarTypeArray | kVarTypeStructure)) {
        auto* array = reinterpret_cast<RuntimeArray*>(variant);
        if (RuntimeArrayProc getter = array->methods ? array->methods->ElementObjectType : nullptr) {
            // The getter's result is a reference to release, hence the adoption.
            const string actual = string::Adopt(SlotAs<stringStorage* (*)(RuntimeArray*)>(getter)(array));
            if (actual == string(name)) {
                RuntimeLockObject(variant);
                return variant;
            }
        }
    }
    // Reached in every failing case: no structure array, no getter in the table, or another
    // structure's name.
    RuntimeTypeMismatch();
    return nullptr;
}

// A check only: a matching structure returns silently, and anything else, nil or another type
// included, ends in the exception.
extern "C" OMBRIX_API void VariantStructureTypeCheck(VariantObject* variant, stringStorage* name)
{
    if (VarType(variant) == kVarTypeStructure) {
        const string actual = string::Adopt(StructureObjectName(variant));
        if (actual == string(name)) return;
    }
    RuntimeTypeMismatch();
}
