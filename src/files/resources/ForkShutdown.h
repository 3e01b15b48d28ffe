// The forks still open when the application ends are written back then, as
// the Resource Manager does at the end of a process.
#pragma once

// Makes sure the shut-down task that writes them is registered, while any
// fork is open.
void WriteOpenForksAtQuit();
// After a fork was closed: the task goes when no fork is open any more.
void ForkClosed();
