// The class definitions of Database, DatabaseCursor and RecordSet,
// DatabaseCursorField and DatabaseField, DatabaseRecord and
// ScrollableCursor, and their registration at start-up.
#include <ombrix/database.h>

#include <iterator>

#include "app/startup/ClassRows.h"
#include "core/classes/ClassServices.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "db/DatabaseClasses.h"
#include "values/VariantClass.h"
#include "values/dates/DateObject.h"

namespace {

// ---- Database

ParamRow sSqlParams[] = {{.name = "sqlString", .parameterType = &stringType}};
ParamRow sTableParams[] = {{.name = "tableName", .parameterType = &stringType}};
ParamRow sInsertParams[] = {{.name = "tableName", .parameterType = &stringType},
                            {.name = "dbRecord", .parameterType = nullptr}};
ParamRow sPropertyParams[] = {{.name = "v", .parameterType = &stringType}};

MethodRow sDatabaseMethods[] = {
    {.name = "SQLExecute", OX_PARAMS(sSqlParams), .method = OX_IMPL(databaseSQLExecute), .flags = 4},
    {.name = "SQLSelect", .returnType = nullptr, OX_PARAMS(sSqlParams), .method = OX_IMPL(databaseSQLSelect), .flags = 4},
    {.name = "InsertRecord", OX_PARAMS(sInsertParams), .method = OX_IMPL(databaseInsertRecord), .flags = 4},
    {.name = "TableSchema", .returnType = nullptr, .method = OX_IMPL(databaseTableSchema), .flags = 4},
    {.name = "FieldSchema", .returnType = nullptr, OX_PARAMS(sTableParams), .method = OX_IMPL(databaseFieldSchema),
     .flags = 4},
    {.name = "IndexSchema", .returnType = nullptr, OX_PARAMS(sTableParams), .method = OX_IMPL(databaseIndexSchema),
     .flags = 4},
    {.name = "Commit", .method = OX_IMPL(databaseCommit), .flags = 4},
    {.name = "Rollback", .method = OX_IMPL(databaseRollback), .flags = 4},
    {.name = "GetProperty", .returnType = &stringType, OX_PARAMS(sPropertyParams), .method = OX_IMPL(getDatabaseProperty),
     .flags = 4},
    {.name = "Close", .method = OX_IMPL(databaseClose), .flags = 4},
    {.name = "Connect", .returnType = &booleanType, .method = OX_IMPL(DatabaseConnect), .flags = 4},
};

PropertyRow sDatabaseProperties[] = {
    {.flags = 5, .name = "Error", .type = &booleanType, OX_GETTER(databaseErrorGetter)},
    {.flags = 5, .name = "ErrorCode", .type = &integerType, OX_GETTER(databaseErrorCodeGetter)},
    {.flags = 5, .name = "ErrorMessage", .type = &stringType, OX_GETTER(databaseErrorStringGetter)},
    {.flags = 4, .name = "DatabaseName", .type = &stringType, OX_FIELD(stringGetter, stringSetter, DatabaseObject, DatabaseName)},
    {.flags = 4, .name = "Host", .type = &stringType, OX_FIELD(stringGetter, stringSetter, DatabaseObject, Host)},
    {.flags = 4, .name = "Password", .type = &stringType,
     OX_FIELD(stringGetter, databasePasswordSetter, DatabaseObject, Password)},
    {.flags = 4, .name = "UserName", .type = &stringType, OX_FIELD(stringGetter, stringSetter, DatabaseObject, UserName)},
};

// ---- DatabaseCursor

ParamRow sFieldNameParams[] = {{.name = "Name", .parameterType = &stringType}};
ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};

MethodRow sCursorMethods[] = {
    {.name = "MoveNext", .method = OX_IMPL(cursorMoveNext), .flags = 4},
    {.name = "Field", .returnType = nullptr, OX_PARAMS(sFieldNameParams), .method = OX_IMPL(cursorGetFieldByName), .flags = 4},
    {.name = "IdxField", .returnType = nullptr, OX_PARAMS(sIndexParams), .method = OX_IMPL(cursorGetFieldByIndex), .flags = 4},
    {.name = "DeleteRecord", .method = OX_IMPL(cursorDeleteRecord), .flags = 4},
    {.name = "Edit", .method = OX_IMPL(cursorEdit), .flags = 4},
    {.name = "Update", .method = OX_IMPL(cursorUpdate), .flags = 4},
    {.name = "Close", .method = OX_IMPL(cursorClose), .flags = 4},
    {.name = "MovePrevious", .method = OX_IMPL(CursorMovePrev), .flags = 4},
    {.name = "MoveFirst", .method = OX_IMPL(CursorMoveFirst), .flags = 4},
    {.name = "MoveLast", .method = OX_IMPL(CursorMoveLast), .flags = 4},
    {.name = "RecordCount", .returnType = &integerType, .method = OX_IMPL(RecordSetRecordCount), .flags = 4},
    {.name = "ColumnType", .returnType = &integerType, OX_PARAMS(sIndexParams), .method = OX_IMPL(RecordSetColumnType),
     .flags = 4},
};

PropertyRow sCursorProperties[] = {
    {.flags = 5, .name = "BOF", .type = &booleanType, OX_GETTER(cursorBOFGetter)},
    {.flags = 5, .name = "EOF", .type = &booleanType, OX_GETTER(cursorEOFGetter)},
    {.flags = 5, .name = "FieldCount", .type = &integerType, OX_GETTER(cursorFieldCount)},
};

// ---- DatabaseCursorField

ParamRow sSetStringParams[] = {{.name = "v", .parameterType = &stringType}};

PropertyRow sFieldProperties[] = {
    {.flags = 5, .name = "Name", .type = &stringType, OX_GETTER(cursorFieldNameGetter)},
    {.flags = 4, .name = "StringValue", .type = &stringType, OX_GETTER(cursorFieldStringValueGetter),
     OX_SETTER(cursorFieldStringValueSetter)},
    {.flags = 4, .name = "DoubleValue", .type = &doubleType, OX_GETTER(cursorFieldDoubleValueGetter),
     OX_SETTER(cursorFieldDoubleValueSetter)},
    {.flags = 4, .name = "IntegerValue", .type = &integerType, OX_GETTER(cursorFieldIntegerValueGetter),
     OX_SETTER(cursorFieldIntegerValueSetter)},
    {.flags = 4, .name = "Int64Value", .type = &int64Type, OX_GETTER(CursorFieldInt64ValueGetter),
     OX_SETTER(CursorFieldInt64ValueSetter)},
    {.flags = 4, .name = "CurrencyValue", .type = &currencyType, OX_GETTER(CursorFieldCurrencyValueGetter),
     OX_SETTER(CursorFieldCurrencyValueSetter)},
    {.flags = 5, .name = "NativeValue", .type = &stringType, OX_GETTER(cursorFieldNativeValueGetter)},
    {.flags = 4, .name = "DateValue", .type = nullptr, OX_GETTER(cursorFieldDateValueGetter),
     OX_SETTER(cursorFieldDateValueSetter)},
    {.flags = 4, .name = "MacPictValue", .type = nullptr, OX_GETTER(cursorFieldMactPictGetter),
     OX_SETTER(cursorFieldMactPictSetter)},
    {.flags = 4, .name = "JPEGValue", .type = nullptr, OX_GETTER(cursorFieldJPEGGetter), OX_SETTER(cursorFieldJPEGSetter)},
    {.flags = 4, .name = "BooleanValue", .type = &booleanType, OX_GETTER(CursorFieldBooleanValueGetter),
     OX_SETTER(CursorFieldBooleanValueSetter)},
    {.flags = 4, .name = "Value", .type = nullptr, OX_GETTER(CursorFieldValueGetter), OX_SETTER(CursorFieldValueSetter)},
};

MethodRow sFieldMethods[] = {
    {.name = "getString", .returnType = &stringType, .method = OX_IMPL(databaseCursorFieldGetString), .flags = 4},
    {.name = "setString", OX_PARAMS(sSetStringParams), .method = OX_IMPL(databaseCursorFieldSetString), .flags = 4},
    {.name = "Operator_Convert", .returnType = nullptr, .method = OX_IMPL(CursorFieldConvertToDate), .flags = 4},
    {.name = "Operator_Convert", .returnType = &stringType, .method = OX_IMPL(CursorFieldConvertToString), .flags = 4},
    {.name = "Operator_Convert", .returnType = &integerType, .method = OX_IMPL(CursorFieldConvertToInteger), .flags = 4},
    {.name = "Operator_Convert", .returnType = &int64Type, .method = OX_IMPL(CursorFieldConvertToInt64), .flags = 4},
    {.name = "Operator_Convert", .returnType = &doubleType, .method = OX_IMPL(CursorFieldConvertToDouble), .flags = 4},
    {.name = "Operator_Convert", .returnType = &booleanType, .method = OX_IMPL(CursorFieldConvertToBoolean), .flags = 4},
};

// ---- DatabaseRecord

ParamRow sColumnParams[] = {{.name = "Name", .parameterType = &stringType}};
ParamRow sIndStringParams[] = {{.name = "v", .parameterType = &integerType}};

#define OX_COLUMN(label, type, readFunction, writeFunction)                                     \
    {.name = label, .returnType = type, OX_PARAMS(sColumnParams), .method = OX_IMPL(readFunction), \
     .setter = OX_IMPL(writeFunction), .flags = 4}
MethodRow sRecordMethods[] = {
    OX_COLUMN("Column", &stringType, getDatabaseRecordColumn, setDatabaseRecordColumn),
    OX_COLUMN("DoubleColumn", &doubleType, getDatabaseRecordDoubleColumn, setDatabaseRecordDoubleColumn),
    OX_COLUMN("IntegerColumn", &integerType, getDatabaseRecordIntegerColumn, setDatabaseRecordIntegerColumn),
    OX_COLUMN("Int64Column", &int64Type, GetDatabaseRecordInt64Column, SetDatabaseRecordInt64Column),
    OX_COLUMN("CurrencyColumn", &currencyType, GetDatabaseRecordCurrencyColumn, SetDatabaseRecordCurrencyColumn),
    OX_COLUMN("DateColumn", nullptr, getDatabaseRecordDateColumn, setDatabaseRecordDateColumn),
    OX_COLUMN("MacPictColumn", nullptr, getDatabaseRecordMacPictColumn, setDatabaseRecordMacPictColumn),
    OX_COLUMN("JPEGColumn", nullptr, getDatabaseRecordJPEGColumn, setDatabaseRecordJPEGColumn),
    OX_COLUMN("BlobColumn", &stringType, GetDatabaseRecordBlobColumn, SetDatabaseRecordBlobColumn),
    OX_COLUMN("BooleanColumn", &booleanType, GetDatabaseRecordBooleanColumn, SetDatabaseRecordBooleanColumn),
    {.name = "FieldCount", .returnType = &integerType, .method = OX_IMPL(getDatabaseRecordFieldCount), .flags = 4},
    {.name = "getIndString", .returnType = &stringType, OX_PARAMS(sIndStringParams),
     .method = OX_IMPL(getDatabaseRecordIndString), .flags = 4},
};
#undef OX_COLUMN

// ---- ScrollableCursor

ParamRow sScrollableParams[] = {{.name = "cursor", .parameterType = nullptr}};
ParamRow sGetRowParams[] = {{.name = "v", .parameterType = &integerType}};

MethodRow sScrollableMethods[] = {
    {.name = "Constructor", OX_PARAMS(sScrollableParams), .method = OX_IMPL(scrollableCursorConstructor), .flags = 4},
    {.name = "GetCount", .returnType = &integerType, .method = OX_IMPL(scrollableCursorGetCount), .flags = 4},
    {.name = "GetRow", .returnType = nullptr, OX_PARAMS(sGetRowParams), .method = OX_IMPL(scrollableCursorGetRow),
     .flags = 4},
};

// Rows that name the classes of this file, or the Date class.
void ResolveDatabaseTypes()
{
    const PropertyType* recordSet = DatabaseRecordSetClass();
    sDatabaseMethods[1].returnType = recordSet;
    sDatabaseMethods[3].returnType = recordSet;
    sDatabaseMethods[4].returnType = recordSet;
    sDatabaseMethods[5].returnType = recordSet;
    sInsertParams[1].parameterType = DatabaseRecordClass();
}

void ResolveCursorTypes()
{
    sCursorMethods[1].returnType = DatabaseCursorFieldClass();
    sCursorMethods[2].returnType = DatabaseCursorFieldClass();
}

// The Picture rows stay out while the Picture class is not part of the build.
void ResolveFieldTypes()
{
    sFieldProperties[7].type = DateClass();
    sFieldProperties[8].type = ClassTypeOr(GetClassServices().pictureClass);
    sFieldProperties[9].type = sFieldProperties[8].type;
    sFieldProperties[11].type = VariantClass();
    sFieldMethods[2].returnType = DateClass();
}

void ResolveRecordTypes()
{
    sRecordMethods[5].returnType = DateClass();
    sRecordMethods[6].returnType = ClassTypeOr(GetClassServices().pictureClass);
    sRecordMethods[7].returnType = sRecordMethods[6].returnType;
}

void ResolveScrollableTypes()
{
    sScrollableParams[0].parameterType = DatabaseRecordSetClass();
    sScrollableMethods[2].returnType = DatabaseRecordClass();
}

// The data-binding interfaces a class implements, those the control layer provides.
void AddInterfaces(ObjectDefinition& defn, std::initializer_list<ClassServices::Definition> entries)
{
    for (ClassServices::Definition entry : entries)
        if (ObjectDefinition* interface = DefinitionOf(entry)) addInterface(&defn, interface);
}

} // namespace

ObjectDefinition* DatabaseClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Database",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DatabaseObject),
                                     .initializer = OX_IMPL(DatabaseConstructor),
                                     .finalizer = OX_IMPL(databaseDestructor),
                                     .methods = sDatabaseMethods,
                                     .properties = sDatabaseProperties,
                                     .prepare = ResolveDatabaseTypes,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* DatabaseCursorDeprecatedClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "DatabaseCursor",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DatabaseCursorObject),
                                     .finalizer = OX_IMPL(databaseCursorDestructor),
                                     .methods = sCursorMethods,
                                     .properties = sCursorProperties,
                                     .prepare = ResolveCursorTypes,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* DatabaseRecordSetClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "RecordSet",
                                     .super = DatabaseCursorDeprecatedClass(),
                                     .objectSize = sizeof(DatabaseCursorObject),
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* DatabaseCursorFieldDeprecatedClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        ResolveFieldTypes();
        DefineClass(sDefinition, {
                                     .name = "DatabaseCursorField",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DatabaseFieldObject),
                                     .finalizer = OX_IMPL(databaseCursorFieldDestructor),
                                     .methods = sFieldMethods,
                                     .properties = KeepResolvedRows(sFieldProperties),
                                     .consoleSafe = true,
                                 });
        AddInterfaces(sDefinition, {GetClassServices().stringProviderInterface});
    }
    return &sDefinition;
}

ObjectDefinition* DatabaseCursorFieldClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "DatabaseField",
                                     .super = DatabaseCursorFieldDeprecatedClass(),
                                     .objectSize = sizeof(DatabaseFieldObject),
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* DatabaseRecordClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        ResolveRecordTypes();
        DefineClass(sDefinition, {
                                     .name = "DatabaseRecord",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DatabaseRecordObject),
                                     .finalizer = OX_IMPL(databaseRecordDestructor),
                                     .methods = KeepResolvedRows(sRecordMethods),
                                     .consoleSafe = true,
                                 });
        AddInterfaces(sDefinition, {GetClassServices().tupleInterface});
    }
    return &sDefinition;
}

ObjectDefinition* ScrollableCursorClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "ScrollableCursor",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ScrollableCursorObject),
                                     .finalizer = OX_IMPL(scrollableCursorDestructor),
                                     .methods = sScrollableMethods,
                                     .prepare = ResolveScrollableTypes,
                                     .consoleSafe = true,
                                 });
        AddInterfaces(sDefinition, {GetClassServices().listDataProviderInterface});
    }
    return &sDefinition;
}

void CreateDatabaseClasses()
{
    for (ObjectDefinition* defn : {DatabaseClass(), DatabaseCursorDeprecatedClass(), DatabaseCursorFieldDeprecatedClass(),
                                   DatabaseRecordSetClass(), DatabaseCursorFieldClass(), DatabaseRecordClass(),
                                   ScrollableCursorClass()})
        addIntrinsicClass(defn);
}
