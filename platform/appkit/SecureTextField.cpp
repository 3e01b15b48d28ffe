/*
 * Keeps the typed text in a SecureFieldEditor and hands the TextField base only bullets, so the
 * base's layout and hit testing work on those. Keys, paste and the mouse change the editor first,
 * and ShowSecret then copies bullets and selection to the base. Typed, pasted and deleted text
 * passes Ask, the editor and DidChangeText in that order; SetSecret and ReplaceCharacters neither
 * ask nor notify. Three kinds of offset meet here: UTF-16 units in ranges, characters for the
 * mouse and selection, and bullet bytes for the base.
 */
#include "platform/appkit/SecureTextField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/appkit/Scrap.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Dictionary.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"
#include "platform/objc/String.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {
namespace {

// AppKit reports function keys as characters in the private use range from 0xF700, which TypeKey
// compares with these.
constexpr uint32_t kUpArrow = 0xF700, kDownArrow = 0xF701, kLeftArrow = 0xF702, kRightArrow = 0xF703;
constexpr uint32_t kForwardDelete = 0xF728, kHome = 0xF729, kEnd = 0xF72B;
constexpr size_t kBulletBytes = 3;  // U+2022 in UTF-8

uint32_t FirstCodePoint(const char* s)
{
    if (!s || !*s) return 0;
    const gunichar c = g_utf8_get_char_validated(s, -1);
    // GLib answers -1 for an invalid sequence and -2 for an incomplete one; both become 0, as does
    // empty text.
    return c == gunichar(-1) || c == gunichar(-2) ? 0 : uint32_t(c);
}

// UTF-16 big-endian clipboard text to UTF-8; unpaired surrogates dropped.
std::string Utf8FromBigEndian(const std::string& bytes)
{
    std::u16string units;
    // Two bytes make a unit, high byte first: 0x20 0x22 gives U+2022. An odd last byte is left
    // out.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(char16_t((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1])));
    std::string out;
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(units.data()), glong(units.size()), nullptr,
                                  nullptr, nullptr);
    // A failed conversion gives null and leaves the result empty, so paste inserts nothing.
    if (utf8) out = utf8;
    g_free(utf8);
    return out;
}

} // namespace

objc::Ref<SecureTextField> SecureTextField::Make(Rect frame)
{
    return objc::Ref<SecureTextField>::Adopt(new SecureTextField(frame));
}

SecureTextField::SecureTextField(Rect frame) : TextField(frame), editor_(SecureFieldEditor::Make())
{
    editor_->setDelegate(this);
}

SecureTextField::~SecureTextField()
{
    // The editor holds the field unretained and may outlive it if someone else still has a
    // reference, so the pointer is cleared first.
    editor_->setDelegate(nullptr);
    editor_->Clear();
    WipeStringValueCache();
}

// Answers the real text, while the base holds bullets; the string is a new copy that belongs to
// the caller.
std::string SecureTextField::StringValue() const { return std::string(editor_->Text()); }

void SecureTextField::SetStringValue(const std::string& value) { SetSecret(value); }

void SecureTextField::SetSecret(std::string_view utf8)
{
    WipeStringValueCache();
    editor_->SetText(utf8);
    ShowSecret();
}

void SecureTextField::ShowSecret()
{
    // The call must name the base class: this class's own SetStringValue leads back here through
    // SetSecret and would never end.
    TextField::SetStringValue(editor_->Bullets());
    // Each bullet stands for one character and takes three bytes, so characters 2 to 4 become
    // bytes 6 to 12.
    SelectBytes(editor_->SelectionStartCharacter() * kBulletBytes, editor_->SelectionEndCharacter() * kBulletBytes);
    setNeedsDisplay(true);
}

bool SecureTextField::IsEditing() const
{
    const Window* w = window();
    return w && w->FirstResponderView() == this;
}

void SecureTextField::ReplaceCharacters(Range range, std::string_view utf8)
{
    WipeStringValueCache();
    editor_->setSelectedRange(range);
    editor_->InsertText(utf8);
    ShowSecret();
}

void SecureTextField::setSelectedRange(Range range)
{
    editor_->setSelectedRange(range);
    ShowSecret();
}

void SecureTextField::selectAll(objc::Object*)
{
    editor_->selectAll(nullptr);
    ShowSecret();
    DidChangeSelection();
}

// ---- Editing

bool SecureTextField::Ask(Range range, std::string_view replacement)
{
    static const objc::SEL kShould = objc::SelectorFromString("textView:shouldChangeTextInRange:replacementString:");
    // A field that is not editable refuses every edit; one that does not respond to the selector
    // allows them.
    if (!isEditable()) return false;
    if (!respondsToSelector(kShould)) return true;
    // The replacement is what is typed or pasted, never the secret itself.
    objc::Ref<objc::String> text = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8(replacement));
    const TextRange units{long(range.location), long(range.length)};
    // The message goes to the field itself, with the editor in the place of the text view.
    return objc::Send<objc::BOOL>(this, kShould, static_cast<objc::Object*>(editor_.get()), units, text.get()) !=
           objc::NO;
}

void SecureTextField::InsertText(std::string_view utf8)
{
    // The range is asked about before the change, while it still describes the old text.
    if (!Ask(editor_->selectedRange(), utf8)) return;
    if (!editor_->InsertText(utf8)) return;
    DidChangeText();
}

void SecureTextField::Delete(bool forward)
{
    const Range range = editor_->RangeForDeletion(forward);
    // An empty range means the caret is at the edge of the text, so nobody is asked about a
    // deletion that would do nothing.
    if (range.length == 0 || !Ask(range, {})) return;
    if (!(forward ? editor_->DeleteForward() : editor_->DeleteBackward())) return;
    DidChangeText();
}

void SecureTextField::paste(objc::Object*)
{
    const std::optional<std::string> bytes = GetScrapFlavor(kScrapFlavorUnicode);
    if (!bytes) return;
    std::string text = Utf8FromBigEndian(*bytes);
    // One line: a pasted line break ends the text that is taken.
    text = text.substr(0, text.find_first_of("\r\n"));
    // Goes through InsertText, so a paste is asked about and announced like typing.
    if (!text.empty()) InsertText(text);
}

void SecureTextField::delete_(objc::Object*) { Delete(false); }

void SecureTextField::DidChangeText()
{
    // The cached value and the bullets are brought up to date before the notification, so
    // observers that read the field see the new text.
    WipeStringValueCache();
    ShowSecret();
    objc::Dictionary* info = objc::Dictionary::dictionary();
    objc::Ref<objc::String> key = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSFieldEditor"));
    // Observers find the editor under this key in the notification's info.
    info->setObjectForKey(editor_.get(), key.get());
    objc::NotificationCenter::defaultCenter()->postNotificationName(kControlTextDidChangeNotification, this, info);
    DidChangeSelection();
}

void SecureTextField::DidChangeSelection()
{
    static const objc::SEL kChanged = objc::SelectorFromString("textViewDidChangeSelection:");
    if (!respondsToSelector(kChanged)) return;
    objc::Ref<objc::Notification> note =
        objc::MakeRef<objc::Notification>("NSTextViewDidChangeSelectionNotification", editor_.get());
    objc::Send<void>(this, kChanged, static_cast<objc::Object*>(note.get()));
}

bool SecureTextField::TypeKey(Event* event)
{
    if (!event) return false;
    const unsigned long flags = event->modifierFlags();
    const bool shift = flags & kShiftKeyMask;
    const char* typed = event->characters();
    // Commands are chosen by the character without modifiers, falling back to the typed one when
    // that is empty. The text inserted further down is the typed one, with the modifiers applied.
    const uint32_t c = FirstCodePoint(event->charactersIgnoringModifiers()[0] ? event->charactersIgnoringModifiers()
                                                                                : typed);
    if (flags & kCommandKeyMask) {
        switch (c) {
        case 'a':
        case 'A': selectAll(nullptr); return true;
        case 'v':
        case 'V': paste(nullptr); return true;
        case 'c': case 'C': case 'x': case 'X': case 'z': case 'Z':
            return true;  // copy, cut and undo are refused, and nothing else sees them
        // Other Command keys are left unhandled, so keyDown passes them to View.
        default: return false;
        }
    }
    switch (c) {
    case '\t':
    case 0x19: {  // Tab and back-tab end editing and move the key view
        if (Window* w = window()) {
            if (shift || c == 0x19) w->selectPreviousKeyView(this);
            else w->selectNextKeyView(this);
        }
        // Counts as handled even without a window, so a tab is never inserted.
        return true;
    }
    case '\r':
    case 0x03:  // Return and Enter send the action and keep the field, all selected
        sendAction_to(action(), target());
        selectAll(nullptr);
        return true;
    case 0x7F:
    case 0x08: Delete(false); return true;
    case kForwardDelete: Delete(true); return true;
    case kLeftArrow: editor_->MoveLeft(shift); break;
    case kRightArrow: editor_->MoveRight(shift); break;
    case kUpArrow:
    case kHome: editor_->MoveToBeginning(shift); break;
    case kDownArrow:
    case kEnd: editor_->MoveToEnd(shift); break;
    default:
        // Control characters, function keys without a case above, and events with no typed text
        // are not inserted; a first code point of 0, from bytes that could not be read, is turned
        // away here too.
        if (c < 0x20 || (c >= 0xF700 && c <= 0xF8FF) || !typed[0]) return false;
        InsertText(typed);
        return true;
    }
    // Only the caret movements reach this point; every other case has returned.
    ShowSecret();
    DidChangeSelection();
    return true;
}

void SecureTextField::keyDown(Event* event)
{
    // Unhandled keys go straight to View, passing over the key handling of TextField.
    if (!TypeKey(event)) View::keyDown(event);
}

// ---- Mouse and focus

size_t SecureTextField::CharacterAt(Event* event) const
{
    // The base answers a byte offset into the bullets: 6 means character 2.
    return OffsetAtPoint(convertPointFromView(event->locationInWindow(), nullptr)) / kBulletBytes;
}

void SecureTextField::mouseDown(Event* event)
{
    if (!event || !isEnabled()) return;
    // Focus comes first because becomeFirstResponder selects everything; done later, it would
    // overwrite the selection this click makes.
    if (Window* w = window(); w && w->FirstResponderView() != this) w->makeFirstResponder(this);
    const size_t at = CharacterAt(event);
    // Off for a double click, so that a small movement or the release does not shrink the full
    // selection.
    selecting_ = event->clickCount() < 2;
    if (event->clickCount() >= 2) {
        // Words are not shown: a double click takes the whole secret.
        editor_->selectAll(nullptr);
    } else {
        const bool extend = event->modifierFlags() & kShiftKeyMask;
        // With characters 2 to 5 selected, a shift-click at 7 selects 2 to 7. The anchor stays for
        // the drags that follow.
        dragAnchor_ = extend ? editor_->SelectionStartCharacter() : at;
        editor_->SelectCharacters(dragAnchor_, at);
    }
    ShowSecret();
    DidChangeSelection();
}

void SecureTextField::mouseDragged(Event* event)
{
    if (!event || !selecting_) return;
    editor_->SelectCharacters(dragAnchor_, CharacterAt(event));
    ShowSecret();
    DidChangeSelection();
}

void SecureTextField::mouseUp(Event* event)
{
    // The release point counts as a last drag, so the selection ends where the button came up.
    if (selecting_ && event) mouseDragged(event);
    selecting_ = false;
}

bool SecureTextField::becomeFirstResponder()
{
    if (!TextField::becomeFirstResponder()) return false;
    // Entering the field selects all of it.
    editor_->selectAll(nullptr);
    ShowSecret();
    return true;
}

bool SecureTextField::resignFirstResponder()
{
    if (!TextField::resignFirstResponder()) return false;
    // Collapses the selection, so the field does not show one after losing focus.
    editor_->MoveToEnd(false);
    WipeStringValueCache();
    ShowSecret();
    return true;
}

// ---- Drawing

void SecureTextField::drawRect(Rect dirty)
{
    TextField::drawRect(dirty);
    // The caret is drawn only while the field has the focus and nothing is selected.
    if (!IsEditing() || editor_->SelectionStartByte() != editor_->SelectionEndByte()) return;
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    // The caret after the bullets before it.
    PangoLayout* layout = Layout();
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, int(editor_->SelectionStartCharacter() * kBulletBytes), &strong, nullptr);
    const Rect r = TextRect();
    // Pango measures in units of 1/PANGO_SCALE. Rounding and adding a half centres the one-unit
    // line on a pixel column when units map to pixels, instead of smearing it over two: 41.3 gives
    // 41.5.
    const double x = std::round(LayoutOriginX(layout) + strong.x / double(PANGO_SCALE)) + 0.5;
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, r.MinY() + strong.y / double(PANGO_SCALE));
    cairo_line_to(cr, x, r.MinY() + (strong.y + strong.height) / double(PANGO_SCALE));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace platform::appkit

using platform::appkit::SecureTextField;
OX_OBJC_DEFINE_CLASS(SecureTextField, "NSSecureTextField");
OX_OBJC_METHOD(SecureTextField, "selectAll:", &SecureTextField::selectAll);
OX_OBJC_METHOD(SecureTextField, "copy:", &SecureTextField::copy);
OX_OBJC_METHOD(SecureTextField, "cut:", &SecureTextField::cut);
OX_OBJC_METHOD(SecureTextField, "paste:", &SecureTextField::paste);
// The method has an underscore because delete is a C++ keyword; the selector keeps the plain name.
OX_OBJC_METHOD(SecureTextField, "delete:", &SecureTextField::delete_);
OX_OBJC_METHOD(SecureTextField, "selectedRange", &SecureTextField::selectedRange);
OX_OBJC_METHOD(SecureTextField, "setSelectedRange:", &SecureTextField::setSelectedRange);
