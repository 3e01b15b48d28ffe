#include "db/StoredRows.h"

bool WriteStoredValue(RandomAccessMechanism* store, const string& value)
{
    const int32_t length = int32_t(value.Length());
    const uint32_t encoding = length ? value.Encoding() : kEncodingASCII;
    return store->WriteEncodedInt(length) && store->WriteEncodedInt(int32_t(encoding)) &&
           (length == 0 || store->WriteData(value.CString(), uint32_t(length)));
}

bool ReadStoredRow(RandomAccessMechanism* store, int32_t columnCount, std::vector<string>& values)
{
    values.clear();
    if (columnCount < 0) return false;
    const uint64_t end = store->GetLength();
    for (int32_t c = 0; c < columnCount; ++c) {
        int32_t length = 0, encoding = 0;
        if (!store->ReadEncodedInt(length) || !store->ReadEncodedInt(encoding)) return false;
        const uint64_t at = store->GetPosition();
        if (length < 0 || at > end || uint64_t(length) > end - at) return false;
        string value;
        if (length > 0) {
            if (!value.AllocateBuffer(size_t(length))) return false;
            uint32_t read = 0;
            if (!store->ReadData(value.MutableChar(0), uint32_t(length), &read) || read != uint32_t(length)) return false;
            value.SetEncoding(uint32_t(encoding));
        }
        values.push_back(std::move(value));
    }
    return true;
}
