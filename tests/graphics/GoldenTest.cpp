// A few scenes drawn through the Graphics class and compared with golden
// images, each channel within a tolerance.
#include <ombrix/arrays.h>
#include <ombrix/graphics.h>

#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/language/RuntimeGraphics.h"

namespace {

// Draws three scenes of shapes, text and icons through the Graphics entry points and hands each
// finished canvas to ExpectMatchesGolden under a name of its own. Each test builds a Scene, which
// registers the language classes first and then wraps the canvas's context in a Graphics object.
// Pen width, colour, font and style set on that object stay in force for the calls that follow, so
// the order of calls within a test is part of the expected picture.
constexpr int kTolerance = 24;

// A Canvas's drawing through a Graphics object.
class Scene {
public:
    Scene(int32_t w, int32_t h) : canvas(w, h)
    {
        graphics_test::RegisterLanguageClasses();
        object = &NewGraphicsObject(canvas.g())->header;
    }
    // The destructor body runs before the members are destroyed, so the object is unlocked while
    // the canvas it draws on still exists.
    ~Scene() { RuntimeUnlockObject(object); }
    // A width of 0 leaves the text on one line. With a width, condense chooses between wrapping
    // (false) and one shortened line (true).
    void Text(const char* text, int32_t x, int32_t y, int32_t width = 0, bool condense = false)
    {
        stringStorage* s = StringFromCString(text);
        RuntimeGraphicsDrawStringCondensed(object, s, x, y, width, condense);
        RuntimeUnlockString(s);
    }
    void Font(const char* name, int32_t size)
    {
        stringStorage* s = StringFromCString(name);
        graphicsTextFontSetter(object, 0, s);
        RuntimeUnlockString(s);
        graphicsTextSizeSetter(object, 0, size);
    }
    graphics_test::Canvas canvas;
    RuntimeObject* object;
};

TEST(Golden, Shapes)
{
    Scene s(240, 160);
    RuntimeObject* g = s.object;
    // Each pen width gets its own column, 30 apart with shapes 24 wide: pen 3 starts at 10 + 2 *
    // 30 = 70.
    for (int32_t pen = 1; pen <= 4; ++pen) {
        graphicsPenWidthSetter(g, 0, pen);
        RuntimeGraphicsDrawRect(g, 10 + (pen - 1) * 30, 10, 24, 24);
        RuntimeGraphicsDrawOval(g, 10 + (pen - 1) * 30, 44, 24, 24);
        RuntimeGraphicsDrawRoundRect(g, 10 + (pen - 1) * 30, 78, 24, 24, 10, 10);
        RuntimeGraphicsDrawLine(g, 10 + (pen - 1) * 30, 112, 34 + (pen - 1) * 30, 136);
    }
    // The loop leaves the pen at 4; the star's outline further down needs it back at 1.
    graphicsPenWidthSetter(g, 0, 1);
    graphicsForeColorSetter(g, 0, 0xCC3311);
    RuntimeGraphicsFillRect(g, 135, 10, 40, 30);
    graphicsForeColorSetter(g, 0, 0x2266CC);
    RuntimeGraphicsFillOval(g, 185, 10, 45, 30);
    graphicsForeColorSetter(g, 0, 0x22AA44);
    RuntimeGraphicsFillRoundRect(g, 135, 50, 95, 30, 16, 16);
    RuntimeArrayObject* star = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 10);
    int32_t xy[] = {160, 90, 170, 125, 140, 103, 180, 103, 150, 125};
    // Polygon coordinates start at slot 1, so the upper bound is 10 for five x, y pairs. The
    // points are listed so that each edge skips a corner, which makes the outline cross itself
    // into a star.
    for (int i = 0; i < 10; ++i) static_cast<int32_t*>(star->data)[i + 1] = xy[i];
    graphicsForeColorSetter(g, 0, 0x8833AA);
    graphicsFillPolygon(g, reinterpret_cast<RuntimeArray*>(star));
    graphicsForeColorSetter(g, 0, 0x000000);
    graphicsDrawPolygon(g, reinterpret_cast<RuntimeArray*>(star));
    RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(star));
    // Half-transparent squares over each other, through a clip.
    RuntimeObject* clipped = RuntimeGraphicsClip(g, 190, 90, 40, 60);
    ContextOf(clipped)->SetAlpha(0.5f);
    graphicsForeColorSetter(clipped, 0, 0xFF0000);
    // Coordinates count from the clip's corner: this square spans -10 to 30 across, the next 15 to
    // 55, so both overrun the 40 wide clip and they overlap from 15 to 30.
    RuntimeGraphicsFillRect(clipped, -10, 0, 40, 40);
    graphicsForeColorSetter(clipped, 0, 0x0000FF);
    RuntimeGraphicsFillRect(clipped, 15, 20, 40, 40);
    RuntimeUnlockObject(clipped);
    graphics_test::ExpectMatchesGolden(s.canvas, "golden-shapes", kTolerance);
}

TEST(Golden, Text)
{
    Scene s(320, 170);
    RuntimeObject* g = s.object;
    s.Text("System 12: The quick brown fox", 10, 20);
    s.Font("DejaVu Serif", 16);
    // The escapes are the UTF-8 bytes of two accented letters and the euro sign, which takes the
    // text beyond ASCII.
    s.Text("Serif 16 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 100", 10, 44);
    s.Font("DejaVu Sans Mono", 13);
    graphicsBoldSetter(g, 0, true);
    s.Text("Mono bold 13", 10, 66);
    graphicsBoldSetter(g, 0, false);
    s.Font("DejaVu Sans", 14);
    graphicsItalicSetter(g, 0, true);
    s.Text("Italic, slanted by 14 degrees", 10, 88);
    graphicsItalicSetter(g, 0, false);
    graphicsUnderlineSetter(g, 0, true);
    graphicsForeColorSetter(g, 0, 0x1144AA);
    s.Text("Underlined in blue", 10, 110);
    graphicsUnderlineSetter(g, 0, false);
    graphicsForeColorSetter(g, 0, 0x000000);
    s.Font("System", 11);
    s.Text("Wrapped into a column of one hundred and forty pixels, line after line.", 170, 130, 140);
    s.Text("Condensed and cut to fit a narrow width", 10, 140, 150, true);
    graphics_test::ExpectMatchesGolden(s.canvas, "golden-text", kTolerance);
}

TEST(Golden, Icons)
{
    Scene s(200, 56);
    graphicsDrawStopIcon(s.object, 8, 12);
    graphicsDrawNoteIcon(s.object, 56, 12);
    graphicsDrawCautionIcon(s.object, 104, 12);
    // This icon is drawn on the context itself; the three members above cover icons 0, 1 and 2.
    s.canvas.g()->DrawStandardIcon(3, 152, 12, 32, 32);
    RuntimeGraphicsDrawFocusRing(s.object, 4, 8, 192, 40);
    graphics_test::ExpectMatchesGolden(s.canvas, "golden-icons", kTolerance);
}

} // namespace
