/*
 * Turns decoded icon images into a colour pane with a grey mask, for both kinds of icon drawable.
 * PaneFromIconImage is the shared step: the constructors use it through FillStore to fill the
 * drawable's own pixel store, and DrawPrimitive uses it to make a separate pane kept in drawn_.
 * That pane is made at the first draw and released by the destructor. Drawing goes through drawn_,
 * not through the store.
 */
#include "graphics/drawable/DrawableIcons.h"

#include <algorithm>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"

namespace carbon = platform::carbon;

namespace {

// Stretches the pane's whole image over the rectangle, masked.
void DrawIconPane(Graphics* graphics, DrawablePane* pane, const Rect* rect)
{
    if (!graphics || !pane || !rect) return;
    int32_t w = 0, h = 0;
    pane->getSize(w, h);
    graphics->StretchFromOffscreen(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, pane,
                                   0, 0, w, h, false);
}

// The store holds the icon at its own size, with its mask as the drawable's
// mask, so the icon kinds have an image for exports, encodings and images.
void FillStore(Drawable* self, const carbon::IconImage& image)
{
    DrawablePane* pane = PaneFromIconImage(image);
    if (!pane) return;
    self->Store()->CopyPictureFrom(pane);
    if (Drawable* mask = pane->GetMask()) {
        // Two owners end up with the mask: the pane, which is let go below, and self. AdoptMask
        // takes a reference over instead of adding one, so it is added here first.
        mask->addReference();
        self->AdoptMask(mask);
    }
    pane->removeReference();
}

// The shorter side decides, so a 40 by 20 rectangle asks for a 20-pixel icon. The lower limit of 1
// keeps an empty or inverted rectangle from asking for a side of 0 or less.
int32_t SideOf(const Rect* rect)
{
    return std::max(1, std::min(rect->right - rect->left, rect->bottom - rect->top));
}

} // namespace

DrawablePane* PaneFromIconImage(const carbon::IconImage& image)
{
    if (image.width < 1 || image.height < 1 || image.pixels.size() != size_t(image.width) * size_t(image.height))
        return nullptr;
    const Rect bounds{0, 0, int16_t(image.height), int16_t(image.width)};
    auto* pane = new DrawablePane(bounds, 32, true, nullptr);
    auto* mask = new DrawablePane(bounds, 8, false, nullptr);
    long depth = 0, rowBytes = 0, maskDepth = 0, maskRowBytes = 0;
    char *base = nullptr, *maskBase = nullptr;
    if (!pane->IsValid() || !mask->IsValid() || !pane->GetPixelSurface(&depth, &base, &rowBytes) ||
        !mask->GetPixelSurface(&maskDepth, &maskBase, &maskRowBytes) || depth != 32 || maskDepth != 8) {
        pane->removeReference();
        mask->removeReference();
        return nullptr;
    }
    for (int32_t y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + y * rowBytes);
        auto* maskRow = reinterpret_cast<uint8_t*>(maskBase + y * maskRowBytes);
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            // The lent rows hold their bytes in the order alpha, red, green, blue, hence the swap
            // on a little-endian machine. The icon's alpha goes to the mask alone: 0x80FF0000
            // becomes the opaque bytes FF FF 00 00 here and 255 - 128 = 127 in the mask.
            row[x] = __builtin_bswap32(0xFF000000u | (p & 0x00FFFFFFu));
            maskRow[x] = uint8_t(255 - (p >> 24));  // 0 paints
        }
    }
    // Both surfaces were written directly, so each store has to be told before anything draws from
    // it.
    pane->ClearCGImageCache();
    mask->ClearCGImageCache();
    pane->AdoptMask(mask);
    return pane;
}

DrawableIconSuite::DrawableIconSuite(std::unique_ptr<carbon::IconSuite> suite, bool large)
    : suite_(std::move(suite)), large_(large)
{
    carbon::IconImage image;
    if (suite_ && carbon::DecodeIconSuite(*suite_, large_ ? 32 : 16, image)) {
        // Its size is the kind's, whatever the size of the icon found.
        const int32_t side = large_ ? 32 : 16;
        if (image.width != side || image.height != side) {
            // Nearest-neighbour to the kind's side.
            carbon::IconImage scaled;
            scaled.width = scaled.height = side;
            scaled.pixels.resize(size_t(side) * size_t(side));
            // Integer division picks the source pixel: going from 48 to 32, column 5 takes column
            // 5 * 48 / 32 = 7.
            for (int32_t y = 0; y < side; ++y)
                for (int32_t x = 0; x < side; ++x)
                    scaled.pixels[size_t(y) * size_t(side) + size_t(x)] =
                        image.At(x * image.width / side, y * image.height / side);
            image = std::move(scaled);
        }
        FillStore(this, image);
    }
}

DrawableIconSuite::~DrawableIconSuite()
{
    if (drawn_) drawn_->removeReference();
}

bool DrawableIconSuite::lockDescription(drawableDescription* description)
{
    if (!Drawable::lockDescription(description)) return false;
    description->kind = kDrawableKindIconSuite;
    // The pointer is borrowed: the suite lives as long as the drawable, which the reference taken
    // by the base call holds until unlockDescription.
    description->data = suite_.get();
    return true;
}

void DrawableIconSuite::DrawPrimitive(Graphics* graphics, const Rect* rect, bool)
{
    if (!suite_ || !rect) return;
    const int32_t side = SideOf(rect);
    // The pane is kept while the shorter side stays the same. The old one is released only once
    // the new one exists, so a failed decode leaves drawn_ and drawnSide_ matching, and the next
    // draw at that size tries again.
    if (!drawn_ || drawnSide_ != side) {
        carbon::IconImage image;
        if (!carbon::DecodeIconSuite(*suite_, side, image)) return;
        DrawablePane* pane = PaneFromIconImage(image);
        if (!pane) return;
        if (drawn_) drawn_->removeReference();
        drawn_ = pane;
        drawnSide_ = side;
    }
    DrawIconPane(graphics, drawn_, rect);
}

DrawableCIcon::DrawableCIcon(std::vector<uint8_t> icon) : icon_(std::move(icon))
{
    valid_ = carbon::DecodeColourIcon(icon_.data(), icon_.size(), decoded_);
    if (!valid_) decoded_ = carbon::ColourIcon{};
    if (valid_) FillStore(this, decoded_.image);
}

DrawableCIcon::~DrawableCIcon()
{
    if (drawn_) drawn_->removeReference();
}

bool DrawableCIcon::lockDescription(drawableDescription* description)
{
    if (!Drawable::lockDescription(description)) return false;
    description->kind = kDrawableKindCIcon;
    description->data = icon_.data();
    return true;
}

void DrawableCIcon::DrawPrimitive(Graphics* graphics, const Rect* rect, bool)
{
    if (!valid_ || !rect) return;
    // The decoded icon has a single image, so one pane serves rectangles of every size.
    if (!drawn_) drawn_ = PaneFromIconImage(decoded_.image);
    DrawIconPane(graphics, drawn_, rect);
}

DrawableCIcon* NewDrawableCIcon(std::vector<uint8_t> icon)
{
    auto* drawable = new DrawableCIcon(std::move(icon));
    if (drawable->IsValid()) return drawable;
    drawable->removeReference();
    return nullptr;
}
