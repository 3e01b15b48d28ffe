#include "platform/carbon/ResourceManager.h"

#include <cstdio>
#include <map>
#include <memory>

namespace platform::carbon {
namespace {

struct OpenFile {
    std::string path;
    ResourceFileImage image;
};

struct State {
    std::map<ResFileRefNum, std::unique_ptr<OpenFile>> files;
    ResFileRefNum current = 0;
    ResFileRefNum lastNumber = 0;
};

State& Files()
{
    static State state;
    return state;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    uint8_t buffer[8192];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0) {
            ok = !std::ferror(file);
            break;
        }
        if (bytes.size() + n > kMaxResourceFileSize) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(file);
    return ok;
}

ResFileRefNum NextNumber(State& state)
{
    // Numbers run from 1 upward and are reused only after wrapping.
    for (int tries = 0; tries < 0x7FFF; ++tries) {
        state.lastNumber = ResFileRefNum(state.lastNumber == 0x7FFF ? 1 : state.lastNumber + 1);
        if (!state.files.count(state.lastNumber)) return state.lastNumber;
    }
    return 0;
}

} // namespace

ResFileRefNum FSOpenResourceFile(const std::string& path)
{
    State& state = Files();
    for (const auto& [number, file] : state.files) {
        if (file->path == path) {
            state.current = number;
            return number;
        }
    }
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) return 0;
    std::optional<ResourceFileImage> image = ResourceFileImage::Parse(std::move(bytes));
    if (!image) return 0;
    ResFileRefNum number = NextNumber(state);
    if (number == 0) return 0;
    state.files[number] = std::make_unique<OpenFile>(OpenFile{path, std::move(*image)});
    state.current = number;
    return number;
}

void CloseResFile(ResFileRefNum file)
{
    State& state = Files();
    if (!state.files.erase(file)) return;
    if (state.current == file) state.current = 0;
}

ResFileRefNum CurResFile() { return Files().current; }

void UseResFile(ResFileRefNum file)
{
    State& state = Files();
    if (file == 0 || state.files.count(file)) state.current = file;
}

bool GetFileResource(ResFileRefNum file, OSType type, ResID id, std::vector<uint8_t>& data)
{
    State& state = Files();
    auto found = state.files.find(file);
    if (found == state.files.end()) return false;
    std::optional<std::span<const uint8_t>> bytes = found->second->image.Find(type, id);
    if (!bytes) return false;
    data.assign(bytes->begin(), bytes->end());
    return true;
}

bool Get1Resource(OSType type, ResID id, std::vector<uint8_t>& data)
{
    return GetFileResource(Files().current, type, id, data);
}

bool GetResource(OSType type, ResID id, std::vector<uint8_t>& data)
{
    State& state = Files();
    if (state.current && GetFileResource(state.current, type, id, data)) return true;
    for (auto it = state.files.rbegin(); it != state.files.rend(); ++it)
        if (it->first != state.current && GetFileResource(it->first, type, id, data)) return true;
    return false;
}

void CloseAllResourceFiles()
{
    State& state = Files();
    state.files.clear();
    state.current = 0;
}

} // namespace platform::carbon
