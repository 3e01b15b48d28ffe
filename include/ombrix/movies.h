/* Movies: the Movie class and movies from URLs and resources. */
#ifndef OMBRIX_MOVIES_H
#define OMBRIX_MOVIES_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* OpenURLMovie(url): a Movie of an http, https or file URL; nil when it cannot be opened. */
OMBRIX_API RuntimeObject* openURLMovie(stringStorage* url);
/* A Movie of the 'moov' resource of the ID, through a temporary file deleted at quit; nil without one. */
OMBRIX_API RuntimeObject* RuntimeGetMovieFromResource(int32_t resourceID);
/* Movie's destructor. */
OMBRIX_API void RuntimeMovieDestructor(RuntimeObject* movie);
/* MovieWidth and MovieHeight: the movie box; 0 without a movie. */
OMBRIX_API int32_t movieWidthGetter(RuntimeObject* movie, intptr_t ignored);
OMBRIX_API int32_t movieHeightGetter(RuntimeObject* movie, intptr_t ignored);
/* BaseMovieWidth and BaseMovieHeight: the box under the identity matrix. */
OMBRIX_API int32_t movieBaseWidthGetter(RuntimeObject* movie, intptr_t ignored);
OMBRIX_API int32_t movieBaseHeightGetter(RuntimeObject* movie, intptr_t ignored);
/* Handle: the native movie the object holds, 0 when none. */
OMBRIX_API intptr_t movieHandleGetter(RuntimeObject* movie, intptr_t ignored);

/* Plug-ins: the Movie object's native movie, loaded from its file when it holds none; nil without. */
OMBRIX_API void* getMovieMovie(RuntimeObject* movie);
/* Plug-ins: a new Movie object that takes the native movie. */
OMBRIX_API RuntimeObject* buildMovie(void* nativeMovie, int32_t movieFile, bool addAsNewResource);
/* Plug-ins: marks the Movie object's movie as changed. */
OMBRIX_API void markMovieDirty(RuntimeObject* movie);
/* Plug-ins: the Movie object takes the native movie in place of its own, which is disposed of. */
OMBRIX_API void OMBRSetMovieMovie(RuntimeObject* movie, void* nativeMovie);
/* Plug-ins: whether movies can be played here (IsQuicktimeLoaded). */
OMBRIX_API bool OMBRenterMovies(void);
/* Whether QuickTime is installed (here: the movie stand-in can play); its version through version when given. */
OMBRIX_API bool IsQuicktimeInstalled(unsigned char unused, long* version);
/* Whether QuickTime is installed and the movie toolbox entered (once per process). */
OMBRIX_API bool IsQuicktimeLoaded(void);
/* Whether QuickTime 2.5, or 3.0, or later is installed and loaded. */
OMBRIX_API bool IsQT25Installed(void);
OMBRIX_API bool IsQT30Installed(void);
/* Whether a graphics exporter for PICT can be opened; none is registered on this platform. */
OMBRIX_API bool IsQuicktimeExportersAvailable(void);

/* NotePlayer's constructor: a note channel on General MIDI instrument 1 when the note allocator opens. */
OMBRIX_API void RuntimeNotePlayerConstructor(RuntimeObject* player);
/* NotePlayer's destructor: the channel goes; the last player closes the allocator. */
OMBRIX_API void RuntimeNotePlayerDestructor(RuntimeObject* player);
/* PlayNote(pitch, velocity). */
OMBRIX_API void notePlayerPlayNote(RuntimeObject* player, int32_t pitch, int32_t velocity);
/* Instrument = value: a changed value goes to the channel. */
OMBRIX_API void notePlayerInstrumentSetter(RuntimeObject* player, intptr_t ignored, int32_t value);
/* Gives the note allocator its time. */
OMBRIX_API void NotePlayerTock(void);

/* MoviePlayer's CreatePane: the player's pane, with its movie loaded. */
OMBRIX_API void MediaCreatePane(RuntimeObject* player);
/* MoviePlayer's destructor: lets go of the Movie. */
OMBRIX_API void RuntimeMediaDestructor(RuntimeObject* player);
/* Play and Stop. */
OMBRIX_API void RuntimeMediaPlay(RuntimeObject* player);
OMBRIX_API void RuntimeMediaStop(RuntimeObject* player);
/* Controller = value (0 none, 1 badge, other: standard), read when the movie is loaded. */
OMBRIX_API void MediaControllerSetter(RuntimeObject* player, intptr_t ignored, int32_t value);
/* Looping and Palindrome: a change goes to the running controller. */
OMBRIX_API void mediaControllerLoopingSetter(RuntimeObject* player, intptr_t ignored, int32_t value);
OMBRIX_API void mediaControllerPalindromeSetter(RuntimeObject* player, intptr_t ignored, int32_t value);
/* Movie = movie: the player's movie is unloaded and the new one loaded. */
OMBRIX_API void mediaMovieSetter(RuntimeObject* player, intptr_t ignored, RuntimeObject* movie);
/* ControllerWidth and ControllerHeight: the controller's bounds; 0 without one. */
OMBRIX_API int32_t mediaControllerWidthGetter(RuntimeObject* player, intptr_t ignored);
OMBRIX_API int32_t mediaControllerHeightGetter(RuntimeObject* player, intptr_t ignored);
/* QTMovieController: the native controller, 0 without one. */
OMBRIX_API intptr_t mediaMovieControllerGetter(RuntimeObject* player, intptr_t ignored);
/* The native controller of a player (plug-ins). */
OMBRIX_API intptr_t getMoviePlayerController(RuntimeObject* player);
/* MovieController: always nil. */
OMBRIX_API RuntimeObject* WMPMovieControllerGetter(RuntimeObject* player, intptr_t ignored);
/* Position in seconds; setting moves the movie (negative counts as 0). */
OMBRIX_API double MediaPositionGetter(RuntimeObject* player, intptr_t ignored);
OMBRIX_API void MediaPositionSetter(RuntimeObject* player, intptr_t ignored, double seconds);
/* Volume, 0 ... 256; setting holds it to that range. */
OMBRIX_API int32_t MediaVolumeGetter(RuntimeObject* player, intptr_t ignored);
OMBRIX_API void MediaVolumeSetter(RuntimeObject* player, intptr_t ignored, int32_t value);
/* Duration in seconds, 0 without a movie. */
OMBRIX_API double MediaDurationGetter(RuntimeObject* player, intptr_t ignored);
/* getBoundPart("getPlayAction" / "getStopAction"): a MoviePlayerAction; nil for other names. */
OMBRIX_API RuntimeObject* mediaGetBoundPart(RuntimeObject* player, stringStorage* name);
/* MoviePlayerAction's destructor and PerformAction. */
OMBRIX_API void mediaActionDestructor(RuntimeObject* action);
OMBRIX_API void mediaActionPerformAction(RuntimeObject* action);

OMBRIX_END_DECLS

#endif
