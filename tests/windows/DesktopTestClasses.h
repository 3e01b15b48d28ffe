// The language classes the clipboard, dialog, screen and dock tests make
// instances of, registered once per binary as compiled code would, with the
// exception classes and the test fonts.
#pragma once

void RegisterDesktopTestClasses();
