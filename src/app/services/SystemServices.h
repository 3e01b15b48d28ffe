// What the System module's members need of the subsystems above the
// application layer: the serial ports (networking) and QuickTime (media).
// Each subsystem installs its entries when it is part of the build; until
// then a member's row has no function and its answer is the neutral one.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

struct SystemServices {
    // ---- Serial ports (subsystem 6): System.SerialPortCount and System.SerialPort.
    int32_t (*serialPortCount)(RuntimeObject* system) = nullptr;
    // A new SerialPort object (one reference) for the index, or for the device path.
    RuntimeObject* (*serialPort)(RuntimeObject* system, int32_t index) = nullptr;
    RuntimeObject* (*serialPortByPath)(RuntimeObject* system, stringStorage* path) = nullptr;

    // ---- Media (subsystem 8): whether QuickTime is installed.
    bool (*isQuicktimeInstalled)() = nullptr;
};

SystemServices& GetSystemServices();
