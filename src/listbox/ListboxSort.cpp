// Sorting the Listbox's rows by a column: the header press and the resort.
#include "listbox/RuntimeListbox.h"

void RuntimeListbox::ListboxHeaderPress(int) {}
void RuntimeListbox::ListboxResort(int) {}
