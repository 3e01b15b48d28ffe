// The class definition of Sound and its members.
#include <ombrix/sound.h>

#include <algorithm>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/sound/Sound.h"

// The same size as objectSize in the class definition below, as both come from SoundObject.
extern "C" OMBRIX_API const int32_t kSoundInstanceSize = int32_t(sizeof(SoundObject));

namespace {

// Nil for a nil object and for one without an implementation, so the members below do nothing, or
// return 0, false or nil, in both cases.
SoundImp* Imp(RuntimeObject* object) { return object ? AsSound(object)->mImp : nullptr; }

// Prepare fills in the return type of Clone by its index, 4, so a row added or moved before it
// must change that index too.
MethodRow sSoundMethods[] = {
    {.name = "Play", .method = OX_IMPL(soundPlay)},
    {.name = "Stop", .method = OX_IMPL(soundStop)},
    {.name = "PlayLooping", .method = OX_IMPL(soundPlayLooping)},
    {.name = "IsPlaying", .returnType = &booleanType, .method = OX_IMPL(soundIsPlaying)},
    {.name = "Clone", .method = OX_IMPL(SoundClone)},
};

PropertyRow sSoundProperties[] = {
    {.name = "Pan", .type = &integerType, OX_GETTER(SoundPanGetter), OX_SETTER(SoundPanSetter)},
    {.name = "Volume", .type = &integerType, OX_GETTER(SoundVolumeGetter), OX_SETTER(SoundVolumeSetter)},
    {.name = "__oxf_mImp", .type = &integerType},
};

// Clone returns the class being defined here, whose definition is reached through a call, so its
// type is set at this point and not in the table.
void Prepare() { sSoundMethods[4].returnType = static_cast<const PropertyType*>(SoundClass()); }

} // namespace

ObjectDefinition* SoundClass()
{
    // One definition for the whole run: the first call fills it in, and later calls return the
    // same address.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Sound",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(SoundObject),
                                     .initializer = OX_IMPL(RuntimeSoundConstructor),
                                     .finalizer = OX_IMPL(RuntimeSoundDestructor),
                                     .methods = sSoundMethods,
                                     .properties = sSoundProperties,
                                     .prepare = &Prepare,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API void RuntimeSoundConstructor(RuntimeObject* object)
{
    // An implementation already in place is kept, so a second run neither leaks it nor loses its
    // data.
    if (object && !AsSound(object)->mImp) AsSound(object)->mImp = SoundImp::New();
}

extern "C" OMBRIX_API void RuntimeSoundDestructor(RuntimeObject* object)
{
    if (!object) return;
    // Releases the object's reference to the data. A player still sounding holds its own and plays
    // on.
    delete AsSound(object)->mImp;
    AsSound(object)->mImp = nullptr;
}

extern "C" OMBRIX_API int32_t SoundPanGetter(RuntimeObject* object, intptr_t)
{
    SoundImp* imp = Imp(object);
    return imp ? int32_t(imp->GetPan()) : 0;
}

extern "C" OMBRIX_API void SoundPanSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    // The limits keep both channel levels within 0 to 256: a pan of 150 is stored as 100, which
    // silences the left side and leaves the right at full level.
    if (SoundImp* imp = Imp(object)) imp->SetPan(std::clamp(value, -100, 100));
}

extern "C" OMBRIX_API int32_t SoundVolumeGetter(RuntimeObject* object, intptr_t)
{
    SoundImp* imp = Imp(object);
    return imp ? int32_t(imp->GetVolume()) : 0;
}

extern "C" OMBRIX_API void SoundVolumeSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    // A value of 130 becomes 100, and -5 becomes 0.
    if (SoundImp* imp = Imp(object)) imp->SetVolume(std::clamp(value, 0, 100));
}

extern "C" OMBRIX_API void soundPlay(RuntimeObject* object)
{
    if (SoundImp* imp = Imp(object)) imp->Play();
}

extern "C" OMBRIX_API void soundStop(RuntimeObject* object)
{
    if (SoundImp* imp = Imp(object)) imp->Stop();
}

extern "C" OMBRIX_API void soundPlayLooping(RuntimeObject* object)
{
    if (SoundImp* imp = Imp(object)) imp->PlayLooping();
}

extern "C" OMBRIX_API bool soundIsPlaying(RuntimeObject* object)
{
    SoundImp* imp = Imp(object);
    return imp && imp->IsPlaying();
}

extern "C" OMBRIX_API RuntimeObject* SoundClone(RuntimeObject* object)
{
    SoundImp* imp = Imp(object);
    if (!imp) return nullptr;
    RuntimeObject* clone = CreateInstance(SoundClass());
    if (!clone) return nullptr;
    // Creating the instance may already have given it an implementation through the constructor;
    // it is deleted so that the copy does not leak it. The copy carries the pan, the volume and a
    // shared reference to any loaded data.
    delete AsSound(clone)->mImp;
    AsSound(clone)->mImp = imp->Clone();
    return clone;
}
