// The picture members of DatabaseField (MacPictValue, JPEGValue) and of
// DatabaseRecord (MacPictColumn, JPEGColumn): a column's bytes become a
// Picture and a Picture becomes bytes, in memory, through the pictures'
// entries (DatabasePictureServices.h).
#include <ombrix/database.h>

#include <cstdint>
#include <vector>

#include "core/exceptions/ExceptionClasses.h"
#include "db/DatabaseClasses.h"
#include "db/DatabasePictureServices.h"
#include "db/FieldValues.h"

namespace {

// The 24-bit bound that the refusal's message names.
constexpr size_t kMaxJPEGBytes = 0xFFFFFF;

const uint8_t* BytesOf(const string& text) { return reinterpret_cast<const uint8_t*>(text.CString()); }

// stringToMacPict: empty gives nil.
RuntimeObject* MacPictOf(const string& bytes)
{
    auto make = GetDatabasePictureServices().pictureFromPICT;
    if (!make || bytes.Length() == 0) return nullptr;
    return make(BytesOf(bytes), size_t(bytes.Length()));
}

// stringToJPEG: empty gives nil.
RuntimeObject* JPEGOf(const string& bytes)
{
    auto make = GetDatabasePictureServices().pictureFromJPEG;
    if (!make || bytes.Length() == 0) return nullptr;
    return make(BytesOf(bytes), size_t(bytes.Length()));
}

// macPictToString: empty for nil and for a picture without pixels.
string MacPictText(RuntimeObject* picture)
{
    auto convert = GetDatabasePictureServices().pictureToPICT;
    std::vector<uint8_t> bytes;
    if (!picture || !convert || !convert(picture, &bytes)) return string();
    return string::FromBytes(bytes.data(), bytes.size(), kEncodingUnknown);
}

// JPEGToString: false (after raising) for a JPEG beyond the bound.
bool JPEGText(RuntimeObject* picture, string& text)
{
    auto convert = GetDatabasePictureServices().pictureToJPEG;
    std::vector<uint8_t> bytes;
    text = string();
    if (!picture || !convert || !convert(picture, &bytes)) return true;
    if (bytes.size() > kMaxJPEGBytes) {
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                    "Cannot convert JPEGs that are larger than &hFFFFFF bytes long", 0);
        return false;
    }
    text = string::FromBytes(bytes.data(), bytes.size(), kEncodingUnknown);
    return true;
}

// The field's value as a picture: a pending edit's text, else the engine's
// bytes of one of the accepted types.
template <RuntimeObject* (*Make)(const string&)>
RuntimeObject* FieldPicture(RuntimeObject* object, bool jpeg)
{
    DatabaseFieldObject* field = FieldFields(object);
    DatabaseCursorObject* rs = field ? field->recordSet : nullptr;
    if (!rs || !rs->cursor || rs->eof || rs->bof || !rs->definition || !rs->definition->columnValue) return nullptr;
    if (OMBRcursorUpdate* edit = PendingEditOf(rs, field->column)) return Make(string(edit->value));
    EngineValue value(rs, field->column, kDBTypeNull);
    switch (value.Type()) {
    case kDBTypeText:
        if (!jpeg) return nullptr;
        [[fallthrough]];
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    case kDBTypeMacPICT:
    case kDBTypeString: return Make(value.Bytes());
    case kDBTypePICTOnly: return jpeg ? nullptr : Make(value.Bytes());
    default: return nullptr;
    }
}

} // namespace

extern "C" {

OMBRIX_API RuntimeObject* cursorFieldMactPictGetter(RuntimeObject* field, intptr_t)
{
    return FieldPicture<MacPictOf>(field, false);
}

OMBRIX_API void cursorFieldMactPictSetter(RuntimeObject* field, intptr_t, RuntimeObject* picture)
{
    if (!picture) return databaseCursorFieldSetString(field, nullptr);
    databaseCursorFieldSetString(field, MacPictText(picture).Storage());
}

OMBRIX_API RuntimeObject* cursorFieldJPEGGetter(RuntimeObject* field, intptr_t)
{
    return FieldPicture<JPEGOf>(field, true);
}

OMBRIX_API void cursorFieldJPEGSetter(RuntimeObject* field, intptr_t, RuntimeObject* picture)
{
    if (!picture) return databaseCursorFieldSetString(field, nullptr);
    string text;
    if (JPEGText(picture, text)) databaseCursorFieldSetString(field, text.Storage());
}

OMBRIX_API RuntimeObject* getDatabaseRecordMacPictColumn(RuntimeObject* record, stringStorage* name)
{
    return MacPictOf(string::Adopt(GetDatabaseRecordBlobColumn(record, name)));
}

OMBRIX_API void setDatabaseRecordMacPictColumn(RuntimeObject* record, stringStorage* name, RuntimeObject* picture)
{
    if (!picture) return;
    setDatabaseRecordColumnEx(record, name, MacPictText(picture).Storage(), kDBTypeText);
}

OMBRIX_API RuntimeObject* getDatabaseRecordJPEGColumn(RuntimeObject* record, stringStorage* name)
{
    return JPEGOf(string::Adopt(GetDatabaseRecordBlobColumn(record, name)));
}

OMBRIX_API void setDatabaseRecordJPEGColumn(RuntimeObject* record, stringStorage* name, RuntimeObject* picture)
{
    if (!picture) return;
    string text;
    if (JPEGText(picture, text)) setDatabaseRecordColumnEx(record, name, text.Storage(), kDBTypeText);
}

} // extern "C"
