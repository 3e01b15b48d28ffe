// StyleRun and Range objects as the run stores make and read them.
#pragma once

#include <ombrix/styledtext.h>

#include "text/String.h"

// The font name and text of a StyleRun.
struct TextFontStruct {
    string font;
    string text;
};

// A new StyleRun of default style (plain, black, no font name, size 0)
// holding the text; nil (after NilObjectException) when the class has no
// run-time class.
StyleRunData* NewStyleRun(const string& text);
// A new StyleRun with everything of the run copied.
StyleRunData* CloneStyleRun(const StyleRunData* run);
// A new Range (or Paragraph when paragraph is set) of start and length.
RangeObject* NewRange(long start, long length, bool paragraph = false);

// The run's font name and text; empty without a record.
string RunFont(const StyleRunData* run);
string RunText(const StyleRunData* run);
void SetRunFont(StyleRunData* run, const string& font);
void SetRunText(StyleRunData* run, const string& text);
