// The members of ResourceFork over the Resource Manager. A positive
// reference number works on that file alone (made current for the call, the
// previous current file restored); 0 works on the whole chain; -1 is closed
// and answers the empty result.
#include <ombrix/resourceforks.h>

#include <cstring>
#include <map>
#include <string>

#include "core/startup/Startup.h"
#include "files/folderitems/FileTypes.h"
#include "files/resources/ForkShutdown.h"
#include "files/resources/ResourceForkObject.h"
#include "files/resources/ResourceMediaServices.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "text/String.h"

namespace carbon = platform::carbon;

namespace {

constexpr carbon::OSType kPICT = carbon::FourCharCode("PICT");
constexpr carbon::OSType kSound = carbon::FourCharCode("snd ");
constexpr carbon::OSType kWave = carbon::FourCharCode("WAVE");

int16_t FileOf(RuntimeObject* fork) { return fork ? ResourceForkFields(fork)->resourceFile : -1; }

// Makes the fork's file current while it lives; Valid() is false when that
// file is not open (any more).
class FileScope {
public:
    explicit FileScope(int16_t file) : mSaved(carbon::CurResFile()), mFile(file)
    {
        if (file > 0) carbon::UseResFile(file);
    }
    ~FileScope() { carbon::UseResFile(mSaved); }
    bool Valid() const { return mFile == 0 || (mFile > 0 && carbon::CurResFile() == mFile); }

private:
    carbon::ResFileRefNum mSaved;
    int16_t mFile;
};

// Resource loading off while it lives, on again afterwards.
class LoadingOff {
public:
    LoadingOff() { carbon::SetResLoad(false); }
    ~LoadingOff() { carbon::SetResLoad(true); }
};

// ---- The numbers GetHandle gives: the handle with the resource it was.

struct HeldHandle {
    carbon::Handle handle;
    carbon::ResFileRefNum file;
    carbon::OSType type;
    carbon::ResID id;
};

struct HandleTable {
    std::map<int32_t, HeldHandle> held;
    int32_t last = 0;
};

HandleTable& Held()
{
    static HandleTable table;
    return table;
}

bool IsHeld(carbon::Handle handle)
{
    for (const auto& [number, entry] : Held().held)
        if (entry.handle == handle) return true;
    return false;
}

// Whether the handle is still the resource it was when it was taken.
bool StillResource(const HeldHandle& entry)
{
    if (carbon::HomeResFile(entry.handle) != entry.file) return false;
    carbon::OSType type = 0;
    carbon::ResID id = 0;
    carbon::GetResInfo(entry.handle, &id, &type, nullptr);
    return type == entry.type && id == entry.id;
}

void ForgetHeld(carbon::Handle handle)
{
    std::erase_if(Held().held, [handle](const auto& item) { return item.second.handle == handle; });
}

void ForgetHeldOfFile(int16_t file)
{
    std::erase_if(Held().held, [file](const auto& item) { return item.second.file == file; });
}

// Gives a handle this code looked up back, unless GetHandle holds it.
void Release(carbon::Handle handle)
{
    if (handle && !IsHeld(handle)) carbon::ReleaseResource(handle);
}

std::string Bytes(stringStorage* text)
{
    const string s(text);
    return std::string(s.CString(), size_t(s.Length()));
}

// A length-prefixed name of at most 255 bytes.
std::string PascalName(stringStorage* name)
{
    std::string bytes = Bytes(name);
    if (bytes.size() > 255) bytes.resize(255);
    bytes.insert(bytes.begin(), char(uint8_t(bytes.size())));
    return bytes;
}

const uint8_t* PString(const std::string& pascal) { return reinterpret_cast<const uint8_t*>(pascal.data()); }

stringStorage* NewString(const void* bytes, size_t length, uint32_t encoding)
{
    return string::FromBytes(bytes, length, encoding).ExtractStringStorage();
}

// The resource by ID: in the file alone, or the chain for 0.
carbon::Handle Lookup(int16_t file, carbon::OSType type, int32_t id)
{
    return file > 0 ? carbon::Get1Resource(type, carbon::ResID(id)) : carbon::GetResource(type, carbon::ResID(id));
}

stringStorage* CopyOf(carbon::Handle handle)
{
    carbon::HLock(handle);
    stringStorage* result = NewString(*handle, size_t(carbon::GetHandleSize(handle)), kEncodingUnknown);
    carbon::HUnlock(handle);
    Release(handle);
    return result;
}

// Removes the resource of the type and ID from this file (steps shared by
// RemoveResource, AddResource and AddPicture).
void RemoveFromFile(RuntimeObject* fork, carbon::OSType type, int32_t id)
{
    const int16_t file = FileOf(fork);
    if (file <= 0) return;
    FileScope scope(file);
    if (!scope.Valid()) return;
    carbon::Handle handle;
    {
        LoadingOff off;
        handle = carbon::Get1Resource(type, carbon::ResID(id));
    }
    if (!handle) return;
    ResourceForkFields(fork)->modified = 1;
    carbon::SetResAttrs(handle, carbon::ResAttributes(carbon::GetResAttrs(handle) & ~carbon::resProtected));
    carbon::RemoveResource(handle);
    if (carbon::ResError() != carbon::noErr) return;
    ForgetHeld(handle);
    carbon::DisposeHandle(handle);
}

// Adds the handle as a resource of this file, writes and releases it; the
// handle is disposed of when it cannot be added.
void AddToFile(RuntimeObject* fork, carbon::Handle handle, carbon::OSType type, int32_t id, stringStorage* name)
{
    ResourceForkFields(fork)->modified = 1;
    FileScope scope(FileOf(fork));
    const std::string pascal = PascalName(name);
    if (scope.Valid()) carbon::AddResource(handle, type, carbon::ResID(id), PString(pascal));
    if (!scope.Valid() || carbon::ResError() != carbon::noErr) {
        carbon::DisposeHandle(handle);
        return;
    }
    carbon::WriteResource(handle);
    carbon::ReleaseResource(handle);
}

bool GetAttribute(RuntimeObject* fork, stringStorage* type, int32_t id, uint8_t mask)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return false;
    // Through the chain that starts at this file.
    FileScope scope(file);
    if (!scope.Valid()) return false;
    carbon::Handle handle;
    {
        LoadingOff off;
        handle = carbon::GetResource(ResourceTypeCode(type), carbon::ResID(id));
    }
    if (!handle) return false;
    const bool set = (carbon::GetResAttrs(handle) & mask) != 0;
    Release(handle);
    return set;
}

void SetAttribute(RuntimeObject* fork, stringStorage* type, int32_t id, uint8_t mask, bool value)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return;
    FileScope scope(file);
    if (!scope.Valid()) return;
    carbon::Handle handle;
    {
        LoadingOff off;
        handle = Lookup(file, ResourceTypeCode(type), id);
    }
    if (!handle) return;
    const carbon::ResAttributes attributes = carbon::GetResAttrs(handle);
    carbon::SetResAttrs(handle, carbon::ResAttributes(value ? attributes | mask : attributes & ~mask));
    Release(handle);
}

// A Picture through the graphics entry; the resource is detached for it.
RuntimeObject* PictureOf(carbon::Handle handle)
{
    auto make = GetResourceMediaServices().pictureFromPICT;
    if (!handle) return nullptr;
    if (!make || IsHeld(handle)) {
        Release(handle);
        return nullptr;
    }
    carbon::DetachResource(handle);
    if (carbon::ResError() != carbon::noErr) return nullptr;
    return make(handle);
}

} // namespace

uint32_t ResourceTypeCode(stringStorage* type) { return StringToMacType(string(type)); }

extern "C" OMBRIX_API void ResourceForkDestructor(RuntimeObject* fork) { resourceForkClose(fork); }

extern "C" OMBRIX_API int32_t resourceForkTypeCount(RuntimeObject* fork)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return 0;
    FileScope scope(file);
    if (!scope.Valid()) return 0;
    return file > 0 ? carbon::Count1Types() : carbon::CountTypes();
}

extern "C" OMBRIX_API void resourceForkClose(RuntimeObject* fork)
{
    if (!fork) return;
    ResourceForkObject* fields = ResourceForkFields(fork);
    if (fields->resourceFile < 1 || fields->resourceFile == gApplResFile) return;
    if (fields->modified) carbon::UpdateResFile(fields->resourceFile);
    ForgetHeldOfFile(fields->resourceFile);
    carbon::CloseResFile(fields->resourceFile);
    fields->resourceFile = -1;
    ForkClosed();
}

extern "C" OMBRIX_API stringStorage* resourceForkResourceType(RuntimeObject* fork, int32_t index)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    carbon::OSType type = 0;
    FileScope scope(file);
    if (scope.Valid() && index >= 0 && index < 0x7FFF) {
        if (file > 0)
            carbon::Get1IndType(type, int16_t(index + 1));
        else
            carbon::GetIndType(type, int16_t(index + 1));
    }
    const uint8_t bytes[4] = {uint8_t(type >> 24), uint8_t(type >> 16), uint8_t(type >> 8), uint8_t(type)};
    return NewString(bytes, 4, kEncodingUnknown);
}

extern "C" OMBRIX_API stringStorage* resourceForkGetResource(RuntimeObject* fork, stringStorage* type, int32_t id)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    FileScope scope(file);
    if (!scope.Valid()) return nullptr;
    carbon::Handle handle = Lookup(file, ResourceTypeCode(type), id);
    return handle ? CopyOf(handle) : nullptr;
}

extern "C" OMBRIX_API stringStorage* resourceForkGetNamedResource(RuntimeObject* fork, stringStorage* type,
                                                                   stringStorage* name)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    FileScope scope(file);
    if (!scope.Valid()) return nullptr;
    const std::string pascal = PascalName(name);
    const carbon::OSType code = ResourceTypeCode(type);
    carbon::Handle handle =
        file > 0 ? carbon::Get1NamedResource(code, PString(pascal)) : carbon::GetNamedResource(code, PString(pascal));
    return handle ? CopyOf(handle) : nullptr;
}

extern "C" OMBRIX_API int32_t resourceForkResourceCount(RuntimeObject* fork, stringStorage* type)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return 0;
    FileScope scope(file);
    if (!scope.Valid()) return 0;
    const carbon::OSType code = ResourceTypeCode(type);
    return file > 0 ? carbon::Count1Resources(code) : carbon::CountResources(code);
}

namespace {
carbon::Handle AtPosition(int16_t file, stringStorage* type, int32_t index)
{
    if (index < 0 || index >= 0x7FFF) return nullptr;
    LoadingOff off;
    const carbon::OSType code = ResourceTypeCode(type);
    return file > 0 ? carbon::Get1IndResource(code, int16_t(index + 1)) : carbon::GetIndResource(code, int16_t(index + 1));
}
} // namespace

extern "C" OMBRIX_API int32_t resourceForkResourceID(RuntimeObject* fork, stringStorage* type, int32_t index)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return 0;
    FileScope scope(file);
    if (!scope.Valid()) return 0;
    carbon::Handle handle = AtPosition(file, type, index);
    if (!handle) return 0;
    carbon::ResID id = 0;
    carbon::GetResInfo(handle, &id, nullptr, nullptr);
    return id;
}

extern "C" OMBRIX_API stringStorage* resourceForkResourceName(RuntimeObject* fork, stringStorage* type, int32_t index)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    FileScope scope(file);
    if (!scope.Valid()) return nullptr;
    carbon::Handle handle = AtPosition(file, type, index);
    if (!handle) return nullptr;
    uint8_t name[256] = {};
    carbon::GetResInfo(handle, nullptr, nullptr, name);
    return NewString(name + 1, name[0], kEncodingASCII);
}

extern "C" OMBRIX_API void resourceForkAddResource(RuntimeObject* fork, stringStorage* data, stringStorage* type,
                                                   int32_t id, stringStorage* name)
{
    if (FileOf(fork) <= 0) return;
    const carbon::OSType code = ResourceTypeCode(type);
    RemoveFromFile(fork, code, id);
    const string bytes(data);
    carbon::Handle handle = carbon::NewHandle(bytes.Length());
    if (!handle) return;
    if (bytes.Length() > 0) std::memcpy(*handle, bytes.CString(), size_t(bytes.Length()));
    AddToFile(fork, handle, code, id, name);
}

extern "C" OMBRIX_API void resourceForkRemoveResource(RuntimeObject* fork, stringStorage* type, int32_t id)
{
    RemoveFromFile(fork, ResourceTypeCode(type), id);
}

extern "C" OMBRIX_API void resourceForkAddPicture(RuntimeObject* fork, RuntimeObject* picture, int32_t id,
                                                  stringStorage* name)
{
    if (FileOf(fork) <= 0) return;
    RemoveFromFile(fork, kPICT, id);
    auto toPICT = GetResourceMediaServices().pictureToPICT;
    if (!picture || !toPICT) return;
    if (carbon::Handle handle = toPICT(picture)) AddToFile(fork, handle, kPICT, id, name);
}

extern "C" OMBRIX_API RuntimeObject* resourceForkGetPicture(RuntimeObject* fork, int32_t id)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    FileScope scope(file);
    return scope.Valid() ? PictureOf(Lookup(file, kPICT, id)) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* resourceForkGetNamedPicture(RuntimeObject* fork, stringStorage* name)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    FileScope scope(file);
    if (!scope.Valid()) return nullptr;
    const std::string pascal = PascalName(name);
    return PictureOf(file > 0 ? carbon::Get1NamedResource(kPICT, PString(pascal))
                              : carbon::GetNamedResource(kPICT, PString(pascal)));
}

extern "C" OMBRIX_API RuntimeObject* resourceForkGetCicn(RuntimeObject* fork, int32_t id)
{
    const int16_t file = FileOf(fork);
    auto make = GetResourceMediaServices().pictureFromColorIcon;
    if (file < 0 || !make) return nullptr;
    FileScope scope(file);
    return scope.Valid() ? make(int16_t(id)) : nullptr;
}

namespace {
RuntimeObject* IconSuite(RuntimeObject* fork, int32_t id, uint16_t selector)
{
    const int16_t file = FileOf(fork);
    auto make = GetResourceMediaServices().pictureFromIconSuite;
    if (file < 0 || !make) return nullptr;
    FileScope scope(file);
    return scope.Valid() ? make(int16_t(id), selector) : nullptr;
}
} // namespace

extern "C" OMBRIX_API RuntimeObject* resourceForkGetIcl(RuntimeObject* fork, int32_t id)
{
    return IconSuite(fork, id, 0x00FF);
}

extern "C" OMBRIX_API RuntimeObject* resourceForkGetIcs(RuntimeObject* fork, int32_t id)
{
    return IconSuite(fork, id, 0xFF00);
}

extern "C" OMBRIX_API RuntimeObject* resourceForkGetCursor(RuntimeObject*, int32_t) { return nullptr; }

extern "C" OMBRIX_API RuntimeObject* resourceForkGetSound(RuntimeObject* fork, int32_t id)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return nullptr;
    const ResourceMediaServices& media = GetResourceMediaServices();
    FileScope scope(file);
    if (!scope.Valid()) return nullptr;
    if (carbon::Handle sound = Lookup(file, kSound, id)) {
        if (!media.soundFromHandle || IsHeld(sound)) {
            Release(sound);
            return nullptr;
        }
        carbon::DetachResource(sound);
        return carbon::ResError() == carbon::noErr ? media.soundFromHandle(sound) : nullptr;
    }
    carbon::Handle wave;
    {
        LoadingOff off;
        wave = carbon::GetResource(kWave, carbon::ResID(id));  // the chain from this file
    }
    if (!wave) return nullptr;
    Release(wave);
    return media.soundFromResourceID ? media.soundFromResourceID(int16_t(id)) : nullptr;
}

extern "C" OMBRIX_API int32_t resourceForkGetHandle(RuntimeObject* fork, stringStorage* type, int32_t id)
{
    const int16_t file = FileOf(fork);
    if (file < 0) return 0;
    FileScope scope(file);
    if (!scope.Valid()) return 0;
    const carbon::OSType code = ResourceTypeCode(type);
    carbon::Handle handle = Lookup(file, code, id);
    if (!handle) return 0;
    HandleTable& table = Held();
    for (const auto& [number, entry] : table.held)
        if (entry.handle == handle) return number;
    // Numbers run upward from 1, skipping any still held after a wrap.
    do table.last = table.last == INT32_MAX ? 1 : table.last + 1;
    while (table.held.count(table.last));
    table.held[table.last] = HeldHandle{handle, carbon::HomeResFile(handle), code, carbon::ResID(id)};
    return table.last;
}

extern "C" OMBRIX_API void resourceForkReleaseHandle(RuntimeObject*, int32_t number)
{
    HandleTable& table = Held();
    auto found = table.held.find(number);
    if (found == table.held.end()) return;
    const HeldHandle entry = found->second;
    table.held.erase(found);
    if (StillResource(entry)) carbon::ReleaseResource(entry.handle);
}

#define OX_ATTRIBUTE(Name, mask)                                                                                  \
    extern "C" OMBRIX_API bool resourceForkGet##Name(RuntimeObject* fork, stringStorage* type, int32_t id)       \
    {                                                                                                             \
        return GetAttribute(fork, type, id, mask);                                                                \
    }                                                                                                             \
    extern "C" OMBRIX_API void resourceForkSet##Name(RuntimeObject* fork, stringStorage* type, int32_t id,       \
                                                     bool value)                                                  \
    {                                                                                                             \
        SetAttribute(fork, type, id, mask, value);                                                                \
    }
OX_ATTRIBUTE(Locked, carbon::resLocked)
OX_ATTRIBUTE(Protected, carbon::resProtected)
OX_ATTRIBUTE(Preload, carbon::resPreload)
OX_ATTRIBUTE(Purgeable, carbon::resPurgeable)
OX_ATTRIBUTE(SysHeap, carbon::resSysHeap)
#undef OX_ATTRIBUTE

extern "C" OMBRIX_API RuntimeObject* appResourceForkGetter(RuntimeObject*, intptr_t)
{
    return gApplResFile > 0 ? NewResourceFork(gApplResFile) : nullptr;
}
