// The Movie object of the language: a movie held in memory, stored in a
// file (with the ID it had as a resource), or behind a URL. A movie not
// yet held is loaded for the moment a property needs it.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/classes/ObjectDefinition.h"
#include "platform/quicktime/Movie.h"

class FolderItemImp;

struct MovieObject {
    RuntimeObject header;
    intptr_t hidden;                     // _oxf_mImp, not used
    int32_t resourceID;                  // low 16 bits: the 'moov' or 'MoVA' resource; 0 none
    platform::quicktime::Movie* movie;   // owned, nil until loaded
    int32_t movieFile;                   // an open movie file's reference number, 0 none
    uint8_t addAsNewResource;
    uint8_t changed;                     // set by markMovieDirty
    int32_t changedSinceShown;           // the player tells its controller, then clears it
    int32_t unused;
    FolderItemImp* file;                 // owned, nil when none
    stringStorage* url;                  // one reference, nil when none
};

ObjectDefinition* MovieClass();

inline MovieObject* AsMovie(RuntimeObject* object) { return reinterpret_cast<MovieObject*>(object); }

// The object's movie: the one it holds (mustDispose false), or one loaded
// from its file for the caller to dispose of. False without a movie.
bool GetMovieObjectMovie(MovieObject* object, platform::quicktime::Movie*& movie, bool& mustDispose);
// Loads the object's movie from its file and keeps it; false when none results.
bool LoadMovieObject(MovieObject* object);
// A new Movie object (one reference) holding the movie, the resource ID and the file (taken).
MovieObject* NewMovieObject(std::unique_ptr<platform::quicktime::Movie> movie, int32_t resourceID, FolderItemImp* file);
// The folder items' OpenAsMovie: the file as a movie; nil when it is none.
RuntimeObject* OpenFolderItemAsMovie(FolderItemImp* item);
namespace platform::carbon { struct FSSpec; }
// A new Movie of the movie stored under the resource ID in the file (ResourceFork's movie opener).
RuntimeObject* MovieFromResourceFile(const platform::carbon::FSSpec& file, int16_t id);
