// The colour and shading helpers: the three-stop evaluator and its stop
// order, the function made from colours, the shared space and square, and
// a header shading drawn through the stand-in against a plain Cairo
// gradient with the same stops.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cocoa/drawing/ShadingHelpers.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/Shading.h"

namespace {

LinearColorSpec Spec(LinearColorStop a, LinearColorStop b, LinearColorStop c)
{
    LinearColorSpec spec{{a, b, c}};
    Sort(&spec);
    return spec;
}

const LinearColorStop kRed{0.0f, 1, 0, 0, 1};
const LinearColorStop kGreen{0.5f, 0, 1, 0, 1};
const LinearColorStop kBlue{1.0f, 0, 0, 1, 0.5f};

std::vector<float> Eval(const LinearColorSpec& spec, float t)
{
    std::vector<float> out(4);
    LinearColorEvaluator(const_cast<LinearColorSpec*>(&spec), &t, out.data());
    return out;
}

TEST(ShadingHelpers, EvaluatorInterpolatesBetweenSortedStops)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float t;
        std::vector<float> out;
    } cases[] = {
        {0.25f, {0.5f, 0.5f, 0, 1}},      // the mean of the first two
        {0.5f, {0, 1, 0, 1}},             // exactly the middle stop
        {0.75f, {0, 0.5f, 0.5f, 0.75f}},  // alpha too
        {-1.0f, {1, 0, 0, 1}},            // no extrapolation before
        {0.0f, {1, 0, 0, 1}},
        {2.0f, {0, 0, 1, 0.5f}},          // nor after
        {nan, {0, 0, 1, 0.5f}},           // a NaN takes the last colour
    };
    // Stops handed in the order 1.0, 0.0, 0.5 behave as if sorted.
    for (const LinearColorSpec& spec : {Spec(kRed, kGreen, kBlue), Spec(kBlue, kRed, kGreen)})
        for (const Case& c : cases) {
            std::vector<float> out = Eval(spec, c.t);
            for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[size_t(i)], c.out[size_t(i)]) << "t " << c.t << " i " << i;
        }
}

TEST(ShadingHelpers, EqualPositionsKeepTheirOrderAndNeverDivideByZero)
{
    // Green and blue both at 0.5: at 0.5 the earlier (green) holds, just
    // after it the interpolation starts from blue.
    LinearColorStop green{0.5f, 0, 1, 0, 1}, blue{0.5f, 0, 0, 1, 1}, white{1.0f, 1, 1, 1, 1};
    LinearColorSpec spec = Spec(white, green, blue);
    EXPECT_EQ(spec.stops[0].green, 1.0f);  // green stays before blue
    EXPECT_EQ(spec.stops[1].blue, 1.0f);
    std::vector<float> at = Eval(spec, 0.5f);
    EXPECT_EQ(at, (std::vector<float>{0, 1, 0, 1}));
    std::vector<float> after = Eval(spec, 0.5f + 1e-6f);
    EXPECT_NEAR(after[0], 0.0f, 1e-4);
    EXPECT_NEAR(after[2], 1.0f, 1e-4);
    EXPECT_EQ(after[1], after[0]);
    // All three at one place: every t is an end colour, never a NaN.
    LinearColorSpec same = Spec({0.3f, 1, 0, 0, 1}, {0.3f, 0, 1, 0, 1}, {0.3f, 0, 0, 1, 1});
    EXPECT_EQ(Eval(same, 0.3f), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(Eval(same, 0.31f), (std::vector<float>{0, 0, 1, 1}));
}

TEST(ShadingHelpers, SortSwapsWholeStops)
{
    struct Case {
        float p[3];
        float expected[3];
    } cases[] = {
        {{0, 0.5f, 1}, {0, 0.5f, 1}},
        {{1, 0.5f, 0}, {0, 0.5f, 1}},
        {{0.5f, 1, 0}, {0, 0.5f, 1}},
        {{1, 0, 0.5f}, {0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        LinearColorSpec spec{};
        for (int i = 0; i < 3; ++i) spec.stops[i] = {c.p[i], c.p[i], 0, 0, 1};  // red tells the stop
        Sort(&spec);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(spec.stops[i].position, c.expected[i]);
            EXPECT_EQ(spec.stops[i].red, c.expected[i]);
        }
    }
}

TEST(ShadingHelpers, SharedObjectsAndColours)
{
    EXPECT_EQ(GetGenericRGBColorspace().get(), GetGenericRGBColorspace().get());
    EXPECT_EQ(GetGenericRGBColorspace()->Name(), quartz::kCGColorSpaceGenericRGB);
    quartz::ColorObjectRef c = CGColorCreateGenericRGB(0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_EQ(c->NumberOfComponents(), 4u);
    EXPECT_EQ(c->Components()[3], 0.4f);
    EXPECT_EQ(c->Space(), GetGenericRGBColorspace());
    quartz::ColorObjectRef fromNS = CreateCGColorFromNSColor(quartz::Color::FromPacked(0xFF8000));
    EXPECT_EQ(fromNS->Components()[0], 1.0f);
    EXPECT_FLOAT_EQ(fromNS->Components()[1], 128 / 255.0f);
    EXPECT_EQ(&GetSquarePath(), &GetSquarePath());
    quartz::Rect box = GetSquarePath().BoundingBox();
    EXPECT_EQ(box.origin.x, -1);
    EXPECT_EQ(box.origin.y, -1);
    EXPECT_EQ(box.size.width, 2);
    EXPECT_EQ(box.size.height, 2);
}

TEST(ShadingHelpers, ShadingFunctionFromColoursCopiesAndSorts)
{
    quartz::ColorObjectRef top = CGColorCreateGenericRGB(1, 1, 1, 1);
    quartz::ColorObjectRef middle = CGColorCreateGenericRGB(0.5f, 0.5f, 0.5f, 1);
    quartz::ColorObjectRef bottom = CGColorCreateGenericRGB(0, 0, 0, 1);
    quartz::FunctionRef f = CreateShadingFunction(bottom.get(), 1.0f, top.get(), 0.0f, middle.get(), 0.5f);
    ASSERT_TRUE(f);
    top.reset(), middle.reset(), bottom.reset();  // the function keeps copies
    EXPECT_EQ(f->DomainDimension(), 1u);
    EXPECT_EQ(f->RangeDimension(), 4u);
    float out[4];
    const float t = 0.25f;
    f->Evaluate(&t, out);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    // A colour without four components is refused.
    const float gray[2] = {0.5f, 1};
    auto grayColor = quartz::ColorObject::Create(quartz::ColorSpace::CreateDeviceGray(), gray);
    quartz::ColorObjectRef white = CGColorCreateGenericRGB(1, 1, 1, 1);
    EXPECT_EQ(CreateShadingFunction(grayColor.get(), 0, white.get(), 0.5f, white.get(), 1), nullptr);
    EXPECT_EQ(CreateShadingFunction(nullptr, 0, white.get(), 0.5f, white.get(), 1), nullptr);
}

// A header's vertical three-stop shading through the stand-in equals a
// Cairo linear gradient with the same stops, within a level per channel.
TEST(ShadingHelpers, HeaderShadingMatchesACairoGradient)
{
    const int w = 40, h = 17;
    quartz::ColorObjectRef c1 = CGColorCreateGenericRGB(0.98f, 0.98f, 0.98f, 1);
    quartz::ColorObjectRef c2 = CGColorCreateGenericRGB(0.85f, 0.86f, 0.88f, 1);
    quartz::ColorObjectRef c3 = CGColorCreateGenericRGB(0.70f, 0.72f, 0.76f, 1);
    quartz::FunctionRef f = CreateShadingFunction(c1.get(), 0.0f, c2.get(), 0.45f, c3.get(), 1.0f);
    auto shading = quartz::Shading::CreateAxial(GetGenericRGBColorspace(), {0, double(h)}, {0, 0}, f, false, false);
    std::vector<uint32_t> ours(size_t(w) * h, 0), theirs(size_t(w) * h, 0);
    auto context = quartz::Context::CreateBitmap(ours.data(), w, h, 4L * w, quartz::PixelFormat::XRGB32);
    context->DrawShading(*shading);

    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(theirs.data()),
                                                             CAIRO_FORMAT_RGB24, w, h, 4 * w);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);  // top of the buffer is the axis start
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.98, 0.98, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.85, 0.86, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.70, 0.72, 0.76);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    cairo_surface_destroy(s);

    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(int((ours[i] >> shift) & 0xFF) - int((theirs[i] >> shift) & 0xFF)));
    EXPECT_LE(worst, 1);
}

} // namespace
