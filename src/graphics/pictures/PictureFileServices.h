// The picture entries of the folder items' MediaFileServices (see
// files/folderitems/MediaFileServices.h for what each answers).
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <string>

RuntimeObject* LoadPictureFromPath(const std::string& path);
RuntimeObject* LoadVectorPictureFromPath(const std::string& path);
bool SavePictureToPath(RuntimeObject* picture, const char* typeIdentifier, bool whiteTransparent,
                       const std::string& path);
bool PictureHasMask(RuntimeObject* picture);
int32_t PictureTransparent(RuntimeObject* picture);
