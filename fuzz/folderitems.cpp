// The readers of outside data behind folder items: save information (the
// chunk walk, the path items' reader, and the Mac items' reader with its
// alias resolution), the file-type list read from a stream, file-URL
// decoding and filter iteration.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "files/FileHandle.h"
#include "files/FileStreams.h"
#include "files/folderitems/FileTypes.h"
#include "files/folderitems/SaveInfo.h"
#include "files/mac/FolderItemImpMac.h"
#include "platform/carbon/Handles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    uint8_t mode = 0;
    std::vector<SaveInfoChunk> chunks;
    if (ParseSaveInfo(bytes, mode, chunks)) {
        size_t total = 6;
        for (const SaveInfoChunk& chunk : chunks) total += 6 + chunk.body.size();
        fuzz_support::Check(chunks.empty() || total <= bytes.size());
    }
    std::string path;
    const std::string base = "/a/b";
    ReadPathSaveInfo(bytes, &base, path);
    ReadPathSaveInfo(bytes, nullptr, path);
    const string info = string::FromBytes(data, size, kEncodingUnknown);
    std::unique_ptr<FolderItemImp> item(FolderItemImpMac::ConstructFromSaveInfoString(info, nullptr));

    // The same bytes as a stored file-type list.
    platform::carbon::Handle handle = platform::carbon::NewHandle(platform::carbon::Size(size));
    if (handle) {
        if (size) std::memcpy(*handle, data, size);
        FileHandle store;
        store.Open(handle);
        InputStream in(&store);
        LoadRuntimeFileTypes(&in);
        int entries = 0;
        for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next) ++entries;
        fuzz_support::Check(size_t(entries) <= size);
        ClearRuntimeFileTypes();
        platform::carbon::DisposeHandle(handle);
    }

    const string text = string::FromBytes(data, size, kEncodingUTF8);
    const string decoded = FolderItemImp::DecodeURL(text, ':');
    fuzz_support::Check(decoded.Length() <= text.Length());
    int position = 0, items = 0;
    string filterItem;
    while (iterateFilterList(text, position, filterItem)) {
        fuzz_support::Check(filterItem.Length() <= text.Length() && ++items <= int(size));
    }
    fileMatchesFilter(text, string("name.txt"), 0, 0x54455854);
    return 0;
}
