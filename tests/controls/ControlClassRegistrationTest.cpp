// The control layer's classes at start-up: registered under their names,
// by the start-up step that follows the application layer's classes.
#include <gtest/gtest.h>

#include "app/AppClasses.h"
#include "app/TrayItems.h"
#include "controls/ControlClassRegistration.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/startup/StartupServices.h"
#include "net/serial/SerialControl.h"

namespace {

TEST(ControlClasses, StartUpRegistersTheControlLayersClassesByName)
{
    EXPECT_EQ(GetStartupServices().createControlClasses, &CreateControlClasses);
    CreateControlClasses();
    const std::pair<const char*, ObjectDefinition*> registered[] = {
        {"Object", ObjectClass()},
        {"timer", TimerClass()},
        {"Serial", SerialControlClass()},
        {"serialport", SerialPortClass()},
        {"TrayItem", TrayItemClass()},
    };
    for (const auto& [name, defn] : registered) EXPECT_EQ(getIntrinsicClass(string(name)), defn) << name;

    // Registering again finds the same definitions: each is built once.
    CreateControlClasses();
    EXPECT_EQ(getIntrinsicClass(string("TrayItem")), TrayItemClass());
}

} // namespace
