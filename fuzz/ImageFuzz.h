// What the image fuzzers share: a small pixel budget (so that a run spends
// its time in the parsers, not in large allocations), and the checks every
// decoded image must pass, through the codec and through the picture layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pictures/PictureFiles.h"
#include "platform/quartz/ImageSource.h"

namespace fuzz_image {

constexpr int64_t kFuzzPixelBudget = int64_t(1) << 20;

inline void Setup()
{
    static bool done = [] {
        platform::quartz::SetImagePixelBudget(kFuzzPixelBudget);
        static fuzz_support::QuietAssert quiet;
        InstallAssertDelegate(&quiet);
        return true;
    }();
    (void)done;
}

inline void CheckImage(const platform::quartz::DecodedImage& decoded)
{
    if (!decoded) return;
    const platform::quartz::Image& image = *decoded.image;
    fuzz_support::Check(image.Width() >= 1 && image.Height() >= 1);
    fuzz_support::Check(int64_t(image.Width()) * image.Height() <= kFuzzPixelBudget);
    (void)image.PixelAt(image.Width() - 1, image.Height() - 1);
}

// The bytes as every path of ours reads them: each image of the source,
// then a drawable with its pages and lent pixels.
inline void DecodeEveryWay(const uint8_t* data, size_t size)
{
    Setup();
    size_t count = platform::quartz::ImageSource::ImageCount(data, size);
    for (size_t i = 0; i < count && i < 4; ++i) CheckImage(platform::quartz::ImageSource::Decode(data, size, i));
    if (Drawable* drawable = DrawableFromData(data, size)) {
        int32_t w = 0, h = 0;
        drawable->getSize(w, h);
        fuzz_support::Check(int64_t(w) * h <= kFuzzPixelBudget);
        long depth = 0, rowBytes = 0;
        char* base = nullptr;
        if (drawable->GetPixelSurface(&depth, &base, &rowBytes) && w > 0 && h > 0)
            (void)base[(h - 1) * rowBytes + (w - 1) * (depth / 8)];
        if (drawable->getPageCount() > 1)
            if (Drawable* page = drawable->getIndexedPage(drawable->getPageCount() - 1)) page->removeReference();
        drawable->removeReference();
    }
}

} // namespace fuzz_image
