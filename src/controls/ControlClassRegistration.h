// The registration of the control layer's classes at start-up, after the
// application layer's.
#pragma once

// Registers, in their fixed order, the classes that compiled code finds by
// name among the controls: Object, Timer, Serial, SerialPort, TrayItem, the
// socket classes and Graphics so far.
void CreateControlClasses();
