/*
 * Binds a check box pane to data through its language control, and unbinds it again on
 * destruction.
 */
#include "controls/buttons/ButtonPanes.h"

#include "controls/buttons/ButtonControls.h"

CheckBox::~CheckBox() { RemoveBinding(); }

void CheckBox::InitializeBinding() { BindByName(mControl ? &mControl->control : nullptr, DataAwareKind::kCheckBox); }

void CheckBox::RemoveBinding() { Unbind(mControl ? &mControl->control : nullptr, DataAwareKind::kCheckBox); }
