// The control layer's classes at start-up: registered under their names,
// by the start-up step that follows the application layer's classes.
#include <gtest/gtest.h>

#include "app/AppClasses.h"
#include "app/TrayItems.h"
#include "controls/ControlClassRegistration.h"
#include "controls/DataBindClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/startup/StartupServices.h"
#include "db/DatabaseQuery.h"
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
        {"DatabaseQuery", DatabaseQueryClass()},
    };
    for (const auto& [name, defn] : registered) EXPECT_EQ(getIntrinsicClass(string(name)), defn) << name;

    // Registering again finds the same definitions: each is built once.
    CreateControlClasses();
    EXPECT_EQ(getIntrinsicClass(string("TrayItem")), TrayItemClass());
}

// The data-binding interfaces come before any control class, under the
// names compiled code declares them by (found without regard to case).
TEST(ControlClasses, TheDataBindingInterfacesAreRegisteredByTheirStartUpGroup)
{
    ASSERT_EQ(GetClassServices().createDataBindClasses, &CreateDataBindClasses);
    CreateDataBindClasses();
    const std::pair<const char*, ObjectDefinition*> registered[] = {
        {"StringProvider", StringProviderClass()},
        {"StringInterface", StringInterfaceClass()},
        {"ListDataProvider", ListDataProviderClass()},
        {"listDataNotifier", ListDataNotifierClass()},
        {"listDataNotificationReceiver", ListDataNotificationReceiverClass()},
        {"TupleInterface", TupleInterfaceClass()},
        {"actionSource", ActionSourceClass()},
        {"ActionNotificationReceiver", ActionNotificationReceiverClass()},
    };
    for (const auto& [name, defn] : registered) {
        EXPECT_EQ(getIntrinsicClass(string(name)), defn) << name;
        EXPECT_TRUE(defn->isAnInterface) << name;
    }
    // The database classes name them through their class-services entries.
    EXPECT_EQ(GetClassServices().tupleInterface, &TupleInterfaceClass);
    EXPECT_EQ(GetClassServices().listDataNotificationReceiverInterface, &ListDataNotificationReceiverClass);
}

} // namespace
