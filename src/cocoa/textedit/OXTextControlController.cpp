/*
 * Holds what the Cocoa text controllers share: the link to the owning edit control and its
 * delegate, the password buffer, the text limit, and the handling of keys, mouse and focus. The
 * text view's events arrive through the ...ToDelegate methods, are offered to the edit control's
 * delegate, and a YES from the key and mouse handlers keeps the view from acting itself. In
 * password mode the view can show bullets while mBuf holds the real characters, so each edit has
 * to reach both at the same index. Font and attribute helpers are built on virtual getters and
 * setters that a subclass supplies; the versions here only raise an alert and return a neutral
 * value.
 */
#include "cocoa/textedit/OXTextControlController.h"

#include <cmath>

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "core/util/Assert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/text/Font.h"
#include "platform/text/FontManager.h"
#include "textedit/editfield/EditControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/Cocoa/OXTextControlController";

// Key codes the view handles itself: arrows, Home, End, page keys, F1 to F7, Clear.
bool IsViewKey(unsigned short code)
{
    // Codes 51 and 117, the two delete keys, are left out on purpose of the rule in
    // keyDownToDelegate: they must get past this test so that the password buffer loses the same
    // characters as the view.
    switch (code) {
    case 123: case 124: case 125: case 126: case 115: case 116: case 119: case 121:
    case 122: case 120: case 99: case 118: case 96: case 97: case 98: case 71:
        return true;
    default:
        return false;
    }
}

// A truncated coordinate; NaN gives 0x80000000.
int Truncate(double v) { return std::isnan(v) ? int(0x80000000u) : int(v); }

} // namespace

// Null means the code has no attribute, so a caller has to test the result before using it.
const appkit::AttributeName* AttributeNameOfCode(long code)
{
    if (code == kUnderlineAttributeCode) return &appkit::NSUnderlineStyleAttributeName;
    if (code == kShadowAttributeCode) return &kShadowAttributeName;
    return nullptr;
}

// Every code other than the shadow's gives 1, which for an underline is the single line style. An
// unknown code is not rejected here but by the null from AttributeNameOfCode.
appkit::AttributeValue AttributeValueOfCode(long code)
{
    // The shadow: offset (2, -2), blur 3, white 0 at alpha 0.7, kept as its colour.
    if (code == kShadowAttributeCode) return platform::quartz::Color{0, 0, 0, 0.7};
    return int64_t(1);
}

OXTextControlController::~OXTextControlController() { WipeBuffer(); }

// The owner has to be an EditControl, although the parameter type is wider: OwnerPane() casts it
// back without a check.
void OXTextControlController::InitWithOwner(SubPane* owner, EditControlDelegate* delegate)
{
    setOwner(owner);
    mOXDelegate = delegate;
    mBuf.clear();
}

void OXTextControlController::WipeBuffer()
{
    // The typed password does not stay in freed memory.
    std::fill(mBuf.begin(), mBuf.end(), u'\0');
    // The overwriting has to come first, since after clear() the range is empty and the fill would
    // touch nothing. shrink_to_fit then asks for the storage to be released, which clear() alone
    // does not do.
    mBuf.clear();
    mBuf.shrink_to_fit();
}

// Gives a new autoreleased string made from the UTF-16 buffer. A caller that needs it beyond the
// current pool must retain it, as setPasswordField does.
objc::String* OXTextControlController::buffer() const
{
    objc::String* s = objc::String::FromUTF8(appkit::Utf8FromUtf16(mBuf));
    if (s) s->autorelease();
    return s;
}

// Replaces the buffer only; the view's text is not touched. A null text leaves the buffer empty.
void OXTextControlController::setBuffer(String* text)
{
    WipeBuffer();
    if (text) mBuf = appkit::Utf16FromUtf8(text->Text());
}

EditControl* OXTextControlController::OwnerPane() const { return static_cast<EditControl*>(owner()); }

// Names the class of the receiving object, so the alert reads like "-[SomeController setText:]:
// unrecognized selector" and points to the subclass that lacks the override.
void OXTextControlController::NotRecognized(const char* selector) const
{
    const std::string message = std::string("-[") + objcClass()->Name() + " " + selector + "]: unrecognized selector";
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "doesNotRecognizeSelector", message.c_str());
}

// Null when the controller's view is not itself a text view. OXEditControlController always
// returns null, so the code here that needs an editor does nothing for it and it overrides the
// methods concerned.
appkit::TextView* OXTextControlController::fieldEditor() { return dynamic_cast<appkit::TextView*>(view()); }

appkit::TextRange OXTextControlController::selectedRange()
{
    appkit::TextView* editor = fieldEditor();
    return editor ? editor->selectedRange() : TextRange{0, 0};
}

// Asks the virtual text(), so the length is that of whatever string the subclass reports; a null
// string gives the empty range {0, 0}.
appkit::TextRange OXTextControlController::textRange()
{
    String* s = text();
    return {0, s ? long(s->length()) : 0};
}

// The range is ignored: one colour stands for the whole text unless a subclass keeps styles per
// run.
objc::BOOL OXTextControlController::colorForRange(TextRange, Color* out) { return textColor(out); }

// One matching bit is enough: asked for bold and italic together, a font that is only bold still
// gives YES.
objc::BOOL OXTextControlController::hasFontTrait(unsigned trait)
{
    const Font* f = font();
    return f && (platform::text::TraitsOfFont(*f) & trait) ? objc::YES : objc::NO;
}

// The font object is not changed. Its request is copied, the bold and italic flags are cleared as
// asked, and the font for the new request is set; other trait bits have no effect.
void OXTextControlController::removeFontTrait(unsigned trait)
{
    const Font* f = font();
    if (!f) return;
    platform::text::FontRequest request = f->Request();
    if (trait & kBoldFontMask) request.bold = false;
    if (trait & kItalicFontMask) request.italic = false;
    setFont(&platform::text::Font::Get(request));
}

void OXTextControlController::setFontSize(float size)
{
    if (const Font* f = font()) setFont(&platform::text::FontWithDescriptorSize(*f, size));
}

void OXTextControlController::oxFontStructure_range(FontStructure* out, TextRange range)
{
    if (!out) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "outFont", nullptr);
        return;
    }
    // Without a font for the range the font fields of the structure keep what the caller put
    // there, but the underline is still written. It is a text attribute, not part of the font, and
    // so is read separately.
    if (const Font* f = fontForRange(range)) OXFontStructureOf(*f, out);
    out->underline = hasAttribute_range(kUnderlineAttributeCode, range) ? 1 : 0;
}

void OXTextControlController::setOXFontStructure_range(const FontStructure* font, TextRange range)
{
    if (!font) return;
    // The stand-in's windows draw one pixel per point: a scale factor of 1.
    setFont_range(&FontWithOXFontStructure(*font, 1.0f), range);
    // The underline is removed as well as added, so the range ends up matching the structure
    // whatever it had before.
    if (font->underline)
        addAttribute_range(kUnderlineAttributeCode, range);
    else
        removeAttribute_range(kUnderlineAttributeCode, range);
}

// This and the next three commands go to the field editor with a nil sender and do nothing when
// there is none.
void OXTextControlController::cut()
{
    if (appkit::TextView* editor = fieldEditor()) editor->cut(nullptr);
}
void OXTextControlController::copy()
{
    if (appkit::TextView* editor = fieldEditor()) editor->copy(nullptr);
}
void OXTextControlController::paste()
{
    if (appkit::TextView* editor = fieldEditor()) editor->paste(nullptr);
}
void OXTextControlController::clear()
{
    if (appkit::TextView* editor = fieldEditor()) editor->delete_(nullptr);
}

// ---- What subclasses supply

objc::String* OXTextControlController::text() { return NotRecognized("text"), nullptr; }
// The comma runs the alert first and then yields the fallback value, so a caller still gets
// something it can handle: NO, null, 0, or -1 for the paragraph style.
objc::BOOL OXTextControlController::wordwraps() { return NotRecognized("wordwraps"), objc::NO; }
objc::BOOL OXTextControlController::isFieldEditor() { return NotRecognized("isFieldEditor"), objc::NO; }
objc::BOOL OXTextControlController::isEditable() { return NotRecognized("isEditable"), objc::NO; }
const platform::text::Font* OXTextControlController::font() { return NotRecognized("font"), nullptr; }
const appkit::AttributeValue* OXTextControlController::attribute(long) { return NotRecognized("attribute:"), nullptr; }
objc::BOOL OXTextControlController::textColor(Color*) { return NotRecognized("textColor"), objc::NO; }
long OXTextControlController::paragraphStyleForRange(TextRange)
{
    return NotRecognized("paragraphStyleForRange:"), -1;
}
objc::BOOL OXTextControlController::isRichText() { return NotRecognized("isRichText"), objc::NO; }
unsigned long OXTextControlController::characterIndexForPoint(appkit::Point)
{
    return NotRecognized("characterIndexForPoint:"), 0;
}
void OXTextControlController::setText(String*) { NotRecognized("setText:"); }
void OXTextControlController::setSelectedRange(TextRange) { NotRecognized("setSelectedRange:"); }
void OXTextControlController::setWordwraps(BOOL) { NotRecognized("setWordwraps:"); }
void OXTextControlController::setSelectedWithString(String*) { NotRecognized("setSelectedWithString:"); }
void OXTextControlController::setEditable(BOOL) { NotRecognized("setEditable:"); }
void OXTextControlController::setFont(const Font*) { NotRecognized("setFont:"); }
void OXTextControlController::setTextColor(Color) { NotRecognized("setTextColor:"); }
void OXTextControlController::setBackgroundColor(Color) { NotRecognized("setBackgroundColor:"); }
void OXTextControlController::addFontTrait(unsigned) { NotRecognized("addFontTrait:"); }
void OXTextControlController::addAttribute(long) { NotRecognized("addAttribute:"); }
void OXTextControlController::removeAttribute(long) { NotRecognized("removeAttribute:"); }
void OXTextControlController::setAlignment(long) { NotRecognized("setAlignment:"); }
void OXTextControlController::setRichText(BOOL) { NotRecognized("setRichText:"); }
void OXTextControlController::setHasHorizontalScroller(BOOL) { NotRecognized("setHasHorizontalScroller:"); }
void OXTextControlController::setHasVerticalScroller(BOOL) { NotRecognized("setHasVerticalScroller:"); }
void OXTextControlController::setFieldEditor(BOOL) { NotRecognized("setFieldEditor:"); }
void OXTextControlController::setBezeled(BOOL) { NotRecognized("setBezeled:"); }
void OXTextControlController::appendText(String*) { NotRecognized("appendText:"); }

// ---- Reports

void OXTextControlController::setPasswordField(BOOL flag)
{
    const bool on = flag != 0;
    if (on == mPasswordField) return;
    if (on) {
        const TextRange all = textRange();
        // Everything is selected so that the replacement below covers the whole text. The flag is
        // set in between, so that an override of setSelectedWithString that checks the mode
        // already finds password mode on.
        setSelectedRange(all);
        mPasswordField = true;
        setSelectedWithString(text());
    } else {
        // The flag goes down first so that setText works in plain mode. The typed text is copied
        // out and retained before it is set, and the buffer is wiped last, once nothing more is
        // needed from it.
        mPasswordField = false;
        objc::Ref<objc::String> typed = objc::Ref<objc::String>::Retain(buffer());
        setText(typed.get());
        WipeBuffer();
    }
}

// Returns YES when the key is dealt with and the text view must not process it, NO when the view
// should go on. The order of the tests matters: the delegate, keys left to the view, Return, Tab,
// and only then password editing.
objc::BOOL OXTextControlController::keyDownToDelegate(Event* event)
{
    if (!event) return objc::NO;
    const int modifiers = NSKeyMaskToCarbonKeyMask(event->modifierFlags());
    const std::u16string characters = appkit::Utf16FromUtf8(event->characters());
    // An event without characters gives 0, so the tests on c below are valid for it too.
    char16_t c = characters.empty() ? 0 : characters[0];
    const unsigned short k = event->keyCode();
    // The delegate is asked before the other rules, so it can take arrows and Command combinations
    // as well.
    if (mOXDelegate && OwnerPane()) {
        // A character of 0x80 and above reaches KeyDown whole, as UTF-8.
        const bool handled =
            c >= 0x80 && !IsFunctionKeyCharacter(c)
                ? mOXDelegate->EditControlHandleKeyPress(OwnerPane(), string(event->characters()), uint8_t(k & 0xFF),
                                                         short(modifiers))
                : mOXDelegate->EditControlHandleKeyPress(OwnerPane(), NSCharacterToCarbonCharater(c),
                                                         uint8_t(k & 0xFF), short(modifiers));
        if (handled) return objc::YES;
    }
    if (IsViewKey(k) || (event->modifierFlags() & appkit::kCommandKeyMask) || c == 3 || c == 27) return objc::NO;
    // In wrapping text a Return is left to the view.
    if (c == 13 && wordwraps()) return objc::NO;
    if (k == 48 && !mAcceptsTabs) {
        // Shift-Tab arrives as character 25. It becomes an ordinary tab, 9, and the shift stays
        // visible to the window in the modifiers.
        if (c == 25 && (event->modifierFlags() & appkit::kShiftKeyMask)) c = 9;
        Window* window = OwnerPane() ? GetSubPaneWindow(OwnerPane()) : nullptr;
        return window && window->HandleKeyPress(uint8_t(c & 0xFF), 48, short(modifiers)) ? objc::YES : objc::NO;
    }
    appkit::TextView* editor = fieldEditor();
    // Outside password mode the view edits its own text. What follows keeps mBuf in step with the
    // bullets.
    if (!mPasswordField || !editor) return objc::NO;
    TextRange sel = editor->selectedRange();
    if (k == 51) {
        // With nothing selected, Backspace takes the character before the caret: at 3 in "abcd"
        // the range becomes {2, 1} and the buffer "abd". At 0 the range stays empty. The NO below
        // lets the view delete its own bullet.
        if (sel.length == 0 && sel.location != 0) sel = {sel.location - 1, 1};
        if (sel.End() <= long(mBuf.size())) mBuf.erase(size_t(sel.location), size_t(sel.length));
        return objc::NO;
    }
    if (k == 117) {
        if (sel.length == 0) sel = {sel.location, 1};
        // The length is cut at the end of the buffer. With the caret at 4 in "abcd", {4, 1}
        // shrinks to length 0 and nothing is erased. The location test that follows matters
        // because erase() throws for a start beyond the end.
        sel.length = std::max(0L, std::min(sel.End(), long(mBuf.size())) - sel.location);
        if (sel.location <= long(mBuf.size())) mBuf.erase(size_t(sel.location), size_t(sel.length));
        return objc::NO;
    }
    // YES although nothing was inserted: the key is swallowed, since otherwise the view would go
    // on and insert the real character.
    if (!editor->ShouldChangeText(sel, characters)) return objc::YES;
    // One bullet goes in for each UTF-16 unit, not for each visible character, so that an index in
    // the view is the same index in mBuf.
    editor->InsertText(std::u16string(characters.size(), u'\u2022'));
    const size_t at = size_t(std::min(sel.location, long(mBuf.size())));
    // Uses the selection read before the insertion, because inserting moves it. Typing "X" over
    // {1, 2} in "abcd" gives "aXd" beside three bullets. Both values are limited to the buffer, so
    // replace() never starts beyond its end.
    mBuf.replace(at, size_t(std::min(sel.length, long(mBuf.size()) - long(at))), characters);
    // Comes after the buffer is updated, so that a listener to this notification that reads
    // buffer() finds the new text.
    editor->didChangeText();
    return objc::YES;
}

void OXTextControlController::textDidChange(objc::Object*)
{
    if (mOXDelegate && OwnerPane()) mOXDelegate->EditControlTextChange(OwnerPane());
}

objc::BOOL OXTextControlController::becomeFirstResponderToDelegate()
{
    if (mOXDelegate && OwnerPane()) mOXDelegate->EditControlGainedFocus(OwnerPane());
    OXPaneController::becomeFirstResponderToDelegate();
    return objc::YES;
}

objc::BOOL OXTextControlController::resignFirstResponderToDelegate()
{
    // The delegate is told, but the base class is not called here, unlike on gaining focus. The
    // text view ignores the NO returned below.
    if (mOXDelegate && OwnerPane()) mOXDelegate->EditControlLostFocus(OwnerPane());
    return objc::NO;
}

namespace {

// Reads where the mouse is now from the window rather than from the event, which is why the
// handlers below leave their event unnamed. The nil view in the conversion stands for window
// coordinates; a view outside a window gives {0, 0}.
appkit::Point MouseInView(appkit::View* view)
{
    appkit::Window* window = view ? view->window() : nullptr;
    if (!window) return {0, 0};
    return view->convertPointFromView(window->mouseLocationOutsideOfEventStream(), nullptr);
}

} // namespace

objc::BOOL OXTextControlController::mouseDownToDelegate(Event*)
{
    if (!mOXDelegate || !OwnerPane()) return objc::NO;
    const appkit::Point p = MouseInView(view());
    // Coordinates lose their fraction towards zero: 12.9 becomes 12 and -0.5 becomes 0. On YES the
    // text view sends the mouse-up at once and does no tracking of its own.
    return mOXDelegate->EditControlHandleMouseDown(OwnerPane(), Truncate(p.x), Truncate(p.y)) ? objc::YES : objc::NO;
}

objc::BOOL OXTextControlController::mouseUpToDelegate(Event*)
{
    if (!mOXDelegate || !OwnerPane()) return objc::NO;
    const appkit::Point p = MouseInView(view());
    return mOXDelegate->EditControlHandleMouseUp(OwnerPane(), Truncate(p.x), Truncate(p.y)) ? objc::YES : objc::NO;
}

// A limit of 0 means no limit. With a limit of 10 and 9 characters present, replacing 2 by 3 gives
// 10 and passes; replacing 2 by 4 would give 11, so it beeps and the whole change is refused, not
// shortened. Changes that do not lengthen the text pass even when it is already over the limit.
bool OXTextControlController::AllowsChange(TextRange range, long replacementLength, long currentLength)
{
    if (mTextLimit == 0 || replacementLength <= range.length) return true;
    if (currentLength + (replacementLength - range.length) <= long(mTextLimit)) return true;
    appkit::NSBeep();
    return false;
}

objc::BOOL OXTextControlController::textView_shouldChangeTextInRange_replacementString(objc::Object* view,
                                                                                        TextRange range,
                                                                                        String* replacement)
{
    auto* textView = dynamic_cast<appkit::TextView*>(view);
    // Measures the storage of the view being edited; textRange() serves only when the sender is no
    // text view.
    const long current = textView ? textView->textStorage()->length() : textRange().length;
    // Cocoa passes a nil replacement when only attributes change. It counts as length 0, so the
    // limit does not block restyling.
    const long length = replacement ? long(replacement->length()) : 0;
    return AllowsChange(range, length, current) ? objc::YES : objc::NO;
}

// The selector strings are what senders look up at run time, so they have to match exactly, with
// one colon per argument. For virtual methods such as text, a call through the member pointer runs
// the subclass's override.
OX_OBJC_DEFINE_CLASS(OXTextControlController, "OXTextControlController");
OX_OBJC_METHOD(OXTextControlController, "acceptsTabs", &OXTextControlController::acceptsTabs);
OX_OBJC_METHOD(OXTextControlController, "setAcceptsTabs:", &OXTextControlController::setAcceptsTabs);
OX_OBJC_METHOD(OXTextControlController, "setTextLimit:", &OXTextControlController::setTextLimit);
OX_OBJC_METHOD(OXTextControlController, "passwordField", &OXTextControlController::passwordField);
OX_OBJC_METHOD(OXTextControlController, "setPasswordField:", &OXTextControlController::setPasswordField);
OX_OBJC_METHOD(OXTextControlController, "buffer", &OXTextControlController::buffer);
OX_OBJC_METHOD(OXTextControlController, "setBuffer:", &OXTextControlController::setBuffer);
OX_OBJC_METHOD(OXTextControlController, "fieldEditor", &OXTextControlController::fieldEditor);
OX_OBJC_METHOD(OXTextControlController, "selectedRange", &OXTextControlController::selectedRange);
OX_OBJC_METHOD(OXTextControlController, "setSelectionFrom:to:", &OXTextControlController::setSelectionFrom_to);
OX_OBJC_METHOD(OXTextControlController, "textRange", &OXTextControlController::textRange);
OX_OBJC_METHOD(OXTextControlController, "text", &OXTextControlController::text);
OX_OBJC_METHOD(OXTextControlController, "setText:", &OXTextControlController::setText);
OX_OBJC_METHOD(OXTextControlController, "setSelectedRange:", &OXTextControlController::setSelectedRange);
OX_OBJC_METHOD(OXTextControlController, "setSelectedWithString:", &OXTextControlController::setSelectedWithString);
OX_OBJC_METHOD(OXTextControlController, "appendText:", &OXTextControlController::appendText);
OX_OBJC_METHOD(OXTextControlController, "wordwraps", &OXTextControlController::wordwraps);
OX_OBJC_METHOD(OXTextControlController, "setWordwraps:", &OXTextControlController::setWordwraps);
OX_OBJC_METHOD(OXTextControlController, "isEditable", &OXTextControlController::isEditable);
OX_OBJC_METHOD(OXTextControlController, "setEditable:", &OXTextControlController::setEditable);
OX_OBJC_METHOD(OXTextControlController, "isFieldEditor", &OXTextControlController::isFieldEditor);
OX_OBJC_METHOD(OXTextControlController, "setFieldEditor:", &OXTextControlController::setFieldEditor);
OX_OBJC_METHOD(OXTextControlController, "isRichText", &OXTextControlController::isRichText);
OX_OBJC_METHOD(OXTextControlController, "setRichText:", &OXTextControlController::setRichText);
OX_OBJC_METHOD(OXTextControlController, "setHasHorizontalScroller:",
               &OXTextControlController::setHasHorizontalScroller);
OX_OBJC_METHOD(OXTextControlController, "setHasVerticalScroller:", &OXTextControlController::setHasVerticalScroller);
OX_OBJC_METHOD(OXTextControlController, "setBezeled:", &OXTextControlController::setBezeled);
// This name and the next are those NSTextView uses for its delegate; a different spelling would
// not be found.
OX_OBJC_METHOD(OXTextControlController, "textDidChange:", &OXTextControlController::textDidChange);
OX_OBJC_METHOD(OXTextControlController, "textView:shouldChangeTextInRange:replacementString:",
               &OXTextControlController::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(OXTextControlController, "keyDownToDelegate:", &OXTextControlController::keyDownToDelegate);
OX_OBJC_METHOD(OXTextControlController, "mouseDownToDelegate:", &OXTextControlController::mouseDownToDelegate);
OX_OBJC_METHOD(OXTextControlController, "mouseUpToDelegate:", &OXTextControlController::mouseUpToDelegate);
