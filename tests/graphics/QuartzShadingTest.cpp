// The Quartz stand-in's colour spaces, colours, paths, functions and axial
// shadings: what each creation refuses, how functions clamp, and shadings
// drawn into bitmaps against the function evaluated at each pixel's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/quartz/ColorSpace.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/Function.h"
#include "platform/quartz/Path.h"
#include "platform/quartz/Shading.h"

namespace quartz = platform::quartz;

namespace {

// out = (t, 1 - t, t / 2, 1), counting its calls in info.
void Ramp(void* info, const float* in, float* out)
{
    // The tests read this count to learn how often a function was evaluated, so info must point to
    // an int that outlives the function.
    ++*static_cast<int*>(info);
    out[0] = in[0], out[1] = 1 - in[0], out[2] = in[0] / 2, out[3] = 1;
}
// Adding 1000 lets evaluations and releases share one counter: 1002 is two evaluations and one
// release.
void CountRelease(void* info) { *static_cast<int*>(info) += 1000; }

// Domains and ranges are pairs of lower and upper bound, one pair for each input or output. This
// one serves a single input, and kRGBA four outputs.
const float kUnit[2] = {0, 1};
const float kRGBA[8] = {0, 1, 0, 1, 0, 1, 0, 1};

TEST(QuartzColor, SpacesByNameAndColoursKeepTheirComponents)
{
    EXPECT_EQ(quartz::ColorSpace::CreateWithName("no such space"), nullptr);
    auto rgb = quartz::ColorSpace::CreateWithName(quartz::kCGColorSpaceGenericRGB);
    auto gray = quartz::ColorSpace::CreateWithName(quartz::kCGColorSpaceGenericGray);
    ASSERT_TRUE(rgb && gray);
    EXPECT_EQ(rgb->NumberOfComponents(), 3u);
    EXPECT_EQ(gray->NumberOfComponents(), 1u);

    // The 2.0 is out of range on purpose. The array holds the space's three components followed by
    // the alpha, which is why the colour counts four.
    const float c[4] = {0.25f, 0.5f, 2.0f, 0.75f};
    auto color = quartz::ColorObject::Create(rgb, c);
    ASSERT_TRUE(color);
    ASSERT_EQ(color->NumberOfComponents(), 4u);
    EXPECT_EQ(color->Components()[2], 2.0f);  // kept as given
    EXPECT_EQ(color->ToDevice(), (quartz::Color{0.25, 0.5, 1.0, 0.75}));  // clamped for drawing
    const float g[2] = {0.5f, 1};
    // A grey colour has one component and an alpha; for drawing, the 0.5 is repeated in red, green
    // and blue.
    EXPECT_EQ(quartz::ColorObject::Create(gray, g)->ToDevice(), (quartz::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(quartz::ColorObject::Create(nullptr, c), nullptr);
}

TEST(QuartzPath, RectanglesAndBoundsAndAddingToAContext)
{
    auto path = quartz::Path::CreateMutable();
    EXPECT_TRUE(path->IsEmpty());
    // From x = 3 a width of -2 reaches back to 1, so the box below starts at 1 with a width of 2.
    path->AddRect(quartz::MakeRect(3, 4, -2, 6));  // turned round
    // Five elements: the move to the first corner, three lines and the closing of the subpath,
    // which draws the fourth side.
    ASSERT_EQ(path->Elements().size(), 5u);
    EXPECT_EQ(path->Elements().back().type, quartz::Path::ElementType::CloseSubpath);
    quartz::Rect box = path->BoundingBox();
    EXPECT_EQ(box.origin.x, 1);
    EXPECT_EQ(box.origin.y, 4);
    EXPECT_EQ(box.size.width, 2);
    EXPECT_EQ(box.size.height, 6);

    std::vector<uint32_t> pixels(10 * 10, 0xFFFFFFFF);
    auto context = quartz::Context::CreateBitmap(pixels.data(), 10, 10, 40, quartz::PixelFormat::XRGB32);
    context->SetFillColor(quartz::Color::Black());
    context->AddPath(*path);
    context->FillPath();
    // Quartz rows count from the bottom: y 4..10 is rows 0..5 of the buffer.
    EXPECT_EQ(pixels[size_t(2) * 10 + 1] & 0xFFFFFF, 0u);
    // Column 4 lies to the right of the path, which ends at x = 3. Row 8 in the next check is y 1
    // to 2, below the path's lower edge at 4.
    EXPECT_EQ(pixels[size_t(2) * 10 + 4] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels[size_t(8) * 10 + 1] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(QuartzFunction, RefusesBadArgumentsClampsAndReleasesItsInfo)
{
    int calls = 0;
    // The fields are the version, the evaluating function and the release function. Only version 0
    // is accepted, and the evaluating function is required.
    quartz::FunctionCallbacks callbacks{0, &Ramp, &CountRelease};
    quartz::FunctionCallbacks noEvaluate{0, nullptr, &CountRelease};
    quartz::FunctionCallbacks version1{1, &Ramp, &CountRelease};
    EXPECT_EQ(quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, nullptr), nullptr);
    EXPECT_EQ(quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &noEvaluate), nullptr);
    EXPECT_EQ(quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &version1), nullptr);
    EXPECT_EQ(quartz::Function::Create(&calls, 0, kUnit, 4, kRGBA, &callbacks), nullptr);
    EXPECT_EQ(quartz::Function::Create(&calls, 1, kUnit, 0, kRGBA, &callbacks), nullptr);
    // Had one of the refusals called the release function, the count would stand at 1000 or more.
    EXPECT_EQ(calls, 0);  // a refused function never owned the info

    {
        // The function takes charge of the info from here and releases it when the last reference
        // goes, at the end of this block.
        auto f = quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &callbacks);
        ASSERT_TRUE(f);
        float out[4];
        // Both inputs lie outside the domain of 0 to 1. Ramp sees 0 for -3 and 1 for 7, so its
        // outputs are those of the two ends.
        const float below = -3, above = 7;
        f->Evaluate(&below, out);
        EXPECT_EQ(out[0], 0.0f);  // the input was clamped to the domain
        f->Evaluate(&above, out);
        EXPECT_EQ(out[0], 1.0f);
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_EQ(calls, 2);
    }
    EXPECT_EQ(calls, 1002);  // released once, with the last reference
}

TEST(QuartzShading, CreationChecksSpaceAndFunction)
{
    int calls = 0;
    // The release function may be null: the info is a local counter and has nothing to free.
    quartz::FunctionCallbacks callbacks{0, &Ramp, nullptr};
    auto rgb = quartz::ColorSpace::CreateDeviceRGB();
    auto f = quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &callbacks);
    const float twoIn[4] = {0, 1, 0, 1};
    // An axial shading has one parameter, the position along the axis, so a function of two inputs
    // is refused. The next one gives two outputs where RGB needs at least three.
    auto f2 = quartz::Function::Create(&calls, 2, twoIn, 4, kRGBA, &callbacks);
    auto narrow = quartz::Function::Create(&calls, 1, kUnit, 2, kRGBA, &callbacks);
    EXPECT_TRUE(quartz::Shading::CreateAxial(rgb, {0, 0}, {1, 0}, f, true, true));
    EXPECT_FALSE(quartz::Shading::CreateAxial(nullptr, {0, 0}, {1, 0}, f, true, true));
    EXPECT_FALSE(quartz::Shading::CreateAxial(rgb, {0, 0}, {1, 0}, nullptr, true, true));
    EXPECT_FALSE(quartz::Shading::CreateAxial(rgb, {0, 0}, {1, 0}, f2, true, true));
    EXPECT_FALSE(quartz::Shading::CreateAxial(rgb, {0, 0}, {1, 0}, narrow, true, true));
    // Without an alpha output the colour is opaque.
    const float rgbRange[6] = {0, 1, 0, 1, 0, 1};
    auto three = quartz::Function::Create(&calls, 1, kUnit, 3, rgbRange, &callbacks);
    auto opaque = quartz::Shading::CreateAxial(rgb, {0, 0}, {1, 0}, three, true, true);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->ColorAt(0.5f).alpha, 1.0);
    // Samples(n) covers n steps and includes both ends, so it returns n + 1 colours: 4 steps give
    // 5. A request for 0 is raised to one step and gives 2.
    EXPECT_EQ(opaque->Samples(0).size(), 2u);  // at least one step
    EXPECT_EQ(opaque->Samples(4).size(), 5u);
}

// A black bitmap with a context drawing over its own memory. The vector must keep its size while
// the context is in use, since the context holds a pointer to its data. Being declared last, the
// context is destroyed before the pixels. In the tests below, 0 from At means a pixel that was not
// painted.
struct Bitmap {
    Bitmap(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0xFF000000)
    {
        context = quartz::Context::CreateBitmap(pixels.data(), w, h, 4L * w, quartz::PixelFormat::XRGB32);
    }
    // Row 0 is the top of the buffer (Quartz y = height - 1).
    uint32_t At(int x, int row) const { return pixels[size_t(row) * width + x] & 0xFFFFFF; }
    int width, height;
    std::vector<uint32_t> pixels;
    quartz::ContextRef context;
};

int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }

// Each pixel along a 200-pixel axis (drawn at scale 2 from 100 units)
// equals the function at the pixel's centre within a level or two.
TEST(QuartzShading, SamplesOncePerDevicePixelAlongTheAxis)
{
    int calls = 0;
    quartz::FunctionCallbacks callbacks{0, &Ramp, nullptr};
    auto f = quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &callbacks);
    auto shading = quartz::Shading::CreateAxial(quartz::ColorSpace::CreateDeviceRGB(), {0, 0}, {100, 0}, f, true, true);
    Bitmap b(200, 4);
    b.context->ScaleCTM(2, 2);
    // Starting the count again here leaves only the evaluations made by the drawing.
    calls = 0;
    b.context->DrawShading(*shading);
    // The axis is 100 units long, which is 200 device pixels at scale 2: 200 steps and so 201
    // samples.
    EXPECT_EQ(calls, 201);  // one sample per device pixel, both ends included
    int worst = 0;
    for (int x = 0; x < 200; ++x) {
        // The half puts t at the pixel's centre. For x = 0, t is 0.0025, and the expected levels
        // are 1 for red, 254 for green and 0 for blue.
        const float t = (x + 0.5f) / 200;
        const uint32_t p = b.At(x, 1);
        // The running worst is one of the values compared, so it keeps the largest error over all
        // pixels and all three channels.
        worst = std::max({worst, std::abs(Channel(p, 16) - int(std::lround(t * 255))),
                          std::abs(Channel(p, 8) - int(std::lround((1 - t) * 255))),
                          std::abs(Channel(p, 0) - int(std::lround(t / 2 * 255)))});
    }
    EXPECT_LE(worst, 2);
}

TEST(QuartzShading, UnextendedEndsLeaveTheRestAlone)
{
    int calls = 0;
    quartz::FunctionCallbacks callbacks{0, &Ramp, nullptr};
    auto f = quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &callbacks);
    auto rgb = quartz::ColorSpace::CreateDeviceRGB();
    struct Case {
        bool extendStart, extendEnd;
        // An extended start continues Ramp(0), which is pure green, and an extended end continues
        // Ramp(1), red with half blue. Without extension the pixel keeps the bitmap's black.
        uint32_t before, after;  // pixels at x 5 and x 95; the axis runs from 20 to 80
    } cases[] = {
        {true, true, 0x00FF00, 0xFF0000},
        {false, true, 0x000000, 0xFF0000},
        {true, false, 0x00FF00, 0x000000},
        {false, false, 0x000000, 0x000000},
    };
    for (const Case& c : cases) {
        Bitmap b(100, 2);
        b.context->DrawShading(*quartz::Shading::CreateAxial(rgb, {20, 0}, {80, 0}, f, c.extendStart, c.extendEnd));
        EXPECT_EQ(b.At(5, 0), c.before) << c.extendStart << c.extendEnd;
        EXPECT_EQ(b.At(95, 0) & 0xFFFF00, c.after) << c.extendStart << c.extendEnd;  // blue is half
        // x = 50 is halfway along the axis and must be painted whatever the two flags say.
        EXPECT_NE(b.At(50, 0), 0u);
    }
}

TEST(QuartzShading, KeepsTheClipAndThePathAndSkipsADegenerateAxis)
{
    int calls = 0;
    quartz::FunctionCallbacks callbacks{0, &Ramp, nullptr};
    auto f = quartz::Function::Create(&calls, 1, kUnit, 4, kRGBA, &callbacks);
    auto rgb = quartz::ColorSpace::CreateDeviceRGB();
    Bitmap b(40, 40);
    b.context->SaveGState();
    b.context->ClipToRect(quartz::MakeRect(10, 10, 10, 10));
    // The axis runs up the whole height and both ends extend, so without the clip every pixel
    // would be painted.
    b.context->DrawShading(*quartz::Shading::CreateAxial(rgb, {0, 0}, {0, 40}, f, true, true));
    b.context->RestoreGState();
    EXPECT_EQ(b.At(5, 5), 0u);
    EXPECT_NE(b.At(15, 25), 0u);  // Quartz y 14, inside the clip

    calls = 0;
    // The two ends coincide, so the axis has no direction. Even with both ends extended nothing is
    // painted, and the function is not called at all.
    b.context->DrawShading(*quartz::Shading::CreateAxial(rgb, {3, 3}, {3, 3}, f, true, true));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b.At(5, 5), 0u);

    // The current path survives a shading.
    b.context->BeginPath();
    b.context->AddRect(quartz::MakeRect(30, 30, 5, 5));
    // Without extension this shading keeps to x 0 to 1, well away from the rectangle in the path.
    // The white pixel checked below can therefore only come from FillPath.
    b.context->DrawShading(*quartz::Shading::CreateAxial(rgb, {0, 0}, {1, 0}, f, false, false));
    b.context->SetFillColor(quartz::Color::White());
    b.context->FillPath();
    // Row 7 from the top is Quartz y 32 to 33, inside the rectangle's 30 to 35.
    EXPECT_EQ(b.At(32, 7), 0xFFFFFFu);
}

} // namespace
