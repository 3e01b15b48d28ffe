// The data control's events: each delegate operation finds the control's
// handler and raises it, holding the control meanwhile; without a handler
// it does nothing and answers false.
#include "controls/datacontrol/DataControl.h"

#include "core/WhileHolding.h"

namespace {

RuntimeObject* ObjectOf(RuntimeDataControl* control) { return &control->control.header; }

// An event without parameters that answers a Boolean.
bool Ask(RuntimeDataControl* control, DataControlEventRow row)
{
    // A null control and a control without a handler both end as null code, so callers need not
    // test either first.
    RuntimeCode code = control ? DataControlEventCode(control, row) : nullptr;
    if (!code) return false;
    bool answer = false;
    // The lambda writes to a local by reference, so the answer can still be returned once the hold
    // on the control has ended.
    WhileHolding(ObjectOf(control), [&] { answer = reinterpret_cast<bool (*)(RuntimeObject*)>(code)(ObjectOf(control)); });
    return answer;
}

// An event without parameters or answer.
void Tell(RuntimeDataControl* control, DataControlEventRow row)
{
    RuntimeCode code = control ? DataControlEventCode(control, row) : nullptr;
    if (!code) return;
    WhileHolding(ObjectOf(control), [&] { reinterpret_cast<void (*)(RuntimeObject*)>(code)(ObjectOf(control)); });
}

} // namespace

// After an insert, true makes DataControl::AddNewRecord keep the bound controls' contents; false,
// also the answer without a handler, has them cleared.
bool RunDataControlDelegate::DataControlAddNew(RuntimeDataControl* control) { return Ask(control, kDataInsert); }
// DeleteRecord raises this last, when the row is gone and the controls already show the row that
// took its place.
void RunDataControlDelegate::DataControlDelete(RuntimeDataControl* control) { Tell(control, kDataDelete); }
bool RunDataControlDelegate::DataControlMoveFirst(RuntimeDataControl* control) { return Ask(control, kDataMoveFirst); }
bool RunDataControlDelegate::DataControlMoveLast(RuntimeDataControl* control) { return Ask(control, kDataMoveLast); }
bool RunDataControlDelegate::DataControlMoveNext(RuntimeDataControl* control) { return Ask(control, kDataMoveNext); }
bool RunDataControlDelegate::DataControlMovePrev(RuntimeDataControl* control)
{
    return Ask(control, kDataMovePrevious);
}
// CheckIfRecordModified raises this after the edits are written and, where the control asks for
// it, committed.
void RunDataControlDelegate::DataControlUpdate(RuntimeDataControl* control) { Tell(control, kDataUpdate); }

void RunDataControlDelegate::DataControlReposition(RuntimeDataControl* control, int32_t row)
{
    // The row comes in counted from 0, as DataControl keeps mCurrentRow: the first record arrives
    // as 0 and its handler receives 1.
    RuntimeCode code = control ? DataControlEventCode(control, kDataReposition) : nullptr;
    if (!code) return;
    // The language numbers rows from 1.
    WhileHolding(ObjectOf(control),
                 [&] { reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(code)(ObjectOf(control), row + 1); });
}

// True means the handler vetoes the action: AddNewRecord and DeleteRecord then return with nothing
// changed, and CheckIfRecordModified skips the write. Without a handler the false answer lets the
// action go ahead.
bool RunDataControlDelegate::DataControlValidate(RuntimeDataControl* control, ValidAction action)
{
    RuntimeCode code = control ? DataControlEventCode(control, kDataValidate) : nullptr;
    if (!code) return false;
    bool answer = false;
    WhileHolding(ObjectOf(control), [&] {
        answer = reinterpret_cast<bool (*)(RuntimeObject*, int32_t)>(code)(ObjectOf(control), int32_t(action));
    });
    return answer;
}
