// The forks still open when the application ends are written back then, as
// the Resource Manager does at the end of a process.
#pragma once

// Makes sure the shut-down task that writes them is registered.
void WriteOpenForksAtQuit();
