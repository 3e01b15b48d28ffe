// A window written the way compiled code writes one, through the public
// entry points only: a Window subclass whose Paint draws a title, the dots
// the mouse left and the text typed; MouseDown and MouseDrag leave dots,
// KeyDown types (Backspace takes a character back), and closing the window
// quits. Beside them, controls: a default push button "Clear" (Return)
// that takes the dots away, a cancel button "Close" (Escape) that closes
// the window, a check box that shows or hides the dots and three radio
// buttons that choose their colour, and a styled, multi-line edit field to
// type notes in (its first word bold, one word red). Below the drawing, in a group box, a
// label and three shapes (a bevelled rectangle, an oval and a line); along
// the bottom a slider drives a progress bar, a scroll bar reports where
// it stands, and below them a password field shows bullets and a date
// field takes digits in the shape its mask gives. Under them a tab panel
// shows a push button on its first page and a check box on its second,
// and a canvas paints a row of squares (a double click on it darkens
// them). A menu bar (File with Clear Dots and Quit, Edit with the
// standard items) and a contextual menu on the window (Clear Dots, Bigger
// Dots) act on the dots. A toolbar above it all (Clear, a Dots toggle, a
// Size drop-down, Close), a popup menu of dot sizes and a combo box that
// completes colour names act on them too.
//
// On an X desktop (DISPLAY set) it is a real window: click, drag and type
// in it, then close it. Headless (no DISPLAY, or OMBRIX_DISPLAY=headless),
// or with the argument "script" on a desktop, it plays a person's clicks,
// drag, keys, controls and menu choices to the same handlers, writes what
// the window shows after each step as window-1.png ... window-8.png beside
// the program (through DrawInto), and quits.
#include <ombrix/application.h>
#include <ombrix/buttons.h>
#include <ombrix/canvas.h>
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/editfield.h>
#include <ombrix/valuecontrols.h>
#include <ombrix/exceptions.h>
#include <ombrix/graphics.h>
#include <ombrix/menus.h>
#include <ombrix/objects.h>
#include <ombrix/panels.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/popups.h>
#include <ombrix/strings.h>
#include <ombrix/toolbar.h>
#include <ombrix/windows.h>

#include "ExampleWindows.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// The Window events in the order the class declares them.
enum {
    kLayout = 0, kOpen = 4, kClose = 5, kKeyDown = 7, kPaint = 12, kMouseDown = 13, kMouseDrag = 14,
    kConstructContextualMenu = 27, kContextualMenuAction = 28
};

constexpr int32_t kWidth = 540, kHeight = 542;
constexpr int32_t kStripTop = 260;  // the group box of the label and shapes
// The value controls' strip below the drawing.
constexpr int32_t kControlsTop = 340;
// The tab panel and the canvas below them.
constexpr int32_t kPagesTop = 436;
constexpr int32_t kPanelLeft = 420;  // the controls' column

struct Dot {
    int32_t x, y;
};
std::vector<Dot> gDots;
int32_t gDotSize = 10;
std::string gTyped;
RuntimeObject* gWindow = nullptr;
bool gScripted = false;
bool gShowDots = true;
uint32_t gDotColour = 0xC8553D;

// The controls' events: Control's three, RectControl's twelve, then the
// five every button class declares.
constexpr const char* kButtonEvents[] = {"Action", "MouseDown", "MouseUp", "GotFocus", "LostFocus"};
constexpr int32_t kButtonEventBase = 15, kButtonEventCount = 20;
enum { kCreateControls = 1, kButtonAction = kButtonEventBase };
RuntimeClass *gClearButton = nullptr, *gCloseButton = nullptr, *gDotsBox = nullptr, *gColourRadio = nullptr;
RuntimeObject *gClear = nullptr, *gClose = nullptr, *gDotsBoxControl = nullptr, *gRadios[3] = {};
RuntimeClass* gNoteClass = nullptr;
RuntimeObject* gNote = nullptr;
// The value controls: the slider's events follow RectControl's, as do the
// progress bar's.
constexpr const char* kScrollerEvents[] = {"ValueChanged", "GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp"};
constexpr const char* kProgressEvents[] = {"MouseDown", "MouseDrag", "MouseUp"};
RuntimeClass *gLabelClass = nullptr, *gGroupClass = nullptr, *gRectClass = nullptr, *gOvalClass = nullptr,
             *gLineClass = nullptr;
RuntimeClass *gSliderClass = nullptr, *gProgressClass = nullptr, *gScrollBarClass = nullptr;
RuntimeObject *gSlider = nullptr, *gProgress = nullptr;  // held by the window
// The tab panel (PagePanel's Change after RectControl's events, then
// TabPanel's five) and the canvas (its ten events after RectControl's).
constexpr const char* kTabPanelEvents[] = {"Change", "GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp"};
constexpr const char* kCanvasEvents[] = {"Paint",           "GotFocus",    "LostFocus", "MouseDown",  "MouseDrag",
                                         "MouseUp",         "EnableMenuItems", "DoubleClick", "Activate", "Deactivate"};
RuntimeClass *gPagesClass = nullptr, *gSketchClass = nullptr, *gPageButton = nullptr, *gPageBox = nullptr;
RuntimeObject* gPages = nullptr;  // held by the window
int gSketchShade = 0;

using example::MakeClass;

using example::Code;

void Text(RuntimeObject* g, const std::string& text, int32_t x, int32_t y)
{
    stringStorage* s = StringFromCString(text.c_str());
    RuntimeGraphicsDrawString(g, s, x, y, 0);
    RuntimeUnlockString(s);
}

// ---- The window's handlers ----

void WindowLayout(RuntimeObject* self)
{
    stringStorage* title = StringFromCString("Dots and keys");
    windowTitleSetter(self, 0, title);
    RuntimeUnlockString(title);
    windowPosSetter(self, 0, 120);
    windowPosSetter(self, 1, 120);
    windowPosSetter(self, 2, kWidth);
    windowPosSetter(self, 3, kHeight);
    WindowVisibleSetter(self, 0, 1);
}

// A control made now, on a page of the tab panel.
void AddToPage(RuntimeObject* self, RuntimeClass* cls, const char* name, int32_t page, int32_t left, int32_t top);

void WindowOpen(RuntimeObject* self)
{
    // The note's styles, once its pane exists: the first word bold, one word red.
    if (gNote) {
        editSelStartSetter(gNote, 0, 0);
        editSelLengthSetter(gNote, 0, 6);
        editSelBoldSetter(gNote, 0, true);
        editSelStartSetter(gNote, 0, 16);
        editSelLengthSetter(gNote, 0, 3);
        editSelTextColorSetter(gNote, 0, 0xC8553D);
        editSelStartSetter(gNote, 0, 24);
    }
    // The tabs, then a control on each of the first two pages.
    for (const char* tab : {"&Buttons", "&Options"}) {
        stringStorage* s = StringFromCString(tab);
        TabPanelAppendTab(gPages, s);
        RuntimeUnlockString(s);
    }
    AddToPage(self, gPageButton, "Hello", 1, 30, kPagesTop + 40);
    AddToPage(self, gPageBox, "Bold", 2, 30, kPagesTop + 42);
    std::printf("the window is open: click, drag and type in it, then close it\n");
}

void WindowClose(RuntimeObject*)
{
    std::printf("the window closed: %zu dots, typed \"%s\"\n", gDots.size(), gTyped.c_str());
    OX_ApplicationQuit(0);
}

void WindowPaint(RuntimeObject*, RuntimeObject* g)
{
    graphicsForeColorSetter(g, 0, 0xF4F1E8);
    RuntimeGraphicsFillRect(g, 0, 0, kWidth, kHeight);
    graphicsForeColorSetter(g, 0, 0x2B4C7E);
    RuntimeGraphicsFillRect(g, 0, 0, kWidth, 34);
    graphicsForeColorSetter(g, 0, 0xFFFFFF);
    graphicsBoldSetter(g, 0, true);
    graphicsTextSizeSetter(g, 0, 14);
    Text(g, "Click or drag to leave dots, type to write", 12, 22);
    graphicsForeColorSetter(g, 0, 0xE6E2D6);
    RuntimeGraphicsFillRect(g, kPanelLeft - 8, 34, kWidth - kPanelLeft + 8, kStripTop - 34);
    graphicsBoldSetter(g, 0, false);
    graphicsForeColorSetter(g, 0, gDotColour);
    if (gShowDots)
        for (const Dot& d : gDots) RuntimeGraphicsFillOval(g, d.x - gDotSize / 2, d.y - gDotSize / 2, gDotSize, gDotSize);
    graphicsForeColorSetter(g, 0, 0x202020);
    graphicsTextSizeSetter(g, 0, 13);
    Text(g, "Typed: " + gTyped + "_", 12, kStripTop - 14);
}

bool WindowMouseDown(RuntimeObject* self, int32_t x, int32_t y)
{
    if (x >= kPanelLeft - 8) return false;  // the controls' column
    gDots.push_back({x, y});
    formRefresh(self, false);
    return true;  // the drag and the mouse-up come here too
}

void WindowMouseDrag(RuntimeObject* self, int32_t x, int32_t y)
{
    const Dot& last = gDots.back();
    if ((x - last.x) * (x - last.x) + (y - last.y) * (y - last.y) < 64) return;
    gDots.push_back({x, y});
    formRefresh(self, false);
}

bool WindowKeyDown(RuntimeObject* self, stringStorage* key)
{
    const char* text = StringToCString(key);
    if (text[0] == 8 || text[0] == 127) {
        if (!gTyped.empty()) gTyped.pop_back();
    } else if (text[0] >= 32) {
        gTyped += text;
    } else {
        return false;
    }
    formRefresh(self, false);
    return true;
}

// ---- The controls ----

void ClearAction(RuntimeObject*)
{
    gDots.clear();
    formRefresh(gWindow, false);
}

void CloseAction(RuntimeObject*) { RuntimeCloseWindow(gWindow); }

void DotsAction(RuntimeObject* box)
{
    gShowDots = checkBoxValueGetter(box, 0);
    formRefresh(gWindow, false);
}

void SetDotColour(int which)
{
    static const uint32_t kColours[] = {0xC8553D, 0x2B6CB0, 0x2F855A};
    gDotColour = kColours[which];
    if (gWindow) formRefresh(gWindow, false);
}

void ColourAction(RuntimeObject* radio)
{
    for (int i = 0; i < 3; ++i)
        if (radio == gRadios[i]) SetDotColour(i);
}

RuntimeObject* AddControl(RuntimeObject* view, RuntimeClass* cls, const char* name, int32_t top, int32_t height)
{
    RuntimeObject* o = RuntimeNewObject(cls);
    for (auto [which, value] : {std::pair{0, kPanelLeft}, {1, top}, {2, kWidth - kPanelLeft - 12}, {3, height}})
        ctlPosSetter(o, which, value);
    ControlVisibleSetter(o, 0, true);
    controlEnabledSetter(o, 0, true);
    stringStorage* s = StringFromCString(name);
    WindowAddControl(view, s, o);
    RuntimeUnlockString(s);
    RuntimeUnlockObject(o);  // the window holds it
    return o;
}

void Caption(RuntimeObject* control, void (*setter)(RuntimeObject*, intptr_t, stringStorage*), const char* text)
{
    stringStorage* s = StringFromCString(text);
    setter(control, 0, s);
    RuntimeUnlockString(s);
}

// A slider drives the progress bar; the scroll bar reports.
void SliderValueChanged(RuntimeObject* slider)
{
    if (gProgress) progressValueSetter(gProgress, 0, scrollerPropGetter(slider, 1));
}

void ScrollBarValueChanged(RuntimeObject* bar) { std::printf("the scroll bar is at %d\n", scrollerPropGetter(bar, 1)); }

// A control along the bottom strip.
RuntimeObject* AddStripControl(RuntimeObject* view, RuntimeClass* cls, const char* name, int32_t left, int32_t top,
                               int32_t width, int32_t height)
{
    RuntimeObject* o = RuntimeNewObject(cls);
    for (auto [which, value] : {std::pair{0, left}, {1, top}, {2, width}, {3, height}}) ctlPosSetter(o, which, value);
    ControlVisibleSetter(o, 0, true);
    controlEnabledSetter(o, 0, true);
    stringStorage* s = StringFromCString(name);
    WindowAddControl(view, s, o);
    RuntimeUnlockString(s);
    RuntimeUnlockObject(o);  // the window holds it
    return o;
}

void AddValueControls(RuntimeObject* self)
{
    gSlider = AddStripControl(self, gSliderClass, "Amount", 12, kControlsTop + 8, 200, 23);
    scrollerPropSetter(gSlider, 2, 100);
    scrollerPropSetter(gSlider, 1, 30);
    scrollerPropSetter(gSlider, 4, 10);
    SliderLiveScrollSetter(gSlider, 0, true);
    SliderTickStyleSetter(gSlider, 0, 2);
    gProgress = AddStripControl(self, gProgressClass, "Progress", 232, kControlsTop + 12, 296, 16);
    progressMaximumSetter(gProgress, 0, 100);
    progressValueSetter(gProgress, 0, 30);
    RuntimeObject* bar = AddStripControl(self, gScrollBarClass, "Scroll", 12, kControlsTop + 40, 516, 15);
    scrollerPropSetter(bar, 2, 50);
    scrollerPropSetter(bar, 4, 10);
    ScrollerLiveScrollSetter(bar, 0, true);
}

// A group box holding a label and three shapes.
void AddPassiveControls(RuntimeObject* self)
{
    RuntimeObject* box = AddStripControl(self, gGroupClass, "Shapes", 12, kStripTop + 4, kWidth - 24, 70);
    Caption(box, groupCaptionSetter, "&Shapes");
    RuntimeObject* label = AddStripControl(self, gLabelClass, "Hint", 24, kStripTop + 30, 230, 20);
    Caption(label, staticCaptionSetter, "A label, a box and three shapes:");
    RuntimeObject* square = AddStripControl(self, gRectClass, "Square", 270, kStripTop + 26, 36, 36);
    paneIntSetter(square, kRectangleFillColorParam, 0x2B4C7E);
    paneIntSetter(square, kRectangleTopLeftColorParam, 0xFFFFFF);
    paneIntSetter(square, kRectangleBottomRightColorParam, 0x10203A);
    paneShortSetter(square, kRectangleBorderWidthParam, 2);
    RuntimeObject* dot = AddStripControl(self, gOvalClass, "Dot", 320, kStripTop + 26, 36, 36);
    paneIntSetter(dot, kOvalFillColorParam, 0xC8553D);
    paneIntSetter(dot, kOvalBorderColorParam, 0x6A2A1D);
    paneShortSetter(dot, kOvalBorderWidthParam, 1);
    RuntimeObject* stroke = AddStripControl(self, gLineClass, "Stroke", 0, 0, 0, 0);
    paneShortSetter(stroke, kLineBorderWidthParam, 3);
    paneIntSetter(stroke, kLineColorParam, 0x202020);
    linePosSetter(stroke, kLineX1Param, 372);
    linePosSetter(stroke, kLineY1Param, kStripTop + 28);
    linePosSetter(stroke, kLineX2Param, 420);
    linePosSetter(stroke, kLineY2Param, kStripTop + 60);
}

void PagesChange(RuntimeObject* panel) { std::printf("the tab panel shows tab %d\n", PagePanelValueGetter(panel, 0)); }
void HelloAction(RuntimeObject*) { std::printf("hello from the first page\n"); }
void BoldAction(RuntimeObject* box) { std::printf("the second page's box is %s\n", checkBoxValueGetter(box, 0) ? "on" : "off"); }

void SketchPaint(RuntimeObject*, RuntimeObject* g)
{
    static const uint32_t kShades[][4] = {{0xC8553D, 0xE09F3E, 0x2F855A, 0x2B6CB0}, {0x6A2A1D, 0x7A5220, 0x1B4D34, 0x183C63}};
    graphicsForeColorSetter(g, 0, 0xFFFFFF);
    RuntimeGraphicsFillRect(g, 0, 0, 204, 100);
    for (int i = 0; i < 4; ++i) {
        graphicsForeColorSetter(g, 0, kShades[gSketchShade][i]);
        RuntimeGraphicsFillRect(g, 12 + 48 * i, 30, 36, 36);
    }
    graphicsForeColorSetter(g, 0, 0x202020);
    Text(g, "A canvas: double-click it", 12, 20);
}

void SketchDoubleClick(RuntimeObject*, int32_t, int32_t)
{
    gSketchShade = 1 - gSketchShade;
    formRefresh(gWindow, false);
    std::printf("the canvas was double-clicked\n");
}

void AddToPage(RuntimeObject* self, RuntimeClass* cls, const char* name, int32_t page, int32_t left, int32_t top)
{
    RuntimeObject* o = AddStripControl(self, cls, name, left, top, 120, 22);
    Caption(o, cls == gPageButton ? pushButtonTitleSetter : checkBoxTitleSetter, cls == gPageButton ? "Hello" : "Bold");
    ControlParentSetter(o, 0, gPages);
    ControlTabPanelIndexSetter(o, 0, page);
}

// ---- The popup menu, the combo box and the toolbar

RuntimeClass *gSizePopupClass = nullptr, *gColourComboClass = nullptr, *gToolbarClass = nullptr;
RuntimeClass *gToolItemClass = nullptr, *gToolButtonClass = nullptr;
RuntimeObject *gSizePopup = nullptr, *gColourCombo = nullptr, *gDotsToggle = nullptr, *gClearTool = nullptr,
              *gCloseTool = nullptr;
constexpr int32_t kSizes[] = {6, 10, 18};
constexpr const char* kSizeNames[] = {"Small", "Medium", "Large"};
constexpr const char* kColourNames[] = {"Red", "Blue", "Green"};

void SetDotColour(int which);
extern RuntimeClass* gMenuItemClass;
RuntimeObject* AddMenuItem(RuntimeObject* parent, RuntimeClass* cls, const char* text, const char* name = nullptr,
                           const char* key = nullptr);
std::string ItemText(RuntimeObject* item);

void SizeChange(RuntimeObject* popup)
{
    const int32_t row = RuntimeComboBoxSelectionGetter(popup, 0);
    if (row >= 0 && row < 3) gDotSize = kSizes[row];
    if (gWindow) formRefresh(gWindow, false);
}

// A colour name typed (completed) or chosen in the combo box colours the dots.
void ColourTextChanged(RuntimeObject* combo)
{
    stringStorage* s = RuntimeComboBoxTextGetter(combo, 0);
    const std::string text = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    for (int i = 0; i < 3; ++i)
        if (strcasecmp(text.c_str(), kColourNames[i]) == 0) SetDotColour(i);
}

void ToolbarAction(RuntimeObject*, RuntimeObject* item)
{
    if (item == gClearTool) ClearAction(nullptr);
    if (item == gCloseTool) CloseAction(nullptr);
    if (item == gDotsToggle) {
        // The toggle flips after the Action: it shows the dots when it was not pushed.
        gShowDots = !ToolButtonPushedGetter(item, 0);
        checkBoxValueSetter(gDotsBoxControl, 0, gShowDots);
    }
}

void ToolbarDropDownMenuAction(RuntimeObject*, RuntimeObject*, RuntimeObject* hit)
{
    const std::string text = ItemText(hit);
    for (int i = 0; i < 3; ++i)
        if (text == kSizeNames[i]) RuntimeComboBoxSelectionSetter(gSizePopup, 0, i);
}

RuntimeObject* ToolButton(RuntimeObject* toolbar, int32_t style, const char* caption, const char* help = nullptr)
{
    RuntimeObject* b = RuntimeNewObject(gToolButtonClass);
    ToolButtonStyleSetter(b, 0, style);
    if (caption) Caption(b, ToolButtonCaptionSetter, caption);
    if (help) Caption(b, ToolItemHelpTagSetter, help);
    ToolbarAppendItem(toolbar, b);
    RuntimeUnlockObject(b);  // the toolbar holds it
    return b;
}

void AddChoiceControls(RuntimeObject* self)
{
    gSizePopup = AddControl(self, gSizePopupClass, "DotSize", 228, 20);
    for (const char* name : kSizeNames) {
        stringStorage* s = StringFromCString(name);
        RuntimeComboBoxAddRow(gSizePopup, s);
        RuntimeUnlockString(s);
    }
    RuntimeComboBoxSelectionSetter(gSizePopup, 0, 1);
    gColourCombo = AddStripControl(self, gColourComboClass, "ColourName", 430, kStripTop + 36, 90, 22);
    for (const char* name : kColourNames) {
        stringStorage* s = StringFromCString(name);
        RuntimeComboBoxAddRow(gColourCombo, s);
        RuntimeUnlockString(s);
    }
    RuntimeComboBoxAutoCompleteSetter(gColourCombo, 0, true);
    RuntimeObject* toolbar = AddStripControl(self, gToolbarClass, "Tools", 0, 0, kWidth, 30);
    gClearTool = ToolButton(toolbar, kToolStylePushButton, "Clear", "Takes the dots away");
    gDotsToggle = ToolButton(toolbar, kToolStyleToggleButton, "Hide dots", "Hides or shows the dots");
    ToolButton(toolbar, kToolStyleSeparator, nullptr);
    RuntimeObject* size = ToolButton(toolbar, kToolStyleDropDown, "Dot size");
    RuntimeObject* menu = RuntimeNewObject(gMenuItemClass);
    for (const char* name : kSizeNames) AddMenuItem(menu, gMenuItemClass, name);
    ToolButtonDropDownMenuSetter(size, 0, menu);
    RuntimeUnlockObject(menu);  // the button holds it
    ToolButton(toolbar, kToolStyleFlexibleSpace, nullptr);
    gCloseTool = ToolButton(toolbar, kToolStylePushButton, "Close");
}

void WindowCreateControls(RuntimeObject* self)
{
    gPages = AddStripControl(self, gPagesClass, "Pages", 12, kPagesTop, 300, 96);
    AddStripControl(self, gSketchClass, "Sketch", 324, kPagesTop, 204, 96);
    AddPassiveControls(self);
    AddChoiceControls(self);
    AddValueControls(self);
    gClear = AddControl(self, gClearButton, "ClearButton", 50, 22);
    Caption(gClear, pushButtonTitleSetter, "Clear");
    pushButtonDefaultSetter(gClear, 0, true);
    gClose = AddControl(self, gCloseButton, "CloseButton", 82, 22);
    Caption(gClose, pushButtonTitleSetter, "Close");
    pushButtonCancelSetter(gClose, 0, true);
    gDotsBoxControl = AddControl(self, gDotsBox, "DotsBox", 120, 20);
    Caption(gDotsBoxControl, checkBoxTitleSetter, "Show dots");
    CheckBoxStateSetter(gDotsBoxControl, 0, 1);
    const char* names[] = {"Red", "Blue", "Green"};
    for (int i = 0; i < 3; ++i) {
        gRadios[i] = AddControl(self, gColourRadio, (std::string("Colour") + names[i]).c_str(), 156 + 24 * i, 20);
        Caption(gRadios[i], radioTitleSetter, names[i]);
    }
    radioValueSetter(gRadios[0], 0, true);
    // A styled, multi-line note.
    gNote = AddControl(self, gNoteClass, "Note", 227, 31);
    editMultiLineSetter(gNote, 0, true);
    boolSetter(gNote, kEditFieldStyledParam, true);
    editBackColorSetter(gNote, 0, 0xFFFFFF);
    Caption(gNote, editTextSetter, "Styled notes, a red word");
    // A password field, and a date field that takes the shape its mask gives.
    RuntimeObject* secret = AddStripControl(self, gNoteClass, "Password", 12, kControlsTop + 64, 250, 22);
    editPasswordSetter(secret, 0, true);
    editBackColorSetter(secret, 0, 0xFFFFFF);
    editBorderSetter(secret, 0, true);
    Caption(secret, editTextSetter, "hunter2");
    RuntimeObject* date = AddStripControl(self, gNoteClass, "Date", 278, kControlsTop + 64, 250, 22);
    Caption(date, EditMaskSetter, "##/##/####");
    editBackColorSetter(date, 0, 0xFFFFFF);
    editBorderSetter(date, 0, true);
    Caption(date, editTextSetter, "28/12/2026");
}

// ---- Menus: the menu bar and the window's contextual menu ----

RuntimeClass* gMenuItemClass = nullptr;
RuntimeClass* gMenuBarClass = nullptr;
RuntimeClass* gQuitItemClass = nullptr;

RuntimeObject* AddMenuItem(RuntimeObject* parent, RuntimeClass* cls, const char* text, const char* name,
                           const char* key)
{
    RuntimeObject* item = RuntimeNewObject(cls);
    for (auto [value, setter] : {std::pair{text, &RuntimeMenuItemTextSetter}, std::pair{name, &RuntimeMenuItemNameSetter},
                                 std::pair{key, &RuntimeMenuItemCommandKeySetter}}) {
        if (!value) continue;
        stringStorage* s = StringFromCString(value);
        setter(item, 0, s);
        RuntimeUnlockString(s);
    }
    RuntimeMenuItemAppend(parent, item);
    RuntimeUnlockObject(item);  // the parent holds it
    return item;
}

std::string ItemText(RuntimeObject* item)
{
    stringStorage* s = RuntimeMenuItemTextGetter(item, 0);
    std::string text = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    return text;
}

// What both menus do: answers whether the item was one of the dots' own.
bool DotsCommand(const std::string& text)
{
    if (text == "Clear Dots")
        gDots.clear();
    else if (text == "Bigger Dots")
        gDotSize = gDotSize >= 30 ? 10 : gDotSize + 6;
    else
        return false;
    std::printf("  %s\n", text.c_str());
    if (gWindow) formRefresh(gWindow, false);
    return true;
}

bool ClearChosen(RuntimeObject*, int32_t) { return DotsCommand("Clear Dots"); }

RuntimeObject* gClearItem = nullptr;

void MakeMenuBar(RuntimeObject* app)
{
    RuntimeObject* bar = RuntimeNewObject(gMenuBarClass);
    RuntimeObject* file = AddMenuItem(bar, gMenuItemClass, "File");
    gClearItem = AddMenuItem(file, gMenuItemClass, "Clear Dots", "FileClear", "Cmd-K");
    AddMenuItem(file, gQuitItemClass, "Quit", "FileQuit", "Cmd-Q");  // moves into the application menu
    RuntimeObject* edit = AddMenuItem(bar, gMenuItemClass, "Edit");
    AddMenuItem(edit, gMenuItemClass, "Undo", "EditUndo", "Cmd-Z");
    AddMenuItem(edit, gMenuItemClass, "-");
    AddMenuItem(edit, gMenuItemClass, "Cut", "EditCut", "Cmd-X");
    AddMenuItem(edit, gMenuItemClass, "Copy", "EditCopy", "Cmd-C");
    AddMenuItem(edit, gMenuItemClass, "Paste", "EditPaste", "Cmd-V");
    AddMenuItem(edit, gMenuItemClass, "Clear", "EditClear");
    AddMenuItem(edit, gMenuItemClass, "Select All", "EditSelectAll", "Cmd-A");
    AppMenuBarSetter(app, 0, bar);
    RuntimeUnlockObject(bar);  // the App holds it
    stringStorage* name = StringFromCString("FileClear");
    ApplicationAddMenuHandler(app, name, reinterpret_cast<void*>(&ClearChosen));
    RuntimeUnlockString(name);
}

// A right click (or control-click) on the window: its two items.
bool WindowConstructContextualMenu(RuntimeObject*, RuntimeObject* base, int32_t, int32_t)
{
    AddMenuItem(base, gMenuItemClass, "Clear Dots");
    AddMenuItem(base, gMenuItemClass, "Bigger Dots");
    return true;
}

bool WindowContextualMenuAction(RuntimeObject*, RuntimeObject* item) { return DotsCommand(ItemText(item)); }

// ---- Headless: a person's input played to the handlers, each step drawn ----

void WriteWindow(int step)
{
    example::WriteWindowPNG(gWindow, kWidth, kHeight, "window-" + std::to_string(step) + ".png");
}

void PlayScript()
{
    std::printf("playing a person's input:\n");
    for (auto [x, y] : {Dot{60, 80}, Dot{120, 110}, Dot{200, 70}}) WindowMouseDown(gWindow, x, y);
    WriteWindow(1);
    WindowMouseDown(gWindow, 80, 170);
    for (int32_t x = 80; x <= 340; x += 4) WindowMouseDrag(gWindow, x, 170 - (x - 80) / 5);
    WriteWindow(2);
    for (const char* key : {"H", "e", "l", "l", "o", "!", "!", "\b", " ", "w", "o", "r", "l", "d"}) {
        stringStorage* s = StringFromCString(key);
        WindowKeyDown(gWindow, s);
        RuntimeUnlockString(s);
    }
    WriteWindow(3);
    // The controls, as a person would use them: blue dots, hidden and shown
    // again, then Clear (Return would do the same), then Close.
    radioValueSetter(gRadios[1], 0, true);
    checkBoxValueSetter(gDotsBoxControl, 0, false);
    WriteWindow(4);
    checkBoxValueSetter(gDotsBoxControl, 0, true);
    pushButtonPush(gClear);
    WriteWindow(5);
    // The slider moved: the progress bar follows; the tab panel shows its
    // second page and the canvas darkens.
    scrollerPropSetter(gSlider, 1, 80);
    PagePanelValueSetter(gPages, 0, 1);
    SketchDoubleClick(nullptr, 0, 0);
    WriteWindow(6);
    // A right click whose menu the person answers with Bigger Dots (the
    // window's handlers, as the platform's menu runs them), then File >
    // Clear Dots from the menu bar.
    for (auto [x, y] : {Dot{60, 80}, Dot{120, 110}, Dot{200, 70}}) WindowMouseDown(gWindow, x, y);
    RuntimeObject* context = RuntimeNewObject(gMenuItemClass);
    WindowConstructContextualMenu(gWindow, context, 200, 120);
    WindowContextualMenuAction(gWindow, RuntimeMenuItemItem(context, 1));
    RuntimeUnlockObject(context);
    WriteWindow(7);
    // Large dots from the popup menu, green from the combo box's text.
    RuntimeComboBoxSelectionSetter(gSizePopup, 0, 2);
    stringStorage* green = StringFromCString("Green");
    RuntimeComboBoxTextSetter(gColourCombo, 0, green);
    RuntimeUnlockString(green);
    ColourTextChanged(gColourCombo);
    WriteWindow(8);
    std::printf("  File > Clear Dots: answer %d\n", RuntimeMenuItemClick(gClearItem, 0, nullptr));
    pushButtonPush(gClose);
}

// ---- The application ----

RuntimeClass* gAppClass = nullptr;
RuntimeClass* gDemoWindow = nullptr;

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    MakeMenuBar(app);
    RuntimeUnlockObject(app);
    gWindow = RuntimeNewObject(gDemoWindow);
    WindowDefaultConstructor(gWindow);
    if (gScripted) PlayScript();
}

void MakeClasses()
{
    gAppClass = example::MakeApplicationClasses();

    example::MakeGraphicsClass();

    RuntimeClass* window = example::MakeWindowClass();
    gDemoWindow = MakeClass("DotsWindow", window, kWindowInstanceSize, 0, example::kWindowEventCount);
    RuntimeEvent* events = gDemoWindow->events.entries;
    events[kLayout].vector = Code(&WindowLayout);
    events[kOpen].vector = Code(&WindowOpen);
    events[kClose].vector = Code(&WindowClose);
    events[kPaint].vector = Code(&WindowPaint);
    events[kMouseDown].vector = Code(&WindowMouseDown);
    events[kMouseDrag].vector = Code(&WindowMouseDrag);
    events[kKeyDown].vector = Code(&WindowKeyDown);
    events[kConstructContextualMenu].vector = Code(&WindowConstructContextualMenu);
    events[kContextualMenuAction].vector = Code(&WindowContextualMenuAction);

    // The menu classes, as compiled code registers them (the quit item's
    // Action is the runtime's own).
    gMenuItemClass = MakeClass("MenuItem", nullptr, OMBRIX_MENU_ITEM_INSTANCE_SIZE, 0, 2);
    gMenuItemClass->events.entries[0].name = StringFromCString("Action");
    gMenuItemClass->events.entries[1].name = StringFromCString("EnableMenu");
    gMenuItemClass->initializer = MenuItemInitializer;
    gMenuItemClass->finalizer = MenuItemFinalizer;
    gMenuBarClass = MakeClass("MenuBar", gMenuItemClass, OMBRIX_MENU_ITEM_INSTANCE_SIZE, 0, 2);
    gMenuBarClass->initializer = MenuBarInitializer;
    gQuitItemClass = MakeClass("QuitMenuItem", gMenuItemClass, OMBRIX_MENU_ITEM_INSTANCE_SIZE, 0, 3);
    gQuitItemClass->events.entries[2].name = StringFromCString("Action");
    gQuitItemClass->events.entries[0].vector = Code(&QuitMenuAction);
    events[kCreateControls].vector = Code(&WindowCreateControls);

    // The control classes as the application declares them, and its subclasses.
    RuntimeClass* rect = example::MakeRectControlClass(kPushButtonInstanceSize);
    struct Kind {
        const char* name;
        int32_t size;
        void (*initializer)(RuntimeObject*);
        void (*finalizer)(RuntimeObject*);
        void (*createPane)(RuntimeObject*);
    };
    auto button = [&](const Kind& k) {
        RuntimeClass* cls = MakeClass(k.name, rect, k.size, 0, kButtonEventCount);
        for (int32_t e = 0; e < 5; ++e) cls->events.entries[kButtonEventBase + e].name = StringFromCString(kButtonEvents[e]);
        cls->events.entries[0].vector = Code(k.createPane);
        cls->initializer = k.initializer;
        cls->finalizer = k.finalizer;
        return cls;
    };
    RuntimeClass* push = button({"PushButton", kPushButtonInstanceSize, PushButtonInitializer, PushButtonDestructor,
                                 PushButtonCreatePane});
    RuntimeClass* check = button({"CheckBox", kCheckBoxInstanceSize, checkBoxInitializer, checkBoxDestructor,
                                  CheckBoxCreatePane});
    RuntimeClass* radio = button({"RadioButton", kRadioButtonInstanceSize, radioInitializer, radioDestructor,
                                  RadioCreatePane});
    auto subclass = [](const char* name, RuntimeClass* base, int32_t size, RuntimeCode action) {
        RuntimeClass* cls = MakeClass(name, base, size, 0, kButtonEventCount);
        cls->events.entries[kButtonAction].vector = action;
        return cls;
    };
    gClearButton = subclass("ClearButton", push, kPushButtonInstanceSize, Code(&ClearAction));
    gCloseButton = subclass("CloseButton", push, kPushButtonInstanceSize, Code(&CloseAction));
    gDotsBox = subclass("DotsBox", check, kCheckBoxInstanceSize, Code(&DotsAction));
    gColourRadio = subclass("ColourRadio", radio, kRadioButtonInstanceSize, Code(&ColourAction));
    // The value controls: RectControl's events, then their own; their subclasses' handlers.
    auto valueClass = [&](const char* name, int32_t size, const char* const* own, int32_t count,
                          void (*createPane)(RuntimeObject*), void (*finalizer)(RuntimeObject*), RuntimeCode changed) {
        RuntimeClass* cls = MakeClass(name, rect, size, 0, 15 + count);
        for (int32_t e = 0; e < count; ++e) cls->events.entries[15 + e].name = StringFromCString(own[e]);
        cls->events.entries[0].vector = Code(createPane);
        cls->finalizer = finalizer;
        if (changed) cls->events.entries[15].vector = changed;
        return cls;
    };
    gSliderClass = valueClass("AmountSlider", kSliderInstanceSize, kScrollerEvents, 6, SliderCreatePane,
                              sliderDestructor, Code(&SliderValueChanged));
    gScrollBarClass = valueClass("Scroll", kScrollBarInstanceSize, kScrollerEvents, 6, ScrollBarCreatePane,
                                 scrollBarDestructor, Code(&ScrollBarValueChanged));
    gProgressClass = valueClass("AmountBar", kProgressBarInstanceSize, kProgressEvents, 3, ProgressBarCreatePane,
                                nullptr, nullptr);
    // The passive controls: after RectControl's events, their own (the
    // label's AcceleratorKey first, then MouseDown, MouseDrag, MouseUp).
    auto passive = [&](const char* name, int32_t size, bool label, void (*createPane)(RuntimeObject*),
                       void (*finalizer)(RuntimeObject*)) {
        const char* mouse[] = {"MouseDown", "MouseDrag", "MouseUp"};
        RuntimeClass* cls = MakeClass(name, rect, size, 0, 15 + 3 + (label ? 1 : 0));
        int32_t e = 15;
        if (label) cls->events.entries[e++].name = StringFromCString("AcceleratorKey");
        for (const char* m : mouse) cls->events.entries[e++].name = StringFromCString(m);
        cls->events.entries[0].vector = Code(createPane);
        cls->finalizer = finalizer;
        return cls;
    };
    // The popup menu and combo box: RectControl's events, then PopupMenu's
    // five (Change first) and ComboBox's two (TextChanged, KeyDown).
    const char* popupEvents[] = {"Change", "MouseDown", "MouseUp", "GotFocus", "LostFocus", "TextChanged", "KeyDown"};
    auto choiceClass = [&](const char* name, RuntimeClass* base, int32_t own) {
        RuntimeClass* cls = MakeClass(name, base, kPopupMenuInstanceSize, 0, 15 + own);
        for (int32_t e = 0; e < own; ++e) cls->events.entries[15 + e].name = StringFromCString(popupEvents[e]);
        return cls;
    };
    RuntimeClass* popupMenu = choiceClass("PopupMenu", rect, 5);
    popupMenu->events.entries[0].vector = Code(&PopupMenuCreatePane);
    popupMenu->initializer = popupMenuInitializer;
    popupMenu->finalizer = popupMenuDestructor;
    RuntimeClass* comboBox = choiceClass("ComboBox", popupMenu, 7);
    gSizePopupClass = choiceClass("SizePopup", popupMenu, 5);
    gSizePopupClass->events.entries[15].vector = Code(&SizeChange);
    gColourComboClass = choiceClass("ColourCombo", comboBox, 7);
    gColourComboClass->events.entries[20].vector = Code(&ColourTextChanged);
    // The toolbar (Action, DropDownMenuAction after RectControl's events) and its items.
    RuntimeClass* toolbar = MakeClass("Toolbar", rect, kToolbarInstanceSize, 0, 17);
    toolbar->events.entries[15].name = StringFromCString("Action");
    toolbar->events.entries[16].name = StringFromCString("DropDownMenuAction");
    toolbar->events.entries[0].vector = Code(&ToolbarCreatePane);
    toolbar->initializer = ToolbarInitializer;
    toolbar->finalizer = ToolbarFinalizer;
    gToolbarClass = MakeClass("DotsToolbar", toolbar, kToolbarInstanceSize, 0, 17);
    gToolbarClass->events.entries[15].vector = Code(&ToolbarAction);
    gToolbarClass->events.entries[16].vector = Code(&ToolbarDropDownMenuAction);
    gToolItemClass = MakeClass("ToolItem", nullptr, kToolItemInstanceSize);
    gToolItemClass->initializer = ToolItemInitializer;
    gToolItemClass->finalizer = ToolItemFinalizer;
    gToolButtonClass = MakeClass("ToolButton", gToolItemClass, kToolButtonInstanceSize);
    gToolButtonClass->initializer = ToolButtonInitializer;
    gToolButtonClass->finalizer = ToolButtonFinalizer;
    gLabelClass = passive("StaticText", kStaticTextInstanceSize, true, StaticTextCreatePane, StaticTextDestructor);
    gGroupClass = passive("GroupBox", kGroupBoxInstanceSize, false, GroupBoxCreatePane, groupBoxDestructor);
    gRectClass = passive("Rectangle", kRectangleInstanceSize, false, RectCreatePane, nullptr);
    gOvalClass = passive("Oval", kOvalInstanceSize, false, OvalCreatePane, nullptr);
    gLineClass = passive("Line", kLineInstanceSize, false, LineCreatePane, nullptr);
    // The edit field: after RectControl's events, its own eight.
    gNoteClass = MakeClass("EditField", rect, kEditFieldInstanceSize, 0, 15 + 8);
    gNoteClass->events.entries[0].vector = Code(&EditCreatePane);
    gNoteClass->finalizer = RuntimeEditDestructor;
    // The tab panel: PagePanel, then TabPanel with its own events.
    RuntimeClass* pagePanel = MakeClass("PagePanel", rect, kPagePanelInstanceSize, 0, 16);
    pagePanel->events.entries[15].name = StringFromCString(kTabPanelEvents[0]);
    pagePanel->events.entries[0].vector = Code(&PagePanelCreatePane);
    RuntimeClass* tabPanel = MakeClass("TabPanel", pagePanel, kTabPanelInstanceSize, 0, 21);
    for (int32_t i = 1; i < 6; ++i) tabPanel->events.entries[15 + i].name = StringFromCString(kTabPanelEvents[i]);
    tabPanel->finalizer = tabPanelDestructor;
    gPagesClass = MakeClass("Pages", tabPanel, kTabPanelInstanceSize, 0, 21);
    gPagesClass->events.entries[15].vector = Code(&PagesChange);
    gPageButton = subclass("HelloButton", push, kPushButtonInstanceSize, Code(&HelloAction));
    gPageBox = subclass("BoldBox", check, kCheckBoxInstanceSize, Code(&BoldAction));
    // The canvas and its subclass.
    RuntimeClass* canvas = MakeClass("Canvas", rect, kCanvasInstanceSize, 0, 25);
    for (int32_t i = 0; i < 10; ++i) canvas->events.entries[15 + i].name = StringFromCString(kCanvasEvents[i]);
    canvas->events.entries[0].vector = Code(&CanvasCreatePane);
    canvas->finalizer = RuntimeCanvasDestructor;
    gSketchClass = MakeClass("Sketchpad", canvas, kCanvasInstanceSize, 0, 25);
    gSketchClass->events.entries[15].vector = Code(&SketchPaint);
    gSketchClass->events.entries[22].vector = Code(&SketchDoubleClick);
}

} // namespace

int main(int argc, char** argv)
{
    gScripted = example::PlaysScript(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MakeClasses();
    return example::RunApplication(&StartApplication);
}
