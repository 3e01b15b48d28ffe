// Laid-out text ("NSAttributedString" drawing and measuring): one text in
// one font, with underline and colour, measured as a single line or wrapped
// to a width, and drawn into a Quartz context with its top-left at a
// rectangle's top-left. A layout is kept and reused: setting the same font
// or text again costs nothing.
#pragma once

#include <pango/pangocairo.h>

#include <cstddef>
#include <string>

#include "platform/quartz/Color.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/Geometry.h"
#include "platform/text/Font.h"

namespace platform::text {

enum class Alignment { Natural, Left, Centre, Right };

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void SetFont(const Font& font, bool underline);
    // UTF-8 text; malformed sequences are shown as U+FFFD.
    void SetText(const char* utf8, size_t length);
    void SetText(const std::string& utf8) { SetText(utf8.data(), utf8.size()); }
    // Wraps lines at word boundaries to the width; 0 or less: one line per paragraph.
    void SetWrapWidth(double width);
    void SetAlignment(Alignment alignment);

    // The size of the laid-out text (the typographic bounds of all lines).
    quartz::Size Size() const;
    // The distance from the top to the first baseline.
    double FirstBaseline() const;

    // Draws the text in the colour, its top-left at the rectangle's top-left
    // (the top is the rectangle's greatest y unless the context is flipped).
    // With clip, nothing is drawn outside the rectangle.
    void Draw(quartz::Context& context, bool flipped, const quartz::Rect& rect, const quartz::Color& color,
              bool clip) const;

    PangoLayout* Layout() const { return layout_; }

private:
    PangoLayout* layout_;
    const Font* font_ = nullptr;
    unsigned fontGeneration_ = 0;
    bool underline_ = false;
    std::string text_;
    double wrapWidth_ = -1;
    Alignment alignment_ = Alignment::Natural;
};

} // namespace platform::text
