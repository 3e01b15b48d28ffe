// QuickDraw pictures through our reader: every opcode family, regions,
// polygons, text and PackBits pixmaps, played into a capture that checks
// what it is handed, then drawn as pixels; and our encoder's output of the
// drawn pixels read back whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/ImageFuzz.h"
#include "graphics/pict/PictFiles.h"
#include "graphics/pict/PictReader.h"

namespace {

using fuzz_support::Check;

// Receives what PlayPicture decodes and checks each argument that the reader must already have
// bounded. Where a call hands over a buffer, the override also reads from it, so a size larger
// than the real data becomes an actual out-of-range read.
class CheckingCapture final : public PictCapture {
public:
    void Text(const PictPort&, int16_t n, const void* text, PictPoint, PictPoint) override
    {
        Check(n >= 0 && (n == 0 || text));
        // Only the last byte is read, since it is the first to fall outside when n is too large: n
        // of 5 reads text[4].
        if (n > 0) sum_ += static_cast<const uint8_t*>(text)[n - 1];
    }
    void Line(const PictPort&, PictPoint) override {}
    void RectProc(const PictPort&, int8_t verb, const Rect&) override { Check(verb >= 0 && verb <= 4); }
    void RRect(const PictPort&, int8_t verb, const Rect&, int16_t, int16_t) override { Check(verb >= 0 && verb <= 4); }
    void Oval(const PictPort&, int8_t verb, const Rect&) override { Check(verb >= 0 && verb <= 4); }
    void Arc(const PictPort&, int8_t verb, const Rect&, int16_t, int16_t) override { Check(verb >= 0 && verb <= 4); }
    void Poly(const PictPort&, int8_t, const PictPolygon& polygon) override
    {
        for (const PictPoint& p : polygon.points) sum_ += uint32_t(p.h);
    }
    void Bits(const PictPort&, const PictPixmap& source, const Rect&, const Rect&, int16_t, const PictRegion*) override
    {
        Check(source.pixels.size() == size_t(source.width) * size_t(source.height));
        Check(int64_t(source.width) * source.height <= fuzz_image::kFuzzPixelBudget);
        if (!source.pixels.empty()) sum_ += source.pixels.back();
    }

private:
    // Keeps the results of the reads in use. Being unsigned, it may wrap without harm.
    uint32_t sum_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_image::Setup();
    CheckingCapture capture;
    PlayPicture(data, size, capture);
    // A PICT file carries a 512-byte header before the picture, so the same bytes are also played
    // from there. The strict comparison leaves at least one byte to play.
    if (size > 512) PlayPicture(data + 512, size - 512, capture);
    if (DrawablePane* pane = DrawableFromPICTData(data, size)) {
        std::vector<uint8_t> encoded;
        // The encoder may refuse a pane, but whatever it does encode must be readable again. The
        // pane is released only after this.
        if (EncodePICTFile(pane, false, &encoded)) {
            DrawablePane* back = DrawableFromPICTData(encoded.data(), encoded.size());
            Check(back != nullptr);
            if (back) back->removeReference();
        }
        pane->removeReference();
    }
    size_t pictSize = 0;
    // pictSize counts only when a pointer comes back. The picture made from it is released at
    // once.
    if (const uint8_t* pict = PictDataOf(data, size, &pictSize))
        if (Drawable* handle = PictureFromPICT(pict, pictSize)) handle->removeReference();
    return 0;
}
