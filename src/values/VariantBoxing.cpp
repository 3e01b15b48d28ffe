// Boxing scalars into variants, and the release of what the two
// string-holding boxes hold.
#include <ombrix/variants.h>

#include <algorithm>
#include <cstring>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "text/StringStorage.h"
#include "values/VariantBoxes.h"
#include "values/VariantConversions.h"
#include "values/VariantFastPath.h"

namespace {

// A new box of the class holding value; nil (after NilObjectException) when
// the application has no class for the box.
template <typename Box, typename T>
VariantObject* MakeBox(ObjectDefinition* defn, T value)
{
    // Box and defn have to belong together: the class must create instances with the layout of
    // Box, and nothing here checks the pair.
    RuntimeObject* box = CreateInstance(defn);
    if (box) BoxOf<Box>(box)->value = value;
    return box;
}

} // namespace

extern "C" OMBRIX_API VariantObject* Int32ToVariant(int32_t value) { return NewInt32Box(value); }
extern "C" OMBRIX_API VariantObject* UInt32ToVariant(uint32_t value)
{
    return MakeBox<UInt32Box>(UInt32Class(), value);
}
extern "C" OMBRIX_API VariantObject* Int64ToVariant(int64_t value) { return MakeBox<Int64Box>(Int64Class(), value); }
extern "C" OMBRIX_API VariantObject* UInt64ToVariant(uint64_t value)
{
    return MakeBox<UInt64Box>(UInt64Class(), value);
}
extern "C" OMBRIX_API VariantObject* SingleToVariant(float value) { return MakeBox<SingleBox>(SingleClass(), value); }
extern "C" OMBRIX_API VariantObject* DoubleToVariant(double value) { return NewDoubleBox(value); }
extern "C" OMBRIX_API VariantObject* CurrencyToVariant(Currency value)
{
    return MakeBox<CurrencyBox>(CurrencyClass(), value);
}
// The byte is stored as given and is not reduced to 0 or 1.
extern "C" OMBRIX_API VariantObject* BooleanToVariant(uint8_t value)
{
    return MakeBox<BooleanBox>(BooleanClass(), value);
}
extern "C" OMBRIX_API VariantObject* ColorToVariant(uint32_t value) { return MakeBox<ColorBox>(ColorClass(), value); }
extern "C" OMBRIX_API VariantObject* PtrToVariant(void* value) { return MakeBox<PtrBox>(PtrClass(), value); }
// The box keeps the pointer, not a copy of the text, so the characters must outlive the box. The
// same holds for the WString and PString boxes.
extern "C" OMBRIX_API VariantObject* CStringToVariant(const char* value)
{
    return MakeBox<CStringBox>(CStringClass(), value);
}
extern "C" OMBRIX_API VariantObject* WStringToVariant(const wchar_t* value)
{
    return MakeBox<WStringBox>(WStringClass(), value);
}
extern "C" OMBRIX_API VariantObject* PStringToVariant(const unsigned char* value)
{
    return MakeBox<PStringBox>(PStringClass(), value);
}
// Stores the reference as it is, without a CFRetain here.
extern "C" OMBRIX_API VariantObject* CFStringRefToVariant(CFStringRef value)
{
    return MakeBox<CFStringRefBox>(CFStringRefClass(), value);
}
extern "C" OMBRIX_API VariantObject* WindowPtrToVariant(void* value)
{
    return MakeBox<WindowPtrBox>(WindowPtrClass(), value);
}
extern "C" OMBRIX_API VariantObject* OSTypeToVariant(uint32_t value)
{
    return MakeBox<OSTypeBox>(OSTypeClass(), value);
}

// The box holds a reference of its own and the caller keeps the one it had. It is taken only once
// the box exists, so a failed creation leaves the count of the string untouched.
extern "C" OMBRIX_API VariantObject* StringToVariant(stringStorage* value)
{
    RuntimeObject* box = CreateInstance(StringClass());
    if (!box) return nullptr;
    RuntimeLockString(value);
    BoxOf<StringBox>(box)->value = value;
    return box;
}

extern "C" OMBRIX_API VariantObject* StructureToVariant(stringStorage* name, stringStorage* data)
{
    RuntimeObject* box = CreateInstance(StructureClass());
    if (!box) return nullptr;
    // Two separate references, given back one by one in StructureObjectDestructor.
    RuntimeLockString(name);
    RuntimeLockString(data);
    BoxOf<StructureBox>(box)->name = name;
    BoxOf<StructureBox>(box)->data = data;
    return box;
}

// A date already is an object, so the variant is that same object with one more reference, which
// the caller has to release.
extern "C" OMBRIX_API VariantObject* DateToVariant(RuntimeObject* date)
{
    RuntimeLockObject(date);
    return date;
}

// No box is made: the variant and the object are the same pointer, so identity survives the round
// trip.
extern "C" OMBRIX_API VariantObject* ObjectToVariant(RuntimeObject* object)
{
    RuntimeLockObject(object);
    return object;
}

// The bytes go into a storage, and the name is left unset. With a length of 0 or less, data is
// left unset as well and the caller still gets a box.
extern "C" OMBRIX_API VariantObject* PluginStructureToVariant(const void* bytes, int32_t length)
{
    RuntimeObject* box = CreateInstance(StructureClass());
    if (!box) return nullptr;
    // The new storage comes with its own reference, which passes to the box, so there is no lock
    // here as there is in StructureToVariant.
    if (length > 0) BoxOf<StructureBox>(box)->data = NewStringStorage(bytes, size_t(length), kEncodingUnknown);
    return box;
}

// Copies at most size bytes. With a size of 16 and a text of 10 bytes, 10 are copied and the last
// 6 of the buffer keep their old contents; the caller is not told the count.
extern "C" OMBRIX_API bool PluginStructureFromVariant(VariantObject* variant, void* buffer, int32_t size)
{
    // True only when bytes were copied: no buffer or no room is a failure.
    if (!buffer || size <= 0) return false;
    // Receives a reference that this function has to release. A conversion that succeeds but
    // yields nil, the empty string, counts as a failure.
    stringStorage* text = nullptr;
    if (!ConvertObjectToString(variant, &text) || !text) return false;
    // Never read past the text: a shorter text fills only its own length.
    std::memcpy(buffer, StorageBytes(text), std::min<size_t>(size_t(size), text->length));
    // Must follow the copy, which reads from this storage.
    RuntimeUnlockString(text);
    return true;
}

extern "C" OMBRIX_API stringStorage* StructureObjectName(VariantObject* box)
{
    // Only a structure box has the name field; any other variant has no name.
    if (!box || !ObjectIsa(box, StructureClass(), false)) return nullptr;
    stringStorage* name = BoxOf<StructureBox>(box)->name;
    // The caller gets its own reference, so the name stays valid after the box is gone, and has to
    // release it.
    RuntimeLockString(name);
    return name;
}

// Gives back the reference taken in StringToVariant and the wide text, if a conversion made one.
// Each field is set to nil after its release, so a second run on the same box cannot release the
// same text twice.
extern "C" OMBRIX_API void StringObjectDestructor(VariantObject* box)
{
    StringBox* fields = BoxOf<StringBox>(box);
    RuntimeUnlockString(fields->value);
    fields->value = nullptr;
    UnlockWString(fields->wide);
    fields->wide = nullptr;
}

// Does the same work as the destructor, whose cleared fields make it harmless for both to run on
// one box.
extern "C" OMBRIX_API void StringObjectFinalizer(VariantObject* box) { StringObjectDestructor(box); }

// Releases both strings whichever function made the box; a box from PluginStructureToVariant has
// no name.
extern "C" OMBRIX_API void StructureObjectDestructor(VariantObject* box)
{
    StructureBox* fields = BoxOf<StructureBox>(box);
    RuntimeUnlockString(fields->data);
    fields->data = nullptr;
    RuntimeUnlockString(fields->name);
    fields->name = nullptr;
}

extern "C" OMBRIX_API void StructureObjectFinalizer(VariantObject* box) { StructureObjectDestructor(box); }
