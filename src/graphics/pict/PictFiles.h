// QuickDraw pictures as files and as drawables: PICT data played into
// pixels (a DrawablePane) or into vector shapes (a Group2D through the
// shapes' capture), a picture handle kept as a DrawablePICT, and our
// encoder's PICT data of a drawable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <ombrix/objects.h>

#include "graphics/drawable/Drawable.h"

class DrawablePane;

// The picture data of PICT bytes: after the 512-byte file header when the
// bytes have one; nil when the bytes are no picture.
const uint8_t* PictDataOf(const uint8_t* bytes, size_t size, size_t* dataSize);

// A colour pane of the picture's frame with the picture drawn on white;
// nil for bytes that are no picture (with or without the file header).
DrawablePane* DrawableFromPICTData(const uint8_t* bytes, size_t size);

// The drawable's image as PICT data (no file header); with whiteTransparent
// the white pixels are laid over white as well. False without pixels or
// beyond the format's 4095 pixels a row.
bool EncodePICT(Drawable* drawable, bool whiteTransparent, std::vector<uint8_t>* out);
// The same with the 512 zero bytes of a PICT file's header first.
bool EncodePICTFile(Drawable* drawable, bool whiteTransparent, std::vector<uint8_t>* out);

// The picture's operations as a Group2D of shapes (one reference for the
// caller), its width and height from the frame; nil for bytes that are no
// picture or while the shapes are not part of the build.
RuntimeObject* LoadVectorPicture(const uint8_t* bytes, size_t size, int32_t* width, int32_t* height);

// A QuickDraw picture kept as its data: its size is its frame, and it draws
// through our reader into its pixel store's bitmap, made once.
class DrawablePICT final : public Drawable {
public:
    // The data of the picture (no file header); owns says whether the
    // drawable disposes of it (here: whether it keeps its own copy).
    DrawablePICT(std::vector<uint8_t> data, bool owns);

    bool lockDescription(drawableDescription* description) override;
    void getSize(int32_t& width, int32_t& height) override;
    void DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent) override;
    const std::vector<uint8_t>& Data() const { return data_; }
    bool OwnsData() const { return owns_; }

private:
    std::vector<uint8_t> data_;
    Rect frame_{0, 0, 0, 0};
    bool owns_;
};

// A picture handle's data as a DrawablePICT with its resolutions (one
// reference for the caller); nil for data that is no picture.
Drawable* PictureFromPICT(const uint8_t* data, size_t size);

class FolderItemImp;
// Converting a file to BMP is not offered (nothing asks for it): false.
bool ConvertFileToBMP(FolderItemImp* folderItem, FolderItemImp** tempFile);
