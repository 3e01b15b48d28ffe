// The RGBSurface class: Pixel, FloodFill and Transform over lent pixels.
#include <ombrix/arrays.h>
#include <ombrix/pictures.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "graphics/drawable/CocoaDrawableDelegate.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"

namespace {

ParamRow sPixelParams[] = {{.name = "x", .parameterType = &integerType}, {.name = "y", .parameterType = &integerType}};
ParamRow sPixelSetParams[] = {{.name = "x", .parameterType = &integerType},
                              {.name = "y", .parameterType = &integerType},
                              {.name = "value", .parameterType = &colourType}};
ParamRow sFillParams[] = {{.name = "x", .parameterType = &integerType},
                          {.name = "y", .parameterType = &integerType},
                          {.name = "fillColor", .parameterType = &colourType}};
const PropertyType kIntegerArrayType{kPropertyTypeArray, {.elementType = &integerType}, 1};
ParamRow sMapParams[] = {{.name = "map", .parameterType = &kIntegerArrayType}};
ParamRow sMapsParams[] = {{.name = "redMap", .parameterType = &kIntegerArrayType},
                          {.name = "greenMap", .parameterType = &kIntegerArrayType},
                          {.name = "blueMap", .parameterType = &kIntegerArrayType}};

// Pixel and Transform each appear twice and are told apart by their parameter rows: Pixel with a
// value is the setter, and Transform takes one map or three.
MethodRow sMethods[] = {
    {.name = "Pixel", .returnType = &colourType, OX_PARAMS(sPixelParams), .method = OX_IMPL(rgbSurfaceGetPixel)},
    {.name = "Pixel", OX_PARAMS(sPixelSetParams), .method = OX_IMPL(rgbSurfaceSetPixel)},
    {.name = "FloodFill", OX_PARAMS(sFillParams), .method = OX_IMPL(rgbSurfaceSeedFill)},
    {.name = "Transform", OX_PARAMS(sMapParams), .method = OX_IMPL(rgbSurfaceTransform)},
    {.name = "Transform", OX_PARAMS(sMapsParams), .method = OX_IMPL(rgbSurfaceTransformRGB)},
};

RGBSurfaceObject* Surface(RuntimeObject* object) { return reinterpret_cast<RGBSurfaceObject*>(object); }

Drawable* DrawableOf(RGBSurfaceObject* surface)
{
    return surface->owner ? AsPicture(surface->owner)->drawable : nullptr;
}

// Pixels drawn since the surface was lent come in before an access.
inline void Refresh(RGBSurfaceObject* surface)
{
    // Must run before pixels are read or written; otherwise the access would work on pixels older
    // than the latest drawing.
    if (surface->store && surface->store->LentPixelsStale()) surface->store->RefreshLentPixels();
}

// Tells the lending drawable its pixels change (its ClearCGImageCache, made
// straight to its store, which is what a drawable pane's does).
inline void Changing(RGBSurfaceObject* surface)
{
    // Called before the pixels are written. With no store, the notice goes to the owner's
    // drawable, if there is one.
    if (surface->store)
        surface->store->PixelsChanged();
    else if (Drawable* drawable = DrawableOf(surface))
        drawable->ClearCGImageCache();
}

// ---- Raw pixels, one pair per depth (values as stored, no conversion)

inline uint32_t ReadPixel32(const uint8_t* p)
{
    // memcpy reads the word without needing alignment. The stored bytes 00 12 34 56 become
    // 0x123456; the first byte is dropped.
    uint32_t word;
    std::memcpy(&word, p, 4);
    return __builtin_bswap32(word) & 0x00FFFFFFu;
}
inline void WritePixel32(uint8_t* p, uint32_t value)
{
    // The unused first byte is written as FF whatever the caller passes, so 0x123456 is stored as
    // FF 12 34 56.
    uint32_t word = __builtin_bswap32(value | 0xFF000000u);
    std::memcpy(p, &word, 4);
}
inline uint32_t ReadPixel24(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
inline void WritePixel24(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value >> 16);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value);
}
inline uint32_t ReadPixel16(const uint8_t* p)
{
    uint16_t word;
    std::memcpy(&word, p, 2);
    // The value is sign-extended, so the word 0x8000 reads as 0xFFFF8000. A fill colour compared
    // with it must be widened the same way.
    return uint32_t(int32_t(int16_t(__builtin_bswap16(word))));
}
inline void WritePixel16(uint8_t* p, uint32_t value)
{
    uint16_t word = __builtin_bswap16(uint16_t(value));
    std::memcpy(p, &word, 2);
}

// Moves each 5-bit channel to the top of its byte and leaves the low three bits zero. White
// therefore does not survive a round trip: 0xFFFFFF is stored as 0x7FFF and reads back as
// 0xF8F8F8.
inline uint32_t From16(uint32_t p) { return (((p * 64) & 0xF800) + ((p * 512) & 0xF80000)) | ((p * 8) & 0xF8); }
inline uint32_t To16(uint32_t c) { return ((c >> 9) & 0x7C00) | ((c >> 6) & 0x3E0) | ((c >> 3) & 0x1F); }

inline bool Inside(const RGBSurfaceObject* s, int32_t x, int32_t y)
{
    // Negative coordinates wrap to large unsigned ones: one compare a side.
    return (uint32_t(x) < uint32_t(s->width)) & (uint32_t(y) < uint32_t(s->height)) & (s->base != nullptr);
}

// The caller must have checked that the seed is inside, and must pass nv in exactly the form read
// returns, since both ov and nv are compared with values read back.
template <typename Read, typename Write>
void SeedFill(RGBSurfaceObject* s, int32_t x, int32_t y, uint32_t nv, int bytes, Read read, Write write)
{
    // The scan-line seed fill (Heckbert, Graphics Gems): 4-connected, every
    // pixel of the seed's value replaced. The stack of segments lives on the
    // heap and grows, so a large or complex region is always filled whole.
    auto at = [&](int32_t px, int32_t py) { return s->base + size_t(py) * s->rowBytes + size_t(px) * bytes; };
    uint32_t ov = read(at(x, y));
    // Filled pixels are recognised only by no longer matching ov. If the two colours were equal,
    // the fill would keep finding its own pixels and not end.
    if (ov == nv) return;
    // A segment records a filled run xl to xr on row y; dy is the direction of the neighbouring
    // row to scan next.
    struct Segment {
        int32_t y, xl, xr, dy;
    };
    std::vector<Segment> stack;
    stack.reserve(64);
    if (y + 1 < s->height) stack.push_back({y, x, x, 1});
    // Starts one row below and looks up, so the row scanned is the seed's own. Being pushed last,
    // it is popped first.
    stack.push_back({y + 1, x, x, -1});
    const int32_t maxX = s->width - 1, maxY = s->height - 1;
    while (!stack.empty()) {
        Segment seg = stack.back();
        stack.pop_back();
        int32_t dy = seg.dy, row = seg.y + dy, x1 = seg.xl, x2 = seg.xr;
        if (row < 0 || row > maxY) continue;
        int32_t px = x1;
        // Fills leftwards from the parent run's left end, possibly beyond it. In a uniform row 5
        // wide with the seed at x = 2, it writes 2, 1 and 0 and leaves px at -1.
        for (; px >= 0 && read(at(px, row)) == ov; --px) write(at(px, row), nv);
        // Declared before the jump without a value, because a goto may not pass an initialised
        // declaration. The code after the label sets it before it is used.
        int32_t l;
        // The pixel at x1 did not match, so there is no run yet; the jump enters the loop at its
        // search for the next matching pixel.
        if (px >= x1) goto skip;
        l = px + 1;
        // The run reaches left of its parent, so the row it came from may have unfilled pixels
        // there; that part is scanned back in the opposite direction.
        if (l < x1) stack.push_back({row, l, x1 - 1, -dy});
        px = x1 + 1;
        do {
            for (; px <= maxX && read(at(px, row)) == ov; ++px) write(at(px, row), nv);
            stack.push_back({row, l, px - 1, dy});
            // The same on the right. In the 5-wide row, px ends at 5 with x2 = 2, so 3 to 4 is
            // queued for the other direction, while the whole run 0 to 4 continues in direction
            // dy.
            if (px > x2 + 1) stack.push_back({row, x2 + 1, px - 1, -dy});
        skip:
            // Skips pixels that do not match, but only under the parent run, as one parent can
            // touch several separate runs. Beyond x2 the segment is finished.
            for (++px; px <= x2 && read(at(px, row)) != ov; ++px) {
            }
            l = px;
        } while (px <= x2);
    }
}

// The map's 256 entries, or the reason it cannot serve.
bool ReadMap(RuntimeArray* map, uint8_t table[256], int32_t* ubound)
{
    *ubound = map ? RuntimeUBound(map) : -1;
    if (*ubound != 255) return false;
    auto elementType = reinterpret_cast<int32_t (*)(RuntimeArray*)>(map->methods->ElementType);
    // Arrays of 32-bit integers are read straight from memory; others go through the runtime one
    // element at a time. Both keep only the low byte, so 256 becomes 0 and -1 becomes 255.
    if (elementType && elementType(map) == kArrayInt32 && map->data) {
        const auto* values = static_cast<const int32_t*>(map->data);
        for (int32_t i = 0; i < 256; ++i) table[i] = uint8_t(values[i]);
    } else {
        for (int32_t i = 0; i < 256; ++i) table[i] = uint8_t(RuntimeDirectReadIntArray(map, i));
    }
    return true;
}

// Pixel access with the lending store's work done first, at any depth.
__attribute__((noinline)) uint32_t GetPixelSlow(RGBSurfaceObject* s, int32_t x, int32_t y)
{
    // Done before the row address is formed. A depth other than 32, 24 or 16 reads as 0.
    Refresh(s);
    const uint8_t* row = s->base + size_t(y) * s->rowBytes;
    switch (s->depth) {
    case 32: return ReadPixel32(row + 4 * size_t(x));
    case 24: return ReadPixel24(row + 3 * size_t(x));
    case 16: return From16(ReadPixel16(row + 2 * size_t(x)) & 0xFFFF);
    }
    return 0;
}

__attribute__((noinline)) void SetPixelSlow(RGBSurfaceObject* s, int32_t x, int32_t y, uint32_t colour)
{
    Refresh(s);
    // The drawable is told after newer drawing has been brought in and before the pixel is
    // written.
    Changing(s);
    uint8_t* row = s->base + size_t(y) * s->rowBytes;
    switch (s->depth) {
    case 32: WritePixel32(row + 4 * size_t(x), colour); break;
    case 24: WritePixel24(row + 3 * size_t(x), colour); break;
    case 16: WritePixel16(row + 2 * size_t(x), To16(colour)); break;
    }
}

} // namespace

ObjectDefinition* RGBSurfaceClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled in on the first call; later calls return the same object.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "RGBSurface",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(RGBSurfaceObject),
                                     .finalizer = OX_IMPL(RGBSurfaceDestructor),
                                     .methods = sMethods,
                                 });
    return &sDefinition;
}

RuntimeObject* NewRGBSurface(PictureObject* owner, int32_t width, int32_t height, char* base, int32_t rowBytes,
                             int32_t depth)
{
    RuntimeObject* object = CreateInstance(RGBSurfaceClass());
    if (!object) {
        // The pixels are already locked when this is called, and the finished surface takes over
        // that lock. With no surface to release it later, it is released here.
        if (owner && owner->drawable) owner->drawable->UnlockPixelSurface();
        return nullptr;
    }
    RGBSurfaceObject* surface = Surface(object);
    surface->owner = owner ? &owner->header : nullptr;
    RuntimeLockObject(surface->owner);
    surface->width = width;
    surface->height = height;
    surface->base = reinterpret_cast<uint8_t*>(base);
    surface->rowBytes = rowBytes;
    surface->depth = depth;
    // The store is a plain pointer with no reference taken here; the reference on the owner is
    // what the surface holds.
    surface->store = owner && owner->drawable ? owner->drawable->Store() : nullptr;
    return object;
}

extern "C" OMBRIX_API const int32_t kRGBSurfaceInstanceSize = int32_t(sizeof(RGBSurfaceObject));

extern "C" {

OMBRIX_API void RGBSurfaceDestructor(RuntimeObject* object)
{
    if (!object) return;
    RGBSurfaceObject* surface = Surface(object);
    // The pixels are unlocked first, because dropping the owner's reference may free the Picture
    // and the drawable reached through it.
    if (Drawable* drawable = DrawableOf(surface)) drawable->UnlockPixelSurface();
    RuntimeUnlockObject(surface->owner);
    surface->owner = nullptr;
    surface->store = nullptr;
}

OMBRIX_API uint32_t rgbSurfaceGetPixel(RuntimeObject* object, int32_t x, int32_t y)
{
    if (!object) return 0;
    RGBSurfaceObject* s = Surface(object);
    // Reading outside the surface quietly gives 0, and the setter likewise ignores such a point;
    // only the flood fill raises an exception.
    if (!Inside(s, x, y)) return 0;
    // The common case stays a leaf: 32-bit pixels of a store with nothing to do.
    if (__builtin_expect(s->depth == 32 && s->store && s->store->LentPixelsQuiet(), 1))
        return ReadPixel32(s->base + size_t(y) * s->rowBytes + 4 * size_t(x));
    return GetPixelSlow(s, x, y);
}

OMBRIX_API void rgbSurfaceSetPixel(RuntimeObject* object, int32_t x, int32_t y, uint32_t colour)
{
    if (!object) return;
    RGBSurfaceObject* s = Surface(object);
    if (!Inside(s, x, y)) return;
    // A quiet store needs neither the refresh nor the change notice, so the pixel is written
    // directly; everything else takes the slow path.
    if (__builtin_expect(s->depth == 32 && s->store && s->store->LentPixelsQuiet(), 1))
        return WritePixel32(s->base + size_t(y) * s->rowBytes + 4 * size_t(x), colour);
    SetPixelSlow(s, x, y, colour);
}

OMBRIX_API void rgbSurfaceSeedFill(RuntimeObject* object, int32_t x, int32_t y, uint32_t colour)
{
    if (!object) return;
    RGBSurfaceObject* s = Surface(object);
    Refresh(s);
    Changing(s);
    // Tested before the bounds, so an unsupported depth returns without an exception even for a
    // point outside.
    if (s->depth != 32 && s->depth != 24 && s->depth != 16) return;
    if (!Inside(s, x, y)) {
        RaiseOutOfBoundsException();
        return;
    }
    switch (s->depth) {
    // The top byte is cleared because ReadPixel32 returns none. Otherwise 0xFF123456 over 0x123456
    // would look like a different colour, and filled pixels would still match the old one.
    case 32: SeedFill(s, x, y, colour & 0x00FFFFFFu, 4, ReadPixel32, WritePixel32); break;
    case 24: SeedFill(s, x, y, colour & 0x00FFFFFFu, 3, ReadPixel24, WritePixel24); break;
    case 16:
        // The colour is reduced to 16 bits and widened as ReadPixel16 does, so the comparisons are
        // made on stored values.
        SeedFill(s, x, y, uint32_t(int32_t(int16_t(To16(colour)))), 2, ReadPixel16, WritePixel16);
        break;
    }
}

OMBRIX_API void rgbSurfaceTransformRGB(RuntimeObject* object, RuntimeArray* red, RuntimeArray* green,
                                       RuntimeArray* blue)
{
    if (!object) return;
    RGBSurfaceObject* s = Surface(object);
    Refresh(s);
    Changing(s);
    uint8_t r[256], g[256], b[256];
    int32_t ur, ug, ub;
    // All three maps are read before any test, so each bound is set for the message. If several
    // are wrong, red is named first, then green, then blue.
    bool blueOK = ReadMap(blue, b, &ub), greenOK = ReadMap(green, g, &ug), redOK = ReadMap(red, r, &ur);
    if (!blueOK || !greenOK || !redOK) {
        int32_t named = !redOK ? ur : !greenOK ? ug : ub;
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                    ("Transform map UBound must be 255, not " + std::to_string(named)).c_str(), 0);
        return;
    }
    // Checked after the maps, so a bad map is reported first. Both errors return before a pixel is
    // altered.
    if (s->depth < 24) {
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                    ("Transform depth must be 24 or 32, not " + std::to_string(s->depth)).c_str(), 0);
        return;
    }
    if (!s->base) return;
    // At 32 bits the unused leading byte is stepped over, so p[0], p[1] and p[2] are red, green
    // and blue at either depth.
    const int step = s->depth == 32 ? 4 : 3, skip = s->depth == 32 ? 1 : 0;
    for (int32_t y = 0; y < s->height; ++y) {
        uint8_t* p = s->base + size_t(y) * s->rowBytes + skip;
        for (int32_t x = 0; x < s->width; ++x, p += step) {
            // Each byte is its own index into the table: with a map holding 255 - i, a red of 10
            // becomes 245.
            p[0] = r[p[0]];
            p[1] = g[p[1]];
            p[2] = b[p[2]];
        }
    }
}

OMBRIX_API void rgbSurfaceTransform(RuntimeObject* object, RuntimeArray* map)
{
    // The same map serves all three channels, so its errors and depth rule are those of the
    // three-map form.
    rgbSurfaceTransformRGB(object, map, map, map);
}

} // extern "C"
