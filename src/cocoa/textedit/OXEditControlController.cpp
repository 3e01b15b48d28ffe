/*
 * Drives a text view inside a scroll view on behalf of an edit pane. Make builds both views and
 * ties them to the controller, and the methods then reach them again from view() through
 * oxScrollView and oxTextView, which raise an alert and yield null if the views aren't of the
 * expected classes. Ranges count UTF-16 units and are in many places clamped to the storage's
 * length before use. Style queries and changes walk the storage run by run, with the view's own
 * font, colour or alignment standing in where a run has none. Text and selection events come back
 * from the view and go on to mOXDelegate.
 */
#include "cocoa/textedit/OXEditControlController.h"

#include "core/util/Assert.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/text/Font.h"
#include "platform/text/FontManager.h"
#include "textedit/editfield/EditControl.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using platform::text::Font;

namespace {

constexpr const char* kSource = "Common/Cocoa/OXEditControlController";

// The string is handed to the autorelease pool, so callers get it without owning it and need a
// pool around its use, as CocoaEditControl::GetText has.
objc::String* Autoreleased(std::u16string_view text)
{
    objc::String* s = objc::String::FromUTF8(appkit::Utf8FromUtf16(text));
    if (s) s->autorelease();
    return s;
}

// Converts to the UTF-16 that the view stores; null becomes empty text. A character outside the
// basic plane takes two units, so unit counts can exceed character counts.
std::u16string Units(objc::String* s) { return s ? appkit::Utf16FromUtf8(s->Text()) : std::u16string(); }

// Fits a range into a text of the given length. For length 10, {8, 5} becomes {8, 2} and {15, 3}
// becomes {10, 0}. A negative start moves to 0 without shortening the length: {-2, 5} becomes {0,
// 5}.
appkit::TextRange Clamp(appkit::TextRange r, long length)
{
    r.location = std::clamp(r.location, 0L, length);
    // Must follow the line above: only with a start already inside the text is length - r.location
    // non-negative, and std::clamp needs its upper bound not to lie below the lower one.
    r.length = std::clamp(r.length, 0L, length - r.location);
    return r;
}

// The alignments cross as the numbers of TextAlignment.
appkit::TextAlignment AlignmentOf(long a) { return appkit::TextAlignment(std::clamp(a, 0L, 4L)); }

} // namespace

// Builds the controller with its scroll view and text view in one step. Rich text and both
// scrollers start switched off; newCocoaEditControl sets them afterwards as its caller asked.
objc::Ref<OXEditControlController> OXEditControlController::Make(appkit::Rect frame, SubPane* owner,
                                                                 EditControlDelegate* delegate)
{
    // Adopt takes over the reference that new created, so no extra retain is left to balance.
    objc::Ref<OXEditControlController> c = objc::Ref<OXEditControlController>::Adopt(new OXEditControlController);
    c->InitWithOwner(owner, delegate);
    // The origin is zero because the text view lives in the scroll view's coordinates; only the
    // scroll view gets the real position.
    objc::Ref<OXNSTextView> textView = OXNSTextView::Make({{0, 0}, frame.size});
    // The view now points back at the controller. removeRefs and the destructor clear this pointer
    // again.
    textView->setDelegate(c.get());
    textView->setEditable(true);
    textView->setSelectable(true);
    textView->setDrawsBackground(true);
    textView->setRichText(false);
    textView->setFieldEditor(false);
    textView->setContinuousSpellCheckingEnabled(true);
    textView->setImportsGraphics(true);
    textView->setHorizontallyResizable(true);
    objc::Ref<OXNSScrollView> scroll = OXNSScrollView::Make(frame);
    scroll->setHasVerticalScroller(false);
    scroll->setHasHorizontalScroller(false);
    scroll->setAutoresizingMask(18);
    scroll->setBorderType(0);
    scroll->setDocumentView(textView.get());
    textView->sizeToFit();
    c->addSubView(scroll.get());
    // oxScrollView, and through it oxTextView, start from view(), so the scroll view has to be the
    // one set here, not the text view.
    c->setView(scroll.get());
    return c;
}

// The quiet form of oxTextView, for teardown, where a missing view is no error and must not raise
// an alert.
OXNSTextView* OXEditControlController::TextViewIfAny() const
{
    auto* scroll = dynamic_cast<OXNSScrollView*>(view());
    return scroll ? dynamic_cast<OXNSTextView*>(scroll->documentView()) : nullptr;
}

void OXEditControlController::removeRefs()
{
    // Done before the base call, as the text view can only be found through view().
    if (OXNSTextView* tv = TextViewIfAny()) tv->setDelegate(nullptr);
    OXTextControlController::removeRefs();
}

OXEditControlController::~OXEditControlController()
{
    // The views may outlive the controller (a window still drawing them).
    if (OXNSTextView* tv = TextViewIfAny()) tv->setDelegate(nullptr);
}

// YES means that the focus moved to the text view just now. NO covers a missing window, a refusal
// and also a view that already had the focus.
OXEditControlController::BOOL OXEditControlController::setFocus()
{
    OXNSTextView* text = oxTextView();
    appkit::Window* window = text ? text->window() : nullptr;
    if (!window || window->FirstResponderView() == text) return objc::NO;
    return window->makeFirstResponder(text) ? objc::YES : objc::NO;
}

// Finds the text view anew on each call instead of caching it. If the scroll view is missing as
// well, two alerts appear, one from oxScrollView and one from here.
OXNSTextView* OXEditControlController::oxTextView() const
{
    OXNSScrollView* scroll = oxScrollView();
    auto* textView = scroll ? dynamic_cast<OXNSTextView*>(scroll->documentView()) : nullptr;
    if (!textView)
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "[[self oxScrollView] documentView]",
                                 "OXEditControlController oxTextView not returning the correct class");
    return textView;
}

OXNSScrollView* OXEditControlController::oxScrollView() const
{
    auto* scroll = dynamic_cast<OXNSScrollView*>(view());
    if (!scroll)
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "[self view]",
                                 "OXEditControlController oxScrollView not returning the correct class");
    return scroll;
}

// In password mode this is still the real text, since only the drawing changes.
objc::String* OXEditControlController::text() { return textForRange(textRange()); }

// The range may reach past the text: it is cut, not refused, so asking a 10-unit text for {8, 5}
// returns its last 2 units.
objc::String* OXEditControlController::textForRange(TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return nullptr;
    const std::u16string_view all = tv->Text();
    range = Clamp(range, long(all.size()));
    return Autoreleased(all.substr(size_t(range.location), size_t(range.length)));
}

// The whole text as a range. The methods without a range argument pass it on to their _range
// forms.
appkit::TextRange OXEditControlController::textRange()
{
    OXNSTextView* tv = oxTextView();
    return {0, tv ? tv->textStorage()->length() : 0};
}

appkit::TextRange OXEditControlController::selectedRange()
{
    OXNSTextView* tv = oxTextView();
    return tv ? tv->selectedRange() : TextRange{0, 0};
}

objc::BOOL OXEditControlController::wordwraps()
{
    OXNSTextView* tv = oxTextView();
    return tv && tv->isHorizontallyResizable() ? objc::YES : objc::NO;
}

objc::BOOL OXEditControlController::isFieldEditor()
{
    OXNSTextView* tv = oxTextView();
    return tv && tv->isFieldEditor() ? objc::YES : objc::NO;
}

objc::BOOL OXEditControlController::isEditable()
{
    OXNSTextView* tv = oxTextView();
    return tv && tv->isEditable() ? objc::YES : objc::NO;
}

const Font* OXEditControlController::font()
{
    OXNSTextView* tv = oxTextView();
    return tv ? tv->font() : nullptr;
}

objc::BOOL OXEditControlController::isRichText()
{
    OXNSTextView* tv = oxTextView();
    return tv && tv->isRichText() ? objc::YES : objc::NO;
}

const appkit::AttributeValue* OXEditControlController::attribute(long code)
{
    return attribute_range(code, textRange());
}

objc::BOOL OXEditControlController::textColor(Color* out)
{
    OXNSTextView* tv = oxTextView();
    if (!tv || !out) return objc::NO;
    *out = tv->textColor();
    return objc::YES;
}

// Brings positions past the end back to the end, so a caller can pass a large number to put the
// insertion point after the last character.
void OXEditControlController::setSelectedRange(TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return;
    const long length = tv->textStorage()->length();
    if (range.location > length) range.location = length;
    tv->setSelectedRange(Clamp(range, length));
}

// A null string counts as empty text and so deletes the selection.
void OXEditControlController::setSelectedWithString(String* text)
{
    if (OXNSTextView* tv = oxTextView()) tv->ReplaceCharacters(tv->selectedRange(), Units(text));
}

void OXEditControlController::setText(String* text)
{
    if (OXNSTextView* tv = oxTextView()) tv->SetText(Units(text));
}

// Replacing a zero-length range at the end is an insertion there; the current selection plays no
// part in where the text goes.
void OXEditControlController::appendText(String* text)
{
    if (OXNSTextView* tv = oxTextView()) tv->ReplaceCharacters({tv->textStorage()->length(), 0}, Units(text));
}

void OXEditControlController::setEditable(BOOL flag)
{
    if (OXNSTextView* tv = oxTextView()) tv->setEditable(flag);
}

void OXEditControlController::setFieldEditor(BOOL flag)
{
    if (OXNSTextView* tv = oxTextView()) tv->setFieldEditor(flag);
}

void OXEditControlController::setBackgroundColor(Color color)
{
    if (OXNSTextView* tv = oxTextView()) tv->setBackgroundColor(color);
}

void OXEditControlController::setRichText(BOOL flag)
{
    if (OXNSTextView* tv = oxTextView()) tv->setRichText(flag);
}

void OXEditControlController::setFont(const Font* font) { setFont_range(font, textRange()); }

// In an empty view the insertion point {0, 0} equals textRange(), so a font set on the selection
// there becomes the view's font. The range is compared as given, before any clamping.
void OXEditControlController::setFont_range(const Font* font, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv || !font) return;
    // The whole text: also the font typing uses, and that of an empty view.
    if (range == textRange())
        tv->setFont(font);
    else
        tv->setFont_range(font, range);
}

void OXEditControlController::setTextColor(Color color)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return;
    tv->setTextColor(color);
}

// Colours only the characters in the range, as an attribute in the storage. The view's own text
// colour stays and goes on serving runs without a colour.
void OXEditControlController::setTextColor_range(Color color, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return;
    appkit::TextStorage* storage = tv->textStorage();
    // beginEditing and endEditing bracket a change so that the storage handles it as one edit.
    // They must stay paired, which is why the early return comes before them.
    storage->beginEditing();
    storage->addAttribute(appkit::NSForegroundColorAttributeName, color, Clamp(range, storage->length()));
    storage->endEditing();
}

// Applies to the characters present now, as the range is taken at the time of the call.
void OXEditControlController::addAttribute(long code) { addAttribute_range(code, textRange()); }
void OXEditControlController::removeAttribute(long code) { removeAttribute_range(code, textRange()); }

void OXEditControlController::addAttribute_range(long code, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    const appkit::AttributeName* name = AttributeNameOfCode(code);
    // A code with no attribute name is ignored without an alert. The test must precede the
    // dereference of name below.
    if (!tv || !name) return;
    appkit::TextStorage* storage = tv->textStorage();
    storage->beginEditing();
    storage->addAttribute(*name, AttributeValueOfCode(code), Clamp(range, storage->length()));
    storage->endEditing();
}

// Takes the attribute away whatever value it has; a range without it is left as it was.
void OXEditControlController::removeAttribute_range(long code, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    const appkit::AttributeName* name = AttributeNameOfCode(code);
    if (!tv || !name) return;
    appkit::TextStorage* storage = tv->textStorage();
    storage->beginEditing();
    storage->removeAttribute(*name, Clamp(range, storage->length()));
    storage->endEditing();
}

void OXEditControlController::addFontTrait(unsigned trait) { addFontTrait_range(trait, textRange()); }

// AlignmentOf pulls the number into 0 to 4 before the cast, so 9 is treated as 4 and never becomes
// an enum value outside that span.
void OXEditControlController::setAlignment(long alignment)
{
    if (OXNSTextView* tv = oxTextView()) tv->setAlignment(AlignmentOf(alignment));
}

void OXEditControlController::setAlignment_range(long alignment, TextRange range)
{
    if (OXNSTextView* tv = oxTextView()) tv->setAlignment_range(AlignmentOf(alignment), range);
}

// Scroller and wrapping are set together: with a horizontal scroller the lines run on past the
// view's width, and without one they wrap to it.
void OXEditControlController::setHasHorizontalScroller(BOOL flag)
{
    if (OXNSScrollView* scroll = oxScrollView()) scroll->setHasHorizontalScroller(flag);
    setWordwraps(!flag);
}

void OXEditControlController::setHasVerticalScroller(BOOL flag)
{
    if (OXNSScrollView* scroll = oxScrollView()) scroll->setHasVerticalScroller(flag);
}

void OXEditControlController::setWordwraps(BOOL flag)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return;
    // Unwrapped, the container stops following the view's width and the view grows with its lines.
    tv->SetWrapsLines(flag);
    // The change of wrapping alters how much room the lines need, so the view is sized again.
    tv->sizeToFit();
}

// The four editing commands call the view's own actions with a null sender, as no menu item or
// button stands behind them.
void OXEditControlController::cut()
{
    if (OXNSTextView* tv = oxTextView()) tv->cut(nullptr);
}
void OXEditControlController::copy()
{
    if (OXNSTextView* tv = oxTextView()) tv->copy(nullptr);
}
void OXEditControlController::paste()
{
    if (OXNSTextView* tv = oxTextView()) tv->paste(nullptr);
}
void OXEditControlController::clear()
{
    if (OXNSTextView* tv = oxTextView()) tv->delete_(nullptr);
}

// The scroll view takes the new frame first, so that the text view is sized against the new
// dimensions.
void OXEditControlController::setFrame(appkit::Rect frame)
{
    if (OXNSScrollView* scroll = oxScrollView()) scroll->SetFrame(frame);
    if (OXNSTextView* tv = oxTextView()) tv->sizeToFit();
}

// Goes from screen to window to view coordinates, then asks the view for the index. Without a
// window there is nothing to convert against, and 0x7FFFFFFF is returned in place of an index.
unsigned long OXEditControlController::characterIndexForPoint(appkit::Point screenPoint)
{
    OXNSTextView* tv = oxTextView();
    appkit::Window* window = tv ? tv->window() : nullptr;
    if (!window) return 0x7FFFFFFF;
    const appkit::Rect content = window->contentRectForFrameRect(window->frame());
    // With the content area at {100, 200}, the screen point {130, 260} becomes {30, 60} in the
    // window. The null view in the conversion below stands for window coordinates, as usual in
    // AppKit.
    const appkit::Point base{screenPoint.x - content.origin.x, screenPoint.y - content.origin.y};
    return (unsigned long)tv->CharacterIndexAtPoint(tv->convertPointFromView(base, nullptr));
}

void OXEditControlController::setPasswordField(BOOL flag)
{
    OXNSTextView* tv = oxTextView();
    // Reduces the BOOL to a real bool first, so that two different non-zero values compare as
    // equal and don't trigger a second switch.
    const bool on = flag != 0;
    if (!tv || on == mPasswordField) return;
    // The text stays in the storage; the view shows a bullet per character.
    mPasswordField = on;
    tv->SetShowsBullets(on);
}

// Calls f once for each font run in the range, with the part of the run inside the range and its
// font. For {2, 6} and runs ending at 5 and 8, f gets {2, 3} and then {5, 3}. f may change the
// font of its run but not the length of the text, because the limits are fixed before the walk.
template <class F>
void OXEditControlController::ForEachFontRun(TextRange range, F f)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return;
    appkit::TextStorage* storage = tv->textStorage();
    range = Clamp(range, storage->length());
    long at = range.location;
    while (at < range.End()) {
        appkit::TextRange run;
        const appkit::AttributeValue* value = storage->attributeAtIndex(appkit::NSFontAttributeName, at, &run, range);
        // At least at + 1, so the loop moves on even if a run comes back empty, and at most the
        // range's end, so f never receives units beyond it.
        const long end = std::min(range.End(), std::max(run.End(), at + 1));
        const Font* const* font = value ? std::get_if<const Font*>(value) : nullptr;
        // A run without a font attribute is reported with the view's font, which may itself be
        // null, so callbacks test the pointer.
        f(TextRange{at, end - at}, font && *font ? *font : tv->font());
        at = end;
    }
}

// The single font of a range, or null when the range spans more than one run. For a zero-length
// range inside the text it is the font of the character at that position.
const Font* OXEditControlController::fontForRange(TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return nullptr;
    appkit::TextStorage* storage = tv->textStorage();
    const long length = storage->length();
    // At the text's end, the font typing would use.
    if (range.location >= length) {
        const Font* const* typing = tv->typingAttributes()->GetAs<const Font*>(appkit::NSFontAttributeName);
        return typing && *typing ? *typing : tv->font();
    }
    appkit::TextRange run;
    const appkit::AttributeValue* value =
        storage->attributeAtIndex(appkit::NSFontAttributeName, range.location, &run, {0, length});
    // In a text of 10 units, the range {2, 6} ends at 8; a font run ending at 5 stops short of
    // that, so there is no single font. Taking the smaller of both ends keeps a range that
    // overshoots the text from failing this test.
    if (range.length > 0 && run.End() < std::min(range.End(), length)) return nullptr;
    const Font* const* font = value ? std::get_if<const Font*>(value) : nullptr;
    return font && *font ? *font : tv->font();
}

// The value that the attribute has throughout the range. Null has two meanings: the attribute is
// absent everywhere, or it differs between runs. An empty range also gives null.
const appkit::AttributeValue* OXEditControlController::attribute_range(long code, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    const appkit::AttributeName* name = AttributeNameOfCode(code);
    if (!tv || !name || range.length <= 0) return nullptr;
    appkit::TextStorage* storage = tv->textStorage();
    range = Clamp(range, storage->length());
    const appkit::AttributeValue* common = nullptr;
    long at = range.location;
    bool first = true;
    while (at < range.End()) {
        appkit::TextRange run;
        const appkit::AttributeValue* value = storage->attributeAtIndex(*name, at, &run, range);
        // Runs agree when both lack the attribute or both have equal values; the values are
        // compared, not the pointers. With the first 3 of 5 units underlined, the second run has
        // no value while common has one, so the answer is null.
        if (first) common = value;
        else if ((common == nullptr) != (value == nullptr) || (common && value && !(*common == *value))) return nullptr;
        first = false;
        at = std::max(run.End(), at + 1);
    }
    return common;
}

// A range that has the attribute only in part, or with differing values, answers NO.
objc::BOOL OXEditControlController::hasAttribute_range(long code, TextRange range)
{
    return attribute_range(code, range) ? objc::YES : objc::NO;
}

// Writes *out only when it returns YES. A mixed range returns NO and leaves the caller's colour
// alone.
objc::BOOL OXEditControlController::colorForRange(TextRange range, Color* out)
{
    OXNSTextView* tv = oxTextView();
    if (!tv || !out) return objc::NO;
    appkit::TextStorage* storage = tv->textStorage();
    range = Clamp(range, storage->length());
    if (range.length == 0) {
        // An insertion point: the colour typing would use.
        const Color* c = tv->typingAttributes()->GetAs<Color>(appkit::NSForegroundColorAttributeName);
        *out = c ? *c : tv->textColor();
        return objc::YES;
    }
    long at = range.location;
    bool first = true;
    Color common{};
    while (at < range.End()) {
        appkit::TextRange run;
        const appkit::AttributeValue* value =
            storage->attributeAtIndex(appkit::NSForegroundColorAttributeName, at, &run, range);
        const Color* c = value ? std::get_if<Color>(value) : nullptr;
        // Colours are compared after the fallback, so a run without a colour matches a run
        // explicitly given the view's own text colour.
        const Color here = c ? *c : tv->textColor();
        if (!first && !(here == common)) return objc::NO;
        common = here;
        first = false;
        at = std::max(run.End(), at + 1);
    }
    *out = common;
    return objc::YES;
}

// Returns the alignment number shared by the whole range, or -1 for several alignments or no text
// view. The storage keeps a TextAlignment under the paragraph-style key; where there is none, the
// view's alignment counts.
long OXEditControlController::paragraphStyleForRange(TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return -1;
    appkit::TextStorage* storage = tv->textStorage();
    const long length = storage->length();
    range = Clamp(range, length);
    const auto alignmentAt = [&](long at) {
        appkit::TextRange run;
        const auto* a = storage->attributesAtIndex(at, &run)->GetAs<appkit::TextAlignment>(
            appkit::NSParagraphStyleAttributeName);
        return long(a ? *a : tv->alignment());
    };
    if (length == 0) return long(tv->alignment());
    // An insertion point after the last character has no attributes of its own, so the last
    // character is read: at position 10 of 10 units, index 9. The empty text was dealt with above,
    // so length - 1 isn't negative.
    const long first = alignmentAt(std::min(range.location, length - 1));
    for (long at = range.location; at < range.End();) {
        appkit::TextRange run;
        storage->attributesAtIndex(at, &run);
        if (alignmentAt(at) != first) return -1;  // several paragraph styles
        at = std::max(run.End(), at + 1);
    }
    return first;
}

// YES only if each font run in the range has the trait; one run without a font or without the
// trait is enough for NO.
objc::BOOL OXEditControlController::hasFontTrait_range(unsigned trait, TextRange range)
{
    if (range.length <= 0) return objc::NO;
    OXNSTextView* tv = oxTextView();
    if (!tv) return objc::NO;
    // any guards against a range that clamping leaves empty. For {20, 3} in a 10-unit text no run
    // is visited, and all alone would wrongly stay true.
    bool all = true, any = false;
    tv->textStorage()->beginEditing();
    ForEachFontRun(range, [&](TextRange, const Font* font) {
        any = true;
        if (!font || !(platform::text::TraitsOfFont(*font) & trait)) all = false;
    });
    tv->textStorage()->endEditing();
    return any && all ? objc::YES : objc::NO;
}

// Resizes each run from its own font, so a selection in several fonts isn't flattened into one.
void OXEditControlController::setFontSize_range(float size, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv || range.length <= 0) return;
    tv->textStorage()->beginEditing();
    ForEachFontRun(range, [&](TextRange run, const Font* font) {
        if (font) tv->setFont_range(&platform::text::FontWithDescriptorSize(*font, size), run);
    });
    tv->textStorage()->endEditing();
}

// Converts each run's own font, so bolding a selection in two families keeps both. An empty range
// visits no run and changes nothing.
void OXEditControlController::addFontTrait_range(unsigned trait, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv) return;
    tv->textStorage()->beginEditing();
    ForEachFontRun(range, [&](TextRange run, const Font* font) {
        if (font) tv->setFont_range(&platform::text::ConvertFontToHaveTrait(*font, trait), run);
    });
    tv->textStorage()->endEditing();
}

void OXEditControlController::removeFontTrait_range(unsigned trait, TextRange range)
{
    OXNSTextView* tv = oxTextView();
    if (!tv || range.length <= 0) return;
    tv->textStorage()->beginEditing();
    ForEachFontRun(range, [&](TextRange run, const Font* font) {
        if (!font) return;
        // Works on a copy of the run's font request and clears only the flag asked for: taking
        // bold off a bold italic run leaves italic. The new font is then fetched for that request.
        platform::text::FontRequest request = font->Request();
        if (trait & kBoldFontMask) request.bold = false;
        if (trait & kItalicFontMask) request.italic = false;
        tv->setFont_range(&Font::Get(request), run);
    });
    tv->textStorage()->endEditing();
}

// Asked by the view before it applies a change; NO stops the change. The base class can refuse
// first, and the delegate isn't consulted then. Without a delegate or an owner pane the change
// goes ahead.
objc::BOOL OXEditControlController::textView_shouldChangeTextInRange_replacementString(objc::Object* view,
                                                                                        TextRange range,
                                                                                        String* replacement)
{
    if (!OXTextControlController::textView_shouldChangeTextInRange_replacementString(view, range, replacement))
        return objc::NO;
    // The delegate sees the change first (the mask check); when it applied
    // the change itself the view must not.
    if (mOXDelegate && OwnerPane() &&
        mOXDelegate->EditControlTextChanging(OwnerPane(), range.location, range.length, range.location,
                                             replacement ? string(replacement->UTF8String()) : string(""), true))
        return objc::NO;
    return objc::YES;
}

// Passes the view's selection notice on to the delegate, naming the owner pane as the sender. If
// either is null, the notice is dropped.
void OXEditControlController::textViewDidChangeSelection(objc::Object*)
{
    if (mOXDelegate && OwnerPane()) mOXDelegate->EditControlSelChange(OwnerPane());
}

// Registers the class and its methods with the Objective-C runtime, where methods are found by
// selector string. The strings must therefore match what senders use, and each colon stands for
// one argument.
OX_OBJC_DEFINE_CLASS(OXEditControlController, "OXEditControlController");
OX_OBJC_METHOD(OXEditControlController, "oxTextView", &OXEditControlController::oxTextView);
OX_OBJC_METHOD(OXEditControlController, "setFocus", &OXEditControlController::setFocus);
OX_OBJC_METHOD(OXEditControlController, "oxScrollView", &OXEditControlController::oxScrollView);
OX_OBJC_METHOD(OXEditControlController, "textView:shouldChangeTextInRange:replacementString:",
               &OXEditControlController::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(OXEditControlController, "textViewDidChangeSelection:",
               &OXEditControlController::textViewDidChangeSelection);
