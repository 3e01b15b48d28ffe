/*
 * Extends a text field with a list of values, an arrow that opens them as a menu, and completion
 * while typing. The values and their case-folded copies sit in two vectors that must change
 * together, since an index found in one is used in the other. A choice in the menu goes through
 * ChooseItem, which selects the item and then posts the notification. For typed text, the
 * should-change callback first notes whether text is being inserted, and textDidChange then uses
 * that note once to decide on completion.
 */
#include "platform/appkit/ComboBox.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <utility>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

namespace {

constexpr double kArrowWidth = 18;

} // namespace

// Folds unit by unit and keeps the length, so an offset into the folded text is valid in the
// original. Surrogates stay as they are, and simple folding leaves "ß" alone instead of making it
// "ss".
std::u16string FoldCase(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded)
        if (c >= 0x80 ? !U16_IS_SURROGATE(c) : (c >= 'A' && c <= 'Z'))
            c = c < 0x80 ? char16_t(c + 32) : char16_t(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    return folded;
}

objc::Ref<ComboBox> ComboBox::Make(Rect frame) { return objc::Ref<ComboBox>::Adopt(new ComboBox(frame)); }

ComboBox::ComboBox(Rect frame) : TextField(frame)
{
    setEditable(true);
    setBezeled(true);
}

ComboBox::~ComboBox() = default;

void ComboBox::addItemWithObjectValue(const char* value) { insertItemWithObjectValue_atIndex(value, numberOfItems()); }

void ComboBox::insertItemWithObjectValue_atIndex(const char* value, long index)
{
    // An index out of range appends.
    if (index < 0 || index > numberOfItems()) index = numberOfItems();
    const std::string text = value ? value : "";
    values_.insert(values_.begin() + index, text);
    folded_.insert(folded_.begin() + index, FoldCase(Utf16FromUtf8(text)));
    // Keeps the selection on the same value: with item 2 selected, inserting at 1 makes it 3. No
    // selection, -1, is below any index here and stays.
    if (selected_ >= index) ++selected_;
}

void ComboBox::removeItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    values_.erase(values_.begin() + index);
    folded_.erase(folded_.begin() + index);
    // Removing the selected item clears the selection but leaves the field's text; removing an
    // earlier one moves the selection down by one.
    if (selected_ == index) selected_ = -1;
    else if (selected_ > index) --selected_;
}

void ComboBox::removeAllItems()
{
    values_.clear();
    folded_.clear();
    selected_ = -1;
}

const char* ComboBox::itemObjectValueAtIndex(long index) const
{
    // The pointer leads into the stored string, so it must not be kept across changes to the list.
    return index >= 0 && index < numberOfItems() ? values_[size_t(index)].c_str() : "";
}

// Selects and shows the value without posting the selection notification; ChooseItem adds that. An
// index out of range clears the selection and leaves the text.
void ComboBox::selectItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) {
        selected_ = -1;
        return;
    }
    selected_ = index;
    const std::string& value = values_[size_t(index)];
    if (TextView* editor = currentEditor()) {
        // Shown in the editor with everything selected, as a choice is.
        objc::Object* delegate = editor->delegate();
        // While the delegate is detached, nothing the editor reports about this replacement
        // reaches it, so the choice is not handled as typing. It is put back only after selectAll,
        // which covers the change of selection too.
        editor->setDelegate(nullptr);
        editor->SetText(Utf16FromUtf8(value));
        editor->selectAll(nullptr);
        editor->setDelegate(delegate);
    } else {
        setStringValue(value.c_str());
    }
    setNeedsDisplay(true);
}

void ComboBox::deselectItemAtIndex(long index)
{
    if (index == selected_) selected_ = -1;
}

long ComboBox::IndexOfCompletion(std::u16string_view prefix) const
{
    // An empty prefix would match the first item.
    if (prefix.empty()) return -1;
    const std::u16string wanted = FoldCase(prefix);
    // The first match in list order wins: with "Apple" and "Apricot", "AP" finds 0 and "apr" finds
    // 1. A value equal to the prefix matches as well.
    for (size_t i = 0; i < folded_.size(); ++i)
        if (folded_[i].size() >= wanted.size() && std::u16string_view(folded_[i]).substr(0, wanted.size()) == wanted)
            return long(i);
    return -1;
}

void ComboBox::ChooseItem(long index)
{
    // An observer of the notification may drop the last reference to this object. The selection is
    // set first, so observers read the new one.
    objc::Ref<ComboBox> keep = objc::Ref<ComboBox>::Retain(this);
    selectItemAtIndex(index);
    objc::NotificationCenter::defaultCenter()->postNotificationName(kComboBoxSelectionDidChangeNotification, this);
}

// True only when an item was chosen; a missing window, a disabled field, an empty list or a
// dismissed menu gives false.
bool ComboBox::PopUpList()
{
    Window* w = window();
    if (!w || !isEnabled() || values_.empty()) return false;
    objc::Ref<ComboBox> keep = objc::Ref<ComboBox>::Retain(this);
    objc::Ref<Menu> list = objc::Ref<Menu>::Adopt(new Menu(""));
    // The items carry no action, and AppKit's automatic enabling greys out such items.
    list->setAutoenablesItems(false);
    for (size_t i = 0; i < values_.size(); ++i) {
        auto item = objc::Ref<MenuItem>::Adopt(new MenuItem(values_[i].c_str(), nullptr, ""));
        item->setState(long(i) == selected_ ? 1 : 0);
        // One item for each value, in order, so the menu's index of the chosen item is also its
        // index in values_.
        list->addItem(item.get());
    }
    // The list opens below the field, its left edge on the field's.
    const Rect b = bounds();
    // The field's lower edge is its largest y when flipped, and 0 when not.
    const Point base = convertPointToView({0, isFlipped() ? b.MaxY() : 0}, nullptr);
    const Point content = w->contentOriginOnScreen();
    // Window coordinates rise from the bottom, while the menu's place is counted down from the
    // content's top: with a height of 300, a base y of 40 becomes 260.
    MenuItem* chosen = TrackMenu(list.get(), {content.x + base.x, content.y + (w->contentSize().height - base.y)});
    if (!chosen) return false;
    ChooseItem(list->indexOfItem(chosen));
    return true;
}

Rect ComboBox::ArrowRect() const
{
    const Rect b = bounds();
    // A field 100 wide has its arrow at 82; one narrower than the arrow gives it the whole width.
    return quartz::MakeRect(std::max(0.0, b.size.width - kArrowWidth), 0, std::min(kArrowWidth, b.size.width),
                            b.size.height);
}

Rect ComboBox::TextRect() const
{
    Rect r = TextField::TextRect();
    // Keeps the text from running under the arrow.
    r.size.width = std::max(0.0, r.size.width - kArrowWidth);
    return r;
}

objc::BOOL ComboBox::textView_shouldChangeTextInRange_replacementString(objc::Object*, TextRange,
                                                                        objc::String* replacement)
{
    // Runs before the change is made. A deletion has an empty replacement and so doesn't count as
    // typing; the change itself is always allowed.
    typing_ = replacement && !replacement->Text().empty();
    return objc::YES;
}

void ComboBox::mouseDown(Event* event)
{
    if (event && isEnabled()) {
        const Point local = convertPointFromView(event->locationInWindow(), nullptr);
        const Rect arrow = ArrowRect();
        // Only x is tested, as the arrow fills the field's height. With the focus taken first, a
        // choice can be shown selected in the editor.
        if (local.x >= arrow.MinX() && local.x < arrow.MaxX()) {
            // The field takes the focus (and its editor) before the list opens.
            if (Window* w = window(); w && !currentEditor()) w->makeFirstResponder(this);
            PopUpList();
            return;
        }
    }
    TextField::mouseDown(event);
}

void ComboBox::drawRect(Rect dirty)
{
    // The field goes first, so that the arrow's face lies over it.
    TextField::drawRect(dirty);
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const Rect arrow = ArrowRect();
    const unsigned state = isEnabled() ? look::kNormal : look::kDisabled;
    cairo_save(cr);
    look::DrawFace(cr, quartz::MakeRect(arrow.MinX(), arrow.MinY(), arrow.size.width, arrow.size.height), 0, state);
    const look::Color mark = look::TextColor(state);
    cairo_set_source_rgba(cr, mark.red, mark.green, mark.blue, mark.alpha);
    const double cx = arrow.MinX() + arrow.size.width / 2, cy = arrow.MinY() + arrow.size.height / 2;
    // A triangle 8 wide and 5 high around the arrow's centre: for a field of 100 by 22 the centre
    // is (91, 11) and the corners are (87, 9), (95, 9) and (91, 14).
    cairo_move_to(cr, cx - 4, cy - 2);
    cairo_line_to(cr, cx + 4, cy - 2);
    cairo_line_to(cr, cx, cy + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ComboBox::textDidChange(objc::Object* notification)
{
    TextView* editor = currentEditor();
    if (!editor) return;
    objc::Ref<ComboBox> keep = objc::Ref<ComboBox>::Retain(this);
    const long length = long(editor->Text().size());
    // Cleared even when nothing is completed, so a later change can't pass as typed on an old
    // note.
    const bool typed = std::exchange(typing_, false);
    const TextRange selection = editor->selectedRange();
    // Typing at the end completes; deleting, or typing inside, does not.
    if (completes_ && !completing_ && typed && selection.length == 0 && selection.location == length) {
        const long found = IndexOfCompletion(editor->Text());
        if (found >= 0) {
            const std::u16string value = Utf16FromUtf8(values_[size_t(found)]);
            if (long(value.size()) > length) {
                // Set around the edit, so that a textDidChange it brings about doesn't complete
                // again.
                completing_ = true;
                // Only the missing end is inserted, so the typed letters keep their case: "ap"
                // with "Apple" in the list becomes "apple". The range {2, 3} then selects "ple",
                // and the next typed letter replaces it.
                editor->ReplaceCharacters({length, 0}, std::u16string_view(value).substr(size_t(length)));
                editor->setSelectedRange({length, long(value.size()) - length});
                completing_ = false;
            }
        }
    }
    // Called last, so the base class sees the completed text.
    TextField::textDidChange(notification);
}

objc::BOOL ComboBox::textView_doCommandBySelector(objc::Object*, objc::SEL command)
{
    static const objc::SEL kMoveDown = objc::SelectorFromString("moveDown:");
    // Other commands are left to the editor. Moving down counts as handled even when no list
    // opens, so the editor doesn't act on it as well.
    if (command != kMoveDown) return objc::NO;
    PopUpList();
    return objc::YES;
}

OX_OBJC_DEFINE_CLASS(ComboBox, "NSComboBox");
// Each colon in a selector stands for one argument, so the string and the method's parameters must
// change together.
OX_OBJC_METHOD(ComboBox, "addItemWithObjectValue:", &ComboBox::addItemWithObjectValue);
OX_OBJC_METHOD(ComboBox, "insertItemWithObjectValue:atIndex:", &ComboBox::insertItemWithObjectValue_atIndex);
OX_OBJC_METHOD(ComboBox, "removeItemAtIndex:", &ComboBox::removeItemAtIndex);
OX_OBJC_METHOD(ComboBox, "removeAllItems", &ComboBox::removeAllItems);
OX_OBJC_METHOD(ComboBox, "numberOfItems", &ComboBox::numberOfItems);
OX_OBJC_METHOD(ComboBox, "itemObjectValueAtIndex:", &ComboBox::itemObjectValueAtIndex);
OX_OBJC_METHOD(ComboBox, "indexOfSelectedItem", &ComboBox::indexOfSelectedItem);
OX_OBJC_METHOD(ComboBox, "selectItemAtIndex:", &ComboBox::selectItemAtIndex);
OX_OBJC_METHOD(ComboBox, "deselectItemAtIndex:", &ComboBox::deselectItemAtIndex);
OX_OBJC_METHOD(ComboBox, "completes", &ComboBox::completes);
OX_OBJC_METHOD(ComboBox, "setCompletes:", &ComboBox::setCompletes);
OX_OBJC_METHOD(ComboBox, "numberOfVisibleItems", &ComboBox::numberOfVisibleItems);
OX_OBJC_METHOD(ComboBox, "setNumberOfVisibleItems:", &ComboBox::setNumberOfVisibleItems);
OX_OBJC_METHOD(ComboBox, "textDidChange:", &ComboBox::textDidChange);
OX_OBJC_METHOD(ComboBox, "textView:shouldChangeTextInRange:replacementString:",
               &ComboBox::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(ComboBox, "textView:doCommandBySelector:", &ComboBox::textView_doCommandBySelector);

} // namespace platform::appkit
