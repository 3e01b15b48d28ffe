// DatabaseField values over each column type of the SQLite engine, and the
// setters' text.
#include <ombrix/dates.h>
#include <ombrix/variants.h>

#include <cmath>

#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"

using namespace dbtest;

namespace {

// Two tables of cases drive most of the work here: one lists what the getters should give for a
// column, the other pairs a setter call with the SQL literal that should end up stored. Reads
// select a row into a RecordSet, take a field object by column name with FieldOf and call getters
// on it. Writes go through Edit, a setter and Update in that order, and a separate query through
// t.Read then shows what the table holds. Each test builds its own TestDatabase from SQL text, so
// no rows pass from one test to another.
const char kTypes[] =
    "CREATE TABLE v (id INTEGER PRIMARY KEY, i INTEGER, s SMALLINT, b BIGINT, r REAL, f FLOAT4, t TEXT, x BLOB,"
    " flag BOOLEAN, d DATE, tm TIME, ts TIMESTAMP, c CURRENCY, none_ TEXT);"
    "INSERT INTO v VALUES (1, -42, 7, 9000000000, 2.5, 1.5, '123abc', x'00ff41', 1, '2004-03-07', '09:05:00',"
    " '2004-03-07 09:05:00', 12.34, NULL);";

struct Expected {
    const char* column;
    uint8_t type;        // the column type the engine reports
    const char* text;    // StringValue
    int32_t integer;     // IntegerValue
    double real;         // DoubleValue
    int32_t varType;     // VarType of Value
};

// Put in the integer member, this turns off the Integer and the Double comparison together. A case
// that really expected -1 would lose both checks without a sign.
constexpr int32_t kSkip = -1;

// The Integer of a 64-bit value keeps the low 32 bits: 9000000000 - 2 * 4294967296 = 410065408.
// Reals drop their fraction and text gives its leading digits. For the dates, 2004-03-07 is 36591
// days after the start of 1904, and 36591 * 86400 = 3161462400; 09:05:00 adds 32700 seconds for
// the timestamp.
const Expected kCases[] = {
    {"i", kDBTypeLong, "-42", -42, -42, kVarTypeInteger},
    {"s", kDBTypeShort, "7", 7, 7, kVarTypeInteger},
    {"b", kDBTypeInt64, "9000000000", 410065408, 9e9, kVarTypeLong},
    {"r", kDBTypeDouble, "2.5", 2, 2.5, kVarTypeDouble},
    {"f", kDBTypeFloat, "1.5", 1, 1.5, kVarTypeDouble},
    {"t", kDBTypeString, "123abc", 123, 123, kVarTypeString},
    {"flag", kDBTypeBoolean, "true", 1, 1, kVarTypeBoolean},
    // A Date converts to its seconds since 1904 (the Integer saturates); a
    // time's date part is today's, so its numbers are not compared.
    {"d", kDBTypeDate, "2004-03-07", INT32_MAX, 3161462400.0, kVarTypeDate},
    {"tm", kDBTypeTime, "09:05:00", kSkip, kSkip, kVarTypeDate},
    {"ts", kDBTypeTimeStamp, "2004-03-07 09:05:00", INT32_MAX, 3161495100.0, kVarTypeDate},
    {"c", kDBTypeCurrency, "12.34", 12, 12.34, kVarTypeCurrency},
    {"none_", kDBTypeNull, "", 0, 0, kVarTypeNil},
};

TEST(FieldValuesTest, EachGetterOverEachColumnType)
{
    TestDatabase t(0, kTypes);
    Owned rs = t.Select("SELECT * FROM v");
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.column);
        Owned field = FieldOf(rs, e.column);
        ASSERT_TRUE(field.get());
        EXPECT_EQ(Take(cursorFieldStringValueGetter(field, 0)), e.text);
        if (e.integer != kSkip) {
            EXPECT_EQ(cursorFieldIntegerValueGetter(field, 0), e.integer);
            EXPECT_DOUBLE_EQ(cursorFieldDoubleValueGetter(field, 0), e.real);
        }
        // The two TEXT columns are declared as kDBTypeText whatever the row holds, so the string
        // and the NULL case are mapped to it. The other types must come back from the RecordSet
        // unchanged.
        const int32_t declared = e.type == kDBTypeString || e.type == kDBTypeNull ? int32_t(kDBTypeText) : e.type;
        EXPECT_EQ(RecordSetColumnType(rs, FieldFields(field)->column), declared);
        // A NULL column may give no Variant object at all, so a null result counts as kVarTypeNil
        // and VarType is not called on it.
        Owned value(CursorFieldValueGetter(field, 0));
        EXPECT_EQ(value ? VarType(value) : kVarTypeNil, e.varType);
    }
}

TEST(FieldValuesTest, TypedGettersConvertLikeTheLanguage)
{
    TestDatabase t(0, kTypes);
    Owned rs = t.Select("SELECT * FROM v");
    EXPECT_EQ(CursorFieldInt64ValueGetter(FieldOf(rs, "b"), 0), 9000000000LL);
    // Currency travels as an integer of ten-thousandths: 12.34 * 10000 = 123400.
    EXPECT_EQ(CursorFieldCurrencyValueGetter(FieldOf(rs, "c"), 0), 123400);
    EXPECT_TRUE(CursorFieldBooleanValueGetter(FieldOf(rs, "flag"), 0));
    EXPECT_FALSE(CursorFieldBooleanValueGetter(FieldOf(rs, "none_"), 0));
    Owned date(cursorFieldDateValueGetter(FieldOf(rs, "ts"), 0));
    ASSERT_TRUE(date.get());
    EXPECT_EQ(Take(dateSQLDateTimeGetter(date, 0)), "2004-03-07 09:05:00");
    // NULL gives no Date object, just as it gives false as a Boolean above.
    EXPECT_FALSE(Owned(cursorFieldDateValueGetter(FieldOf(rs, "none_"), 0)).get());
    // Text holding a date converts too.
    Owned fromText(cursorFieldDateValueGetter(FieldOf(rs, "d"), 0));
    EXPECT_EQ(Take(dateSQLDateTimeGetter(fromText, 0)), "2004-03-07 00:00:00");
    // The blob's bytes as they are, and NativeValue of an integer its raw bytes.
    EXPECT_EQ(Take(cursorFieldStringValueGetter(FieldOf(rs, "x"), 0)), std::string("\0\xff" "A", 3));
    // Eight bytes even for a value as small as -42: the size is that of a 64-bit integer, not of
    // its digits.
    EXPECT_EQ(Take(cursorFieldNativeValueGetter(FieldOf(rs, "i"), 0)).size(), 8u);
    EXPECT_EQ(Take(cursorFieldNativeValueGetter(FieldOf(rs, "t"), 0)), "123abc");
}

TEST(FieldValuesTest, TextKeepsItsEncoding)
{
    TestDatabase t(0, "CREATE TABLE u (s TEXT); INSERT INTO u VALUES ('Grüße');");
    Owned rs = t.Select("SELECT s FROM u");
    string value = string::Adopt(cursorFieldStringValueGetter(FieldOf(rs, "s"), 0));
    // The encoding mark is checked apart from the bytes, since right bytes under a wrong mark
    // would be misread by a later conversion.
    EXPECT_EQ(value.Encoding(), kEncodingUTF8);
    EXPECT_EQ(TextIn(value), "Grüße");
}

struct SetterCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*set)(RuntimeObject* field);
    const char* stored;  // quote() of what reaches the database
};

// The two ways to store a double differ in digits: DoubleValue writes twenty decimals, Value
// writes 0.3333333 for 1/3. A Currency of 15000 ten-thousandths becomes 1.5. A nil Value stores
// NULL, while a Variant holding an empty string stores empty text.
const SetterCase kSetters[] = {
    {"Integer", [](RuntimeObject* f) { cursorFieldIntegerValueSetter(f, 0, -7); }, "'-7'"},
    {"Int64", [](RuntimeObject* f) { CursorFieldInt64ValueSetter(f, 0, 9000000000LL); }, "'9000000000'"},
    {"Double", [](RuntimeObject* f) { cursorFieldDoubleValueSetter(f, 0, 0.1); }, "'0.10000000000000000555'"},
    {"Currency", [](RuntimeObject* f) { CursorFieldCurrencyValueSetter(f, 0, 15000); }, "'1.5'"},
    {"Boolean", [](RuntimeObject* f) { CursorFieldBooleanValueSetter(f, 0, true); }, "'true'"},
    {"Date", [](RuntimeObject* f) { cursorFieldDateValueSetter(f, 0, Owned(ConstructDate(2004, 3, 7, 9, 5, 0))); },
     "'2004-03-07 09:05:00'"},
    {"Value nil", [](RuntimeObject* f) { CursorFieldValueSetter(f, 0, nullptr); }, "NULL"},
    {"Value empty", [](RuntimeObject* f) { CursorFieldValueSetter(f, 0, Owned(StringToVariant(nullptr))); }, "''"},
    {"Value double", [](RuntimeObject* f) { CursorFieldValueSetter(f, 0, Owned(DoubleToVariant(1.0 / 3))); },
     "'0.3333333'"},
    {"Value integer", [](RuntimeObject* f) { CursorFieldValueSetter(f, 0, Owned(Int32ToVariant(5))); }, "'5'"},
    {"Value boolean", [](RuntimeObject* f) { CursorFieldValueSetter(f, 0, Owned(BooleanToVariant(0))); }, "'false'"},
};

TEST(FieldValuesTest, SettersStoreTheirText)
{
    for (unsigned switches : {0u, unsigned(kSqliteNoWriteSlots)}) {
        TestDatabase t(switches, "CREATE TABLE w (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO w VALUES (1, 'old');");
        for (const SetterCase& c : kSetters) {
            SCOPED_TRACE(std::string(c.name) + (switches ? " through statements" : " through the engine"));
            // A new RecordSet for each case starts without pending edits; the row itself still
            // holds what the case before it wrote.
            Owned rs = t.Select("SELECT id, v FROM w");
            cursorEdit(rs);
            // The temporary field object lives until the end of this statement, so it outlasts the
            // setter call.
            c.set(FieldOf(rs, "v"));
            cursorUpdate(rs);
            EXPECT_EQ(t.Read("SELECT quote(v) FROM w"), std::string(c.stored) + "\n");
        }
    }
}

TEST(FieldValuesTest, ANilDateLeavesAnEarlierEditInPlace)
{
    TestDatabase t(0, "CREATE TABLE w (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO w VALUES (1, 'old');");
    Owned rs = t.Select("SELECT id, v FROM w");
    cursorEdit(rs);
    Owned field = FieldOf(rs, "v");
    cursorFieldStringValueSetter(field, 0, Str("kept").Storage());
    // Unlike a nil Value, which stores NULL, a nil Date does nothing, and the text set just before
    // is still the pending edit.
    cursorFieldDateValueSetter(field, 0, nullptr);
    EXPECT_EQ(Take(cursorFieldStringValueGetter(field, 0)), "kept");
}

} // namespace
