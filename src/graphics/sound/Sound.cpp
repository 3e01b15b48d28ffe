/*
 * Turns resources, handles and files into Sound objects and drives their playback. The resource
 * bytes live in a reference-counted SoundData, so an object, its clones and a pool player can
 * share one copy. A sound made from a resource ID stays empty until Play or PlayLooping calls
 * LoadData; one made from a handle or a file has its data from the start. Playback goes through
 * the sound pool, which knows a sound by its mSoundID, while pan and volume are kept here and
 * handed over with each play.
 */
#include "graphics/sound/Sound.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "files/folderitems/FolderItemImp.h"
#include "graphics/sound/SoundPool.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/PrivateTemporaryFolder.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/sound/SndResource.h"
#include "platform/sound/SoundFile.h"

namespace {

constexpr carbon::OSType kSndType = 0x736E6420;   // 'snd '
constexpr carbon::OSType kWaveType = 0x57415645;  // 'WAVE'
constexpr int kTemporaryWaveNames = 200;

// Nil when no handle can be allocated. An empty input skips the copy, since a vector without
// elements may give a null pointer.
carbon::Handle HandleOfBytes(const void* bytes, size_t length)
{
    carbon::Handle handle = carbon::NewHandle(carbon::Size(length));
    if (handle && length) std::memcpy(*handle, bytes, length);
    return handle;
}

} // namespace

// ---- SoundData

SoundData::SoundData(carbon::Handle handle) : mHandle(handle)
{
    // Locking keeps the block from moving, so the raw pointer that Samples takes from the handle
    // stays valid while it is parsed.
    if (mHandle) carbon::HLock(mHandle);
}

SoundData::~SoundData()
{
    if (mHandle) {
        carbon::HUnlock(mHandle);
        carbon::DisposeHandle(mHandle);
    }
}

// The destructor is private, so objects and players let go through here and never delete the data
// themselves. A call with the count already at zero is stopped by the check.
void SoundData::Release()
{
    if (!OX_CHECK_TEXT(mReferenceCount > 0, "mReferenceCount > 0")) return;
    if (--mReferenceCount == 0) delete this;
}

std::shared_ptr<const platform::sound::SampledSound> SoundData::Samples()
{
    if (!mDecoded) {
        // Set before parsing, so data that can't be parsed is tried once and later calls return
        // nil at once.
        mDecoded = true;
        if (mHandle && *mHandle) {
            auto parsed = platform::sound::ParseSndResource(reinterpret_cast<const uint8_t*>(*mHandle),
                                                            size_t(carbon::GetHandleSize(mHandle)));
            if (parsed) mSamples = std::make_shared<const platform::sound::SampledSound>(std::move(*parsed));
        }
    }
    return mSamples;
}

// ---- SoundImpMac

int32_t SoundImpMac::cNextSoundID = 1;

SoundImp* SoundImp::New() { return new SoundImpMac; }

// The ID is the key under which the pool finds this sound's player, so two implementations must
// not share one.
SoundImpMac::SoundImpMac() : mSoundID(cNextSoundID++) {}

// A player keeps its own reference to the data: a sound plays to its end
// after its object is gone.
SoundImpMac::~SoundImpMac()
{
    if (mData) mData->Release();
}

// Shares the data by taking another reference instead of copying the bytes. The clone gets an ID
// of its own from the constructor, so it can play alongside the original and be stopped
// separately.
SoundImp* SoundImpMac::Clone()
{
    auto* clone = new SoundImpMac;
    if (mData) {
        mData->Retain();
        clone->mData = mData;
    }
    clone->mPan = mPan;
    clone->mVolume = mVolume;
    return clone;
}

void SoundImpMac::SetHandle(carbon::Handle handle)
{
    if (mData) mData->Release();
    // A new SoundData starts with a count of one, and that one is this object's reference; no
    // Retain is needed.
    mData = handle ? new SoundData(handle) : nullptr;
}

void SoundImpMac::TakeDataFrom(SoundImpMac& other)
{
    if (mData) mData->Release();
    // The reference moves along with the pointer, so the count stays as it is. Clearing the
    // other's pointer keeps its destructor from releasing the same reference again.
    mData = other.mData;
    other.mData = nullptr;
}

bool SoundImpMac::LoadData()
{
    if (mData) return true;
    if (carbon::Handle sound = carbon::GetResource(kSndType, mResourceID)) {
        // Detached first, because SoundData disposes of its handle at the end and a handle still
        // owned by the resource map must not be disposed of that way.
        carbon::DetachResource(sound);
        SetHandle(sound);
        return mData != nullptr;
    }
    carbon::Handle wave = carbon::GetResource(kWaveType, mResourceID);
    if (!wave) return false;
    // The WAVE goes through a file of its own, as the file opener reads sounds.
    auto file = platform::carbon::CreateNumberedTemporaryFile("temp", ".wav", kTemporaryWaveNames);
    if (!file) {
        carbon::ReleaseResource(wave);
        return false;
    }
    const size_t length = size_t(carbon::GetHandleSize(wave));
    bool written = true;
    for (size_t done = 0; done < length;) {
        // One write may take fewer bytes than asked, so the loop goes on from the count done so
        // far. Zero or an error ends it, and the incomplete file is then not opened.
        const ssize_t n = write(file->fd, *wave + done, length - done);
        if (n <= 0) {
            written = false;
            break;
        }
        done += size_t(n);
    }
    close(file->fd);
    carbon::ReleaseResource(wave);
    if (written)
        if (RuntimeObject* other = OpenSoundFile(file->path)) {
            // The Sound object made by OpenSoundFile is just a carrier. Its data is taken before
            // the unlock, so destroying the carrier does not free it.
            if (auto* imp = dynamic_cast<SoundImpMac*>(AsSound(other)->mImp)) TakeDataFrom(*imp);
            RuntimeUnlockObject(other);
        }
    // Removed only after OpenSoundFile has read it, since that works by path; a failed write comes
    // through here too.
    unlink(file->path.c_str());
    return mData != nullptr;
}

void SoundImpMac::Play()
{
    if (LoadData()) PlaySound(mSoundID, mData, false, mPan, mVolume);
}

void SoundImpMac::PlayLooping()
{
    if (LoadData()) PlaySound(mSoundID, mData, true, mPan, mVolume);
}

// Without data nothing was ever started under this ID, so the pool is not asked.
bool SoundImpMac::IsPlaying() { return mData && SoundPlaying(mSoundID); }

void SoundImpMac::Stop() { SoundStop(mSoundID); }

void SoundImpMac::SetVolume(long volume)
{
    mVolume = int32_t(volume);
    // Does nothing in the pool when the sound has no player; the stored value then takes effect
    // with the next play.
    SoundSetPanAndVolume(mSoundID, mPan, mVolume);
}

void SoundImpMac::SetPan(long pan)
{
    mPan = int32_t(pan);
    SoundSetPanAndVolume(mSoundID, mPan, mVolume);
}

// ---- Sound objects from outside

namespace {

SoundObject* NewSoundObject()
{
    RuntimeObject* object = CreateInstance(SoundClass());
    if (!object) return nullptr;
    auto* sound = AsSound(object);
    // Covers an instance that comes back without an implementation, as the callers use mImp
    // without a check.
    if (!sound->mImp) sound->mImp = SoundImp::New();
    return sound;
}

} // namespace

RuntimeObject* CreateSoundFromResID(int16_t id)
{
    SoundObject* sound = NewSoundObject();
    if (!sound) return nullptr;
    // The cast holds because SoundImp::New makes a SoundImpMac.
    static_cast<SoundImpMac*>(sound->mImp)->mResourceID = id;
    return &sound->header;
}

// Ownership of the handle passes in with the call, even on failure: when no object can be made,
// the handle is disposed of here.
RuntimeObject* CreateSoundFromHandle(carbon::Handle handle)
{
    SoundObject* sound = NewSoundObject();
    if (!sound) {
        if (handle) carbon::DisposeHandle(handle);
        return nullptr;
    }
    static_cast<SoundImpMac*>(sound->mImp)->SetHandle(handle);
    return &sound->header;
}

carbon::Handle GetSoundHandle(SoundObject* sound)
{
    // Does not load anything: a sound made from a resource ID gives nil until its first play. The
    // handle still belongs to the sound's data.
    auto* imp = sound ? dynamic_cast<SoundImpMac*>(sound->mImp) : nullptr;
    return imp ? imp->GetHandle() : nullptr;
}

RuntimeObject* OpenSoundFile(const std::string& path)
{
    // The first 'snd ' resource of the file's resource fork.
    carbon::AppleDouble sidecar;
    // Entry 2 of an AppleDouble file is the resource fork.
    if (carbon::ReadSidecar(path, sidecar) == carbon::SidecarState::Valid)
        if (const std::vector<uint8_t>* fork = sidecar.Find(2))
            if (auto map = carbon::ResourceForkMap::Parse(*fork))
                for (const carbon::ForkType& type : map->types)
                    if (type.type == kSndType && !type.resources.empty()) {
                        const std::vector<uint8_t>& data = type.resources.front().data;
                        // The bytes are copied into a handle because the parsed map goes away on
                        // return. The first match is final: the file's own audio is not tried even
                        // if these bytes can't be decoded later.
                        return CreateSoundFromHandle(HandleOfBytes(data.data(), data.size()));
                    }
    // Else the file's own audio, as 'snd ' data.
    auto decoded = platform::sound::DecodeSoundFileAt(path);
    if (!decoded) return nullptr;
    const std::vector<uint8_t> snd = platform::sound::BuildSndResource(*decoded);
    return CreateSoundFromHandle(HandleOfBytes(snd.data(), snd.size()));
}

// The sound takes over the handle, so the caller must not dispose of it afterwards.
extern "C" OMBRIX_API RuntimeObject* OMBRBuildSoundFromHandle(char** handle)
{
    return CreateSoundFromHandle(handle);
}

RuntimeObject* OpenFolderItemAsSound(FolderItemImp* item)
{
    return item ? OpenSoundFile(std::string(item->GetPOSIXPath().CString())) : nullptr;
}
