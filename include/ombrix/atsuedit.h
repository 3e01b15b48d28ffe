/* The portable text engine's exported entries: styled text converted
   between UTF-16 with a style stream and 8-bit text with a TextEdit style
   scrap ('styl'), and the StyledTextPrinter operations over the engine.
   Data travel in Memory Manager handles (char**) that the caller owns. */
#ifndef OMBRIX_ATSUEDIT_H
#define OMBRIX_ATSUEDIT_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/styledtext.h>

OMBRIX_BEGIN_DECLS

/* A colour of three 16-bit channels. */
typedef struct ScrpRGBColor {
    uint16_t red, green, blue;
} ScrpRGBColor;

/* One record of a TextEdit style scrap (20 bytes big-endian in the scrap). */
typedef struct ScrpSTElement {
    int32_t scrpStartChar; /* first byte of the run in the text */
    int16_t scrpHeight;    /* ascent + descent + leading */
    int16_t scrpAscent;
    int16_t scrpFont;      /* font family number */
    uint8_t scrpFace;      /* bold 1, italic 2, underline 4, outline 8, shadow 16, condense 32, extend 64 */
    uint8_t filler;
    int16_t scrpSize;      /* points */
    ScrpRGBColor scrpColor;
} ScrpSTElement;

/* Writes tag, size and size bytes of value at *cursor and moves *cursor past them. */
OMBRIX_API void ATSUCopyAndMovePtr(unsigned long tag, char* value, char** cursor, unsigned long size);
/* Appends a run of runLength UTF-16 units styled as the record to a style stream handle; an OSErr. */
OMBRIX_API int16_t ATSUConvertAndAppendScrpSTElement(char** stream, const ScrpSTElement* element,
                                                     unsigned long runLength);
/* UTF-16 text and its style stream to 8-bit text in the scripts' encodings and a 'styl' scrap; an OSStatus. */
OMBRIX_API int32_t ATSUConvertToTEStyledText(char** unicodeText, char** styleStream, char** outText,
                                             char** outStyleScrap);
/* 8-bit text and its 'styl' scrap to UTF-16 text and a style stream; an OSStatus. */
OMBRIX_API int32_t ATSUConvertFromTEStyledText(char** text, char** styleScrap, char** outUnicodeText,
                                               char** outStyleStream);

/* A StyledTextPrinter drawing the StyledText's runs into the Graphics, wrapped at width (a new reference). */
OMBRIX_API RuntimeObject* AtsuStyledTextPrinterNew(RuntimeObject* styledText, RuntimeObject* graphics, int32_t width);
/* The printer's Width setter: stores the width and wraps the printer's text at it. */
OMBRIX_API void AtsuStyledPrinterWidthSetter(StyledPrinterObject* printer, unsigned long width);
/* Draws the next block of the printer's text at (x, y), at most height pixels tall; EOF after the last. */
OMBRIX_API void AtsuStyledPrinterDrawBlock(StyledPrinterObject* printer, int32_t x, int32_t y, int32_t height);

/* The portable editor's edit pane, for examples and tests (no class of the
   system makes one). The CreatePane of a control shown with it: multi-line,
   styled, bordered, with a vertical scroll bar. */
OMBRIX_API void AtsuEditControlCreatePane(RuntimeObject* control);
/* The pane's whole text as UTF-8 (a new reference; nil without the pane). */
OMBRIX_API stringStorage* AtsuEditControlTextGetter(RuntimeObject* control);
/* Replaces the pane's text. */
OMBRIX_API void AtsuEditControlTextSetter(RuntimeObject* control, stringStorage* text);
/* Bold on or off over length characters from start. */
OMBRIX_API void AtsuEditControlSetBold(RuntimeObject* control, int32_t start, int32_t length, bool bold);
/* Whether those characters are bold throughout. */
OMBRIX_API bool AtsuEditControlIsBold(RuntimeObject* control, int32_t start, int32_t length);
/* Saves the styled text to the file at a POSIX path (data fork and 'styl' 128); whether both were written. */
OMBRIX_API bool AtsuEditControlSaveFile(RuntimeObject* control, stringStorage* path);
/* Replaces the text by the styled file at a POSIX path; false (the text unchanged) when it cannot be read. */
OMBRIX_API bool AtsuEditControlOpenFile(RuntimeObject* control, stringStorage* path);

OMBRIX_END_DECLS

#endif
