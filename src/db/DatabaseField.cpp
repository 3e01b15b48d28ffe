// DatabaseField (DatabaseCursorField): the value getters over the engine's
// columnValue, with a pending edit read in its place, and the setters that
// record pending edits as text.
#include <ombrix/database.h>
#include <ombrix/numbertext.h>
#include <ombrix/variants.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "core/ObjectModel.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/PendingEdits.h"
#include "text/StringStorage.h"
#include "values/ObjectReference.h"
#include "values/dates/DatabaseDates.h"
#include "values/numbers/NumberToText.h"

namespace {

DatabaseFieldObject* Fields(RuntimeObject* object) { return FieldFields(object); }

string Ascii(const std::string& text) { return string::FromBytes(text.data(), text.size(), kEncodingASCII); }

// The value as a variant: a pending edit's text, else the engine's value.
RuntimeObject* ValueVariant(RuntimeObject* object, uint8_t preferred)
{
    // A nil object is tolerated here, which leaves rs nil for the next check. Unlike
    // NewDatabaseField, which requires a record set, the getters can be called on a field that has
    // none.
    DatabaseFieldObject* field = Fields(object);
    DatabaseCursorObject* rs = field ? field->recordSet : nullptr;
    // This check comes before the search for edits, so even a column with a pending edit reads as
    // nil when the record set has no cursor or stands before the first or after the last row.
    // Converted and FieldStringValue repeat the same condition; a change to one of the three must
    // be made in the others, or the getters will disagree.
    if (!rs || !rs->cursor || rs->eof || rs->bof || !rs->definition || !rs->definition->columnValue) return nullptr;
    // An edit always answers as a string variant, and the preferred type plays no part. Typed
    // getters therefore convert the edit's text by the language's rules.
    if (OMBRcursorUpdate* edit = PendingEditOf(rs, field->column)) return StringToVariant(edit->value);
    EngineValue value(rs, field->column, preferred);
    return value.Variant();
}

// The engine's numbers of the getter's own kind, read without a variant:
// what the language's conversion of their variant gives.
template <typename T>
bool Direct(const EngineValue& value, T& out)
{
    // The argument of read only carries a type: its value is never used, and v is filled from the
    // engine's bytes. Copying with memcpy makes no demand on the alignment of those bytes. An
    // int16_t of 7 read for a double getter leaves 7.0 in out.
    auto read = [&](auto sample) {
        decltype(sample) v;
        std::memcpy(&v, value.Data(), sizeof v);
        out = T(v);
        return true;
    };
    // False means that the caller has to go through a variant, not that the value is missing.
    // Narrowing is never done here: an Int64 column read as int32_t falls through to the variant
    // conversion, while a Short or Long widens directly. In the && cases read does not run unless
    // the type matches, so out keeps its initial value.
    switch (value.Type()) {
    case kDBTypeShort: return std::is_same_v<T, bool> ? false : read(int16_t{});
    case kDBTypeLong: return std::is_same_v<T, bool> ? false : read(int32_t{});
    case kDBTypeInt64: return std::is_same_v<T, int64_t> && read(int64_t{});
    case kDBTypeDouble: return std::is_same_v<T, double> && read(double{});
    case kDBTypeFloat: return std::is_same_v<T, double> && read(float{});
    case kDBTypeBoolean:
        if constexpr (std::is_same_v<T, bool>) {
            // Only one byte is read, and any value other than 0 counts as true.
            out = *static_cast<const uint8_t*>(value.Data()) != 0;
            return true;
        }
        return false;
    default: return false;
    }
}

// Reads the value with a preference and converts it by the language's conversion.
template <typename T, T (*Convert)(VariantObject*)>
T Converted(RuntimeObject* object, uint8_t preferred)
{
    DatabaseFieldObject* field = Fields(object);
    DatabaseCursorObject* rs = field ? field->recordSet : nullptr;
    // Without a current row the answer is the zero value of T: 0, 0.0 or false. A caller cannot
    // tell this from a stored zero.
    if (!rs || !rs->cursor || rs->eof || rs->bof || !rs->definition || !rs->definition->columnValue) return T{};
    // The engine is asked only when the column has no pending edit. The value is read once and
    // serves both attempts, first Direct and then the variant, so the fallback does not query the
    // engine again.
    if (!PendingEditOf(rs, field->column)) {
        EngineValue value(rs, field->column, preferred);
        T out{};
        // Direct copies from Data() without checking it, so an absent value has to be ruled out
        // first.
        if (value.Present() && Direct(value, out)) return out;
        ObjectReference variant(value.Variant());
        return variant ? Convert(variant.get()) : T{};
    }
    // ValueVariant finds the pending edit again and returns its text. With 5 in the column and a
    // pending edit of "12", the integer getter converts "12" and answers 12.
    ObjectReference variant(ValueVariant(object, preferred));
    return variant ? Convert(variant.get()) : T{};
}

// A storage of no bytes that is not nil: empty text, where nil stands for NULL.
stringStorage* NewPresentEmptyText()
{
    stringStorage* s = AllocateStringStorage(1);
    if (!s) return nullptr;
    // Length 0 in an existing storage is what marks empty text; a nil pointer in its place would
    // be taken as NULL.
    s->length = 0;
    s->bufferSize = 5;
    s->buffer[0] = 0;
    s->buffer[1] = 0;
    s->encoding = kEncodingASCII;
    return s;
}

// Typed setters pass through the string setter, so its editing check and its replacement of an
// earlier edit hold for them too. That setter takes its own reference to the storage, which is why
// a temporary string may be passed here.
void SetText(RuntimeObject* object, const string& text) { databaseCursorFieldSetString(object, text.Storage()); }

} // namespace

// Reads text without building a variant. The result is a nil string when there is no current row,
// and a pending edit comes before the engine's value, as in ValueVariant.
string FieldStringValue(DatabaseCursorObject* rs, int32_t column)
{
    if (!rs || !rs->cursor || rs->eof || rs->bof || !rs->definition || !rs->definition->columnValue) return string();
    // rs->pending is the head of the list of edits. When it is null no column has one, and the
    // search is skipped.
    if (rs->pending) [[unlikely]]
        if (OMBRcursorUpdate* edit = PendingEditOf(rs, column)) return string(edit->value);
    EngineValue value(rs, column, kDBTypeText);
    return value.Text();
}

namespace {

// The run-time class of DatabaseField, looked up again whenever run-time
// classes change (a field is made for every value a program reads).
RuntimeClass* FieldClass()
{
    static RuntimeClass* sClass = nullptr;
    static uint32_t sGeneration = 0;  // the generation starts at 1: stale at first
    if (sGeneration != RuntimeClassGeneration()) [[unlikely]] {
        // The number is taken before the lookup because the lookup itself may change the classes.
        // If it is 5 before and 6 after, 4 is stored, which differs from 6, and the next call
        // looks the class up again. If it stays 5, then 5 is stored and later calls use the cached
        // class.
        const uint32_t generation = RuntimeClassGeneration();
        sClass = LookupObjectDefinition(DatabaseCursorFieldClass());
        // A lookup that changed the classes again leaves the cache stale.
        sGeneration = generation == RuntimeClassGeneration() ? generation : generation - 1;
    }
    return sClass;
}

} // namespace

// The record set must not be nil: its header is locked without a check. The column is stored as
// given and is not compared with the number of columns.
RuntimeObject* NewDatabaseField(DatabaseCursorObject* rs, int32_t column)
{
    // Without the class RuntimeNewObject raises NilObjectException, as CreateInstance does.
    RuntimeObject* object = RuntimeNewObject(FieldClass());
    if (!object) return nullptr;
    DatabaseFieldObject* field = Fields(object);
    // The field holds a reference to its record set, so the set outlives the fields a program
    // keeps. databaseCursorFieldDestructor gives this reference back; the two must stay paired.
    LockObject(&rs->header);
    field->recordSet = rs;
    field->column = column;
    return object;
}

extern "C" {

OMBRIX_API void databaseCursorFieldDestructor(RuntimeObject* object)
{
    DatabaseFieldObject* field = Fields(object);
    RuntimeObject* rs = reinterpret_cast<RuntimeObject*>(field->recordSet);
    // The pointer is cleared before the reference is dropped, since the drop may be the last one
    // and end the record set while this field is still being destroyed.
    field->recordSet = nullptr;
    UnlockObject(rs);
}

OMBRIX_API stringStorage* cursorFieldNameGetter(RuntimeObject* object, intptr_t)
{
    DatabaseFieldObject* field = Fields(object);
    // The name needs a record set but no current row, so eof and bof are not tested here.
    if (!field || !field->recordSet) return nullptr;
    return CursorColumnName(field->recordSet, field->column).ExtractStringStorage();
}

OMBRIX_API stringStorage* cursorFieldStringValueGetter(RuntimeObject* object, intptr_t)
{
    DatabaseFieldObject* field = Fields(object);
    if (!field) return nullptr;
    return FieldStringValue(field->recordSet, field->column).ExtractStringStorage();
}

OMBRIX_API stringStorage* databaseCursorFieldGetString(RuntimeObject* object)
{
    return cursorFieldStringValueGetter(object, 0);
}

OMBRIX_API stringStorage* CursorFieldConvertToString(RuntimeObject* object)
{
    return cursorFieldStringValueGetter(object, 0);
}

OMBRIX_API stringStorage* cursorFieldNativeValueGetter(RuntimeObject* object, intptr_t)
{
    DatabaseFieldObject* field = Fields(object);
    if (!field) return nullptr;
    // Pending edits are not consulted: during an edit this getter still answers the engine's
    // bytes, while the string getter already answers the new text.
    EngineValue value(field->recordSet, field->column, kDBTypeNative);
    if (!value.Present()) return nullptr;
    return value.Bytes().ExtractStringStorage();
}

OMBRIX_API RuntimeObject* CursorFieldValueGetter(RuntimeObject* object, intptr_t)
{
    return ValueVariant(object, kDBTypeNull);
}

OMBRIX_API int32_t cursorFieldIntegerValueGetter(RuntimeObject* object, intptr_t)
{
    return Converted<int32_t, VariantToInt32>(object, kDBTypeLong);
}

OMBRIX_API int64_t CursorFieldInt64ValueGetter(RuntimeObject* object, intptr_t)
{
    return Converted<int64_t, VariantToInt64>(object, kDBTypeInt64);
}

OMBRIX_API double cursorFieldDoubleValueGetter(RuntimeObject* object, intptr_t)
{
    return Converted<double, VariantToDouble>(object, kDBTypeDouble);
}

OMBRIX_API Currency CursorFieldCurrencyValueGetter(RuntimeObject* object, intptr_t)
{
    return Converted<Currency, VariantToCurrency>(object, kDBTypeCurrency);
}

OMBRIX_API bool CursorFieldBooleanValueGetter(RuntimeObject* object, intptr_t)
{
    return Converted<bool, VariantToBoolean>(object, kDBTypeBoolean);
}

OMBRIX_API RuntimeObject* cursorFieldDateValueGetter(RuntimeObject* object, intptr_t)
{
    // A date is an object, so there is no direct route as for numbers; the value always passes
    // through a variant. A nil variant gives a nil date.
    ObjectReference variant(ValueVariant(object, kDBTypeDate));
    return variant ? VariantToDate(variant.get()) : nullptr;
}

// The conversions call the property getters, so an implicit conversion and the matching property
// give the same value, pending edits included.
OMBRIX_API RuntimeObject* CursorFieldConvertToDate(RuntimeObject* object) { return cursorFieldDateValueGetter(object, 0); }
OMBRIX_API int32_t CursorFieldConvertToInteger(RuntimeObject* object) { return cursorFieldIntegerValueGetter(object, 0); }
OMBRIX_API int64_t CursorFieldConvertToInt64(RuntimeObject* object) { return CursorFieldInt64ValueGetter(object, 0); }
OMBRIX_API double CursorFieldConvertToDouble(RuntimeObject* object) { return cursorFieldDoubleValueGetter(object, 0); }
OMBRIX_API bool CursorFieldConvertToBoolean(RuntimeObject* object) { return CursorFieldBooleanValueGetter(object, 0); }

OMBRIX_API void databaseCursorFieldSetString(RuntimeObject* object, stringStorage* value)
{
    DatabaseFieldObject* field = Fields(object);
    DatabaseCursorObject* rs = field ? field->recordSet : nullptr;
    // Outside an edit the assignment is dropped without an error. Setters that come through here
    // share this rule.
    if (!rs || !rs->editing) return;
    // The new text is locked before the old one is unlocked. If both are the same storage, the
    // opposite order could free it before it is stored again.
    RuntimeLockString(value);
    if (OMBRcursorUpdate* edit = PendingEditOf(rs, field->column)) {
        RuntimeUnlockString(edit->value);
        // Replacing the text in place keeps one edit per column: setting column 2 to "a" and then
        // to "b" leaves a single entry holding "b".
        edit->value = value;
        return;
    }
    // The new edit becomes the head of the list and owns the reference taken above. A nil value is
    // recorded too, as an edit to NULL, which differs from having no edit.
    rs->pending = new OMBRcursorUpdate{rs->pending, field->column, value};
}

OMBRIX_API void cursorFieldStringValueSetter(RuntimeObject* object, intptr_t, stringStorage* value)
{
    databaseCursorFieldSetString(object, value);
}

OMBRIX_API void cursorFieldIntegerValueSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    SetText(object, Ascii(std::to_string(value)));
}

OMBRIX_API void CursorFieldInt64ValueSetter(RuntimeObject* object, intptr_t, int64_t value)
{
    SetText(object, Ascii(std::to_string(value)));
}

OMBRIX_API void cursorFieldDoubleValueSetter(RuntimeObject* object, intptr_t, double value)
{
    SetText(object, Ascii(DoubleToString(value, kAutomaticStyle, 20)));
}

OMBRIX_API void CursorFieldCurrencyValueSetter(RuntimeObject* object, intptr_t, Currency value)
{
    SetText(object, string::Adopt(StringStrCurrency(value)));
}

OMBRIX_API void CursorFieldBooleanValueSetter(RuntimeObject* object, intptr_t, bool value)
{
    // The pending text is the word itself, so StringValue reads back "true" or "false" until the
    // edit is gone.
    SetText(object, string(value ? "true" : "false"));
}

OMBRIX_API void cursorFieldDateValueSetter(RuntimeObject* object, intptr_t, RuntimeObject* date)
{
    // A nil date records nothing and leaves an earlier edit of the column in place, unlike a nil
    // variant in CursorFieldValueSetter, which records NULL.
    if (date) SetText(object, OXDateToDBDate(date));
}

OMBRIX_API void CursorFieldValueSetter(RuntimeObject* object, intptr_t, RuntimeObject* variant)
{
    const int32_t type = variant ? VarType(variant) : kVarTypeNil;
    switch (type) {
    case kVarTypeNil:
    // A variant holding a plain object has no text form here and is recorded as NULL, just like
    // nil.
    case kVarTypeObject: databaseCursorFieldSetString(object, nullptr); return;
    case kVarTypeInteger: SetText(object, Ascii(std::to_string(VariantToInt32(variant)))); return;
    case kVarTypeLong: SetText(object, Ascii(std::to_string(VariantToInt64(variant)))); return;
    case kVarTypeDouble: SetText(object, Ascii(DoubleToString(VariantToDouble(variant), kAutomaticStyle, 7))); return;
    case kVarTypeDate: {
        // The reference keeps the date object alive until its text has been made.
        ObjectReference date(VariantToDate(variant));
        SetText(object, OXDateToDBDate(date.get()));
        return;
    }
    case kVarTypeBoolean: SetText(object, string(VariantToBoolean(variant) ? "true" : "false")); return;
    default: {
        // An empty text is stored as empty text (not as NULL).
        string text = string::Adopt(VariantToString(variant));
        // Length() is 0 for a nil string as well as for an empty one, so both are replaced.
        // Assigning "" thus records a non-nil storage of length 0, and only the nil and object
        // cases above record NULL.
        if (text.Length() == 0) text = string::Adopt(NewPresentEmptyText());
        SetText(object, text);
        return;
    }
    }
}

} // extern "C"
