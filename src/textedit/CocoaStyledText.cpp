/*
 * Keeps styled text as an attributed string and translates between its attribute dictionaries and
 * the caller's fonts, colours, alignments and style runs. Range methods first pass CheckRange and
 * run methods go through Run; after either raises, they return without touching the text. Font
 * setters share one path that reads a run's font from its attributes, changes one field and writes
 * the attributes back, with a small cache of recent results. Style runs are not stored: they are
 * built from the attribute runs on request, so editing a returned run does not change the text.
 */
#include "textedit/CocoaStyledText.h"

#include <ombrix/exceptions.h>

#include <iterator>
#include <string>

#include "graphics/fonts/CocoaFont.h"
#include "platform/text/FontManager.h"
#include "text/UTF8.h"
#include "textedit/StyleRuns.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

namespace {

// The view points into the string's own storage and is valid only while that string lives. Halving
// the length leaves out an odd last byte.
std::u16string_view UnitsOf(const string& utf16)
{
    return {utf16.WString(), size_t(utf16.Length() / 2)};
}

// UTF-16 units as UTF-8 text; a lone surrogate becomes U+FFFD.
string FromUnits(std::u16string_view units)
{
    if (units.empty()) return string();
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        // Joins a surrogate pair and consumes its second half through ++i. For D83D DE00 this is
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The bounds test comes before the read of the
        // next unit, so a high surrogate at the end falls to the branch for lone ones.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        char bytes[4];
        out.append(bytes, size_t(UTF8Encode(c, bytes)));
    }
    return string::FromBytes(out.data(), out.size(), kEncodingUTF8);
}

// Bold and italic as FontFromAttributesDictionary reads them, without building the whole font.
bool FontFlag(const appkit::AttributeDictionary& attributes, const appkit::AttributeName& privateName, unsigned trait)
{
    // A private attribute that is present decides alone, even when it is 0; the platform font's
    // traits count only in its absence.
    double value = 0;
    if (attributes.GetNumber(privateName, &value)) return value != 0;
    const platform::text::Font* const* font = attributes.GetAs<const platform::text::Font*>(appkit::NSFontAttributeName);
    return font && *font && (platform::text::TraitsOfFont(**font) & trait) != 0;
}

// Decides whether a cached change can be reused, so it compares every field a setter can alter,
// plus the text unit. The name must match in case and encoding as well, or a run could get a name
// stored differently from the one asked for.
bool SameFont(const FontStructure& a, const FontStructure& b)
{
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.textUnit == b.textUnit &&
           a.size == b.size && a.name.CompareWithCase(b.name) == 0 && a.name.Encoding() == b.name.Encoding();
}

// 0 and any unknown number become Natural, which GetAlignmentRange reports as 0, so setting 7
// reads back as 0.
appkit::TextAlignment AlignmentOf(long alignment)
{
    switch (alignment) {
    case 1: return appkit::TextAlignment::Left;
    case 2: return appkit::TextAlignment::Center;
    case 3: return appkit::TextAlignment::Right;
    default: return appkit::TextAlignment::Natural;
    }
}

} // namespace

CocoaStyledText::CocoaStyledText() : text_(appkit::MutableAttributedString::Make()) {}

CocoaStyledText::CocoaStyledText(appkit::MutableAttributedString* text, appkit::View* view)
    : text_(objc::Ref<appkit::MutableAttributedString>::Retain(text)), view_(objc::Ref<appkit::View>::Retain(view))
{
    // Guarantees that text_ is set from here on; the other methods use it without a test.
    if (!text_) text_ = appkit::MutableAttributedString::Make();
}

CocoaStyledText::~CocoaStyledText()
{
    view_ = nullptr;
    text_ = nullptr;
}

// True means failure, so callers return on true. An empty range at the very end passes: start 5
// with length 0 is valid in a text of 5 units.
bool CocoaStyledText::CheckRange(long start, long length) const
{
    if (start >= 0 && length >= 0 && start + length <= text_->length()) return false;
    RaiseOutOfBoundsException();
    return true;
}

const appkit::AttributesRef& CocoaStyledText::AttributesForGetter(long start) const
{
    const long n = text_->length();
    // At the end of the text there is no character to read, so the last one's attributes stand in.
    return text_->attributesAtIndex(start < n ? start : n - 1, nullptr);
}

template <class Modifier>
void CocoaStyledText::ModifyFontAttributes(long start, long length, Modifier modifier)
{
    if (CheckRange(start, length)) return;
    // The extra reference keeps the string alive until the walk over its runs is finished, even if
    // text_ were released meanwhile.
    objc::Ref<appkit::MutableAttributedString> hold = text_;
    const appkit::View* view = view_.get();
    text_->transformAttributes({start, length}, [&](const appkit::AttributesRef& old) {
        // The font is read anew for each run, so only the modified field becomes uniform: making a
        // mixed range bold leaves each run's own size and name.
        FontStructure font = FontFromAttributesDictionary(*old);
        modifier(font);
        for (const FontChange& c : changes_)
            if (c.from == old && SameFont(c.font, font)) return c.to;
        // Starting from a copy of the old dictionary preserves attributes that are not part of the
        // font, such as colour and alignment.
        auto changed = std::make_shared<appkit::AttributeDictionary>(*old);
        changed->AddEntries(*AttributesDictionaryFromFont(view, font));
        // Adding attributes cannot take an underline away: remove it.
        if (!font.underline) changed->Remove(appkit::NSUnderlineStyleAttributeName);
        // When the contents come out equal, the old handle is returned rather than an equal copy,
        // and the cache can match it again, since it compares handles.
        appkit::AttributesRef result = *changed == *old ? old : appkit::AttributesRef(std::move(changed));
        // The cache is a ring of eight entries: the ninth change overwrites the first.
        changes_[nextChange_++ % std::size(changes_)] = {old, font, result};
        return result;
    });
}

void CocoaStyledText::SetBoldRange(long start, long length, bool value)
{
    ModifyFontAttributes(start, length, [&](FontStructure& f) { f.bold = value; });
}

void CocoaStyledText::SetItalicRange(long start, long length, bool value)
{
    ModifyFontAttributes(start, length, [&](FontStructure& f) { f.italic = value; });
}

void CocoaStyledText::SetUnderlineRange(long start, long length, bool value)
{
    ModifyFontAttributes(start, length, [&](FontStructure& f) { f.underline = value; });
}

void CocoaStyledText::SetFontRange(long start, long length, const string& name)
{
    ModifyFontAttributes(start, length, [&](FontStructure& f) { f.name = name; });
}

void CocoaStyledText::SetSizeRange(long start, long length, float size)
{
    ModifyFontAttributes(start, length, [&](FontStructure& f) { f.size = size; });
}

// Colour is not part of the font, so it is set directly as one attribute, without rebuilding fonts
// or using the change cache.
void CocoaStyledText::SetColorRange(long start, long length, unsigned long color)
{
    SetAttribute(appkit::NSForegroundColorAttributeName, appkit::ColorWithOXColor(uint32_t(color)), start, length);
}

void CocoaStyledText::SetAttribute(const appkit::AttributeName& name, appkit::AttributeValue value, long start, long length)
{
    if (CheckRange(start, length)) return;
    text_->addAttribute(name, std::move(value), {start, length});
}

void CocoaStyledText::RemoveAttribute(const appkit::AttributeName& name, long start, long length)
{
    if (CheckRange(start, length)) return;
    text_->removeAttribute(name, {start, length});
}

bool CocoaStyledText::GetBoldRange(long start, long length, bool*)
{
    if (CheckRange(start, length)) return false;
    return FontFlag(*AttributesForGetter(start), OXFontBoldAttributeName, platform::text::kBoldFontMask);
}

bool CocoaStyledText::GetItalicRange(long start, long length, bool*)
{
    if (CheckRange(start, length)) return false;
    return FontFlag(*AttributesForGetter(start), OXFontItalicAttributeName, platform::text::kItalicFontMask);
}

// A missing underline attribute and one with value 0 both read as not underlined.
bool CocoaStyledText::GetUnderlineRange(long start, long length, bool*)
{
    if (CheckRange(start, length)) return false;
    double value = 0;
    return AttributesForGetter(start)->GetNumber(appkit::NSUnderlineStyleAttributeName, &value) && value != 0;
}

string CocoaStyledText::GetFontRange(long start, long length, bool*)
{
    if (CheckRange(start, length)) return string();
    return FontFromAttributesDictionary(*AttributesForGetter(start)).name;
}

float CocoaStyledText::GetSizeRange(long start, long length, bool*)
{
    if (CheckRange(start, length)) return 0;
    return FontFromAttributesDictionary(*AttributesForGetter(start)).size;
}

// Text without a colour attribute gives 0, as it does in GetStyleRun.
unsigned long CocoaStyledText::GetColorRange(long start, long length, bool*)
{
    if (CheckRange(start, length)) return 0;
    const auto* color = AttributesForGetter(start)->GetAs<quartz::Color>(appkit::NSForegroundColorAttributeName);
    return color ? appkit::OXColorOf(*color) : 0;
}

long CocoaStyledText::GetAlignmentRange(long start, long length)
{
    if (CheckRange(start, length)) return 0;
    // The paragraph style attribute holds the alignment value itself in this store, so it is read
    // as that type.
    const auto* alignment = AttributesForGetter(start)->GetAs<appkit::TextAlignment>(appkit::NSParagraphStyleAttributeName);
    if (!alignment) return 0;
    switch (*alignment) {
    case appkit::TextAlignment::Right: return 3;
    case appkit::TextAlignment::Center: return 2;
    case appkit::TextAlignment::Left: return 1;
    default: return 0;
    }
}

void CocoaStyledText::SetAlignmentRange(long start, long length, long alignment)
{
    if (CheckRange(start, length)) return;
    text_->setAlignment(AlignmentOf(alignment), {start, length});
}

string CocoaStyledText::GetText() { return FromUnits(text_->string()); }

long CocoaStyledText::StyleRunCount() { return text_->runCount(); }

// Negative indexes are turned away before the lookup. Callers must test for nil, since raising the
// exception does not leave the function.
const appkit::AttributesRef* CocoaStyledText::Run(long index, appkit::TextRange* range) const
{
    // The runs are kept merged, so run i is the i-th step of a walk from the first character.
    const appkit::AttributesRef* attributes = index >= 0 ? text_->runAt(index, range) : nullptr;
    if (!attributes) RaiseOutOfBoundsException();
    return attributes;
}

// The range is a snapshot in UTF-16 units; later edits to the text do not move it.
RangeObject* CocoaStyledText::MakeTextRangeForStyle(long index)
{
    appkit::TextRange range;
    if (!Run(index, &range)) return nullptr;
    return NewRange(range.location, range.length);
}

StyleRunData* CocoaStyledText::GetStyleRun(long index)
{
    appkit::TextRange range;
    const appkit::AttributesRef* attributes = Run(index, &range);
    if (!attributes) return nullptr;
    // Run returns a pointer into the string's run storage; this copy of the handle keeps the
    // dictionary available while the run object is built.
    const appkit::AttributesRef hold = *attributes;
    StyleRunData* run = NewStyleRun(FromUnits(std::u16string_view(text_->string()).substr(size_t(range.location),
                                                                                          size_t(range.length))));
    if (!run) return nullptr;
    const FontStructure font = FontFromAttributesDictionary(*hold);
    run->bold = font.bold != 0;
    run->italic = font.italic != 0;
    run->underline = font.underline != 0;
    run->size = font.size;
    SetRunFont(run, font.name);
    const auto* color = hold->GetAs<quartz::Color>(appkit::NSForegroundColorAttributeName);
    run->textColor = color ? appkit::OXColorOf(*color) : 0;
    return run;
}

// Carries over the run's font and colour only; alignment is not among the attributes set.
objc::Ref<appkit::MutableAttributedString> CocoaStyledText::AttributedStringForStyleRun(const StyleRunData* run)
{
    FontStructure font;
    font.name = RunFont(run);
    font.bold = run->bold ? 1 : 0;
    font.italic = run->italic ? 1 : 0;
    font.underline = run->underline ? 1 : 0;
    font.size = run->size;
    auto attributes = AttributesDictionaryFromFont(view_.get(), font);
    attributes->Set(appkit::NSForegroundColorAttributeName, appkit::ColorWithOXColor(run->textColor));
    // Must stay a named local: UnitsOf gives a view into it, which the call below reads.
    const string text = RunText(run).GetUTF16String();
    return appkit::MutableAttributedString::Make(UnitsOf(text), std::move(attributes));
}

// The new text goes in front of the run at index, so the index must name an existing run; adding
// after the last one takes AppendStyleRun. As runs are kept merged, text with the same attributes
// as a neighbour joins it and the run count may not grow.
void CocoaStyledText::InsertStyleRun(StyleRunData* run, long index)
{
    if (!run) {
        RaiseNilObjectException();
        return;
    }
    appkit::TextRange range;
    if (!Run(index, &range)) return;
    objc::Ref<appkit::MutableAttributedString> hold = text_;
    text_->insertAttributedString(*AttributedStringForStyleRun(run), range.location);
}

void CocoaStyledText::AppendStyleRun(StyleRunData* run)
{
    if (!run) {
        RaiseNilObjectException();
        return;
    }
    objc::Ref<appkit::MutableAttributedString> hold = text_;
    text_->appendAttributedString(*AttributedStringForStyleRun(run));
}

// Removing a run can bring two equal neighbours together, which then merge: taking run 1 out of
// plain, bold, plain leaves one run, not two. Indexes obtained earlier are therefore stale.
void CocoaStyledText::RemoveStyleRun(long index)
{
    appkit::TextRange range;
    if (!Run(index, &range)) return;
    text_->deleteCharactersInRange(range);
}
