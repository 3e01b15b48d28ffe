/*
 * Answers the pane's requests by way of the OXSecureField that is its view, and gives a neutral
 * result when there is none. Positions count UTF-16 units while the fields hand out UTF-8, so text
 * is converted on the way in and out, and copies of a secret are wiped after use. Programmed
 * changes meet in setSelectedWithString, which checks the limit, edits either the live editor or
 * the stored text, and reports; setText and appendText are built on it. Typed changes come through
 * the shouldChangeText method instead. mSelection and mFocusReported carry state between calls.
 */
#include "cocoa/textfields/OXTextFieldController.h"

#include <algorithm>

#include "platform/appkit/SecretText.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontManager.h"
#include "textedit/editfield/EditControl.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// Zeros a UTF-16 copy of a secret.
void Wipe(std::u16string& units)
{
    // The size is passed in bytes, so 5 units make 10. Clearing comes second because it sets the
    // size to zero; callers must likewise read the length before they wipe.
    appkit::SecretText::Wipe(units.data(), units.size() * sizeof(char16_t));
    units.clear();
}

// The location is limited first, since the room left for the length depends on it. In a text of 6
// units, {4, 9} becomes {4, 2}, {-2, 3} becomes {0, 3} and {8, 1} becomes {6, 0}. The text length
// must not be negative.
appkit::TextRange Limited(appkit::TextRange r, long length)
{
    r.location = std::clamp(r.location, 0L, length);
    r.length = std::clamp(r.length, 0L, length - r.location);
    return r;
}

// Negative values become 0 here; cast directly, they would wrap round to huge unsigned numbers.
appkit::Range ToRange(appkit::TextRange r)
{
    return {static_cast<unsigned long>(std::max(0L, r.location)), static_cast<unsigned long>(std::max(0L, r.length))};
}

} // namespace

// The owner is set before the wrapper exists, because the wrapper takes the controller as its
// delegate. Until setView has run, oxSecureField() finds nothing and the other methods have no
// field to work on.
objc::Ref<OXTextFieldController> OXTextFieldController::Make(Rect frame, SubPane* owner, EditControlDelegate* delegate)
{
    objc::Ref<OXTextFieldController> c = objc::Ref<OXTextFieldController>::Adopt(new OXTextFieldController);
    c->InitWithOwner(owner, delegate);
    objc::Ref<OXSecureField> wrapper = OXSecureField::Make(frame, c.get());
    c->addSubView(wrapper.get());
    c->setView(wrapper.get());
    return c;
}

// Both pointers lose their type on the way in, so the caller must have passed exactly a SubPane*
// and an EditControlDelegate*. A pointer to another base of the same object would not be adjusted
// by these casts.
objc::Object* OXTextFieldController::controllerWithFrame(Rect frame, void* owner, void* delegate)
{
    objc::Ref<OXTextFieldController> c =
        Make(frame, static_cast<SubPane*>(owner), static_cast<EditControlDelegate*>(delegate));
    // The local Ref gives up its reference on return. This extra one, handed to the autorelease
    // pool, keeps the controller alive for the caller.
    c->retain();
    c->autorelease();
    return c.get();
}

OXTextFieldController::~OXTextFieldController()
{
    // The wrapper keeps a reference to its controller: it lets go first.
    if (OXSecureField* wrapper = oxSecureField()) wrapper->setDelegate(nullptr);
}

// Null when there is no view or the view is of another kind, so callers test the result.
OXSecureField* OXTextFieldController::oxSecureField() const { return dynamic_cast<OXSecureField*>(view()); }

appkit::TextView* OXTextFieldController::fieldEditor()
{
    OXSecureField* wrapper = oxSecureField();
    return wrapper ? dynamic_cast<appkit::TextView*>(wrapper->fieldEditor()) : nullptr;
}

objc::BOOL OXTextFieldController::isFirstResponder() const
{
    OXSecureField* wrapper = oxSecureField();
    return wrapper && wrapper->isFirstResponder();
}

// Ranges in this class index this form of the text. An "é" is two bytes in the field's UTF-8 but
// one unit here, so a byte offset cannot be used in its place.
std::u16string OXTextFieldController::Units()
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return {};
    if (wrapper->secure()) return appkit::Utf16FromUtf8(wrapper->secureField()->SecretView());
    return appkit::Utf16FromUtf8(wrapper->StringValue());
}

// ---- Reading

objc::String* OXTextFieldController::text()
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return nullptr;
    // In password mode the result is made as a secret string, as textForRange and appendText do
    // too. It is autoreleased, so a caller who keeps it must retain it.
    objc::String* s = wrapper->secure() ? objc::String::SecretFromUTF8(wrapper->secureField()->SecretView())
                                        : objc::String::FromUTF8(wrapper->StringValue());
    if (s) s->autorelease();
    return s;
}

objc::String* OXTextFieldController::textForRange(TextRange range)
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return nullptr;
    std::u16string units = Units();
    const TextRange r = Limited(range, long(units.size()));
    std::u16string part = units.substr(size_t(r.location), size_t(r.length));
    std::string utf8 = appkit::Utf8FromUtf16(part);
    // The string has to be made before the wipes below, which destroy its source. For "héllo" and
    // {1, 2}, the part is "él", two units and three bytes.
    objc::String* s = wrapper->secure() ? objc::String::SecretFromUTF8(utf8) : objc::String::FromUTF8(utf8);
    if (wrapper->secure()) {
        Wipe(units);
        Wipe(part);
        appkit::SecretText::Wipe(utf8);
    }
    if (s) s->autorelease();
    return s;
}

appkit::TextRange OXTextFieldController::selectedRange()
{
    OXSecureField* wrapper = oxSecureField();
    // While the field is not being edited, the remembered selection answers. It may reach past the
    // end of the text, so setSelectedWithString limits it again before use.
    if (!wrapper || !wrapper->isFirstResponder()) return mSelection;
    const appkit::Range r = wrapper->selectedRange();
    return {long(r.location), long(r.length)};
}

objc::BOOL OXTextFieldController::wordwraps()
{
    appkit::TextView* editor = fieldEditor();
    return editor && editor->isHorizontallyResizable();
}

objc::BOOL OXTextFieldController::isEditable()
{
    OXSecureField* wrapper = oxSecureField();
    return wrapper && wrapper->isEditable();
}

const platform::text::Font* OXTextFieldController::font()
{
    OXSecureField* wrapper = oxSecureField();
    return wrapper ? wrapper->font() : nullptr;
}

const appkit::AttributeValue* OXTextFieldController::attribute(long code)
{
    OXSecureField* wrapper = oxSecureField();
    // A code without an attribute name gives null, just as a missing wrapper does.
    const appkit::AttributeName* name = AttributeNameOfCode(code);
    return wrapper && name ? wrapper->attribute(*name) : nullptr;
}

objc::BOOL OXTextFieldController::textColor(Color* out)
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper || !out) return objc::NO;
    *out = wrapper->textColor();
    return objc::YES;
}

// The range is not looked at. A result of -1 tells that there is no field, so it cannot be
// mistaken for an alignment.
long OXTextFieldController::paragraphStyleForRange(TextRange)
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return -1;
    const appkit::TextAlignment a = wrapper->field()->alignment();
    // A field never given an alignment is laid out from the left.
    return long(a == appkit::TextAlignment::Natural ? appkit::TextAlignment::Left : a);
}

unsigned long OXTextFieldController::characterIndexForPoint(Point screenPoint)
{
    OXSecureField* wrapper = oxSecureField();
    appkit::Window* window = wrapper ? wrapper->window() : nullptr;
    appkit::TextView* editor = fieldEditor();
    // A secure field gets by without a text view, because it is asked through its own layout
    // below; a plain one without an editor gives the fixed result, as does a missing window.
    if (!window || (!editor && !wrapper->secure())) return 0x7FFFFFFF;
    const appkit::Rect content = window->contentRectForFrameRect(window->frame());
    // The point is moved from the screen to the window's content: with the content at (400, 300),
    // the screen point (520, 340) becomes (120, 40). The null view in the conversions below means
    // that the point is in window coordinates.
    const appkit::Point base{screenPoint.x - content.origin.x, screenPoint.y - content.origin.y};
    // Only a field being edited asks the shared field editor; any other asks
    // its own layout, since the editor then holds another field's text.
    if (editor && wrapper->isFirstResponder() && !wrapper->secure())
        return (unsigned long)editor->CharacterIndexAtPoint(editor->convertPointFromView(base, nullptr));
    appkit::TextField* field = wrapper->field();
    // This offset counts bytes of the shown text, not characters, so both returns below convert
    // it. For bullets, byte 12 is character 4.
    const size_t offset = field->OffsetAtPoint(field->convertPointFromView(base, nullptr));
    if (wrapper->secure()) return offset / 3;  // one bullet (three bytes) per character
    // The bytes before the point are converted and their units counted: in "aéb", byte 3 gives
    // "aé" and so index 2. The view may look into a temporary string, which lives until the end of
    // this statement; do not split it.
    return (unsigned long)appkit::Utf16FromUtf8(std::string_view(field->StringValue()).substr(0, offset)).size();
}

// ---- Settings, to the wrapper

void OXTextFieldController::setEditable(BOOL flag)
{
    if (OXSecureField* w = oxSecureField()) w->setEditable(flag);
}
void OXTextFieldController::setFont(const Font* font)
{
    if (OXSecureField* w = oxSecureField()) w->setFont(font);
}
void OXTextFieldController::setTextColor(Color color)
{
    if (OXSecureField* w = oxSecureField()) w->setTextColor(color);
}
void OXTextFieldController::setBackgroundColor(Color color)
{
    if (OXSecureField* w = oxSecureField()) w->setBackgroundColor(color);
}
void OXTextFieldController::addFontTrait(unsigned trait)
{
    if (OXSecureField* w = oxSecureField()) w->addFontTrait(trait);
}
void OXTextFieldController::addAttribute(long code)
{
    if (OXSecureField* w = oxSecureField()) w->addAttribute(int(code));
}
void OXTextFieldController::removeAttribute(long code)
{
    if (OXSecureField* w = oxSecureField()) w->removeAttribute(int(code));
}
void OXTextFieldController::setAlignment(long alignment)
{
    // Numbers outside 0 to 4 are moved to the nearer end before the cast, so 7 becomes 4 and -1
    // becomes 0.
    if (OXSecureField* w = oxSecureField()) w->setAlignment(appkit::TextAlignment(std::clamp(alignment, 0L, 4L)));
}
void OXTextFieldController::setBezeled(BOOL flag)
{
    if (OXSecureField* w = oxSecureField()) w->setBezeled(flag);
}
void OXTextFieldController::setPasswordField(BOOL flag)
{
    if (OXSecureField* w = oxSecureField()) w->setSecure(flag);
}
objc::BOOL OXTextFieldController::passwordField() const
{
    OXSecureField* w = oxSecureField();
    return w && w->secure();
}

void OXTextFieldController::setFrame(appkit::Rect frame)
{
    // The call goes to the wrapper's own method and not to its plain setFrame, which would leave
    // the two fields inside at their old size.
    if (OXSecureField* w = oxSecureField()) w->SetFrameOfFields(frame);
}

// ---- The clipboard: the field editor, or the secure field, which refuses copy and cut

void OXTextFieldController::cut()
{
    OXSecureField* w = oxSecureField();
    if (w && w->secure()) return;
    OXTextControlController::cut();
}
void OXTextFieldController::copy()
{
    OXSecureField* w = oxSecureField();
    if (w && w->secure()) return;
    OXTextControlController::copy();
}
void OXTextFieldController::paste()
{
    OXSecureField* w = oxSecureField();
    if (w && w->secure()) {
        // A secure field that is in no window ignores the request, and the base's paste is not
        // tried in its place.
        if (w->secureField()->window()) w->secureField()->paste(nullptr);
        return;
    }
    OXTextControlController::paste();
}
void OXTextFieldController::clear()
{
    OXSecureField* w = oxSecureField();
    if (w && w->secure()) {
        if (w->secureField()->window()) w->secureField()->delete_(nullptr);
        return;
    }
    OXTextControlController::clear();
}

// ---- Selection and text

void OXTextFieldController::setSelectedRange(TextRange range)
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return;
    std::u16string units = Units();
    // The length is taken before the wipe empties the copy.
    const long length = long(units.size());
    if (wrapper->secure()) Wipe(units);
    range.location = std::clamp(range.location, 0L, length);
    range.length = std::max(0L, range.length);
    // The field gets a range cut to the text, while mSelection keeps the asked length: in a text
    // of 5 units, {3, 100} selects {3, 2} and is remembered as {3, 100}. The assignment comes last
    // because moving the selection can call textViewDidChangeSelection, which writes mSelection
    // too.
    if (wrapper->isFirstResponder()) wrapper->setSelectedRange(ToRange(Limited(range, length)));
    mSelection = range;
}

// A null string counts as empty and deletes the selection. Replacing {1, 2} in "abcdef" with "X"
// gives "aXdef".
void OXTextFieldController::setSelectedWithString(String* s)
{
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return;
    const std::u16string replacement = appkit::Utf16FromUtf8(s ? s->Text() : std::string_view());
    std::u16string units = Units();
    const TextRange r = Limited(selectedRange(), long(units.size()));
    const bool secure = wrapper->secure();
    // A refused change leaves the text as it was and is not reported. The copy of the secret is
    // wiped on this way out as well.
    if (!AllowsChange(r, long(replacement.size()), long(units.size()))) {
        if (secure) Wipe(units);
        return;
    }
    // During editing the live text is in the editor, so the change is made there; otherwise the
    // stored text is rebuilt and set as a whole.
    if (wrapper->isFirstResponder()) {
        if (secure) {
            wrapper->secureField()->ReplaceCharacters(ToRange(r), s ? s->Text() : std::string_view());
        } else if (appkit::TextView* editor = fieldEditor()) {
            editor->ReplaceCharacters(r, replacement);
        }
    } else {
        units.replace(size_t(r.location), size_t(r.length), replacement);
        std::string utf8 = appkit::Utf8FromUtf16(units);
        if (secure) {
            wrapper->secureField()->SetSecret(utf8);
            appkit::SecretText::Wipe(utf8);
        } else {
            wrapper->SetStringValue(utf8);
        }
    }
    if (secure) Wipe(units);
    ReportTextChange();
}

// Everything is selected and then replaced, so the same limit applies as for a partial change. If
// the limit refuses the new text, the old one stays, with all of it selected.
void OXTextFieldController::setText(String* s)
{
    std::u16string units = Units();
    const long length = long(units.size());
    Wipe(units);
    setSelectedRange({0, length});
    setSelectedWithString(s);
}

void OXTextFieldController::appendText(String* s)
{
    // The text the field holds, the secret included in password mode: the
    // appended string joins it instead of replacing it.
    OXSecureField* wrapper = oxSecureField();
    if (!wrapper) return;
    const bool secure = wrapper->secure();
    appkit::SecretText joined(secure ? wrapper->secureField()->SecretView() : std::string_view());
    if (!secure) {
        const std::string now = wrapper->StringValue();
        joined.Assign(now);
    }
    // The insertion is at the end, so "abc" and "de" give "abcde", which setText then puts in
    // place of all 3 old units. The limit is checked for the joined text. A null string sets the
    // present text again.
    if (s) joined.Insert(joined.size(), s->Text());
    objc::Ref<objc::String> all = objc::Ref<objc::String>::Adopt(
        secure ? objc::String::SecretFromUTF8(joined.Text()) : objc::String::FromUTF8(joined.Text()));
    setText(all.get());
}

// NO is also the answer when the field has the focus already, so it does not by itself mean that
// the focus was refused.
objc::BOOL OXTextFieldController::setFocus()
{
    OXSecureField* wrapper = oxSecureField();
    appkit::Window* window = wrapper ? wrapper->window() : nullptr;
    if (!window) return objc::NO;
    // A field being edited has the focus already (its field editor is the
    // first responder): asking again would end and restart the editing.
    if (wrapper->isFirstResponder() || window->FirstResponderView() == wrapper->field()) return objc::NO;
    return window->makeFirstResponder(wrapper->field()) ? objc::YES : objc::NO;
}

// ---- Reports

void OXTextFieldController::ReportTextChange()
{
    if (mOXDelegate && OwnerPane()) mOXDelegate->EditControlTextChange(OwnerPane());
}

objc::BOOL OXTextFieldController::textView_shouldChangeTextInRange_replacementString(objc::Object*, TextRange range,
                                                                                    String* replacement)
{
    // The mask sees the typed change first; when it applied the change itself
    // (or refused it), the editor must not.
    if (mOXDelegate && OwnerPane()) {
        const string typed = replacement ? string::FromBytes(replacement->UTF8String(), replacement->Text().size(),
                                                             kEncodingUTF8)
                                         : string();
        if (mOXDelegate->EditControlTextChanging(OwnerPane(), range.location, range.length, range.location, typed,
                                                 false))
            return objc::NO;
    }
    // The text is read after the delegate has been asked, since its handler may have changed it; a
    // length taken earlier could be out of date for the limit.
    std::u16string units = Units();
    const long current = long(units.size());
    if (passwordField()) Wipe(units);
    const long length = replacement ? long(replacement->length()) : 0;
    return AllowsChange(range, length, current) ? objc::YES : objc::NO;
}

void OXTextFieldController::textViewDidChangeSelection(objc::Object*)
{
    // Selection changes outside editing are ignored, so mSelection keeps the last range seen while
    // the user was in the field.
    if (!isFirstResponder()) return;
    mSelection = selectedRange();
    if (mOXDelegate && OwnerPane()) mOXDelegate->EditControlSelChange(OwnerPane());
}

void OXTextFieldController::controlTextDidChange(objc::Object*) { ReportTextChange(); }

objc::BOOL OXTextFieldController::becomeFirstResponderToDelegate()
{
    // The field announces the focus, then its field editor does as it takes
    // over: one gain of focus, reported once.
    if (mFocusReported) return objc::YES;
    // The flag is set before the base is called, so a second announcement that arrives during that
    // call is already recognised as a repeat.
    mFocusReported = true;
    return OXTextControlController::becomeFirstResponderToDelegate();
}

objc::BOOL OXTextFieldController::resignFirstResponderToDelegate()
{
    // A loss of focus counts only after a reported gain. If the field and its editor both announce
    // the loss, the first call clears the flag and reports, and the second returns NO.
    if (!mFocusReported) return objc::NO;
    mFocusReported = false;
    return OXTextControlController::resignFirstResponderToDelegate();
}

// OXSecureField passes selection changes on only if its delegate responds to
// "textViewDidChangeSelection:", so that entry must keep its exact spelling or the reports stop
// without an error.
OX_OBJC_DEFINE_CLASS(OXTextFieldController, "OXTextFieldController");
OX_OBJC_CLASS_METHOD(OXTextFieldController, "controllerWithFrame:withOwner:withOXDelegate:",
                     &OXTextFieldController::controllerWithFrame);
OX_OBJC_METHOD(OXTextFieldController, "oxSecureField", &OXTextFieldController::oxSecureField);
OX_OBJC_METHOD(OXTextFieldController, "isFirstResponder", &OXTextFieldController::isFirstResponder);
OX_OBJC_METHOD(OXTextFieldController, "passwordField", &OXTextFieldController::passwordField);
OX_OBJC_METHOD(OXTextFieldController, "setFocus", &OXTextFieldController::setFocus);
OX_OBJC_METHOD(OXTextFieldController, "textView:shouldChangeTextInRange:replacementString:",
               &OXTextFieldController::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(OXTextFieldController, "textViewDidChangeSelection:", &OXTextFieldController::textViewDidChangeSelection);
OX_OBJC_METHOD(OXTextFieldController, "controlTextDidChange:", &OXTextFieldController::controlTextDidChange);
