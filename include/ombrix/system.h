/* System services: the System, Network and Keyboard modules, speech, keychains, the Blowfish
   cipher, and the OLE and registry classes of other platforms. */
#ifndef OMBRIX_SYSTEM_H
#define OMBRIX_SYSTEM_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* ---- System (_SystemClass) ---- */

/* System.Log levels. */
enum {
    kLogLevelEmergency = 1000,
    kLogLevelAlert = 1001,
    kLogLevelCritical = 1002,
    kLogLevelError = 1003,
    kLogLevelWarning = 1004,
    kLogLevelNotice = 1005,
    kLogLevelInformation = 1006,
    kLogLevelDebug = 1007,
    kLogLevelSuccess = 1008
};

/* The pen of a tablet: pressure, type (0 none, 1 tip, 2 eraser) and the mask of pressed buttons.
   Nothing in the library writes them; a plug-in may. */
OMBRIX_API extern double gTabletPenPressure;
OMBRIX_API extern int32_t gTabletPenType;
OMBRIX_API extern uint32_t gTabletPenButtons;

/* The mouse in global coordinates, and whether its button is down. */
OMBRIX_API int32_t getMouseX(RuntimeObject* system);
OMBRIX_API int32_t getMouseY(RuntimeObject* system);
OMBRIX_API bool getMouseDown(RuntimeObject* system);
/* The keyboard script; assigning switches the keyboard to the script (a 16-bit value). */
OMBRIX_API int32_t systemGetKeyScript(RuntimeObject* system);
OMBRIX_API void systemSetKeyScript(RuntimeObject* system, intptr_t ignored, int32_t script);
/* A new _QuicktimeInstallStatus object, whose Installed property tells whether QuickTime is installed. */
OMBRIX_API RuntimeObject* systemGetQTInstallStatus(RuntimeObject* system);
OMBRIX_API bool QTInstalledGetter(RuntimeObject* status);
OMBRIX_API double SystemGetPenPressure(RuntimeObject* system);
OMBRIX_API int32_t SystemGetPenType(RuntimeObject* system);
/* Whether bit index of the pen-button mask is set; false above 31. */
OMBRIX_API bool SystemGetPenButton(RuntimeObject* system, int32_t index);
/* Sets *result to 0, then to Gestalt's answer for the four-character code; true without error. */
OMBRIX_API bool systemGestalt(RuntimeObject* system, stringStorage* code, int32_t* result);
/* The process's arguments joined by blanks, built on first request and kept. */
OMBRIX_API stringStorage* SystemGetCommandLine(RuntimeObject* system);
/* An environment variable, "" when unset or the name is empty; assigning replaces it. */
OMBRIX_API stringStorage* SystemGetEnvVariable(RuntimeObject* system, stringStorage* name);
OMBRIX_API void SystemSetEnvVariable(RuntimeObject* system, stringStorage* name, stringStorage* value);
/* Writes the message to the system log at the level's priority; an empty message writes nothing. */
OMBRIX_API void SystemLogger(RuntimeObject* system, int32_t level, stringStorage* message);
/* Writes the message and a line feed to the standard error stream; an empty message writes nothing. */
OMBRIX_API void SystemDebugLogger(RuntimeObject* system, stringStorage* message);
/* The colour 0x00RRGGBB the screen shows at the global point (white where no window is). */
OMBRIX_API uint32_t systemPixel(RuntimeObject* system, int32_t x, int32_t y);
/* The frame's caption height and left and bottom border widths of a window of the Frame value. */
OMBRIX_API void SystemGetWindowMetrics(RuntimeObject* system, int32_t frameType, int32_t* captionHeight,
                                       int32_t* borderWidth, int32_t* borderHeight);
/* A new Picture of an empty window of the Frame value: width by height content inside its frame, filled
   with the colour, the backdrop picture drawn into the content (stretched or at its own size). */
OMBRIX_API RuntimeObject* SystemDrawWindow(RuntimeObject* system, stringStorage* title, int32_t width, int32_t height,
                                           int32_t frameType, bool minBox, bool maxBox, bool closeBox, bool growBox,
                                           RuntimeObject* backDrop, bool stretchBackDrop, uint32_t pictureFillColor);
/* The main bundle's localized string for the key, or defaultValue when the bundle has none. */
OMBRIX_API stringStorage* SystemGetLocalizedString(RuntimeObject* system, stringStorage* name,
                                                   stringStorage* defaultValue);

/* ---- Network and network interfaces ---- */

/* A new Network object. */
OMBRIX_API RuntimeObject* SystemGetNetwork(RuntimeObject* system);
/* Whether a well-known public host is reachable without first setting up a connection. */
OMBRIX_API bool NetworkSafeToConnect(RuntimeObject* network);
/* The name's address as text, or the address's canonical name; empty when the lookup fails. */
OMBRIX_API stringStorage* NetworkLookupIPAddress(RuntimeObject* network, stringStorage* dnsAddress);
OMBRIX_API stringStorage* NetworkLookupDNSAddress(RuntimeObject* network, stringStorage* ipAddress);
/* Sends the wake-on-LAN packet for the hardware address to the broadcast address. */
OMBRIX_API void NetworkWakeOnLAN(RuntimeObject* network, stringStorage* address, stringStorage* macAddress);
/* The number of IPv4 interfaces other than loopback. */
OMBRIX_API int32_t SystemGetNetworkInterfaceCount(RuntimeObject* system);
/* A new NetworkInterface for the index (-1: the first); other indexes outside 0 to count - 1 raise
   OutOfBoundsException. */
OMBRIX_API RuntimeObject* GetNetworkInterfaceObject(RuntimeObject* system, int32_t index);
OMBRIX_API void NetworkInterfaceCtor(RuntimeObject* networkInterface);
/* The interface's hardware address ("00:0A:95:9D:68:16") and its addresses as dotted quads. */
OMBRIX_API stringStorage* SystemGetMACAddress(RuntimeObject* networkInterface);
OMBRIX_API stringStorage* SystemGetIPAddress(RuntimeObject* networkInterface);
OMBRIX_API stringStorage* SystemGetSubnetMask(RuntimeObject* networkInterface);
OMBRIX_API stringStorage* SystemGetRouterAddress(RuntimeObject* networkInterface);
OMBRIX_API stringStorage* SystemGetPrimaryDNSAddress(RuntimeObject* networkInterface);

/* ---- Keyboard (_Keyboard) ---- */

/* The global function Keyboard: a new object of the module's class. */
OMBRIX_API RuntimeObject* getKeyboardObject(void);
/* Whether the modifier keys of the last event include the key of the row parameter (a Carbon
   modifier mask; -1 the menu shortcut key, command; -2 the alternate one, shift). */
OMBRIX_API bool modifierKeyGetter(RuntimeObject* keyboard, intptr_t modifier);
/* The same for the keys held now (left or right key); other parameters answer false. */
OMBRIX_API bool asyncModifierKeyGetter(RuntimeObject* keyboard, intptr_t modifier);
/* Whether the key is down now; a negative code raises OutOfBoundsException, a code of 0x10000
   or more stands for the key (code / 65536) - 1. */
OMBRIX_API bool keyboardAsyncKeyDown(RuntimeObject* keyboard, int32_t keyCode);
/* The key's name ("Return", "F1") or the character it types on the keyboard layout. */
OMBRIX_API stringStorage* keyboardKeyName(RuntimeObject* keyboard, int32_t keyCode);

/* ---- Speech ---- */

/* The global function Speak: queues the phrase's text (and one blank) to be spoken with the default
   voice after what is queued already; interrupt first stops speaking and empties the queue. An
   empty text does nothing. Returns at once. */
OMBRIX_API void RuntimeSpeak(RuntimeObject* phrase, bool interrupt);

/* ---- KeyChain and KeyChainItem ---- */

/* Raises KeyChainException with the message for the Keychain Manager's code and the code as its number. */
OMBRIX_API void ThrowKeyChainException(int32_t code);
/* The keychain at the index (from 0) of the user's list. */
OMBRIX_API void KeyChainConstructor(RuntimeObject* keychain, int32_t index);
/* Unlocks with the password; an empty one makes the user be asked for it. */
OMBRIX_API void KeyChainUnlock(RuntimeObject* keychain, stringStorage* password);
/* Locks this keychain, or all of them. */
OMBRIX_API void KeyChainLock(RuntimeObject* keychain, bool lockAll);
/* Adds a generic password for the item's service and account names, then writes the item's
   description, comment and label to it. */
OMBRIX_API void KeyChainAddPassword(RuntimeObject* keychain, RuntimeObject* item, stringStorage* password);
/* Finds the generic password for the item's service and account names; *item becomes a new item
   naming the one found (the old one is released). */
OMBRIX_API stringStorage* KeyChainFindPassword(RuntimeObject* keychain, RuntimeObject** item);
OMBRIX_API void KeyChainItemConstructor(RuntimeObject* item);
OMBRIX_API void KeyChainItemDestructor(RuntimeObject* item);
/* The attribute of the tag ('desc', 'icmt', 'labl', 'svce', 'acct'): read from the keychain once the
   item is in one, else the string kept. */
OMBRIX_API stringStorage* KeyChainItemAttributeGetter(RuntimeObject* item, intptr_t tag);
OMBRIX_API void KeyChainItemAttributeSetter(RuntimeObject* item, intptr_t tag, stringStorage* value);
/* Deletes the item from its keychain; an item in none is left alone. */
OMBRIX_API void KeyChainItemDelete(RuntimeObject* item);
/* System.KeyChain: the default keychain (one is made when there is none), and its setter. */
OMBRIX_API RuntimeObject* systemGetDefaultKeyChain(RuntimeObject* system);
OMBRIX_API void systemSetDefaultKeyChain(RuntimeObject* system, intptr_t ignored, RuntimeObject* keychain);
OMBRIX_API int32_t systemGetKeyChainCount(RuntimeObject* system);

/* ---- Blowfish (_Blowfish) ---- */

/* Constructor: expands the key, the string's bytes up to its first zero byte; an empty key raises
   UnsupportedFormatException. */
OMBRIX_API void BlowfishInitialize(RuntimeObject* object, stringStorage* key);
/* Enciphers or deciphers one block, held in two 32-bit halves, in place. */
OMBRIX_API void BlowfishEncipher(RuntimeObject* object, int32_t* xl, int32_t* xr);
OMBRIX_API void BlowfishDecipher(RuntimeObject* object, int32_t* xl, int32_t* xr);
/* Enciphers or deciphers a whole memory block in place, 8 bytes at a time in the block's byte order;
   a size that is not a multiple of 8 raises UnsupportedFormatException and changes nothing, a nil
   block or one without bytes is left alone. */
struct MemoryBlockObject;
OMBRIX_API void BlowfishEncipherByBlock(RuntimeObject* object, struct MemoryBlockObject* block);
OMBRIX_API void BlowfishDecipherByBlock(RuntimeObject* object, struct MemoryBlockObject* block);

/* ---- OLEObject, OLEParameter and RegistryItem (of other platforms) ---- */

typedef struct RuntimeArray RuntimeArray;

/* Raises OLEException "OLE not supported on this platform." with error number 1. */
OMBRIX_API void OLEObjectCheckForException(void);
OMBRIX_API void OLEObjectConstructor(RuntimeObject* object);
OMBRIX_API void OLEObjectDestructor(RuntimeObject* object);
/* Do nothing here. */
OMBRIX_API void OLEObjectProgramIDConstructor(RuntimeObject* object, stringStorage* programID);
OMBRIX_API void OLEObjectNewInstanceConstructor(RuntimeObject* object, stringStorage* programID, bool newInstance);
/* Automation: each raises OLEException. */
OMBRIX_API RuntimeObject* OLEObjectInvoke(RuntimeObject* object, stringStorage* name);
OMBRIX_API void OLEObjectInvokeNoReturnValue(RuntimeObject* object, stringStorage* name);
OMBRIX_API RuntimeObject* OLEObjectInvokeWithParams(RuntimeObject* object, stringStorage* name, RuntimeArray* params);
OMBRIX_API void OLEObjectInvokeWithParamsNoReturnValue(RuntimeObject* object, stringStorage* name,
                                                       RuntimeArray* params);
OMBRIX_API RuntimeObject* OLEObjectPropertyGetter(RuntimeObject* object, stringStorage* name);
OMBRIX_API void OLEObjectPropertySetter(RuntimeObject* object, stringStorage* name, RuntimeObject* value);
OMBRIX_API void OLEObjectPropertySetterWithValue(RuntimeObject* object, stringStorage* name, bool byValue,
                                                 RuntimeObject* value);
OMBRIX_API void OLEObjectPropertySetterWithParameters(RuntimeObject* object, stringStorage* name,
                                                      RuntimeArray* params, RuntimeObject* value);
OMBRIX_API RuntimeArray* OLEObjectPropertyArrayGetter(RuntimeObject* object, stringStorage* name);
OMBRIX_API RuntimeArray* OLEObjectPropertyArrayWithParametersGetter(RuntimeObject* object, stringStorage* name,
                                                                    RuntimeArray* params);
/* Operator_Lookup: a trailing "_" is dropped from the member name; then OLEException. */
OMBRIX_API void OLEObjectNoReturnOperatorLookup(RuntimeObject* object, stringStorage* memberName,
                                                RuntimeArray* params);
OMBRIX_API RuntimeObject* OLEObjectOperatorLookup(RuntimeObject* object, stringStorage* memberName,
                                                  RuntimeArray* params);
OMBRIX_API void OLEObjectOperatorLookupSetterWithParameters(RuntimeObject* object, stringStorage* memberName,
                                                            RuntimeArray* params, RuntimeObject* value);
/* The held value, or the object itself, as a Variant (one reference). */
OMBRIX_API RuntimeObject* OLEObjectOperatorConvert(RuntimeObject* object);
/* Variant comparison of the held value (or the object) with the operand. */
OMBRIX_API int32_t OLEObjectOperatorCompare(RuntimeObject* object, RuntimeObject* operand);
/* The Variant operators on the held value; the Right forms take the operand first. */
OMBRIX_API RuntimeObject* OLEObjectOperatorAdd(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorAddRight(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorSubtract(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorSubtractRight(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorMultiply(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorMultiplyRight(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorDivide(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorDivideRight(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorIntegerDivide(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorIntegerDivideRight(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorModulo(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorModuloRight(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorAnd(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorOr(RuntimeObject* object, RuntimeObject* operand);
OMBRIX_API RuntimeObject* OLEObjectOperatorNegate(RuntimeObject* object);
OMBRIX_API RuntimeObject* OLEObjectOperatorNot(RuntimeObject* object);
/* "" here. */
OMBRIX_API stringStorage* OLEObjectTypeName(RuntimeObject* object);
/* 0 here. */
OMBRIX_API intptr_t OLEObjectGetHandle(RuntimeObject* object);
OMBRIX_API RuntimeObject* COMVARIANTToOXVariant(void* comVariant);
OMBRIX_API intptr_t OXVariantToCOMVARIANT(RuntimeObject* variant, void* comVariant);
/* Fires EventTriggered on the object and answers its result, or nil when the class does not implement it. */
OMBRIX_API RuntimeObject* OLEObjectEventTriggered(RuntimeObject* object, stringStorage* name,
                                                  RuntimeArray* parameters);

OMBRIX_API void OLEParameterDestructor(RuntimeObject* parameter);
/* Value: the getter gives one reference; the setter clears the array flag and holds the new value. */
OMBRIX_API RuntimeObject* OLEParameterValueGetter(RuntimeObject* parameter, intptr_t ignored);
OMBRIX_API void OLEParameterValueSetter(RuntimeObject* parameter, intptr_t ignored, RuntimeObject* value);
/* ValueArray (assign only): sets the array flag and holds the array. */
OMBRIX_API void OLEParameterValueArraySetter(RuntimeObject* parameter, intptr_t ignored, RuntimeArray* values);

/* The constructors raise RegistryAccessErrorException; the other members answer nil, "" or -1. */
OMBRIX_API void RegistryItemPathCtor(RuntimeObject* item, stringStorage* path, bool create);
OMBRIX_API void RegistryItemCopyCtor(RuntimeObject* item, RuntimeObject* source);
OMBRIX_API void RegistryItemDestructor(RuntimeObject* item);
OMBRIX_API RuntimeObject* RegistryItemAddFolder(RuntimeObject* item, stringStorage* name);
OMBRIX_API RuntimeObject* RegistryItemChild(RuntimeObject* item, stringStorage* name);
OMBRIX_API RuntimeObject* RegistryItemItem(RuntimeObject* item, int32_t index);
OMBRIX_API void RegistryItemDelete(RuntimeObject* item, stringStorage* name);
OMBRIX_API RuntimeObject* RegistryItemValueGetter(RuntimeObject* item, stringStorage* name);
OMBRIX_API void RegistryItemValueSetter(RuntimeObject* item, stringStorage* name, RuntimeObject* value);
OMBRIX_API RuntimeObject* RegistryItemNumValueGetter(RuntimeObject* item, int32_t index);
OMBRIX_API void RegistryItemNumValueSetter(RuntimeObject* item, int32_t index, RuntimeObject* value);
OMBRIX_API RuntimeObject* RegistryItemDefaultValueGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RegistryItemDefaultValueSetter(RuntimeObject* item, intptr_t ignored, RuntimeObject* value);
OMBRIX_API stringStorage* RegistryItemNameGetter(RuntimeObject* item, int32_t index);
OMBRIX_API int32_t RegistryItemKeyTypeGetter(RuntimeObject* item, int32_t index);
OMBRIX_API RuntimeObject* RegistryParentGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API int32_t RegistryItemKeyCountGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API int32_t RegistryItemFolderCountGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API stringStorage* RegistryItemPathGetter(RuntimeObject* item, intptr_t ignored);

OMBRIX_END_DECLS

#endif
