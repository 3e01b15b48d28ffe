// Group boxes: a titled frame that groups other controls. GroupBox is the
// pane interface (caption and font) with the mouse rule; EditGroupBox
// draws the frame and title itself, two-toned when etched;
// AppearanceGroupBox embeds a Control Manager group box (OSGroupBox) as
// its worker. The live pane is the platform's, built by GroupBoxCreatePane;
// newGroupBox chooses between the other two.
#pragma once

#include <cstdint>

#include "controls/native/OSControl.h"
#include "core/util/FontStructure.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

class Graphics;

struct GroupBoxControl {
    RuntimeControl control;
    ObjFontStructure style;
    stringStorage* caption;  // held, with its '&' markers
};

struct GroupBox : SubPane {
    GroupBox(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}

    virtual string getCaption() = 0;
    virtual void setCaption(const string& caption) = 0;
    virtual void setFont(const FontStructure& font) = 0;

    // Without a MouseDown handler the click falls through; with one, a true
    // answer captures the mouse. A pane closed by the handler counts the
    // click as handled.
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool MouseDownFallsThrough() override { return true; }

    GroupBoxControl* mControl = nullptr;  // not counted; nil for a pane of newGroupBox
};

// The native group box inside an AppearanceGroupBox: it holds no children.
struct AppearanceGroupBox;
struct OSGroupBox : OSControl {
    OSGroupBox(const FontStructure& font, AppearanceGroupBox* owner, int panelIndex, Rect bounds,
               const string& title);
    SubPane* GetOwnerPane() override;
    bool CanContain(SubPane*, bool, bool) override { return false; }

    AppearanceGroupBox* mOwner;
};

struct AppearanceGroupBox : GroupBox {
    AppearanceGroupBox(SubPane* parent, int panelIndex, Rect bounds, const string& caption, const FontStructure& font);

    string getCaption() override { return mCaption; }
    // Stores the caption, gives the worker the caption without '&' markers, invalidates.
    void setCaption(const string& caption) override;
    void setFont(const FontStructure& font) override;
    // The worker takes the same place.
    void MovePane(const Rect& bounds, bool redraw) override;
    SubPane* GetWorkerPane() override { return mWorker; }
    void EnablePane(bool enable, bool redraw) override;

    OSGroupBox* mWorker;
    string mCaption;
};

struct EditGroupBox : GroupBox {
    EditGroupBox(SubPane* parent, int panelIndex, Rect bounds, const string& caption, const FontStructure& font);

    string getCaption() override { return mCaption; }
    void setCaption(const string& caption) override;
    void setFont(const FontStructure& font) override;
    void EnablePane(bool enable, bool redraw) override;
    // The frame with a gap for the title from left + 6 to left + w + 12,
    // the title at (left + 9, top + ascent); grey while disabled.
    void Redraw(Graphics* g) override;

    string mDisplayCaption;  // without '&' markers
    string mCaption;
    uint8_t mEtched = 1;
    FontStructure mFont;
};

// An AppearanceGroupBox when the Appearance Manager is there, else an EditGroupBox.
GroupBox* newGroupBox(SubPane* parent, int panelIndex, Rect bounds, const string& caption, const FontStructure& font);

ObjectDefinition* GroupBoxClass();

enum GroupBoxEventRow { kGroupMouseDown = 0, kGroupMouseDrag, kGroupMouseUp };
RuntimeCode GroupBoxEventCode(RuntimeControl* control, GroupBoxEventRow row);
