// Reading colour components in the RGB, HSV and CMY models, and building
// colours from them.
#include "values/numbers/Colors.h"

#include <algorithm>

#include "platform/appkit/SystemColors.h"
#include "values/numbers/FloatToInteger.h"

namespace {

int32_t Clamp255(int32_t c) { return std::clamp(c, 0, 255); }

// Layout is 0xRRGGBB. Clamping first stops a component from spilling into its neighbour: (300, -5,
// 16) gives 0xFF0010.
Color Pack(int32_t r, int32_t g, int32_t b)
{
    return (static_cast<Color>(Clamp255(r)) << 16) | (static_cast<Color>(Clamp255(g)) << 8) |
           static_cast<Color>(Clamp255(b));
}

struct HSV {
    double h, s, v;
};

HSV HSVOf(Color color)
{
    HSV hsv;
    RGBtoHSV(readColorRed(color) / 255.0, readColorGreen(color) / 255.0, readColorBlue(color) / 255.0, &hsv.h,
             &hsv.s, &hsv.v);
    return hsv;
}

} // namespace

// Hue is a fraction of a full turn, not degrees: pure blue gives 4 / 6, about 0.667.
void RGBtoHSV(double r, double g, double b, double* h, double* s, double* v)
{
    double max = std::max({r, g, b});
    double min = std::min({r, g, b});
    double delta = max - min;
    *v = max;
    *s = max == 0 ? 0 : delta / max;
    // Greys and black have no hue, and delta would be a zero divisor below.
    if (*s == 0) {
        *h = 0;
        return;
    }
    double hue;
    if (max == r)
        hue = (g - b) / delta;
    else if (max == g)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    hue /= 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
    if (hue < 0) hue += 1;
    *h = hue;
}

// Truncates instead of rounding, so 0.5 becomes 127; Pack clamps components outside the range.
Color fRGB(double r, double g, double b)
{
    return Pack(TruncateToInt32(r * 255.0), TruncateToInt32(g * 255.0), TruncateToInt32(b * 255.0));
}

int32_t readColorRed(Color color) { return (color >> 16) & 255; }
int32_t readColorGreen(Color color) { return (color >> 8) & 255; }
int32_t readColorBlue(Color color) { return color & 255; }
double readColorHue(Color color) { return HSVOf(color).h; }
double readColorSaturation(Color color) { return HSVOf(color).s; }
double readColorValue(Color color) { return HSVOf(color).v; }
double readColorCyan(Color color) { return (255 - readColorRed(color)) / 255.0; }
double readColorMagenta(Color color) { return (255 - readColorGreen(color)) / 255.0; }
double readColorYellow(Color color) { return (255 - readColorBlue(color)) / 255.0; }

Color RuntimeRGB(int32_t red, int32_t green, int32_t blue) { return Pack(red, green, blue); }

Color RuntimeHSV(double hue, double saturation, double value)
{
    // Grey ignores the hue. The multiplication copies one byte into all three components: 0x7F
    // becomes 0x7F7F7F.
    if (saturation == 0) {
        int32_t c = Clamp255(TruncateToInt32(value * 255.0));
        return static_cast<Color>(c) * 0x010101;
    }
    // An out-of-range hue becomes red rather than wrapping, so 1.25 is not 0.25. NaN fails both
    // tests and passes through.
    if (hue >= 1.0 || hue < 0) hue = 0;
    double x = hue * 6.0;
    // The sector, 0 to 5, picks which component holds the full value. Hue 0.5 at full saturation
    // and value gives sector 3, f = 0, and so cyan.
    int32_t i = TruncateToInt32(x);
    double f = x - i;
    double p = value * (1 - saturation);
    double q = value * (1 - saturation * f);
    double t = value * (1 - saturation * (1 - f));
    switch (i) {
    case 0: return fRGB(value, t, p);
    case 1: return fRGB(q, value, p);
    case 2: return fRGB(p, value, t);
    case 3: return fRGB(p, q, value);
    case 4: return fRGB(t, p, value);
    case 5: return fRGB(value, p, q);
    default: return 0; // only a NaN hue gets here
    }
}

Color RuntimeCMY(double cyan, double magenta, double yellow) { return fRGB(1 - cyan, 1 - magenta, 1 - yellow); }

RGBColor GetSystemHighlightColor()
{
    // The components are copied across without going through Clamp255 or Pack.
    const platform::appkit::RGBColor16 color = platform::appkit::HighlightColor();
    return RGBColor{color.red, color.green, color.blue};
}
