// Combo boxes ("NSComboBox"): a text field, edited in the window's field
// editor, with an arrow at its right that opens a list of values below it
// (a pop-up window of the server, tracked as menus are: MenuTracking.h).
// Choosing a value puts it in the text and posts
// NSComboBoxSelectionDidChangeNotification; typing posts
// NSControlTextDidChangeNotification. Selecting a value from code posts
// nothing. The down arrow in the editor opens the list too.
//
// With completes set, typing at the end of the text completes it with the
// first value (in list order) that begins with the typed text, ignoring
// case: the rest of that value is added and selected, so typing on
// replaces it. Deleting never completes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit/TextField.h"

namespace platform::appkit {

inline constexpr const char* kComboBoxSelectionDidChangeNotification = "NSComboBoxSelectionDidChangeNotification";

class ComboBox : public TextField {
    OX_OBJC_CLASS(ComboBox, TextField)
public:
    // An editable, bordered combo box without values; one reference for the caller.
    static objc::Ref<ComboBox> Make(Rect frame);

    // ---- Values
    void addItemWithObjectValue(const char* value);
    // An index outside 0 .. count appends.
    void insertItemWithObjectValue_atIndex(const char* value, long index);
    // Nothing outside the values; the selection follows its value.
    void removeItemAtIndex(long index);
    void removeAllItems();
    long numberOfItems() const { return long(values_.size()); }
    // "" outside the values.
    const char* itemObjectValueAtIndex(long index) const;

    // ---- Selection of a value: -1 none. Selecting puts the value in the
    // text; an index outside the values clears the selection.
    long indexOfSelectedItem() const { return selected_; }
    void selectItemAtIndex(long index);
    void deselectItemAtIndex(long index);

    bool completes() const { return completes_; }
    void setCompletes(bool flag) { completes_ = flag; }
    // The first value that begins with the text, ignoring case; -1 for none
    // (and for an empty text).
    long IndexOfCompletion(std::u16string_view prefix) const;

    // ---- The list: opens below the field with the selected value
    // highlighted; a person's choice selects it (as above, with the
    // notification). True when a value was chosen.
    bool PopUpList();
    long numberOfVisibleItems() const { return visibleItems_; }
    void setNumberOfVisibleItems(long count) { visibleItems_ = count > 0 ? count : 1; }
    // The arrow's place in the bounds.
    Rect ArrowRect() const;

    Rect TextRect() const override;
    void mouseDown(Event* event) override;
    void drawRect(Rect dirty) override;
    // As the field editor's delegate: completion, then the text notification.
    void textDidChange(objc::Object* notification);
    // Whether the coming change is typed text (a completion may follow).
    objc::BOOL textView_shouldChangeTextInRange_replacementString(objc::Object* textView, TextRange range,
                                                                  objc::String* replacement);
    // The editor's down arrow opens the list.
    objc::BOOL textView_doCommandBySelector(objc::Object* textView, objc::SEL command);

protected:
    explicit ComboBox(Rect frame);
    ~ComboBox() override;
    // A value the person chose in the list.
    void ChooseItem(long index);

private:
    std::vector<std::string> values_;
    std::vector<std::u16string> folded_;  // each value case-folded, for completion
    long selected_ = -1;
    long visibleItems_ = 5;
    bool typing_ = false;  // the change under way puts text in
    bool completes_ = false;
    bool completing_ = false;
};

// A UTF-16 text case-folded unit by unit (simple folding), for comparisons
// that ignore case.
std::u16string FoldCase(std::u16string_view text);

} // namespace platform::appkit
