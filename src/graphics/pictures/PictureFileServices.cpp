// What the folder items ask of pictures: pictures loaded from files by
// path, vector pictures of PICT files, and pictures written by type.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <strings.h>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/pict/PictFiles.h"
#include "graphics/pictures/PictureFileServices.h"
#include "graphics/pictures/PictureFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/quartz/ImageSource.h"

namespace quartz = platform::quartz;

namespace {

constexpr size_t kMaxPictureFile = size_t(1) << 31;

// Writes the bytes to a new file beside the path and renames it over the
// path, so an existing file is replaced only by a whole new one. The new
// file takes the old one's mode bits, or 0666 less the umask.
bool WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = path + ".ombrix-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    struct stat old;
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace

RuntimeObject* LoadPictureFromPath(const std::string& path)
{
    Drawable* drawable = DrawableFromFile(path);
    PictureObject* picture = NewPictureFromDrawable(drawable);
    return picture ? &picture->header : nullptr;
}

RuntimeObject* LoadVectorPictureFromPath(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!quartz::ReadWholeFile(path, &bytes, kMaxPictureFile)) return nullptr;
    int32_t width = 0, height = 0;
    RuntimeObject* group = LoadVectorPicture(bytes.data(), bytes.size(), &width, &height);
    if (!group) return nullptr;
    auto* picture = AsPicture(CreateInstance(PictureClass()));
    if (!picture) {
        RuntimeUnlockObject(group);
        return nullptr;
    }
    picture->width = width;
    picture->height = height;
    picture->objects = group;
    return &picture->header;
}

bool SavePictureToPath(RuntimeObject* object, const char* type, bool whiteTransparent, const std::string& path)
{
    if (!IsPicture(object) || !type) return false;
    PictureObject* picture = AsPicture(object);
    if (!picture->drawable) return false;
    std::vector<uint8_t> bytes;
    bool encoded = false;
    if (strcasecmp(type, quartz::kTypePICT) == 0) {
        encoded = EncodePICTFile(picture->drawable, whiteTransparent, &bytes);
    } else {
        quartz::ImageRef image = picture->drawable->getCGImageWithMask(whiteTransparent);
        encoded = image && quartz::ImageDestination::Encode(*image, type, &bytes);
    }
    return encoded && WriteReplacing(path, bytes);
}

bool PictureHasMask(RuntimeObject* object) { return IsPicture(object) && AsPicture(object)->mask; }

int32_t PictureTransparent(RuntimeObject* object) { return IsPicture(object) ? AsPicture(object)->transparent : 0; }
