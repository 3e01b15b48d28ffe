// The subsystems of this build install their entries of the service tables
// as the library loads, each entry with the subsystem's own function.
#include <gtest/gtest.h>

#include <ombrix/files.h>
#include <ombrix/serial.h>

#include "app/ApplicationClass.h"
#include "app/ApplicationQuit.h"
#include "app/ConsoleApplication.h"
#include "app/StandardStreams.h"
#include "app/appleevents/AppleEventObject.h"
#include "app/services/SystemClasses.h"
#include "app/startup/MemberServices.h"
#include "app/threads/RuntimeThread.h"
#include "core/classes/ClassServices.h"
#include "core/exceptions/ExceptionServices.h"
#include "files/folderitems/FolderItemObject.h"
#include "graphics/language/RuntimeGraphics.h"
#include "net/SocketClasses.h"
#include "net/serial/SerialControl.h"
#include "text/TextClasses.h"
#include "values/VariantClass.h"
#include "values/arrays/ExceptionStackArrays.h"
#include "db/DatabaseClasses.h"
#include "values/dates/DateObject.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

// Compares the entries of the class, exception, member and application service tables with the
// functions their subsystems should have put there. Nothing here installs an entry: the tables
// have to be filled before the first test runs, so a subsystem that was not linked in or did not
// register shows up as a mismatch. Only addresses are compared; the functions themselves are not
// called. The class entries go through one table-driven loop, the others are checked singly.
TEST(ServicesOfThisBuild, EveryBuiltClassIsInstalledByItsSubsystem)
{
    const ClassServices& classes = GetClassServices();
    // The entry's name is there for the failure message, since two differing addresses would not
    // tell which class is wrong.
    struct Case {
        const char* entry;
        ClassServices::Definition installed;
        ClassServices::Definition expected;
    };
    // The loop covers just these rows, so a class entry added to ClassServices needs a row here to
    // be checked.
    const Case cases[] = {
        {"endOfLineClass", classes.endOfLineClass, &EndOfLineClass},
        {"textEncodingClass", classes.textEncodingClass, &TextEncodingClass},
        {"textConverterClass", classes.textConverterClass, &TextConverterClass},
        {"variantClass", classes.variantClass, &VariantClass},
        {"dateClass", classes.dateClass, &DateClass},
        {"memoryBlockClass", classes.memoryBlockClass, &MemoryBlockClass},
        {"applicationClass", classes.applicationClass, &ApplicationClass},
        {"consoleApplicationClass", classes.consoleApplicationClass, &ConsoleApplicationClass},
        {"serviceApplicationClass", classes.serviceApplicationClass, &ServiceApplicationClass},
        {"systemClass", classes.systemClass, &SystemClass},
        {"keyboardClass", classes.keyboardClass, &KeyboardClass},
        {"stdInputStreamClass", classes.stdInputStreamClass, &StdInputStreamClass},
        {"stdOutputStreamClass", classes.stdOutputStreamClass, &StdOutputStreamClass},
        {"appleEventClass", classes.appleEventClass, &AppleEventClass},
        {"appleEventTargetClass", classes.appleEventTargetClass, &AppleEventTargetClass},
        {"appleEventObjectSpecifierClass", classes.appleEventObjectSpecifierClass, &AppleEventObjectSpecifierClass},
        {"folderItemClass", classes.folderItemClass, &FolderItemClass},
        {"permissionsClass", classes.permissionsClass, &PermissionsClass},
        {"specialFoldersClass", classes.specialFoldersClass, &SpecialFoldersClass},
        {"tcpSocketClass", classes.tcpSocketClass, &TCPSocketClass},
        {"serialPortClass", classes.serialPortClass, &SerialPortClass},
        {"graphicsClass", classes.graphicsClass, &GraphicsClass},
    };
    // EXPECT rather than ASSERT, so one wrong entry does not hide the ones after it.
    for (const Case& c : cases) EXPECT_EQ(c.installed, c.expected) << c.entry;
    // Kept out of the table, whose rows hold ClassServices::Definition pointers.
    EXPECT_EQ(classes.createDatabaseClasses, &CreateDatabaseClasses);
}

TEST(ServicesOfThisBuild, ExceptionsGetTheirStackArraysAndTheRunningThreadsStackBase)
{
    const ExceptionServices& services = GetExceptionServices();
    // The three functions work on the same array, so they must come from one set: an array made by
    // one implementation's create could not be relied on with another's append or at.
    EXPECT_EQ(services.stackArray.create, kStringArrayStack.create);
    EXPECT_EQ(services.stackArray.append, kStringArrayStack.append);
    EXPECT_EQ(services.stackArray.at, kStringArrayStack.at);
    EXPECT_EQ(services.runningThreadStackBase, &RunningThreadStackBase);
}

TEST(ServicesOfThisBuild, TheApplicationLayersClassesGetTheMembersOfFilesAndSerialPorts)
{
    const MemberServices& services = GetMemberServices();
    // These four entries let the application layer reach files and serial ports through pointers,
    // so each has to name the function from the files or serial code.
    EXPECT_EQ(services.executableFile, &AppFolderItemGetter);
    EXPECT_EQ(services.serialPortCount, &getSerialPortCount);
    EXPECT_EQ(services.serialPort, &getSerialPort);
    EXPECT_EQ(services.serialPortByPath, &getSerialPortByPath);
    EXPECT_EQ(GetApplicationServices().folderItemSpec, &FolderItemSpec);
    // Checked only for being present; the first of the pair is held to an exact function.
    EXPECT_NE(GetApplicationServices().folderItemFromSpec, nullptr);
}

} // namespace
