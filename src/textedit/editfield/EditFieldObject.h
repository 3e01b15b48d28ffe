// The language's EditField object (EditControlObject): the control record,
// then the fields of the EditField in their order. The same layout serves
// the hidden TextField and TextArea objects of the listbox's cell editor.
// All fields start zero; compiled code sets the design-time values before
// CreatePane.
#pragma once

#include <ombrix/styledtext.h>

#include <cstdint>

#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"

class RuntimeEditRouter;

struct EditControlObject {
    RuntimeControl control;
    stringStorage* dataSource;      // DataSource: the data control's name; held
    stringStorage* dataField;       // DataField; held
    ObjFontStructure style;         // TextFont, TextSize, Bold, Italic, Underline
    RuntimeEditRouter* router;      // made by CreatePane; owned
    uint8_t border;
    uint8_t multiLine;
    uint8_t horizontalScrollBar;
    uint8_t verticalScrollBar;      // ScrollBarVertical and ScrollBar
    uint8_t readOnly;
    stringStorage* text;            // Text as last stored (the raw text under a Format); held
    int32_t limit;                  // LimitText; 0: none
    int32_t backColor;              // 0x00RRGGBB
    int32_t textColor;
    uint8_t inTextChange;           // set while TextChange runs or the system replaces the text
    uint8_t inSelChange;            // set while SelChange runs or the pane is configured
    uint8_t password;
    uint8_t styled;
    uint8_t acceptTabs;
    uint8_t liveUpdate;
    uint8_t useFocusRing;
    uint8_t hideSelection;          // TextArea only
    RuntimeObject* boundSource;     // what a string binder bound the field to; not held
    int32_t alignment;              // AlignDefault 0, AlignLeft 1, AlignCenter 2, AlignRight 3
    int32_t savedSelStart;          // the selection kept while a Format display shows
    int32_t savedSelEnd;
    stringStorage* format;          // held
    stringStorage* formattedText;   // the text last shown formatted; held
    stringStorage* mask;            // held
    StyledTextObject* styledText;   // a styled field's StyledText; one reference; nil otherwise
    stringStorage* cueText;         // TextField only; held
};

static_assert(offsetof(EditControlObject, control) == 0);
static_assert(offsetof(EditControlObject, style) > offsetof(EditControlObject, dataField));
static_assert(offsetof(EditControlObject, text) > offsetof(EditControlObject, readOnly));
static_assert(offsetof(EditControlObject, cueText) > offsetof(EditControlObject, styledText));
