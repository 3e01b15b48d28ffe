// The run store of a StyledText: the operations through which the language's
// styled text reads and changes its text, styles, runs and alignment.
// Positions and lengths are characters; run indexes count from 0.
//
// The attributed-string store (CocoaStyledText) is what every StyledText
// gets; the portable store (StyledTextBaseImp) keeps runs of its own; an
// edit control implements the interface over its own text.
#pragma once

#include <ombrix/styledtext.h>

#include "text/String.h"

struct StyledTextDelegate {
    virtual ~StyledTextDelegate() = default;

    virtual void SetBoldRange(long start, long length, bool value) = 0;
    virtual void SetItalicRange(long start, long length, bool value) = 0;
    virtual void SetUnderlineRange(long start, long length, bool value) = 0;
    virtual void SetFontRange(long start, long length, const string& name) = 0;
    virtual void SetSizeRange(long start, long length, float size) = 0;
    virtual void SetColorRange(long start, long length, unsigned long color) = 0;
    // The getters' mixed flag may be nil; a store that reports mixed ranges
    // sets it when the range holds more than one value.
    virtual bool GetBoldRange(long start, long length, bool* mixed) = 0;
    virtual bool GetItalicRange(long start, long length, bool* mixed) = 0;
    virtual bool GetUnderlineRange(long start, long length, bool* mixed) = 0;
    virtual string GetFontRange(long start, long length, bool* mixed) = 0;
    virtual float GetSizeRange(long start, long length, bool* mixed) = 0;
    virtual unsigned long GetColorRange(long start, long length, bool* mixed) = 0;
    virtual long StyleRunCount() = 0;
    // A new StyleRun (one reference for the caller), a copy of the run; nil
    // after OutOfBoundsException.
    virtual StyleRunData* GetStyleRun(long index) = 0;
    virtual void InsertStyleRun(StyleRunData* run, long index) = 0;
    virtual void AppendStyleRun(StyleRunData* run) = 0;
    virtual void RemoveStyleRun(long index) = 0;
    // A new Range of the run (one reference); nil after OutOfBoundsException.
    virtual RangeObject* MakeTextRangeForStyle(long index) = 0;
    virtual long GetAlignmentRange(long start, long length) = 0;
    virtual void SetAlignmentRange(long start, long length, long alignment) = 0;
    virtual string GetText() = 0;
    // Tells the editor the store belongs to that the text changed; nothing by default.
    virtual void FireTextChanged() {}
};
