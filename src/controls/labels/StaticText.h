// Labels: the StaticText language object and its panes. StaticText keeps
// the label's properties, raises its mouse and AcceleratorKey events and
// binds to a data control by name; StaticTextGeneric draws the label
// itself (caption without mnemonic markers, font, colour, alignment, lines
// cut at line ends or wrapped, dimmed while inactive or disabled). The
// platform label derives from StaticTextGeneric and lets its text field draw.
#pragma once

#include <cstdint>

#include "controls/DataAware.h"
#include "core/util/FontStructure.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

class Graphics;

struct StaticTextControl {
    RuntimeControl control;
    ObjFontStructure font;
    stringStorage* text;       // Text and Caption; held
    int16_t textAlign;         // 0 AlignLeft, 1 AlignCenter, 2 AlignRight
    uint32_t textColor;        // 0x00RRGGBB
    uint8_t multiLine;
    uint8_t mouseDown;         // the last MouseDown answered true
    uint8_t selectable;
    uint8_t transparent;
    stringStorage* dataSource; // held
    stringStorage* dataField;  // held
};

struct StaticText : SubPane, DataAwareClass {
    StaticText(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}
    ~StaticText() override;

    // The platform label, or the drawn one without a platform layer.
    static StaticText* New(SubPane* parent, int panelIndex, Rect bounds);

    // ---- Operations after the SubPane slots
    // Raises AcceleratorKey when there is an owning control and the pane is enabled.
    virtual void HandleAcceleratorKeyEvent();
    // Binds as a static text (kind 1) to the data control named by the data
    // source name; the old binding goes first.
    void InitializeBinding() override;
    void RemoveBinding() override;
    virtual void SetAlignment(short alignment) { mAlignment = alignment; }
    virtual void SetCaption(const string& caption) { mCaption = caption; }
    virtual void SetFont(const FontStructure* font) { mFont = *font; }
    virtual void SetMultiline(bool multiline) { mMultiline = multiline; }
    virtual void SetTextColor(long color) { mTextColor = uint32_t(color); }
    virtual void SetSelectable(bool selectable) { mSelectable = selectable; }
    virtual bool GetSelectable() { return mSelectable; }
    virtual void SetTransparent(bool transparent) { mTransparent = transparent; }
    virtual bool GetTransparent() { return mTransparent; }

    // ---- SubPane overrides
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    // ascent + (pane height − font height) ÷ 2 in the pane's font.
    bool GetBaseline(int& baseline) override;
    bool UpdateBounds(Rect* r) override
    {
        *r = mBounds;
        return true;
    }
    void ResizePane(const Rect* bounds, bool redraw) override { SubPane::ResizePane(bounds, redraw); }
    void Activate() override { SubPane::Activate(); }
    void Deactivate() override { SubPane::Deactivate(); }
    bool MouseDownFallsThrough() override { return true; }

    // The baseline as GetBaseline computes it, measured on the context.
    int BaselineWith(Graphics* g);

    StaticTextControl* mControl = nullptr;  // not counted
    string mCaption;
    int16_t mAlignment = 0;
    uint32_t mTextColor = 0;
    uint8_t mMultiline = 0;
    uint8_t mSelectable = 0;
    uint8_t mTransparent = 1;
    FontStructure mFont;
};

struct StaticTextGeneric : StaticText {
    StaticTextGeneric(SubPane* parent, int panelIndex, Rect bounds) : StaticText(parent, panelIndex, bounds) {}

    void Redraw(Graphics* g) override { GenericDraw(g, mBounds); }
    // Each stores and invalidates; the caption and the colour only when
    // they change.
    void SetCaption(const string& caption) override;
    void SetFont(const FontStructure* font) override;
    void SetMultiline(bool multiline) override;
    void SetAlignment(short alignment) override;
    void SetTextColor(long color) override;
    void Activate() override;
    void Deactivate() override;
    void MovePane(const Rect& bounds, bool redraw) override { SubPane::MovePane(bounds, redraw); }
    void ResizePane(const Rect* bounds, bool redraw) override { SubPane::ResizePane(bounds, redraw); }

    // Draws the label into the rectangle, clipped to it.
    void GenericDraw(Graphics* g, const Rect& r);
    // The text from the baseline y: wrapped when multiline, else one line
    // per CR, LF or CR LF, each advancing y by font height plus leading.
    void DoDrawing(Graphics* g, const string& text, int y, const Rect& r);
};

// Draws one line at the alignment: left, centred (rounded toward zero) or
// against the right edge, its width rounded up.
void DrawStaticTextLine(StaticText* pane, Graphics* g, const Rect& r, int y, const string& line, int alignment);
// The 16-bit colour a label draws in: the packed colour widened, and
// dimmed to (c + 0x18000) ÷ 4 per channel when not active and enabled.
struct RGBColor;
RGBColor StaticTextColor(uint32_t packed, bool dimmed);

ObjectDefinition* StaticTextClass();

// A key with the option modifier that no pane took: raises AcceleratorKey on
// the first enabled, visible label of the window (in the pane tree's order)
// whose caption's mnemonic is the key, compared without case; false when
// there is none.
bool RaiseLabelAccelerator(Window* window, unsigned char key);

// The events of StaticText, by row.
enum StaticTextEventRow { kStaticAcceleratorKey = 0, kStaticMouseDown, kStaticMouseDrag, kStaticMouseUp };
RuntimeCode StaticTextEventCode(RuntimeControl* control, StaticTextEventRow row);
