// Icons through the icon stand-in's decoders: the bytes as an icon family
// file (its best icon at several sizes), as a colour icon, and as one icon
// type named by their first four bytes, each image checked against its
// size and made into the masked pane the icon drawables draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/ImageFuzz.h"
#include "graphics/drawable/DrawableIcons.h"
#include "platform/carbon/Icons.h"

namespace {

namespace carbon = platform::carbon;
using fuzz_support::Check;

void CheckIcon(const carbon::IconImage& image)
{
    Check(image.width >= 1 && image.height >= 1);
    Check(image.pixels.size() == size_t(image.width) * size_t(image.height));
    if (DrawablePane* pane = PaneFromIconImage(image)) pane->removeReference();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_image::Setup();
    if (auto suite = carbon::ReadIconFamily(data, size)) {
        for (int32_t side : {16, 32, 128}) {
            carbon::IconImage image;
            if (carbon::DecodeIconSuite(*suite, side, image)) CheckIcon(image);
        }
        auto copy = carbon::CloneIconSuite(suite.get());
        Check(copy && copy->Count() == suite->Count());
    }
    carbon::ColourIcon icon;
    if (carbon::DecodeColourIcon(data, size, icon)) {
        Check(icon.image.width == icon.right - icon.left && icon.image.height == icon.bottom - icon.top);
        CheckIcon(icon.image);
    }
    if (size >= 4) {
        const carbon::OSType type = carbon::OSType(data[0]) << 24 | carbon::OSType(data[1]) << 16 |
                                    carbon::OSType(data[2]) << 8 | data[3];
        const std::vector<uint8_t> bytes(data + 4, data + size);
        carbon::IconImage image;
        if (carbon::DecodeIcon(type, bytes, nullptr, image)) CheckIcon(image);
        if (carbon::DecodeIcon(type, bytes, &bytes, image)) CheckIcon(image);
    }
    return 0;
}
