// A pane that drives a list of its own (the self-drawn combo box's drop-down
// list): the list tells it of selection changes, of losing the focus and of
// each key before the list's own handling. Set on the list pane by the
// driver, which outlives neither the list nor its own use of it.
#pragma once

struct RuntimeListbox;

class ListboxDriver {
public:
    // After the selection changed, before the list's Change event.
    virtual void DrivenListSelChanged(RuntimeListbox* list) = 0;
    // After the list lost the focus and fired its LostFocus event.
    virtual void DrivenListLostFocus(RuntimeListbox* list) = 0;
    // A key reached the list; true: handled, the list does nothing more.
    virtual bool DrivenListKeyDown(RuntimeListbox* list, unsigned char key, unsigned char keyCode, short modifiers) = 0;

protected:
    ~ListboxDriver() = default;
};
