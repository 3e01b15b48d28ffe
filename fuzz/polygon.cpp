// Polygons and shapes from the input: Integer arrays of odd and even
// lengths with extreme coordinates, drawn filled and framed through the
// Graphics class (which adds the drawing offset), directly on a context
// whose pane lies far off, and through clipped contexts of any rectangle.
// Afterwards the image must still take a known drawing.
#include <ombrix/arrays.h>
#include <ombrix/graphics.h>
#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "graphics/context/ClippedGraphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/DrawableGraphicsBacking.h"
#include "tests/common/ExceptionClassMaker.h"

namespace {

using fuzz_support::Check;

// Hands out the input piece by piece. Past the end Byte gives 0 without moving, so an operation
// cut short still gets all its arguments, and callers use More to stop.
class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool More() const { return mPos < mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    int16_t Short() { return int16_t(Byte() | Byte() << 8); }
    // Small values mostly; now and then the extremes of the type.
    int32_t Coordinate()
    {
        // Three kinds in eight give extremes or any 32-bit value; the other five give -64 to 191.
        // A kind of 11 is 11 % 8 = 3, so a following byte of 10 gives -54. Once the input is used
        // up, the kind is 0 and the result is INT32_MIN.
        uint8_t kind = Byte();
        switch (kind % 8) {
        case 0: return INT32_MIN;
        case 1: return INT32_MAX;
        case 2: return int32_t(uint32_t(Byte()) << 24 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 8 | Byte());
        default: return int32_t(Byte()) - 64;
        }
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

void Setup()
{
    // The static initialiser does its work once per process. The base exception class comes first
    // because NilObjectException is made with it as its super.
    static const bool ready = [] {
        static fuzz_support::QuietAssert quiet;
        InstallAssertDelegate(&quiet);
        RuntimeClass* base = test_support::MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(test_support::MakeExceptionClass("NilObjectException", base));
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = StringFromCString("Graphics");
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        return true;
    }();
    (void)ready;
}

// The caller owns the array and must unlock it. Two zero bytes give an upper bound of -1, an array
// with no elements.
RuntimeArray* Points(Input& in)
{
    // Upper bounds from -1 to 4095, any parity.
    int32_t upper = int32_t(in.Byte() | (in.Byte() & 0x0F) << 8) - 1;
    RuntimeArrayObject* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, upper);
    // The null goes on to the drawing calls as their points, so they must accept a nil array.
    if (!array) return nullptr;
    auto* values = static_cast<int32_t*>(array->data);
    // Stops when the input ends, so a large bound costs no more reads than there are bytes. Later
    // elements keep what the array was created with.
    for (int32_t i = 0; i <= upper && in.More(); ++i) values[i] = in.Coordinate();
    return reinterpret_cast<RuntimeArray*>(array);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    Input in(data, size);
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(48, 32);
    Check(g != nullptr);
    // Borrowed from g, so it must not be used after g is unlocked at the end.
    Graphics* context = ContextOf(g);

    // Each round takes at least the operation byte, so the loop ends.
    while (in.More()) {
        uint8_t op = in.Byte();
        // Operations 0 to 4 read their points before any other argument; 5 to 7 take none. A byte
        // of 13 is operation 5, with points left null.
        RuntimeArray* points = (op % 8 < 5) ? Points(in) : nullptr;
        switch (op % 8) {
        case 0: graphicsFillPolygon(g, points); break;
        case 1: graphicsDrawPolygon(g, points); break;
        case 2: {
            // Through a clip of any rectangle, itself clipped again.
            RuntimeObject* clipped = RuntimeGraphicsClip(g, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
            RuntimeObject* inner = RuntimeGraphicsClip(clipped, in.Coordinate(), in.Coordinate(), in.Coordinate(),
                                                       in.Coordinate());
            graphicsFillPolygon(inner, points);
            graphicsDrawPolygon(clipped, points);
            // The inner clip was made from the outer one, so it is let go first.
            RuntimeUnlockObject(inner);
            RuntimeUnlockObject(clipped);
            break;
        }
        case 3: {
            // Straight on a context whose pane lies anywhere in its window.
            auto* image = static_cast<OffscreenImage*>(context->mPane);
            Pane pane(Rect{in.Short(), in.Short(), in.Short(), in.Short()});
            // Draws into the same store as g, so whatever this context does lands in the image
            // tested at the end.
            CocoaGraphics far(&pane, new DrawableGraphicsBacking(image->Store()));
            far.PenSize(in.Byte() % 9, in.Byte() % 9);
            far.DrawPolygon(points, in.Byte() & 1);
            // Holds a pointer to far, which in turn was given the pane. Locals are destroyed in
            // reverse order, so each goes before the one it was built on.
            ClippedGraphics clipped(&far, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
            clipped.DrawPolygon(points, true);
            break;
        }
        // The pen width stays set on g for the operations that follow.
        case 4: graphicsPenWidthSetter(g, 0, in.Coordinate()); graphicsFillPolygon(g, points); break;
        case 5: {
            int32_t x = in.Coordinate(), y = in.Coordinate(), w = in.Coordinate(), h = in.Coordinate();
            // Filled, framed and oval shapes share one rectangle, while each round rectangle reads
            // its own corner sizes.
            RuntimeGraphicsFillRoundRect(g, x, y, w, h, in.Coordinate(), in.Coordinate());
            RuntimeGraphicsDrawRoundRect(g, x, y, w, h, in.Coordinate(), in.Coordinate());
            RuntimeGraphicsDrawOval(g, x, y, w, h);
            break;
        }
        case 6: RuntimeGraphicsDrawLine(g, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()); break;
        // Reaches past full opacity on purpose: a byte of 100 gives 0.5 and 255 gives 1.275.
        case 7: context->SetAlpha(float(in.Byte()) / 200.0f); break;
        }
        if (points) RuntimeUnlockArray(points);
    }

    // The image still draws.
    context->SetAlpha(1);
    // Alpha, clip and pen width are put back first, since earlier operations may have left any of
    // them changed and the colour test needs a plain opaque fill.
    context->ClipToNativeRegion(nullptr);
    graphicsPenWidthSetter(g, 0, 1);
    graphicsForeColorSetter(g, 0, 0x00FF00);
    RuntimeGraphicsFillRect(g, 0, 0, 4, 4);
    // Pixel (1, 1) lies inside the 4 by 4 square, away from its edges, so it must hold the exact
    // colour.
    Check(graphicsPixelGetter(g, 1, 1) == 0x00FF00);
    RuntimeUnlockObject(g);
    return 0;
}
