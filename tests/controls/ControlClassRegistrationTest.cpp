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
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/menus/MenuClasses.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

ObjectDefinition* CanvasStandIn()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) DefineClass(sDefinition, {.name = "Canvas", .super = RectControlClass()});
    return &sDefinition;
}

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
        {"Control", ControlClass()},
        {"rectcontrol", RectControlClass()},
        {"_PaneChild", PaneChildInterface()},
        {"ContextualMenu", ContextualMenuClass()},
        {"MouseCursor", MouseCursorClass()},
        {"Window", WindowBaseClass()},
        {"EmbeddedWindowControl", EmbeddedWindowControlClass()},
        {"DatabaseQuery", DatabaseQueryClass()},
    };
    for (const auto& [name, defn] : registered) EXPECT_EQ(getIntrinsicClass(string(name)), defn) << name;

    // A class of a later part joins once its class-services entry is installed.
    ClassServices saved = GetClassServices();
    GetClassServices().canvasClass = &CanvasStandIn;
    CreateControlClasses();
    EXPECT_EQ(getIntrinsicClass(string("Canvas")), CanvasStandIn());
    GetClassServices() = saved;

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
