// The ATSUI helper library: one-call setters and getters of single style
// attributes, layout controls and line controls; QuickDraw style bits and
// port state turned into styles; font names and instances; a font menu
// built from the ATSUI fonts; drawing text in a box or at the pen, measuring
// rotated text and copying part of a layout. Every function returns an
// ATSUI status (0 = success).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/atsui/ATSUTypes.h"
#include "platform/atsui/TextLayouts.h"

namespace atsui = platform::atsui;

// The state of a QuickDraw port that text takes its style from.
struct AtsuPortState {
    int16_t textFont = 0;  // family number
    int16_t textSize = 0;  // 0: the script's default size
    int16_t textFace = 0;  // bold 1, italic 2, underline 4, condensed 32, extended 64
    atsui::RGBColor foreColor;
    int16_t penH = 0, penV = 0;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
};
// The current port (the one with null for a port argument); tests and the
// engine set it.
AtsuPortState* AtsuCurrentPort();
void AtsuSetCurrentPort(AtsuPortState* port);

atsui::OSStatus atsuSetBooleanAttribute(atsui::ATSUStyle style, bool value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetFixedAttribute(atsui::ATSUStyle style, atsui::Fixed value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetFractAttribute(atsui::ATSUStyle style, atsui::Fract value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetIntAttribute(atsui::ATSUStyle style, int32_t value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetShortAttribute(atsui::ATSUStyle style, int16_t value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetPtrAttribute(atsui::ATSUStyle style, void* value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetColor(atsui::ATSUStyle style, const atsui::RGBColor& color);
atsui::OSStatus atsuSetBaselineClass(atsui::ATSUStyle style, uint32_t baselineClass);
atsui::OSStatus atsuSetPriorityJustOverride(atsui::ATSUStyle style, const uint8_t (&overrides)[80]);

atsui::OSStatus atsuSetBooleanLayoutControl(atsui::ATSUTextLayout layout, bool value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetFixedLayoutControl(atsui::ATSUTextLayout layout, atsui::Fixed value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetFractLayoutControl(atsui::ATSUTextLayout layout, atsui::Fract value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetShortLayoutControl(atsui::ATSUTextLayout layout, int16_t value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetPtrLayoutControl(atsui::ATSUTextLayout layout, void* value, atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetLayoutBaselineValues(atsui::ATSUTextLayout layout, const atsui::Fixed (&values)[32]);
atsui::OSStatus atsuSetLayoutOptions(atsui::ATSUTextLayout layout, uint32_t options);
atsui::OSStatus atsuSetLayoutLineSpan(atsui::ATSUTextLayout layout, atsui::Fixed ascent, atsui::Fixed descent);

atsui::OSStatus atsuSetFixedLineControl(atsui::ATSUTextLayout layout, uint32_t lineStart, atsui::Fixed value,
                                        atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetFractLineControl(atsui::ATSUTextLayout layout, uint32_t lineStart, atsui::Fract value,
                                        atsui::ATSUAttributeTag tag);
atsui::OSStatus atsuSetLineBaselineValues(atsui::ATSUTextLayout layout, uint32_t lineStart,
                                          const atsui::Fixed (&values)[32]);
atsui::OSStatus atsuSetLineOptions(atsui::ATSUTextLayout layout, uint32_t lineStart, uint32_t options);
atsui::OSStatus atsuSetLineSpan(atsui::ATSUTextLayout layout, uint32_t lineStart, atsui::Fixed ascent,
                                atsui::Fixed descent);

// Getters: an unset attribute or control counts as success with ATSUI's default.
atsui::OSStatus atsuGetOneAttribute(atsui::ATSUStyle style, atsui::ATSUAttributeTag tag, size_t size, void* value);
atsui::OSStatus atsuGetOneLayoutControl(atsui::ATSUTextLayout layout, atsui::ATSUAttributeTag tag, size_t size,
                                        void* value);
atsui::OSStatus atsuGetOneLineControl(atsui::ATSUTextLayout layout, uint32_t lineStart, atsui::ATSUAttributeTag tag,
                                      size_t size, void* value);
atsui::OSStatus atsuGetLayoutLineSpan(atsui::ATSUTextLayout layout, atsui::Fixed* ascent, atsui::Fixed* descent);
atsui::OSStatus atsuGetLineSpan(atsui::ATSUTextLayout layout, uint32_t lineStart, atsui::Fixed* ascent,
                                atsui::Fixed* descent);
atsui::OSStatus atsuGetQDStyleBits(atsui::ATSUStyle style, int16_t* bits);
atsui::OSStatus atsuSetQDStyleBits(atsui::ATSUStyle style, int16_t bits);

atsui::OSStatus atsuFONDtoFontID(int16_t family, int16_t face, atsui::ATSUFontID* fontID, int16_t* intrinsicFace);
atsui::OSStatus atsuSetStyleFromGrafPtr(atsui::ATSUStyle style, AtsuPortState* port, bool clearFirst);

// The name record of a font with the code that best fits the wished
// platform, script and language (each -1 for any); they are in-out.
atsui::OSStatus atsuFindBestFontName(atsui::ATSUFontID fontID, uint16_t nameCode, int32_t* platform, int32_t* script,
                                     int32_t* language, size_t maxLength, char* name, size_t* actualLength,
                                     uint32_t* nameIndex);
atsui::OSStatus atsuSetStyleFontInstance(atsui::ATSUStyle style, atsui::ATSUFontID fontID, int16_t instance);
atsui::OSStatus atsuGetStyleFontInstance(atsui::ATSUStyle style, atsui::ATSUFontID* fontID, int16_t* instance);
int16_t InstanceMatchingVariations(atsui::ATSUFontID fontID, uint32_t count, const atsui::Fixed* values);

// The font menu: menus and items as the helper builds them (the menu
// stand-in of the drawing layer takes them from here).
struct AtsuFontMenuItem {
    std::string text;      // the item text
    uint32_t encoding = 0; // the text's encoding
    int16_t submenuID = 0; // non-zero: the item opens that submenu
};
struct AtsuFontMenu {
    int16_t id = 0;
    std::vector<AtsuFontMenuItem> items;
};
struct AtsuFontMenuEntry {
    int16_t menuID = 0;
    int16_t item = 0;  // 1-based
    atsui::ATSUFontID font = 0;
    int16_t instance = 0;
};
using AtsuFontMenuCookie = std::vector<AtsuFontMenuEntry>*;

atsui::OSStatus atsuAppendFontMenu(AtsuFontMenu& menu, std::vector<AtsuFontMenu>& submenus, int16_t firstSubmenuID,
                                   int16_t* submenuCount, AtsuFontMenuCookie* lookupCookie);
atsui::ATSUFontID atsuGetFontForFontMenuItem(int16_t menuID, int16_t item, AtsuFontMenuCookie cookie,
                                             int16_t* instance);
atsui::OSStatus atsuDisposeFontMenuLookupCookie(AtsuFontMenuCookie cookie);

// Drawing and measuring.
atsui::OSStatus atsuTextBox(const atsui::UniChar* text, uint32_t length, const atsui::HighlightRect& box,
                            int16_t justification, atsui::Fract justificationFactor, int16_t direction,
                            bool matchFonts);
atsui::OSStatus atsuDrawTextInBox(atsui::ATSUTextLayout layout, const atsui::HighlightRect& box);
atsui::OSStatus atsuDrawText(const atsui::UniChar* text, uint32_t offset, uint32_t length);
struct AtsuFixedPoint {
    atsui::Fixed x = 0, y = 0;
};
atsui::OSStatus atsuMeasureRotatedTextImage(atsui::ATSUTextLayout layout, uint32_t start, uint32_t length,
                                            atsui::Fixed x, atsui::Fixed y, AtsuFixedPoint* topLeft,
                                            AtsuFixedPoint* topRight, AtsuFixedPoint* bottomRight,
                                            AtsuFixedPoint* bottomLeft);
atsui::OSStatus atsuCloneTextLayout(atsui::ATSUTextLayout layout, uint32_t start, uint32_t length, bool wholeLines,
                                    atsui::ATSUTextLayout* newLayout);
