// One paragraph of the portable text engine: a growable UTF-16 buffer laid
// out by one ATSUI layout, with its own style runs (styles it owns), soft
// line breaks repaired incrementally, line metrics, margins, alignment and
// the bullets shown in password mode. Offsets are UTF-16 units inside the
// paragraph; a paragraph but the last ends with the CR or LF that closed it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/atsui/ATSUTypes.h"
#include "platform/atsui/TextLayouts.h"

namespace atsui = platform::atsui;

// Changes one style in place (the members are in AtsuStyleSetters.h).
class StyleSetter {
public:
    virtual ~StyleSetter() = default;
    virtual void Apply(atsui::ATSUStyle style) const = 0;
};

struct AtsuPoint {
    int v = 0;
    int h = 0;
    bool operator==(const AtsuPoint&) const = default;
};

class AtsuPara {
public:
    static constexpr atsui::UniChar kCR = 0x000D;
    static constexpr atsui::UniChar kLF = 0x000A;
    static constexpr atsui::UniChar kPasswordChar = 0x2022;
    static constexpr uint32_t kAllValid = 0x7FFFFFFF;
    static constexpr int32_t kNoWrap = 32767;

    AtsuPara();
    ~AtsuPara();
    AtsuPara(const AtsuPara&) = delete;
    AtsuPara& operator=(const AtsuPara&) = delete;

    static atsui::UniChar* AllocUniChar(uint32_t n);
    void ResizeBuffer(uint32_t newSize);
    void InsertUnicodeText(const atsui::UniChar* units, uint32_t count, uint32_t position);
    void DeleteText(uint32_t offset, uint32_t count);
    // The tail from offset in a new paragraph (null for offset 0).
    AtsuPara* Split(uint32_t offset);
    void Merge(const AtsuPara& other);
    AtsuPara* Clone() const;

    // The port drawing goes to; with a context the layout draws into it.
    void SetPort(cairo_t* port, cairo_t* cgContext);
    void SetWrapWidth(int32_t wrapWidth);
    void SetMargins(atsui::Fixed left, atsui::Fixed top);
    void RecalculateLineBreaks();
    int32_t GetLineCount();
    int32_t GetHeight();
    atsui::Fixed GetWidth();
    AtsuPoint GetLineOrigin(int32_t line) const;
    uint32_t GetCharPosAtLineNum(int32_t line);
    int32_t GetLineNumAtCharPos(uint32_t offset);
    uint32_t GetCharPosAtXY(int x, int y, bool* leadingEdge);
    atsui::OSStatus OffsetToPosition(uint32_t offset, atsui::ATSUCaret* mainCaret, atsui::ATSUCaret* secondCaret,
                                     bool isLeading, bool* isSplit);
    // The highlight of [start, end) in paragraph coordinates; null when nothing.
    std::unique_ptr<atsui::HighlightRegion> GetHighlightRgn(uint32_t start, uint32_t end);
    void DrawText(int x, int* y, int bottom, bool stopAtPartialLine, uint32_t* nextChar);

    uint32_t FindAdjacentChar(uint32_t offset, int direction);
    uint32_t FindWordStart(uint32_t offset);
    uint32_t FindWordEnd(uint32_t offset);

    atsui::OSStatus GetRunStyle(uint32_t offset, atsui::ATSUStyle* style, uint32_t* runStart, uint32_t* runLength,
                                bool preferPrevious);
    int ApplyStyleChange(const StyleSetter* setter, int32_t start, int32_t end);
    void TempSwitchPassword(bool on);

    // Accessors the engine uses.
    const atsui::UniChar* Text() const { return mText; }
    uint32_t Length() const { return mTextLength; }
    atsui::Fixed Ascent() const { return mAscent; }
    atsui::Fixed Descent() const { return mDescent; }
    atsui::Fixed LineHeight() const { return mLineHeight; }
    int32_t WrapWidth() const { return mWrapWidth; }
    int32_t Alignment() const { return mAlignment; }
    void SetAlignmentValue(int32_t alignment) { mAlignment = alignment; }
    atsui::ATSUTextLayout Layout() const { return mLayout; }
    uint32_t DirtyFrom() const { return mDirtyFrom; }
    atsui::Fixed LeftMargin() const { return mLeftMargin; }

private:
    void CopyGeometryTo(AtsuPara& other) const;
    std::vector<uint32_t> SoftBreaks() const;
    void DisposeRunStyles();

    atsui::UniChar* mText = nullptr;
    uint32_t mBufferSize = 0;
    uint32_t mTextLength = 0;
    atsui::Fixed mAscent = atsui::FixedFromInt(12);
    atsui::Fixed mDescent = atsui::FixedFromInt(3);
    atsui::Fixed mLineHeight = atsui::FixedFromInt(15);
    atsui::Fixed mLeftMargin = atsui::FixedFromInt(3);
    atsui::Fixed mTopMargin = atsui::FixedFromInt(2);
    atsui::ATSUTextLayout mLayout = nullptr;
    uint32_t mDirtyFrom = 0;
    int32_t mLineCount = 0;
    int32_t mWrapWidth = kNoWrap;
    atsui::UniChar* mPasswordText = nullptr;
    int32_t mAlignment = 0;
    cairo_t* mPort = nullptr;
    cairo_t* mCGContext = nullptr;
    // Styles the runs use; the paragraph owns them.
    std::vector<atsui::ATSUStyle> mStyles;
};

// Round as the engine does everywhere: add one half and shift.
inline int RoundFixed(atsui::Fixed f) { return static_cast<int>((static_cast<int64_t>(f) + 0x8000) >> 16); }
