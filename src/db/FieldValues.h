// Reading a column's value through the cursor definition: the value the
// engine hands out, checked against its type, released once read.
#pragma once

#include <ombrix/database.h>

#include "text/String.h"

// One value of the current row, released through releaseValue when it goes.
class EngineValue {
public:
    // Asks columnValue with the preferred type preset, unless the RecordSet
    // is at EOF or BOF, has no cursor or no columnValue slot.
    EngineValue(DatabaseCursorObject* recordSet, int32_t column, uint8_t preferred);
    ~EngineValue();
    EngineValue(const EngineValue&) = delete;
    EngineValue& operator=(const EngineValue&) = delete;

    // A value of a known type whose bytes are all there; type 0 and a value
    // that fails the check are no value.
    bool Present() const { return mType != kDBTypeNull; }
    uint8_t Type() const { return mType; }
    const void* Data() const { return mData; }
    int32_t Length() const { return mLength; }
    // The bytes of a text or binary value, encoding unknown; the engine's
    // string itself for type 18.
    string Bytes() const;
    // The value as a StringValue reads it.
    string Text() const;
    // A new variant of the value (one reference), nil for none.
    RuntimeObject* Variant() const;

private:
    DatabaseCursorObject* mRecordSet = nullptr;
    bool mAsked = false;
    void* mData = nullptr;
    uint8_t mType = kDBTypeNull;
    int32_t mLength = 0;
};

// The pending edit of the column, nil when there is none.
OMBRcursorUpdate* PendingEditOf(DatabaseCursorObject* recordSet, int32_t column);

// The column's value as StringValue reads it: a pending edit's text, else
// the engine's value as text; empty at EOF or BOF.
string FieldStringValue(DatabaseCursorObject* recordSet, int32_t column);
