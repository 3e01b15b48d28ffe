// The rows of the language's global functions, in table order. Rows 218 and
// on offer string and conversion functions as methods of their first
// parameter (Extends). A row's function binds once a subsystem exports it,
// and is nil until then; three rows carry a link name without a function.
#include "core/entrypoints/GlobalFunctionRows.h"

#include <iterator>

#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/ExportedFunctions.h"
#include "core/entrypoints/GlobalFunctions.h"
#include "core/exceptions/ExceptionClasses.h"

// The functions of the rows, by their exported names.
OX_DECLARE_EXPORTED(openURLMovie)
OX_DECLARE_EXPORTED(RuntimeSpeak)
OX_DECLARE_EXPORTED(getWindow)
OX_DECLARE_EXPORTED(getWatchCursor)
OX_DECLARE_EXPORTED(getIBeamCursor)
OX_DECLARE_EXPORTED(getArrowCursor)
OX_DECLARE_EXPORTED(getAppObject)
OX_DECLARE_EXPORTED(getScreen)
OX_DECLARE_EXPORTED(RuntimeGetImplicitWindow)
OX_DECLARE_EXPORTED(RuntimeOpenPrinter)
OX_DECLARE_EXPORTED(RuntimeOpenPrinterDialog)
OX_DECLARE_EXPORTED(getScreenCount)
OX_DECLARE_EXPORTED(getNamedObjectDescriptor)
OX_DECLARE_EXPORTED(getUniqueIDObjectDescriptor)
OX_DECLARE_EXPORTED(getIndexedObjectDescriptor)
OX_DECLARE_EXPORTED(getPropertyObjectDescriptor)
OX_DECLARE_EXPORTED(getOrdinalObjectDescriptor)
OX_DECLARE_EXPORTED(getStringComparisonObjectDescriptor)
OX_DECLARE_EXPORTED(getTestObjectDescriptor)
OX_DECLARE_EXPORTED(getRangeObjectDescriptor)
OX_DECLARE_EXPORTED(selectColor)
OX_DECLARE_EXPORTED(exportPicture)
OX_DECLARE_EXPORTED(getFontName)
OX_DECLARE_EXPORTED(getFontCount)
OX_DECLARE_EXPORTED(newPicture)
OX_DECLARE_EXPORTED(newAppleEventObject)
OX_DECLARE_EXPORTED(getAppleEventTarget)
OX_DECLARE_EXPORTED(newAppleEventTarget)
OX_DECLARE_EXPORTED(RemoteDebuggerStartup)
OX_DECLARE_EXPORTED(RuntimeMsgBox)
OX_DECLARE_EXPORTED(VB_RuntimeMsgBox)
OX_DECLARE_EXPORTED(OX_ApplicationQuit)
OX_DECLARE_EXPORTED(rnd)
OX_DECLARE_EXPORTED(RuntimeTicks)
OX_DECLARE_EXPORTED(RuntimeMicroseconds)
OX_DECLARE_EXPORTED(RuntimeBeep)
OX_DECLARE_EXPORTED(getAppleMenuFolder)
OX_DECLARE_EXPORTED(getControlPanelsFolder)
OX_DECLARE_EXPORTED(getExtensionsFolder)
OX_DECLARE_EXPORTED(getDesktopFolder)
OX_DECLARE_EXPORTED(getPreferencesFolder)
OX_DECLARE_EXPORTED(getStartupItemsFolder)
OX_DECLARE_EXPORTED(getShutdownItemsFolder)
OX_DECLARE_EXPORTED(getApplicationSupportFolder)
OX_DECLARE_EXPORTED(getFontsFolder)
OX_DECLARE_EXPORTED(getTrashFolder)
OX_DECLARE_EXPORTED(getSystemFolder)
OX_DECLARE_EXPORTED(getTemporaryItemsFolder)
OX_DECLARE_EXPORTED(GetDocumentsFolder)
OX_DECLARE_EXPORTED(GlobalShowURL)
OX_DECLARE_EXPORTED(getUserCancelled)
OX_DECLARE_EXPORTED(getFrameColor)
OX_DECLARE_EXPORTED(getFillColor)
OX_DECLARE_EXPORTED(getTextColor)
OX_DECLARE_EXPORTED(getLightTingeColor)
OX_DECLARE_EXPORTED(getDarkTingeColor)
OX_DECLARE_EXPORTED(getLightBevelColor)
OX_DECLARE_EXPORTED(getDarkBevelColor)
OX_DECLARE_EXPORTED(GetDisabledTextColor)
OX_DECLARE_EXPORTED(getWindowCount)
OX_DECLARE_EXPORTED(getVolumeCount)
OX_DECLARE_EXPORTED(IsCMMClick)
OX_DECLARE_EXPORTED(getHilightColor)
OX_DECLARE_EXPORTED(getKeyboardObject)
OX_DECLARE_EXPORTED(getSystemObject)
OX_DECLARE_EXPORTED(clearFocus)
OX_DECLARE_EXPORTED(enableMenuItems)
OX_DECLARE_EXPORTED(getTemporaryFolderItem)
OX_DECLARE_EXPORTED(RuntimeScriptExecute)
OX_DECLARE_EXPORTED(RuntimeAddStringScriptParam)
OX_DECLARE_EXPORTED(RuntimeAddIntegerScriptParam)
OX_DECLARE_EXPORTED(RuntimeCompleteParamScriptExecute)
OX_DECLARE_EXPORTED(RuntimeReplaceLineEndings)
OX_DECLARE_EXPORTED(RuntimeGetEndOfLineObject)
OX_DECLARE_EXPORTED(systemGetSpecialFoldersClass)
OX_DECLARE_EXPORTED(RuntimeGetFolderItem)
OX_DECLARE_EXPORTED(RuntimeGetTrueFolderItem)
OX_DECLARE_EXPORTED(RuntimeGetOpenFolderItem)
OX_DECLARE_EXPORTED(RuntimeGetSaveFolderItem)
OX_DECLARE_EXPORTED(RuntimeSelectFolder)
OX_DECLARE_EXPORTED(RuntimeRGB)
OX_DECLARE_EXPORTED(RuntimeHSV)
OX_DECLARE_EXPORTED(RuntimeCMY)
OX_DECLARE_EXPORTED(StringLeft)
OX_DECLARE_EXPORTED(StringDBCSLeft)
OX_DECLARE_EXPORTED(StringRight)
OX_DECLARE_EXPORTED(StringDBCSRight)
OX_DECLARE_EXPORTED(StringLen)
OX_DECLARE_EXPORTED(StringDBCSLen)
OX_DECLARE_EXPORTED(StringAsc)
OX_DECLARE_EXPORTED(StringDBCSAsc)
OX_DECLARE_EXPORTED(StringChr)
OX_DECLARE_EXPORTED(StringDBCSChr)
OX_DECLARE_EXPORTED(StringVal)
OX_DECLARE_EXPORTED(RuntimeACos)
OX_DECLARE_EXPORTED(RuntimeASin)
OX_DECLARE_EXPORTED(RuntimeATan)
OX_DECLARE_EXPORTED(RuntimeATan2)
OX_DECLARE_EXPORTED(RuntimeCos)
OX_DECLARE_EXPORTED(RuntimeExp)
OX_DECLARE_EXPORTED(RuntimeLog)
OX_DECLARE_EXPORTED(RuntimeSin)
OX_DECLARE_EXPORTED(RuntimePow)
OX_DECLARE_EXPORTED(RuntimeSqrt)
OX_DECLARE_EXPORTED(RuntimeTan)
OX_DECLARE_EXPORTED(RuntimeCeil)
OX_DECLARE_EXPORTED(RuntimeFloor)
OX_DECLARE_EXPORTED(RuntimeRound)
OX_DECLARE_EXPORTED(RuntimeAbs)
OX_DECLARE_EXPORTED(RuntimeSign)
OX_DECLARE_EXPORTED(RuntimeMax)
OX_DECLARE_EXPORTED(RuntimeMin)
OX_DECLARE_EXPORTED(RuntimeHexInt8)
OX_DECLARE_EXPORTED(RuntimeHexInt16)
OX_DECLARE_EXPORTED(RuntimeHex)
OX_DECLARE_EXPORTED(RuntimeHexInt64)
OX_DECLARE_EXPORTED(RuntimeHexUInt8)
OX_DECLARE_EXPORTED(RuntimeHexUInt16)
OX_DECLARE_EXPORTED(RuntimeHexUInt32)
OX_DECLARE_EXPORTED(RuntimeHexUInt64)
OX_DECLARE_EXPORTED(RuntimeHexSingle)
OX_DECLARE_EXPORTED(RuntimeHexDouble)
OX_DECLARE_EXPORTED(RuntimeHexVariant)
OX_DECLARE_EXPORTED(RuntimeOctInt8)
OX_DECLARE_EXPORTED(RuntimeOctInt16)
OX_DECLARE_EXPORTED(RuntimeOct)
OX_DECLARE_EXPORTED(RuntimeOctInt64)
OX_DECLARE_EXPORTED(RuntimeOctUInt8)
OX_DECLARE_EXPORTED(RuntimeOctUInt16)
OX_DECLARE_EXPORTED(RuntimeOctUInt32)
OX_DECLARE_EXPORTED(RuntimeOctUInt64)
OX_DECLARE_EXPORTED(RuntimeOctSingle)
OX_DECLARE_EXPORTED(RuntimeOctDouble)
OX_DECLARE_EXPORTED(RuntimeOctVariant)
OX_DECLARE_EXPORTED(RuntimeBinInt8)
OX_DECLARE_EXPORTED(RuntimeBinInt16)
OX_DECLARE_EXPORTED(RuntimeBin)
OX_DECLARE_EXPORTED(RuntimeBinInt64)
OX_DECLARE_EXPORTED(RuntimeBinUInt8)
OX_DECLARE_EXPORTED(RuntimeBinUInt16)
OX_DECLARE_EXPORTED(RuntimeBinUInt32)
OX_DECLARE_EXPORTED(RuntimeBinUInt64)
OX_DECLARE_EXPORTED(RuntimeBinSingle)
OX_DECLARE_EXPORTED(RuntimeBinDouble)
OX_DECLARE_EXPORTED(RuntimeBinVariant)
OX_DECLARE_EXPORTED(StringReplace)
OX_DECLARE_EXPORTED(StringReplaceAll)
OX_DECLARE_EXPORTED(StringReplaceB)
OX_DECLARE_EXPORTED(StringReplaceAllB)
OX_DECLARE_EXPORTED(StringUCase)
OX_DECLARE_EXPORTED(StringLCase)
OX_DECLARE_EXPORTED(StringTitleCase)
OX_DECLARE_EXPORTED(StringGetEncoding)
OX_DECLARE_EXPORTED(StringSetEncoding)
OX_DECLARE_EXPORTED(StringConvertEncoding)
OX_DECLARE_EXPORTED(StringCountFields)
OX_DECLARE_EXPORTED(StringCountFieldsB)
OX_DECLARE_EXPORTED(StringNthField)
OX_DECLARE_EXPORTED(StringNthFieldB)
OX_DECLARE_EXPORTED(StringSplit)
OX_DECLARE_EXPORTED(StringSplitB)
OX_DECLARE_EXPORTED(StringJoin)
OX_DECLARE_EXPORTED(StringStrCompare)
OX_DECLARE_EXPORTED(StringFormat)
OX_DECLARE_EXPORTED(newMemoryBlock)
OX_DECLARE_EXPORTED(getVolume)
OX_DECLARE_EXPORTED(BitwiseAnd)
OX_DECLARE_EXPORTED(BitwiseOr)
OX_DECLARE_EXPORTED(BitwiseXor)
OX_DECLARE_EXPORTED(runCStr)
OX_DECLARE_EXPORTED(runCDbl)
OX_DECLARE_EXPORTED(runCLong)
OX_DECLARE_EXPORTED(runTrim)
OX_DECLARE_EXPORTED(runLTrim)
OX_DECLARE_EXPORTED(runRTrim)
OX_DECLARE_EXPORTED(VarType)
OX_DECLARE_EXPORTED(RuntimeIsNumeric)
OX_DECLARE_EXPORTED(RuntimeTypeOfNumeric)
OX_DECLARE_EXPORTED(IsNull)
OX_DECLARE_EXPORTED(parseDate)
OX_DECLARE_EXPORTED(getTextEncoding)
OX_DECLARE_EXPORTED(getInternetTextEncoding)
OX_DECLARE_EXPORTED(getFontTextEncoding)
OX_DECLARE_EXPORTED(getTextConverter)
OX_DECLARE_EXPORTED(guessJapaneseEncoding)
OX_DECLARE_EXPORTED(RuntimeConsolePrint)
OX_DECLARE_EXPORTED(RuntimeConsoleInput)
OX_DECLARE_EXPORTED(RuntimeGetStdIn)
OX_DECLARE_EXPORTED(RuntimeGetStdOut)
OX_DECLARE_EXPORTED(RuntimeGetStdErr)
OX_DECLARE_EXPORTED(RuntimeScriptFunction)
OX_DECLARE_EXPORTED(RuntimeStartParamScript)
OX_DECLARE_EXPORTED(RuntimeCompleteParamScriptFunction)
OX_DECLARE_EXPORTED(StringStrDouble)
OX_DECLARE_EXPORTED(StringStrSingle)
OX_DECLARE_EXPORTED(StringStrInt8)
OX_DECLARE_EXPORTED(StringStrUInt8)
OX_DECLARE_EXPORTED(StringStrInt16)
OX_DECLARE_EXPORTED(StringStrUInt16)
OX_DECLARE_EXPORTED(StringStrInt32)
OX_DECLARE_EXPORTED(StringStrUInt32)
OX_DECLARE_EXPORTED(StringStrInt64)
OX_DECLARE_EXPORTED(StringStrUInt64)
OX_DECLARE_EXPORTED(StringStrVariant)
OX_DECLARE_EXPORTED(StringStrCurrency)
OX_DECLARE_EXPORTED(StringInStr)
OX_DECLARE_EXPORTED(StringInStrB)
OX_DECLARE_EXPORTED(StringDBCSMid2)
OX_DECLARE_EXPORTED(StringDBCSMid3)
OX_DECLARE_EXPORTED(StringMid2)
OX_DECLARE_EXPORTED(StringMid3)
OX_DECLARE_EXPORTED(RuntimeMassPropertySetter)
OX_DECLARE_EXPORTED(RuntimeUnhandledException)
OX_DECLARE_EXPORTED(RuntimeInstallInstanceEventHandler)
OX_DECLARE_EXPORTED(RuntimeRun)
OX_DECLARE_EXPORTED(StringExtendsInStr)
OX_DECLARE_EXPORTED(StringExtendsInStrB)

namespace {

// The placeholders of the classes the rows name.
ObjectDefinition sMovieClass, sWindowClass, sMouseCursorClass, sApplicationClass, sScreenClass, sGraphicsClass,
    sAppleEventObjectSpecifierClass, sPictureClass, sAppleEventClass, sAppleEventTargetClass,
    sFolderItemClass, sKeyboardClass, sSystemClass, sEndOfLineClass, sSpecialFoldersClass,
    sTextEncodingClass, sTextConverterClass, sMemoryBlockClass, sStdInputStreamClass,
    sStdOutputStreamClass, sVariantClass, sDateClass, sObjectClass, sRuntimeExceptionClass,
    sConsoleApplicationClass, sPrinterSetupClass;

// Builds one entry from a class name: OX_CLASS_OF_ROWS(Movie, movieClass) becomes the address of
// sMovieClass, the text "Movie" and a function returning
// DefinitionOf(GetClassServices().movieClass). The lookup sits inside the function, so it runs
// when the function is called and not while this table is initialised; services filled in later
// are still seen.
#define OX_CLASS_OF_ROWS(name, entry) {&s##name##Class, #name, [] { return DefinitionOf(GetClassServices().entry); }}
// Pairs the 26 class objects declared above with their language names and the functions that find
// their definitions. The rows refer to a class by the address of its local object, so a new class
// in a row needs both a declaration above and an entry here. Window reads the service entry
// windowBaseClass, while the other service entries follow the class name. Object and
// RuntimeException do not go through the class services and give their functions directly.
const ClassOfRows kClassesOfRows[] = {
    OX_CLASS_OF_ROWS(Movie, movieClass),
    OX_CLASS_OF_ROWS(Window, windowBaseClass),
    OX_CLASS_OF_ROWS(MouseCursor, mouseCursorClass),
    OX_CLASS_OF_ROWS(Application, applicationClass),
    OX_CLASS_OF_ROWS(Screen, screenClass),
    OX_CLASS_OF_ROWS(Graphics, graphicsClass),
    OX_CLASS_OF_ROWS(AppleEventObjectSpecifier, appleEventObjectSpecifierClass),
    OX_CLASS_OF_ROWS(Picture, pictureClass),
    OX_CLASS_OF_ROWS(AppleEvent, appleEventClass),
    OX_CLASS_OF_ROWS(AppleEventTarget, appleEventTargetClass),
    OX_CLASS_OF_ROWS(FolderItem, folderItemClass),
    OX_CLASS_OF_ROWS(Keyboard, keyboardClass),
    OX_CLASS_OF_ROWS(System, systemClass),
    OX_CLASS_OF_ROWS(EndOfLine, endOfLineClass),
    OX_CLASS_OF_ROWS(SpecialFolders, specialFoldersClass),
    OX_CLASS_OF_ROWS(TextEncoding, textEncodingClass),
    OX_CLASS_OF_ROWS(TextConverter, textConverterClass),
    OX_CLASS_OF_ROWS(MemoryBlock, memoryBlockClass),
    OX_CLASS_OF_ROWS(StdInputStream, stdInputStreamClass),
    OX_CLASS_OF_ROWS(StdOutputStream, stdOutputStreamClass),
    OX_CLASS_OF_ROWS(Variant, variantClass),
    OX_CLASS_OF_ROWS(Date, dateClass),
    {&sObjectClass, "Object", &ObjectClass},
    {&sRuntimeExceptionClass, "RuntimeException", &RuntimeExceptionClass},
    OX_CLASS_OF_ROWS(ConsoleApplication, consoleApplicationClass),
    OX_CLASS_OF_ROWS(PrinterSetup, printerSetupClass),
};
#undef OX_CLASS_OF_ROWS

// The type of an array of texts. It is the result type of Split and SplitB, in their plain and
// their Extends rows, and the type of Join's first parameter, so what Split returns can be handed
// to Join as it is.
const PropertyType kStringArrayType{kPropertyTypeArray, {.elementType = &stringType}, 1};

// One required text passed by value. Members left out of an initialiser, here byRef, hasDefault
// and paramArray, keep their default; those that are written must follow the order of the struct's
// members, which C++ demands of designated initialisers.
ParamRow sOpenURLMovieParams[] = {{.name = "url", .parameterType = &stringType}};
// phrase is a Variant and not a text. interrupt may be left out, and Speak("hi") then passes 0,
// which is False. hasDefault has to be set beside defaultValue, because 0 is a real default and
// could not by itself show that there is one.
ParamRow sRuntimeSpeakParams[] = {
    {.name = "phrase", .parameterType = &sVariantClass},
    {.name = "interrupt", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 0},
};
// getWindow counts from 0 in front-to-back order: 0 is the front window, 1 the one behind it. A
// negative index or one past the last window gives nil, and a window that is found is locked
// before it is returned.
ParamRow sGetWindowParams[] = {{.name = "index", .parameterType = &integerType}};
// The same shape as the list of Window, but an array of its own. ScreenCount is a separate row
// without parameters.
ParamRow sGetScreenParams[] = {{.name = "index", .parameterType = &integerType}};
// Takes a text where the Window row takes a number. Both rows return a Window object, so the
// results can be used alike.
ParamRow sRuntimeGetImplicitWindowParams[] = {{.name = "name", .parameterType = &stringType}};
// A call without a setup passes 0, a nil PrinterSetup, so RuntimeOpenPrinter has to be ready for
// nil in this place.
ParamRow sRuntimeOpenPrinterParams[] = {
    {.name = "setup", .parameterType = &sPrinterSetupClass, .hasDefault = 1, .defaultValue = 0},
};
// Both parameters may be left out, so calls with no argument, with a setup, and with a setup and a
// window fit this one row. With one argument it is window that falls back to nil. The result is a
// Graphics object, as for OpenPrinter.
ParamRow sRuntimeOpenPrinterDialogParams[] = {
    {.name = "setup", .parameterType = &sPrinterSetupClass, .hasDefault = 1, .defaultValue = 0},
    {.name = "window", .parameterType = &sWindowClass, .hasDefault = 1, .defaultValue = 0},
};
// DesiredClass is a text and not a class object. ObjectSpecifier has the same class as the row's
// result, so the specifier returned by one of these functions can be passed to another and calls
// can be nested.
ParamRow sGetNamedObjectDescriptorParams[] = {
    {.name = "DesiredClass", .parameterType = &stringType},
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "Name", .parameterType = &stringType},
};
// Agrees with the list of GetNamedObjectDescriptor in types and names, down to the identifier
// travelling as text in Name. The two rows differ in the function they reach and not in the shape
// of the call.
ParamRow sGetUniqueIDObjectDescriptorParams[] = {
    {.name = "DesiredClass", .parameterType = &stringType},
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "Name", .parameterType = &stringType},
};
// The third parameter is a number here and a text in the named, unique-ID and ordinal variants.
// Binding one of their functions to this list would make it take an integer for a string pointer.
ParamRow sGetIndexedObjectDescriptorParams[] = {
    {.name = "DesiredClass", .parameterType = &stringType},
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "Index", .parameterType = &integerType},
};
// No DesiredClass comes first here: the specifier is the first argument and the property's name
// the second. A list copied from the neighbours would shift the specifier by one place.
ParamRow sGetPropertyObjectDescriptorParams[] = {
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "Name", .parameterType = &stringType},
};
// The ordinal is a text key and not a number; GetIndexedObjectDescriptor is the variant that takes
// a position as an integer.
ParamRow sGetOrdinalObjectDescriptorParams[] = {
    {.name = "DesiredClass", .parameterType = &stringType},
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "OrdinalKey", .parameterType = &stringType},
};
// Four texts and no specifier, yet the row returns a specifier object like its neighbours. That is
// what lets the result serve as the Comparison argument of GetTestObjectDescriptor.
ParamRow sGetStringComparisonObjectDescriptorParams[] = {
    {.name = "comparisonKey", .parameterType = &stringType},
    {.name = "comparisonForm", .parameterType = &stringType},
    {.name = "field", .parameterType = &stringType},
    {.name = "value", .parameterType = &stringType},
};
// Comparison has the class that GetStringComparisonObjectDescriptor returns. The last two
// parameters share one type, so a type check cannot notice a swapped pair, and their order here
// has to match the function's own.
ParamRow sGetTestObjectDescriptorParams[] = {
    {.name = "DesiredClass", .parameterType = &stringType},
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "Comparison", .parameterType = &sAppleEventObjectSpecifierClass},
};
// Three specifiers follow one another: the object, then the start and the end of the range. With
// one type for the three, the order in this list is what tells them apart.
ParamRow sGetRangeObjectDescriptorParams[] = {
    {.name = "DesiredClass", .parameterType = &stringType},
    {.name = "ObjectSpecifier", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "RangeStart", .parameterType = &sAppleEventObjectSpecifierClass},
    {.name = "RangeEnd", .parameterType = &sAppleEventObjectSpecifierClass},
};
// c is passed by reference, so selectColor can hand a colour back through the caller's variable
// while the row's own result stays a Boolean. Without byRef the function would get a value where
// it expects an address.
ParamRow sSelectColorParams[] = {
    {.name = "c", .parameterType = &colourType, .byRef = 1},
    {.name = "prompt", .parameterType = &stringType},
};
// The picture goes in and a Boolean comes back. The list has no file or path, so a program cannot
// name a destination in the call.
ParamRow sExportPictureParams[] = {{.name = "picture", .parameterType = &sPictureClass}};
// The language name is Font and the function is getFontName: an integer goes in and a text comes
// out. FontCount, the row after it, takes nothing and returns an integer.
ParamRow sGetFontNameParams[] = {{.name = "index", .parameterType = &integerType}};
// Three required integers in the order width, height, depth. Their types are alike, so
// NewPicture(32, 100, 50) is accepted and means width 32, height 100, depth 50.
ParamRow sNewPictureParams[] = {
    {.name = "width", .parameterType = &integerType},
    {.name = "height", .parameterType = &integerType},
    {.name = "depth", .parameterType = &integerType},
};
ParamRow sNewAppleEventObjectParams[] = {
    {.name = "eventClass", .parameterType = &stringType},
    {.name = "eventID", .parameterType = &stringType},
    {.name = "targetApplication", .parameterType = &stringType},
};
// Two texts for the two string arguments of getAppleEventTarget. The weak reference in the row is
// declared without parameters, so the compiler cannot notice when this list and the function's
// signature drift apart.
ParamRow sGetAppleEventTargetParams[] = {
    {.name = "Prompt", .parameterType = &stringType},
    {.name = "ListLabel", .parameterType = &stringType},
};
// Four texts for the four string arguments of newAppleEventTarget, Name first and PortType last.
// None has a default, so a call has to supply the four of them.
ParamRow sNewAppleEventTargetParams[] = {
    {.name = "Name", .parameterType = &stringType},
    {.name = "Computer", .parameterType = &stringType},
    {.name = "Zone", .parameterType = &stringType},
    {.name = "PortType", .parameterType = &stringType},
};
// The address is a single text, and the row has no result type, so a program that calls
// _RemoteDebuggerStartup gets no value back.
ParamRow sRemoteDebuggerStartupParams[] = {{.name = "address", .parameterType = &stringType}};
// The plain MsgBox: one text and no result. A call with one text also fits the following MsgBox
// row by way of its defaults; the two differ in that the other returns an integer.
ParamRow sRuntimeMsgBoxParams[] = {{.name = "message", .parameterType = &stringType}};
// The second row named MsgBox. With one argument it is called as (message, 0, 0): buttons 0, and a
// title whose default is the same number 0, a nil string. It returns an integer where the
// one-parameter row returns nothing.
ParamRow sVB_RuntimeMsgBoxParams[] = {
    {.name = "message", .parameterType = &stringType},
    {.name = "buttons", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "title", .parameterType = &stringType, .hasDefault = 1, .defaultValue = 0},
};
// Quit without an argument passes status 0, so OX_ApplicationQuit receives an integer in either
// case.
ParamRow sOX_ApplicationQuitParams[] = {
    {.name = "status", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
};
// GlobalShowURL hands this text to LaunchURL and drops the OS status it gets back, which fits a
// ShowURL row without a result type.
ParamRow sGlobalShowURLParams[] = {{.name = "url", .parameterType = &stringType}};
// One integer, as for _ScriptFunction further down. The two rows differ in the result: this one
// has none, the other returns a text.
ParamRow sRuntimeScriptExecuteParams[] = {{.name = "value", .parameterType = &integerType}};
// The integer comes first and the text second. Since the types differ, a swapped pair does not fit
// the row, unlike in the integer variant below.
ParamRow sRuntimeAddStringScriptParamParams[] = {
    {.name = "cookie", .parameterType = &integerType},
    {.name = "value", .parameterType = &stringType},
};
// Both parameters are integers, so arguments in the wrong order would still fit. The first stands
// in the place that cookie has in the text variant.
ParamRow sRuntimeAddIntegerScriptParamParams[] = {
    {.name = "value", .parameterType = &integerType},
    {.name = "value2", .parameterType = &integerType},
};
// Takes the same single integer as _CompleteParamScriptFunction, which returns a text where this
// row returns nothing.
ParamRow sRuntimeCompleteParamScriptExecuteParams[] = {{.name = "value", .parameterType = &integerType}};
// Neither text is passed by reference, so the changed text comes back as the row's result and the
// caller's own variable stays as it was.
ParamRow sRuntimeReplaceLineEndingsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "replaceWith", .parameterType = &stringType},
};
// GetFolderItem(path) is passed on as (path, 0), so the function finds an integer in the second
// place whether or not the caller wrote one.
ParamRow sRuntimeGetFolderItemParams[] = {
    {.name = "path", .parameterType = &stringType},
    {.name = "pathMode", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
};
// Equal to the list above but a separate array. The rows are handed out in changeable form, so a
// change made to one list at run time does not reach the other.
ParamRow sRuntimeGetTrueFolderItemParams[] = {
    {.name = "path", .parameterType = &stringType},
    {.name = "pathMode", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
};
// The filter is required, so a call without one does not fit. SelectFolder, which returns a
// FolderItem too, has no parameters.
ParamRow sRuntimeGetOpenFolderItemParams[] = {{.name = "filter", .parameterType = &stringType}};
// filter keeps the first place it has in GetOpenFolderItem, and the name follows as a second text.
// Neither has a default, so a caller without a name to propose still has to pass a text.
ParamRow sRuntimeGetSaveFolderItemParams[] = {
    {.name = "filter", .parameterType = &stringType},
    {.name = "defaultName", .parameterType = &stringType},
};
// The three parts are integers, whereas HSV and CMY take doubles. The list has to follow the
// function's own argument types, so the three colour rows cannot share one.
ParamRow sRuntimeRGBParams[] = {
    {.name = "red", .parameterType = &integerType},
    {.name = "green", .parameterType = &integerType},
    {.name = "blue", .parameterType = &integerType},
};
// Doubles let a part such as 0.5 arrive as it is; as an integer it would be cut to 0. The result
// has the same colour type as that of RGB.
ParamRow sRuntimeHSVParams[] = {
    {.name = "hue", .parameterType = &doubleType},
    {.name = "saturation", .parameterType = &doubleType},
    {.name = "value", .parameterType = &doubleType},
};
// The types are those of HSV's list, so the function behind the row, and not the shape of the
// call, decides how the three numbers are read.
ParamRow sRuntimeCMYParams[] = {
    {.name = "cyan", .parameterType = &doubleType},
    {.name = "magenta", .parameterType = &doubleType},
    {.name = "yellow", .parameterType = &doubleType},
};
// Belongs to the row named LeftB, not to Left. The list of Left is the next one and looks the
// same, so a mix-up of the two functions would not show as a type error.
ParamRow sStringLeftParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// Belongs to Left, whose function carries DBCS in its name. The same split runs through Right,
// Len, Asc, Chr and Mid: the short language name goes to the DBCS function and the name ending in
// B to the other.
ParamRow sStringDBCSLeftParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// Belongs to RightB. The count is required; there is no second row for a call without it, as Mid
// has for its length.
ParamRow sStringRightParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// Belongs to Right. The Extends row of Right has a list of its own further down, so a new
// parameter has to be added in both places.
ParamRow sStringDBCSRightParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// Belongs to LenB. Parameter names are data that the table carries along, so their spelling,
// letter case included, is visible to whoever reads the rows: str here, Str in the lists of
// Uppercase and Trim.
ParamRow sStringLenParams[] = {{.name = "str", .parameterType = &stringType}};
// Belongs to Len. Len and LenB are bound to two different functions, so they may give different
// numbers for the same text.
ParamRow sStringDBCSLenParams[] = {{.name = "str", .parameterType = &stringType}};
// Belongs to AscB: a text goes in and an integer comes out, the reverse of ChrB below.
ParamRow sStringAscParams[] = {{.name = "str", .parameterType = &stringType}};
// Belongs to Asc. The type is text and not a single character, so an empty text or a long one fits
// the row and is left for the function to deal with.
ParamRow sStringDBCSAscParams[] = {{.name = "str", .parameterType = &stringType}};
// Belongs to ChrB. Chr and ChrB have no Extends rows; the functions that do have them take a text
// as their first parameter, and this one is an integer.
ParamRow sStringChrParams[] = {{.name = "value", .parameterType = &integerType}};
// Belongs to Chr. The type is a signed integer, so a negative value fits the row and reaches
// StringDBCSChr.
ParamRow sStringDBCSChrParams[] = {{.name = "value", .parameterType = &integerType}};
// Val returns a double. CDbl has the same shape, one text in and a double out, but is bound to a
// function of its own.
ParamRow sStringValParams[] = {{.name = "str", .parameterType = &stringType}};
// The row can state a type but not a range: a value outside -1 to 1, which has no real arc cosine,
// still fits and reaches RuntimeACos.
ParamRow sRuntimeACosParams[] = {{.name = "value", .parameterType = &doubleType}};
// An array of its own, although the functions of one double share the same shape. A change to the
// parameter of ASin here leaves ACos and the others as they are.
ParamRow sRuntimeASinParams[] = {{.name = "value", .parameterType = &doubleType}};
// ATan gets a single ratio. ATan2 gets its two parts, y and x, and so can tell opposite directions
// apart whose ratio is the same.
ParamRow sRuntimeATanParams[] = {{.name = "value", .parameterType = &doubleType}};
// y comes before x, as in the C function atan2. Both are doubles, so a swap would go unnoticed by
// the type check: ATan2(1, 0) is a quarter turn, ATan2(0, 1) is 0.
ParamRow sRuntimeATan2Params[] = {
    {.name = "y", .parameterType = &doubleType},
    {.name = "x", .parameterType = &doubleType},
};
// The unit of the angle appears nowhere in the row; a parameter has a name and a type, and the
// rest is settled by the function.
ParamRow sRuntimeCosParams[] = {{.name = "value", .parameterType = &doubleType}};
ParamRow sRuntimeExpParams[] = {{.name = "value", .parameterType = &doubleType}};
// Zero and negative numbers fit the type, so what happens to them is decided in RuntimeLog and not
// by the table.
ParamRow sRuntimeLogParams[] = {{.name = "value", .parameterType = &doubleType}};
ParamRow sRuntimeSinParams[] = {{.name = "value", .parameterType = &doubleType}};
// base comes first and exponent second: Pow(2, 3) is 8, while the same numbers the other way round
// would give 9.
ParamRow sRuntimePowParams[] = {
    {.name = "base", .parameterType = &doubleType},
    {.name = "exponent", .parameterType = &doubleType},
};
// As with Log, a negative number fits the type and is left to the function.
ParamRow sRuntimeSqrtParams[] = {{.name = "value", .parameterType = &doubleType}};
ParamRow sRuntimeTanParams[] = {{.name = "value", .parameterType = &doubleType}};
// Ceil, Floor and Round return a double too, so the whole number they give is not bound to the
// range of an integer.
ParamRow sRuntimeCeilParams[] = {{.name = "value", .parameterType = &doubleType}};
ParamRow sRuntimeFloorParams[] = {{.name = "value", .parameterType = &doubleType}};
ParamRow sRuntimeRoundParams[] = {{.name = "value", .parameterType = &doubleType}};
// An integer given to Abs has to become a double first. A double holds every 32-bit integer
// exactly, but not every 64-bit one.
ParamRow sRuntimeAbsParams[] = {{.name = "value", .parameterType = &doubleType}};
// Sign returns an integer, whereas the other functions of one double from ACos to Abs return a
// double.
ParamRow sRuntimeSignParams[] = {{.name = "value", .parameterType = &doubleType}};
// paramArray lets moreValues take the arguments left over after the first two: Max(1, 2, 3, 4)
// gives value1 1, value2 2 and 3 and 4 in moreValues. It has to come last, as nothing after it
// could be told apart from its values. Its type names a single value, not an array type as in
// Join.
ParamRow sRuntimeMaxParams[] = {
    {.name = "value1", .parameterType = &doubleType},
    {.name = "value2", .parameterType = &doubleType},
    {.name = "moreValues", .parameterType = &doubleType, .paramArray = 1},
};
// Two values are required before the open-ended rest, so Min(1) does not fit. Min(3, 1) does, and
// leaves moreValues without a value.
ParamRow sRuntimeMinParams[] = {
    {.name = "value1", .parameterType = &doubleType},
    {.name = "value2", .parameterType = &doubleType},
    {.name = "moreValues", .parameterType = &doubleType, .paramArray = 1},
};
// First of eleven lists for the rows named Hex. These share the name and the text result and
// differ in the parameter's type, so the type is what leads to the right function. The order is
// signed integers, unsigned integers, Single, Double, Variant.
ParamRow sRuntimeHexInt8Params[] = {{.name = "value", .parameterType = &int8Type}};
// A row of its own keeps a negative value at its width: -1 as an Int16 has the bits 0xFFFF, but
// widened to 32 bits it would be 0xFFFFFFFF.
ParamRow sRuntimeHexInt16Params[] = {{.name = "value", .parameterType = &int16Type}};
// The row for the language's Integer, bound to RuntimeHex, the one function of the group without a
// type in its name.
ParamRow sRuntimeHexParams[] = {{.name = "value", .parameterType = &integerType}};
// An Int64 does not fit the Integer row: 4294967296 cut to 32 bits would become 0.
ParamRow sRuntimeHexInt64Params[] = {{.name = "value", .parameterType = &int64Type}};
// An unsigned byte goes up to 255, past the 127 at which Int8 ends.
ParamRow sRuntimeHexUInt8Params[] = {{.name = "value", .parameterType = &uint8Type}};
// 65535 fits here, while the same sixteen bits read as an Int16 would mean -1.
ParamRow sRuntimeHexUInt16Params[] = {{.name = "value", .parameterType = &uint16Type}};
// Covers 2147483648 to 4294967295 as well, the half of the 32-bit patterns that Integer reads as
// negative.
ParamRow sRuntimeHexUInt32Params[] = {{.name = "value", .parameterType = &uint32Type}};
// Values above 9223372036854775807 need this row, as they are past the end of Int64.
ParamRow sRuntimeHexUInt64Params[] = {{.name = "value", .parameterType = &uint64Type}};
// A Single reaches a function of its own and need not be widened to Double first. What becomes of
// a fraction is decided there.
ParamRow sRuntimeHexSingleParams[] = {{.name = "value", .parameterType = &singleType}};
// A Double can hold fractions and numbers beyond 64 bits, cases the integer rows do not have and
// RuntimeHexDouble has to settle.
ParamRow sRuntimeHexDoubleParams[] = {{.name = "value", .parameterType = &doubleType}};
// For a value whose type is known at run time. The function receives the Variant and has to find
// out itself what it holds.
ParamRow sRuntimeHexVariantParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// The Oct rows repeat the eleven types of Hex in the same order. Nothing ties the groups together,
// so a type added to Hex has to be added to Oct and Bin by hand.
ParamRow sRuntimeOctInt8Params[] = {{.name = "value", .parameterType = &int8Type}};
// The width counts here too: for -1, sixteen set bits are 177777 in octal, thirty-two are
// 37777777777.
ParamRow sRuntimeOctInt16Params[] = {{.name = "value", .parameterType = &int16Type}};
// Bound to RuntimeOct, which like RuntimeHex has no type in its name.
ParamRow sRuntimeOctParams[] = {{.name = "value", .parameterType = &integerType}};
// The largest Int64 has 63 set bits, which make twenty-one octal sevens; the Integer row could
// supply bits for eleven digits at the most.
ParamRow sRuntimeOctInt64Params[] = {{.name = "value", .parameterType = &int64Type}};
// The top value 255 is 377 in octal: the first digit covers two bits, the others three each.
ParamRow sRuntimeOctUInt8Params[] = {{.name = "value", .parameterType = &uint8Type}};
ParamRow sRuntimeOctUInt16Params[] = {{.name = "value", .parameterType = &uint16Type}};
ParamRow sRuntimeOctUInt32Params[] = {{.name = "value", .parameterType = &uint32Type}};
// Sixty-four bits do not divide by three, so the first of the 22 octal digits of a full-width
// value covers one bit and can be no more than 1.
ParamRow sRuntimeOctUInt64Params[] = {{.name = "value", .parameterType = &uint64Type}};
ParamRow sRuntimeOctSingleParams[] = {{.name = "value", .parameterType = &singleType}};
ParamRow sRuntimeOctDoubleParams[] = {{.name = "value", .parameterType = &doubleType}};
// An argument declared as Variant fits this row whatever it holds; an integer inside it does not
// make it fit the integer rows.
ParamRow sRuntimeOctVariantParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// Starts the Bin group, the last of the three with the same eleven types. The rows share one name,
// so their parameter types have to stay distinct; two rows with the same type would leave the
// choice open.
ParamRow sRuntimeBinInt8Params[] = {{.name = "value", .parameterType = &int8Type}};
// -1 as an Int16 is sixteen binary ones; through the Integer row it would be thirty-two.
ParamRow sRuntimeBinInt16Params[] = {{.name = "value", .parameterType = &int16Type}};
ParamRow sRuntimeBinParams[] = {{.name = "value", .parameterType = &integerType}};
// An Int64 can need 64 binary digits, twice as many as a value of the Integer row.
ParamRow sRuntimeBinInt64Params[] = {{.name = "value", .parameterType = &int64Type}};
// 200 fits here but not in Int8, where its bits 11001000 would mean -56.
ParamRow sRuntimeBinUInt8Params[] = {{.name = "value", .parameterType = &uint8Type}};
ParamRow sRuntimeBinUInt16Params[] = {{.name = "value", .parameterType = &uint16Type}};
ParamRow sRuntimeBinUInt32Params[] = {{.name = "value", .parameterType = &uint32Type}};
ParamRow sRuntimeBinUInt64Params[] = {{.name = "value", .parameterType = &uint64Type}};
ParamRow sRuntimeBinSingleParams[] = {{.name = "value", .parameterType = &singleType}};
ParamRow sRuntimeBinDoubleParams[] = {{.name = "value", .parameterType = &doubleType}};
// Last of the 33 lists for Hex, Oct and Bin. Variant is a class and is given by its local class
// object, while the ten types before it are built-in property types.
ParamRow sRuntimeBinVariantParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// The text to search comes first, which lets the Extends row put it before the dot: Replace(s,
// "a", "b") and s.Replace("a", "b") reach StringReplace with the same three arguments.
ParamRow sStringReplaceParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// The same names and types as Replace. Neither list has a count, so whether one match or all are
// replaced depends on which function is bound.
ParamRow sStringReplaceAllParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// Belongs to ReplaceB. The four replacing functions take the same list, so the language name is
// what leads a call to the right one.
ParamRow sStringReplaceBParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// Belongs to ReplaceAllB. Counting the Extends forms further down, these three parameters are
// written out eight times, and a change to them has to be made in eight places.
ParamRow sStringReplaceAllBParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// Uppercase is the language name and StringUCase the function's exported name, which
// OX_EXPORTED_IMPL also makes the link name. The two are filled in separately, so renaming the one
// leaves the other as it is.
ParamRow sStringUCaseParams[] = {{.name = "Str", .parameterType = &stringType}};
// The text is passed by value and the result is a text, so Lowercase gives its answer back and
// leaves the caller's variable alone.
ParamRow sStringLCaseParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sStringTitleCaseParams[] = {{.name = "Str", .parameterType = &stringType}};
// Returns a TextEncoding object, the class that DefineEncoding and ConvertEncoding take as their
// second parameter, so the encoding of one text can be passed on for another.
ParamRow sStringGetEncodingParams[] = {{.name = "Str", .parameterType = &stringType}};
// Belongs to DefineEncoding, whose function is StringSetEncoding. The text is by value, so a
// caller has to use the text that is returned.
ParamRow sStringSetEncodingParams[] = {
    {.name = "text", .parameterType = &stringType},
    {.name = "encoding", .parameterType = &sTextEncodingClass},
};
// The types are those of DefineEncoding's list, so binding StringSetEncoding here by mistake would
// still compile and fit the calls; the name of the function is the thing to check.
ParamRow sStringConvertEncodingParams[] = {
    {.name = "text", .parameterType = &stringType},
    {.name = "newEncoding", .parameterType = &sTextEncodingClass},
};
// The separator has no default, neither in this list nor through kSpaceDelimiterParams, so it is
// required, unlike the delimiter of Split.
ParamRow sStringCountFieldsParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
};
// Belongs to CountFieldsB, the partner of NthFieldB as CountFields is the partner of NthField.
ParamRow sStringCountFieldsBParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
};
// The index comes last, after the two texts it shares with CountFields. The type is signed, so 0,
// negative numbers and numbers past the last field fit the row and are left to StringNthField.
ParamRow sStringNthFieldParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
    {.name = "index", .parameterType = &integerType},
};
// Belongs to NthFieldB. It repeats the list above because the rows do not share arrays, even where
// the names and types agree.
ParamRow sStringNthFieldBParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
    {.name = "index", .parameterType = &integerType},
};
// The delimiter has no hasDefault here although it may be left out: kSpaceDelimiterParams points
// at it, since its default is a text of one space and not a number. That list refers to it as
// element 1, so a parameter put in before it would make the reference point at the wrong one.
ParamRow sStringSplitParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "delimiter", .parameterType = &stringType},
};
// A list separate from Split's, with an entry of its own in kSpaceDelimiterParams. Without that
// entry SplitB would be left with a required delimiter while Split had an optional one.
ParamRow sStringSplitBParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "delimiter", .parameterType = &stringType},
};
// fields has the array type that Split returns, so Join(Split(s, ","), ";") fits. The delimiter is
// element 1 and takes the one-space default as well.
ParamRow sStringJoinParams[] = {
    {.name = "fields", .parameterType = &kStringArrayType},
    {.name = "delimiter", .parameterType = &stringType},
};
// compareMode is required, as StrComp has a single row and no defaults. The integer result can
// tell less, equal and greater apart, which a Boolean could not.
ParamRow sStringStrCompareParams[] = {
    {.name = "a", .parameterType = &stringType},
    {.name = "b", .parameterType = &stringType},
    {.name = "compareMode", .parameterType = &integerType},
};
// The number comes before the pattern. An integer passed here becomes a double; the Str rows are
// the ones that keep each number type separate.
ParamRow sStringFormatParams[] = {
    {.name = "value", .parameterType = &doubleType},
    {.name = "format", .parameterType = &stringType},
};
// The size is a signed integer, so a negative one fits the row and is left to newMemoryBlock.
ParamRow sNewMemoryBlockParams[] = {{.name = "bytes", .parameterType = &integerType}};
// Volume returns a FolderItem and not a class of its own. VolumeCount is the row without
// parameters that goes with it.
ParamRow sGetVolumeParams[] = {{.name = "index", .parameterType = &integerType}};
// Operands and result are unsigned 64-bit integers, so one row is enough where Hex has a row for
// each width. It takes exactly two values, not an open number as Max does: BitwiseAnd(12, 10) is
// 8, and a third value needs another call.
ParamRow sBitwiseAndParams[] = {
    {.name = "value", .parameterType = &uint64Type},
    {.name = "value2", .parameterType = &uint64Type},
};
// The same list as for BitwiseAnd, for a different function: BitwiseOr(12, 10) is 14.
ParamRow sBitwiseOrParams[] = {
    {.name = "value", .parameterType = &uint64Type},
    {.name = "value2", .parameterType = &uint64Type},
};
// With the same operands BitwiseXor(12, 10) gives 6, the bits that are set in one of them but not
// in both.
ParamRow sBitwiseXorParams[] = {
    {.name = "value", .parameterType = &uint64Type},
    {.name = "value2", .parameterType = &uint64Type},
};
// A Variant lets one row accept values of many types, where Str has twelve rows. CStr(x) is passed
// on as (x, 0), since status may be left out.
ParamRow sRunCStrParams[] = {
    {.name = "value", .parameterType = &sVariantClass},
    {.name = "status", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
};
// CDbl takes a text and not a Variant as CStr does, and returns a double.
ParamRow sRunCDblParams[] = {{.name = "str", .parameterType = &stringType}};
// CLong returns a 64-bit integer, so a text such as "4294967296" need not be cut to 32 bits.
ParamRow sRunCLongParams[] = {{.name = "str", .parameterType = &stringType}};
// Trim, LTrim and RTrim have a function each, so no parameter says which end of the text is meant.
ParamRow sRunTrimParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sRunLTrimParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sRunRTrimParams[] = {{.name = "Str", .parameterType = &stringType}};
// The parameter has to stay a Variant: with a fixed type the value would be converted on the way
// in, and VarType could no longer report what the caller had.
ParamRow sVarTypeParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// Takes a Variant and answers with a Boolean, while _NumericType below takes a text and answers
// with an integer.
ParamRow sRuntimeIsNumericParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// The language name _NumericType differs from the link name RuntimeTypeOfNumeric, and the resolver
// finds functions by the link name.
ParamRow sRuntimeTypeOfNumericParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sIsNullParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// value is a Date passed by reference, which for an object means the address of the variable that
// holds it. parseDate can thus put a Date object into that variable, apart from the Boolean it
// returns.
ParamRow sParseDateParams[] = {
    {.name = "text", .parameterType = &stringType},
    {.name = "value", .parameterType = &sDateClass, .byRef = 1},
};
// base is required and the other two default to 0, so GetTextEncoding(5) is passed on as (5, 0,
// 0), and GetTextEncoding(5, 2) as (5, 2, 0). format cannot be given without variant, as arguments
// are matched by position.
ParamRow sGetTextEncodingParams[] = {
    {.name = "base", .parameterType = &integerType},
    {.name = "variant", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "format", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
};
// Takes a text where GetTextEncoding takes numbers; both return a TextEncoding object.
ParamRow sGetInternetTextEncodingParams[] = {{.name = "Str", .parameterType = &stringType}};
// Has the shape of the list above, so a text meant for the one function would also be accepted by
// the other.
ParamRow sGetFontTextEncodingParams[] = {{.name = "Str", .parameterType = &stringType}};
// Both parameters have the same class, so a swapped pair fits the types and asks for a converter
// in the opposite direction.
ParamRow sGetTextConverterParams[] = {
    {.name = "inputEncoding", .parameterType = &sTextEncodingClass},
    {.name = "outputEncoding", .parameterType = &sTextEncodingClass},
};
// The guess comes back as a TextEncoding object, which fits the second parameter of DefineEncoding
// without a conversion.
ParamRow sGuessJapaneseEncodingParams[] = {{.name = "Str", .parameterType = &stringType}};
// The row of Print has flags 0x804 and not 0x4. Input, stdin, stdout and stderr have the same
// additional bit 0x800, so these five rows have to be told apart from the rest when rows are
// copied.
ParamRow sRuntimeConsolePrintParams[] = {{.name = "Str", .parameterType = &stringType}};
// The counterpart of _ScriptExecute with the same integer; this row returns a text.
ParamRow sRuntimeScriptFunctionParams[] = {{.name = "value", .parameterType = &integerType}};
// Returns an integer, the type that the two _Add rows take first and the two _Complete rows take
// as their one parameter.
ParamRow sRuntimeStartParamScriptParams[] = {{.name = "value", .parameterType = &integerType}};
// The counterpart of _CompleteParamScriptExecute; the parameter is the same and the difference is
// the text it returns.
ParamRow sRuntimeCompleteParamScriptFunctionParams[] = {{.name = "value", .parameterType = &integerType}};
// First of twelve lists for the rows named Str, one more than Hex has, because Currency is among
// them. The parameter is spelled Value in this list and the next and value in the other ten.
ParamRow sStringStrDoubleParams[] = {{.name = "Value", .parameterType = &doubleType}};
// Without a row for Single, 0.1 would be widened to a Double first, whose value is about
// 0.10000000149, and its text could show the additional digits.
ParamRow sStringStrSingleParams[] = {{.name = "Value", .parameterType = &singleType}};
// Signed and unsigned types of one width stand side by side here, while Hex lists the signed ones
// first. The rows name their lists, so the order of these arrays has no effect.
ParamRow sStringStrInt8Params[] = {{.name = "value", .parameterType = &int8Type}};
// A byte of 255 stays 255 in this row; its bits read as an Int8 would print as -1.
ParamRow sStringStrUInt8Params[] = {{.name = "value", .parameterType = &uint8Type}};
ParamRow sStringStrInt16Params[] = {{.name = "value", .parameterType = &int16Type}};
ParamRow sStringStrUInt16Params[] = {{.name = "value", .parameterType = &uint16Type}};
// integerType goes with StringStrInt32 here, while Hex, Oct and Bin give the same type to
// functions whose names state no width.
ParamRow sStringStrInt32Params[] = {{.name = "value", .parameterType = &integerType}};
// 4294967295 keeps its value here, while its bits in the Integer row would read as -1.
ParamRow sStringStrUInt32Params[] = {{.name = "value", .parameterType = &uint32Type}};
// The longest text of an Int64 has 20 characters: 19 digits and a minus sign.
ParamRow sStringStrInt64Params[] = {{.name = "value", .parameterType = &int64Type}};
// The largest value has 20 digits. Going through the Double row would round it, as a double
// carries 53 significant bits.
ParamRow sStringStrUInt64Params[] = {{.name = "value", .parameterType = &uint64Type}};
// CStr also turns a Variant into a text, but through another function and with a second parameter.
ParamRow sStringStrVariantParams[] = {{.name = "value", .parameterType = &sVariantClass}};
// Currency has a row here and none under Hex, Oct and Bin. Without it the amount would have to be
// turned into another number type before it became text.
ParamRow sStringStrCurrencyParams[] = {{.name = "value", .parameterType = &currencyType}};
// The optional parameter stands before two required ones. InStr(source, find) is therefore passed
// on as (0, source, find), and a call with three arguments gives start itself. A caller that
// filled arguments strictly from the left would take source for start.
ParamRow sStringInStrParams[] = {
    {.name = "start", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "source", .parameterType = &stringType},
    {.name = "find", .parameterType = &stringType},
};
// Belongs to InStrB and has the same optional first parameter as InStr. The type shows which case
// is meant: start is an integer and the two that follow are texts.
ParamRow sStringInStrBParams[] = {
    {.name = "start", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "source", .parameterType = &stringType},
    {.name = "find", .parameterType = &stringType},
};
// Mid has two rows instead of a default length. A default of 0 could not mean the rest of the
// text, because 0 is a length that a caller may ask for.
ParamRow sStringDBCSMid2Params[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
};
// The three-argument form of Mid. It has a function of its own, StringDBCSMid3, so a change to how
// Mid treats start has to be made for both functions.
ParamRow sStringDBCSMid3Params[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
    {.name = "length", .parameterType = &integerType},
};
// The two-argument form of MidB. Together with Mid this makes four functions, two for each name.
ParamRow sStringMid2Params[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
};
// The three-argument form of MidB. start and length are both integers, so the order of the two is
// not protected by their types.
ParamRow sStringMid3Params[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
    {.name = "length", .parameterType = &integerType},
};
// data is one text, however many properties are to be set, and the row returns nothing. target has
// the class Object, so the row does not tie the call to one particular class.
ParamRow sRuntimeMassPropertySetterParams[] = {
    {.name = "target", .parameterType = &sObjectClass},
    {.name = "data", .parameterType = &stringType},
};
// The parameter is a RuntimeException object, and the answer goes back as a Boolean.
ParamRow sRuntimeUnhandledExceptionParams[] = {{.name = "exc", .parameterType = &sRuntimeExceptionClass}};
// handler has the type externalPtrType, a bare address, so the row does not check what arguments
// the handler itself expects. The event is named by a text, which is not checked against target
// either.
ParamRow sRuntimeInstallInstanceEventHandlerParams[] = {
    {.name = "target", .parameterType = &sObjectClass},
    {.name = "eventName", .parameterType = &stringType},
    {.name = "handler", .parameterType = &externalPtrType},
};
// The row that uses this list gives a link name and no function. No weak reference is declared for
// that name here, so the row stays without a function even when one is exported under it.
ParamRow sRuntimeRegisterAppObjectParams[] = {{.name = "app", .parameterType = &sApplicationClass}};
// The console form has a class of its own for app and a required Boolean after it. Its row has a
// link name without a function too.
ParamRow sRuntimeRegisterConsoleAppObjectParams[] = {
    {.name = "app", .parameterType = &sConsoleApplicationClass},
    {.name = "service", .parameterType = &booleanType},
};
// First of the lists for the Extends rows. source is the value before the dot: s.Mid(3) arrives as
// (s, 3), the same arguments as for Mid(s, 3), and that is why both rows can be bound to
// StringDBCSMid2.
ParamRow sStringDBCSMid2ExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
};
// s.Mid(3, 2) arrives as (s, 3, 2). As in the plain rows, the number of arguments chooses between
// the two forms.
ParamRow sStringDBCSMid3ExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
    {.name = "length", .parameterType = &integerType},
};
// For s.MidB(start). The first parameter has to stay the text, as it receives the value before the
// dot.
ParamRow sStringMid2ExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
};
// For s.MidB(start, length). The list repeats the plain one, and both have to follow the signature
// of StringMid3.
ParamRow sStringMid3ExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType},
    {.name = "length", .parameterType = &integerType},
};
// The value before the dot is the one parameter, so s.Trim is written without arguments.
ParamRow sRunTrimExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sRunLTrimExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sRunRTrimExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
// CDbl and CLong exist in the Extends form, with a text before the dot; CStr, which takes a
// Variant, does not.
ParamRow sRunCDblExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
// s.CLong reaches the same function as CLong(s) and so gives the same 64-bit result.
ParamRow sRunCLongExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
// s.Replace has two arguments of its own, since sourceString is taken from before the dot.
ParamRow sStringReplaceExtendsParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// For s.ReplaceAll, bound to the same StringReplaceAll as the plain row. The text comes back as
// the result, so s is not changed by the call.
ParamRow sStringReplaceAllExtendsParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// For s.ReplaceB. Its three texts are alike in type, so the order alone keeps the substring and
// its replacement apart.
ParamRow sStringReplaceBExtendsParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// Last of the eight lists for the replacing functions.
ParamRow sStringReplaceAllBExtendsParams[] = {
    {.name = "sourceString", .parameterType = &stringType},
    {.name = "substring", .parameterType = &stringType},
    {.name = "replacementString", .parameterType = &stringType},
};
// s.Uppercase has no arguments of its own. The Extends mark is set in the row and not here, so
// this list looks like that of a plain function.
ParamRow sStringUCaseExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sStringLCaseExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sStringTitleCaseExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
// s.Encoding reads like a property of the text but is a call of StringGetEncoding with s as its
// argument.
ParamRow sStringGetEncodingExtendsParams[] = {{.name = "Str", .parameterType = &stringType}};
// s.DefineEncoding(e) returns a text and leaves s as it was, because text is passed by value.
ParamRow sStringSetEncodingExtendsParams[] = {
    {.name = "text", .parameterType = &stringType},
    {.name = "encoding", .parameterType = &sTextEncodingClass},
};
// The encoding is the one argument after the dot. Its class is the same local TextEncoding object
// as in the plain row, so both rows come to the same definition.
ParamRow sStringConvertEncodingExtendsParams[] = {
    {.name = "text", .parameterType = &stringType},
    {.name = "newEncoding", .parameterType = &sTextEncodingClass},
};
// s.CountFields(",") arrives as (s, ","). The separator is required in this form too.
ParamRow sStringCountFieldsExtendsParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
};
// For s.CountFieldsB, bound to the function of the plain CountFieldsB row.
ParamRow sStringCountFieldsBExtendsParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
};
// s.NthField(",", 2) arrives as (s, ",", 2), with the index still in third place for the function.
ParamRow sStringNthFieldExtendsParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
    {.name = "index", .parameterType = &integerType},
};
// For s.NthFieldB. The function cannot tell which of the two rows a call came through.
ParamRow sStringNthFieldBExtendsParams[] = {
    {.name = "aString", .parameterType = &stringType},
    {.name = "separator", .parameterType = &stringType},
    {.name = "index", .parameterType = &integerType},
};
// For s.LeftB(count). In this group the B forms come before the DBCS ones, the opposite of the
// order used for Mid.
ParamRow sStringLeftExtendsParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// For s.Left(count), bound to StringDBCSLeft like the plain Left.
ParamRow sStringDBCSLeftExtendsParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// For s.RightB(count), with StringRight behind it.
ParamRow sStringRightExtendsParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// For s.Right(count). With a plain and an Extends row each, Left, LeftB, Right and RightB take up
// eight lists of the same shape.
ParamRow sStringDBCSRightExtendsParams[] = {
    {.name = "str", .parameterType = &stringType},
    {.name = "count", .parameterType = &integerType},
};
// For s.LenB. The integer result has the type of start and count, so it can be passed on to MidB
// or LeftB.
ParamRow sStringLenExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
// For s.Len, whose number comes from StringDBCSLen and so goes with Mid, Left and Right, not with
// their B forms.
ParamRow sStringDBCSLenExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
// For s.AscB, again a function with nothing after the dot.
ParamRow sStringAscExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
ParamRow sStringDBCSAscExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
// s.Val and s.CDbl both return a double but call different functions, StringVal and runCDbl.
ParamRow sStringValExtendsParams[] = {{.name = "str", .parameterType = &stringType}};
// s.Split takes its delimiter as the one argument after the dot, and s.Split alone splits at
// spaces. The parameter is still element 1, as source counts as element 0, and
// kSpaceDelimiterParams has an entry for this list apart from the plain one.
ParamRow sStringSplitExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "delimiter", .parameterType = &stringType},
};
// Needs its own entry in kSpaceDelimiterParams as well; the default given to the plain SplitB does
// not carry over to this array.
ParamRow sStringSplitBExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "delimiter", .parameterType = &stringType},
};
// source has to come first to stand before the dot, which moves start to second place. The plain
// InStr has start first, so the argument orders differ and this row needs a separate function,
// StringExtendsInStr. s.InStr("x") is passed on as (s, 0, "x"), and s.InStr(4, "x") as (s, 4,
// "x").
ParamRow sStringExtendsInStrExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "find", .parameterType = &stringType},
};
// Like the list above, for StringExtendsInStrB. Binding StringInStrB here would hand it the text
// where it expects start. These two functions are used by Extends rows and by no plain row.
ParamRow sStringExtendsInStrBExtendsParams[] = {
    {.name = "source", .parameterType = &stringType},
    {.name = "start", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "find", .parameterType = &stringType},
};

// The table itself: 218 plain rows, 0 to 217, and 36 Extends rows after them. Rows with the same
// name are overloads and differ in their parameters. A row without returnType is a call that gives
// no value. Flags hold 0x4 throughout; AppleMenuFolder, ControlPanelsFolder and ExtensionsFolder
// also have 0x8000, and the five console rows 0x800. The array is not const, since callers get it
// in changeable form.
MethodRow sRows[] = {
    {.name = "OpenURLMovie", .returnType = &sMovieClass, OX_PARAMS(sOpenURLMovieParams),
     .method = OX_EXPORTED_IMPL(openURLMovie), .flags = 0x4},
    {.name = "Speak", OX_PARAMS(sRuntimeSpeakParams), .method = OX_EXPORTED_IMPL(RuntimeSpeak), .flags = 0x4},
    {.name = "Window", .returnType = &sWindowClass, OX_PARAMS(sGetWindowParams), .method = OX_EXPORTED_IMPL(getWindow),
     .flags = 0x4},
    {.name = "WatchCursor", .returnType = &sMouseCursorClass, .method = OX_EXPORTED_IMPL(getWatchCursor), .flags = 0x4},
    {.name = "IBeamCursor", .returnType = &sMouseCursorClass, .method = OX_EXPORTED_IMPL(getIBeamCursor), .flags = 0x4},
    {.name = "ArrowCursor", .returnType = &sMouseCursorClass, .method = OX_EXPORTED_IMPL(getArrowCursor), .flags = 0x4},
    {.name = "App", .returnType = &sApplicationClass, .method = OX_EXPORTED_IMPL(getAppObject), .flags = 0x4},
    {.name = "Screen", .returnType = &sScreenClass, OX_PARAMS(sGetScreenParams), .method = OX_EXPORTED_IMPL(getScreen),
     .flags = 0x4},
    {.name = "_GetImplicitWindow", .returnType = &sWindowClass, OX_PARAMS(sRuntimeGetImplicitWindowParams),
     .method = OX_EXPORTED_IMPL(RuntimeGetImplicitWindow), .flags = 0x4},
    {.name = "OpenPrinter", .returnType = &sGraphicsClass, OX_PARAMS(sRuntimeOpenPrinterParams),
     .method = OX_EXPORTED_IMPL(RuntimeOpenPrinter), .flags = 0x4},
    {.name = "OpenPrinterDialog", .returnType = &sGraphicsClass, OX_PARAMS(sRuntimeOpenPrinterDialogParams),
     .method = OX_EXPORTED_IMPL(RuntimeOpenPrinterDialog), .flags = 0x4},
    {.name = "ScreenCount", .returnType = &integerType, .method = OX_EXPORTED_IMPL(getScreenCount), .flags = 0x4},
    {.name = "GetNamedObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetNamedObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getNamedObjectDescriptor), .flags = 0x4},
    {.name = "GetUniqueIDObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetUniqueIDObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getUniqueIDObjectDescriptor),
     .flags = 0x4},
    {.name = "GetIndexedObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetIndexedObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getIndexedObjectDescriptor),
     .flags = 0x4},
    {.name = "GetPropertyObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetPropertyObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getPropertyObjectDescriptor),
     .flags = 0x4},
    {.name = "GetOrdinalObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetOrdinalObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getOrdinalObjectDescriptor),
     .flags = 0x4},
    {.name = "GetStringComparisonObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetStringComparisonObjectDescriptorParams),
     .method = OX_EXPORTED_IMPL(getStringComparisonObjectDescriptor), .flags = 0x4},
    {.name = "GetTestObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetTestObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getTestObjectDescriptor), .flags = 0x4},
    {.name = "GetRangeObjectDescriptor", .returnType = &sAppleEventObjectSpecifierClass,
     OX_PARAMS(sGetRangeObjectDescriptorParams), .method = OX_EXPORTED_IMPL(getRangeObjectDescriptor), .flags = 0x4},
    {.name = "SelectColor", .returnType = &booleanType, OX_PARAMS(sSelectColorParams),
     .method = OX_EXPORTED_IMPL(selectColor), .flags = 0x4},
    {.name = "ExportPicture", .returnType = &booleanType, OX_PARAMS(sExportPictureParams),
     .method = OX_EXPORTED_IMPL(exportPicture), .flags = 0x4},
    {.name = "Font", .returnType = &stringType, OX_PARAMS(sGetFontNameParams), .method = OX_EXPORTED_IMPL(getFontName),
     .flags = 0x4},
    {.name = "FontCount", .returnType = &integerType, .method = OX_EXPORTED_IMPL(getFontCount), .flags = 0x4},
    {.name = "NewPicture", .returnType = &sPictureClass, OX_PARAMS(sNewPictureParams),
     .method = OX_EXPORTED_IMPL(newPicture), .flags = 0x4},
    {.name = "NewAppleEvent", .returnType = &sAppleEventClass, OX_PARAMS(sNewAppleEventObjectParams),
     .method = OX_EXPORTED_IMPL(newAppleEventObject), .flags = 0x4},
    {.name = "GetAppleEventTarget", .returnType = &sAppleEventTargetClass, OX_PARAMS(sGetAppleEventTargetParams),
     .method = OX_EXPORTED_IMPL(getAppleEventTarget), .flags = 0x4},
    {.name = "NewAppleEventTarget", .returnType = &sAppleEventTargetClass, OX_PARAMS(sNewAppleEventTargetParams),
     .method = OX_EXPORTED_IMPL(newAppleEventTarget), .flags = 0x4},
    {.name = "_RemoteDebuggerStartup", OX_PARAMS(sRemoteDebuggerStartupParams),
     .method = OX_EXPORTED_IMPL(RemoteDebuggerStartup), .flags = 0x4},
    {.name = "MsgBox", OX_PARAMS(sRuntimeMsgBoxParams), .method = OX_EXPORTED_IMPL(RuntimeMsgBox), .flags = 0x4},
    {.name = "MsgBox", .returnType = &integerType, OX_PARAMS(sVB_RuntimeMsgBoxParams),
     .method = OX_EXPORTED_IMPL(VB_RuntimeMsgBox), .flags = 0x4},
    {.name = "Quit", OX_PARAMS(sOX_ApplicationQuitParams), .method = OX_EXPORTED_IMPL(OX_ApplicationQuit),
     .flags = 0x4},
    {.name = "Rnd", .returnType = &doubleType, .method = OX_EXPORTED_IMPL(rnd), .flags = 0x4},
    {.name = "Ticks", .returnType = &integerType, .method = OX_EXPORTED_IMPL(RuntimeTicks), .flags = 0x4},
    {.name = "Microseconds", .returnType = &doubleType, .method = OX_EXPORTED_IMPL(RuntimeMicroseconds), .flags = 0x4},
    {.name = "Beep", .method = OX_EXPORTED_IMPL(RuntimeBeep), .flags = 0x4},
    {.name = "AppleMenuFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getAppleMenuFolder),
     .flags = 0x8004},
    {.name = "ControlPanelsFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getControlPanelsFolder),
     .flags = 0x8004},
    {.name = "ExtensionsFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getExtensionsFolder),
     .flags = 0x8004},
    {.name = "DesktopFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getDesktopFolder),
     .flags = 0x4},
    {.name = "PreferencesFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getPreferencesFolder),
     .flags = 0x4},
    {.name = "StartupItemsFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getStartupItemsFolder),
     .flags = 0x4},
    {.name = "ShutdownItemsFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getShutdownItemsFolder),
     .flags = 0x4},
    {.name = "ApplicationSupportFolder", .returnType = &sFolderItemClass,
     .method = OX_EXPORTED_IMPL(getApplicationSupportFolder), .flags = 0x4},
    {.name = "FontsFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getFontsFolder), .flags = 0x4},
    {.name = "TrashFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getTrashFolder), .flags = 0x4},
    {.name = "SystemFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getSystemFolder),
     .flags = 0x4},
    {.name = "TemporaryFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(getTemporaryItemsFolder),
     .flags = 0x4},
    {.name = "DocumentsFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(GetDocumentsFolder),
     .flags = 0x4},
    {.name = "ShowURL", OX_PARAMS(sGlobalShowURLParams), .method = OX_EXPORTED_IMPL(GlobalShowURL), .flags = 0x4},
    {.name = "UserCancelled", .returnType = &booleanType, .method = OX_EXPORTED_IMPL(getUserCancelled), .flags = 0x4},
    {.name = "FrameColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getFrameColor), .flags = 0x4},
    {.name = "FillColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getFillColor), .flags = 0x4},
    {.name = "TextColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getTextColor), .flags = 0x4},
    {.name = "LightTingeColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getLightTingeColor),
     .flags = 0x4},
    {.name = "DarkTingeColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getDarkTingeColor), .flags = 0x4},
    {.name = "LightBevelColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getLightBevelColor),
     .flags = 0x4},
    {.name = "DarkBevelColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getDarkBevelColor), .flags = 0x4},
    {.name = "DisabledTextColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(GetDisabledTextColor),
     .flags = 0x4},
    {.name = "WindowCount", .returnType = &integerType, .method = OX_EXPORTED_IMPL(getWindowCount), .flags = 0x4},
    {.name = "VolumeCount", .returnType = &integerType, .method = OX_EXPORTED_IMPL(getVolumeCount), .flags = 0x4},
    {.name = "IsContextualClick", .returnType = &booleanType, .method = OX_EXPORTED_IMPL(IsCMMClick), .flags = 0x4},
    {.name = "HighlightColor", .returnType = &colourType, .method = OX_EXPORTED_IMPL(getHilightColor), .flags = 0x4},
    {.name = "Keyboard", .returnType = &sKeyboardClass, .method = OX_EXPORTED_IMPL(getKeyboardObject), .flags = 0x4},
    {.name = "System", .returnType = &sSystemClass, .method = OX_EXPORTED_IMPL(getSystemObject), .flags = 0x4},
    {.name = "ClearFocus", .method = OX_EXPORTED_IMPL(clearFocus), .flags = 0x4},
    {.name = "EnableMenuItems", .method = OX_EXPORTED_IMPL(enableMenuItems), .flags = 0x4},
    {.name = "GetTemporaryFolderItem", .returnType = &sFolderItemClass,
     .method = OX_EXPORTED_IMPL(getTemporaryFolderItem), .flags = 0x4},
    {.name = "_ScriptExecute", OX_PARAMS(sRuntimeScriptExecuteParams), .method = OX_EXPORTED_IMPL(RuntimeScriptExecute),
     .flags = 0x4},
    {.name = "_AddStringScriptParam", OX_PARAMS(sRuntimeAddStringScriptParamParams),
     .method = OX_EXPORTED_IMPL(RuntimeAddStringScriptParam), .flags = 0x4},
    {.name = "_AddIntegerScriptParam", OX_PARAMS(sRuntimeAddIntegerScriptParamParams),
     .method = OX_EXPORTED_IMPL(RuntimeAddIntegerScriptParam), .flags = 0x4},
    {.name = "_CompleteParamScriptExecute", OX_PARAMS(sRuntimeCompleteParamScriptExecuteParams),
     .method = OX_EXPORTED_IMPL(RuntimeCompleteParamScriptExecute), .flags = 0x4},
    {.name = "ReplaceLineEndings", .returnType = &stringType, OX_PARAMS(sRuntimeReplaceLineEndingsParams),
     .method = OX_EXPORTED_IMPL(RuntimeReplaceLineEndings), .flags = 0x4},
    {.name = "EndOfLine", .returnType = &sEndOfLineClass, .method = OX_EXPORTED_IMPL(RuntimeGetEndOfLineObject),
     .flags = 0x4},
    {.name = "SpecialFolder", .returnType = &sSpecialFoldersClass,
     .method = OX_EXPORTED_IMPL(systemGetSpecialFoldersClass), .flags = 0x4},
    {.name = "GetFolderItem", .returnType = &sFolderItemClass, OX_PARAMS(sRuntimeGetFolderItemParams),
     .method = OX_EXPORTED_IMPL(RuntimeGetFolderItem), .flags = 0x4},
    {.name = "GetTrueFolderItem", .returnType = &sFolderItemClass, OX_PARAMS(sRuntimeGetTrueFolderItemParams),
     .method = OX_EXPORTED_IMPL(RuntimeGetTrueFolderItem), .flags = 0x4},
    {.name = "GetOpenFolderItem", .returnType = &sFolderItemClass, OX_PARAMS(sRuntimeGetOpenFolderItemParams),
     .method = OX_EXPORTED_IMPL(RuntimeGetOpenFolderItem), .flags = 0x4},
    {.name = "GetSaveFolderItem", .returnType = &sFolderItemClass, OX_PARAMS(sRuntimeGetSaveFolderItemParams),
     .method = OX_EXPORTED_IMPL(RuntimeGetSaveFolderItem), .flags = 0x4},
    {.name = "SelectFolder", .returnType = &sFolderItemClass, .method = OX_EXPORTED_IMPL(RuntimeSelectFolder),
     .flags = 0x4},
    {.name = "RGB", .returnType = &colourType, OX_PARAMS(sRuntimeRGBParams), .method = OX_EXPORTED_IMPL(RuntimeRGB),
     .flags = 0x4},
    {.name = "HSV", .returnType = &colourType, OX_PARAMS(sRuntimeHSVParams), .method = OX_EXPORTED_IMPL(RuntimeHSV),
     .flags = 0x4},
    {.name = "CMY", .returnType = &colourType, OX_PARAMS(sRuntimeCMYParams), .method = OX_EXPORTED_IMPL(RuntimeCMY),
     .flags = 0x4},
    {.name = "LeftB", .returnType = &stringType, OX_PARAMS(sStringLeftParams), .method = OX_EXPORTED_IMPL(StringLeft),
     .flags = 0x4},
    {.name = "Left", .returnType = &stringType, OX_PARAMS(sStringDBCSLeftParams),
     .method = OX_EXPORTED_IMPL(StringDBCSLeft), .flags = 0x4},
    {.name = "RightB", .returnType = &stringType, OX_PARAMS(sStringRightParams),
     .method = OX_EXPORTED_IMPL(StringRight), .flags = 0x4},
    {.name = "Right", .returnType = &stringType, OX_PARAMS(sStringDBCSRightParams),
     .method = OX_EXPORTED_IMPL(StringDBCSRight), .flags = 0x4},
    {.name = "LenB", .returnType = &integerType, OX_PARAMS(sStringLenParams), .method = OX_EXPORTED_IMPL(StringLen),
     .flags = 0x4},
    {.name = "Len", .returnType = &integerType, OX_PARAMS(sStringDBCSLenParams),
     .method = OX_EXPORTED_IMPL(StringDBCSLen), .flags = 0x4},
    {.name = "AscB", .returnType = &integerType, OX_PARAMS(sStringAscParams), .method = OX_EXPORTED_IMPL(StringAsc),
     .flags = 0x4},
    {.name = "Asc", .returnType = &integerType, OX_PARAMS(sStringDBCSAscParams),
     .method = OX_EXPORTED_IMPL(StringDBCSAsc), .flags = 0x4},
    {.name = "ChrB", .returnType = &stringType, OX_PARAMS(sStringChrParams), .method = OX_EXPORTED_IMPL(StringChr),
     .flags = 0x4},
    {.name = "Chr", .returnType = &stringType, OX_PARAMS(sStringDBCSChrParams),
     .method = OX_EXPORTED_IMPL(StringDBCSChr), .flags = 0x4},
    {.name = "Val", .returnType = &doubleType, OX_PARAMS(sStringValParams), .method = OX_EXPORTED_IMPL(StringVal),
     .flags = 0x4},
    {.name = "ACos", .returnType = &doubleType, OX_PARAMS(sRuntimeACosParams), .method = OX_EXPORTED_IMPL(RuntimeACos),
     .flags = 0x4},
    {.name = "ASin", .returnType = &doubleType, OX_PARAMS(sRuntimeASinParams), .method = OX_EXPORTED_IMPL(RuntimeASin),
     .flags = 0x4},
    {.name = "ATan", .returnType = &doubleType, OX_PARAMS(sRuntimeATanParams), .method = OX_EXPORTED_IMPL(RuntimeATan),
     .flags = 0x4},
    {.name = "ATan2", .returnType = &doubleType, OX_PARAMS(sRuntimeATan2Params),
     .method = OX_EXPORTED_IMPL(RuntimeATan2), .flags = 0x4},
    {.name = "Cos", .returnType = &doubleType, OX_PARAMS(sRuntimeCosParams), .method = OX_EXPORTED_IMPL(RuntimeCos),
     .flags = 0x4},
    {.name = "Exp", .returnType = &doubleType, OX_PARAMS(sRuntimeExpParams), .method = OX_EXPORTED_IMPL(RuntimeExp),
     .flags = 0x4},
    {.name = "Log", .returnType = &doubleType, OX_PARAMS(sRuntimeLogParams), .method = OX_EXPORTED_IMPL(RuntimeLog),
     .flags = 0x4},
    {.name = "Sin", .returnType = &doubleType, OX_PARAMS(sRuntimeSinParams), .method = OX_EXPORTED_IMPL(RuntimeSin),
     .flags = 0x4},
    {.name = "Pow", .returnType = &doubleType, OX_PARAMS(sRuntimePowParams), .method = OX_EXPORTED_IMPL(RuntimePow),
     .flags = 0x4},
    {.name = "Sqrt", .returnType = &doubleType, OX_PARAMS(sRuntimeSqrtParams), .method = OX_EXPORTED_IMPL(RuntimeSqrt),
     .flags = 0x4},
    {.name = "Tan", .returnType = &doubleType, OX_PARAMS(sRuntimeTanParams), .method = OX_EXPORTED_IMPL(RuntimeTan),
     .flags = 0x4},
    {.name = "Ceil", .returnType = &doubleType, OX_PARAMS(sRuntimeCeilParams), .method = OX_EXPORTED_IMPL(RuntimeCeil),
     .flags = 0x4},
    {.name = "Floor", .returnType = &doubleType, OX_PARAMS(sRuntimeFloorParams),
     .method = OX_EXPORTED_IMPL(RuntimeFloor), .flags = 0x4},
    {.name = "Round", .returnType = &doubleType, OX_PARAMS(sRuntimeRoundParams),
     .method = OX_EXPORTED_IMPL(RuntimeRound), .flags = 0x4},
    {.name = "Abs", .returnType = &doubleType, OX_PARAMS(sRuntimeAbsParams), .method = OX_EXPORTED_IMPL(RuntimeAbs),
     .flags = 0x4},
    {.name = "Sign", .returnType = &integerType, OX_PARAMS(sRuntimeSignParams), .method = OX_EXPORTED_IMPL(RuntimeSign),
     .flags = 0x4},
    {.name = "Max", .returnType = &doubleType, OX_PARAMS(sRuntimeMaxParams), .method = OX_EXPORTED_IMPL(RuntimeMax),
     .flags = 0x4},
    {.name = "Min", .returnType = &doubleType, OX_PARAMS(sRuntimeMinParams), .method = OX_EXPORTED_IMPL(RuntimeMin),
     .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexInt8Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexInt8), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexInt16Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexInt16), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexParams), .method = OX_EXPORTED_IMPL(RuntimeHex),
     .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexInt64Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexInt64), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexUInt8Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexUInt8), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexUInt16Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexUInt16), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexUInt32Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexUInt32), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexUInt64Params),
     .method = OX_EXPORTED_IMPL(RuntimeHexUInt64), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexSingleParams),
     .method = OX_EXPORTED_IMPL(RuntimeHexSingle), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexDoubleParams),
     .method = OX_EXPORTED_IMPL(RuntimeHexDouble), .flags = 0x4},
    {.name = "Hex", .returnType = &stringType, OX_PARAMS(sRuntimeHexVariantParams),
     .method = OX_EXPORTED_IMPL(RuntimeHexVariant), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctInt8Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctInt8), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctInt16Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctInt16), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctParams), .method = OX_EXPORTED_IMPL(RuntimeOct),
     .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctInt64Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctInt64), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctUInt8Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctUInt8), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctUInt16Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctUInt16), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctUInt32Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctUInt32), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctUInt64Params),
     .method = OX_EXPORTED_IMPL(RuntimeOctUInt64), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctSingleParams),
     .method = OX_EXPORTED_IMPL(RuntimeOctSingle), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctDoubleParams),
     .method = OX_EXPORTED_IMPL(RuntimeOctDouble), .flags = 0x4},
    {.name = "Oct", .returnType = &stringType, OX_PARAMS(sRuntimeOctVariantParams),
     .method = OX_EXPORTED_IMPL(RuntimeOctVariant), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinInt8Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinInt8), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinInt16Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinInt16), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinParams), .method = OX_EXPORTED_IMPL(RuntimeBin),
     .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinInt64Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinInt64), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinUInt8Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinUInt8), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinUInt16Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinUInt16), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinUInt32Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinUInt32), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinUInt64Params),
     .method = OX_EXPORTED_IMPL(RuntimeBinUInt64), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinSingleParams),
     .method = OX_EXPORTED_IMPL(RuntimeBinSingle), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinDoubleParams),
     .method = OX_EXPORTED_IMPL(RuntimeBinDouble), .flags = 0x4},
    {.name = "Bin", .returnType = &stringType, OX_PARAMS(sRuntimeBinVariantParams),
     .method = OX_EXPORTED_IMPL(RuntimeBinVariant), .flags = 0x4},
    {.name = "Replace", .returnType = &stringType, OX_PARAMS(sStringReplaceParams),
     .method = OX_EXPORTED_IMPL(StringReplace), .flags = 0x4},
    {.name = "ReplaceAll", .returnType = &stringType, OX_PARAMS(sStringReplaceAllParams),
     .method = OX_EXPORTED_IMPL(StringReplaceAll), .flags = 0x4},
    {.name = "ReplaceB", .returnType = &stringType, OX_PARAMS(sStringReplaceBParams),
     .method = OX_EXPORTED_IMPL(StringReplaceB), .flags = 0x4},
    {.name = "ReplaceAllB", .returnType = &stringType, OX_PARAMS(sStringReplaceAllBParams),
     .method = OX_EXPORTED_IMPL(StringReplaceAllB), .flags = 0x4},
    {.name = "Uppercase", .returnType = &stringType, OX_PARAMS(sStringUCaseParams),
     .method = OX_EXPORTED_IMPL(StringUCase), .flags = 0x4},
    {.name = "Lowercase", .returnType = &stringType, OX_PARAMS(sStringLCaseParams),
     .method = OX_EXPORTED_IMPL(StringLCase), .flags = 0x4},
    {.name = "Titlecase", .returnType = &stringType, OX_PARAMS(sStringTitleCaseParams),
     .method = OX_EXPORTED_IMPL(StringTitleCase), .flags = 0x4},
    {.name = "Encoding", .returnType = &sTextEncodingClass, OX_PARAMS(sStringGetEncodingParams),
     .method = OX_EXPORTED_IMPL(StringGetEncoding), .flags = 0x4},
    {.name = "DefineEncoding", .returnType = &stringType, OX_PARAMS(sStringSetEncodingParams),
     .method = OX_EXPORTED_IMPL(StringSetEncoding), .flags = 0x4},
    {.name = "ConvertEncoding", .returnType = &stringType, OX_PARAMS(sStringConvertEncodingParams),
     .method = OX_EXPORTED_IMPL(StringConvertEncoding), .flags = 0x4},
    {.name = "CountFields", .returnType = &integerType, OX_PARAMS(sStringCountFieldsParams),
     .method = OX_EXPORTED_IMPL(StringCountFields), .flags = 0x4},
    {.name = "CountFieldsB", .returnType = &integerType, OX_PARAMS(sStringCountFieldsBParams),
     .method = OX_EXPORTED_IMPL(StringCountFieldsB), .flags = 0x4},
    {.name = "NthField", .returnType = &stringType, OX_PARAMS(sStringNthFieldParams),
     .method = OX_EXPORTED_IMPL(StringNthField), .flags = 0x4},
    {.name = "NthFieldB", .returnType = &stringType, OX_PARAMS(sStringNthFieldBParams),
     .method = OX_EXPORTED_IMPL(StringNthFieldB), .flags = 0x4},
    {.name = "Split", .returnType = &kStringArrayType, OX_PARAMS(sStringSplitParams),
     .method = OX_EXPORTED_IMPL(StringSplit), .flags = 0x4},
    {.name = "SplitB", .returnType = &kStringArrayType, OX_PARAMS(sStringSplitBParams),
     .method = OX_EXPORTED_IMPL(StringSplitB), .flags = 0x4},
    {.name = "Join", .returnType = &stringType, OX_PARAMS(sStringJoinParams), .method = OX_EXPORTED_IMPL(StringJoin),
     .flags = 0x4},
    {.name = "StrComp", .returnType = &integerType, OX_PARAMS(sStringStrCompareParams),
     .method = OX_EXPORTED_IMPL(StringStrCompare), .flags = 0x4},
    {.name = "Format", .returnType = &stringType, OX_PARAMS(sStringFormatParams),
     .method = OX_EXPORTED_IMPL(StringFormat), .flags = 0x4},
    {.name = "NewMemoryBlock", .returnType = &sMemoryBlockClass, OX_PARAMS(sNewMemoryBlockParams),
     .method = OX_EXPORTED_IMPL(newMemoryBlock), .flags = 0x4},
    {.name = "Volume", .returnType = &sFolderItemClass, OX_PARAMS(sGetVolumeParams),
     .method = OX_EXPORTED_IMPL(getVolume), .flags = 0x4},
    {.name = "BitwiseAnd", .returnType = &uint64Type, OX_PARAMS(sBitwiseAndParams),
     .method = OX_EXPORTED_IMPL(BitwiseAnd), .flags = 0x4},
    {.name = "BitwiseOr", .returnType = &uint64Type, OX_PARAMS(sBitwiseOrParams), .method = OX_EXPORTED_IMPL(BitwiseOr),
     .flags = 0x4},
    {.name = "BitwiseXor", .returnType = &uint64Type, OX_PARAMS(sBitwiseXorParams),
     .method = OX_EXPORTED_IMPL(BitwiseXor), .flags = 0x4},
    {.name = "CStr", .returnType = &stringType, OX_PARAMS(sRunCStrParams), .method = OX_EXPORTED_IMPL(runCStr),
     .flags = 0x4},
    {.name = "CDbl", .returnType = &doubleType, OX_PARAMS(sRunCDblParams), .method = OX_EXPORTED_IMPL(runCDbl),
     .flags = 0x4},
    {.name = "CLong", .returnType = &int64Type, OX_PARAMS(sRunCLongParams), .method = OX_EXPORTED_IMPL(runCLong),
     .flags = 0x4},
    {.name = "Trim", .returnType = &stringType, OX_PARAMS(sRunTrimParams), .method = OX_EXPORTED_IMPL(runTrim),
     .flags = 0x4},
    {.name = "LTrim", .returnType = &stringType, OX_PARAMS(sRunLTrimParams), .method = OX_EXPORTED_IMPL(runLTrim),
     .flags = 0x4},
    {.name = "RTrim", .returnType = &stringType, OX_PARAMS(sRunRTrimParams), .method = OX_EXPORTED_IMPL(runRTrim),
     .flags = 0x4},
    {.name = "VarType", .returnType = &integerType, OX_PARAMS(sVarTypeParams), .method = OX_EXPORTED_IMPL(VarType),
     .flags = 0x4},
    {.name = "IsNumeric", .returnType = &booleanType, OX_PARAMS(sRuntimeIsNumericParams),
     .method = OX_EXPORTED_IMPL(RuntimeIsNumeric), .flags = 0x4},
    {.name = "_NumericType", .returnType = &integerType, OX_PARAMS(sRuntimeTypeOfNumericParams),
     .method = OX_EXPORTED_IMPL(RuntimeTypeOfNumeric), .flags = 0x4},
    {.name = "IsNull", .returnType = &booleanType, OX_PARAMS(sIsNullParams), .method = OX_EXPORTED_IMPL(IsNull),
     .flags = 0x4},
    {.name = "ParseDate", .returnType = &booleanType, OX_PARAMS(sParseDateParams),
     .method = OX_EXPORTED_IMPL(parseDate), .flags = 0x4},
    {.name = "GetTextEncoding", .returnType = &sTextEncodingClass, OX_PARAMS(sGetTextEncodingParams),
     .method = OX_EXPORTED_IMPL(getTextEncoding), .flags = 0x4},
    {.name = "GetInternetTextEncoding", .returnType = &sTextEncodingClass, OX_PARAMS(sGetInternetTextEncodingParams),
     .method = OX_EXPORTED_IMPL(getInternetTextEncoding), .flags = 0x4},
    {.name = "GetFontTextEncoding", .returnType = &sTextEncodingClass, OX_PARAMS(sGetFontTextEncodingParams),
     .method = OX_EXPORTED_IMPL(getFontTextEncoding), .flags = 0x4},
    {.name = "GetTextConverter", .returnType = &sTextConverterClass, OX_PARAMS(sGetTextConverterParams),
     .method = OX_EXPORTED_IMPL(getTextConverter), .flags = 0x4},
    {.name = "GuessJapaneseEncoding", .returnType = &sTextEncodingClass, OX_PARAMS(sGuessJapaneseEncodingParams),
     .method = OX_EXPORTED_IMPL(guessJapaneseEncoding), .flags = 0x4},
    {.name = "Print", OX_PARAMS(sRuntimeConsolePrintParams), .method = OX_EXPORTED_IMPL(RuntimeConsolePrint),
     .flags = 0x804},
    {.name = "Input", .returnType = &stringType, .method = OX_EXPORTED_IMPL(RuntimeConsoleInput), .flags = 0x804},
    {.name = "stdin", .returnType = &sStdInputStreamClass, .method = OX_EXPORTED_IMPL(RuntimeGetStdIn), .flags = 0x804},
    {.name = "stdout", .returnType = &sStdOutputStreamClass, .method = OX_EXPORTED_IMPL(RuntimeGetStdOut),
     .flags = 0x804},
    {.name = "stderr", .returnType = &sStdOutputStreamClass, .method = OX_EXPORTED_IMPL(RuntimeGetStdErr),
     .flags = 0x804},
    {.name = "_ScriptFunction", .returnType = &stringType, OX_PARAMS(sRuntimeScriptFunctionParams),
     .method = OX_EXPORTED_IMPL(RuntimeScriptFunction), .flags = 0x4},
    {.name = "_StartParamScript", .returnType = &integerType, OX_PARAMS(sRuntimeStartParamScriptParams),
     .method = OX_EXPORTED_IMPL(RuntimeStartParamScript), .flags = 0x4},
    {.name = "_CompleteParamScriptFunction", .returnType = &stringType,
     OX_PARAMS(sRuntimeCompleteParamScriptFunctionParams),
     .method = OX_EXPORTED_IMPL(RuntimeCompleteParamScriptFunction), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrDoubleParams),
     .method = OX_EXPORTED_IMPL(StringStrDouble), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrSingleParams),
     .method = OX_EXPORTED_IMPL(StringStrSingle), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrInt8Params),
     .method = OX_EXPORTED_IMPL(StringStrInt8), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrUInt8Params),
     .method = OX_EXPORTED_IMPL(StringStrUInt8), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrInt16Params),
     .method = OX_EXPORTED_IMPL(StringStrInt16), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrUInt16Params),
     .method = OX_EXPORTED_IMPL(StringStrUInt16), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrInt32Params),
     .method = OX_EXPORTED_IMPL(StringStrInt32), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrUInt32Params),
     .method = OX_EXPORTED_IMPL(StringStrUInt32), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrInt64Params),
     .method = OX_EXPORTED_IMPL(StringStrInt64), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrUInt64Params),
     .method = OX_EXPORTED_IMPL(StringStrUInt64), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrVariantParams),
     .method = OX_EXPORTED_IMPL(StringStrVariant), .flags = 0x4},
    {.name = "Str", .returnType = &stringType, OX_PARAMS(sStringStrCurrencyParams),
     .method = OX_EXPORTED_IMPL(StringStrCurrency), .flags = 0x4},
    {.name = "InStr", .returnType = &integerType, OX_PARAMS(sStringInStrParams),
     .method = OX_EXPORTED_IMPL(StringInStr), .flags = 0x4},
    {.name = "InStrB", .returnType = &integerType, OX_PARAMS(sStringInStrBParams),
     .method = OX_EXPORTED_IMPL(StringInStrB), .flags = 0x4},
    {.name = "Mid", .returnType = &stringType, OX_PARAMS(sStringDBCSMid2Params),
     .method = OX_EXPORTED_IMPL(StringDBCSMid2), .flags = 0x4},
    {.name = "Mid", .returnType = &stringType, OX_PARAMS(sStringDBCSMid3Params),
     .method = OX_EXPORTED_IMPL(StringDBCSMid3), .flags = 0x4},
    {.name = "MidB", .returnType = &stringType, OX_PARAMS(sStringMid2Params), .method = OX_EXPORTED_IMPL(StringMid2),
     .flags = 0x4},
    {.name = "MidB", .returnType = &stringType, OX_PARAMS(sStringMid3Params), .method = OX_EXPORTED_IMPL(StringMid3),
     .flags = 0x4},
    {.name = "_SetProperties", OX_PARAMS(sRuntimeMassPropertySetterParams),
     .method = OX_EXPORTED_IMPL(RuntimeMassPropertySetter), .flags = 0x4},
    {.name = "_UnhandledException", .returnType = &booleanType, OX_PARAMS(sRuntimeUnhandledExceptionParams),
     .method = OX_EXPORTED_IMPL(RuntimeUnhandledException), .flags = 0x4},
    {.name = "_InstallInstanceEventHandler", OX_PARAMS(sRuntimeInstallInstanceEventHandlerParams),
     .method = OX_EXPORTED_IMPL(RuntimeInstallInstanceEventHandler), .flags = 0x4},
    {.name = "_RuntimeRun", .method = OX_EXPORTED_IMPL(RuntimeRun), .flags = 0x4},
    {.name = "_RuntimeRegisterAppObject", OX_PARAMS(sRuntimeRegisterAppObjectParams),
     .method = {.linkName = "RuntimeRegisterAppObject"}, .flags = 0x4},
    {.name = "_RuntimeRegisterConsoleAppObject", OX_PARAMS(sRuntimeRegisterConsoleAppObjectParams),
     .method = {.linkName = "RuntimeRegisterConsoleAppObject"}, .flags = 0x4},
    {.name = "_InitPluginEntrypoints", .method = {.linkName = "_InitPluginEntrypoints"}, .flags = 0x4},
    // The same functions offered as methods of their first parameter.
    {.name = "Mid", .returnType = &stringType, OX_PARAMS(sStringDBCSMid2ExtendsParams),
     .method = OX_EXPORTED_IMPL(StringDBCSMid2), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Mid", .returnType = &stringType, OX_PARAMS(sStringDBCSMid3ExtendsParams),
     .method = OX_EXPORTED_IMPL(StringDBCSMid3), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "MidB", .returnType = &stringType, OX_PARAMS(sStringMid2ExtendsParams),
     .method = OX_EXPORTED_IMPL(StringMid2), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "MidB", .returnType = &stringType, OX_PARAMS(sStringMid3ExtendsParams),
     .method = OX_EXPORTED_IMPL(StringMid3), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Trim", .returnType = &stringType, OX_PARAMS(sRunTrimExtendsParams), .method = OX_EXPORTED_IMPL(runTrim),
     .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "LTrim", .returnType = &stringType, OX_PARAMS(sRunLTrimExtendsParams),
     .method = OX_EXPORTED_IMPL(runLTrim), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "RTrim", .returnType = &stringType, OX_PARAMS(sRunRTrimExtendsParams),
     .method = OX_EXPORTED_IMPL(runRTrim), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "CDbl", .returnType = &doubleType, OX_PARAMS(sRunCDblExtendsParams), .method = OX_EXPORTED_IMPL(runCDbl),
     .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "CLong", .returnType = &int64Type, OX_PARAMS(sRunCLongExtendsParams), .method = OX_EXPORTED_IMPL(runCLong),
     .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Replace", .returnType = &stringType, OX_PARAMS(sStringReplaceExtendsParams),
     .method = OX_EXPORTED_IMPL(StringReplace), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "ReplaceAll", .returnType = &stringType, OX_PARAMS(sStringReplaceAllExtendsParams),
     .method = OX_EXPORTED_IMPL(StringReplaceAll), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "ReplaceB", .returnType = &stringType, OX_PARAMS(sStringReplaceBExtendsParams),
     .method = OX_EXPORTED_IMPL(StringReplaceB), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "ReplaceAllB", .returnType = &stringType, OX_PARAMS(sStringReplaceAllBExtendsParams),
     .method = OX_EXPORTED_IMPL(StringReplaceAllB), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Uppercase", .returnType = &stringType, OX_PARAMS(sStringUCaseExtendsParams),
     .method = OX_EXPORTED_IMPL(StringUCase), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Lowercase", .returnType = &stringType, OX_PARAMS(sStringLCaseExtendsParams),
     .method = OX_EXPORTED_IMPL(StringLCase), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Titlecase", .returnType = &stringType, OX_PARAMS(sStringTitleCaseExtendsParams),
     .method = OX_EXPORTED_IMPL(StringTitleCase), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Encoding", .returnType = &sTextEncodingClass, OX_PARAMS(sStringGetEncodingExtendsParams),
     .method = OX_EXPORTED_IMPL(StringGetEncoding), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "DefineEncoding", .returnType = &stringType, OX_PARAMS(sStringSetEncodingExtendsParams),
     .method = OX_EXPORTED_IMPL(StringSetEncoding), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "ConvertEncoding", .returnType = &stringType, OX_PARAMS(sStringConvertEncodingExtendsParams),
     .method = OX_EXPORTED_IMPL(StringConvertEncoding), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "CountFields", .returnType = &integerType, OX_PARAMS(sStringCountFieldsExtendsParams),
     .method = OX_EXPORTED_IMPL(StringCountFields), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "CountFieldsB", .returnType = &integerType, OX_PARAMS(sStringCountFieldsBExtendsParams),
     .method = OX_EXPORTED_IMPL(StringCountFieldsB), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "NthField", .returnType = &stringType, OX_PARAMS(sStringNthFieldExtendsParams),
     .method = OX_EXPORTED_IMPL(StringNthField), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "NthFieldB", .returnType = &stringType, OX_PARAMS(sStringNthFieldBExtendsParams),
     .method = OX_EXPORTED_IMPL(StringNthFieldB), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "LeftB", .returnType = &stringType, OX_PARAMS(sStringLeftExtendsParams),
     .method = OX_EXPORTED_IMPL(StringLeft), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Left", .returnType = &stringType, OX_PARAMS(sStringDBCSLeftExtendsParams),
     .method = OX_EXPORTED_IMPL(StringDBCSLeft), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "RightB", .returnType = &stringType, OX_PARAMS(sStringRightExtendsParams),
     .method = OX_EXPORTED_IMPL(StringRight), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Right", .returnType = &stringType, OX_PARAMS(sStringDBCSRightExtendsParams),
     .method = OX_EXPORTED_IMPL(StringDBCSRight), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "LenB", .returnType = &integerType, OX_PARAMS(sStringLenExtendsParams),
     .method = OX_EXPORTED_IMPL(StringLen), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Len", .returnType = &integerType, OX_PARAMS(sStringDBCSLenExtendsParams),
     .method = OX_EXPORTED_IMPL(StringDBCSLen), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "AscB", .returnType = &integerType, OX_PARAMS(sStringAscExtendsParams),
     .method = OX_EXPORTED_IMPL(StringAsc), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Asc", .returnType = &integerType, OX_PARAMS(sStringDBCSAscExtendsParams),
     .method = OX_EXPORTED_IMPL(StringDBCSAsc), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Val", .returnType = &doubleType, OX_PARAMS(sStringValExtendsParams),
     .method = OX_EXPORTED_IMPL(StringVal), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "Split", .returnType = &kStringArrayType, OX_PARAMS(sStringSplitExtendsParams),
     .method = OX_EXPORTED_IMPL(StringSplit), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "SplitB", .returnType = &kStringArrayType, OX_PARAMS(sStringSplitBExtendsParams),
     .method = OX_EXPORTED_IMPL(StringSplitB), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "InStr", .returnType = &integerType, OX_PARAMS(sStringExtendsInStrExtendsParams),
     .method = OX_EXPORTED_IMPL(StringExtendsInStr), .extendsAssigns = kMethodExtends, .flags = 0x4},
    {.name = "InStrB", .returnType = &integerType, OX_PARAMS(sStringExtendsInStrBExtendsParams),
     .method = OX_EXPORTED_IMPL(StringExtendsInStrB), .extendsAssigns = kMethodExtends, .flags = 0x4},
};
// Stops the build when a row is added or removed without changing kIntrinsicFunctionCount; the
// table has 254 rows. It compares the number only, so rows in the wrong order or a row exchanged
// for another would pass.
static_assert(std::size(sRows) == kIntrinsicFunctionCount);

// Split, SplitB and Join take a one-space delimiter when none is given.
ParamRow* const kSpaceDelimiterParams[] = {&sStringSplitParams[1], &sStringSplitBParams[1], &sStringJoinParams[1],
                                           &sStringSplitExtendsParams[1], &sStringSplitBExtendsParams[1]};

} // namespace

// Hands out the table itself and not a copy: what one caller changes in a row is seen by later
// callers. The array is static, so the span stays valid until exit.
std::span<MethodRow> GlobalFunctionRows() { return sRows; }

// The pairs are read-only, but they hold the addresses of the local class objects, which are not
// const. The definitions are looked up when a caller runs an entry's function, so calling this
// alone does not touch the class services.
std::span<const ClassOfRows> ClassesOfRows() { return kClassesOfRows; }

// The pointers are fixed but the five parameters behind them can be changed, so a caller can write
// a default into them and it appears in the rows that use these lists. That has to happen before
// the rows are read for their defaults, as the lists themselves set none for the delimiter.
std::span<ParamRow* const> SpaceDelimiterParams() { return kSpaceDelimiterParams; }
