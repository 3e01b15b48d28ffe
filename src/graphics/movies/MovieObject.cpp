/*
 * Creates the language's Movie objects from files, URLs, resources and plug-in movies, and loads
 * and frees what they hold. An object may start with only a file and a resource ID; the size
 * getters then open the movie for a single reading and delete it, while LoadMovieObject opens it
 * once and keeps it. The object owns its movie, its file and one lock on its URL string until
 * RuntimeMovieDestructor. When a plug-in swaps the movie, the players in the shared LoadedMovies
 * list are moved to the new one before the old one is deleted.
 */
#include "graphics/movies/MovieObject.h"

#include <ombrix/movies.h>

#include <unistd.h>

#include <random>
#include <string>

#include "app/TempFileShutDownTask.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/mac/FolderItemImpMac.h"
#include "files/mac/FolderItemImpMac2.h"
#include "graphics/movies/Players.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/PrivateTemporaryFolder.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/quicktime/MovieController.h"
#include "platform/quicktime/MovieSniff.h"
#include "text/String.h"

namespace qt = platform::quicktime;
namespace carbon = platform::carbon;

namespace {

constexpr carbon::OSType kMoovType = 0x6D6F6F76;  // 'moov'

PropertyRow sMovieProperties[] = {
    {.name = "MovieWidth", .type = &integerType, OX_GETTER(movieWidthGetter)},
    {.name = "MovieHeight", .type = &integerType, OX_GETTER(movieHeightGetter)},
    {.name = "BaseMovieWidth", .type = &integerType, OX_GETTER(movieBaseWidthGetter)},
    {.name = "BaseMovieHeight", .type = &integerType, OX_GETTER(movieBaseHeightGetter)},
    {.name = "Handle", .type = &integerType, OX_GETTER(movieHandleGetter)},
    {.name = "_oxf_mImp", .type = &integerType},
};

std::string PathOf(FolderItemImp* item) { return item ? std::string(item->GetPOSIXPath().CString()) : std::string(); }

// The temporary files of movies made from resources, deleted at quit.
TempFileShutDownTask& TemporaryMovieFiles()
{
    // Made on first use and never destroyed, so static destruction at exit cannot take it away
    // early.
    static auto* task = new TempFileShutDownTask;
    return *task;
}

// The value a property reads from the object's movie, 0 without one.
template <typename Read>
int32_t ReadMovie(RuntimeObject* object, Read read)
{
    // An object that does not hold its movie opens it anew on each reading, because the one loaded
    // here is deleted again and not stored. Reading width and height of such an object opens the
    // movie twice.
    if (!object) return 0;
    qt::Movie* movie = nullptr;
    bool mustDispose = false;
    if (!GetMovieObjectMovie(AsMovie(object), movie, mustDispose)) return 0;
    const int32_t value = read(*movie);
    if (mustDispose) delete movie;
    return value;
}

} // namespace

ObjectDefinition* MovieClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Movie",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(MovieObject),
                                     .finalizer = OX_IMPL(RuntimeMovieDestructor),
                                     .properties = sMovieProperties,
                                 });
    return &sDefinition;
}

// Takes over both the movie and the file, also when it fails: the unique_ptr parameter frees the
// movie and the file is deleted by hand. Callers must not touch either pointer after the call.
MovieObject* NewMovieObject(std::unique_ptr<qt::Movie> movie, int32_t resourceID, FolderItemImp* file)
{
    RuntimeObject* object = CreateInstance(MovieClass());
    if (!object) {
        delete file;
        return nullptr;
    }
    MovieObject* m = AsMovie(object);
    m->movie = movie.release();
    m->resourceID = resourceID;
    m->file = file;
    return m;
}

// Looks first at the movie held, then at the file, then at the resource. The last two are reached
// only when the low 16 bits of the resource ID are not 0, so an ID of 0x10000 counts as none.
bool GetMovieObjectMovie(MovieObject* object, qt::Movie*& movie, bool& mustDispose)
{
    movie = nullptr;
    mustDispose = false;
    if (!object || !qt::QuickTimePresent()) return false;
    if (object->movie) {
        movie = object->movie;
        return true;
    }
    if (!(object->resourceID & 0xFFFF)) return false;
    std::unique_ptr<qt::Movie> loaded;
    if (object->file) {
        loaded = qt::Movie::OpenFile(PathOf(object->file));
    } else if (carbon::Handle moov = carbon::GetResource(kMoovType, int16_t(object->resourceID))) {
        // The resource's bytes become a movie through a file of their own.
        carbon::HLock(moov);
        // The handle is locked while its bytes are in use, since a raw pointer into a handle's
        // block is good only as long as the block does not move.
        const size_t length = size_t(carbon::GetHandleSize(moov));
        const char* extension = qt::MovieFileExtension(reinterpret_cast<const uint8_t*>(*moov), length);
        if (auto file = carbon::CreateNumberedTemporaryFile("movie", extension, 1000)) {
            // A short write counts as a failure, so a cut-off movie is not opened.
            const bool written = write(file->fd, *moov, length) == ssize_t(length);
            close(file->fd);
            if (written) loaded = qt::Movie::OpenFile(file->path);
            // The file goes whether or not the movie opened, so reading a property leaves no
            // temporary file behind.
            unlink(file->path.c_str());
        }
        carbon::HUnlock(moov);
        carbon::ReleaseResource(moov);
    }
    if (!loaded) return false;
    movie = loaded.release();
    // From here the movie is the caller's to delete; the object does not know of it.
    mustDispose = true;
    return true;
}

// Loads from the file only, not from a bare resource ID or a URL. The callers test object->movie
// beforehand and read it afterwards instead of relying on the result.
bool LoadMovieObject(MovieObject* object)
{
    if (!object || !object->file || !qt::QuickTimePresent()) return false;
    if (object->movie) return true;
    std::unique_ptr<qt::Movie> movie = qt::Movie::OpenFile(PathOf(object->file));
    object->movie = movie.release();
    return object->movie != nullptr;
}

RuntimeObject* OpenFolderItemAsMovie(FolderItemImp* item)
{
    if (!item || !qt::QuickTimePresent()) return nullptr;
    std::unique_ptr<qt::Movie> movie = qt::Movie::OpenFile(PathOf(item));
    // A still picture prerolls too, but has no duration: it is no movie.
    if (!movie || movie->Duration() <= 0) return nullptr;
    // The object gets a clone, so the item passed in stays with the caller.
    MovieObject* object = NewMovieObject(std::move(movie), 0, item->Clone());
    return object ? &object->header : nullptr;
}

RuntimeObject* MovieFromResourceFile(const carbon::FSSpec& spec, int16_t id)
{
    if (!qt::QuickTimePresent()) return nullptr;
    FolderItemImp* file = FolderItemImpMac::New(&spec);
    if (!file) return nullptr;
    // The movie is the file's own: a file that holds none gives nil.
    std::unique_ptr<qt::Movie> movie = qt::Movie::OpenFile(PathOf(file));
    // Until NewMovieObject takes the file, this function owns it and has to delete it on the way
    // out.
    if (!movie || movie->Duration() <= 0) {
        delete file;
        return nullptr;
    }
    MovieObject* object = NewMovieObject(std::move(movie), id, file);
    return object ? &object->header : nullptr;
}

extern "C" OMBRIX_API void RuntimeMovieDestructor(RuntimeObject* object)
{
    if (!object) return;
    MovieObject* m = AsMovie(object);
    // Movies here are never written back into a file: the flags are kept
    // for plug-ins, and the movie is let go of.
    delete m->movie;
    m->movie = nullptr;
    m->movieFile = 0;
    delete m->file;
    m->file = nullptr;
    // Gives back the lock that openURLMovie took on the string.
    if (stringStorage* url = m->url) {
        m->url = nullptr;
        RuntimeUnlockString(url);
    }
}

extern "C" OMBRIX_API int32_t movieWidthGetter(RuntimeObject* object, intptr_t)
{
    return ReadMovie(object, [](qt::Movie& movie) { return movie.Width(); });
}

extern "C" OMBRIX_API int32_t movieHeightGetter(RuntimeObject* object, intptr_t)
{
    return ReadMovie(object, [](qt::Movie& movie) { return movie.Height(); });
}

// The movie's matrix is always the identity here: the base box is the box.
extern "C" OMBRIX_API int32_t movieBaseWidthGetter(RuntimeObject* object, intptr_t)
{
    return ReadMovie(object, [](qt::Movie& movie) { return movie.Width(); });
}

extern "C" OMBRIX_API int32_t movieBaseHeightGetter(RuntimeObject* object, intptr_t)
{
    return ReadMovie(object, [](qt::Movie& movie) { return movie.Height(); });
}

// Reports only a movie already held and loads nothing, so it can be 0 where getMovieMovie on the
// same object would load one.
extern "C" OMBRIX_API intptr_t movieHandleGetter(RuntimeObject* object, intptr_t)
{
    return object ? reinterpret_cast<intptr_t>(AsMovie(object)->movie) : 0;
}

extern "C" OMBRIX_API RuntimeObject* openURLMovie(stringStorage* url)
{
    const string text(url);
    const std::string utf8(text.GetUTF8String().CString());
    // Only web and file URLs: a URL must not reach other GStreamer sources.
    if (!qt::IsAcceptedMovieURL(utf8)) return nullptr;
    std::unique_ptr<qt::Movie> movie;
    // Without QuickTime the object is still made, carrying just its URL. With QuickTime present, a
    // URL that does not open gives nil.
    if (qt::QuickTimePresent()) {
        movie = qt::Movie::Open(utf8);
        if (!movie) return nullptr;
    }
    MovieObject* object = NewMovieObject(std::move(movie), 0, nullptr);
    if (!object) return nullptr;
    // The object keeps the string beyond this call and needs a reference of its own.
    if (url) RuntimeLockString(url);
    object->url = url;
    return &object->header;
}

// Copies the resource into a private temporary file and returns a Movie object that refers to the
// file. Unlike the copy made in GetMovieObjectMovie, this one stays, because the movie is opened
// from it later.
extern "C" OMBRIX_API RuntimeObject* RuntimeGetMovieFromResource(int32_t resourceID)
{
    carbon::Handle moov = carbon::GetResource(kMoovType, int16_t(resourceID));
    if (!moov) return nullptr;
    const size_t length = size_t(carbon::GetHandleSize(moov));
    static std::mt19937 random{std::random_device{}()};
    // The name is a random number below 1000000000 followed by the extension found from the bytes.
    // If the file cannot be created under that name, no second one is tried and the result is nil.
    const std::string name = std::to_string(random() % 1000000000u) +
                             qt::MovieFileExtension(reinterpret_cast<const uint8_t*>(*moov), length);
    const std::string folder = carbon::PrivateTemporaryFolder();
    RuntimeObject* result = nullptr;
    if (!folder.empty()) {
        const std::string path = folder + "/" + name;
        const int fd = carbon::CreateExclusiveFile(path);
        if (fd >= 0) {
            const bool written = write(fd, *moov, length) == ssize_t(length);
            close(fd);
            FolderItemImp* file = written ? FolderItemImpMac2::ConstructFromPOSIXPath(path) : nullptr;
            if (file) {
                TemporaryMovieFiles().Add(file);
                // No movie is opened yet: the object starts with the file and the ID cut to 16
                // bits.
                if (MovieObject* object = NewMovieObject(nullptr, int16_t(resourceID), file)) result = &object->header;
            } else {
                // A file that was not written in full, or that got no folder item, is removed at
                // once.
                unlink(path.c_str());
            }
        }
    }
    carbon::ReleaseResource(moov);
    return result;
}

// ---- Plug-in calls

extern "C" OMBRIX_API void* getMovieMovie(RuntimeObject* object)
{
    if (!object) return nullptr;
    MovieObject* m = AsMovie(object);
    if (!m->movie) LoadMovieObject(m);
    return m->movie;
}

// Takes ownership of the native movie, even when no object can be made: the unique_ptr then
// deletes it. The file number and the resource flag are only stored.
extern "C" OMBRIX_API RuntimeObject* buildMovie(void* nativeMovie, int32_t movieFile, bool addAsNewResource)
{
    MovieObject* object = NewMovieObject(std::unique_ptr<qt::Movie>(static_cast<qt::Movie*>(nativeMovie)), 0, nullptr);
    if (!object) return nullptr;
    object->movieFile = movieFile;
    object->addAsNewResource = addAsNewResource ? 1 : 0;
    return &object->header;
}

extern "C" OMBRIX_API void markMovieDirty(RuntimeObject* object)
{
    if (object) AsMovie(object)->changed = 1;
}

// Replaces the object's movie and takes ownership of the new one.
extern "C" OMBRIX_API void OMBRSetMovieMovie(RuntimeObject* object, void* nativeMovie)
{
    if (!object) return;
    MovieObject* m = AsMovie(object);
    qt::Movie* old = m->movie;
    auto* replacement = static_cast<qt::Movie*>(nativeMovie);
    // Setting the movie already held has to end here, or the delete at the end would free the one
    // in use.
    if (old == replacement) return;
    m->movie = replacement;
    // MovieIdle or Redraw sees this flag, tells the controller and clears it.
    m->changedSinceShown = 1;
    // A player showing the old movie shows the new one from now on.
    for (tagLoadedMovie* record = LoadedMovies(); record; record = record->next)
        if (record->movie == old) {
            // The replacement belongs to the Movie object, so the record must not delete it when
            // it is unloaded.
            record->movie = replacement;
            record->ownsMovie = false;
            record->controller->SetMovie(replacement);
        }
    // Deleted last, when no record or controller in the list points to it any more.
    delete old;
}

extern "C" OMBRIX_API bool OMBRenterMovies() { return IsQuicktimeLoaded(); }
