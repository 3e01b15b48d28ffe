// The class "Dictionary" and the members compiled code calls.
#include <ombrix/arrays.h>
#include <ombrix/dictionary.h>
#include <ombrix/exceptions.h>

#include <new>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/CompiledCalls.h"
#include "core/ObjectModel.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/classes/Resolver.h"
#include "values/dictionary/Dictionary.h"
#include "values/VariantClass.h"

namespace {

// Connects calls from compiled code to the tables of a Dictionary that lies right after the object
// header. The entry points test the object for nil first; those that take a key then run inside
// Searching, which keeps the object alive and holds back a raise, while those that take an index
// or list everything read the entries directly. Objects handed out carry a reference of their own
// for the caller. The row tables describe the same functions to the class definition, and
// PrepareDictionaryRows completes them with the Variant types.
Dictionary& Of(RuntimeObject* dict) { return reinterpret_cast<DictionaryObject*>(dict)->dictionary; }

// The object at the index, or nil after OutOfBoundsException.
DictEntry* EntryAt(RuntimeObject* dict, int32_t index)
{
    Dictionary& d = Of(dict);
    // The cast turns a negative index into a large one (-1 becomes 4294967295), so one comparison
    // covers both ends.
    if (uint32_t(index) >= d.Count()) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    return d.EntryAt(uint32_t(index));
}

// Members of a nil dictionary raise NilObjectException.
bool Present(RuntimeObject* dict)
{
    if (dict) return true;
    RaiseNilObjectException();
    return false;
}

// Takes the caller's reference. In a search this must happen before the dictionary is let go, as
// that may release the entry's own reference.
VariantObject* Held(VariantObject* object)
{
    RuntimeLockObject(object);
    return object;
}

// Runs a search of the dictionary and what follows from it. Compiled code
// that the search runs may drop the last other reference to the dictionary,
// which the search then holds (DictSearch) until this lets it go, once the
// result is made. A raise in the search goes on after that, with a neutral
// result.
template <typename R, typename F>
R Searching(RuntimeObject* dict, F&& search)
{
    // Nothing is locked yet: the first Hold takes the reference, so a search among fast keys costs
    // no lock.
    DictSearch held{dict};
    DeferredRaise deferred;
    R result{};
    try {
        result = search(held);
    } catch (...) {
        deferred.Catch();
    }
    // Only now, with the result made: this unlock may destroy the dictionary and its entries. A
    // pending raise waits for it, or the reference would never be given back.
    if (held.held) UnlockObject(dict);
    if (deferred.Pending()) deferred.Resume();
    return result;
}

// A new Object array of the keys or the values in index order.
RuntimeObject* ArrayOf(RuntimeObject* dict, bool keys)
{
    Dictionary& d = Of(dict);
    const int32_t count = int32_t(d.Count());
    // The last argument is the highest index: 3 entries pass 2, and an empty dictionary passes -1.
    auto* array = reinterpret_cast<RuntimeArray*>(CreateArray(1, kArrayObject, count - 1));
    if (!array) return nullptr;
    // The count is read again each round, so a dictionary that has become shorter is not read past
    // its end.
    for (int32_t i = 0; i < count && i < int32_t(d.Count()); ++i) {
        DictEntry* entry = d.EntryAt(uint32_t(i));
        RuntimeDirectWriteObjectArray(array, i, keys ? entry->key : entry->value);
    }
    return reinterpret_cast<RuntimeObject*>(array);
}

ParamRow sKeyParam[] = {{.name = "key"}};
ParamRow sIndexParam[] = {{.name = "index", .parameterType = &integerType}};
ParamRow sLookupParams[] = {{.name = "key"}, {.name = "defaultValue"}};

// The params argument is a whole designated initializer, so a row without parameters can pass
// .paramCount = 0 in its place.
#define OX_ROW(label, type, params, function) \
    MethodRow { .name = label, .returnType = type, params, .method = OX_IMPL(function), .flags = 0x4 }
#define OX_NO_PARAMS .paramCount = 0

// PrepareDictionaryRows sets return types by position in this table, so a row added or moved here
// needs its indices changed there.
MethodRow sDictionaryMethods[] = {
    OX_ROW("Clear", nullptr, OX_NO_PARAMS, dictionaryRemoveAll),
    OX_ROW("HasKey", &booleanType, OX_PARAMS(sKeyParam), dictionaryHasKey),
    OX_ROW("Key", nullptr, OX_PARAMS(sIndexParam), dictionaryKey),
    OX_ROW("Remove", nullptr, OX_PARAMS(sKeyParam), dictionaryRemove),
    MethodRow{.name = "Value", .returnType = nullptr, OX_PARAMS(sKeyParam), .method = OX_IMPL(dictionaryValueGetter),
              .setter = OX_IMPL(dictionaryValueSetter), .flags = 0x4},
    OX_ROW("Lookup", nullptr, OX_PARAMS(sLookupParams), DictionaryLookup),
    OX_ROW("Values", nullptr, OX_NO_PARAMS, dictionaryValues),
    OX_ROW("Keys", nullptr, OX_NO_PARAMS, dictionaryKeys),
};

#undef OX_NO_PARAMS
#undef OX_ROW

PropertyRow sDictionaryProperties[] = {
    {.name = "Count", .type = &integerType, OX_GETTER(dictionaryCount)},
    {.name = "BinCount", .type = &integerType, OX_GETTER(dictionaryGetBins), OX_SETTER(dictionarySetBins)},
};

// Variant-typed rows get the Variant class, and the array rows an array of it.
PropertyType sVariantArray{kPropertyTypeArray, {nullptr}, 1};

void PrepareDictionaryRows()
{
    ObjectDefinition* variant = VariantClass();
    // Both array rows point at this one type, whose element class is nil until this line has run.
    sVariantArray.elementType = variant;
    sKeyParam[0].parameterType = variant;
    sLookupParams[0].parameterType = variant;
    sLookupParams[1].parameterType = variant;
    sDictionaryMethods[2].returnType = variant; // Key
    sDictionaryMethods[4].returnType = variant; // Value
    sDictionaryMethods[5].returnType = variant; // Lookup
    sDictionaryMethods[6].returnType = &sVariantArray;
    sDictionaryMethods[7].returnType = &sVariantArray;
    // This function has no method row, so it is registered by name.
    AddRelocEntry("dictionaryValueByIndex", reinterpret_cast<RuntimeCode>(&dictionaryValueByIndex));
}

} // namespace

ObjectDefinition* DictionaryClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled in by the first call and kept. Its objectSize counts the tables as
    // well as the header, because the constructor builds them in the instance's own memory.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Dictionary",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DictionaryObject),
                                     .initializer = OX_IMPL(dictionaryConstructor),
                                     .finalizer = OX_IMPL(dictionaryDestructor),
                                     .methods = sDictionaryMethods,
                                     .properties = sDictionaryProperties,
                                     .prepare = PrepareDictionaryRows,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API RuntimeClass* RuntimeLookupDictionaryClass(void)
{
    return LookupObjectDefinition(DictionaryClass());
}

extern "C" OMBRIX_API void dictionaryConstructor(RuntimeObject* dict)
{
    if (!dict) return;
    // The parentheses matter: they zero the members first, and mBusy gets its starting value
    // nowhere else, as Initialize does not set it.
    new (&Of(dict)) Dictionary();
    Of(dict).Initialize();
}

extern "C" OMBRIX_API void dictionaryDestructor(RuntimeObject* dict)
{
    if (!dict) return;
    // Deinitialize must come first: it frees the bins, a raw pointer the C++ destructor would
    // leave alone, and releases the keys and values.
    Of(dict).Deinitialize();
    Of(dict).~Dictionary();
}

// This getter and the next answer 0 for a nil dictionary, where the methods raise.
extern "C" OMBRIX_API int32_t dictionaryCount(RuntimeObject* dict, intptr_t) { return dict ? int32_t(Of(dict).Count()) : 0; }

extern "C" OMBRIX_API int32_t dictionaryGetBins(RuntimeObject* dict, intptr_t)
{
    return dict ? int32_t(Of(dict).BinCount()) : 0;
}

extern "C" OMBRIX_API void dictionarySetBins(RuntimeObject* dict, intptr_t, int32_t n)
{
    if (!Present(dict)) return;
    if (!Of(dict).ResizeBinArray(n)) return;
    // Set only after a successful resize, so a failed one leaves the growth mode as it was. A
    // positive n stops automatic growth; 0 or less picks a table size and allows growth again: 100
    // entries want 133 bins and get 251.
    Of(dict).SetExplicitBinCount(n > 0);
}

extern "C" OMBRIX_API void dictionaryRemoveAll(RuntimeObject* dict)
{
    if (Present(dict)) Of(dict).RemoveAll();
}

extern "C" OMBRIX_API bool dictionaryHasKey(RuntimeObject* dict, VariantObject* key)
{
    if (!Present(dict)) return false;
    return Searching<bool>(dict, [&](DictSearch& search) { return Of(dict).FindByKey(key, search) != nullptr; });
}

// Indices follow insertion only until a removal, which moves the last entry into the gap: A, B, C
// without A becomes C, B.
extern "C" OMBRIX_API VariantObject* dictionaryKey(RuntimeObject* dict, int32_t index)
{
    if (!Present(dict)) return nullptr;
    DictEntry* entry = EntryAt(dict, index);
    return entry ? Held(entry->key) : nullptr;
}

extern "C" OMBRIX_API VariantObject* dictionaryValueByIndex(RuntimeObject* dict, int32_t index)
{
    if (!Present(dict)) return nullptr;
    DictEntry* entry = EntryAt(dict, index);
    return entry ? Held(entry->value) : nullptr;
}

extern "C" OMBRIX_API void dictionaryRemove(RuntimeObject* dict, VariantObject* key)
{
    if (!Present(dict)) return;
    Searching<bool>(dict, [&](DictSearch& search) {
        Dictionary& d = Of(dict);
        DictEntry* entry = d.FindByKey(key, search);
        if (!entry) {
            RaiseExceptionClass(KeyNotFoundExceptionClass());
            return false;
        }
        // A search may run within another search, so an entry can be found while the tables are
        // busy. Testing here keeps that case apart from the check below, which expects Remove to
        // succeed.
        if (d.Busy()) {
            RaiseExceptionClass(IllegalLockingException());
            return false;
        }
        const bool ok = d.Remove(entry);
        if (!OX_CHECK_TEXT(ok, "ok")) return false;
        // Last, because releasing the key and value may run destructors that use this dictionary;
        // by now it is consistent and no longer busy.
        Dictionary::DestroyEntry(entry);
        return true;
    });
}

extern "C" OMBRIX_API VariantObject* dictionaryValueGetter(RuntimeObject* dict, VariantObject* key)
{
    if (!Present(dict)) return nullptr;
    return Searching<VariantObject*>(dict, [&](DictSearch& search) -> VariantObject* {
        DictEntry* entry = Of(dict).FindByKey(key, search);
        if (!entry) {
            RaiseExceptionClass(KeyNotFoundExceptionClass());
            return nullptr;
        }
        return Held(entry->value);
    });
}

extern "C" OMBRIX_API void dictionaryValueSetter(RuntimeObject* dict, VariantObject* key, VariantObject* value)
{
    if (!Present(dict)) return;
    Searching<bool>(dict, [&](DictSearch& search) {
        // Hashing may run the key's own code and raise, so it comes before the entry exists and
        // nothing has to be freed. Store then takes the entry over, whatever the outcome.
        const uint32_t hash = Of(dict).HashOf(key, search);
        return Of(dict).Store(Dictionary::NewEntry(key, value, hash), search);
    });
}

extern "C" OMBRIX_API VariantObject* DictionaryLookup(RuntimeObject* dict, VariantObject* key,
                                                      VariantObject* defaultValue)
{
    if (!Present(dict)) return nullptr;
    return Searching<VariantObject*>(dict, [&](DictSearch& search) {
        DictEntry* entry = Of(dict).FindByKey(key, search);
        // The default gets a reference too, so the caller releases the result the same way in both
        // cases.
        return Held(entry ? entry->value : defaultValue);
    });
}

// Keys and values are listed in the same index order, so the two arrays match position by position
// if nothing changes between the calls.
extern "C" OMBRIX_API RuntimeObject* dictionaryKeys(RuntimeObject* dict) { return Present(dict) ? ArrayOf(dict, true) : nullptr; }

extern "C" OMBRIX_API RuntimeObject* dictionaryValues(RuntimeObject* dict)
{
    return Present(dict) ? ArrayOf(dict, false) : nullptr;
}
