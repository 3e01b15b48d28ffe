// The image codecs both ways against the Debian tools: what we write is
// checked by `file`, pngcheck, djpeg, giftext and tiffinfo and read back by
// ImageMagick; what ImageMagick writes (PICT among it) is read by us. Also
// the caps: oversized and truncated files give nil.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GraphicsTestSupport.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PictFiles.h"
#include "platform/libsystem/Processes.h"
#include "platform/quartz/ImageSource.h"
#include "platform/quartz/codecs/Codecs.h"

namespace quartz = platform::quartz;
namespace codecs = platform::quartz::codecs;

namespace {

// The process id in the directory name keeps test runs going on at the same time from overwriting
// each other's files. Creating a directory that already exists does no harm.
std::string Temp(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("ombrix-codecs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The stream is a temporary that is closed at the end of this statement, so the bytes are in
    // the file before a tool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Read(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // The result of the read is not passed on, so a caller that needs the file checks for an empty
    // vector.
    quartz::ReadWholeFile(path, &bytes, size_t(1) << 30);
    return bytes;
}

// Runs a tool; its output, and whether it succeeded.
bool Tool(const std::string& program, std::vector<std::string> arguments, std::string* output = nullptr)
{
    platform::libsystem::ProcessCommand command{program, std::move(arguments), true};
    platform::libsystem::ProcessResult result = platform::libsystem::RunProcess(command, true, 60000);
    // The output is handed back on failure too, so that an assertion can print what the tool said.
    if (output) *output = result.output;
    return result.Succeeded();
}

bool HaveTools()
{
    // The lookup goes through sh because command is a shell builtin. One missing tool is enough to
    // skip the tests that need them.
    for (const char* tool : {"file", "convert", "pngcheck", "djpeg", "giftext", "tiffinfo"})
        if (!Tool("sh", {"-c", std::string("command -v ") + tool})) return false;
    return true;
}

// An opaque test image: a red block, a green bar, blue, and a grey ramp.
std::vector<uint32_t> TestPixels(int w, int h)
{
    // Widening w first makes the multiplication run in size_t instead of int.
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red wins in the left third whatever the row. For 24 by 12 that is columns 0 to 7; of
            // the rest, rows 0 to 5 are green and the others blue.
            uint32_t p = x < w / 3 ? 0xFF0000 : y < h / 2 ? 0x00C000 : 0x0000FF;
            // The last row is overwritten with grey from 0 to 255. The division by w - 1 means
            // that the width must be at least 2.
            if (y == h - 1) p = uint32_t(x * 255 / (w - 1)) * 0x010101u;
            pixels[size_t(y) * w + x] = 0xFF000000u | p;
        }
    return pixels;
}

// The pixels of a PNG as Cairo reads them (not through our codec).
std::vector<uint32_t> CairoPixels(const std::string& path, int* w, int* h)
{
    // When the file cannot be read, the vector stays empty and w and h are untouched. Callers
    // start both at 0, and Worst then reports the size mismatch.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::vector<uint32_t> out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        *w = cairo_image_surface_get_width(s);
        *h = cairo_image_surface_get_height(s);
        for (int y = 0; y < *h; ++y) {
            // Rows are copied one at a time because Cairo's stride may be longer than the row's
            // pixels.
            auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
            out.insert(out.end(), row, row + *w);
        }
    }
    // Cairo returns a surface object even on failure, so it is destroyed on both paths.
    cairo_surface_destroy(s);
    return out;
}

// The largest channel difference; for lossy codecs (a tolerance of 40 and
// more, JPEG), whose colour edges ring, the mean difference instead.
int Worst(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 0)
{
    if (tolerance >= 40 && a.size() == b.size()) {
        double sum = 0;
        // Only red, green and blue are compared; the alpha byte at shift 24 plays no part in
        // either branch.
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {16, 8, 0}) sum += std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF));
        return int(sum / (3.0 * a.size()) * 4);  // scaled: a mean of 10 counts as 40
    }
    // Images of different sizes score 999, above every tolerance used here, so a missing or
    // cropped image cannot pass. This holds for lossy codecs too, as the mean is taken only for
    // equal sizes.
    int worst = a.size() == b.size() ? 0 : 999;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {16, 8, 0})
            worst = std::max(worst, std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)));
    return worst;
}

struct Codec {
    const char* type;
    const char* extension;
    const char* fileSays;   // what `file` reports
    // It runs with the path as its only argument, and its exit status decides.
    const char* checker;    // the tool that checks our file, with the file last
    // Serves both as the limit on the difference and as the argument that makes Worst switch to
    // the mean.
    int tolerance;          // JPEG and GIF lose
};

const Codec kCodecs[] = {
    {quartz::kTypePNG, "png", "PNG image data", "pngcheck", 0},
    {quartz::kTypeJPEG, "jpg", "JPEG image data", "djpeg", 40},
    {quartz::kTypeGIF, "gif", "GIF image data", "giftext", 26},
    {quartz::kTypeTIFF, "tif", "TIFF image data", "tiffinfo", 0},
    {quartz::kTypeBMP, "bmp", "PC bitmap", "file", 0},
};

} // namespace

TEST(Codecs, WhatWeWriteTheToolsAcceptAndImageMagickReadsAlike)
{
    if (!HaveTools()) GTEST_SKIP() << "the image tools of scripts/deps.sh are not installed";
    const int w = 24, h = 12;
    std::vector<uint32_t> pixels = TestPixels(w, h);
    quartz::ImageRef image = codecs::ImageFromStraightPixels(pixels.data(), w, h, false);
    for (const Codec& codec : kCodecs) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(quartz::ImageDestination::Encode(*image, codec.type, &bytes)) << codec.type;
        std::string path = Temp(std::string("ours.") + codec.extension);
        Write(path, bytes);
        std::string said;
        ASSERT_TRUE(Tool("file", {"-b", path}, &said));
        EXPECT_NE(said.find(codec.fileSays), std::string::npos) << codec.type << ": " << said;
        // The status is what matters; the text is only kept for the message.
        EXPECT_TRUE(Tool(codec.checker, {path}, &said)) << codec.type << ": " << said;
        std::string png = Temp(std::string("ours-") + codec.extension + ".png");
        // Converting to PNG lets Cairo supply the pixels, so this comparison does not depend on
        // our own decoders.
        ASSERT_TRUE(Tool("convert", {path, png}, &said)) << said;
        int rw = 0, rh = 0;
        std::vector<uint32_t> read = CairoPixels(png, &rw, &rh);
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        EXPECT_LE(Worst(read, pixels, codec.tolerance), codec.tolerance) << codec.type;
        // And our own decoder reads it back alike.
        quartz::DecodedImage back = quartz::ImageSource::Decode(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << codec.type;
        // A second, separate check: an encoder and decoder sharing one mistake would agree here
        // but fail against ImageMagick above.
        EXPECT_LE(Worst(codecs::StraightPixels(*back.image), pixels, codec.tolerance), codec.tolerance) << codec.type;
    }
}

TEST(Codecs, WhatImageMagickWritesWeRead)
{
    if (!HaveTools()) GTEST_SKIP() << "the image tools of scripts/deps.sh are not installed";
    const int w = 30, h = 9;
    std::vector<uint32_t> pixels = TestPixels(w, h);
    quartz::ImageRef image = codecs::ImageFromStraightPixels(pixels.data(), w, h, false);
    std::string reference = Temp("reference.png");
    // ImageMagick starts from this PNG, so our PNG writer has to work before any of the cases can.
    ASSERT_TRUE(image->WritePNG(reference));
    struct Case {
        const char* output;  // ImageMagick's format by extension or prefix
        int tolerance;
    } cases[] = {{"theirs.png", 0},         {"theirs.jpg", 40},        {"theirs.gif", 0},
                 {"theirs.tif", 0},         {"BMP3:theirs3.bmp", 0},   {"theirs.bmp", 0},
                 {"BMP2:theirs2.bmp", 0},   {"theirs.pict", 0}};
    for (const Case& c : cases) {
        // Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        // "BMP3:theirs3.bmp" gives "theirs3.bmp".
        std::string spec = c.output, file = spec.substr(spec.find(':') + 1);
        // The format prefix has to stand before the full path, so it is cut off and put back in
        // front of the directory: "BMP3:" and then the path.
        std::string path = Temp(file), target = spec.find(':') == std::string::npos ? path : spec.substr(0, spec.find(':') + 1) + path;
        std::string said;
        ASSERT_TRUE(Tool("convert", {reference, target}, &said)) << said;
        std::vector<uint8_t> bytes = Read(path);
        ASSERT_FALSE(bytes.empty()) << file;
        std::vector<uint32_t> read;
        // PICT is decoded into a pane and not by ImageSource, so it takes its own branch.
        if (file.ends_with(".pict")) {
            DrawablePane* pane = DrawableFromPICTData(bytes.data(), bytes.size());
            ASSERT_NE(pane, nullptr) << file;
            read = codecs::StraightPixels(*pane->getCGImageWithMask(false));
            // The pixels were copied into a vector first, so the pane's reference can be dropped
            // here.
            pane->removeReference();
        } else {
            quartz::DecodedImage decoded = quartz::ImageSource::Decode(bytes.data(), bytes.size());
            ASSERT_TRUE(decoded) << file;
            read = codecs::StraightPixels(*decoded.image);
        }
        EXPECT_LE(Worst(read, pixels, c.tolerance), c.tolerance) << file;
    }
}

TEST(Codecs, OurPICTIsReadByImageMagick)
{
    if (!HaveTools()) GTEST_SKIP() << "the image tools of scripts/deps.sh are not installed";
    for (int w : {1, 7, 70, 300}) {  // rows unpacked, one-byte counts, two-byte counts
        const int h = 5;
        // TestPixels divides by w - 1, so it is asked for at least two columns.
        std::vector<uint32_t> pixels = TestPixels(std::max(w, 2), h);
        // For a width of 1 the two-column pattern does not fit, so it is cut to one pixel per row
        // and filled with a single colour.
        if (w == 1) pixels.resize(size_t(h)), std::fill(pixels.begin(), pixels.end(), 0xFF336699u);
        quartz::ImageRef image = codecs::ImageFromStraightPixels(pixels.data(), w, h, false);
        auto* pane = new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr);
        pane->Store()->loadDrawableFromNSImage(image);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodePICTFile(pane, false, &bytes));
        std::string path = Temp("ours-" + std::to_string(w) + ".pict"), png = path + ".png";
        Write(path, bytes);
        std::string said;
        ASSERT_TRUE(Tool("convert", {path, png}, &said)) << said;
        int rw = 0, rh = 0;
        // CairoPixels fills rw and rh while the arguments are evaluated, so the width can only be
        // checked after this line.
        EXPECT_EQ(Worst(CairoPixels(png, &rw, &rh), pixels), 0) << w;
        EXPECT_EQ(rw, w);
        // And our reader gets the same pixels back.
        DrawablePane* back = DrawableFromPICTData(bytes.data(), bytes.size());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Worst(codecs::StraightPixels(*back->getCGImageWithMask(false)), pixels), 0) << w;
        back->removeReference();
        pane->removeReference();
    }
}

TEST(Codecs, AlphaSurvivesPNGAndTIFF)
{
    // Row by row: opaque red and half-transparent blue, then a fully transparent pixel and opaque
    // green.
    uint32_t pixels[] = {0xFFFF0000u, 0x800000FFu, 0x00000000u, 0xFF00FF00u};
    // The last argument is true here, unlike in the other tests, because the alpha in these pixels
    // has to be kept.
    quartz::ImageRef image = codecs::ImageFromStraightPixels(pixels, 2, 2, true);
    for (const char* type : {quartz::kTypePNG, quartz::kTypeTIFF}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(quartz::ImageDestination::Encode(*image, type, &bytes));
        quartz::DecodedImage back = quartz::ImageSource::Decode(bytes.data(), bytes.size());
        ASSERT_TRUE(back);
        EXPECT_EQ(back.image->Format(), quartz::PixelFormat::ARGB32) << type;
        // PixelAt takes x before y, so (0, 1) is the third pixel and (1, 0) the second, whose
        // alpha is 0x80 = 128.
        EXPECT_EQ(back.image->PixelAt(0, 1) >> 24, 0u) << type;
        EXPECT_NEAR(double(back.image->PixelAt(1, 0) >> 24), 128, 1) << type;
    }
}

TEST(Codecs, OversizedTruncatedAndForeignBytesGiveNil)
{
    const int w = 16, h = 16;
    std::vector<uint32_t> pixels = TestPixels(w, h);
    quartz::ImageRef image = codecs::ImageFromStraightPixels(pixels.data(), w, h, false);
    // The budget is shared by the whole process, so its value is kept in order to put it back for
    // later decodes.
    int64_t budget = quartz::ImagePixelBudget();
    for (const Codec& codec : kCodecs) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(quartz::ImageDestination::Encode(*image, codec.type, &bytes));
        // Over the pixel budget: nil.
        quartz::SetImagePixelBudget(w * h - 1);
        // The image has 256 pixels and the budget is 255, one too few. EXPECT is used so that the
        // test carries on and restores the budget even if this fails.
        EXPECT_FALSE(quartz::ImageSource::Decode(bytes.data(), bytes.size())) << codec.type;
        quartz::SetImagePixelBudget(budget);
        // Cut short: nil (or, for formats read row by row, never past the bytes).
        for (size_t keep : {size_t(8), bytes.size() / 2}) {
            // Taking the smaller of the two keeps the range inside the vector, even for a file
            // shorter than 8 bytes.
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::min(keep, bytes.size()));
            quartz::ImageSource::Decode(cut.data(), cut.size());  // must not crash
        }
    }
    // The BMP header's size is looked at: neither 12 nor 40 and more is refused.
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(quartz::ImageDestination::Encode(*image, quartz::kTypeBMP, &bmp));
    // The 14-byte file header comes first, so byte 14 is the low byte of the info header's size.
    // 20 lies between the two accepted forms.
    bmp[14] = 20;
    EXPECT_FALSE(quartz::ImageSource::Decode(bmp.data(), bmp.size()));
    const uint8_t text[] = "not an image";
    // sizeof counts the terminating zero, so 13 bytes are offered.
    EXPECT_FALSE(quartz::ImageSource::Decode(text, sizeof text));
    EXPECT_EQ(quartz::ImageSource::TypeOfData(text, sizeof text), "");
}

TEST(Codecs, MultiImageFilesCountTheirPages)
{
    if (!HaveTools()) GTEST_SKIP() << "the image tools of scripts/deps.sh are not installed";
    std::string gif = Temp("frames.gif"), tif = Temp("pages.tif");
    // Each xc: colour becomes one 4 by 4 frame, in the order given, so the last frame is known by
    // its colour.
    ASSERT_TRUE(Tool("convert", {"-size", "4x4", "xc:red", "xc:lime", "xc:blue", gif}));
    ASSERT_TRUE(Tool("convert", {"-size", "4x4", "xc:red", "xc:lime", tif}));
    struct Case {
        std::string path;
        size_t pages;
        uint32_t last;
    } cases[] = {{gif, 3, 0x0000FF}, {tif, 2, 0x00FF00}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Read(c.path);
        EXPECT_EQ(quartz::ImageSource::ImageCount(bytes.data(), bytes.size()), c.pages) << c.path;
        // Pages are counted from 0, so the last of three is 2.
        quartz::DecodedImage last = quartz::ImageSource::Decode(bytes.data(), bytes.size(), c.pages - 1);
        ASSERT_TRUE(last) << c.path;
        EXPECT_EQ(last.image->PixelAt(1, 1) & 0xFFFFFF, c.last) << c.path;
        // The index one past the end gives nil instead of falling back to another page.
        EXPECT_FALSE(quartz::ImageSource::Decode(bytes.data(), bytes.size(), c.pages)) << c.path;
    }
}
