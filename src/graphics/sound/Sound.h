// The Sound object of the language and what plays it: the reference-
// counted 'snd ' data, the sound implementation of each object, and the
// objects made from resources, handles and files.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <memory>

#include "core/classes/ObjectDefinition.h"
#include "platform/carbon/Handles.h"
#include "platform/sound/SampledSound.h"

namespace carbon = platform::carbon;

// A sound's data: a 'snd ' resource image, locked for its whole life,
// shared by the objects and players that hold a reference.
class SoundData {
public:
    explicit SoundData(carbon::Handle handle);
    void Retain() { ++mReferenceCount; }
    // At zero the handle is unlocked and disposed of.
    void Release();
    carbon::Handle Handle() const { return mHandle; }
    // The samples of the data, decoded on first use; nil when the data is
    // no 'snd ' we read.
    std::shared_ptr<const platform::sound::SampledSound> Samples();

    int32_t mReferenceCount = 1;

private:
    ~SoundData();
    carbon::Handle mHandle;
    std::shared_ptr<const platform::sound::SampledSound> mSamples;
    bool mDecoded = false;
};

class SoundImp {
public:
    virtual ~SoundImp() = default;
    virtual SoundImp* Clone() = 0;
    virtual void Play() = 0;
    virtual void PlayLooping() = 0;
    virtual bool IsPlaying() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(long) {}
    virtual void SetPan(long) {}
    virtual long GetVolume() { return 100; }
    virtual long GetPan() { return 0; }
    static SoundImp* New();
};

class SoundImpMac final : public SoundImp {
public:
    SoundImpMac();
    ~SoundImpMac() override;
    SoundImp* Clone() override;
    void Play() override;
    void PlayLooping() override;
    bool IsPlaying() override;
    void Stop() override;
    void SetVolume(long volume) override;
    void SetPan(long pan) override;
    long GetVolume() override { return mVolume; }
    long GetPan() override { return mPan; }

    // Drops the old data and takes the handle as new data.
    void SetHandle(carbon::Handle handle);
    carbon::Handle GetHandle() const { return mData ? mData->Handle() : nullptr; }
    // Makes sure the data is there: from the 'snd ' resource of the ID,
    // else from its 'WAVE' resource through a temporary file.
    bool LoadData();
    // Moves the other's data into this one (the other holds none after).
    void TakeDataFrom(SoundImpMac& other);

    int16_t mResourceID = 0;
    SoundData* mData = nullptr;
    int32_t mPan = 0;
    int32_t mVolume = 100;
    int32_t mSoundID;

    static int32_t cNextSoundID;
};

struct SoundObject {
    RuntimeObject header;
    SoundImp* mImp;  // owned
};

ObjectDefinition* SoundClass();

inline SoundObject* AsSound(RuntimeObject* object) { return reinterpret_cast<SoundObject*>(object); }

// A new Sound object whose implementation loads the resource of the ID when played.
RuntimeObject* CreateSoundFromResID(int16_t id);
// A new Sound object that takes the handle as its data.
RuntimeObject* CreateSoundFromHandle(carbon::Handle handle);
// The data handle of the object, or nil.
carbon::Handle GetSoundHandle(SoundObject* sound);
// A new Sound of a file: its first 'snd ' resource, else its audio decoded
// into 'snd ' data; nil for a file that holds no sound we read.
RuntimeObject* OpenSoundFile(const std::string& path);

class FolderItemImp;
// OpenSoundFile of the folder item's file (the folder items' OpenAsSound).
RuntimeObject* OpenFolderItemAsSound(FolderItemImp* item);
