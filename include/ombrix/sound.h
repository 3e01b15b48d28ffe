/* Sound: the Sound class, its pool of players, and sounds made from 'snd ' data. */
#ifndef OMBRIX_SOUND_H
#define OMBRIX_SOUND_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>

OMBRIX_BEGIN_DECLS

/* Bytes of a Sound object, header included: the instance size of the Sound class. */
OMBRIX_API extern const int32_t kSoundInstanceSize;

/* Sound's constructor: a sound without data. */
OMBRIX_API void RuntimeSoundConstructor(RuntimeObject* sound);
/* Sound's destructor. */
OMBRIX_API void RuntimeSoundDestructor(RuntimeObject* sound);
/* Pan, -100 (left) to 100 (right); 0 without an implementation. */
OMBRIX_API int32_t SoundPanGetter(RuntimeObject* sound, intptr_t ignored);
/* Pan = value, held to -100 ... 100. */
OMBRIX_API void SoundPanSetter(RuntimeObject* sound, intptr_t ignored, int32_t value);
/* Volume, 0 to 100; 0 without an implementation. */
OMBRIX_API int32_t SoundVolumeGetter(RuntimeObject* sound, intptr_t ignored);
/* Volume = value, held to 0 ... 100. */
OMBRIX_API void SoundVolumeSetter(RuntimeObject* sound, intptr_t ignored, int32_t value);
/* Play: plays the sound once. */
OMBRIX_API void soundPlay(RuntimeObject* sound);
/* Stop: stops the sound. */
OMBRIX_API void soundStop(RuntimeObject* sound);
/* PlayLooping: plays the sound again after each end until Stop. */
OMBRIX_API void soundPlayLooping(RuntimeObject* sound);
/* IsPlaying: whether the sound is playing. */
OMBRIX_API bool soundIsPlaying(RuntimeObject* sound);
/* Clone: a new Sound sharing the data, with the same pan and volume. */
OMBRIX_API RuntimeObject* SoundClone(RuntimeObject* sound);
/* A new Sound taking the handle of 'snd ' data (plug-ins). */
OMBRIX_API RuntimeObject* OMBRBuildSoundFromHandle(char** handle);
/* Stops every sound (shut-down hook). */
OMBRIX_API void StopAllSounds(void);
/* The start-up hook of sounds. */
OMBRIX_API void InitSounds(void);

OMBRIX_END_DECLS

#endif
