// The text-unit accessors every styled control exports for compiled code
// (no class row uses them): each stores the unit in the control's style,
// reads it back, and the group box's pair is in the named entry points.
#include <gtest/gtest.h>

#include <ombrix/buttons.h>
#include <ombrix/editfield.h>
#include <ombrix/panels.h>
#include <ombrix/passivecontrols.h>

#include <cstring>
#include <string_view>

#include "controls/buttons/ButtonControls.h"
#include "controls/groupbox/GroupBox.h"
#include "controls/panels/PanelControls.h"
#include "core/entrypoints/EntryPointTable.h"
#include "textedit/editfield/EditFieldObject.h"

namespace {

template <class Control>
struct Blank {
    // A control record without a pane: only its style is touched.
    Blank() { std::memset(static_cast<void*>(&record), 0, sizeof record); }
    RuntimeObject* object() { return reinterpret_cast<RuntimeObject*>(&record); }
    Control record;
};

template <class Control, class Getter, class Setter>
void ExpectUnitRoundTrip(const char* name, Getter get, Setter set, uint8_t ObjFontStructure::*, ObjFontStructure Control::*style)
{
    Blank<Control> blank;
    EXPECT_EQ(get(blank.object(), 0), 0) << name;
    set(blank.object(), 0, 3);
    EXPECT_EQ(get(blank.object(), 0), 3) << name;
    EXPECT_EQ((blank.record.*style).unit, 3) << name;
    EXPECT_EQ(get(nullptr, 0), 0) << name;
    set(nullptr, 0, 2);  // nothing to store into: nothing happens
}

TEST(TextUnits, EachControlKeepsItsUnitInItsStyle)
{
    ExpectUnitRoundTrip<PushButtonControl>("push button", PushButtonTextUnitGetter, PushButtonTextUnitSetter,
                                           &ObjFontStructure::unit, &PushButtonControl::style);
    ExpectUnitRoundTrip<CheckBoxControl>("check box", CheckBoxTextUnitGetter, CheckBoxTextUnitSetter,
                                         &ObjFontStructure::unit, &CheckBoxControl::style);
    ExpectUnitRoundTrip<RadioControl>("radio button", RadioTextUnitGetter, RadioTextUnitSetter, &ObjFontStructure::unit,
                                      &RadioControl::style);
    ExpectUnitRoundTrip<GroupBoxControl>("group box", GroupTextUnitGetter, GroupTextUnitSetter, &ObjFontStructure::unit,
                                         &GroupBoxControl::style);
    ExpectUnitRoundTrip<EditControlObject>("edit field", EditTextUnitGetter, EditTextUnitSetter,
                                           &ObjFontStructure::unit, &EditControlObject::style);
    Blank<TabPanelControl> panel;
    panel.record.mStyle.unit = 4;
    EXPECT_EQ(TabPanelTextUnitGetter(panel.object(), 0), 4);
}

TEST(TextUnits, TheGroupBoxPairIsANamedEntryPoint)
{
    int found = 0;
    for (const RelocEntry& entry : HardCodedRelocTable()) {
        const std::string_view name(entry.name);
        if (name == "GroupTextUnitGetter" || name == "GroupTextUnitSetter") {
            EXPECT_NE(entry.code, nullptr) << name;
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
}

} // namespace
