// The portable run store: the styled text as a vector of style runs, each a
// StyleRun object of its own with its text. Range setters split runs
// eagerly; readers merge neighbours of equal style first, but only when
// something changed since the last merge. Positions and lengths count
// characters of the runs' texts (as Len does).
//
// Ranges and run indexes are checked as the attributed-string store checks
// them: OutOfBoundsException, and nothing changes.
#pragma once

#include <cstdint>
#include <vector>

#include "textedit/StyledTextDelegate.h"

// The attributes SetVoidRange and the typed getters name.
enum styleRunAttr : int32_t {
    kStyleBold = 0,
    kStyleItalic = 1,
    kStyleUnderline = 2,
    kStyleTextColor = 3,
    kStyleFontName = 4,
    kStyleSize = 5,
    kStyleText = 6,
};

class StyledTextBaseImp final : public StyledTextDelegate {
public:
    struct RunEntry {
        StyleRunData* run;  // one reference
        int32_t start;
        int32_t length;
        int32_t alignment;
    };

    // One empty run (start 0, length 0).
    StyledTextBaseImp();
    ~StyledTextBaseImp() override;
    StyledTextBaseImp(const StyledTextBaseImp&) = delete;
    StyledTextBaseImp& operator=(const StyledTextBaseImp&) = delete;

    void SetBoldRange(long start, long length, bool value) override;
    void SetItalicRange(long start, long length, bool value) override;
    void SetUnderlineRange(long start, long length, bool value) override;
    void SetFontRange(long start, long length, const string& name) override;
    void SetSizeRange(long start, long length, float size) override;
    void SetColorRange(long start, long length, unsigned long color) override;
    bool GetBoldRange(long start, long length, bool* mixed) override;
    bool GetItalicRange(long start, long length, bool* mixed) override;
    bool GetUnderlineRange(long start, long length, bool* mixed) override;
    string GetFontRange(long start, long length, bool* mixed) override;
    float GetSizeRange(long start, long length, bool* mixed) override;
    unsigned long GetColorRange(long start, long length, bool* mixed) override;
    long StyleRunCount() override;
    StyleRunData* GetStyleRun(long index) override;
    void InsertStyleRun(StyleRunData* run, long index) override;
    void AppendStyleRun(StyleRunData* run) override;
    void RemoveStyleRun(long index) override;
    RangeObject* MakeTextRangeForStyle(long index) override;
    long GetAlignmentRange(long start, long length) override;
    void SetAlignmentRange(long start, long length, long alignment) override;
    string GetText() override;

    // The entries a range touches: an entry holds the closed interval from
    // its start to its end; begin is the last entry holding start (not
    // after end), end the first holding start + length (the last entry when
    // none does). A negative start or length gives the empty span 0, -1.
    void StyleRunSpanIndexes(long start, long length, long* begin, long* end) const;
    // Copies style, and the text: whole (count -1), its first count
    // characters (side -1) or its last count (side 1).
    static void CopyStyleRun(StyleRunData* destination, const StyleRunData* source, long count, long side);
    void SetVoidRange(long start, long length, const void* value, styleRunAttr attribute);
    bool GetBoolRange(long start, long length, bool* mixed, styleRunAttr attribute);
    uint32_t GetUInt32Range(long start, long length, bool* mixed, styleRunAttr attribute);
    float GetFloatRange(long start, long length, bool* mixed, styleRunAttr attribute);
    string GetStringRange(long start, long length, bool* mixed, styleRunAttr attribute);
    // Removes empty runs and merges neighbours of equal style.
    void CatRuns();

    // The entries as they stand (for tests).
    const std::vector<RunEntry>& Entries() const { return runs_; }
    long TextLength() const;

private:
    bool CheckRange(long start, long length) const;
    bool CheckIndex(long index) const;
    void RecomputeStarts(size_t from);
    std::vector<RunEntry> runs_;
    bool changed_ = false;  // since the last merge
};
