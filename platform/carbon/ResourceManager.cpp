#include "platform/carbon/ResourceManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/FinderInfo.h"
#include "platform/carbon/ResourceForkLayout.h"

namespace platform::carbon {
namespace {

struct OpenFile;

// A resource of an open file. Its data is `data` until a changed handle is
// written; `handle` is the handle the Get calls answer, nil until one asks.
struct Resource {
    OpenFile* file = nullptr;
    OSType type = 0;
    ForkResource fork;
    Handle handle = nullptr;
    bool loaded = false;
};

struct OpenFile {
    ResFileRefNum number = 0;
    std::string path;
    bool isFork = false;    // a file's resource fork, not the application's resource file
    bool writable = false;
    bool changed = false;
    uint16_t fileAttributes = 0;
    std::vector<uint8_t> reserved;
    std::vector<std::unique_ptr<Resource>> resources;  // grouped by type, types in the fork's order
};

struct State {
    std::map<ResFileRefNum, std::unique_ptr<OpenFile>> files;
    std::vector<ResFileRefNum> opened;  // in the order of opening
    std::unordered_map<Handle, Resource*> handles;
    ResFileRefNum current = 0;
    ResFileRefNum lastNumber = 0;
    OSErr error = noErr;
    bool load = true;
};

State& Files()
{
    static State state;
    return state;
}

OSErr& Error() { return Files().error; }

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rbe");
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

OpenFile* FileOf(ResFileRefNum number)
{
    State& state = Files();
    auto found = state.files.find(number);
    return found == state.files.end() ? nullptr : found->second.get();
}

ResFileRefNum Register(std::unique_ptr<OpenFile> file)
{
    State& state = Files();
    const ResFileRefNum number = NextNumber(state);
    if (number == 0) return 0;
    file->number = number;
    for (auto& resource : file->resources) resource->file = file.get();
    state.files[number] = std::move(file);
    state.opened.push_back(number);
    state.current = number;
    return number;
}

// The chain: the current file, then the others from the most recently opened.
template <class Visit>
bool WalkChain(Visit visit)
{
    State& state = Files();
    if (OpenFile* current = FileOf(state.current))
        if (visit(*current)) return true;
    for (auto it = state.opened.rbegin(); it != state.opened.rend(); ++it)
        if (*it != state.current)
            if (visit(*state.files.at(*it))) return true;
    return false;
}

std::string_view PascalView(const uint8_t* name)
{
    return name ? std::string_view(reinterpret_cast<const char*>(name + 1), name[0]) : std::string_view();
}

// The resource's handle, made (and loaded, when loading is on) as needed.
Handle HandleOf(Resource& resource)
{
    State& state = Files();
    if (!resource.handle) {
        resource.handle = NewHandle(0);
        if (!resource.handle) {
            Error() = memFullErr;
            return nullptr;
        }
        state.handles[resource.handle] = &resource;
        resource.loaded = false;
    }
    if (state.load && !resource.loaded) {
        SetHandleSize(resource.handle, Size(resource.fork.data.size()));
        if (MemError() != noErr) {
            Error() = memFullErr;
            return nullptr;
        }
        if (!resource.fork.data.empty())
            std::memcpy(*resource.handle, resource.fork.data.data(), resource.fork.data.size());
        resource.loaded = true;
    }
    Error() = noErr;
    return resource.handle;
}

// The handle of a resource looked up, or nil with resNotFound.
Handle FoundHandle(Resource* resource)
{
    if (!resource) {
        Error() = resNotFound;
        return nullptr;
    }
    return HandleOf(*resource);
}

Resource* ResourceOf(Handle handle)
{
    State& state = Files();
    auto found = state.handles.find(handle);
    return found == state.handles.end() ? nullptr : found->second;
}

// The handle's resource for a call on it; nil, with resNotFound as the
// error, when the handle is no resource's.
Resource* ResourceForCall(Handle handle)
{
    Resource* resource = ResourceOf(handle);
    if (!resource) Error() = resNotFound;
    return resource;
}

void ForgetHandle(Resource& resource)
{
    if (resource.handle) Files().handles.erase(resource.handle);
    resource.handle = nullptr;
    resource.loaded = false;
}

Resource* FindIn(OpenFile& file, OSType type, auto&& matches)
{
    for (auto& resource : file.resources)
        if (resource->type == type && matches(*resource)) return resource.get();
    return nullptr;
}

std::vector<OSType> TypesOf(const OpenFile& file)
{
    std::vector<OSType> types;
    for (const auto& resource : file.resources)
        if (types.empty() || types.back() != resource->type)
            if (std::find(types.begin(), types.end(), resource->type) == types.end()) types.push_back(resource->type);
    return types;
}

int16_t CountOf(const OpenFile& file, OSType type)
{
    int count = 0;
    for (const auto& resource : file.resources) count += resource->type == type;
    return int16_t(count > 0x7FFF ? 0x7FFF : count);
}

Resource* IndexedIn(OpenFile& file, OSType type, int& index)
{
    for (auto& resource : file.resources)
        if (resource->type == type && --index == 0) return resource.get();
    return nullptr;
}

ResourceForkMap MapOf(const OpenFile& file)
{
    ResourceForkMap map;
    map.fileAttributes = file.fileAttributes;
    if (file.reserved.size() == map.reserved.size()) map.reserved = file.reserved;
    for (const OSType type : TypesOf(file)) {
        ForkType group{type, {}};
        for (const auto& resource : file.resources)
            if (resource->type == type) group.resources.push_back(resource->fork);
        map.types.push_back(std::move(group));
    }
    return map;
}

// Stores the fork bytes in the item's sidecar, with its Finder information.
OSErr StoreFork(const std::string& path, const std::vector<uint8_t>& fork)
{
    AppleDouble sidecar;
    const SidecarState state = ReadSidecar(path, sidecar);
    if (state == SidecarState::Foreign) return mapReadErr;
    FinderInfo info;
    ReadFinderInfo(path, info);
    const std::vector<uint8_t>* old = sidecar.Find(kEntryFinderInfo);
    std::vector<uint8_t> finder(info.bytes, info.bytes + sizeof info.bytes);
    if (old && old->size() > finder.size()) finder.insert(finder.end(), old->begin() + long(finder.size()), old->end());
    sidecar.Set(kEntryFinderInfo, std::move(finder));
    sidecar.Set(kEntryResourceFork, fork);
    return WriteSidecar(path, sidecar);
}

OSErr WriteBack(OpenFile& file)
{
    if (!file.isFork || !file.changed) return noErr;
    if (!file.writable) return permErr;
    for (auto& resource : file.resources) {
        if ((resource->fork.attributes & resChanged) && resource->handle && resource->loaded) {
            const Size size = GetHandleSize(resource->handle);
            resource->fork.data.assign(*resource->handle, *resource->handle + size);
        }
    }
    std::optional<std::vector<uint8_t>> bytes = MapOf(file).Build();
    if (!bytes) return addResFailed;
    if (OSErr err = StoreFork(file.path, *bytes)) return err;
    for (auto& resource : file.resources) resource->fork.attributes &= uint8_t(~resChanged);
    file.changed = false;
    return noErr;
}

bool CanWrite(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || (info.st_mode & 0222) == 0) return false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return access(path.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

} // namespace

ResFileRefNum FSOpenResourceFile(const std::string& path)
{
    State& state = Files();
    for (const auto& [number, file] : state.files) {
        if (!file->isFork && file->path == path) {
            state.current = number;
            return number;
        }
    }
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) return 0;
    std::optional<ResourceFileImage> image = ResourceFileImage::Parse(std::move(bytes));
    if (!image) return 0;
    auto file = std::make_unique<OpenFile>();
    file->path = path;
    // Grouped by type in the order types first appear; within a type the file's order.
    std::vector<OSType> order;
    for (size_t i = 0; i < image->Count(); ++i)
        if (std::find(order.begin(), order.end(), image->TypeAt(i)) == order.end()) order.push_back(image->TypeAt(i));
    for (const OSType type : order) {
        for (size_t i = 0; i < image->Count(); ++i) {
            if (image->TypeAt(i) != type) continue;
            auto resource = std::make_unique<Resource>();
            resource->type = type;
            resource->fork.id = image->IDAt(i);
            const std::span<const uint8_t> data = image->DataAt(i);
            resource->fork.data.assign(data.begin(), data.end());
            file->resources.push_back(std::move(resource));
        }
    }
    return Register(std::move(file));
}

ResFileRefNum FSpOpenResFile(const FSSpec& spec, int8_t permission)
{
    State& state = Files();
    const std::string path = PathFromFSSpec(spec);
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Error() = fnfErr;
        return -1;
    }
    const bool wantsWrite = permission == fsWrPerm || permission == fsRdWrPerm;
    for (const auto& [number, file] : state.files) {
        if (file->isFork && file->path == path) {
            if (wantsWrite && !file->writable) {
                Error() = permErr;
                return -1;
            }
            state.current = number;
            Error() = noErr;
            return number;
        }
    }
    AppleDouble sidecar;
    const SidecarState sidecarState = ReadSidecar(path, sidecar);
    if (sidecarState == SidecarState::Foreign) {
        Error() = mapReadErr;
        return -1;
    }
    const std::vector<uint8_t>* bytes = sidecar.Find(kEntryResourceFork);
    if (sidecarState == SidecarState::Missing || !bytes || bytes->empty()) {
        Error() = eofErr;
        return -1;
    }
    std::optional<ResourceForkMap> map = ResourceForkMap::Parse(*bytes);
    if (!map) {
        Error() = mapReadErr;
        return -1;
    }
    const bool writable = permission != fsRdPerm && CanWrite(path);
    if (wantsWrite && !writable) {
        Error() = permErr;
        return -1;
    }
    auto file = std::make_unique<OpenFile>();
    file->path = path;
    file->isFork = true;
    file->writable = writable;
    file->fileAttributes = map->fileAttributes;
    file->reserved = map->reserved;
    for (ForkType& type : map->types) {
        for (ForkResource& fork : type.resources) {
            auto resource = std::make_unique<Resource>();
            resource->type = type.type;
            resource->fork = std::move(fork);
            file->resources.push_back(std::move(resource));
        }
    }
    const ResFileRefNum number = Register(std::move(file));
    Error() = number ? noErr : tmfoErr;
    return number ? number : -1;
}

void FSpCreateResFile(const FSSpec& spec, OSType creator, OSType type, int16_t script)
{
    const std::string path = PathFromFSSpec(spec);
    if (path.empty()) {
        Error() = dirNFErr;
        return;
    }
    for (const auto& [number, file] : Files().files) {
        if (file->isFork && file->path == path) {
            Error() = fBsyErr;  // replacing an open fork would lose it under its holder
            return;
        }
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (OSErr err = FSpCreate(spec, creator, type, script); err != noErr && err != dupFNErr) {
            Error() = err;
            return;
        }
    } else if (!S_ISREG(info.st_mode)) {
        Error() = notAFileErr;
        return;
    }
    if (!CanWrite(path)) {
        Error() = permErr;
        return;
    }
    std::optional<std::vector<uint8_t>> empty = ResourceForkMap{}.Build();
    Error() = StoreFork(path, *empty);
    if (Error() == mapReadErr) Error() = dupFNErr;  // a "._name" that is not ours stays
}

void UpdateResFile(ResFileRefNum number)
{
    OpenFile* file = FileOf(number);
    if (!file) {
        Error() = resFNotFound;
        return;
    }
    Error() = WriteBack(*file);
}

void UpdateAllResFiles()
{
    for (auto& [number, file] : Files().files)
        if (OSErr err = WriteBack(*file)) Error() = err;
}

int CountOpenForks()
{
    int count = 0;
    for (const auto& [number, file] : Files().files) count += file->isFork;
    return count;
}

void CloseResFile(ResFileRefNum number)
{
    State& state = Files();
    OpenFile* file = FileOf(number);
    if (!file) return;
    Error() = WriteBack(*file);
    for (auto& resource : file->resources) {
        if (resource->handle) {
            Handle handle = resource->handle;
            ForgetHandle(*resource);
            DisposeHandle(handle);
        }
    }
    std::erase(state.opened, number);
    state.files.erase(number);
    if (state.current == number) state.current = 0;
}

ResFileRefNum CurResFile() { return Files().current; }

void UseResFile(ResFileRefNum file)
{
    State& state = Files();
    if (file == 0 || state.files.count(file)) {
        state.current = file;
        Error() = noErr;
    } else {
        Error() = resFNotFound;
    }
}

OSErr ResError() { return Files().error; }

void SetResLoad(bool load) { Files().load = load; }
bool GetResLoad() { return Files().load; }

int16_t Count1Types()
{
    OpenFile* file = FileOf(Files().current);
    Error() = noErr;
    return file ? int16_t(TypesOf(*file).size()) : 0;
}

namespace {
std::vector<OSType> ChainTypes()
{
    std::vector<OSType> types;
    WalkChain([&](OpenFile& file) {
        for (const OSType type : TypesOf(file))
            if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
        return false;
    });
    return types;
}
} // namespace

int16_t CountTypes()
{
    Error() = noErr;
    return int16_t(ChainTypes().size());
}

void Get1IndType(OSType& type, int16_t index)
{
    type = 0;
    OpenFile* file = FileOf(Files().current);
    if (!file) return;
    const std::vector<OSType> types = TypesOf(*file);
    if (index >= 1 && size_t(index) <= types.size()) type = types[size_t(index - 1)];
}

void GetIndType(OSType& type, int16_t index)
{
    const std::vector<OSType> types = ChainTypes();
    type = index >= 1 && size_t(index) <= types.size() ? types[size_t(index - 1)] : 0;
}

int16_t Count1Resources(OSType type)
{
    OpenFile* file = FileOf(Files().current);
    Error() = noErr;
    return file ? CountOf(*file, type) : 0;
}

int16_t CountResources(OSType type)
{
    int count = 0;
    WalkChain([&](OpenFile& file) {
        count += CountOf(file, type);
        return false;
    });
    Error() = noErr;
    return int16_t(count > 0x7FFF ? 0x7FFF : count);
}

Handle Get1IndResource(OSType type, int16_t index)
{
    OpenFile* file = FileOf(Files().current);
    int left = index;
    Resource* resource = file && index >= 1 ? IndexedIn(*file, type, left) : nullptr;
    return FoundHandle(resource);
}

Handle GetIndResource(OSType type, int16_t index)
{
    Resource* found = nullptr;
    int left = index;
    if (index >= 1) WalkChain([&](OpenFile& file) { return (found = IndexedIn(file, type, left)) != nullptr; });
    return FoundHandle(found);
}

Handle Get1Resource(OSType type, ResID id)
{
    OpenFile* file = FileOf(Files().current);
    Resource* resource = file ? FindIn(*file, type, [id](const Resource& r) { return r.fork.id == id; }) : nullptr;
    return FoundHandle(resource);
}

Handle GetResource(OSType type, ResID id)
{
    Resource* found = nullptr;
    WalkChain([&](OpenFile& file) {
        return (found = FindIn(file, type, [id](const Resource& r) { return r.fork.id == id; })) != nullptr;
    });
    return FoundHandle(found);
}

Handle Get1NamedResource(OSType type, const uint8_t* name)
{
    const std::string_view wanted = PascalView(name);
    OpenFile* file = FileOf(Files().current);
    Resource* resource =
        file ? FindIn(*file, type, [&](const Resource& r) { return r.fork.hasName && r.fork.name == wanted; }) : nullptr;
    return FoundHandle(resource);
}

Handle GetNamedResource(OSType type, const uint8_t* name)
{
    const std::string_view wanted = PascalView(name);
    Resource* found = nullptr;
    WalkChain([&](OpenFile& file) {
        found = FindIn(file, type, [&](const Resource& r) { return r.fork.hasName && r.fork.name == wanted; });
        return found != nullptr;
    });
    return FoundHandle(found);
}

void ReleaseResource(Handle handle)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    if (resource->fork.attributes & resChanged) {
        Error() = resAttrErr;
        return;
    }
    ForgetHandle(*resource);
    DisposeHandle(handle);
    Error() = noErr;
}

void DetachResource(Handle handle)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    if (resource->fork.attributes & resChanged) {
        Error() = resAttrErr;
        return;
    }
    if (!resource->loaded) LoadResource(handle);
    ForgetHandle(*resource);
    Error() = noErr;
}

void LoadResource(Handle handle)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    State& state = Files();
    const bool load = state.load;
    state.load = true;
    HandleOf(*resource);
    state.load = load;
}

void GetResInfo(Handle handle, ResID* id, OSType* type, uint8_t* name)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    if (id) *id = resource->fork.id;
    if (type) *type = resource->type;
    if (name) {
        const size_t length = resource->fork.hasName ? std::min<size_t>(resource->fork.name.size(), 255) : 0;
        name[0] = uint8_t(length);
        std::memcpy(name + 1, resource->fork.name.data(), length);
    }
    Error() = noErr;
}

ResAttributes GetResAttrs(Handle handle)
{
    Resource* resource = ResourceOf(handle);
    Error() = resource ? noErr : resNotFound;
    return resource ? ResAttributes(resource->fork.attributes) : 0;
}

void SetResAttrs(Handle handle, ResAttributes attributes)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    if (!resource->file->writable) {
        Error() = resAttrErr;
        return;
    }
    resource->fork.attributes =
        uint8_t((attributes & ~resChanged & 0xFF) | (resource->fork.attributes & resChanged));
    resource->file->changed = true;
    Error() = noErr;
}

ResFileRefNum HomeResFile(Handle handle)
{
    Resource* resource = ResourceOf(handle);
    Error() = resource ? noErr : resNotFound;
    return resource ? resource->file->number : -1;
}

void AddResource(Handle data, OSType type, ResID id, const uint8_t* name)
{
    OpenFile* file = FileOf(Files().current);
    if (!file || !file->writable || !data || ResourceOf(data)) {
        Error() = addResFailed;
        return;
    }
    auto resource = std::make_unique<Resource>();
    resource->file = file;
    resource->type = type;
    resource->fork.id = id;
    resource->fork.hasName = name != nullptr && name[0] > 0;
    resource->fork.name = std::string(PascalView(name));
    resource->fork.attributes = resChanged;
    const Size size = GetHandleSize(data);
    resource->fork.data.assign(*data, *data + size);
    // After the last resource of its type, or at the end for a new type.
    auto at = file->resources.end();
    for (auto it = file->resources.begin(); it != file->resources.end(); ++it)
        if ((*it)->type == type) at = it + 1;
    Resource* added = resource.get();
    at = file->resources.insert(at, std::move(resource));
    if (!MapOf(*file).FitsLayout()) {
        file->resources.erase(at);
        Error() = addResFailed;
        return;
    }
    added->handle = data;
    added->loaded = true;
    Files().handles[data] = added;
    file->changed = true;
    Error() = noErr;
}

void ChangedResource(Handle handle)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    if (!resource->file->writable) {
        Error() = resAttrErr;
        return;
    }
    resource->fork.attributes |= resChanged;
    resource->file->changed = true;
    Error() = noErr;
}

void WriteResource(Handle handle)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    if ((resource->fork.attributes & resChanged) && resource->loaded) {
        const Size size = GetHandleSize(handle);
        std::vector<uint8_t> data(*handle, *handle + size);
        std::swap(resource->fork.data, data);
        if (!MapOf(*resource->file).FitsLayout()) {
            std::swap(resource->fork.data, data);
            Error() = addResFailed;
            return;
        }
        resource->fork.attributes &= uint8_t(~resChanged);
        resource->file->changed = true;
    }
    Error() = noErr;
}

void RemoveResource(Handle handle)
{
    Resource* resource = ResourceForCall(handle);
    if (!resource) return;
    OpenFile* file = resource->file;
    if (!file->writable || (resource->fork.attributes & resProtected)) {
        Error() = rmvResFailed;
        return;
    }
    if (!resource->loaded) LoadResource(handle);
    ForgetHandle(*resource);
    std::erase_if(file->resources, [resource](const std::unique_ptr<Resource>& r) { return r.get() == resource; });
    file->changed = true;
    Error() = noErr;
}

bool GetFileResource(ResFileRefNum number, OSType type, ResID id, std::vector<uint8_t>& data)
{
    OpenFile* file = FileOf(number);
    if (!file) return false;
    Resource* resource = FindIn(*file, type, [id](const Resource& r) { return r.fork.id == id; });
    if (!resource) return false;
    if (resource->handle && resource->loaded && (resource->fork.attributes & resChanged))
        data.assign(*resource->handle, *resource->handle + GetHandleSize(resource->handle));
    else
        data = resource->fork.data;
    return true;
}

bool Get1Resource(OSType type, ResID id, std::vector<uint8_t>& data)
{
    return GetFileResource(Files().current, type, id, data);
}

bool GetResource(OSType type, ResID id, std::vector<uint8_t>& data)
{
    return WalkChain([&](OpenFile& file) { return GetFileResource(file.number, type, id, data); });
}

void CloseAllResourceFiles()
{
    State& state = Files();
    for (auto& [number, file] : state.files)
        for (auto& resource : file->resources)
            if (resource->handle) DisposeHandle(resource->handle);
    state.handles.clear();
    state.files.clear();
    state.opened.clear();
    state.current = 0;
    state.load = true;
    state.error = noErr;
}

} // namespace platform::carbon
