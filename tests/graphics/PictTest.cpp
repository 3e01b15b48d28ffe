// The PICT reader against a recording capture, with small hand-built
// version-1 and version-2 pictures per opcode family; PackBits both ways;
// pictures drawn as pixels; the encoder read back.
#include <gtest/gtest.h>

#include <sstream>

#include "GraphicsTestSupport.h"
#include "PictBuilder.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PackBits.h"
#include "graphics/pict/PictFiles.h"
#include "graphics/pict/PictReader.h"
#include "platform/quartz/codecs/Codecs.h"

namespace {

// Prints top, left, bottom, right, the order in which the tests write their rectangles, so {10,
// 20, 50, 80} appears as "10,20,50,80". Points go through P instead, which puts the horizontal
// value first; the two orders must not be mixed up when an expected string is written.
std::string R(const Rect& r)
{
    std::ostringstream s;
    s << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    return s.str();
}

// Records every procedure call with the port state it reads.
class Recorder final : public PictCapture {
public:
    std::vector<std::string> calls;

    void Text(const PictPort& port, int16_t n, const void* text, PictPoint, PictPoint) override
    {
        // The text is a counted run of bytes, not a C string, so the length n has to build the
        // string. The position comes from the port's pen location; the two point arguments are not
        // recorded.
        Add("Text " + std::string(static_cast<const char*>(text), size_t(n)) + " at " + P(port.penLocation) +
            " font " + port.fontName);
    }
    void Line(const PictPort& port, PictPoint to) override
    {
        // Only the end point is passed; the start is the pen location at the moment of the call.
        // The recorded line is therefore right only if the reader moves the pen after this call,
        // not before it.
        Add("Line " + P(port.penLocation) + " to " + P(to) + " width " + Num(port.BorderWidth()));
    }
    void RectProc(const PictPort& port, int8_t verb, const Rect& r) override
    {
        // The verb is the number the reader passes: in these tests 0 frames, 1 paints, 2 erases
        // and 4 fills, which equals the low three bits of the opcode (0x39 gives 1, 0x52 gives 2).
        Add("Rect " + std::to_string(verb) + " " + R(r) + " fg " + Hex(port.ForegroundColour()) + " bg " +
            Hex(port.BackgroundColour()) + " pen " + Num(port.BorderWidth()));
    }
    void RRect(const PictPort&, int8_t verb, const Rect& r, int16_t ow, int16_t oh) override
    {
        // The oval size is printed width first, while the OvSize operation stores height first.
        // Height 6 and width 8 in the picture therefore read "8x6" here.
        Add("RRect " + std::to_string(verb) + " " + R(r) + " " + std::to_string(ow) + "x" + std::to_string(oh));
    }
    void Oval(const PictPort&, int8_t verb, const Rect& r) override { Add("Oval " + std::to_string(verb) + " " + R(r)); }
    void Arc(const PictPort&, int8_t verb, const Rect& r, int16_t start, int16_t angle) override
    {
        Add("Arc " + std::to_string(verb) + " " + R(r) + " " + std::to_string(start) + " " + std::to_string(angle));
    }
    void Poly(const PictPort&, int8_t verb, const PictPolygon& p) override
    {
        std::string s = "Poly " + std::to_string(verb) + " " + R(p.bounds);
        // The bounds before the points are in top, left, bottom, right order, but each point is
        // printed horizontal first.
        for (const PictPoint& pt : p.points) s += " " + P(pt);
        Add(s);
    }
    void Bits(const PictPort&, const PictPixmap& source, const Rect& src, const Rect& dst, int16_t mode,
              const PictRegion* mask) override
    {
        // Only the presence of a mask region is recorded, not its shape. The decoded pixels follow
        // row by row, so one string checks the geometry, the transfer mode and the decoding
        // together.
        std::string s = "Bits " + std::to_string(source.width) + "x" + std::to_string(source.height) + " " + R(src) +
                        " -> " + R(dst) + " mode " + std::to_string(mode) + (mask ? " masked" : "");
        for (uint32_t p : source.pixels) s += " " + Hex(p);
        Add(s);
    }

private:
    void Add(std::string s) { calls.push_back(std::move(s)); }
    static std::string P(PictPoint p) { return std::to_string(p.h) + "," + std::to_string(p.v); }
    static std::string Hex(uint32_t v)
    {
        char buffer[16];
        // %06X sets a minimum width, not a maximum. A pixel with anything in its top byte would
        // print more than six digits, so an expected "FF0000" also requires that byte to be zero.
        std::snprintf(buffer, sizeof buffer, "%06X", v);
        return buffer;
    }
    static std::string Num(double v)
    {
        std::ostringstream s;
        // Stream output drops a needless fraction, so a pen width of 2.0 is recorded as "2", where
        // std::to_string would give "2.000000".
        s << v;
        return s.str();
    }
};

std::vector<std::string> Play(const std::vector<uint8_t>& data, bool* ok = nullptr)
{
    // A fresh recorder for each run keeps calls of one picture out of the next. The calls are
    // returned even when the play fails, and a caller that wants the success flag passes ok.
    Recorder recorder;
    bool played = PlayPicture(data.data(), data.size(), recorder);
    if (ok) *ok = played;
    return recorder.calls;
}

using Calls = std::vector<std::string>;

} // namespace

TEST(PictReader, ShapesOfEveryFamilyWithTheirVerbsAndTheSameForms)
{
    // The same operations are built in both picture versions and must give identical calls, so the
    // expected list is written once.
    for (int version : {1, 2}) {
        Pict p(version);
        p.Op(0x07).W(2).W(2);                 // PnSize 2 × 2
        p.Op(0x30).Rect_({10, 20, 50, 80});   // frameRect
        // The "same" operation carries no rectangle of its own. It reuses 10,20,50,80 from the
        // frameRect before it, so no other rectangle operation may be put between the two.
        p.Op(0x39);                           // paintSameRect
        p.Op(0x0B).W(6).W(8);                 // OvSize: height 6, width 8
        p.Op(0x44).Rect_({0, 0, 10, 10});     // fillRRect
        p.Op(0x52).Rect_({1, 2, 3, 4});       // eraseOval
        p.Op(0x60).Rect_({0, 0, 20, 20}).W(0).W(90);  // frameArc
        // The angles are given anew here; only the rectangle 0,0,20,20 is remembered from the
        // frameArc.
        p.Op(0x69).W(45).W(-30);              // paintSameArc
        // The size 22 counts itself: 2 bytes of size, 8 of bounds and 3 points of 4 bytes. Each
        // point is stored vertical first, so the pair 0, 10 is printed as "10,0".
        p.Op(0x71).W(22).Rect_({0, 0, 10, 10}).W(0).W(0).W(0).W(10).W(10).W(0);  // paintPoly, 3 points
        // The whole polygon, points as well as bounds, must be kept by the reader, since this
        // operation has no operands.
        p.Op(0x78);                           // frameSamePoly
        EXPECT_EQ(Play(p.End()), (Calls{
                                     "Rect 0 10,20,50,80 fg 000000 bg FFFFFF pen 2",
                                     "Rect 1 10,20,50,80 fg 000000 bg FFFFFF pen 2",
                                     "RRect 4 0,0,10,10 8x6",
                                     "Oval 2 1,2,3,4",
                                     "Arc 0 0,0,20,20 0 90",
                                     "Arc 1 0,0,20,20 45 -30",
                                     "Poly 1 0,0,10,10 0,0 10,0 0,10",
                                     "Poly 0 0,0,10,10 0,0 10,0 0,10",
                                 }))
            << "version " << version;
    }
}

TEST(PictReader, ColoursLinesAndTextMoveThePort)
{
    Pict p(2);
    p.Op(0x1A).W(0xFFFF).W(0x8080).W(0);  // RGBFgCol
    p.Op(0x1B).W(0).W(0).W(0xFFFF);       // RGBBkCol
    // Points are stored vertical first. The line leaves the pen at (11,15), which is where the
    // LineFrom below starts.
    p.Op(0x20).W(5).W(1).W(15).W(11);     // Line (h1, v5) to (h11, v15)
    p.Op(0x21).W(20).W(30);               // LineFrom to (30, 20)
    // The start is vertical first as before, but the two signed byte offsets are horizontal first:
    // 3 across and -4 up, ending at (3,-4). The next operation adds (1,1) and reaches (4,-3).
    p.Op(0x22).W(0).W(0).B(3).B(-4);      // ShortLine from (0,0) by (3, -4)
    p.Op(0x23).B(1).B(1);                 // ShortLineFrom
    // The length 8 covers the 2-byte font id, the 1-byte name count and the 5 characters. It has
    // to come before the TxFont that selects id 3, so that the name is known when text is
    // recorded.
    p.Op(0x2C).W(8).W(3).B(5);            // fontName: id 3 is "Hello"
    for (char c : std::string("Hello")) p.B(c);
    p.Op(0x03).W(3);                      // TxFont 3
    p.Op(0x28).W(40).W(10).B(3).B('a').B('b').B('c');  // LongText at (10, 40)
    // The offset is counted from where the last text started, not from where its characters ended:
    // 10 + 20 gives 30, with the vertical 40 unchanged. The DHDVText then adds (1,2) and lands at
    // (31,42).
    p.Op(0x29).B(20).B(1).B('d');                      // DHText
    p.Op(0x2B).B(1).B(2).B(1).B('e');                  // DHDVText
    // This replaces the foreground set by RGBFgCol at the top, so the rectangle below is recorded
    // with DC0806. The background still holds the blue set by RGBBkCol.
    p.Op(0x0E).L(205);                                  // FgColor: red
    p.Op(0x31).Rect_({0, 0, 1, 1});
    EXPECT_EQ(Play(p.End()), (Calls{
                                 "Line 1,5 to 11,15 width 1",
                                 "Line 11,15 to 30,20 width 1",
                                 "Line 0,0 to 3,-4 width 1",
                                 "Line 3,-4 to 4,-3 width 1",
                                 "Text abc at 10,40 font Hello",
                                 "Text d at 30,40 font Hello",
                                 "Text e at 31,42 font Hello",
                                 "Rect 1 0,0,1,1 fg DC0806 bg 0000FF pen 1",
                             }));
}

TEST(PictReader, PixmapsOfEveryPackingDecode)
{
    // A 3 × 2 DirectBitsRect, planes PackBits-coded (row bytes 12 ≥ 8).
    Pict direct(2, {0, 0, 2, 3});
    // The high bit of the row-bytes word marks a pixmap rather than a bitmap; the low part, 12, is
    // 3 pixels of 4 bytes.
    direct.Op(0x9A).L(0xFF).W(0x8000 | 12).Rect_({0, 0, 2, 3});
    // The rest of the pixmap header: pack type 4 means the components are stored as separate
    // planes, 72 << 16 is 72 in 16.16 fixed point, and the pixels are 32 bits deep with 3
    // components of 8 bits.
    direct.W(0).W(4).L(0).L(72 << 16).L(72 << 16).W(16).W(32).W(3).W(8).L(0).L(0).L(0);
    direct.Rect_({0, 0, 2, 3}).Rect_({0, 0, 2, 3}).W(0);
    for (int row = 0; row < 2; ++row) {
        // Three red bytes, three green, then three blue. Row 0 reads FF0000, 00FF00, 0000FF; in
        // row 1 the third red byte is 1, giving 0100FF, so a row decoded twice or out of order
        // would show.
        std::vector<uint8_t> planes = {0xFF, 0x00, uint8_t(row), 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF}, packed;
        PackBits(planes.data(), planes.size(), packed);
        // Each packed row is preceded by its packed length, in a single byte because the row bytes
        // are small. The length varies with the data, so it is taken from the packer's result.
        direct.B(int(packed.size()));
        for (uint8_t v : packed) direct.B(v);
    }
    EXPECT_EQ(Play(direct.End()),
              (Calls{"Bits 3x2 0,0,2,3 -> 0,0,2,3 mode 0 FF0000 00FF00 0000FF FF0000 00FF00 0100FF"}));

    // An 8-bit PackBitsRect with a colour table, and a version-1 bitmap.
    Pict indexed(2, {0, 0, 1, 8});
    indexed.Op(0x98).W(0x8000 | 8).Rect_({0, 0, 1, 8});
    indexed.W(0).W(0).L(0).L(72 << 16).L(72 << 16).W(0).W(8).W(1).W(8).L(0).L(0).L(0);
    // The table size is stored as entries minus one, so 1 means two colours. Each entry is an
    // index followed by three 16-bit channels.
    indexed.L(0).W(0x8000).W(1).W(0).W(0xFFFF).W(0).W(0).W(1).W(0).W(0).W(0xFFFF);  // red, blue
    indexed.Rect_({0, 0, 1, 8}).Rect_({10, 10, 11, 18}).W(0);
    // A packed length of 2, then a run: a count byte of -7 repeats the next byte 1 - (-7) = 8
    // times, which fills the row exactly.
    indexed.B(2).B(-7).B(1);  // index 1 eight times, as one run
    EXPECT_EQ(Play(indexed.End()),
              (Calls{"Bits 8x1 0,0,1,8 -> 10,10,11,18 mode 0 0000FF 0000FF 0000FF 0000FF 0000FF 0000FF 0000FF 0000FF"}));

    Pict bitmap(1, {0, 0, 1, 8});
    bitmap.Op(0x90).W(2).Rect_({0, 0, 1, 8}).Rect_({0, 0, 1, 8}).Rect_({0, 0, 1, 8}).W(1);
    // A set bit becomes black and a clear one white. The bounds are 8 pixels wide, so the second
    // byte only pads the row to its 2 bytes and yields no pixels.
    bitmap.B(0xA5).B(0);  // unpacked (row bytes < 8): 10100101
    EXPECT_EQ(Play(bitmap.End()),
              (Calls{"Bits 8x1 0,0,1,8 -> 0,0,1,8 mode 1 000000 FFFFFF 000000 FFFFFF FFFFFF 000000 FFFFFF 000000"}));
}

TEST(PictReader, OtherOperationsArePassedOverAndFaultsStopThePlay)
{
    Pict p(2);
    // The region size 10 counts its own 2 bytes and the 8 of the rectangle. The paintRgn below
    // uses 12 because one more word follows its rectangle.
    p.Op(0x01).W(10).Rect_({0, 0, 5, 5});        // clip region
    p.Op(0xA1).W(100).W(4).L(0xDEADBEEF);         // long comment
    p.Op(0xA0).W(7);                              // short comment
    p.Op(0x81).W(12).Rect_({0, 0, 1, 1}).W(0);    // paintRgn
    // For 0x0201 the high byte is 2, so 2 × 2 = 4 bytes must be skipped, the two words written
    // here.
    p.Op(0x0201).W(0).W(0);                       // reserved: (op >> 8) × 2 bytes
    p.Op(0x8101).L(3).B(1).B(2).B(3);             // reserved: a length, then the bytes
    // This rectangle shows that every operation before it was skipped by its exact length. One
    // byte too many or too few and the reader would take its opcode from the wrong place.
    p.Op(0x31).Rect_({1, 1, 2, 2});
    bool ok = false;
    EXPECT_EQ(Play(p.End(), &ok), (Calls{"Rect 1 1,1,2,2 fg 000000 bg FFFFFF pen 1"}));
    EXPECT_TRUE(ok);

    // Each picture promises more than it holds or more than can be accepted: two of a rectangle's
    // four words, a polygon of 400 bytes with only the bounds present, a comment of 5000 bytes
    // with none, and a pixmap of 30000 × 30000, that is 900 million pixels.
    struct Broken {
        const char* what;
        std::vector<uint8_t> data;
    } broken[] = {
        {"a rect cut short", Pict(2).Op(0x31).W(0).W(0).b},
        {"a polygon longer than the data", Pict(2).Op(0x70).W(400).Rect_({0, 0, 1, 1}).b},
        {"a comment longer than the data", Pict(2).Op(0xA1).W(0).W(5000).b},
        {"a pixmap too large", Pict(2).Op(0x9A).L(0xFF).W(0x8000 | 12).Rect_({0, 0, 30000, 30000}).W(0).W(4).L(0).L(0).L(0)
                                   .W(16).W(32).W(3).W(8).L(0).L(0).L(0).Rect_({0, 0, 1, 1}).Rect_({0, 0, 1, 1}).W(0).b},
    };
    for (const Broken& b : broken) {
        Play(b.data, &ok);
        EXPECT_FALSE(ok) << b.what;
    }
    // Not a picture at all.
    const uint8_t text[] = "GIF89a and more bytes than that";
    EXPECT_FALSE(ReadPictInfo(text, sizeof text, nullptr));
    EXPECT_EQ(DrawableFromPICTData(text, sizeof text), nullptr);
}

TEST(PackBits, RoundTripsAndRefusesRunsPastTheEnd)
{
    // The rows cover an empty input, a single byte, pure runs, pure literals and a mixture. One
    // PackBits run holds at most 128 bytes, so the 300 nines need several.
    std::vector<std::vector<uint8_t>> rows = {
        {}, {7}, {1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}, std::vector<uint8_t>(300, 9), {1, 2, 2, 2, 3, 3, 4},
    };
    for (const auto& row : rows) {
        // The output vector is sized beforehand because its size tells UnpackBits how many bytes
        // to produce.
        std::vector<uint8_t> packed, back(row.size());
        PackBits(row.data(), row.size(), packed);
        EXPECT_TRUE(UnpackBits(packed.data(), packed.size(), back, 1));
        EXPECT_EQ(back, row);
    }
    std::vector<uint8_t> out(4);
    // A count byte of -9 asks for 1 - (-9) = 10 copies. A count byte that is not negative, such as
    // the 5 further down, means that number plus one literal bytes.
    const uint8_t run[] = {uint8_t(-9), 5};  // ten bytes into four
    EXPECT_FALSE(UnpackBits(run, sizeof run, out, 1));
    const uint8_t literal[] = {5, 1, 2};  // six bytes promised, two given
    EXPECT_FALSE(UnpackBits(literal, sizeof literal, out, 1));
    // With a unit of 2 the run repeats the pair AB CD, not one byte. Two units fill all four bytes
    // of out, so whatever the refused calls above left in it does not matter.
    const uint8_t words[] = {uint8_t(-1), 0xAB, 0xCD};  // a run of two 16-bit words
    EXPECT_TRUE(UnpackBits(words, sizeof words, out, 2));
    EXPECT_EQ(out, (std::vector<uint8_t>{0xAB, 0xCD, 0xAB, 0xCD}));
}

TEST(PictReader, PicturesDrawAsPixelsAndOurEncodingReadsBack)
{
    graphics_test::UseTestFonts();
    // The frame is 40 high and 60 wide. Painting order matters below, since the black frame is
    // drawn last, over what is already there.
    Pict p(2, {0, 0, 40, 60});
    p.Op(0x1A).W(0xFFFF).W(0).W(0);
    p.Op(0x31).Rect_({5, 5, 20, 30});        // a red block
    p.Op(0x1A).W(0).W(0).W(0xFFFF);
    p.Op(0x51).Rect_({20, 30, 40, 60});      // a blue oval
    p.Op(0x1A).W(0).W(0).W(0);
    p.Op(0x07).W(3).W(3);
    p.Op(0x30).Rect_({0, 0, 40, 60});        // a black frame
    std::vector<uint8_t> data = p.End();
    DrawablePane* pane = DrawableFromPICTData(data.data(), data.size());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->mWidth, 60);
    platform::quartz::ImageRef image = pane->getCGImageWithMask(false);
    // The mask drops the top byte and compares colour alone. The four samples fall in the red
    // block, at the oval's centre, in the 3-pixel left edge of the frame, and at (40,10), which is
    // right of the block and above the oval and so still white.
    EXPECT_EQ(image->PixelAt(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image->PixelAt(45, 30) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image->PixelAt(1, 20) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image->PixelAt(40, 10) & 0xFFFFFF, 0xFFFFFFu);
    image->WritePNG(graphics_test::ArtifactPath("pict-drawn.png"));

    // Our encoding of those pixels plays back as one DirectBitsRect of them.
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(EncodePICTFile(pane, false, &encoded));
    DrawablePane* back = DrawableFromPICTData(encoded.data(), encoded.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(platform::quartz::codecs::StraightPixels(*back->getCGImageWithMask(false)),
              platform::quartz::codecs::StraightPixels(*image));
    // A PICT file starts with a 512-byte header. EncodePICTFile writes the file form, and this
    // call is given the picture that follows the header.
    Drawable* handle = PictureFromPICT(encoded.data() + 512, encoded.size() - 512);
    ASSERT_NE(handle, nullptr);
    int32_t w, h;
    handle->getSize(w, h);
    EXPECT_EQ(w, 60);
    drawableDescription d;
    // The description is locked only to show that the handle offers the PICT kind. A successful
    // lock is paired with unlockDescription before the reference is dropped.
    ASSERT_TRUE(handle->lockDescription(&d, kDrawableKindPICT));
    handle->unlockDescription();
    handle->removeReference();
    back->removeReference();
    pane->removeReference();
}
