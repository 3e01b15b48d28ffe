/*
 * Routes messages through mCurrentField, the pointer that decides which of the two fields answers
 * for text, focus, editor and selection. The queries build on each other: the selection depends on
 * the focus, and the focus is worked out from the window, so a wrapper outside a window has none.
 * setSecure reads this state, moves the pointer and then restores the state, in that order. Focus
 * and selection reports pass through here to mDelegate unless mSwappingFields is up. Text changes
 * arrive as a notification open to every sender and are sorted out by the editor's delegate.
 */
#include "cocoa/textfields/OXSecureField.h"

#include <algorithm>

#include "cocoa/textfields/NSMutableAttributedStringOXXtra.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Window.h"
#include "platform/text/FontManager.h"
#include "platform/objc/Dictionary.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"
#include "platform/objc/String.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

namespace {

// The whole text of a field with one attribute added or removed; an empty
// text has no character to carry it.
void ChangeAttribute(appkit::TextField* field, int code, bool add)
{
    objc::Ref<appkit::MutableAttributedString> value = field->attributedStringValue();
    // Codes other than 1 and 2 end here, before the field is touched, so callers need not check
    // them.
    if (value->length() == 0 || (code != 1 && code != 2)) return;
    const appkit::TextRange all{0, value->length()};
    if (add) textfields::AddOXAttributeToRange(value.get(), code, all);
    else textfields::RemoveOXAttributeToRange(value.get(), code, all);
    field->setAttributedStringValue(value.get());
}

} // namespace

objc::Ref<OXSecureField> OXSecureField::Make(Rect frame, Object* delegate)
{
    // Adopt takes over the reference that new created; retaining here as well would leave one too
    // many.
    return objc::Ref<OXSecureField>::Adopt(new OXSecureField(frame, delegate));
}

// A subview's frame is in its parent's coordinates, so a wrapper at (20, 30) of 200 by 22 gets a
// field at (0, 0) of 200 by 22. Members are initialised in the order of their declaration:
// mTextField must stay declared before mCurrentField, which is taken from it.
OXSecureField::OXSecureField(Rect frame, Object* delegate)
    : View(frame), mTextField(OXNSTextField::Make(platform::quartz::MakeRect(0, 0, frame.size.width, frame.size.height))),
      mCurrentField(mTextField.get()), mDelegate(objc::Ref<Object>::Retain(delegate))
{
    setFlipped(true);
    mTextField->setDelegate(this);
    mTextField->setEditable(true);
    mTextField->setSelectable(true);
    mTextField->setDrawsBackground(true);
    mTextField->setBordered(false);
    mTextField->setBezeled(true);
    mTextField->setWraps(false);
    addSubview(mTextField.get());
    static const objc::SEL kChanged = objc::SelectorFromString("textDidChange:");
    // No sender is named, so a text change in any control arrives; textDidChange picks out those
    // of the current field.
    objc::NotificationCenter::defaultCenter()->addObserver(this, kChanged, appkit::kControlTextDidChangeNotification,
                                                           nullptr);
}

OXSecureField::~OXSecureField()
{
    // The notification centre and both fields know the wrapper by its address. These ties are cut
    // before the members go, since a field that someone else still holds would otherwise point to
    // a destroyed object.
    objc::NotificationCenter::defaultCenter()->removeObserver(this);
    mTextField->setDelegate(nullptr);
    if (mSecureField) mSecureField->setDelegate(nullptr);
    // A longer earlier value can leave its tail beyond the string's present end. Growing to the
    // capacity needs no new buffer and brings those bytes into the part that is wiped.
    mStringValueCache.resize(mStringValueCache.capacity());
    appkit::SecretText::Wipe(mStringValueCache);
}

// The new delegate is retained before the assignment lets go of the old one, so passing the same
// object again does not destroy it in between.
void OXSecureField::setDelegate(Object* delegate) { mDelegate = objc::Ref<Object>::Retain(delegate); }

// ---- Password mode

void OXSecureField::setSecure(BOOL flag)
{
    // Hiding a field and moving the focus can make the fields report, so the flag goes up before
    // the first of these steps and comes down after the last.
    mSwappingFields = true;
    // Focus and selection are answered for the current field, so both must be read before
    // mCurrentField moves.
    const bool wasFirstResponder = isFirstResponder();
    const Range kept = wasFirstResponder ? selectedRange() : Range{};
    if (flag) {
        bool made = false;
        if (!mSecureField) {
            // AppKit's defaults: only the frame and the text are taken over.
            mSecureField = OXNSSecureTextField::Make(mTextField->frame());
            mSecureField->setDelegate(this);
            // Tab goes on from the secure field to the view that followed the plain one. The link
            // is read once, when the secure field is made.
            mSecureField->setNextKeyView(mTextField->nextKeyView());
            addSubview(mSecureField.get());
            made = true;
        }
        // A repeated request for password mode must not copy the text again: the plain field would
        // overwrite what has been typed into the secure one since the swap.
        if (made || mCurrentField != mSecureField.get()) {
            mTextField->setHidden(true);
            mSecureField->setHidden(false);
            std::string text = mTextField->StringValue();
            mSecureField->SetSecret(text);
            appkit::SecretText::Wipe(text);
            mCurrentField = mSecureField.get();
        }
    } else if (mCurrentField != mTextField.get()) {
        mTextField->setHidden(false);
        mSecureField->setHidden(true);
        // The secret is copied into the plain field before it is emptied, because SecretView looks
        // into the secure field's own text.
        mTextField->SetStringValue(std::string(mSecureField->SecretView()));
        mSecureField->SetSecret({});
        mCurrentField = mTextField.get();
    }
    if (wasFirstResponder) {
        // The focus comes back before the selection, because setSelectedRange does nothing for a
        // field that is not being edited.
        if (appkit::Window* w = window()) w->makeFirstResponder(mCurrentField);
        setSelectedRange(kept);
    }
    mSwappingFields = false;
}

// ---- The current field

std::string OXSecureField::StringValue() const { return mCurrentField->StringValue(); }

void OXSecureField::SetStringValue(const std::string& value) { mCurrentField->SetStringValue(value); }

// The pointer leads into mStringValueCache and holds until the next call or the end of the
// wrapper; a caller who needs the text longer must copy it.
const char* OXSecureField::stringValue() const
{
    appkit::SecretText::Wipe(mStringValueCache);
    mStringValueCache = StringValue();
    return mStringValueCache.c_str();
}

bool OXSecureField::isEditable() const { return mCurrentField->isEditable(); }
const platform::text::Font* OXSecureField::font() const { return mCurrentField->font(); }
platform::quartz::Color OXSecureField::textColor() const { return mCurrentField->textColor(); }

objc::BOOL OXSecureField::isFirstResponder() const
{
    const appkit::Window* w = window();
    if (!w) return objc::NO;
    if (mCurrentField == mSecureField.get()) return mSecureField->IsEditing();
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    appkit::View* responder = w->FirstResponderView();
    // Two cases end here: no responder gives NO, the plain field itself gives YES.
    if (!responder || responder == mTextField.get()) return responder != nullptr;
    // A field editor (a text view) whose delegate is the plain field.
    return responder->respondsToSelector(kDelegate) &&
           objc::Send<Object*>(responder, kDelegate) == static_cast<Object*>(mTextField.get());
}

// For the plain field the window makes its shared editor if there is none yet. A result therefore
// does not show that the field is being edited, which is why selectedRange asks isFirstResponder
// as well.
objc::Object* OXSecureField::fieldEditor() const
{
    appkit::Window* w = window();
    if (!w) return nullptr;
    if (mCurrentField == mSecureField.get()) return mSecureField->secureEditor();
    return w->fieldEditor_forObject(true, mTextField.get());
}

appkit::Range OXSecureField::selectedRange() const
{
    if (mCurrentField == mSecureField.get()) return mSecureField->selectedRange();
    if (auto* editor = dynamic_cast<appkit::TextView*>(fieldEditor()); editor && isFirstResponder()) {
        const appkit::TextRange r = editor->selectedRange();
        return {static_cast<unsigned long>(r.location), static_cast<unsigned long>(r.length)};
    }
    // Outside editing, the shared editor may hold another field's text, so the plain field answers
    // for itself.
    return mTextField->selectedRange();
}

void OXSecureField::setSelectedRange(Range range)
{
    if (!isFirstResponder()) return;
    if (mCurrentField == mSecureField.get()) {
        mSecureField->setSelectedRange(range);  // limited to the text there
        return;
    }
    // The field editor limits the range to its text.
    if (auto* editor = dynamic_cast<appkit::TextView*>(fieldEditor())) {
        const long length = long(editor->Text().size());
        // The limits are applied while the values are still unsigned, so a huge location cannot
        // turn negative in the cast. With a text length of 5, {3, 10} becomes {3, 2} and {9, 1}
        // becomes {5, 0}, the end of the text.
        const long location = long(std::min<unsigned long>(range.location, static_cast<unsigned long>(length)));
        const long span = long(std::min<unsigned long>(range.length, static_cast<unsigned long>(length - location)));
        editor->setSelectedRange({location, span});
    }
}

// ---- Both fields

void OXSecureField::setEditable(BOOL flag)
{
    // The hidden field is set too, so that a later swap does not bring back an older state.
    mTextField->setEditable(flag);
    if (mSecureField) mSecureField->setEditable(flag);
}

void OXSecureField::setTextColor(platform::quartz::Color color)
{
    mTextField->setTextColor(color);
    if (mSecureField) mSecureField->setTextColor(color);
}

void OXSecureField::setBackgroundColor(platform::quartz::Color color)
{
    mTextField->setBackgroundColor(color);
    if (mSecureField) mSecureField->setBackgroundColor(color);
}

void OXSecureField::setAlignment(appkit::TextAlignment alignment)
{
    mTextField->setAlignment(alignment);
    if (mSecureField) mSecureField->setAlignment(alignment);
}

void OXSecureField::setBezeled(BOOL flag)
{
    mTextField->setBezeled(flag);
    if (mSecureField) mSecureField->setBezeled(flag);
}

// ---- The plain field

void OXSecureField::setFont(const platform::text::Font* font) { mTextField->setFont(font); }

void OXSecureField::addFontTrait(unsigned trait)
{
    objc::Ref<appkit::MutableAttributedString> value = mTextField->attributedStringValue();
    value->applyFontTraits(trait, {0, value->length()});
    // Empty text cannot take the trait, so the field's own font is converted instead. The field
    // must have a font at this point, as it is dereferenced.
    if (value->length() == 0) {
        mTextField->setFont(&platform::text::ConvertFontToHaveTrait(*mTextField->font(), trait));
        return;
    }
    mTextField->setAttributedStringValue(value.get());
}

void OXSecureField::addAttribute(int code) { ChangeAttribute(mTextField.get(), code, true); }
void OXSecureField::removeAttribute(int code) { ChangeAttribute(mTextField.get(), code, false); }

const appkit::AttributeValue* OXSecureField::attribute(const appkit::AttributeName& key) const
{
    if (mCurrentField->StringValue().empty()) return nullptr;
    // The font is not given out as an attribute; font() answers for it.
    if (key == appkit::NSFontAttributeName) return nullptr;
    return mCurrentField->TextAttributes()->Get(key);
}

void OXSecureField::SetFrameOfFields(Rect frame)
{
    setFrame(frame);
    // The wrapper moves within its parent while the fields stay at its origin and take the new
    // size, the hidden one included, so a swap needs no layout.
    const Rect inner = platform::quartz::MakeRect(0, 0, frame.size.width, frame.size.height);
    mTextField->setFrame(inner);
    if (mSecureField) mSecureField->setFrame(inner);
}

// ---- Reports

objc::BOOL OXSecureField::becomeFirstResponderToDelegate()
{
    static const objc::SEL kBecome = objc::SelectorFromString("becomeFirstResponderToDelegate");
    // NO goes back without asking the delegate while a swap runs or when the delegate fails the
    // check; otherwise the delegate's own answer is returned.
    if (mSwappingFields || !IsOXPaneControllerLike(mDelegate.get())) return objc::NO;
    return objc::Send<BOOL>(mDelegate.get(), kBecome);
}

objc::BOOL OXSecureField::resignFirstResponderToDelegate()
{
    static const objc::SEL kResign = objc::SelectorFromString("resignFirstResponderToDelegate");
    if (mSwappingFields || !IsOXPaneControllerLike(mDelegate.get())) return objc::NO;
    return objc::Send<BOOL>(mDelegate.get(), kResign);
}

void OXSecureField::textViewDidChangeSelection(Object* notification)
{
    static const objc::SEL kChanged = objc::SelectorFromString("textViewDidChangeSelection:");
    if (mSwappingFields || !mDelegate || !mDelegate->respondsToSelector(kChanged)) return;
    objc::Send<void>(mDelegate.get(), kChanged, notification);
}

// The user info names the editor that changed, and the editor's delegate is the field it works
// for. The report goes on if that field is the current one; typing in another field of the window
// stops here, as does a notification without an editor.
void OXSecureField::textDidChange(Object* notification)
{
    static const objc::SEL kChanged = objc::SelectorFromString("textDidChange:");
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    auto* note = dynamic_cast<objc::Notification*>(notification);
    if (!note || !note->userInfo() || !mDelegate) return;
    objc::Ref<objc::String> key = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSFieldEditor"));
    Object* editor = note->userInfo()->objectForKey(key.get());
    if (!editor || !editor->respondsToSelector(kDelegate)) return;
    if (objc::Send<Object*>(editor, kDelegate) != static_cast<Object*>(mCurrentField)) return;
    if (mDelegate->respondsToSelector(kChanged)) objc::Send<void>(mDelegate.get(), kChanged, notification);
}

// Messages sent by name find their methods through this table. The constructor registers
// "textDidChange:" as its observer selector, so the spelling there and here must stay the same.
OX_OBJC_DEFINE_CLASS(OXSecureField, "OXSecureField");
OX_OBJC_METHOD(OXSecureField, "delegate", &OXSecureField::delegate);
OX_OBJC_METHOD(OXSecureField, "setDelegate:", &OXSecureField::setDelegate);
OX_OBJC_METHOD(OXSecureField, "setSecure:", &OXSecureField::setSecure);
OX_OBJC_METHOD(OXSecureField, "secure", &OXSecureField::secure);
OX_OBJC_METHOD(OXSecureField, "stringValue", &OXSecureField::stringValue);
OX_OBJC_METHOD(OXSecureField, "setStringValue:", &OXSecureField::setStringValue);
OX_OBJC_METHOD(OXSecureField, "isFirstResponder", &OXSecureField::isFirstResponder);
OX_OBJC_METHOD(OXSecureField, "fieldEditor", &OXSecureField::fieldEditor);
OX_OBJC_METHOD(OXSecureField, "selectedRange", &OXSecureField::selectedRange);
OX_OBJC_METHOD(OXSecureField, "setSelectedRange:", &OXSecureField::setSelectedRange);
OX_OBJC_METHOD(OXSecureField, "setEditable:", &OXSecureField::setEditable);
OX_OBJC_METHOD(OXSecureField, "setBezeled:", &OXSecureField::setBezeled);
OX_OBJC_METHOD(OXSecureField, "addAttribute:", &OXSecureField::addAttribute);
OX_OBJC_METHOD(OXSecureField, "removeAttribute:", &OXSecureField::removeAttribute);
OX_OBJC_METHOD(OXSecureField, "addFontTrait:", &OXSecureField::addFontTrait);
OX_OBJC_METHOD(OXSecureField, "becomeFirstResponderToDelegate", &OXSecureField::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXSecureField, "resignFirstResponderToDelegate", &OXSecureField::resignFirstResponderToDelegate);
OX_OBJC_METHOD(OXSecureField, "textViewDidChangeSelection:", &OXSecureField::textViewDidChangeSelection);
OX_OBJC_METHOD(OXSecureField, "textDidChange:", &OXSecureField::textDidChange);
