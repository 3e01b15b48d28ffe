// The attributed-string run store: the styled text kept in an
// NSMutableAttributedString, its style runs the string's attribute runs.
// Fonts are kept as the platform font and, beside it, the private
// attributes that hold the font as the caller named it. An edit control
// keeps one over its text view's text, with the view deciding how sizes in
// text units become points. Positions count UTF-16 units.
#pragma once

#include <string_view>

#include "core/util/FontStructure.h"
#include "platform/appkit/AttributedString.h"
#include "platform/appkit/View.h"
#include "textedit/StyledTextDelegate.h"

class CocoaStyledText final : public StyledTextDelegate {
public:
    // A new empty string and no view.
    CocoaStyledText();
    // Wraps the string and view (the view may be nil), holding both.
    CocoaStyledText(platform::appkit::MutableAttributedString* text, platform::appkit::View* view);
    ~CocoaStyledText() override;

    void SetBoldRange(long start, long length, bool value) override;
    void SetItalicRange(long start, long length, bool value) override;
    void SetUnderlineRange(long start, long length, bool value) override;
    void SetFontRange(long start, long length, const string& name) override;
    void SetSizeRange(long start, long length, float size) override;
    void SetColorRange(long start, long length, unsigned long color) override;
    // The value of the character at start (this store reports no mixed
    // ranges and never writes the flag); at the end of the text, the value
    // typing there would take: the last character's, defaults when empty.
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

    // Answers false when start and length lie in the text (compared in 64
    // bits); otherwise raises OutOfBoundsException and answers true.
    bool CheckRange(long start, long length) const;
    void SetAttribute(const platform::appkit::AttributeName& name, platform::appkit::AttributeValue value, long start, long length);
    void RemoveAttribute(const platform::appkit::AttributeName& name, long start, long length);

    platform::appkit::MutableAttributedString* AttributedString() const { return text_.get(); }
    platform::appkit::View* View() const { return view_.get(); }

private:
    // Rebuilds the font attributes of every run of the range with one field changed.
    template <class Modifier>
    void ModifyFontAttributes(long start, long length, Modifier modifier);
    // The attributes a getter reads for start.
    const platform::appkit::AttributesRef& AttributesForGetter(long start) const;
    // The run with that index and its range; nil after OutOfBoundsException.
    const platform::appkit::AttributesRef* Run(long index, platform::appkit::TextRange* range) const;
    platform::objc::Ref<platform::appkit::MutableAttributedString> AttributedStringForStyleRun(const StyleRunData* run);

    platform::objc::Ref<platform::appkit::MutableAttributedString> text_;
    platform::objc::Ref<platform::appkit::View> view_;
    // The last font changes made: the attributes a run had, the font it got,
    // and the attributes that gave it. Restyling the same attributes the
    // same way again (a toggle, a range of many runs) reuses them.
    struct FontChange {
        platform::appkit::AttributesRef from;
        FontStructure font;
        platform::appkit::AttributesRef to;
    };
    FontChange changes_[8];
    unsigned nextChange_ = 0;
};
