/*
 * Turns edit-control operations into calls on an AppKit text controller that the pane's
 * mCocoaDelegate holds. The constructor picks a text-field or a text-view controller, and the
 * methods in general fetch it through controller(), which raises an alert and yields null when
 * there is none. Operations on the selection ask the controller for the selected range at the
 * moment of the call, so no selection is cached here. Operations on explicit ranges and style runs
 * bypass the controller and go to mStyledText. The two factories at the end build a pane and apply
 * its first settings.
 */
#include "cocoa/textedit/CocoaEditControl.h"

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "cocoa/textedit/OXEditControlController.h"
#include "core/util/Assert.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Class.h"
#include "platform/objc/Log.h"
#include "platform/objc/MethodSignature.h"
#include "platform/text/Font.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/Cocoa/CocoaEditControl";

// Raises an alert such as "CocoaEditControl::setWrapWidth was called and is not supported".
// Callers that owe a result then return an empty string, 0 or false.
void NotSupported(const char* operation)
{
    const std::string message = std::string("CocoaEditControl::") + operation + " was called and is not supported";
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "false", message.c_str());
}

// Used for an alignment number that the switches below don't know; the caller then leaves the text
// alone or answers 0.
void AlignmentAlert() { DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "0", nullptr); }

objc::String* StringOf(const string& s) { return StringWithOXString(s); }

// The text-field controller, made by its class by name.
objc::Object* MakeTextFieldController(appkit::Rect frame, SubPane* owner, EditControlDelegate* delegate)
{
    using Factory = objc::Object* (*)(objc::Class*, objc::SEL, appkit::Rect, void*, void*);
    // Looking the class up by name gives null when no such class is registered; the method pointer
    // is then null too, and the function returns null instead of calling anything.
    objc::Class* cls = objc::ClassFromString("OXTextFieldController");
    static const objc::SEL kMake = objc::SelectorFromString("controllerWithFrame:withOwner:withOXDelegate:");
    const objc::Method* method = cls ? cls->FindClassMethod(kMake) : nullptr;
    // The type string of the signature that Factory expects, worked out on the first call and kept
    // in a static, since it is the same for each later call.
    static const std::string kTypes = [] {
        auto signature = objc::MethodSignature::FromTypes(objc::MethodTypes<objc::Object*, appkit::Rect, void*, void*>("#"));
        return signature ? signature->Types() : std::string();
    }();
    // The call below goes through a cast function pointer, where the compiler can't check the
    // arguments. Comparing the registered types first keeps a method with another signature from
    // being called with a mismatched frame or pointers.
    if (!method || method->types != kTypes) return nullptr;
    // An Objective-C implementation takes the receiver and the selector ahead of its declared
    // arguments. For a class method the receiver is the class itself, hence cls and kMake in
    // front.
    return reinterpret_cast<Factory>(method->imp)(cls, kMake, frame, owner, delegate);
}

} // namespace

// mStyledText is built before the body runs and is only ever replaced by another store, so the
// range methods use it without a null test, even when no controller could be made.
CocoaEditControl::CocoaEditControl(SubPane* parent, int panelIndex, Rect bounds, EditControlDelegate* delegate,
                                   bool textField)
    : EditControl(parent, panelIndex, bounds), mStyledText(std::make_unique<CocoaStyledText>())
{
    // Declared first, so destroyed last: the local controller reference is given up before the
    // pool drains.
    objc::AutoreleaseScope pool;
    const appkit::Rect frame = PaneRectInParentView(parent, bounds);
    objc::Ref<objc::Object> controller;
    if (textField) {
        controller = objc::Ref<objc::Object>::Retain(MakeTextFieldController(frame, this, delegate));
    } else {
        objc::Ref<OXEditControlController> c = OXEditControlController::Make(frame, this, delegate);
        // Swaps the stand-alone store for one over the view's own storage, so that range edits and
        // typed text act on the same characters. If there is no text view, the first store stays.
        if (OXNSTextView* tv = c->oxTextView()) mStyledText = std::make_unique<CocoaStyledText>(tv->textStorage(), tv);
        controller = objc::Ref<objc::Object>::Retain(c.get());
    }
    // A text-field controller can be null here. Nothing is installed then, and HasController()
    // tells the factory so.
    if (controller && mCocoaDelegate) mCocoaDelegate->SetController(controller.get());
}

CocoaEditControl::~CocoaEditControl() = default;

// The same lookup as controller() but without the alert, for callers such as newCocoaTextField
// that treat a missing controller as a possible outcome.
bool CocoaEditControl::HasController()
{
    return mCocoaDelegate && dynamic_cast<OXTextControlController*>(mCocoaDelegate->GetController());
}

// The pointer is borrowed from mCocoaDelegate and isn't retained here. It is null, after the
// alert, both when no controller is set and when the one set isn't an OXTextControlController, so
// callers must test it.
OXTextControlController* CocoaEditControl::controller()
{
    auto* c = mCocoaDelegate ? dynamic_cast<OXTextControlController*>(mCocoaDelegate->GetController()) : nullptr;
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 0, "retval", nullptr);
    return c;
}

// The requested encoding is ignored; the text comes back as OXString makes it from the
// controller's string.
string CocoaEditControl::GetText(uint32_t)
{
    objc::AutoreleaseScope pool;
    OXTextControlController* c = controller();
    objc::String* s = c ? c->text() : nullptr;
    // The result is constructed before the pool's destructor runs, so an autoreleased string is
    // still alive while it is converted.
    return s ? OXString(s) : string("");
}

// Prefers the styled store when that has a view, as in text-view mode, and otherwise asks the
// controller. The first path doesn't call controller(), so it raises no alert from there.
string CocoaEditControl::GetText()
{
    if (mStyledText->View()) return mStyledText->GetText();
    return GetText(kEncodingUTF8);
}

string CocoaEditControl::GetTextStyle()
{
    NotSupported("GetTextStyle");
    return string("");
}

void CocoaEditControl::SetText(const string& text)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setText(StringOf(text));
}

void CocoaEditControl::SetTextAndStyle(const string&, const string&) { NotSupported("SetTextAndStyle"); }

// Takes an end position while the controller wants a length: SetSelection(4, 7) becomes {4, 3}. An
// end before the start gives a negative length, which the text-view controller clamps to 0.
void CocoaEditControl::SetSelection(long start, long end)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setSelectedRange({start, end - start});
}

bool CocoaEditControl::HasSelection()
{
    OXTextControlController* c = controller();
    return c && c->selectedRange().length > 0;
}

void CocoaEditControl::EditCut()
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->cut();
}
void CocoaEditControl::EditCopy()
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->copy();
}
void CocoaEditControl::EditPaste()
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->paste();
}
void CocoaEditControl::EditClear()
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->clear();
}

int CocoaEditControl::GetSelStart()
{
    OXTextControlController* c = controller();
    return c ? int(c->selectedRange().location) : 0;
}

// Moves the start and keeps the length, so the end moves along: {4, 3} with a start of 10 becomes
// {10, 3}. In a text of 12 units the text-view controller shortens that to {10, 2}.
void CocoaEditControl::SetSelStart(int start)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setSelectedRange({start, c->selectedRange().length});
}

// The position just past the selection: {4, 3} gives 7. With an empty selection it equals
// GetSelStart().
int CocoaEditControl::GetSelEnd()
{
    OXTextControlController* c = controller();
    return c ? int(c->selectedRange().End()) : 0;
}

int CocoaEditControl::GetSelLength()
{
    OXTextControlController* c = controller();
    return c ? int(c->selectedRange().length) : 0;
}

// Looks the controller up without an alert, because here there is a fallback: the flag that
// setMultiline stored.
bool CocoaEditControl::IsMultiline()
{
    OXTextControlController* c = mCocoaDelegate ? dynamic_cast<OXTextControlController*>(mCocoaDelegate->GetController())
                                                : nullptr;
    return c ? c->wordwraps() != 0 : mMultiline != 0;
}

// Keeps the start and moves only the end. Lengths running past the text are cut by the text-view
// controller.
void CocoaEditControl::SetSelLength(int length)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setSelectedRange({c->selectedRange().location, length});
}

// Ignores the encoding, as GetText does. Without a controller the answer is an empty string, which
// a caller can't tell from an empty selection.
string CocoaEditControl::GetSelText(uint32_t)
{
    objc::AutoreleaseScope pool;
    OXTextControlController* c = controller();
    objc::String* s = c ? c->textForRange(c->selectedRange()) : nullptr;
    return s ? OXString(s) : string("");
}

// Replaces the selected text. In text-view mode an empty selection is a zero-length range, so the
// text is inserted at that point.
void CocoaEditControl::SetSelText(const string& text)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setSelectedWithString(StringOf(text));
}

// The delegate is kept by the controller, not by the pane; getDelegate, FireTextChanged and
// EditControlEnableMenuOptions read it back from there.
void CocoaEditControl::setDelegate(EditControlDelegate* delegate)
{
    if (OXTextControlController* c = controller()) c->setOXDelegate(delegate);
}

EditControlDelegate* CocoaEditControl::getDelegate()
{
    OXTextControlController* c = controller();
    return c ? c->oxDelegate() : nullptr;
}

// Without a controller this answers false, so "not read-only" doesn't prove that the text can be
// edited.
bool CocoaEditControl::IsReadOnly()
{
    OXTextControlController* c = controller();
    return c && !c->isEditable();
}

void CocoaEditControl::SetReadOnly(bool flag)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setEditable(!flag);
}

// Reads the font of the selection into mFont and copies it out. Without a controller the caller
// gets whatever mFont held before.
void CocoaEditControl::getFont(FontStructure& font)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->oxFontStructure_range(&mFont, c->selectedRange());
    font = mFont;
}

// Covers the whole text, unlike getFont, which reads at the selection.
void CocoaEditControl::setFont(const FontStructure& font)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setOXFontStructure_range(&font, c->textRange());
}

void CocoaEditControl::setMultiline(bool flag)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setWordwraps(flag);
    // Stored even when there is no controller, so that IsMultiline still has an answer.
    mMultiline = flag;
}

void CocoaEditControl::setPasswordMode(bool flag)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setPasswordField(flag);
}

// Negative limits become 0 before the cast; a plain cast of -1 to unsigned would give a huge
// limit.
void CocoaEditControl::setLimitText(long limit)
{
    if (OXTextControlController* c = controller()) c->setTextLimit(unsigned(std::max(0L, limit)));
}

void CocoaEditControl::setAcceptTabs(bool flag)
{
    if (OXTextControlController* c = controller()) c->setAcceptsTabs(flag);
}

bool CocoaEditControl::acceptTabs()
{
    OXTextControlController* c = controller();
    return c && c->acceptsTabs();
}

void CocoaEditControl::setWrapWidth(int) { NotSupported("setWrapWidth"); }

int CocoaEditControl::getWrapWidth()
{
    NotSupported("getWrapWidth");
    return 0;
}

// A null colour means "leave it as it is", not "reset to a default"; setBackgroundColor follows
// the same rule.
void CocoaEditControl::setTextColor(const RGBColor* color)
{
    objc::AutoreleaseScope pool;
    if (!color) return;
    if (OXTextControlController* c = controller()) c->setTextColor(ColorWithRGBColor(color->red, color->green, color->blue));
}

void CocoaEditControl::setBackgroundColor(const RGBColor* color)
{
    objc::AutoreleaseScope pool;
    if (!color) return;
    if (OXTextControlController* c = controller())
        c->setBackgroundColor(ColorWithRGBColor(color->red, color->green, color->blue));
}

namespace {

// Adds or removes one font trait over the current selection. A null controller is accepted because
// controller() has already raised its alert by then.
void SetTrait(OXTextControlController* c, unsigned trait, bool flag)
{
    if (!c) return;
    if (flag)
        c->addFontTrait_range(trait, c->selectedRange());
    else
        c->removeFontTrait_range(trait, c->selectedRange());
}

// The counterpart of SetTrait for styles that are text attributes, not properties of the font:
// underline and shadow.
void SetCode(OXTextControlController* c, long code, bool flag)
{
    if (!c) return;
    if (flag)
        c->addAttribute_range(code, c->selectedRange());
    else
        c->removeAttribute_range(code, c->selectedRange());
}

} // namespace

void CocoaEditControl::setSelectionBold(bool flag)
{
    objc::AutoreleaseScope pool;
    SetTrait(controller(), kBoldFontMask, flag);
}
void CocoaEditControl::setSelectionItalic(bool flag)
{
    objc::AutoreleaseScope pool;
    SetTrait(controller(), kItalicFontMask, flag);
}
void CocoaEditControl::setSelectionCondensed(bool flag)
{
    objc::AutoreleaseScope pool;
    SetTrait(controller(), kCondensedFontMask, flag);
}
void CocoaEditControl::setSelectionExtended(bool flag)
{
    objc::AutoreleaseScope pool;
    SetTrait(controller(), kExpandedFontMask, flag);
}
void CocoaEditControl::setSelectionUnderline(bool flag)
{
    objc::AutoreleaseScope pool;
    SetCode(controller(), kUnderlineAttributeCode, flag);
}
void CocoaEditControl::setSelectionShadow(bool flag)
{
    objc::AutoreleaseScope pool;
    SetCode(controller(), kShadowAttributeCode, flag);
}
void CocoaEditControl::setSelectionOutline(bool) { NotSupported("setSelectionOutline"); }

// Only true has an effect; false returns at once, since there is no earlier style to go back to.
void CocoaEditControl::setSelectionPlain(bool flag)
{
    if (!flag) return;
    objc::AutoreleaseScope pool;
    OXTextControlController* c = controller();
    if (!c) return;
    // The selection's own font is read first, so the plain text keeps its
    // family and size (not those getFont last read, or none).
    c->oxFontStructure_range(&mFont, c->selectedRange());
    // A copy is changed, so mFont keeps the style flags just read from the selection.
    FontStructure plain = mFont;
    plain.bold = plain.italic = plain.underline = 0;
    c->setFont_range(&FontWithOXFontStructure(plain, 1.0f), c->selectedRange());
    // These follow the font change because trait removal works run by run on the font each run has
    // at that time.
    setSelectionBold(false);
    setSelectionItalic(false);
    setSelectionUnderline(false);
    setSelectionCondensed(false);
    setSelectionExtended(false);
}

// Starts from the controller's overall font, not from each run of the selection, and swaps in the
// new name. A selection of mixed sizes therefore ends up in one font and one size. With no overall
// font, a default FontStructure is used.
void CocoaEditControl::setSelectionTextFont(const string& name)
{
    objc::AutoreleaseScope pool;
    OXTextControlController* c = controller();
    if (!c) return;
    FontStructure fs;
    if (const platform::text::Font* f = c->font()) OXFontStructureOf(*f, &fs);
    fs.name = name;
    c->setFont_range(&FontWithOXFontStructure(fs, 1.0f), c->selectedRange());
}

void CocoaEditControl::setSelectionTextSize(float size)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->setFontSize_range(size, c->selectedRange());
}

void CocoaEditControl::setSelectionTextColor(const RGBColor& color)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller())
        c->setTextColor_range(ColorWithRGBColor(color.red, color.green, color.blue), c->selectedRange());
}

// Returns the character index under a point. The coordinates are narrowed to 16 bits, so they must
// lie within -32768 to 32767.
int CocoaEditControl::CharPosAtXY(int x, int y)
{
    objc::AutoreleaseScope pool;
    OXTextControlController* c = controller();
    if (!c) return 0;
    const appkit::Point p = PointToNSPoint(XYPoint{int16_t(x), int16_t(y)}, appkit::Rect{});
    // In text-view mode the controller answers 0x7FFFFFFF when its view is in no window. That is
    // the largest 32-bit int, so it survives the conversion unchanged.
    return int(c->characterIndexForPoint(p));
}

// In text-view mode this is true only if the whole selection is bold; a mixed or empty one gives
// false. toggleSelectionBold therefore makes a mixed selection bold throughout.
bool CocoaEditControl::getSelectionBold()
{
    OXTextControlController* c = controller();
    return c && c->hasFontTrait_range(kBoldFontMask, c->selectedRange());
}
bool CocoaEditControl::getSelectionItalic()
{
    OXTextControlController* c = controller();
    return c && c->hasFontTrait_range(kItalicFontMask, c->selectedRange());
}
bool CocoaEditControl::getSelectionCondensed()
{
    OXTextControlController* c = controller();
    return c && c->hasFontTrait_range(kCondensedFontMask, c->selectedRange());
}
bool CocoaEditControl::getSelectionExtended()
{
    OXTextControlController* c = controller();
    return c && c->hasFontTrait_range(kExpandedFontMask, c->selectedRange());
}
bool CocoaEditControl::getSelectionUnderline()
{
    OXTextControlController* c = controller();
    return c && c->hasAttribute_range(kUnderlineAttributeCode, c->selectedRange());
}
bool CocoaEditControl::getSelectionShadow()
{
    OXTextControlController* c = controller();
    return c && c->hasAttribute_range(kShadowAttributeCode, c->selectedRange());
}
bool CocoaEditControl::getSelectionOutline()
{
    NotSupported("getSelectionOutline");
    return false;
}
// Built from three getters, so only bold, italic and underline count. In text-view mode an empty
// selection reports plain, as each of the three then answers false.
bool CocoaEditControl::getSelectionPlain()
{
    return !getSelectionBold() && !getSelectionItalic() && !getSelectionUnderline();
}

// An empty name stands for "no single font": in text-view mode fontForRange gives null when the
// selection spans different font runs.
string CocoaEditControl::getSelectionTextFont()
{
    OXTextControlController* c = controller();
    const platform::text::Font* f = c ? c->fontForRange(c->selectedRange()) : nullptr;
    if (!f) return string("");
    FontStructure fs;
    OXFontStructureOf(*f, &fs);
    return fs.name;
}

// Answers 0 where getSelectionTextFont answers an empty name, so a mixed selection has no size
// even if its runs happen to agree on one.
float CocoaEditControl::getSelectionTextSize()
{
    OXTextControlController* c = controller();
    const platform::text::Font* f = c ? c->fontForRange(c->selectedRange()) : nullptr;
    return f ? float(f->Request().size) : 0.0f;
}

// Leaves *out untouched when there is no controller or no single colour, so the caller should fill
// it beforehand.
void CocoaEditControl::getSelectionTextColor(RGBColor* out)
{
    OXTextControlController* c = controller();
    platform::quartz::Color color;
    if (!c || !out || !c->colorForRange(c->selectedRange(), &color)) return;
    const uint32_t rgb = OXColorOf(color);
    // Widens 8-bit channels to 16 bits. Multiplying by 257 repeats the byte: 0x80 becomes 0x8080
    // and 0xFF becomes 0xFFFF, so full intensity stays full, which a shift by 8 would not achieve.
    out->red = uint16_t(((rgb >> 16) & 0xFF) * 257);
    out->green = uint16_t(((rgb >> 8) & 0xFF) * 257);
    out->blue = uint16_t((rgb & 0xFF) * 257);
}

// Sets the alignment of the whole control. Both 0 and 1 mean left here; an unknown number raises
// the alert and changes nothing.
void CocoaEditControl::SetAlignment(long alignment)
{
    objc::AutoreleaseScope pool;
    appkit::TextAlignment a;
    switch (alignment) {
    case 0: case 1: a = appkit::TextAlignment::Left; break;
    case 2: a = appkit::TextAlignment::Center; break;
    case 3: a = appkit::TextAlignment::Right; break;
    default: AlignmentAlert(); return;
    }
    if (OXTextControlController* c = controller()) c->setAlignment(long(a));
}

// Stricter than SetAlignment: 0 isn't accepted. As GetSelAlignment answers 0 for a mixed
// selection, passing that answer back here raises the alert.
void CocoaEditControl::SetSelAlignment(long alignment)
{
    objc::AutoreleaseScope pool;
    appkit::TextAlignment a;
    switch (alignment) {
    case 1: a = appkit::TextAlignment::Left; break;
    case 2: a = appkit::TextAlignment::Center; break;
    case 3: a = appkit::TextAlignment::Right; break;
    default: AlignmentAlert(); return;
    }
    if (OXTextControlController* c = controller()) c->setAlignment_range(long(a), c->selectedRange());
}

// The inverse of the mapping in SetSelAlignment. The controller's negative answer must be caught
// before the cast to TextAlignment, or a mixed selection would land in the default case and raise
// the alert.
long CocoaEditControl::GetSelAlignment()
{
    OXTextControlController* c = controller();
    if (!c) return 0;
    const long a = c->paragraphStyleForRange(c->selectedRange());
    // Several paragraph styles: 0, without an alert.
    if (a < 0) return 0;
    switch (appkit::TextAlignment(a)) {
    case appkit::TextAlignment::Left: return 1;
    case appkit::TextAlignment::Center: return 2;
    case appkit::TextAlignment::Right: return 3;
    default: AlignmentAlert(); return 0;
    }
}

// ---- The styled-text store

void CocoaEditControl::SetBoldRange(long s, long l, bool v) { mStyledText->SetBoldRange(s, l, v); }
// The range and run methods here forward straight to the store. They don't fetch the controller,
// so they work, without an alert, even when there is none. The bool pointer of the getters
// receives whether the range is mixed.
void CocoaEditControl::SetItalicRange(long s, long l, bool v) { mStyledText->SetItalicRange(s, l, v); }
void CocoaEditControl::SetUnderlineRange(long s, long l, bool v) { mStyledText->SetUnderlineRange(s, l, v); }
void CocoaEditControl::SetFontRange(long s, long l, const string& n) { mStyledText->SetFontRange(s, l, n); }
void CocoaEditControl::SetSizeRange(long s, long l, float z) { mStyledText->SetSizeRange(s, l, z); }
void CocoaEditControl::SetColorRange(long s, long l, unsigned long c) { mStyledText->SetColorRange(s, l, c); }
bool CocoaEditControl::GetBoldRange(long s, long l, bool* m) { return mStyledText->GetBoldRange(s, l, m); }
bool CocoaEditControl::GetItalicRange(long s, long l, bool* m) { return mStyledText->GetItalicRange(s, l, m); }
bool CocoaEditControl::GetUnderlineRange(long s, long l, bool* m) { return mStyledText->GetUnderlineRange(s, l, m); }
string CocoaEditControl::GetFontRange(long s, long l, bool* m) { return mStyledText->GetFontRange(s, l, m); }
float CocoaEditControl::GetSizeRange(long s, long l, bool* m) { return mStyledText->GetSizeRange(s, l, m); }
unsigned long CocoaEditControl::GetColorRange(long s, long l, bool* m) { return mStyledText->GetColorRange(s, l, m); }
long CocoaEditControl::StyleRunCount() { return mStyledText->StyleRunCount(); }
StyleRunData* CocoaEditControl::GetStyleRun(long i) { return mStyledText->GetStyleRun(i); }
void CocoaEditControl::InsertStyleRun(StyleRunData* r, long i) { mStyledText->InsertStyleRun(r, i); }
void CocoaEditControl::AppendStyleRun(StyleRunData* r) { mStyledText->AppendStyleRun(r); }
void CocoaEditControl::RemoveStyleRun(long i) { mStyledText->RemoveStyleRun(i); }
RangeObject* CocoaEditControl::MakeTextRangeForStyle(long i) { return mStyledText->MakeTextRangeForStyle(i); }
long CocoaEditControl::GetAlignmentRange(long s, long l) { return mStyledText->GetAlignmentRange(s, l); }
void CocoaEditControl::SetAlignmentRange(long s, long l, long a) { mStyledText->SetAlignmentRange(s, l, a); }

// Tells the delegate by hand that the text changed; a missing delegate is simply skipped.
void CocoaEditControl::FireTextChanged()
{
    OXTextControlController* c = controller();
    if (c && c->oxDelegate()) c->oxDelegate()->EditControlTextChange(this);
}

bool CocoaEditControl::loadFromFile(FolderItemImp*)
{
    platform::objc::NSLog("CocoaEditControl::loadFromFile");
    return false;
}

bool CocoaEditControl::saveToFile(FolderItemImp*, bool)
{
    platform::objc::NSLog("CocoaEditControl::saveToFile");
    return false;
}

RuntimeObject* CocoaEditControl::getPrintingObject(RuntimeObject*, long)
{
    platform::objc::NSLog("CocoaEditControl::getPrintingObject");
    return nullptr;
}

// Answers true even when the rect is null or there is no controller, so the result says nothing
// about whether the frame moved.
bool CocoaEditControl::UpdateBounds(Rect* rect)
{
    if (OXTextControlController* c = controller(); c && rect) c->setOXFrame(rect);
    return true;
}

void CocoaEditControl::AppendText(const string& text)
{
    objc::AutoreleaseScope pool;
    if (OXTextControlController* c = controller()) c->appendText(StringOf(text));
}

void CocoaEditControl::EditControlEnableMenuOptions(EditControl* pane)
{
    OXTextControlController* c = controller();
    if (c && c->oxDelegate()) c->oxDelegate()->EditControlEnableMenuOptions(pane);
    // The qualified name calls the SubPane version directly, without virtual dispatch. It runs
    // whether or not a delegate was told, and after it.
    SubPane::EnableMenuOptions();
}

void CocoaEditControl::SetBorder(bool flag)
{
    if (OXTextControlController* c = controller()) c->setBezeled(flag);
}

void CocoaEditControl::SetStyled(bool flag)
{
    if (OXTextControlController* c = controller()) c->setRichText(flag);
}

void CocoaEditControl::setHasVerticalScroller(bool flag)
{
    if (OXTextControlController* c = controller()) c->setHasVerticalScroller(flag);
}

// In text-view mode this also switches line wrapping: a horizontal scroller turns it off, and no
// scroller turns it on.
void CocoaEditControl::setHasHorizontalScroller(bool flag)
{
    if (OXTextControlController* c = controller()) c->setHasHorizontalScroller(flag);
}

// Returns null when the text-field controller can't be made, so callers must test the result.
EditControl* newCocoaTextField(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool border,
                               FontStructure font)
{
    auto* pane = new CocoaEditControl(parent, panelIndex, bounds, delegate, true);
    // Tested before any setter runs, because SetBorder and setFont go through controller() and
    // would raise its alert.
    if (!pane->HasController()) {
        // Without the text-field controller there is no single-line pane.
        pane->Close();
        return nullptr;
    }
    pane->SetBorder(border);
    pane->setFont(font);
    return pane;
}

// Builds the text-view variant. The border flag has no name here and isn't used; the controller
// starts with no border type of its own choosing beyond the one Make sets.
EditControl* newCocoaEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool,
                                 FontStructure font, bool verticalScrollBar, bool styled, bool horizontalScrollBar)
{
    auto* pane = new CocoaEditControl(parent, panelIndex, bounds, delegate, false);
    pane->SetStyled(styled);
    pane->setFont(font);
    pane->setHasVerticalScroller(verticalScrollBar);
    // Comes last and so decides the initial wrapping; a later setMultiline call sets the wrapping
    // again without touching the scroller.
    pane->setHasHorizontalScroller(horizontalScrollBar);
    return pane;
}
