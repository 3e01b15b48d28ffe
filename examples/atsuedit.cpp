// The portable text engine laying out and drawing a styled document,
// through the public headers only: a StyledText with runs of several fonts,
// sizes, colours and alignments is handed to a StyledTextPrinter over the
// engine, which draws it in three blocks down an offscreen Graphics; the
// image is written beside the program as atsuedit-document.png.
//
//   atsuedit
#include <ombrix/atsuedit.h>
#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/styledtext.h>

#include <cstdio>
#include <string>

#include "ExampleClasses.h"
#include "ExampleFiles.h"
#include "ExampleStyleRuns.h"

namespace {

// Builds a StyledText run by run, styles parts of it by position, and lets a printer draw it block
// by block into an offscreen Graphics that is then saved as a PNG. The classes come first, since
// the text and its runs are made from them. Styling follows the last append because its character
// offsets and paragraph numbers count over the whole text. The exit status reports only whether
// the image was written.
RuntimeClass* MakeClass(const char* name, int32_t size, RuntimeObjectFunction initializer,
                        RuntimeObjectFunction finalizer)
{
    return example::MakeClass(name, nullptr, size, initializer, finalizer);
}

RuntimeClass* gStyleRun = nullptr;

// Runs join in call order, and gStyleRun must be set before the first call. A run without a
// closing \r leaves its paragraph open, so the four runs from "Paragraphs wrap" to "within a
// line." form one paragraph.
void Append(RuntimeObject* text, const char* words, const char* font, float size, uint32_t color)
{
    example::AppendStyleRun(gStyleRun, text, words, font, size, color);
}

} // namespace

int main()
{
    RuntimeClass* styledText =
        MakeClass("StyledText", sizeof(StyledTextObject), StyledTextClassInitializer, StyledTextClassFinalizer);
    gStyleRun = MakeClass("StyleRun", sizeof(StyleRunData), nullptr, StyleRunOXDestructor);
    MakeClass("Range", sizeof(RangeObject), nullptr, nullptr);
    MakeClass("Paragraph", sizeof(ParagraphObject), nullptr, nullptr);
    MakeClass("StyledTextPrinter", sizeof(StyledPrinterObject), nullptr, StyledTextDestructor);
    MakeClass("Graphics", kGraphicsInstanceSize, nullptr, RuntimeGraphicsDestructor);

    RuntimeObject* text = RuntimeNewObject(styledText);
    Append(text, "A styled document\r", "DejaVu Serif", 22, 0x000080);
    Append(text, "Paragraphs wrap at the printer's width, keep their alignment and mix ", "DejaVu Sans", 13, 0);
    Append(text, "fonts, ", "DejaVu Sans Mono", 13, 0x800000);
    Append(text, "sizes ", "DejaVu Sans", 18, 0);
    Append(text, "and colours within a line.\r", "DejaVu Sans", 13, 0x008000);
    Append(text, "This paragraph is centred and long enough to need a second line in the block.\r", "DejaVu Sans",
           13, 0x404040);
    Append(text, "Right aligned, in italics.\r", "DejaVu Serif", 14, 0);
    Append(text, "The last block holds the rest: a closing paragraph drawn after the others.", "DejaVu Sans", 13,
           0x600060);
    StyledTextSetBold(text, 0, 1, true);
    StyledTextSetBold(text, 2, 6, true);
    // Offsets count from 0 and include each \r: the title takes 18 characters and "keep their"
    // starts 40 into the next run, giving 58. Rewording an earlier run shifts this and the italic
    // range.
    StyledTextSetUnderline(text, 58, 10, true);  // "keep their"
    // Paragraphs count from 0 too: 2 is the centred one, 3 the right-aligned one.
    StyledTextSetAlignment(text, 2, 2);
    StyledTextSetAlignment(text, 3, 3);
    StyledTextSetItalic(text, 220, 10, true);     // "in italics"

    const int32_t width = 420, blockHeight = 64, gap = 12;
    // 460 by 248: three steps of 76 plus 20, with a 20 margin on either side of the text.
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(width + 40, 3 * (blockHeight + gap) + 20);
    graphicsForeColorSetter(g, 0, 0xF4F4F4);
    RuntimeGraphicsFillRect(g, 0, 0, width + 40, 3 * (blockHeight + gap) + 20);
    RuntimeObject* printer = AtsuStyledTextPrinterNew(text, g, width);
    auto* p = reinterpret_cast<StyledPrinterObject*>(printer);
    int blocks = 0;
    // Blocks start at y 10, 86 and 162. The loop ends early once the printer reaches the end of
    // the text; anything left after the third block isn't drawn.
    for (int32_t y = 10; !p->eof && blocks < 3; y += blockHeight + gap, ++blocks) {
        graphicsForeColorSetter(g, 0, 0xFFFFFF);
        // The white background has to go down before the text, or it would cover it.
        RuntimeGraphicsFillRect(g, 20, y, width, blockHeight);
        AtsuStyledPrinterDrawBlock(p, 20, y, blockHeight);
        std::printf("block %d at y %d%s\n", blocks + 1, y, p->eof ? " (the end)" : "");
    }
    std::string path = example::BesideTheProgram("atsuedit-document.png");
    bool written = RuntimeGraphicsWriteOffscreenPNG(g, path.c_str());
    std::printf("%s %s\n", written ? "wrote" : "could not write", path.c_str());
    RuntimeUnlockObject(printer);
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(text);
    return written ? 0 : 1;
}
