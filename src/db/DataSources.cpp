// Named data sources and the 'DBAS' resource that names one: how a Database
// is made from a name and a block of connect data.
#include <ombrix/database.h>

#include <cstdint>
#include <vector>

#include "core/util/StringMap.h"
#include "db/DatabaseClasses.h"
#include "db/DatabaseResource.h"
#include "platform/carbon/ResourceManager.h"

namespace {

StringMap<OMBRDataSourceConnect>& DataSources()
{
    static StringMap<OMBRDataSourceConnect> sSources;
    return sSources;
}

constexpr uint32_t kDatabaseResourceType = 0x44424153; // 'DBAS'

} // namespace

bool ParseDatabaseResource(const uint8_t* bytes, size_t size, DatabaseResource& out)
{
    auto readLength = [&](size_t& at, uint32_t& length) {
        if (size - at < 4) return false;
        length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        at += 4;
        return length <= size - at;
    };
    size_t at = 0;
    uint32_t nameLength = 0, dataLength = 0;
    if (!readLength(at, nameLength)) return false;
    out.name = bytes + at;
    out.nameLength = nameLength;
    at += nameLength;
    // The connect data's length is an int32 for the connect function.
    if (!readLength(at, dataLength) || dataLength > INT32_MAX) return false;
    out.data = bytes + at;
    out.dataLength = int32_t(dataLength);
    return true;
}

RuntimeObject* connectDatabase(const string& dataSource, const void* data, int32_t length)
{
    RuntimeObject* made = pluginConnectDatabase(dataSource.Storage(), data, length);
    if (made) DatabaseFields(made)->connected = 1;
    return made;
}

extern "C" {

OMBRIX_API void RegisterDataSource(stringStorage* name, OMBRDataSourceConnect connect)
{
    if (connect) DataSources().AddEntry(string(name), connect);
}

OMBRIX_API RuntimeObject* pluginConnectDatabase(stringStorage* name, const void* data, int32_t length)
{
    OMBRDataSourceConnect connect = nullptr;
    if (!DataSources().GetEntry(string(name), connect)) return nullptr;
    return connect(data, length);
}

OMBRIX_API RuntimeObject* RuntimeGetDatabaseFromResource(int16_t id)
{
    std::vector<uint8_t> bytes;
    if (!platform::carbon::GetResource(kDatabaseResourceType, id, bytes)) return nullptr;
    DatabaseResource resource;
    if (!ParseDatabaseResource(bytes.data(), bytes.size(), resource)) return nullptr;
    string name = string::FromBytes(resource.name, resource.nameLength, kEncodingMacRoman);
    return connectDatabase(name, resource.data, resource.dataLength);
}

} // extern "C"
