// The Quartz stand-in over Cairo: transforms, bitmaps over caller memory in
// each layout, the current-context stack, paths, clips, images and pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/GraphicsContext.h"

namespace quartz = platform::quartz;

namespace {

// Rows count from the top of the buffer here, so Quartz's bottom row is y = height - 1. The mask
// drops the byte above the colour: a word of 0xFFFFFFFF compares as 0xFFFFFF.
uint32_t WordAt(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[size_t(y) * width + x] & 0xFFFFFF; }

TEST(QuartzTransform, MapsPointsAsComposed)
{
    // Each transform in the table can be inverted, because the loop also takes the mapped point
    // back to where it started. The composed case goes (110, 60) to (10, 10) by the translation,
    // then to (10, 190) by the flip; the other order would give another point.
    struct Case {
        quartz::AffineTransform t;
        quartz::Point in, out;
    } cases[] = {
        {quartz::AffineTransform::MakeTranslation(3, 4), {1, 1}, {4, 5}},
        {quartz::AffineTransform::MakeScale(2, -1), {3, 4}, {6, -4}},
        // A flip for a 100-high target: (x, y) to (x, 100 - y).
        {{1, 0, 0, -1, 0, 100}, {10, 30}, {10, 70}},
        // First the translation, then the flip.
        {quartz::AffineTransform::Concat(quartz::AffineTransform::MakeTranslation(-100, -50), {1, 0, 0, -1, 0, 200}),
         {110, 60},
         {10, 190}},
        // Translated() puts the translation before the transform.
        {quartz::AffineTransform::MakeScale(2, 2).Translated(1, 1), {0, 0}, {2, 2}},
    };
    for (const Case& c : cases) {
        quartz::Point p = c.t.Apply(c.in);
        EXPECT_DOUBLE_EQ(p.x, c.out.x);
        EXPECT_DOUBLE_EQ(p.y, c.out.y);
        quartz::Point back = c.t.Inverted().Apply(p);
        // The way back goes through a computed inverse, so it gets a tolerance, while the forward
        // results are compared as equal doubles.
        EXPECT_NEAR(back.x, c.in.x, 1e-9);
        EXPECT_NEAR(back.y, c.in.y, 1e-9);
    }
    // A scale of 0 in x has determinant 0 and so no inverse. The answer is then the identity, not
    // a matrix of infinities.
    EXPECT_TRUE(quartz::AffineTransform::MakeScale(0, 1).Inverted().IsIdentity());
}

TEST(QuartzBitmap, XRGBOverCallerMemoryHasItsOriginAtTheBottomLeft)
{
    const int w = 8, h = 6;
    // White to begin with, so that a pixel the fill did not reach can be told from a red one.
    std::vector<uint32_t> pixels(w * h, 0xFFFFFFFF);
    quartz::ContextRef c = quartz::Context::CreateBitmap(pixels.data(), w, h, 4 * w, quartz::PixelFormat::XRGB32);
    ASSERT_TRUE(c);
    c->SetFillColor(quartz::Color::FromPacked(0xFF0000));
    c->FillRect(quartz::MakeRect(0, 0, 2, 1));  // the bottom row
    // The vector is read directly below, so whatever has been drawn must have reached the caller's
    // memory first.
    c->Flush();
    // The rectangle covers x 0 to 2 and y 0 to 1. In memory that is the last row, index 5 of 6:
    // words 40 and 41 turn red and word 42 stays white.
    EXPECT_EQ(WordAt(pixels, w, 0, h - 1), 0xFF0000u);
    EXPECT_EQ(WordAt(pixels, w, 1, h - 1), 0xFF0000u);
    EXPECT_EQ(WordAt(pixels, w, 2, h - 1), 0xFFFFFFu);
    EXPECT_EQ(WordAt(pixels, w, 0, 0), 0xFFFFFFu);
    uint32_t rgb = 0;
    // ReadPixel takes a point in Quartz coordinates, so the centre of the bottom left pixel finds
    // the same red as word 40 of the buffer.
    ASSERT_TRUE(c->ReadPixel({0.5, 0.5}, &rgb));
    EXPECT_EQ(rgb, 0xFF0000u);
    // Points off the 8 by 6 area are refused: -1 lies left of it, and 6.5 above its top edge at 6.
    EXPECT_FALSE(c->ReadPixel({-1, 0}, &rgb));
    EXPECT_FALSE(c->ReadPixel({0, 6.5}, &rgb));
}

TEST(QuartzBitmap, RefusesBadSizesAndRowLengths)
{
    std::vector<uint32_t> pixels(64);
    EXPECT_FALSE(quartz::Context::CreateBitmap(pixels.data(), 0, 4, 16, quartz::PixelFormat::XRGB32));
    EXPECT_FALSE(quartz::Context::CreateBitmap(pixels.data(), 4, -1, 16, quartz::PixelFormat::XRGB32));
    // Four pixels of 4 bytes need rows of 16 bytes, so 15 is one too few.
    EXPECT_FALSE(quartz::Context::CreateBitmap(pixels.data(), 4, 4, 15, quartz::PixelFormat::XRGB32));
    // The row length is right for the width (4 * 40000), which leaves the width itself as the
    // reason for refusal: Cairo's image surfaces end at 32767 pixels a side.
    EXPECT_FALSE(quartz::Context::CreateBitmap(nullptr, 40000, 1, 160000, quartz::PixelFormat::XRGB32));
}

TEST(QuartzBitmap, GreyBytesAreExactOutsideTheDrawingBracket)
{
    // 0 black, 255 white; the caller's bytes are read when drawing begins
    // and written when it ends.
    const int w = 5, h = 3;
    std::vector<uint8_t> grey(w * h, 0);
    quartz::ContextRef c = quartz::Context::CreateBitmap(grey.data(), w, h, w, quartz::PixelFormat::Grey8);
    ASSERT_TRUE(c);
    // The write comes after the context was made and before it becomes current. The 200 can only
    // survive if the bytes are taken up when drawing begins, not at creation.
    grey[0] = 200;  // written by the caller before drawing
    auto context = quartz::GraphicsContext::Make(c, false);
    quartz::GraphicsContext::setCurrentContext(context.get());
    c->SetFillColor(quartz::Color::White());
    c->FillRect(quartz::MakeRect(4, 0, 1, 3));  // the right column
    // Having no current context ends the drawing, and that puts the grey bytes back. The vector is
    // therefore checked only from here on.
    quartz::GraphicsContext::setCurrentContext(nullptr);
    EXPECT_EQ(grey[0], 200);
    EXPECT_EQ(grey[4], 255);
    // The filled column is x = 4 over all three rows, so both its top byte (index 4) and its
    // bottom byte (index 14) must be white.
    EXPECT_EQ(grey[2 * w + 4], 255);
    EXPECT_EQ(grey[1], 0);
    quartz::ImageRef image = c->CreateImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->PixelAt(0, 0) & 0xFF, 200u);
}

TEST(QuartzBitmap, AlphaRowsCairoCannotAddressGoThroughACopy)
{
    // Cairo wants the rows of its 8-bit alpha surfaces to be a multiple of 4 bytes long, so rows
    // of 3 bytes cannot be handed to it as they are.
    const int w = 3, h = 2;  // rows of 3 bytes
    std::vector<uint8_t> alpha(w * h, 0);
    quartz::ContextRef c = quartz::Context::CreateBitmap(alpha.data(), w, h, w, quartz::PixelFormat::Alpha8);
    ASSERT_TRUE(c);
    // Black with full alpha: only the alpha can account for the 255s expected below.
    c->SetFillColor({0, 0, 0, 1});
    c->FillRect(quartz::MakeRect(0, 1, 3, 1));  // the top row
    // The drawing sits in a copy until it is flushed; the caller's rows are compared after that.
    c->Flush();
    EXPECT_EQ(std::vector<uint8_t>(alpha.begin(), alpha.begin() + 3), std::vector<uint8_t>(3, 255));
    EXPECT_EQ(std::vector<uint8_t>(alpha.begin() + 3, alpha.end()), std::vector<uint8_t>(3, 0));
}

TEST(QuartzContext, StateStackRestoresColoursAlphaTransformAndClip)
{
    // No caller memory is given here, so the results are read back with ReadPixel.
    quartz::ContextRef c = quartz::Context::CreateBitmap(nullptr, 10, 10, 40, quartz::PixelFormat::XRGB32);
    c->SetFillColor(quartz::Color::White());
    c->FillRect(quartz::MakeRect(0, 0, 10, 10));
    c->SaveGState();
    c->SetFillColor(quartz::Color::FromPacked(0x0000FF));
    c->SetAlpha(0.5);
    // The translation comes before the clip, so the clip's x 0 to 2 means device x 5 to 7. The
    // fill would reach from 5 to 15 and is cut to those two columns.
    c->TranslateCTM(5, 0);
    c->ClipToRect(quartz::MakeRect(0, 0, 2, 10));
    c->FillRect(quartz::MakeRect(0, 0, 10, 10));
    c->RestoreGState();
    c->RestoreGState();  // unbalanced: ignored
    EXPECT_EQ(c->FillColor(), quartz::Color::White());
    EXPECT_EQ(c->Alpha(), 1.0);
    EXPECT_TRUE(c->GetCTM().IsIdentity());
    uint32_t rgb;
    c->ReadPixel({5.5, 5}, &rgb);
    // Half blue over white leaves red and green at 255 * 0.5 = 127.5, which may round either way;
    // hence the tolerance of 1.
    EXPECT_TRUE(graphics_test::Near(rgb, 0x7F7FFF, 1)) << std::hex << rgb;
    c->ReadPixel({7.5, 5}, &rgb);
    EXPECT_EQ(rgb, 0xFFFFFFu);  // outside the clip
    c->FillRect(quartz::MakeRect(9, 9, 1, 1));
    c->ReadPixel({9.5, 9.5}, &rgb);
    EXPECT_EQ(rgb, 0xFFFFFFu);  // the restored colour, no clip
}

TEST(QuartzContext, TransformsThatCannotBeInvertedAreNotApplied)
{
    quartz::ContextRef c = quartz::Context::CreateBitmap(nullptr, 4, 4, 16, quartz::PixelFormat::XRGB32);
    // Cairo puts a context that is given a matrix without an inverse into a lasting error state,
    // after which it draws nothing. Both the zero scale and the NaN have to be stopped before they
    // get there.
    c->ScaleCTM(0, 1);
    c->ConcatCTM({NAN, 0, 0, 1, 0, 0});
    EXPECT_TRUE(c->GetCTM().IsIdentity());
    c->SetFillColor(quartz::Color::FromPacked(0x00FF00));
    c->FillRect(quartz::MakeRect(0, 0, 4, 4));
    uint32_t rgb;
    c->ReadPixel({1, 1}, &rgb);
    EXPECT_EQ(rgb, 0x00FF00u);  // the context still draws
}

TEST(QuartzContext, HugeCoordinatesAreHeldAtTheLimit)
{
    quartz::ContextRef c = quartz::Context::CreateBitmap(nullptr, 20, 20, 80, quartz::PixelFormat::XRGB32);
    c->SetFillColor(quartz::Color::FromPacked(0x0000FF));
    c->BeginPath();
    // Cairo holds path coordinates in fixed point with 24 bits for the whole part, so values like
    // 1e300 have to be limited before they are passed on.
    c->MoveToPoint(-1e300, -1e300);
    c->AddLineToPoint(1e300, -1e300);
    c->AddLineToPoint(NAN, 1e300);
    c->ClosePath();
    c->FillPath();
    // The pixel read below lies in this rectangle, so it must be blue whatever the path covered,
    // provided the context still draws after it.
    c->FillRect(quartz::MakeRect(0, 0, 1, 1));
    uint32_t rgb;
    c->ReadPixel({0.5, 0.5}, &rgb);
    EXPECT_EQ(rgb, 0x0000FFu);
}

TEST(QuartzContext, ArcToPointRoundsACornerWithTheRadius)
{
    quartz::ContextRef c = quartz::Context::CreateBitmap(nullptr, 40, 40, 160, quartz::PixelFormat::XRGB32);
    c->SetFillColor(quartz::Color::White());
    c->FillRect(quartz::MakeRect(0, 0, 40, 40));
    c->SetFillColor(quartz::Color::Black());
    // A square with its corner at (30, 30) rounded by 10.
    c->BeginPath();
    c->MoveToPoint(0, 0);
    c->AddLineToPoint(30, 0);
    // The arc touches the line from (30, 0) to (30, 30) and the line from there to (0, 30). With
    // radius 10 its centre is (20, 20), and it runs from (30, 20) to (20, 30).
    c->AddArcToPoint(30, 30, 0, 30, 10);
    c->AddLineToPoint(0, 30);
    c->ClosePath();
    c->FillPath();
    uint32_t inside, corner, edge;
    c->ReadPixel({15, 15}, &inside);
    // (29, 29) is 9 * sqrt(2), about 12.7, from the arc's centre and so beyond the radius of 10;
    // (20, 29) is only 9 from it.
    c->ReadPixel({29, 29}, &corner);  // cut off by the arc
    c->ReadPixel({20, 29}, &edge);    // left of the arc: still inside
    EXPECT_EQ(inside, 0u);
    EXPECT_EQ(corner, 0xFFFFFFu);
    EXPECT_EQ(edge, 0u);
}

TEST(QuartzContext, ImagesStandUprightAndDrawTheirSourceRectangle)
{
    // A 4 by 2 image: the top row red, the bottom row blue.
    uint32_t pixels[8] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF};
    quartz::ImageRef image = quartz::Image::FromPixels(pixels, 4, 2, 16, quartz::PixelFormat::XRGB32);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->PixelAt(0, 0) & 0xFFFFFF, 0xFF0000u);
    quartz::ContextRef c = quartz::Context::CreateBitmap(nullptr, 4, 4, 16, quartz::PixelFormat::XRGB32);
    // The image's first row in memory is its top, so it has to land at the higher y: red at y 1 to
    // 2, blue at 0 to 1.
    c->DrawImage(quartz::MakeRect(0, 0, 4, 2), *image);
    uint32_t top, bottom;
    c->ReadPixel({1, 1.5}, &top);
    c->ReadPixel({1, 0.5}, &bottom);
    EXPECT_EQ(top, 0xFF0000u);
    EXPECT_EQ(bottom, 0x0000FFu);
    // The upper half of the image (y-up source) stretched over the top half of the context.
    c->DrawImage(quartz::MakeRect(0, 2, 4, 2), *image, quartz::MakeRect(0, 1, 4, 1));
    // The source rectangle's y 1 to 2 is the red row, stretched from one pixel to two. Both rows
    // drawn must be pure red, with no blue mixed in from the image row below the source rectangle.
    c->ReadPixel({2, 2.5}, &top);
    c->ReadPixel({2, 3.5}, &bottom);
    EXPECT_EQ(top, 0xFF0000u);
    EXPECT_EQ(bottom, 0xFF0000u);
}

TEST(QuartzContext, MaskedImagesPaintWhereTheMaskIsDark)
{
    uint32_t green[4] = {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00};
    // Both rows of the mask are alike, so the left column paints and the right one does not,
    // whichever way up the mask is taken.
    uint8_t mask[4] = {0, 255, 0, 255};  // 0 paints, 255 leaves the destination
    quartz::ImageRef image = quartz::Image::FromPixels(green, 2, 2, 8, quartz::PixelFormat::XRGB32);
    quartz::ImageRef masked =
        quartz::Image::CreateWithMask(image, quartz::Image::FromPixels(mask, 2, 2, 2, quartz::PixelFormat::Grey8));
    ASSERT_TRUE(masked && masked->HasMask());
    quartz::ContextRef c = quartz::Context::CreateBitmap(nullptr, 2, 2, 8, quartz::PixelFormat::XRGB32);
    c->SetFillColor(quartz::Color::White());
    c->FillRect(quartz::MakeRect(0, 0, 2, 2));
    c->DrawImage(quartz::MakeRect(0, 0, 2, 2), *masked);
    uint32_t left, right;
    c->ReadPixel({0.5, 1.5}, &left);
    c->ReadPixel({1.5, 1.5}, &right);
    EXPECT_EQ(left, 0x00FF00u);
    EXPECT_EQ(right, 0xFFFFFFu);
}

TEST(QuartzGraphicsContext, SaveAndRestorePushAndPopTheCurrentContext)
{
    auto a = quartz::GraphicsContext::Make(quartz::Context::CreateBitmap(nullptr, 2, 2, 8, quartz::PixelFormat::XRGB32), false);
    auto b = quartz::GraphicsContext::Make(quartz::Context::CreateBitmap(nullptr, 2, 2, 8, quartz::PixelFormat::XRGB32), true);
    quartz::GraphicsContext::setCurrentContext(a.get());
    // This is the alpha the push below saves. The 0.75 set after the push must be gone once it is
    // popped.
    a->graphicsPort()->SetAlpha(0.25);
    quartz::GraphicsContext::PushGraphicsState();
    a->graphicsPort()->SetAlpha(0.75);
    quartz::GraphicsContext::setCurrentContext(b.get());
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), b.get());
    EXPECT_TRUE(quartz::GraphicsContext::currentContext()->isFlipped());
    // The pop goes back to the context that was current at the push and restores that context's
    // state, although b is current when it is called.
    quartz::GraphicsContext::PopGraphicsState();
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), a.get());
    EXPECT_EQ(a->graphicsPort()->Alpha(), 0.25);
    quartz::GraphicsContext::PopGraphicsState();  // nothing pushed: nothing happens
    // The current context was set through plain pointers to a and b, which both end with this
    // test, so it is cleared before they go.
    quartz::GraphicsContext::setCurrentContext(nullptr);
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), nullptr);
}

TEST(QuartzPDF, PagesGoToTheFile)
{
    std::string path = graphics_test::ArtifactPath("pages.pdf");
    {
        // The inner block ends the context's life before the file's size is taken, so the document
        // is complete by then.
        quartz::ContextRef c = quartz::Context::CreatePDF(path, 200, 100);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->IsBitmap());
        c->SetFillColor(quartz::Color::FromPacked(0x336699));
        c->FillRect(quartz::MakeRect(10, 10, 50, 50));
        c->EndPage();
        uint32_t rgb;
        // A PDF context records drawing instructions and has no pixels, so reading one and writing
        // a PNG both report failure.
        EXPECT_FALSE(c->ReadPixel({20, 20}, &rgb));
        EXPECT_FALSE(c->WritePNG(graphics_test::ArtifactPath("pages.png")));
    }
    // The bound only tells a written document from an empty file; the exact size is of no
    // interest.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

} // namespace
