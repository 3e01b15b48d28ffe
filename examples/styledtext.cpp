// A styled text built the way compiled code builds one, through the public
// headers only: three runs appended, a word made bold, a colour set over a
// range, the second paragraph aligned right; then its runs and paragraphs
// printed.
//
//   styledtext
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/styledtext.h>

#include <cstdio>
#include <string>

#include "ExampleClasses.h"
#include "ExampleStrings.h"
#include "ExampleStyleRuns.h"

namespace {

using example::MakeClass;
using example::Take;

// Both stay null until MakeClasses runs: main creates the text from the first, and Append passes
// the second on for each run it adds.
RuntimeClass* gStyledText = nullptr;
RuntimeClass* gStyleRun = nullptr;

void MakeClasses()
{
    gStyledText = MakeClass("StyledText", nullptr, sizeof(StyledTextObject), StyledTextClassInitializer,
                            StyledTextClassFinalizer);
    gStyleRun = MakeClass("StyleRun", nullptr, sizeof(StyleRunData), nullptr, StyleRunOXDestructor);
    // Made before Paragraph because it is that class's base. Neither is kept in a global, as main
    // creates no object of them by name.
    RuntimeClass* range = MakeClass("Range", nullptr, sizeof(RangeObject), nullptr, nullptr);
    MakeClass("Paragraph", range, sizeof(ParagraphObject), nullptr, nullptr);
}

void Append(RuntimeObject* text, const char* words, const char* font, float size, uint32_t color)
{
    example::AppendStyleRun(gStyleRun, text, words, font, size, color);
}

// The text with its line endings shown.
std::string Shown(const std::string& text)
{
    std::string out;
    // A raw return would send a terminal's cursor back to the line's start and overwrite what was
    // printed. The last branch builds a std::string, which gives the whole conditional that type.
    for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

} // namespace

int main()
{
    MakeClasses();
    RuntimeObject* text = RuntimeNewObject(gStyledText);
    // The offsets below count from 0 over the joined text: this run has 12 characters with its
    // return, so the next starts at 12 and the third at 38.
    Append(text, "Styled text\r", "DejaVu Serif", 18, 0x000080);
    Append(text, "Runs keep one style each; ", "System", 12, 0);
    Append(text, "paragraphs end at returns.\r\nThe last one.", "DejaVu Sans Mono", 10, 0x800000);
    // The two numbers are a start and a length, so 22 and 9 cover characters 22 to 30.
    StyledTextSetBold(text, 0, 6, true);              // "Styled"
    StyledTextSetItalic(text, 22, 9, true);           // "one style"
    StyledTextSetColor(text, 12, 4, 0x008000);        // "Runs"
    // Paragraphs count from 0, and 3 is the value that kAlignments below names "right".
    StyledTextSetAlignment(text, 1, 3);               // the second paragraph right-aligned

    std::printf("text: \"%s\"\n", Shown(Take(StyledTextGetter(text, 0))).c_str());
    const int32_t runs = StyledTextRunCountGetter(text, 0);
    std::printf("%d style runs\n", runs);
    for (int32_t i = 0; i < runs; ++i) {
        RuntimeObject* object = StyledTextRunGetter(text, i);
        // The same index gives the run's style and its place in the text.
        RuntimeObject* range = TextRangeGetter(text, i);
        const auto* run = reinterpret_cast<StyleRunData*>(object);
        const auto* r = reinterpret_cast<RangeObject*>(range);
        // The strings from Take are temporaries that live until the whole printf call ends, so
        // their c_str pointers hold for it.
        std::printf("  run %d [%d, %d): %-16s %4.1fpt %s%s%s#%06x \"%s\"\n", i, r->startPos, r->endPos,
                    Take(StyleRunGetFont(object, 0)).c_str(), double(run->size), run->bold ? "bold " : "",
                    run->italic ? "italic " : "", run->underline ? "underline " : "", run->textColor,
                    Shown(Take(StyleRunGetText(object, 0))).c_str());
        // Unlocked only after printing, since run and r point into these objects.
        RuntimeUnlockObject(range);
        RuntimeUnlockObject(object);
    }
    const int32_t paragraphs = StyledTextParagraphCountGetter(text, 0);
    std::printf("%d paragraphs\n", paragraphs);
    static const char* const kAlignments[] = {"default", "left", "center", "right"};
    for (int32_t i = 0; i < paragraphs; ++i) {
        RuntimeObject* object = StyledTextParagraphGetter(text, i);
        const auto* p = reinterpret_cast<ParagraphObject*>(object);
        // The mask keeps the index within the four names: 3 gives "right", and a 4 would wrap to
        // "default".
        std::printf("  paragraph %d: start %d, length %d, end %d, %s\n", i, p->range.startPos, p->range.length,
                    RangeEndPosGetter(object, 0), kAlignments[p->alignment & 3]);
        RuntimeUnlockObject(object);
    }
    RuntimeUnlockObject(text);
    return 0;
}
