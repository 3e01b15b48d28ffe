// What the data control reads from and writes to each kind of bound
// control, through the control's own accessors: labels and check boxes
// here, popup menus and combo boxes through theirs, listboxes and edit
// fields through the binding services of their subsystems.
#include <ombrix/buttons.h>
#include <ombrix/controls.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/popups.h>

#include "controls/buttons/ButtonControls.h"
#include "controls/datacontrol/DataControl.h"
#include "controls/labels/StaticText.h"
#include "controls/popups/PopupControls.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/NumberText.h"
#include "core/WhileHolding.h"

#include <cstring>

namespace {

RuntimeObject* ObjectOf(const BoundControlNode& node) { return &node.control->header; }

// The list holds a control under kinds 1, 3 and 4 only when it is of the
// kind's class (BoundKindFits), so these casts hold.
StaticTextControl* LabelOf(const BoundControlNode& node) { return reinterpret_cast<StaticTextControl*>(ObjectOf(node)); }
CheckBoxControl* CheckBoxOf(const BoundControlNode& node) { return reinterpret_cast<CheckBoxControl*>(ObjectOf(node)); }
// Popup menus and combo boxes share this type; IsComboBoxControl tells which ones have an edit
// text.
ComboBoxControl* PopupOf(const BoundControlNode& node) { return reinterpret_cast<ComboBoxControl*>(ObjectOf(node)); }

const string& Literal(const char* text)
{
    // Chosen by the first letter and the length, so it serves just the three literals ColumnReads
    // is meant for: "yes" would come out as "true".
    static const string kTrue("true"), kT("t"), kFalse("false");
    return text[0] == 'f' ? kFalse : text[1] ? kTrue : kT;
}

// Enabled set only when it changes: a change redraws the control.
void SetEnabled(const BoundControlNode& node, bool enabled)
{
    if (controlEnabledGetter(ObjectOf(node), 0) != enabled) controlEnabledSetter(ObjectOf(node), 0, enabled);
}

// The first row whose text equals the value without regard to case; -1
// for an empty value or no match.
template <class RowText>
int32_t MatchingRow(const string& value, int32_t rows, RowText&& rowText)
{
    if (value.Length() == 0) return -1;
    // Of rows with equal text the lowest wins.
    for (int32_t row = 0; row < rows; ++row)
        if (rowText(row).Compare(value) == 0) return row;
    return -1;
}

} // namespace

// AddBindControl asks this before it makes a node, and the unchecked casts above rely on it: a
// control admitted under the wrong kind would be read as another type.
bool BoundKindFits(RuntimeControl* control, DataAwareKind kind)
{
    RuntimeObject* o = &control->header;
    switch (kind) {
    case DataAwareKind::kStaticText: return ObjectIsa(o, StaticTextClass(), false);
    case DataAwareKind::kPopupMenu: return AsComboBoxControl(o) != nullptr;
    case DataAwareKind::kCheckBox: return AsCheckBox(o) != nullptr;
    default: return true;  // the subsystems of the others answer for their own controls
    }
}

bool ColumnReads(const string& value, const char* literal)
{
    // The lengths must agree too: "TRUE" reads as "true", but "true " with a trailing blank does
    // not.
    return value.Length() == long(std::strlen(literal)) && value.Compare(Literal(literal)) == 0;
}

bool ColumnChecksBox(const string& value)
{
    if (value.Length() == 0) return false;
    if (ColumnReads(value, "true") || ColumnReads(value, "t")) return true;
    // The words were ruled out above, so the number decides: "1" checks the box, "0" does not.
    return uatol(value.CString()) != 0;
}

string BoundDataField(const BoundControlNode& node)
{
    // Edit fields and listboxes are reached through function pointers that may be null, so each is
    // tested before its call; without one the control answers with an empty field name.
    const DataBindingServices& services = GetDataBindingServices();
    switch (node.kind) {
    case DataAwareKind::kEditField:
        return services.editFieldDataField ? services.editFieldDataField(node.control) : string();
    case DataAwareKind::kStaticText:
        if (StaticTextControl* label = LabelOf(node)) return string(label->dataField);
        return string();
    case DataAwareKind::kListbox:
        return services.listboxDataField ? services.listboxDataField(node.control) : string();
    case DataAwareKind::kPopupMenu:
        if (ComboBoxControl* popup = PopupOf(node)) return string(popup->mDataField);
        return string();
    case DataAwareKind::kCheckBox:
        if (CheckBoxControl* box = CheckBoxOf(node)) return string(box->dataField);
        return string();
    }
    return string();
}

void ShowBoundValue(const BoundControlNode& node, const string& value, bool locked, bool readOnly)
{
    const DataBindingServices& services = GetDataBindingServices();
    RuntimeObject* o = ObjectOf(node);
    switch (node.kind) {
    case DataAwareKind::kEditField: {
        const bool wanted = locked || readOnly;
        // Read-only is set only where it differs, and only if the state can be both read and set.
        if (services.editFieldReadOnly && services.editFieldSetReadOnly &&
            services.editFieldReadOnly(node.control) != wanted)
            services.editFieldSetReadOnly(node.control, wanted);
        if (services.editFieldSetText) services.editFieldSetText(node.control, value);
        return;
    }
    case DataAwareKind::kStaticText:
        if (LabelOf(node)) staticCaptionSetter(o, 0, value.Storage());
        return;
    case DataAwareKind::kListbox: {
        // A listbox is disabled in place of being made read-only. This comes before the services
        // are tested, so it happens even when no row can be selected.
        SetEnabled(node, !(locked || readOnly));
        if (!services.listboxSetListIndex || !services.listboxRowCount || !services.listboxCell) return;
        // Just the first column of the listbox is compared with the value.
        const int32_t row = MatchingRow(value, services.listboxRowCount(node.control),
                                        [&](int32_t r) { return services.listboxCell(node.control, r, 0); });
        services.listboxSetListIndex(node.control, row);
        return;
    }
    case DataAwareKind::kPopupMenu: {
        if (!PopupOf(node)) return;
        SetEnabled(node, !(locked || readOnly));
        // With rows "Red" and "Blue", "blue" gives row 1 and "Green" gives -1.
        const int32_t row = MatchingRow(value, RuntimeComboBoxCountGetter(o, 0),
                                        [&](int32_t r) { return string::Adopt(RuntimeComboBoxGetRow(o, r)); });
        // A value missing from the rows sets -1. If a plain popup then has no text, BoundText
        // answers false and the column counts as unchanged, so the unknown value is not
        // overwritten by an empty one.
        RuntimeComboBoxSelectionSetter(o, 0, row);
        // A combo box's Text is its edit text, which no selection changes:
        // it shows the column itself, or it would keep the last row's text
        // and write that back.
        if (row < 0 && IsComboBoxControl(PopupOf(node))) RuntimeComboBoxTextSetter(o, 0, value.Storage());
        return;
    }
    case DataAwareKind::kCheckBox:
        if (!CheckBoxOf(node)) return;
        SetEnabled(node, !(locked || readOnly));
        // The box keeps the truth of the text, not its spelling: "t", "TRUE" and "1" all check it.
        checkBoxValueSetter(o, 0, ColumnChecksBox(value));
        return;
    }
}

// When the answer is false, text may be untouched or may have been set to an empty string, so a
// caller has to go by the answer.
bool BoundText(const BoundControlNode& node, string* text)
{
    const DataBindingServices& services = GetDataBindingServices();
    switch (node.kind) {
    case DataAwareKind::kEditField:
        if (!services.editFieldText) return false;
        *text = services.editFieldText(node.control);
        // An edit field answers true even when empty: a text the person deleted is a value to
        // write, unlike the empty listbox or popup below.
        return true;
    case DataAwareKind::kStaticText:
        if (StaticTextControl* label = LabelOf(node)) {
            *text = string(label->text);
            return true;
        }
        return false;
    case DataAwareKind::kListbox:
        if (!services.listboxText) return false;
        *text = services.listboxText(node.control);
        return text->Length() > 0;
    case DataAwareKind::kPopupMenu:
        if (!PopupOf(node)) return false;
        *text = string::Adopt(RuntimeComboBoxTextGetter(ObjectOf(node), 0));
        return text->Length() > 0;
    case DataAwareKind::kCheckBox: return false;
    }
    return false;
}

bool BoundChecked(const BoundControlNode& node)
{
    // The kind is tested first because CheckBoxOf casts whatever control it is given.
    return node.kind == DataAwareKind::kCheckBox && CheckBoxOf(node) && checkBoxValueGetter(ObjectOf(node), 0);
}

void ClearBoundValue(const BoundControlNode& node)
{
    // Unlike ShowBoundValue, this leaves the enabled and read-only states as they are and empties
    // just the contents.
    const DataBindingServices& services = GetDataBindingServices();
    RuntimeObject* o = ObjectOf(node);
    switch (node.kind) {
    case DataAwareKind::kEditField:
        if (services.editFieldSetText) services.editFieldSetText(node.control, string());
        return;
    case DataAwareKind::kStaticText:
        if (LabelOf(node)) staticCaptionSetter(o, 0, nullptr);
        return;
    case DataAwareKind::kListbox:
        if (services.listboxSetListIndex) services.listboxSetListIndex(node.control, -1);
        return;
    case DataAwareKind::kPopupMenu:
        RuntimeComboBoxSelectionSetter(o, 0, -1);
        // A combo box's edit text does not go with its selection; without this, BoundText would
        // return the previous record's text for the emptied control.
        if (IsComboBoxControl(PopupOf(node))) RuntimeComboBoxTextSetter(o, 0, nullptr);
        return;
    case DataAwareKind::kCheckBox:
        if (CheckBoxOf(node)) checkBoxValueSetter(o, 0, false);
        return;
    }
}
