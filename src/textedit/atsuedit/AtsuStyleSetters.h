// The style changers of the text engine: each holds its parameters by
// value and changes a style in place.
#pragma once

#include "platform/atsui/Styles.h"
#include "textedit/atsuedit/AtsuHelpers.h"
#include "textedit/atsuedit/AtsuPara.h"

class StyleColorSetter final : public StyleSetter {
public:
    explicit StyleColorSetter(const atsui::RGBColor& color) : mColor(color) {}
    void Apply(atsui::ATSUStyle style) const override { atsuSetColor(style, mColor); }

private:
    atsui::RGBColor mColor;
};

class StyleFontSetter final : public StyleSetter {
public:
    explicit StyleFontSetter(atsui::ATSUFontID font) : mFont(font) {}
    void Apply(atsui::ATSUStyle style) const override
    {
        // A font ID is a four-byte value, so it goes through the integer setter under the font
        // tag.
        atsuSetIntAttribute(style, static_cast<int32_t>(mFont), atsui::kATSUFontTag);
    }

private:
    atsui::ATSUFontID mFont;
};

class StyleIntAttrSetter final : public StyleSetter {
public:
    StyleIntAttrSetter(atsui::ATSUAttributeTag tag, int32_t value) : mTag(tag), mValue(value) {}
    void Apply(atsui::ATSUStyle style) const override { atsuSetIntAttribute(style, mValue, mTag); }

private:
    atsui::ATSUAttributeTag mTag;
    int32_t mValue;
};

// Any nonzero byte counts as true: a value of 2 sets the attribute just as 1 does.
class StyleBoolAttrSetter final : public StyleSetter {
public:
    StyleBoolAttrSetter(atsui::ATSUAttributeTag tag, uint8_t value) : mTag(tag), mValue(value) {}
    void Apply(atsui::ATSUStyle style) const override { atsuSetBooleanAttribute(style, mValue != 0, mTag); }

private:
    atsui::ATSUAttributeTag mTag;
    uint8_t mValue;
};

// Holds the handle of the source style, not a copy of its attributes. The source must therefore
// stay alive until the last Apply, and a change made to it in between shows up in the styles
// copied later.
class StyleCopier final : public StyleSetter {
public:
    explicit StyleCopier(atsui::ATSUStyle source) : mSource(source) {}
    void Apply(atsui::ATSUStyle style) const override
    {
        // The source can be among the styles being changed; copying it onto itself is skipped and
        // it stays as it is.
        if (style != mSource) atsui::ATSUCopyAttributes(mSource, style);
    }

private:
    atsui::ATSUStyle mSource;
};
