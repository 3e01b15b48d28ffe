// The built-in classes that a layer below their owner names: in a row's type
// (a global function that answers a Window, a property of type MenuBar), in
// the list of classes registered at start-up, or to make an instance (the
// App and System objects, the standard cursors). Each entry is the class's
// definition function, or a function that registers a group of classes,
// installed by the subsystem that defines it; an entry stays null while that
// subsystem is not part of the build, and its reader does without (the row
// is left out or names a placeholder of the class's name, the class is not
// registered, nothing is made).
#pragma once

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

struct ClassServices {
    using Definition = ObjectDefinition* (*)();
    using Group = void (*)();  // registers its group of classes

    // ---- Text (subsystem 2)
    Definition endOfLineClass = nullptr;
    Definition textEncodingClass = nullptr;
    Definition textConverterClass = nullptr;

    // ---- Values (3)
    Definition variantClass = nullptr;
    Definition dateClass = nullptr;
    Definition memoryBlockClass = nullptr;

    // ---- The application (4)
    Definition applicationClass = nullptr;
    Definition consoleApplicationClass = nullptr;
    Definition serviceApplicationClass = nullptr;
    Definition systemClass = nullptr;
    Definition keyboardClass = nullptr;
    Definition stdInputStreamClass = nullptr;
    Definition stdOutputStreamClass = nullptr;
    Definition appleEventClass = nullptr;
    Definition appleEventTargetClass = nullptr;
    Definition appleEventObjectSpecifierClass = nullptr;

    // ---- Files (5)
    Definition folderItemClass = nullptr;
    Definition specialFoldersClass = nullptr;
    Definition permissionsClass = nullptr;
    Definition virtVolClass = nullptr;
    Group createTextInputStreamClass = nullptr;
    Group createTextOutputStreamClass = nullptr;
    Group createBinaryStreamClass = nullptr;
    Group createResourceForkClass = nullptr;
    Definition resourceForkClass = nullptr;

    // ---- Networking and serial ports (6)
    Definition tcpSocketClass = nullptr;
    Definition serialPortClass = nullptr;

    // ---- Databases (7)
    Group createDatabaseClasses = nullptr;
    Group createDataBindClasses = nullptr;

    // ---- Graphics, pictures, printing and media (8)
    Definition graphicsClass = nullptr;
    Definition pictureClass = nullptr;
    Group initPictureClass = nullptr;  // Picture and RGBSurface
    Definition group2DClass = nullptr;
    Definition printerSetupClass = nullptr;
    Definition movieClass = nullptr;
    Definition soundClass = nullptr;
    Definition qtInstallStatusClass = nullptr;
    Definition object2DClass = nullptr;
    Group createObject2DClasses = nullptr;

    // ---- Windows, menus and dialogs (9)
    Definition windowBaseClass = nullptr;  // "Window"
    Definition mdiWindowClass = nullptr;
    Definition screenClass = nullptr;
    Definition mouseCursorClass = nullptr;
    Definition cursorsModule = nullptr;
    Definition menuBarClass = nullptr;
    Definition quitMenuItemClass = nullptr;
    Definition prefsMenuItemClass = nullptr;
    Definition appleMenuItemClass = nullptr;
    Definition applicationMenuItemClass = nullptr;
    Definition dockItemClass = nullptr;
    Definition dragItemClass = nullptr;
    Group initMenuClasses = nullptr;
    Group createClipboardClass = nullptr;
    Group initMessageDialogClasses = nullptr;
    Group initFolderItemDialogClasses = nullptr;

    // ---- Controls (10)
    // The control classes registered at start-up, in the order of
    // CreateControlClasses, each installed as its class lands.
    Definition databaseQueryClass = nullptr;
    Definition canvasClass = nullptr;
    Definition staticTextClass = nullptr;
    Definition scrollBarClass = nullptr;
    Definition sliderClass = nullptr;
    Definition groupBoxClass = nullptr;
    Definition lineClass = nullptr;
    Definition ovalClass = nullptr;
    Definition roundRectangleClass = nullptr;
    Definition rectangleClass = nullptr;
    Definition pagePanelClass = nullptr;
    Definition oleContainerClass = nullptr;
    Definition popupRowTagClass = nullptr;  // "sys$popupRowTag"
    Definition progressBarClass = nullptr;
    Definition toolbarClass = nullptr;
    Definition moviePlayerClass = nullptr;
    Definition moviePlayerActionClass = nullptr;
    Definition pushButtonClass = nullptr;
    Definition checkBoxClass = nullptr;
    Definition radioButtonClass = nullptr;
    Definition popupMenuClass = nullptr;
    Definition comboBoxClass = nullptr;
    Definition notePlayerClass = nullptr;
    Definition tabPanelClass = nullptr;
    Definition dataControlActionClass = nullptr;
    Definition dataControlClass = nullptr;
    Definition toolItemClass = nullptr;
    Definition toolButtonClass = nullptr;
    // The data-binding interfaces that the database classes implement and
    // the notifier lists call.
    Definition stringProviderInterface = nullptr;
    Definition tupleInterface = nullptr;
    Definition listDataProviderInterface = nullptr;
    Definition stringInterface = nullptr;
    Definition listDataNotifierInterface = nullptr;
    Definition listDataNotificationReceiverInterface = nullptr;

    // ---- Listbox (11)
    Definition listSelectionProviderInterface = nullptr;
    Definition listColumnClass = nullptr;
    Definition listboxClass = nullptr;
    Definition listboxActionClass = nullptr;  // "Sys$ListboxAction"
    Definition listColumnValueProviderInterface = nullptr;

    // ---- Text editing and styled text (12)
    Definition editFieldClass = nullptr;
    Group initStyledTextClass = nullptr;
    Definition styledTextPrinterClass = nullptr;  // registered with the control classes

    // ---- Plug-ins (13): the classes and controls loaded plug-ins registered, by name; nil when none.
    ObjectDefinition* (*findLoadedPluginClass)(const string& name) = nullptr;
    ObjectDefinition* (*findLoadedPluginControl)(const string& name) = nullptr;
    // The run-time class of such a definition, made (superclasses first) on first use.
    RuntimeClass* (*pluginRuntimeClass)(ObjectDefinition* defn) = nullptr;
};

ClassServices& GetClassServices();

// The definition of an installed entry, nil while the entry is null.
inline ObjectDefinition* DefinitionOf(ClassServices::Definition entry) { return entry ? entry() : nullptr; }
