// Pictures, sounds, movies and styled edit fields through the Mac folder
// items: opening a file as a picture (raster or vector), a JPEG, a sound or
// a movie, saving a picture in a chosen format, and an edit field's pane
// loading or saving its styled text. The objects are other subsystems';
// they are reached through MediaFileServices.
#include <string>

#include "core/exceptions/ExceptionClasses.h"
#include "files/folderitems/MediaFileServices.h"
#include "files/mac/FolderItemImpMac.h"
#include "files/mac/FolderItemImpMac2.h"

namespace {

constexpr uint32_t kPNGf = 0x504E4766, kJPEG = 0x4A504547, kBMPf = 0x424D5066;

std::string PathOf(FolderItemImp* item) { return std::string(item->GetPOSIXPath().CString()); }

void Unsupported(const char* what, int32_t format)
{
    RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                (std::string(what) + " doesn't support format " + std::to_string(format) +
                                 " on the Macintosh")
                                    .c_str(),
                                0);
}

} // namespace

MediaFileServices& GetMediaFileServices()
{
    static constinit MediaFileServices services;
    return services;
}

RuntimeObject* FolderItemImpMac::OpenAsImage(eOpenPictureFormat format)
{
    const MediaFileServices& media = GetMediaFileServices();
    if (format != kOpenAsPicture && format != kOpenAsVectorPicture) {
        Unsupported("OpenAsPicture", format);
        return nullptr;
    }
    std::string path = PathOf(this);
    if (format == kOpenAsVectorPicture && media.loadVectorPictureFromPath)
        if (RuntimeObject* picture = media.loadVectorPictureFromPath(path)) return picture;
    return media.loadPictureFromPath ? media.loadPictureFromPath(path) : nullptr;
}

RuntimeObject* FolderItemImpMac::OpenAsJPEG()
{
    const MediaFileServices& media = GetMediaFileServices();
    return media.loadPictureFromPath ? media.loadPictureFromPath(PathOf(this)) : nullptr;
}

RuntimeObject* FolderItemImpMac::OpenAsSound()
{
    const MediaFileServices& media = GetMediaFileServices();
    return media.openAsSound ? media.openAsSound(this) : nullptr;
}

RuntimeObject* FolderItemImpMac::OpenAsMovie()
{
    const MediaFileServices& media = GetMediaFileServices();
    return media.openAsMovie ? media.openAsMovie(this) : nullptr;
}

bool FolderItemImpMac::SaveAsPicture(RuntimeObject* picture, ePictureFormat format)
{
    switch (int32_t(format)) {
    case 0: case 1: case 2: case 3: case 200: return SaveAsPictureCore(picture, 200);
    case 4: case 202: return SaveAsPictureCore(picture, 202);
    case 150: return SaveAsPictureUsingQT(picture, kPNGf);
    case 151: return SaveAsPictureUsingQT(picture, kJPEG);
    case 350: return SaveAsPictureUsingQT(picture, kBMPf);
    }
    Unsupported("SaveAsPicture", format);
    return false;
}

bool FolderItemImpMac::SaveAsJPEG(RuntimeObject* picture) { return SaveAsPictureUsingQT(picture, kJPEG); }

bool FolderItemImpMac::SaveAsPictureCore(RuntimeObject* picture, int32_t format)
{
    // The layer's own writer needs a QuickDraw picture handle, which pixel
    // pictures do not have here; every item replaces it.
    if (!picture) RaiseNilObjectException();
    return false;
}

bool FolderItemImpMac::SaveAsPictureUsingQT(RuntimeObject* picture, uint32_t fileType)
{
    if (!picture) {
        RaiseNilObjectException();
        return false;
    }
    // No graphics exporters here: our encoders write the three types.
    const MediaFileServices& media = GetMediaFileServices();
    if (!media.savePictureToPath || !media.isPicture || !media.isPicture(picture)) return false;
    const char* type = fileType == kPNGf ? "public.png" : fileType == kJPEG ? "public.jpeg"
                     : fileType == kBMPf ? "com.microsoft.bmp" : nullptr;
    if (!type) return false;
    bool white = media.pictureTransparent && media.pictureTransparent(picture) != 0;
    return media.savePictureToPath(picture, type, white, PathOf(this));
}

bool FolderItemImpMac2::SaveAsPictureCore(RuntimeObject* picture, int32_t format)
{
    if (!picture) {
        RaiseNilObjectException();
        return false;
    }
    const char* type = nullptr;
    switch (format) {
    case 0: case 1: case 2: case 3: case 4: case 200: case 202: type = "com.apple.pict"; break;
    case 150: type = "public.png"; break;
    case 151: case 152: case 153: case 154: case 155: type = "public.jpeg-2000"; break;
    case 350: type = "com.microsoft.bmp"; break;
    case 402: type = "com.compuserve.gif"; break;
    case 403: type = "public.tiff"; break;
    default:
        Unsupported("SaveAsPicture", format);
        return false;
    }
    const MediaFileServices& media = GetMediaFileServices();
    if (!media.savePictureToPath || !media.isPicture || !media.isPicture(picture)) return false;
    bool white = media.pictureTransparent && media.pictureTransparent(picture) != 0;
    // No JPEG 2000 encoder here: that type answers false, as a destination
    // that cannot be made does.
    return media.savePictureToPath(picture, type, white, PathOf(this));
}

bool FolderItemImpMac::OpenAsStyledEditField(RuntimeObject* field)
{
    const MediaFileServices& media = GetMediaFileServices();
    return field && media.openStyledEditField && media.openStyledEditField(field, this);
}

bool FolderItemImpMac::SaveAsStyledEditField(RuntimeObject* field)
{
    const MediaFileServices& media = GetMediaFileServices();
    return field && media.saveStyledEditField && media.saveStyledEditField(field, this);
}
