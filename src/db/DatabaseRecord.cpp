// DatabaseRecord: named column values with the kind of the setter that set
// them, newest column first; the getters convert the stored text.
#include <ombrix/database.h>
#include <ombrix/numbers.h>
#include <ombrix/numbertext.h>

#include <cmath>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "values/dates/DatabaseDates.h"
#include "values/numbers/NumberToText.h"

namespace {

DatabaseRecordObject* Fields(RuntimeObject* object) { return RecordFields(object); }

// Returns the first match from the head, so of two columns with one name, which
// AppendDatabaseRecordColumn can produce, the later one stays hidden. A nil record counts as one
// without columns.
DatabaseRecordColumn* Find(DatabaseRecordObject* record, const string& name)
{
    for (DatabaseRecordColumn* column = record ? record->first : nullptr; column; column = column->next)
        if (string(column->name).Compare(name) == 0) return column;
    return nullptr;
}

// The stored text, or empty when the column is absent.
string Text(RuntimeObject* object, stringStorage* name)
{
    DatabaseRecordColumn* column = Find(Fields(object), string(name));
    return column ? string(column->value) : string();
}

string Ascii(const std::string& text) { return string::FromBytes(text.data(), text.size(), kEncodingASCII); }

void Set(RuntimeObject* object, stringStorage* name, const string& value, int32_t kind)
{
    setDatabaseRecordColumnEx(object, name, value.Storage(), kind);
}

// Walks index links from the head: index 2 passes two columns and returns the third. Nil for a
// negative index, a nil object or an index past the end. Positions are not stable, since a newly
// set name goes in front and moves the other columns up by one.
DatabaseRecordColumn* At(RuntimeObject* object, int32_t index)
{
    if (!object || index < 0) return nullptr;
    DatabaseRecordColumn* column = Fields(object)->first;
    for (; column && index > 0; --index) column = column->next;
    return column;
}

} // namespace

RuntimeObject* NewDatabaseRecord() { return CreateInstance(DatabaseRecordClass()); }

// Adds at the tail, so columns keep the order of the calls, unlike setDatabaseRecordColumnEx,
// which puts new ones in front. It looks for no existing column of that name, and the record must
// not be nil. The column takes over the two extracted storages, which databaseRecordDestructor
// releases.
void AppendDatabaseRecordColumn(DatabaseRecordObject* record, const string& name, const string& value, int32_t kind)
{
    DatabaseRecordColumn** link = &record->first;
    while (*link) link = &(*link)->next;
    *link = new DatabaseRecordColumn{nullptr, name.ExtractStringStorage(), value.ExtractStringStorage(), kind};
}

extern "C" {

OMBRIX_API void databaseRecordDestructor(RuntimeObject* object)
{
    DatabaseRecordObject* record = Fields(object);
    // The head moves on before the column is released, so the list never points at a deleted one.
    while (DatabaseRecordColumn* column = record->first) {
        record->first = column->next;
        RuntimeUnlockString(column->name);
        RuntimeUnlockString(column->value);
        delete column;
    }
}

OMBRIX_API void setDatabaseRecordColumnEx(RuntimeObject* object, stringStorage* name, stringStorage* value, int32_t kind)
{
    DatabaseRecordObject* record = Fields(object);
    if (!record) return;
    // Locked before the old value is released: when the caller passes the storage the column
    // already holds, releasing first could free it.
    RuntimeLockString(value);
    // A known name keeps its place, and only value and kind change. Setting A, B and then A again
    // leaves the order B, A.
    if (DatabaseRecordColumn* column = Find(record, string(name))) {
        RuntimeUnlockString(column->value);
        column->value = value;
        column->kind = kind;
        return;
    }
    RuntimeLockString(name);
    record->first = new DatabaseRecordColumn{record->first, name, value, kind};
}

OMBRIX_API stringStorage* getDatabaseRecordColumn(RuntimeObject* object, stringStorage* name)
{
    return Text(object, name).ExtractStringStorage();
}
OMBRIX_API void setDatabaseRecordColumn(RuntimeObject* object, stringStorage* name, stringStorage* value)
{
    setDatabaseRecordColumnEx(object, name, value, kDBTypeText);
}

OMBRIX_API stringStorage* GetDatabaseRecordBlobColumn(RuntimeObject* object, stringStorage* name)
{
    return Text(object, name).ExtractStringStorage();
}
OMBRIX_API void SetDatabaseRecordBlobColumn(RuntimeObject* object, stringStorage* name, stringStorage* value)
{
    setDatabaseRecordColumnEx(object, name, value, kDBTypeBinary);
}

OMBRIX_API int32_t getDatabaseRecordIntegerColumn(RuntimeObject* object, stringStorage* name)
{
    // Leading blanks, an optional sign, digits up to the first other character; the low 32 bits.
    string text = Text(object, name);
    const char* p = text.CString();
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // Unsigned arithmetic wraps without undefined behaviour: 4294967297 ends as 1. For "-12x" the
    // digits give 12, the x stops the loop and 0 - 12 makes -12. Text without leading digits gives
    // 0.
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + uint32_t(*p - '0');
    return int32_t(negative ? 0u - value : value);
}
OMBRIX_API void setDatabaseRecordIntegerColumn(RuntimeObject* object, stringStorage* name, int32_t value)
{
    // The kind matters later: databaseInsertRecord leaves long, int64 and double values unquoted
    // if they read as decimal numbers, and quotes the others.
    Set(object, name, Ascii(std::to_string(value)), kDBTypeLong);
}

OMBRIX_API int64_t GetDatabaseRecordInt64Column(RuntimeObject* object, stringStorage* name)
{
    return runCLong(Text(object, name).Storage());
}
OMBRIX_API void SetDatabaseRecordInt64Column(RuntimeObject* object, stringStorage* name, int64_t value)
{
    Set(object, name, Ascii(std::to_string(value)), kDBTypeInt64);
}

OMBRIX_API double getDatabaseRecordDoubleColumn(RuntimeObject* object, stringStorage* name)
{
    return StringVal(Text(object, name).Storage());
}
OMBRIX_API void setDatabaseRecordDoubleColumn(RuntimeObject* object, stringStorage* name, double value)
{
    Set(object, name, Ascii(DoubleToString(value, kAutomaticStyle, 20)), kDBTypeDouble);
}

OMBRIX_API Currency GetDatabaseRecordCurrencyColumn(RuntimeObject* object, stringStorage* name)
{
    // The text goes through a double and is scaled by 10000, so "12.5" gives 125000. Rounding
    // makes the product whole first, so the result does not depend on how the conversion treats a
    // fraction.
    return RuntimeCvtReal64ToSInt64(std::round(runCDbl(Text(object, name).Storage()) * 10000.0));
}
OMBRIX_API void SetDatabaseRecordCurrencyColumn(RuntimeObject* object, stringStorage* name, Currency value)
{
    Set(object, name, string::Adopt(StringStrCurrency(value)), kDBTypeCurrency);
}

OMBRIX_API bool GetDatabaseRecordBooleanColumn(RuntimeObject* object, stringStorage* name)
{
    DatabaseRecordColumn* column = Find(Fields(object), string(name));
    // Only a text that compares equal to "true" counts; "1" or an absent column gives false.
    return column && string(column->value).Compare(string("true")) == 0;
}
OMBRIX_API void SetDatabaseRecordBooleanColumn(RuntimeObject* object, stringStorage* name, bool value)
{
    Set(object, name, string(value ? "true" : "false"), kDBTypeBoolean);
}

OMBRIX_API RuntimeObject* getDatabaseRecordDateColumn(RuntimeObject* object, stringStorage* name)
{
    return dbDateToOXDate(Text(object, name));
}
OMBRIX_API void setDatabaseRecordDateColumn(RuntimeObject* object, stringStorage* name, RuntimeObject* date)
{
    // A nil date changes nothing: a value already stored under the name stays.
    if (date) Set(object, name, OXDateToDBDate(date), kDBTypeDate);
}

OMBRIX_API int32_t getDatabaseRecordFieldCount(RuntimeObject* object)
{
    int32_t count = 0;
    for (DatabaseRecordColumn* column = object ? Fields(object)->first : nullptr; column; column = column->next) ++count;
    return count;
}

OMBRIX_API stringStorage* getDatabaseRecordIndString(RuntimeObject* object, int32_t index)
{
    // This index is 1-based, while GetDatabaseRecordFieldName and GetDatabaseRecordFieldType count
    // from 0. Index 0 becomes -1 here and gives nil.
    DatabaseRecordColumn* column = At(object, index - 1);
    if (!column) return nullptr;
    // The caller gets a reference of its own, so the string outlives a later change of the column.
    RuntimeLockString(column->value);
    return column->value;
}

OMBRIX_API stringStorage* GetDatabaseRecordFieldName(RuntimeObject* object, int32_t index)
{
    DatabaseRecordColumn* column = At(object, index);
    if (!column) return nullptr;
    RuntimeLockString(column->name);
    return column->name;
}

OMBRIX_API int32_t GetDatabaseRecordFieldType(RuntimeObject* object, int32_t index)
{
    DatabaseRecordColumn* column = At(object, index);
    return column ? column->kind : -1;
}

} // extern "C"
