/* Styled text: the StyledText, StyleRun, Range, Paragraph and
   StyledTextPrinter classes. A StyledText reaches its text through a run
   store; positions are 0-based character offsets, run and paragraph
   indexes count from 0. */
#ifndef OMBRIX_STYLEDTEXT_H
#define OMBRIX_STYLEDTEXT_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The run store of a StyledText (a C++ interface inside the library). */
struct StyledTextDelegate;
/* The font name and text of a StyleRun (inside the library). */
struct TextFontStruct;

/* An instance of StyledText: the object header, the run store, and whether the object made (and owns) it. */
typedef struct StyledTextObject {
    RuntimeObject header;
    struct StyledTextDelegate* store; /* may be nil */
    uint8_t ownsStore;
} StyledTextObject;

/* An instance of StyleRun. */
typedef struct StyleRunData {
    RuntimeObject header;
    uint8_t bold;
    uint8_t italic;
    uint8_t underline;
    uint32_t textColor;                  /* 0x00RRGGBB */
    struct TextFontStruct* fontAndText;  /* made by the constructor; nil before */
    float size;                          /* points */
} StyleRunData;

/* An instance of Range. */
typedef struct RangeObject {
    RuntimeObject header;
    int32_t startPos;
    int32_t endPos; /* StartPos + Length when a store made the range */
    int32_t length;
} RangeObject;

/* An instance of Paragraph: a Range and its alignment. */
typedef struct ParagraphObject {
    RangeObject range;
    int32_t alignment; /* AlignDefault 0, AlignLeft 1, AlignCenter 2, AlignRight 3 */
} ParagraphObject;

/* An instance of StyledTextPrinter. */
typedef struct StyledPrinterObject {
    RuntimeObject header;
    RuntimeObject* graphics; /* held reference, or nil */
    int32_t width;
    uint8_t eof;
    void* engine; /* the text engine that lays the text out; nil for a printer made without one */
} StyledPrinterObject;

/* ---- StyledText */
/* Initializer: a new attributed-string store of empty text, owned by the object. */
OMBRIX_API void StyledTextClassInitializer(RuntimeObject* self);
/* Finalizer: destroys the store when the object owns it. */
OMBRIX_API void StyledTextClassFinalizer(RuntimeObject* self);
/* Text: the whole text (a new reference). */
OMBRIX_API stringStorage* StyledTextGetter(RuntimeObject* self, intptr_t param);
/* Text = value: every run removed, then one run of default style holding the value. */
OMBRIX_API void StyledTextSetter(RuntimeObject* self, intptr_t param, stringStorage* value);
/* Bold(start, length): bold at the range (the store decides over a mixed range). */
OMBRIX_API bool StyledTextGetBold(RuntimeObject* self, int32_t start, int32_t length);
/* Bold(start, length) = value. */
OMBRIX_API void StyledTextSetBold(RuntimeObject* self, int32_t start, int32_t length, bool value);
/* Italic(start, length). */
OMBRIX_API bool StyledTextGetItalic(RuntimeObject* self, int32_t start, int32_t length);
/* Italic(start, length) = value. */
OMBRIX_API void StyledTextSetItalic(RuntimeObject* self, int32_t start, int32_t length, bool value);
/* Underline(start, length). */
OMBRIX_API bool StyledTextGetUnderline(RuntimeObject* self, int32_t start, int32_t length);
/* Underline(start, length) = value. */
OMBRIX_API void StyledTextSetUnderline(RuntimeObject* self, int32_t start, int32_t length, bool value);
/* Font(start, length): the font name (a new reference). */
OMBRIX_API stringStorage* StyledTextGetFont(RuntimeObject* self, int32_t start, int32_t length);
/* Font(start, length) = name. */
OMBRIX_API void StyledTextSetFont(RuntimeObject* self, int32_t start, int32_t length, stringStorage* name);
/* Size(start, length): the size in whole points (truncated as Single converts to Integer). */
OMBRIX_API int32_t StyledTextGetSize(RuntimeObject* self, int32_t start, int32_t length);
/* Size(start, length) = points. */
OMBRIX_API void StyledTextSetSize(RuntimeObject* self, int32_t start, int32_t length, int32_t size);
/* TextColor(start, length): 0x00RRGGBB. */
OMBRIX_API uint32_t StyledTextGetColor(RuntimeObject* self, int32_t start, int32_t length);
/* TextColor(start, length) = colour. */
OMBRIX_API void StyledTextSetColor(RuntimeObject* self, int32_t start, int32_t length, uint32_t color);
/* StyleRunCount. */
OMBRIX_API int32_t StyledTextRunCountGetter(RuntimeObject* self, intptr_t param);
/* StyleRun(index): a copy of the run (a new reference), nil after OutOfBoundsException. */
OMBRIX_API RuntimeObject* StyledTextRunGetter(RuntimeObject* self, int32_t index);
/* StyleRunRange(index): a new Range of the run, nil after OutOfBoundsException. */
OMBRIX_API RuntimeObject* TextRangeGetter(RuntimeObject* self, int32_t index);
/* InsertStyleRun(run, index): NilObjectException for a nil run. */
OMBRIX_API void InsertStyledTextRun(RuntimeObject* self, RuntimeObject* run, int32_t index);
/* AppendStyleRun(run): NilObjectException for a nil run. */
OMBRIX_API void AppendStyledTextRun(RuntimeObject* self, RuntimeObject* run);
/* RemoveStyleRun(index). */
OMBRIX_API void RemoveStyledTextRun(RuntimeObject* self, int32_t index);
/* ParagraphCount: runs of line endings, plus 1 unless the text ends with one; 0 for empty text. */
OMBRIX_API int32_t StyledTextParagraphCountGetter(RuntimeObject* self, intptr_t param);
/* Paragraph(index): a new Paragraph (the last for an index past the end), nil for empty text. */
OMBRIX_API RuntimeObject* StyledTextParagraphGetter(RuntimeObject* self, int32_t index);
/* ParagraphAlignment(index) = alignment. */
OMBRIX_API void StyledTextSetAlignment(RuntimeObject* self, int32_t index, int32_t alignment);

/* ---- StyleRun */
/* Constructor(text): makes the font-and-text record holding the text. */
OMBRIX_API void StyleRunOXConstructor(RuntimeObject* self, stringStorage* text);
/* Finalizer: frees the record and its strings. */
OMBRIX_API void StyleRunOXDestructor(RuntimeObject* self);
/* Font: the font name (a new reference; empty without a record). */
OMBRIX_API stringStorage* StyleRunGetFont(RuntimeObject* self, intptr_t param);
/* Font = name (nothing without a record). */
OMBRIX_API void StyleRunSetFont(RuntimeObject* self, intptr_t param, stringStorage* name);
/* Text: the run's text (a new reference; empty without a record). */
OMBRIX_API stringStorage* StyleRunGetText(RuntimeObject* self, intptr_t param);
/* Text = value (nothing without a record). */
OMBRIX_API void StyleRunSetText(RuntimeObject* self, intptr_t param, stringStorage* text);
/* Size: the float size in whole points. */
OMBRIX_API int32_t StyleRunSizeGetter(RuntimeObject* self, intptr_t param);
/* Size = points. */
OMBRIX_API void StyleRunSizeSetter(RuntimeObject* self, intptr_t param, int32_t size);

/* ---- Range */
/* EndPos: StartPos + Length. */
OMBRIX_API int32_t RangeEndPosGetter(RuntimeObject* self, intptr_t param);

/* ---- StyledTextPrinter */
/* Width = value: stored (and given to the text engine as its wrap width when there is one). */
OMBRIX_API void styledPrinterWidthSetter(RuntimeObject* self, intptr_t param, int32_t width);
/* DrawBlock(x, y, height): draws what fits unless EOF; with no text engine, draws nothing. */
OMBRIX_API void styledPrinterDrawBlock(RuntimeObject* self, int32_t x, int32_t y, int32_t height);
/* Finalizer: releases the Graphics and deletes the text engine. */
OMBRIX_API void StyledTextDestructor(RuntimeObject* self);

OMBRIX_END_DECLS

#endif
