/*
 * Runs a text view that edits, selects, draws and undoes UTF-16 text. A key press becomes either a
 * command selector, which the delegate may take first, or typed text. Typing, deleting, cutting
 * and pasting meet in UserReplace, which asks the delegate, records an undo step, changes the
 * storage and sends the notifications. The storage reports its edits back to StorageEdited, which
 * updates the layouts, the selection offsets and the frame. Commands move the caret through
 * Select, and code that asks the layouts about lines or positions first gives them the current
 * container width.
 */
#include "platform/appkit/TextView.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/appkit/Beep.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/Timer.h"
#include "platform/appkit/TextBoundaries.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

namespace {

// AppKit's function-key characters.
constexpr char32_t kUpArrow = 0xF700, kDownArrow = 0xF701, kLeftArrow = 0xF702, kRightArrow = 0xF703;
constexpr char32_t kDeleteFunction = 0xF728, kHome = 0xF729, kEnd = 0xF72B, kPageUp = 0xF72C, kPageDown = 0xF72D;

// Key codes for events that carry no characters.
constexpr unsigned short kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126;
constexpr unsigned short kKeyBackspace = 51, kKeyForwardDelete = 117, kKeyHome = 115, kKeyEnd = 119;
constexpr unsigned short kKeyPageUp = 116, kKeyPageDown = 121, kKeyReturn = 36, kKeyEnter = 76, kKeyTab = 48;
constexpr unsigned short kKeyEscape = 53;

// Empty text gives 0, which CommandForKey takes as "no characters" and answers by key code
// instead. A surrogate pair is joined: 0xD83D 0xDE00 becomes 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. A lone surrogate comes back as it is.
char32_t FirstCodePoint(std::u16string_view s)
{
    if (s.empty()) return 0;
    if (s[0] >= 0xD800 && s[0] < 0xDC00 && s.size() > 1 && s[1] >= 0xDC00 && s[1] < 0xE000)
        return 0x10000 + ((char32_t(s[0]) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
    return s[0];
}

// The command of a key, nil for a key that types its characters.
const char* CommandForKey(char32_t c, unsigned short code, unsigned long flags)
{
    const bool shift = flags & kShiftKeyMask, option = flags & kAlternateKeyMask, command = flags & kCommandKeyMask;
    const auto pick = [shift](const char* plain, const char* extending) { return shift ? extending : plain; };
    // The key code counts only when the event has no characters, here and in the tests below, so a
    // character that arrives with an arrow's key code is still typed. Command is tested before
    // option and wins when both are held.
    if (c == kLeftArrow || (c == 0 && code == kKeyLeft)) {
        if (command) return pick("moveToBeginningOfLine:", "moveToBeginningOfLineAndModifySelection:");
        if (option) return pick("moveWordLeft:", "moveWordLeftAndModifySelection:");
        return pick("moveLeft:", "moveLeftAndModifySelection:");
    }
    if (c == kRightArrow || (c == 0 && code == kKeyRight)) {
        if (command) return pick("moveToEndOfLine:", "moveToEndOfLineAndModifySelection:");
        if (option) return pick("moveWordRight:", "moveWordRightAndModifySelection:");
        return pick("moveRight:", "moveRightAndModifySelection:");
    }
    if (c == kUpArrow || (c == 0 && code == kKeyUp)) {
        if (command) return pick("moveToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:");
        if (option) return pick("moveToBeginningOfParagraph:", "moveToBeginningOfParagraphAndModifySelection:");
        return pick("moveUp:", "moveUpAndModifySelection:");
    }
    if (c == kDownArrow || (c == 0 && code == kKeyDown)) {
        if (command) return pick("moveToEndOfDocument:", "moveToEndOfDocumentAndModifySelection:");
        if (option) return pick("moveToEndOfParagraph:", "moveToEndOfParagraphAndModifySelection:");
        return pick("moveDown:", "moveDownAndModifySelection:");
    }
    // Home and End move by line, with command by document.
    if (c == kHome || (c == 0 && code == kKeyHome)) {
        if (command) return pick("moveToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:");
        return pick("moveToBeginningOfLine:", "moveToBeginningOfLineAndModifySelection:");
    }
    if (c == kEnd || (c == 0 && code == kKeyEnd)) {
        if (command) return pick("moveToEndOfDocument:", "moveToEndOfDocumentAndModifySelection:");
        return pick("moveToEndOfLine:", "moveToEndOfLineAndModifySelection:");
    }
    if (c == kPageUp || (c == 0 && code == kKeyPageUp)) return pick("pageUp:", "pageUpAndModifySelection:");
    if (c == kPageDown || (c == 0 && code == kKeyPageDown)) return pick("pageDown:", "pageDownAndModifySelection:");
    if (c == 0x7F || c == 8 || (c == 0 && code == kKeyBackspace)) {
        if (command) return "deleteToBeginningOfLine:";
        return option ? "deleteWordBackward:" : "deleteBackward:";
    }
    if (c == kDeleteFunction || (c == 0 && code == kKeyForwardDelete)) {
        if (command) return "deleteToEndOfLine:";
        return option ? "deleteWordForward:" : "deleteForward:";
    }
    // This comes after the arrows and delete keys, which have command forms of their own, and
    // before Return, Tab and Escape, which therefore do nothing with command held. An unknown
    // shortcut answers "noop:" rather than nil, so that its letter is not typed into the text.
    if (command) {
        switch (c) {
        case 'a': case 'A': return "selectAll:";
        case 'c': case 'C': return "copy:";
        case 'x': case 'X': return "cut:";
        case 'v': case 'V': return "paste:";
        case 'z': return shift ? "redo:" : "undo:";
        case 'Z': return "redo:";
        default: return "noop:";
        }
    }
    // Character 3 is what the Enter key sends; it acts like Return.
    if (c == '\r' || c == '\n' || c == 3 || (c == 0 && (code == kKeyReturn || code == kKeyEnter))) return "insertNewline:";
    // Tested before plain Tab, since a Tab character with shift held would match that test too.
    if (c == 25 || (c == 9 && shift)) return "insertBacktab:";
    if (c == 9 || (c == 0 && code == kKeyTab)) return "insertTab:";
    if (c == 27 || (c == 0 && code == kKeyEscape)) return "cancelOperation:";
    // Other control characters and function keys type nothing.
    if (c < 0x20 || (c >= 0xF700 && c < 0xF900) || c == 0) return "noop:";
    return nullptr;
}

// Shared by all views and read when blinking starts, so a view that is already blinking keeps its
// old pace until it next starts. Zero or less gives a steady caret.
double gBlinkInterval = 0.5;

// The styled text last copied in this process, and the clipboard bytes it
// went out as: a paste of those same bytes into a rich-text view gets the
// styles back.
struct RichClip {
    // Empty until the first copy in this process, so paste tests it before use.
    objc::Ref<MutableAttributedString> text;
    // UTF-16 in big-endian order, exactly as put on the clipboard; paste compares it byte for byte
    // to tell whether the clipboard still holds this copy.
    std::string bytes;
};
// Built on first use and shared by all text views, so styles can pass from one view to another.
RichClip& LastRichClip()
{
    static RichClip clip;
    return clip;
}

} // namespace

// The blink timer's target: it holds the view without a reference (the
// timer holds the target), and the view lets go of it when it goes.
class TextView::BlinkTarget final : public objc::Object {
    OX_OBJC_CLASS(BlinkTarget, objc::Object)
public:
    explicit BlinkTarget(TextView* view) : view_(view) {}
    // A timer shot that arrives after StopBlinking finds no view and does nothing.
    void blink(objc::Object* timer)
    {
        if (view_) view_->blinkCaret(timer);
    }
    // Not retained. StopBlinking, which the view's destructor also calls, must clear it before the
    // view goes away.
    TextView* view_;
};

void TextView::SetCaretBlinkInterval(double seconds) { gBlinkInterval = seconds; }

objc::Ref<TextView> TextView::Make(Rect frame) { return objc::Ref<TextView>::Adopt(new TextView(frame)); }

// The layouts are built on *storage_, so storage_ has to be declared before layouts_ in the class.
// The typing attributes come from font_ and textColor_ and so are made once these are set.
TextView::TextView(Rect frame)
    : View(frame), storage_(TextStorage::Make()), layouts_(*storage_), font_(&look::DefaultControlFont())
{
    setFlipped(true);
    layouts_.SetDefaultFont(font_);
    layouts_.SetContainerWidth(ContainerWidth());
    // The handler holds a bare pointer to the view, so the destructor has to take it off again.
    storage_->setEditedHandler([this](TextRange edited, long delta) { StorageEdited(edited, delta); });
    typing_ = ViewAttributes();
}

// Other holders of the storage may keep it alive and go on editing it after the view is gone.
// Removing the handler keeps those edits from calling into a destroyed view.
TextView::~TextView()
{
    StopBlinking();
    storage_->setEditedHandler(nullptr);
}

// Stopping first means a second call leaves one timer running, not two. The caret shows at once,
// so a view that has just taken the focus doesn't wait half a period for it.
void TextView::StartBlinking()
{
    StopBlinking();
    caretOn_ = true;
    if (gBlinkInterval <= 0) return;
    objc::Ref<BlinkTarget> target = objc::MakeRef<BlinkTarget>(this);
    // Kept so that StopBlinking can reach the target and cut its link to the view; the timer has
    // its own hold on it.
    blinkTarget_ = objc::Ref<objc::Object>::Retain(target.get());
    blinkTimer_ = objc::Ref<objc::Object>::Retain(Timer::scheduledTimerWithTimeInterval(
        gBlinkInterval, target.get(), objc::SelectorFromString("blink:"), nullptr, true));
}

// May be called when nothing is blinking, since both pointers are tested. The target loses its
// view before the timer is invalidated, so neither can reach the view afterwards.
void TextView::StopBlinking()
{
    if (auto* target = static_cast<BlinkTarget*>(blinkTarget_.get())) target->view_ = nullptr;
    if (auto* timer = static_cast<Timer*>(blinkTimer_.get())) timer->invalidate();
    blinkTimer_ = nullptr;
    blinkTarget_ = nullptr;
}

void TextView::blinkCaret(objc::Object*)
{
    caretOn_ = !caretOn_;
    // With characters selected no caret is drawn, so the change of phase needs no redraw.
    if (selectedRange().length == 0) Redisplay();
}

// The view's own font and colour in a new dictionary: what typed text gets while there is no
// character to take attributes from.
AttributesRef TextView::ViewAttributes() const
{
    auto attributes = std::make_shared<AttributeDictionary>();
    attributes->Set(NSFontAttributeName, font_);
    attributes->Set(NSForegroundColorAttributeName, textColor_);
    return attributes;
}

// ---- Text

std::string TextView::TextUTF8() const { return Utf8FromUtf16(Text()); }

// The string is a copy made through UTF-8 and autoreleased; a caller that wants to keep it retains
// it.
objc::String* TextView::string() const
{
    objc::String* s = objc::String::FromUTF8(TextUTF8());
    if (s) s->autorelease();
    return s;
}

// A null string empties the view.
void TextView::setString(objc::String* text) { SetText(text ? Utf16FromUtf8(text->Text()) : std::u16string()); }

// Sets the text by program: the delegate is not asked, no text change is announced and it works on
// a view that isn't editable. Undo steps hold offsets into the old text, so they are dropped with
// it. The caret ends after the last character.
void TextView::SetText(std::u16string_view text)
{
    ReplaceCharacters({0, storage_->length()}, text);
    Select(storage_->length(), storage_->length());
    ClearUndo();
}

// An edit by program, which neither asks the delegate nor records an undo step. Callers wanting
// the delegate's say use shouldChangeTextInRange first and didChangeText afterwards.
void TextView::replaceCharactersInRange_withString(TextRange range, objc::String* text)
{
    ReplaceCharacters(range, text ? Utf16FromUtf8(text->Text()) : std::u16string());
}

// The range is cut to the text: {8, 5} in ten characters becomes {8, 2}, and a location past the
// end inserts at the end. The replacement and its attributes sit in one beginEditing/endEditing
// pair, so the storage gathers them into one report.
void TextView::ReplaceCharacters(TextRange range, std::u16string_view text)
{
    const long length = storage_->length();
    range.location = std::clamp(range.location, 0L, length);
    range.length = std::clamp(range.length, 0L, length - range.location);
    const bool wasEmpty = length == 0;
    const TextRange selection = selectedRange();
    storage_->beginEditing();
    storage_->replaceCharacters(range, text);
    // Text put into an empty storage takes the typing attributes.
    if (wasEmpty && !text.empty()) storage_->setAttributes(typing_, {range.location, long(text.size())});
    storage_->endEditing();
    const long delta = long(text.size()) - range.length;
    // A selection that ends at or before the replaced range stays where it is, so a caret exactly
    // at an insertion remains in front of the new text. One that overlaps the range collapses to a
    // caret behind the new text.
    if (selection.End() <= range.location)
        Select(anchor_, caret_);
    else if (selection.location >= range.End())
        Select(anchor_ + delta, caret_ + delta);
    else
        Select(range.location + long(text.size()), range.location + long(text.size()));
}

// Called by the storage after its edits, whoever made them, including code that edits the text
// storage directly. The layouts have to hear of the edit first, because sizeToFit measures them.
void TextView::StorageEdited(TextRange edited, long delta)
{
    layouts_.TextEdited(edited, delta);
    const long length = storage_->length();
    // The text may have become shorter than the old offsets. They are cut here directly and not
    // through Select, so this sends no selection notification.
    anchor_ = std::min(anchor_, length);
    caret_ = std::min(caret_, length);
    sizeToFit();
    Redisplay();
}

// ---- Appearance

void TextView::setFont(const text::Font* font)
{
    // A null font is ignored, so font_ stays usable by the layouts and by ViewAttributes.
    if (!font) return;
    font_ = font;
    layouts_.SetDefaultFont(font);
    // Covers the whole text, so fonts set earlier on single ranges are replaced.
    if (storage_->length()) storage_->addAttribute(NSFontAttributeName, font, {0, storage_->length()});
    UpdateTypingAttributes();
    Redisplay();
}

void TextView::setFont_range(const text::Font* font, TextRange range)
{
    if (!font) return;
    storage_->addAttribute(NSFontAttributeName, font, range);
    // The range may hold the character that typing takes its attributes from, so they are read
    // again.
    UpdateTypingAttributes();
}

void TextView::setTextColor(quartz::Color color)
{
    textColor_ = color;
    // As with the font, colours set earlier on single ranges are lost. Later text takes the new
    // colour through the typing attributes.
    if (storage_->length()) storage_->addAttribute(NSForegroundColorAttributeName, color, {0, storage_->length()});
    UpdateTypingAttributes();
    Redisplay();
}

void TextView::setTextColor_range(quartz::Color color, TextRange range)
{
    storage_->addAttribute(NSForegroundColorAttributeName, color, range);
    UpdateTypingAttributes();
}

void TextView::setBackgroundColor(quartz::Color color)
{
    background_ = color;
    Redisplay();
}

void TextView::setDrawsBackground(bool flag)
{
    drawsBackground_ = flag;
    Redisplay();
}

void TextView::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    layouts_.SetDefaultAlignment(alignment);
    // Paragraphs already in the text are changed through their attributes; the layouts' default
    // above serves text that has no alignment of its own.
    if (storage_->length()) storage_->setAlignment(alignment, {0, storage_->length()});
    Redisplay();
}

void TextView::setAlignment_range(TextAlignment alignment, TextRange range)
{
    // Alignment belongs to whole paragraphs.
    const std::u16string_view text = Text();
    const TextRange first = ParagraphRangeAt(text, range.location);
    const TextRange last = ParagraphRangeAt(text, range.End());
    // Runs from the start of the first paragraph touched to the end of the last, but no shorter
    // than the range asked for.
    storage_->setAlignment(alignment, {first.location, std::max(last.End(), range.End()) - first.location});
}

// The padding applies on both sides, so a view 200 wide with padding 5 lays its text out in 190. A
// negative padding counts as 0. The container width is derived from it and is refreshed at once.
void TextView::setLineFragmentPadding(double padding)
{
    padding_ = std::max(0.0, padding);
    layouts_.SetContainerWidth(ContainerWidth());
    Redisplay();
}

// Editing needs selection, so turning editing on turns selection on as well. Turning it off leaves
// the text selectable.
void TextView::setEditable(bool flag)
{
    editable_ = flag;
    if (flag) selectable_ = true;
    Redisplay();
}

// The other half of the rule in setEditable: a view that can't be selected can't be edited either.
void TextView::setSelectable(bool flag)
{
    selectable_ = flag;
    if (!flag) editable_ = false;
    Redisplay();
}

// The flag also changes the keys: Return, Tab, back-tab and Escape then report an end of editing
// to the delegate, and pasted line ends become spaces.
void TextView::setFieldEditor(bool flag)
{
    fieldEditor_ = flag;
    // A field editor keeps its text on one line that scrolls sideways.
    SetWrapsLines(!flag);
}

void TextView::SetWrapsLines(bool flag)
{
    layouts_.SetWraps(flag);
    // Wrapped lines fit the width, so an offset left over from the single-line mode would push
    // them out of sight.
    if (flag) scrollX_ = 0;
    Redisplay();
}

// Decides what the next typed character will look like. Select calls it when the selection moves,
// so the attributes follow the caret.
void TextView::UpdateTypingAttributes()
{
    const long length = storage_->length();
    if (length == 0) {
        typing_ = ViewAttributes();
        return;
    }
    // The character before the caret, or the first one at the start.
    const long at = std::clamp(std::min(anchor_, caret_) - 1, 0L, length - 1);
    TextRange run;
    typing_ = storage_->attributesAtIndex(at, &run);
}

// ---- Selection

TextRange TextView::selectedRange() const
{
    // The anchor may lie after the caret when a selection was made backwards. The range still runs
    // forwards: anchor 8 and caret 3 give {3, 5}.
    const long from = std::min(anchor_, caret_);
    return {from, std::max(anchor_, caret_) - from};
}

// Cuts the range to the text, then moves both ends to character unit boundaries so that neither
// falls inside a surrogate pair. In ten characters {7, 9} selects from 7 to 10. The caret ends at
// the far end of the range.
void TextView::setSelectedRange(TextRange range)
{
    const std::u16string_view text = Text();
    const long length = long(text.size());
    const long from = std::clamp(range.location, 0L, length);
    const long to = std::clamp(from + std::max(0L, range.length), from, length);
    // A negative value means that no column is remembered for moving up and down.
    goalX_ = -1;
    Select(SnapToUnitBoundary(text, from), SnapToUnitBoundary(text, to));
}

// The way selection changes are made outside StorageEdited: anchor is the end that stays, caret
// the end that moves. Both are cut to the text. A call that changes nothing returns early, with no
// notification and without ending a run of typing.
void TextView::Select(long anchor, long caret)
{
    const long length = storage_->length();
    anchor = std::clamp(anchor, 0L, length);
    caret = std::clamp(caret, 0L, length);
    if (anchor == anchor_ && caret == caret_) return;
    const TextRange before = selectedRange();
    anchor_ = anchor, caret_ = caret;
    // A caret that has just moved is shown at once, whatever phase the blinking was in.
    caretOn_ = true;
    // Moving the caret ends the current undo run, so typing elsewhere begins a new step.
    // UserReplace turns the flag on again after its own call.
    coalesce_ = false;
    UpdateTypingAttributes();
    KeepCaretVisible();
    Redisplay();
    // Swapping anchor and caret leaves the same characters selected and is not announced.
    if (!(selectedRange() == before)) SelectionChanged();
}

void TextView::SelectionChanged()
{
    Notify(kTextViewDidChangeSelectionNotification, "textViewDidChangeSelection:");
}

void TextView::selectAll(objc::Object*)
{
    if (selectable_) Select(0, storage_->length());
}

void TextView::MoveTo(long index, bool extend)
{
    // Moving without extending collapses a selection first.
    Select(extend ? anchor_ : index, index);
}

std::u16string TextView::SelectedText() const
{
    const TextRange r = selectedRange();
    return std::u16string(Text().substr(size_t(r.location), size_t(r.length)));
}

// ---- Editing

bool TextView::shouldChangeTextInRange_replacementString(TextRange range, objc::String* text)
{
    return ShouldChangeText(range, text ? Utf16FromUtf8(text->Text()) : std::u16string());
}

// Refuses when the view isn't editable, and otherwise permits the change unless the delegate
// implements the question and answers NO. The question comes before the change, so the range
// refers to the old text.
bool TextView::ShouldChangeText(TextRange range, std::u16string_view text)
{
    if (!editable_) return false;
    static const objc::SEL kShould = objc::SelectorFromString("textView:shouldChangeTextInRange:replacementString:");
    if (!delegate_ || !delegate_->respondsToSelector(kShould)) return true;
    objc::Ref<objc::String> replacement = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8(Utf8FromUtf16(text)));
    return objc::Send<objc::BOOL>(delegate_, kShould, static_cast<objc::Object*>(this), range,
                                  replacement.get()) != objc::NO;
}

void TextView::didChangeText() { Notify(kTextDidChangeNotification, "textDidChange:"); }

// Carries out one edit by the user and returns whether it took place. The delegate is asked about
// the change, then, for the first edit of a session, about beginning to edit; a NO to either
// leaves the text as it was. The undo step is recorded before the storage changes, and the change
// is announced last, when text, selection and typing attributes agree again.
bool TextView::UserReplace(TextRange range, std::u16string_view text, EditKind kind)
{
    // A view that can't be edited beeps, while a refusal by the delegate stays silent.
    if (!editable_) {
        NSBeep();
        return false;
    }
    if (!ShouldChangeText(range, text)) return false;
    // The delegate and the observers run arbitrary code and may drop the last other reference to
    // the view.
    objc::Ref<TextView> keep = objc::Ref<TextView>::Retain(this);
    if (!editing_) {
        static const objc::SEL kShouldBegin = objc::SelectorFromString("textShouldBeginEditing:");
        if (delegate_ && delegate_->respondsToSelector(kShouldBegin) &&
            objc::Send<objc::BOOL>(delegate_, kShouldBegin, static_cast<objc::Object*>(this)) == objc::NO)
            return false;
        // Set before the notification, so an edit made by its handler doesn't begin the session a
        // second time.
        editing_ = true;
        Notify(kTextDidBeginEditingNotification, "textDidBeginEditing:");
    }
    // Measured after the delegate calls above, since they may have changed the text.
    const long length = storage_->length();
    range.location = std::clamp(range.location, 0L, length);
    range.length = std::clamp(range.length, 0L, length - range.location);
    const TextRange selectionBefore = selectedRange();
    const bool joins = coalesce_;
    // A view showing bullets keeps no record of replaced text. Recording has to come before the
    // replacement, because the step copies the old characters out of the storage.
    if (!undoing_ && !bullets_) {
        coalesce_ = joins;
        RecordUndo(range, long(text.size()), kind, selectionBefore);
    }
    // A copy taken now, since moving the caret below makes typing_ follow the neighbouring
    // characters.
    const AttributesRef typing = typing_;
    storage_->beginEditing();
    storage_->replaceCharacters(range, text);
    // New text takes the typing attributes and not those of the text it replaced.
    if (!text.empty()) storage_->setAttributes(typing, {range.location, long(text.size())});
    storage_->endEditing();
    long end = range.location + long(text.size());
    // A lone high surrogate typed before a low one makes a pair with it: the
    // caret goes after the pair, never between its halves.
    if (SnapToUnitBoundary(Text(), end) != end) ++end;
    goalX_ = -1;
    Select(end, end);
    // Undoes what Select just did to the typing attributes. After the last bold character is
    // deleted, for example, the next one typed is still bold.
    typing_ = typing;
    // Has to follow Select, which clears the flag. Typing and deleting may be joined by the next
    // edit of their kind; other edits, such as a paste, stand alone.
    coalesce_ = kind != EditKind::Other && !undoing_;
    didChangeText();
    return true;
}

// Copies the characters with their attributes, one attribute run at a time. For {2, 6} over runs 0
// to 5 and 5 to 10 the pieces are 2 to 5 and 5 to 8.
objc::Ref<MutableAttributedString> TextView::Substring(TextRange range) const
{
    objc::Ref<MutableAttributedString> out = MutableAttributedString::Make();
    long at = range.location;
    while (at < range.End()) {
        TextRange run;
        const AttributesRef& attributes = storage_->attributesAtIndex(at, &run);
        // The step is at least one character long, so the loop moves on even if a run comes back
        // empty.
        const long end = std::min(range.End(), std::max(run.End(), at + 1));
        objc::Ref<MutableAttributedString> piece = MutableAttributedString::Make(
            std::u16string_view(storage_->string()).substr(size_t(at), size_t(end - at)), attributes);
        out->appendAttributedString(*piece);
        at = end;
    }
    return out;
}

// Must run before the storage changes, as it copies the characters that are about to go. A step
// holds the range the new text will cover, the old text for it and the selection from before. A
// joined edit keeps the first edit's selection, so undoing the run goes back to where it began.
void TextView::RecordUndo(TextRange range, long inserted, EditKind kind, TextRange selectionBefore)
{
    // A new edit makes the undone steps meaningless: their offsets belong to a text that will no
    // longer exist.
    redo_.clear();
    // A typed character after the last typed one, or a deletion just before
    // (or at) the last deleted place, joins the last step.
    if (coalesce_ && !undo_.empty() && undo_.back().kind == kind) {
        UndoStep& last = undo_.back();
        // Typing "a" at 5 gives the range {5, 1}; "b" at 6 meets its end and makes it {5, 2}, so
        // one undo removes both. Typing over a selection fails the length test and begins a step,
        // which further typing can then join.
        if (kind == EditKind::Typing && range.length == 0 && range.location == last.range.End()) {
            last.range.length += inserted;
            return;
        }
        if (kind == EditKind::Deleting && inserted == 0 && last.range.length == 0) {
            objc::Ref<MutableAttributedString> gone = Substring(range);
            // Deleting backwards. In "abc", removing "c" leaves a step at 2; removing "b" with {1,
            // 1} ends at 2, so its text goes in front to give "bc" and the step moves to 1.
            if (range.End() == last.range.location) {
                gone->appendAttributedString(*last.replaced);
                last.replaced = gone;
                last.range.location = range.location;
                return;
            }
            // Deleting forwards. The place stays the same while the following characters move up
            // to it, so each newly deleted piece goes behind the earlier ones.
            if (range.location == last.range.location) {
                last.replaced->appendAttributedString(*gone);
                return;
            }
        }
    }
    undo_.push_back({{range.location, inserted}, Substring(range), selectionBefore, kind});
}

// Serves both undo and redo: takes the last step off one list, applies it and puts its opposite on
// the other. Undoing "ab" typed at 5 replaces {5, 2} with nothing and leaves {5, 0} with the text
// "ab" for redo. Returns false when there is no step, the view isn't editable or the delegate
// refuses.
bool TextView::ApplyUndoStep(std::vector<UndoStep>& from, std::vector<UndoStep>& to)
{
    if (from.empty() || !editable_) return false;
    UndoStep step = std::move(from.back());
    from.pop_back();
    const TextRange range{step.range.location, std::min(step.range.length, storage_->length() - step.range.location)};
    const std::u16string replacement = step.replaced->string();
    if (!ShouldChangeText(range, replacement)) {
        // A refused step goes back on its list, so it can be tried again later.
        from.push_back(std::move(step));
        return false;
    }
    objc::Ref<TextView> keep = objc::Ref<TextView>::Retain(this);
    // Built before the storage changes, while the text about to be replaced and the present
    // selection can still be read.
    UndoStep back{{range.location, long(replacement.size())}, Substring(range), selectedRange(), EditKind::Other};
    storage_->beginEditing();
    storage_->replaceCharacters(range, *step.replaced);
    storage_->endEditing();
    // Puts back the selection that was in place before the step's edit.
    Select(step.selection.location, step.selection.End());
    to.push_back(std::move(back));
    // Typing after an undo begins a step of its own, even when the selection did not move.
    coalesce_ = false;
    didChangeText();
    return true;
}

void TextView::undo(objc::Object*)
{
    // Beeps for an empty history and also when the delegate refuses the step.
    if (!ApplyUndoStep(undo_, redo_)) NSBeep();
}

void TextView::redo(objc::Object*)
{
    if (!ApplyUndoStep(redo_, undo_)) NSBeep();
}

// Joining is switched off too, so the next edit begins a new step.
void TextView::ClearUndo()
{
    undo_.clear();
    redo_.clear();
    coalesce_ = false;
}

// Masks what the layouts show; the storage keeps the real text. While the mask is on, copy and cut
// beep and edits leave no undo steps, so older steps, whose offsets would no longer fit, are
// cleared.
void TextView::SetShowsBullets(bool flag)
{
    bullets_ = flag;
    layouts_.SetMaskCharacter(flag ? 0x2022 : 0);
    if (flag) ClearUndo();
    Redisplay();
}

// Acts only when the view sits in a clip view; elsewhere the frame belongs to the caller. The
// frame is never made smaller than the visible area, so the background and the clicks cover it.
void TextView::sizeToFit()
{
    if (!dynamic_cast<ClipView*>(superview())) return;
    const Size visible = superview()->frame().size;
    Rect f = frame();
    // With 250.3 of text, padding 5 and 200 visible, the width is 251 + 10 + 1 = 262. The extra
    // unit is the width drawRect gives the caret, which may stand after the last character.
    if (!layouts_.Wraps() && horizontallyResizable_)
        f.size.width = std::max(visible.width, std::ceil(layouts_.UsedWidth()) + 2 * padding_ + 1);
    else
        f.size.width = visible.width;
    // Set before the height is measured, because wrapped text changes height with the width.
    layouts_.SetContainerWidth(std::max(0.0, f.size.width - 2 * padding_));
    if (verticallyResizable_) f.size.height = std::max(visible.height, std::ceil(layouts_.TotalHeight()));
    // An unchanged size stops here, so ordinary typing within a line doesn't resize the view or
    // update the scroll view.
    if (f.size.width == frame().size.width && f.size.height == frame().size.height) return;
    setFrame(f);
    if (ScrollView* scroll = ScrollView::Enclosing(this)) scroll->reflectScrolledClipView(superview());
}

void TextView::insertText(objc::String* text)
{
    if (text) InsertText(Utf16FromUtf8(text->Text()));
}

void TextView::InsertText(std::u16string_view text) { UserReplace(selectedRange(), text, EditKind::Typing); }

// Deletes the selection if there is one and ignores the index then; otherwise deletes between the
// caret and the index, on whichever side it lies. Caret 5 and index 2 delete {2, 3}. At the edge
// of the text the two are equal and nothing happens, not even a beep.
void TextView::DeleteTowards(long index)
{
    TextRange range = selectedRange();
    if (range.length == 0) {
        const long from = std::min(index, caret_), to = std::max(index, caret_);
        range = {from, to - from};
    }
    if (range.length == 0) return;
    UserReplace(range, u"", EditKind::Deleting);
}

// ---- Commands

void TextView::moveLeft(objc::Object*)
{
    const TextRange r = selectedRange();
    // With a selection, the arrow moves to its left edge and no further.
    MoveTo(r.length ? r.location : PreviousCharacterBoundary(Text(), caret_), false);
    // Forgets the remembered column, so the next move up or down measures from the new place.
    goalX_ = -1;
}

void TextView::moveRight(objc::Object*)
{
    const TextRange r = selectedRange();
    MoveTo(r.length ? r.End() : NextCharacterBoundary(Text(), caret_), false);
    goalX_ = -1;
}

void TextView::moveLeftAndModifySelection(objc::Object*)
{
    // Starts from the caret, the moving end, so a selection can shrink and then grow on the other
    // side of its anchor.
    MoveTo(PreviousCharacterBoundary(Text(), caret_), true);
    goalX_ = -1;
}

void TextView::moveRightAndModifySelection(objc::Object*)
{
    MoveTo(NextCharacterBoundary(Text(), caret_), true);
    goalX_ = -1;
}

// Plain word moves start from the edge of the selection they head for, while the extending ones
// start from the caret.
void TextView::moveWordLeft(objc::Object*) { MoveTo(PreviousWordStart(Text(), selectedRange().location), false); }
void TextView::moveWordRight(objc::Object*) { MoveTo(NextWordEnd(Text(), selectedRange().End()), false); }
void TextView::moveWordLeftAndModifySelection(objc::Object*) { MoveTo(PreviousWordStart(Text(), caret_), true); }
void TextView::moveWordRightAndModifySelection(objc::Object*) { MoveTo(NextWordEnd(Text(), caret_), true); }

void TextView::moveToBeginningOfLine(objc::Object*)
{
    // Where a line begins depends on the wrapping, so the layouts need the present width before
    // they are asked. The other line commands do the same.
    layouts_.SetContainerWidth(ContainerWidth());
    MoveTo(layouts_.LineRangeAt(selectedRange().location).location, false);
}

void TextView::moveToEndOfLine(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    MoveTo(layouts_.LineRangeAt(selectedRange().End()).End(), false);
}

void TextView::moveToBeginningOfLineAndModifySelection(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    MoveTo(layouts_.LineRangeAt(caret_).location, true);
}

void TextView::moveToEndOfLineAndModifySelection(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    MoveTo(layouts_.LineRangeAt(caret_).End(), true);
}

void TextView::moveToBeginningOfParagraph(objc::Object*)
{
    MoveTo(ParagraphRangeAt(Text(), selectedRange().location).location, false);
}

void TextView::moveToEndOfParagraph(objc::Object*)
{
    MoveTo(layouts_.ParagraphContent(layouts_.ParagraphIndexOf(selectedRange().End())).End(), false);
}

void TextView::moveToBeginningOfParagraphAndModifySelection(objc::Object*)
{
    MoveTo(ParagraphRangeAt(Text(), caret_).location, true);
}

void TextView::moveToEndOfParagraphAndModifySelection(objc::Object*)
{
    MoveTo(layouts_.ParagraphContent(layouts_.ParagraphIndexOf(caret_)).End(), true);
}

void TextView::moveToBeginningOfDocument(objc::Object*) { MoveTo(0, false); }
void TextView::moveToEndOfDocument(objc::Object*) { MoveTo(storage_->length(), false); }
void TextView::moveToBeginningOfDocumentAndModifySelection(objc::Object*) { MoveTo(0, true); }
void TextView::moveToEndOfDocumentAndModifySelection(objc::Object*) { MoveTo(storage_->length(), true); }

// Moves to the line above at the remembered column, or at the caret's own x when none is
// remembered. A caret at x 120 that passes through a line only 40 wide thus returns to 120 on the
// next long line. Stored again after the move, the column lasts through repeated presses.
void TextView::moveUp(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    const long from = selectedRange().location;
    const double x = goalX_ >= 0 ? goalX_ : layouts_.CaretRect(from).origin.x;
    const long to = layouts_.IndexOnAdjacentLine(from, x, -1);
    // A negative answer means there is no line above; the caret then goes to the start of the
    // text.
    MoveTo(to < 0 ? 0 : to, false);
    goalX_ = x;
}

void TextView::moveDown(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    // Moving down starts from the end of the selection, where moving up starts from its beginning.
    const long from = selectedRange().End();
    const double x = goalX_ >= 0 ? goalX_ : layouts_.CaretRect(from).origin.x;
    const long to = layouts_.IndexOnAdjacentLine(from, x, 1);
    // Below the last line the caret goes to the end of the text.
    MoveTo(to < 0 ? storage_->length() : to, false);
    goalX_ = x;
}

void TextView::moveUpAndModifySelection(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    const double x = goalX_ >= 0 ? goalX_ : layouts_.CaretRect(caret_).origin.x;
    const long to = layouts_.IndexOnAdjacentLine(caret_, x, -1);
    // The anchor stays, so from the first line this selects back to the start of the text.
    MoveTo(to < 0 ? 0 : to, true);
    goalX_ = x;
}

void TextView::moveDownAndModifySelection(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    const double x = goalX_ >= 0 ? goalX_ : layouts_.CaretRect(caret_).origin.x;
    const long to = layouts_.IndexOnAdjacentLine(caret_, x, 1);
    MoveTo(to < 0 ? storage_->length() : to, true);
    goalX_ = x;
}

void TextView::pageUp(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    const Rect caret = layouts_.CaretRect(caret_);
    const double page = std::max(1.0, bounds().size.height - caret.size.height);
    MoveTo(caret.origin.y - page < 0 ? 0 : layouts_.CharacterIndexAt({caret.origin.x, caret.origin.y - page}), false);
}

void TextView::pageDown(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    const Rect caret = layouts_.CaretRect(caret_);
    const double page = std::max(1.0, bounds().size.height - caret.size.height);
    const double y = caret.origin.y + page;
    MoveTo(y >= layouts_.TotalHeight() ? storage_->length() : layouts_.CharacterIndexAt({caret.origin.x, y}), false);
}

void TextView::pageUpAndModifySelection(objc::Object*)
{
    // pageUp collapses the selection and loses the anchor, so it is saved first and the selection
    // is then stretched from it to the caret's new place. Observers may hear of both changes.
    const long anchor = anchor_;
    pageUp(nullptr);
    Select(anchor, caret_);
}

void TextView::pageDownAndModifySelection(objc::Object*)
{
    const long anchor = anchor_;
    pageDown(nullptr);
    Select(anchor, caret_);
}

// The targets of these deletions are measured from the caret; with a selection DeleteTowards
// removes that instead.
void TextView::deleteBackward(objc::Object*) { DeleteTowards(PreviousCharacterBoundary(Text(), caret_)); }
void TextView::deleteForward(objc::Object*) { DeleteTowards(NextCharacterBoundary(Text(), caret_)); }
void TextView::deleteWordBackward(objc::Object*) { DeleteTowards(PreviousWordStart(Text(), caret_)); }
void TextView::deleteWordForward(objc::Object*) { DeleteTowards(NextWordEnd(Text(), caret_)); }

void TextView::deleteToBeginningOfLine(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    // Deletes nothing when the caret already stands at the start of its line.
    DeleteTowards(layouts_.LineRangeAt(caret_).location);
}

void TextView::deleteToEndOfLine(objc::Object*)
{
    layouts_.SetContainerWidth(ContainerWidth());
    DeleteTowards(layouts_.LineRangeAt(caret_).End());
}

void TextView::insertNewline(objc::Object*)
{
    // In a field editor Return types nothing. The delegate learns of it through textDidEndEditing:
    // and reads the movement to decide what follows, as TextField does by sending its action.
    if (fieldEditor_) {
        EndEditing(kTextMovementReturn);
        return;
    }
    InsertText(u"\n");
}

void TextView::insertTab(objc::Object*)
{
    if (fieldEditor_) {
        EndEditing(kTextMovementTab);
        return;
    }
    InsertText(u"\t");
}

// Outside a field editor back-tab has no effect.
void TextView::insertBacktab(objc::Object*)
{
    if (fieldEditor_) EndEditing(kTextMovementBacktab);
}

void TextView::cancelOperation(objc::Object*)
{
    // The delegate decides what a cancel means; the text is not changed back here.
    if (fieldEditor_) EndEditing(kTextMovementCancel);
}

// Announces an end of editing unless the delegate objects, in which case it returns false and
// nothing has changed. It doesn't move the focus itself; that is left to whoever receives the
// notification.
bool TextView::EndEditing(TextMovement movement)
{
    static const objc::SEL kShouldEnd = objc::SelectorFromString("textShouldEndEditing:");
    if (delegate_ && delegate_->respondsToSelector(kShouldEnd) &&
        objc::Send<objc::BOOL>(delegate_, kShouldEnd, static_cast<objc::Object*>(this)) == objc::NO)
        return false;
    // Has to be set before the notification, since the delegate reads it through LastTextMovement
    // while handling it.
    movement_ = movement;
    // The next edit opens a new session and asks textShouldBeginEditing: again.
    editing_ = false;
    Notify(kTextDidEndEditingNotification, "textDidEndEditing:");
    return true;
}

void TextView::copy(objc::Object*)
{
    // Text shown as bullets is not given to the clipboard.
    if (bullets_) {
        NSBeep();
        return;
    }
    const std::u16string text = SelectedText();
    // Tested before the clipboard is cleared, so copying without a selection leaves its contents
    // alone.
    if (text.empty()) return;
    ClearCurrentScrap();
    std::string bytes = Utf16BigEndianBytes(text);
    PutScrapFlavor(kScrapFlavorUnicode, bytes);
    // Remembers the styles beside the very bytes that went out. The clipboard has its text by now,
    // so the bytes can be moved.
    LastRichClip() = {Substring(selectedRange()), std::move(bytes)};
}

void TextView::cut(objc::Object*)
{
    if (selectedRange().length == 0) return;
    if (!editable_ || bullets_) {
        NSBeep();
        return;
    }
    // The copy comes first, while the text is still there. If the delegate then refuses the
    // deletion, the clipboard has changed but the text has not.
    copy(nullptr);
    UserReplace(selectedRange(), u"");
}

// Takes the Unicode text from the scrap if there is any, otherwise the pasteboard's plain string,
// and does nothing when neither exists.
void TextView::paste(objc::Object*)
{
    std::u16string text;
    objc::Ref<MutableAttributedString> styled;
    if (const std::optional<std::string> utxt = GetScrapFlavor(kScrapFlavorUnicode)) {
        text = Utf16FromBigEndianBytes(*utxt);
        const RichClip& clip = LastRichClip();
        // The styles apply only while the clipboard still holds the same bytes as the last copy
        // here. Holding a reference keeps them alive even if a delegate called during the paste
        // copies something else.
        if (richText_ && !fieldEditor_ && clip.text && clip.bytes == *utxt) styled = clip.text;
    }
    else if (const std::optional<std::string> plain = Pasteboard::generalPasteboard()->stringForType(kStringPboardType))
        text = Utf16FromUtf8(*plain);
    else
        return;
    // A field editor holds one line: line ends become spaces.
    if (fieldEditor_)
        for (char16_t& c : text)
            if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029) c = u' ';
    // Noted before the replacement, which moves the caret behind the pasted text.
    const long at = selectedRange().location;
    if (!UserReplace(selectedRange(), text) || !styled) return;
    // The styles the text was copied with, run by run.
    storage_->beginEditing();
    // Runs count from the start of the copied text, so they are shifted by the place of the paste:
    // run {3, 4} pasted at 10 styles {13, 4}.
    for (long i = 0; i < styled->runCount(); ++i) {
        TextRange run;
        if (const AttributesRef* attributes = styled->runAt(i, &run))
            storage_->setAttributes(*attributes, {at + run.location, run.length});
    }
    storage_->endEditing();
    // UserReplace kept the typing attributes from before the paste; reading them again lets typing
    // go on in the style of the pasted text.
    UpdateTypingAttributes();
}

// Removes the selection without touching the clipboard. The underscore is there because delete is
// a C++ keyword; the selector is "delete:".
void TextView::delete_(objc::Object*)
{
    if (selectedRange().length) UserReplace(selectedRange(), u"");
}

// The delegate sees the command first and stops it by answering anything but NO. Otherwise the
// view sends the command to itself, or beeps if it has no method for it.
void TextView::doCommandBySelector(objc::SEL selector)
{
    static const objc::SEL kDoCommand = objc::SelectorFromString("textView:doCommandBySelector:");
    static const objc::SEL kNoop = objc::SelectorFromString("noop:");
    objc::Ref<TextView> keep = objc::Ref<TextView>::Retain(this);
    if (delegate_ && delegate_->respondsToSelector(kDoCommand) &&
        objc::Send<objc::BOOL>(delegate_, kDoCommand, static_cast<objc::Object*>(this), selector) != objc::NO)
        return;
    // Tested after the delegate was asked, so a delegate can still act on keys that mean nothing
    // to the view.
    if (selector == kNoop) return;
    if (respondsToSelector(selector))
        objc::Send<void>(static_cast<objc::Object*>(this), selector, static_cast<objc::Object*>(this));
    else
        NSBeep();
}

// ---- Geometry

double TextView::ContainerWidth() const { return std::max(0.0, bounds().size.width - 2 * padding_); }

// Where the layouts' origin lies in the view. Scrolled sideways by 30 with no padding, it is at x
// -30, left of the visible part.
Point TextView::TextOrigin() const { return {padding_ - scrollX_, 0}; }

long TextView::CharacterIndexAtPoint(Point local)
{
    layouts_.SetContainerWidth(ContainerWidth());
    const Point origin = TextOrigin();
    // From view to layout coordinates the origin is subtracted; CaretRect goes the other way and
    // adds it.
    return layouts_.CharacterIndexAt({local.x - origin.x, local.y - origin.y});
}

Rect TextView::CaretRect()
{
    layouts_.SetContainerWidth(ContainerWidth());
    Rect r = layouts_.CaretRect(caret_);
    const Point origin = TextOrigin();
    r.origin.x += origin.x, r.origin.y += origin.y;
    return r;
}

double TextView::TextHeight()
{
    layouts_.SetContainerWidth(ContainerWidth());
    return layouts_.TotalHeight();
}

// Inside a scroll view the caret is scrolled into sight there. Otherwise only a field editor on
// one line scrolls, by changing scrollX_, which TextOrigin then takes into account.
void TextView::KeepCaretVisible()
{
    if (ScrollView* scroll = ScrollView::Enclosing(this)) {
        Rect caret = CaretRect();
        // Asks for the width at which the caret is drawn.
        caret.size.width = 1;
        scroll->scrollRectToVisible(caret);
        return;
    }
    if (!fieldEditor_ || layouts_.Wraps()) return;
    layouts_.SetContainerWidth(ContainerWidth());
    const double width = ContainerWidth();
    const double x = layouts_.CaretRect(caret_).origin.x;
    const double used = layouts_.UsedWidth();
    // Text that fits is shown from its start, also after deletions have made it short enough.
    if (used <= width) {
        scrollX_ = 0;
        return;
    }
    // Past the right edge, the caret is brought just inside it: in a width of 100, x 180 gives an
    // offset of 81 and shows the caret at 99.
    if (x - scrollX_ > width) scrollX_ = x - width + 1;
    // Past the left edge, a third of the width is left in front of the caret, so moving left
    // doesn't scroll at every character. With width 99, x 50 gives an offset of 17.
    if (x < scrollX_) scrollX_ = std::max(0.0, x - width / 3);
    // Limits the offset to the text plus one unit, so that deleting near the end draws the text
    // back to the right. With 300 used and 100 wide the limit is 201.
    scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, used - width + 1));
}

// ---- Responder

bool TextView::becomeFirstResponder()
{
    // Also decides the colour of the selection and whether a caret is drawn.
    firstResponder_ = true;
    StartBlinking();
    // Taking the focus doesn't begin editing; the first edit does, in UserReplace.
    editing_ = false;
    Redisplay();
    return true;
}

bool TextView::resignFirstResponder()
{
    // A field editor's session ends with its focus, typed into or not.
    if (editing_ || fieldEditor_) {
        // Replaces a movement left from an earlier Return or Tab, so the delegate can tell that
        // the focus went elsewhere. TextField ends its editing on this value.
        movement_ = kTextMovementOther;
        editing_ = false;
        Notify(kTextDidEndEditingNotification, "textDidEndEditing:");
    }
    firstResponder_ = false;
    StopBlinking();
    Redisplay();
    return true;
}

// Turns the key into a command if it has one and types its characters otherwise. Without selection
// the event goes on to the base class.
void TextView::keyDown(Event* event)
{
    if (!event) return;
    if (!selectable_) {
        View::keyDown(event);
        return;
    }
    const std::u16string characters = Utf16FromUtf8(event->characters());
    const std::u16string plain = Utf16FromUtf8(event->charactersIgnoringModifiers());
    const unsigned long flags = event->modifierFlags();
    // With command held the character is taken without the modifiers' effect, so shortcuts are
    // matched by the key's plain letter. If there is none, the ordinary characters serve.
    const char32_t c = FirstCodePoint(flags & kCommandKeyMask && !plain.empty() ? plain : characters);
    if (const char* command = CommandForKey(c, event->keyCode(), flags)) {
        doCommandBySelector(objc::SelectorFromString(command));
        return;
    }
    // Inserts the whole string and not just the first code point, as one key press may deliver
    // several characters. A view that can't be edited beeps in UserReplace.
    InsertText(characters);
}

void TextView::mouseDown(Event* event)
{
    if (!event || !selectable_) return;
    // Takes the focus before the selection is placed, so handlers that run on the change of focus
    // can't undo the click's selection.
    if (Window* w = window(); w && w->FirstResponderView() != this) w->makeFirstResponder(this);
    const long at = CharacterIndexAtPoint(convertPointFromView(event->locationInWindow(), nullptr));
    const std::u16string_view text = Text();
    goalX_ = -1;
    tracking_ = true;
    // Three or more clicks take the paragraph. The unit clicked is kept in dragOrigin_, and a
    // following drag extends by units of the same kind.
    if (event->clickCount() >= 3) {
        granularity_ = Granularity::Paragraph;
        dragOrigin_ = ParagraphRangeAt(text, at);
        Select(dragOrigin_.location, dragOrigin_.End());
    } else if (event->clickCount() == 2) {
        granularity_ = Granularity::Word;
        dragOrigin_ = WordRangeAt(text, at);
        Select(dragOrigin_.location, dragOrigin_.End());
    } else {
        granularity_ = Granularity::Character;
        const bool extend = event->modifierFlags() & kShiftKeyMask;
        // With shift the old anchor stays and the selection stretches to the click; otherwise both
        // ends go to the click.
        Select(extend ? anchor_ : at, at);
        dragOrigin_ = {anchor_, 0};
    }
}

void TextView::mouseDragged(Event* event)
{
    // Ignores drags that did not begin with a mouseDown handled here.
    if (!event || !tracking_) return;
    const long at = CharacterIndexAtPoint(convertPointFromView(event->locationInWindow(), nullptr));
    const std::u16string_view text = Text();
    if (granularity_ == Granularity::Character) {
        Select(anchor_, at);
        return;
    }
    // Select scrolls the moving end into sight inside a scroll view.
    const TextRange unit = granularity_ == Granularity::Word ? WordRangeAt(text, at) : ParagraphRangeAt(text, at);
    // The unit first clicked stays selected on either side, with the anchor changing ends. From
    // the word {10, 5}, dragging back to {2, 4} selects from 15 to 2, and dragging on to {20, 3}
    // selects from 10 to 23.
    if (unit.location < dragOrigin_.location)
        Select(dragOrigin_.End(), unit.location);
    else
        Select(dragOrigin_.location, std::max(unit.End(), dragOrigin_.End()));
}

void TextView::mouseUp(Event* event)
{
    // The release may come at a point no drag event reported, so it is treated as a last drag
    // before tracking stops.
    if (tracking_ && event) mouseDragged(event);
    tracking_ = false;
}

// ---- Drawing

void TextView::drawRect(Rect dirty)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    // Without a current graphics context there is nothing to draw on.
    if (!cr) return;
    layouts_.SetContainerWidth(ContainerWidth());
    const Rect b = bounds();
    cairo_save(cr);
    if (drawsBackground_) {
        cairo_set_source_rgba(cr, background_.red, background_.green, background_.blue, background_.alpha);
        cairo_rectangle(cr, dirty.origin.x, dirty.origin.y, dirty.size.width, dirty.size.height);
        cairo_fill(cr);
    }
    // Text scrolled sideways extends beyond the view, so drawing from here on is clipped to the
    // bounds.
    cairo_rectangle(cr, 0, 0, b.size.width, b.size.height);
    cairo_clip(cr);
    const Point origin = TextOrigin();
    cairo_translate(cr, origin.x, origin.y);
    // The dirty area's upper and lower edges in layout coordinates, used to leave out rows outside
    // it.
    const double top = dirty.origin.y - origin.y, bottom = dirty.origin.y + dirty.size.height - origin.y;
    const TextRange selection = selectedRange();
    if (selection.length) {
        // The selection of a view that is not first responder shows in grey.
        const quartz::Color active = look::GetPalette().selection;
        const quartz::Color color = firstResponder_ ? active : quartz::Color{0.83, 0.83, 0.83, 1};
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
        for (const Rect& r : layouts_.RangeRects(selection))
            if (r.origin.y < bottom && r.origin.y + r.size.height > top)
                cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        // Paints the gathered rectangles in one fill, before the text is drawn so that it stays
        // readable on top.
        cairo_fill(cr);
    }
    layouts_.Draw(cr, top, bottom, textColor_);
    // The caret needs the focus, the lit blink phase, an editable view and an empty selection.
    if (firstResponder_ && caretOn_ && editable_ && selection.length == 0) {
        const Rect caret = layouts_.CaretRect(caret_);
        cairo_set_source_rgba(cr, textColor_.red, textColor_.green, textColor_.blue, 1);
        // Rounded down to a whole unit, so the one-unit line isn't spread over two columns at a
        // fractional position.
        cairo_rectangle(cr, std::floor(caret.origin.x), caret.origin.y, 1, caret.size.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void TextView::Redisplay()
{
    // Noted with the window again even when the flag is still set from
    // before the view was in a window.
    setNeedsDisplay(false);
    setNeedsDisplay(true);
}

// Tells the delegate first, if it implements the method, and then the observers of the
// notification centre. Either may release the view, so a reference is held until both are done.
void TextView::Notify(const char* name, const char* delegateSelector)
{
    objc::Ref<TextView> keep = objc::Ref<TextView>::Retain(this);
    objc::Ref<objc::Notification> note = objc::Ref<objc::Notification>::Adopt(new objc::Notification(name, this));
    const objc::SEL selector = objc::SelectorFromString(delegateSelector);
    if (delegate_ && delegate_->respondsToSelector(selector))
        objc::Send<void>(delegate_, selector, static_cast<objc::Object*>(note.get()));
    objc::NotificationCenter::defaultCenter()->postNotificationName(name, this);
}

} // namespace platform::appkit

using platform::appkit::TextView;
// Commands are found by these names: doCommandBySelector asks respondsToSelector and sends the
// selector. A selector that CommandForKey returns without an entry here would end in a beep, apart
// from "noop:", which is dropped earlier.
OX_OBJC_DEFINE_CLASS(TextView, "NSTextView");
OX_OBJC_METHOD(TextView, "textStorage", &TextView::textStorage);
OX_OBJC_METHOD(TextView, "string", &TextView::string);
OX_OBJC_METHOD(TextView, "setString:", &TextView::setString);
OX_OBJC_METHOD(TextView, "replaceCharactersInRange:withString:", &TextView::replaceCharactersInRange_withString);
OX_OBJC_METHOD(TextView, "isEditable", &TextView::isEditable);
OX_OBJC_METHOD(TextView, "setEditable:", &TextView::setEditable);
OX_OBJC_METHOD(TextView, "isSelectable", &TextView::isSelectable);
OX_OBJC_METHOD(TextView, "setSelectable:", &TextView::setSelectable);
OX_OBJC_METHOD(TextView, "isFieldEditor", &TextView::isFieldEditor);
OX_OBJC_METHOD(TextView, "setFieldEditor:", &TextView::setFieldEditor);
OX_OBJC_METHOD(TextView, "isRichText", &TextView::isRichText);
OX_OBJC_METHOD(TextView, "setRichText:", &TextView::setRichText);
OX_OBJC_METHOD(TextView, "importsGraphics", &TextView::importsGraphics);
OX_OBJC_METHOD(TextView, "setImportsGraphics:", &TextView::setImportsGraphics);
OX_OBJC_METHOD(TextView, "isContinuousSpellCheckingEnabled", &TextView::isContinuousSpellCheckingEnabled);
OX_OBJC_METHOD(TextView, "setContinuousSpellCheckingEnabled:", &TextView::setContinuousSpellCheckingEnabled);
OX_OBJC_METHOD(TextView, "drawsBackground", &TextView::drawsBackground);
OX_OBJC_METHOD(TextView, "setDrawsBackground:", &TextView::setDrawsBackground);
OX_OBJC_METHOD(TextView, "delegate", &TextView::delegate);
OX_OBJC_METHOD(TextView, "setDelegate:", &TextView::setDelegate);
OX_OBJC_METHOD(TextView, "selectedRange", &TextView::selectedRange);
OX_OBJC_METHOD(TextView, "setSelectedRange:", &TextView::setSelectedRange);
OX_OBJC_METHOD(TextView, "selectAll:", &TextView::selectAll);
OX_OBJC_METHOD(TextView, "shouldChangeTextInRange:replacementString:",
               &TextView::shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(TextView, "didChangeText", &TextView::didChangeText);
OX_OBJC_METHOD(TextView, "insertText:", &TextView::insertText);
OX_OBJC_METHOD(TextView, "moveLeft:", &TextView::moveLeft);
OX_OBJC_METHOD(TextView, "moveRight:", &TextView::moveRight);
OX_OBJC_METHOD(TextView, "moveUp:", &TextView::moveUp);
OX_OBJC_METHOD(TextView, "moveDown:", &TextView::moveDown);
OX_OBJC_METHOD(TextView, "moveWordLeft:", &TextView::moveWordLeft);
OX_OBJC_METHOD(TextView, "moveWordRight:", &TextView::moveWordRight);
OX_OBJC_METHOD(TextView, "moveToBeginningOfLine:", &TextView::moveToBeginningOfLine);
OX_OBJC_METHOD(TextView, "moveToEndOfLine:", &TextView::moveToEndOfLine);
OX_OBJC_METHOD(TextView, "moveToBeginningOfParagraph:", &TextView::moveToBeginningOfParagraph);
OX_OBJC_METHOD(TextView, "moveToEndOfParagraph:", &TextView::moveToEndOfParagraph);
OX_OBJC_METHOD(TextView, "moveToBeginningOfDocument:", &TextView::moveToBeginningOfDocument);
OX_OBJC_METHOD(TextView, "moveToEndOfDocument:", &TextView::moveToEndOfDocument);
OX_OBJC_METHOD(TextView, "moveLeftAndModifySelection:", &TextView::moveLeftAndModifySelection);
OX_OBJC_METHOD(TextView, "moveRightAndModifySelection:", &TextView::moveRightAndModifySelection);
OX_OBJC_METHOD(TextView, "moveUpAndModifySelection:", &TextView::moveUpAndModifySelection);
OX_OBJC_METHOD(TextView, "moveDownAndModifySelection:", &TextView::moveDownAndModifySelection);
OX_OBJC_METHOD(TextView, "moveWordLeftAndModifySelection:", &TextView::moveWordLeftAndModifySelection);
OX_OBJC_METHOD(TextView, "moveWordRightAndModifySelection:", &TextView::moveWordRightAndModifySelection);
OX_OBJC_METHOD(TextView, "moveToBeginningOfLineAndModifySelection:",
               &TextView::moveToBeginningOfLineAndModifySelection);
OX_OBJC_METHOD(TextView, "moveToEndOfLineAndModifySelection:", &TextView::moveToEndOfLineAndModifySelection);
OX_OBJC_METHOD(TextView, "moveToBeginningOfParagraphAndModifySelection:",
               &TextView::moveToBeginningOfParagraphAndModifySelection);
OX_OBJC_METHOD(TextView, "moveToEndOfParagraphAndModifySelection:",
               &TextView::moveToEndOfParagraphAndModifySelection);
OX_OBJC_METHOD(TextView, "moveToBeginningOfDocumentAndModifySelection:",
               &TextView::moveToBeginningOfDocumentAndModifySelection);
OX_OBJC_METHOD(TextView, "moveToEndOfDocumentAndModifySelection:",
               &TextView::moveToEndOfDocumentAndModifySelection);
OX_OBJC_METHOD(TextView, "pageUp:", &TextView::pageUp);
OX_OBJC_METHOD(TextView, "pageDown:", &TextView::pageDown);
OX_OBJC_METHOD(TextView, "pageUpAndModifySelection:", &TextView::pageUpAndModifySelection);
OX_OBJC_METHOD(TextView, "pageDownAndModifySelection:", &TextView::pageDownAndModifySelection);
OX_OBJC_METHOD(TextView, "deleteBackward:", &TextView::deleteBackward);
OX_OBJC_METHOD(TextView, "deleteForward:", &TextView::deleteForward);
OX_OBJC_METHOD(TextView, "deleteWordBackward:", &TextView::deleteWordBackward);
OX_OBJC_METHOD(TextView, "deleteWordForward:", &TextView::deleteWordForward);
OX_OBJC_METHOD(TextView, "deleteToBeginningOfLine:", &TextView::deleteToBeginningOfLine);
OX_OBJC_METHOD(TextView, "deleteToEndOfLine:", &TextView::deleteToEndOfLine);
OX_OBJC_METHOD(TextView, "insertNewline:", &TextView::insertNewline);
OX_OBJC_METHOD(TextView, "insertTab:", &TextView::insertTab);
OX_OBJC_METHOD(TextView, "insertBacktab:", &TextView::insertBacktab);
OX_OBJC_METHOD(TextView, "cancelOperation:", &TextView::cancelOperation);
OX_OBJC_METHOD(TextView, "cut:", &TextView::cut);
OX_OBJC_METHOD(TextView, "copy:", &TextView::copy);
OX_OBJC_METHOD(TextView, "paste:", &TextView::paste);
OX_OBJC_METHOD(TextView, "delete:", &TextView::delete_);
OX_OBJC_METHOD(TextView, "undo:", &TextView::undo);
OX_OBJC_METHOD(TextView, "redo:", &TextView::redo);
OX_OBJC_METHOD(TextView, "sizeToFit", &TextView::sizeToFit);
OX_OBJC_METHOD(TextView, "isHorizontallyResizable", &TextView::isHorizontallyResizable);
OX_OBJC_METHOD(TextView, "setHorizontallyResizable:", &TextView::setHorizontallyResizable);
OX_OBJC_METHOD(TextView, "isVerticallyResizable", &TextView::isVerticallyResizable);
OX_OBJC_METHOD(TextView, "setVerticallyResizable:", &TextView::setVerticallyResizable);
OX_OBJC_METHOD(TextView, "blinkCaret:", &TextView::blinkCaret);
using TextViewBlinkTarget = TextView::BlinkTarget;
// The timer sends "blink:" to this class by name, so the class and its method have to be
// registered for the caret to blink.
OX_OBJC_DEFINE_CLASS(TextViewBlinkTarget, "OXTextViewBlinkTarget");
OX_OBJC_METHOD(TextViewBlinkTarget, "blink:", &TextViewBlinkTarget::blink);
