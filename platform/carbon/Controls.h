// The Control Manager: controls of a window made from a control-definition
// procedure ID, each with a value range (16- and 32-bit calls), title, font
// style, highlight, activation, visibility and bounds, embedded under the
// root control of its window; hit testing, tracking with an action
// procedure, messages and control data by tag. Every control is drawn in
// the look of the platform's controls into the current port
// (QuickDrawPort.h), and redraws itself there when a call changes what it
// shows while the pen is visible.
//
// A control has an event target: its draw event (kEventControlDraw) goes
// to the handlers installed there first, and the control draws itself when
// none takes it or one calls the next handler, under the port's clip as it
// is then. A window knows its default and cancel buttons.
//
// Control regions are their bounding rectangles here. Titles cross as UTF-8
// (the CFString forms) or as length-prefixed bytes in the system encoding
// (Mac Roman).
#pragma once

#include <cstdint>
#include <string>

#include "platform/carbon/CarbonEvents.h"
#include "platform/carbon/MacErrors.h"
#include "platform/carbon/QuickDrawPort.h"
#include "platform/corefoundation/CFString.h"

namespace platform::carbon {

using ControlRef = struct ControlRecord*;
using ControlPartCode = int16_t;
using ControlActionUPP = void (*)(ControlRef control, ControlPartCode part);
using OSStatus = int32_t;

// Control-definition procedure IDs (the form without Appearance first).
enum : int16_t {
    pushButProc = 0,
    checkBoxProc = 1,
    radioButProc = 2,
    useWFont = 8,  // added to the three above: the title in the window's font
    scrollBarProc = 16,
    kControlBevelButtonSmallBevelProc = 32,
    kControlBevelButtonNormalBevelProc = 33,
    kControlBevelButtonLargeBevelProc = 34,
    kControlSliderProc = 48,
    kControlSliderLiveFeedback = 1,       // added to the slider's ID
    kControlSliderHasTickMarks = 2,
    kControlSliderReverseDirection = 4,
    kControlSliderNonDirectional = 8,
    kControlProgressBarProc = 80,
    kControlTabLargeProc = 128,
    kControlTabSmallProc = 129,
    kControlGroupBoxTextTitleProc = 160,
    kControlGroupBoxSecondaryTextTitleProc = 164,
    kControlUserPaneProc = 256,
    kControlPushButtonProc = 368,
    kControlCheckBoxProc = 369,
    kControlRadioButtonProc = 370,
    kControlScrollBarProc = 384,
    kControlScrollBarLiveProc = 386,
};

// Parts.
constexpr ControlPartCode kControlNoPart = 0;
constexpr ControlPartCode kControlLabelPart = 1;
constexpr ControlPartCode kControlButtonPart = 10;
constexpr ControlPartCode kControlCheckBoxPart = 11;
constexpr ControlPartCode kControlRadioButtonPart = 12;
constexpr ControlPartCode kControlUpButtonPart = 20;
constexpr ControlPartCode kControlDownButtonPart = 21;
constexpr ControlPartCode kControlPageUpPart = 22;
constexpr ControlPartCode kControlPageDownPart = 23;
constexpr ControlPartCode kControlIndicatorPart = 129;
constexpr ControlPartCode kControlDisabledPart = 254;
constexpr ControlPartCode kControlInactivePart = 255;
constexpr ControlPartCode kControlEntireControl = 0;
constexpr ControlPartCode kControlStructureMetaPart = -1;
constexpr ControlPartCode kControlContentMetaPart = -2;

// Features (GetControlFeatures).
enum : uint32_t {
    kControlSupportsEmbedding = 1u << 1,
    kControlSupportsFocus = 1u << 2,
    kControlWantsIdle = 1u << 3,
    kControlWantsActivate = 1u << 4,
    kControlHandlesTracking = 1u << 5,
    kControlHasSpecialBackground = 0x80,
};

// Messages (SendControlMessage).
enum : int16_t {
    drawCntl = 0,
    testCntl = 1,
    kControlMsgIdle = 18,
    kControlMsgSetUpBackground = 23,
};

// The parameter of kControlMsgSetUpBackground.
struct ControlBackgroundRec {
    int16_t depth;
    bool colorDevice;
};

// Control data tags and sizes.
constexpr uint32_t ControlTag(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint8_t(s[3]);
}
constexpr uint32_t kControlProgressBarIndeterminateTag = ControlTag("inde");  // bool
constexpr uint32_t kControlSizeTag = ControlTag("size");                      // uint16_t
constexpr uint32_t kControlPushButtonDefaultTag = ControlTag("dflt");         // bool
constexpr uint32_t kControlBevelButtonContentTag = ControlTag("cont");        // any
constexpr uint32_t kControlTabInfoTag = ControlTag("tabi");                   // a tab-info record, per tab part
constexpr uint32_t kControlTabEnabledFlagTag = ControlTag("enab");            // bool, per tab part
constexpr uint32_t kControlTabContentRectTag = ControlTag("rect");            // QDRect, read only
enum : uint16_t { kControlSizeNormal = 0, kControlSizeSmall = 1, kControlSizeLarge = 2 };

// The tabs control: its tabs are parts 1..n, its maximum is n and its value
// the selected tab. A tab-info record names a tab: version 0 with a
// length-prefixed name in the system encoding, version 1 with a CFString
// (copied when set; a copy the caller releases when got). Systems before
// 10.1 (Gestalt 'sysv') take version 0 only.
enum : uint16_t { kControlTabSizeLarge = 0, kControlTabSizeSmall = 1 };
enum : uint16_t { kControlTabDirectionNorth = 0 };
struct ControlTabInfoRec {
    int16_t version = 0;
    int16_t iconSuiteID = 0;
    uint8_t name[256] = {};
};
struct ControlTabInfoRecV1 {
    int16_t version = 1;
    int16_t iconSuiteID = 0;
    CFStringRef name = nullptr;
};
struct ControlTabEntry {
    CFStringRef name = nullptr;
    bool enabled = true;
};
constexpr OSStatus errInvalidPartCode = -30588;

// Results.
constexpr OSStatus errMessageNotSupported = -30580;
constexpr OSStatus errDataNotSupported = -30581;
constexpr OSStatus errControlHiddenOrDisabled = -30582;
constexpr OSStatus errControlIsNotEmbedder = -30590;
constexpr OSStatus errInvalidWindowRef = -5600;
constexpr OSStatus errNilControl = -50;

// Font style records (SetControlFontStyle).
enum : int16_t {
    kControlUseFontMask = 0x0001,
    kControlUseFaceMask = 0x0002,
    kControlUseSizeMask = 0x0004,
};
struct ControlFontStyleRec {
    int16_t flags = 0;
    int16_t font = 0;
    int16_t size = 0;
    int16_t style = 0;  // bold 1, italic 2, underline 4
};

// ---- Life
// A new control in the window with its bounds, title (length-prefixed,
// nil for none), visibility, value range and reference value. Nil for a
// nil window. The value is brought into the range.
ControlRef NewControl(WindowRef window, const QDRect& bounds, const uint8_t* title, bool visible, int16_t value,
                      int16_t minimum, int16_t maximum, int16_t procID, intptr_t refCon);
// A new tabs control: its bounds, size (large or small), direction (north
// only here) and tabs, visible, the first tab selected. paramErr for a nil
// window or out-parameter.
OSStatus CreateTabsControl(WindowRef window, const QDRect& bounds, uint16_t size, uint16_t direction,
                           uint16_t numTabs, const ControlTabEntry* tabEntries, ControlRef* outControl);
// The area inside the tabs control's frame, below the tabs, where what it
// holds is shown.
OSStatus GetTabContentRect(ControlRef tabControl, QDRect* contentRect);
// Disposes of the control and every control embedded in it.
void DisposeControl(ControlRef control);
// Disposes of every control of the window, its root included.
void KillControls(WindowRef window);
// The number of controls alive (tests).
size_t CountLiveControls();

int16_t GetControlProcID(ControlRef control);
WindowRef GetControlOwner(ControlRef control);
OSStatus GetControlFeatures(ControlRef control, uint32_t* features);

// ---- Values: the 16-bit calls pin to -32768..32767; setting a value
// brings it into the range, setting a bound brings the value and the other
// bound along.
int16_t GetControlValue(ControlRef control);
void SetControlValue(ControlRef control, int16_t value);
int16_t GetControlMinimum(ControlRef control);
void SetControlMinimum(ControlRef control, int16_t minimum);
int16_t GetControlMaximum(ControlRef control);
void SetControlMaximum(ControlRef control, int16_t maximum);
int32_t GetControl32BitValue(ControlRef control);
void SetControl32BitValue(ControlRef control, int32_t value);
int32_t GetControl32BitMinimum(ControlRef control);
void SetControl32BitMinimum(ControlRef control, int32_t minimum);
int32_t GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, int32_t maximum);
// The proportional thumb of a scroll bar: the extent one page shows.
int32_t GetControlViewSize(ControlRef control);
void SetControlViewSize(ControlRef control, int32_t size);

intptr_t GetControlReference(ControlRef control);
void SetControlReference(ControlRef control, intptr_t refCon);
ControlActionUPP GetControlAction(ControlRef control);
void SetControlAction(ControlRef control, ControlActionUPP action);

// ---- Title and font
void SetControlTitle(ControlRef control, const uint8_t* title);
// The title as a length-prefixed string of at most 255 bytes.
void GetControlTitle(ControlRef control, uint8_t* title);
void SetControlTitleWithCFString(ControlRef control, const std::string& utf8);
// False for a nil control.
bool CopyControlTitleAsCFString(ControlRef control, std::string* utf8);
OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec& style);
ControlFontStyleRec GetControlFontStyle(ControlRef control);

// ---- States
// 0 normal, a part number to show that part pressed, 254 disabled, 255 inactive.
void HiliteControl(ControlRef control, ControlPartCode part);
ControlPartCode GetControlHilite(ControlRef control);
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
bool IsControlActive(ControlRef control);
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
bool IsControlVisible(ControlRef control);
// Visible only when it and every control it is embedded in are.
bool IsControlTrulyVisible(ControlRef control);

// ---- Geometry
void GetControlBounds(ControlRef control, QDRect* bounds);
void SetControlBounds(ControlRef control, const QDRect& bounds);
void MoveControl(ControlRef control, int16_t h, int16_t v);
void SizeControl(ControlRef control, int16_t width, int16_t height);
// The part's region (its bounding rectangle): the structure meta-part is
// everything the control draws, the content meta-part its inside.
OSStatus GetControlRegion(ControlRef control, ControlPartCode part, QDRect* region);

// ---- Embedding
OSStatus CreateRootControl(WindowRef window, ControlRef* root);
OSStatus GetRootControl(WindowRef window, ControlRef* root);
// Embeds the control in a container that supports embedding.
OSStatus EmbedControl(ControlRef control, ControlRef container);
// Embeds the control in the innermost embedder of its window whose bounds
// hold its bounds, or in the root control (made when missing).
OSStatus AutoEmbedControl(ControlRef control, WindowRef window);
OSStatus GetSuperControl(ControlRef control, ControlRef* parent);
OSStatus CountSubControls(ControlRef control, uint16_t* count);
// Index from 1.
OSStatus GetIndexedSubControl(ControlRef control, uint16_t index, ControlRef* sub);

// ---- Hit testing and tracking
// The part under the point (window coordinates); 0 when the control is
// hidden, inactive or disabled, or the point misses it.
ControlPartCode TestControl(ControlRef control, QDPoint point);
// The control and part under the point among the window's visible controls.
ControlPartCode FindControl(QDPoint point, WindowRef window, ControlRef* control);
// Follows the mouse from the press at the point until the button comes up
// (StillDown and GetMouse, MouseTracking.h): the part is shown pressed while
// the mouse is over it; arrows and page areas call the action procedure
// (the given one, else the control's; (ControlActionUPP)-1 means the
// control's) at the start and then each repeat period while held inside;
// the thumb follows the mouse, calling the action procedure with the
// indicator part at each move for live controls and setting the value only
// at the release for the others. Answers the part released in, or 0.
ControlPartCode TrackControl(ControlRef control, QDPoint start, ControlActionUPP action);
// The first delay and the period of the action procedure while a part is held.
constexpr double kControlRepeatDelay = 0.3;
constexpr double kControlRepeatPeriod = 1.0 / 15;

// ---- Messages and data
intptr_t SendControlMessage(ControlRef control, int16_t message, void* param);
OSStatus SetControlData(ControlRef control, ControlPartCode part, uint32_t tag, size_t size, const void* data);
OSStatus GetControlData(ControlRef control, ControlPartCode part, uint32_t tag, size_t size, void* data,
                        size_t* actualSize);
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, uint32_t tag, size_t* size);
// Sends the idle message to the window's controls that want idle time.
void IdleControls(WindowRef window);
// The phase of an indeterminate progress bar: 0..15, advanced by idle.
int32_t GetControlAnimationPhase(ControlRef control);

// ---- Event target
// The control's target (made on first use, gone with the control): its
// handlers receive the control's draw event with the control as the
// direct object; the next handler of the last is the control's drawing.
EventTarget* GetControlEventTarget(ControlRef control);

// ---- The window's default and cancel buttons
// Making a push button the default one shows it so (its 'dflt' data) and
// shows the previous one plain; nil clears. A control that goes away stops
// being either.
OSStatus SetWindowDefaultButton(WindowRef window, ControlRef control);
OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* control);
OSStatus SetWindowCancelButton(WindowRef window, ControlRef control);
OSStatus GetWindowCancelButton(WindowRef window, ControlRef* control);

// ---- Drawing into the current port
// Draws the control and the controls embedded in it, when visible.
void DrawControlInCurrentPort(ControlRef control);
void Draw1Control(ControlRef control);
void DrawControls(WindowRef window);
// How many times the control has been drawn (tests).
uint32_t GetControlDrawCount(ControlRef control);

} // namespace platform::carbon
