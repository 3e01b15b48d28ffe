// What reaches the database classes from outside: an engine's column values
// (any type code, length and bytes, to every getter of a field, the
// picture getters decoding them as PICT and JPEG), the 'DBAS' resource, and the rows of a ScrollableCursor's store read from cut or
// damaged bytes. Nothing may crash or read past what it was given.
#include <ombrix/database.h>
#include <ombrix/exceptions.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "db/DatabaseResource.h"
#include "db/StoredRows.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/quartz/ImageSource.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "tests/values/CompiledClasses.h"
#include "values/dates/DateObject.h"

namespace {

using fuzz_support::Check;
using fuzz_support::QuietAssert;
using fuzz_support::Raised;

QuietAssert gAsserts;

void Setup()
{
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        setenv("TZ", "UTC", 1);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        ReloadDateLocale("en_US");
        dbtest::MakeDatabaseClasses();
        InitPictureClass();
        dbtest::MakeClassLike(PictureClass(), nullptr);
        platform::quartz::SetImagePixelBudget(int64_t(1) << 20);
        return true;
    }();
    (void)done;
}

// A cursor of one row whose one column answers what the input says: a type
// byte, a length word, then the value's bytes (a copy of exactly those bytes,
// so that a read past them is seen).
struct FuzzCursor {
    uint8_t type = 0;
    int32_t length = 0;
    std::vector<uint8_t> bytes;
    stringStorage* text = nullptr;
    int rows = 1;
};

void Value(dbCursor handle, int32_t, void** data, uint8_t* type, int32_t* length)
{
    auto* c = static_cast<FuzzCursor*>(handle);
    *type = c->type;
    *length = c->length;
    *data = c->type == kDBTypeString ? static_cast<void*>(c->text) : (c->bytes.empty() ? nullptr : c->bytes.data());
}
int32_t Next(dbCursor handle) { return static_cast<FuzzCursor*>(handle)->rows-- > 0; }
int32_t One(dbCursor) { return 1; }

OMBRdbCursorDefinition gDefinition = {.columnCount = One, .columnValue = Value, .nextRow = Next};

void ReadEveryGetter(const uint8_t* data, size_t size)
{
    if (size < 5) return;
    FuzzCursor cursor;
    cursor.type = data[0];
    std::memcpy(&cursor.length, data + 1, 4);
    cursor.bytes.assign(data + 5, data + size);
    // A length the bytes do not back would be the engine's fault: keep within them.
    if (cursor.length > int32_t(cursor.bytes.size())) cursor.length = int32_t(cursor.bytes.size());
    cursor.text = string::FromBytes(cursor.bytes.data(), cursor.bytes.size(), kEncodingUTF8).ExtractStringStorage();
    RuntimeObject* rs = OMBRdbCursorFromDBCursor(&cursor, &gDefinition);
    RuntimeObject* field = cursorGetFieldByIndex(rs, 1);
    Raised([&] {
        RuntimeUnlockString(cursorFieldStringValueGetter(field, 0));
        RuntimeUnlockString(cursorFieldNativeValueGetter(field, 0));
        cursorFieldIntegerValueGetter(field, 0);
        CursorFieldInt64ValueGetter(field, 0);
        cursorFieldDoubleValueGetter(field, 0);
        CursorFieldCurrencyValueGetter(field, 0);
        CursorFieldBooleanValueGetter(field, 0);
    });
    Raised([&] { RuntimeUnlockObject(cursorFieldDateValueGetter(field, 0)); });
    Raised([&] { RuntimeUnlockObject(CursorFieldValueGetter(field, 0)); });
    RuntimeUnlockObject(cursorFieldMactPictGetter(field, 0));
    RuntimeUnlockObject(cursorFieldJPEGGetter(field, 0));
    RuntimeUnlockObject(field);
    RuntimeUnlockObject(rs);
    RuntimeUnlockString(cursor.text);
}

void ReadResource(const uint8_t* data, size_t size)
{
    DatabaseResource resource;
    if (!ParseDatabaseResource(data, size, resource)) return;
    Check(resource.name >= data && resource.name + resource.nameLength <= data + size);
    Check(resource.data >= data && resource.data + resource.dataLength <= data + size);
}

void ReadRows(const uint8_t* data, size_t size)
{
    if (size < 1) return;
    std::vector<string> values;
    const std::string row(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!ReadStoredRow(row, data[0] % 16, values)) return;
    size_t total = 0;
    for (const string& v : values) total += size_t(v.Length());
    Check(total <= row.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    if (size < 1) return 0;
    // The first byte chooses the reader.
    switch (data[0] % 3) {
    case 0: ReadEveryGetter(data + 1, size - 1); break;
    case 1: ReadResource(data + 1, size - 1); break;
    default: ReadRows(data + 1, size - 1); break;
    }
    return 0;
}
