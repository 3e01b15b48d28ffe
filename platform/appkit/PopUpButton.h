// Pop-up buttons ("NSPopUpButton"): a button whose menu holds its rows
// (titled items, separators, items with tags and attributed titles) and
// shows the selected one. A mouse-down opens the menu (MenuTracking.h) with
// the selected row over the button; choosing a row selects it and sends
// the action; dismissing changes nothing. A pull-down button shows its
// title instead of a selection and never selects. While it is first
// responder, Space, Return and the arrows open the menu too.
#pragma once

#include <string>

#include "platform/appkit/Button.h"
#include "platform/appkit/Menu.h"

namespace platform::appkit {

class PopUpButton : public Button {
    OX_OBJC_CLASS(PopUpButton, Button)
public:
    // "initWithFrame:pullsDown:"; one reference for the caller.
    static objc::Ref<PopUpButton> Make(Rect frame, bool pullsDown);

    Menu* menu() const { return menu_.get(); }
    // Another's menu is shown as it is: the button marks no selection in it.
    void setMenu(Menu* menu);
    bool pullsDown() const { return pullsDown_; }
    void setPullsDown(bool flag);

    // ---- Rows
    void addItemWithTitle(const char* title);
    // An index outside 0 .. count appends.
    void insertItemWithTitle_atIndex(const char* title, long index);
    // Nothing for an index outside the rows.
    void removeItemAtIndex(long index);
    void removeAllItems();
    long numberOfItems() const { return menu_->numberOfItems(); }
    // nullptr outside the rows.
    MenuItem* itemAtIndex(long index) const { return menu_->itemAtIndex(index); }
    // "" outside the rows.
    const char* itemTitleAtIndex(long index) const;
    long indexOfItem(MenuItem* item) const { return menu_->indexOfItem(item); }
    MenuItem* lastItem() const { return itemAtIndex(numberOfItems() - 1); }

    // ---- Selection: -1 none. Selecting -1 clears it; an index outside the
    // rows changes nothing. A row removed takes its selection with it.
    long indexOfSelectedItem() const;
    MenuItem* selectedItem() const { return selected_.get(); }
    void selectItemAtIndex(long index);
    void selectItem(MenuItem* item);
    const char* titleOfSelectedItem() const;
    // The value is the selected index.
    double doubleValue() const override { return double(indexOfSelectedItem()); }
    void setDoubleValue(double value) override;

    // Opens the menu as a click does and answers whether a row was chosen.
    bool PopUp();

    void mouseDown(Event* event) override;
    void keyDown(Event* event) override;
    void drawRect(Rect dirty) override;
    bool IsInsideForTracking(Point local) const override { return true; }
    void performClick(objc::Object* sender) override { PopUp(); }

    // Where the face and the arrows are drawn.
    Rect FaceRect() const;

protected:
    PopUpButton(Rect frame, bool pullsDown);
    ~PopUpButton() override;

private:
    objc::Ref<Menu> menu_;
    objc::Ref<MenuItem> selected_;
    bool pullsDown_;
    bool ownsMenu_ = true;
};

} // namespace platform::appkit
