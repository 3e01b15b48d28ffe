// The class tables of the System module ("_SystemClass") and of the object
// its Quicktime property gives.
#include <ombrix/globals.h>
#include <ombrix/system.h>

#include <iterator>

#include "app/services/SystemClasses.h"
#include "app/startup/MemberServices.h"
#include "core/classes/ClassDefinition.h"
#include "app/startup/ClassRows.h"
#include "core/classes/ClassServices.h"

namespace {

ConstantRow sSystemConstants[] = {
    {0, "PenTypeNone", 1, "0"},           {0, "PenTypeTip", 1, "1"},          {0, "PenTypeEraser", 1, "2"},
    {0, "LogLevelEmergency", 1, "1000"},  {0, "LogLevelAlert", 1, "1001"},    {0, "LogLevelCritical", 1, "1002"},
    {0, "LogLevelError", 1, "1003"},      {0, "LogLevelWarning", 1, "1004"},  {0, "LogLevelNotice", 1, "1005"},
    {0, "LogLevelInformation", 1, "1006"}, {0, "LogLevelDebug", 1, "1007"},   {0, "LogLevelSuccess", 1, "1008"},
};

// Rows whose types are classes get them when the class is filled; so do the
// rows of the serial ports (the networking subsystem's), whose functions
// come from the system services.
PropertyRow sSystemProperties[] = {
    {.name = "SerialPortCount", .type = &integerType, .getterLinkName = "getSerialPortCount"},
    {.name = "MouseX", .type = &integerType, OX_GETTER(getMouseX)},
    {.name = "MouseY", .type = &integerType, OX_GETTER(getMouseY)},
    {.name = "MouseDown", .type = &booleanType, OX_GETTER(getMouseDown)},
    {.name = "KeyScript", .type = &integerType, OX_GETTER(systemGetKeyScript), OX_SETTER(systemSetKeyScript)},
    {.name = "Quicktime", OX_GETTER(systemGetQTInstallStatus)},
    {.name = "KeyChain", OX_GETTER(systemGetDefaultKeyChain), OX_SETTER(systemSetDefaultKeyChain)},
    {.name = "KeyChainCount", .type = &integerType, OX_GETTER(systemGetKeyChainCount)},
    {.name = "Cursors", .type = &kUnresolvedClassType, .getterLinkName = "GetCursorsClass"},
    {.name = "NetworkInterfaceCount", .type = &integerType, OX_GETTER(SystemGetNetworkInterfaceCount)},
    {.name = "PenPressure", .type = &doubleType, OX_GETTER(SystemGetPenPressure)},
    {.name = "PenType", .type = &integerType, OX_GETTER(SystemGetPenType)},
    {.name = "Network", OX_GETTER(SystemGetNetwork)},
};
constexpr int kSerialPortCountRow = 0, kQuicktimeRow = 5, kKeyChainRow = 6, kCursorsRow = 8, kNetworkRow = 12;

ParamRow sSerialIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sSerialPathParams[] = {{.name = "path", .parameterType = &stringType}};
ParamRow sGestaltParams[] = {
    {.name = "code", .parameterType = &stringType},
    {.name = "result", .parameterType = &integerType, .byRef = 1},
};
ParamRow sInterfaceParams[] = {{.name = "Index", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1}};
ParamRow sPenButtonParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sEnvironmentParams[] = {{.name = "Name", .parameterType = &stringType}};
ParamRow sLogParams[] = {
    {.name = "level", .parameterType = &integerType},
    {.name = "msg", .parameterType = &stringType},
};
ParamRow sDebugLogParams[] = {{.name = "msg", .parameterType = &stringType}};
ParamRow sFunctionParams[] = {
    {.name = "functionName", .parameterType = &stringType},
    {.name = "libraryName", .parameterType = &stringType},
};
ParamRow sPixelParams[] = {
    {.name = "x", .parameterType = &integerType},
    {.name = "y", .parameterType = &integerType},
};
ParamRow sDrawWindowParams[] = {
    {.name = "title", .parameterType = &stringType},       {.name = "width", .parameterType = &integerType},
    {.name = "height", .parameterType = &integerType},     {.name = "frameType", .parameterType = &integerType},
    {.name = "minBox", .parameterType = &booleanType},     {.name = "maxBox", .parameterType = &booleanType},
    {.name = "closeBox", .parameterType = &booleanType},   {.name = "growBox", .parameterType = &booleanType},
    {.name = "backDrop", .parameterType = &kUnresolvedClassType},
    {.name = "stretchBackDrop", .parameterType = &booleanType},
    {.name = "pictureFillColor", .parameterType = &colourType},
};
ParamRow sWindowMetricsParams[] = {
    {.name = "frameType", .parameterType = &integerType},
    {.name = "captionHeight", .parameterType = &integerType, .byRef = 1},
    {.name = "borderWidth", .parameterType = &integerType, .byRef = 1},
    {.name = "borderHeight", .parameterType = &integerType, .byRef = 1},
};
ParamRow sLocalizedParams[] = {
    {.name = "name", .parameterType = &stringType},
    {.name = "defaultValue", .parameterType = &stringType},
};

MethodRow sSystemMethods[] = {
    {.name = "SerialPort", OX_PARAMS(sSerialIndexParams), .method = {.linkName = "getSerialPort"}},
    {.name = "SerialPort", OX_PARAMS(sSerialPathParams), .method = {.linkName = "getSerialPortByPath"}},
    {.name = "Gestalt", .returnType = &booleanType, OX_PARAMS(sGestaltParams), .method = OX_IMPL(systemGestalt)},
    {.name = "CommandLine", .returnType = &stringType, .method = OX_IMPL(SystemGetCommandLine)},
    {.name = "GetNetworkInterface", OX_PARAMS(sInterfaceParams), .method = OX_IMPL(GetNetworkInterfaceObject)},
    {.name = "PenButtonPushed", .returnType = &booleanType, OX_PARAMS(sPenButtonParams),
     .method = OX_IMPL(SystemGetPenButton)},
    {.name = "EnvironmentVariable", .returnType = &stringType, OX_PARAMS(sEnvironmentParams),
     .method = OX_IMPL(SystemGetEnvVariable), .setter = OX_IMPL(SystemSetEnvVariable)},
    {.name = "Log", OX_PARAMS(sLogParams), .method = OX_IMPL(SystemLogger)},
    {.name = "DebugLog", OX_PARAMS(sDebugLogParams), .method = OX_IMPL(SystemDebugLogger)},
    {.name = "IsFunctionAvailable", .returnType = &booleanType, OX_PARAMS(sFunctionParams),
     .method = OX_IMPL(IsFunctionAvailable)},
    {.name = "_GetLocalizedString", .returnType = &stringType, OX_PARAMS(sLocalizedParams),
     .method = OX_IMPL(SystemGetLocalizedString)},
    {.name = "Pixel", .returnType = &colourType, OX_PARAMS(sPixelParams), .method = {.linkName = "systemPixel"}},
    {.name = "_GetWindowMetrics", OX_PARAMS(sWindowMetricsParams), .method = {.linkName = "SystemGetWindowMetrics"}},
    {.name = "_DrawWindow", .returnType = &kUnresolvedClassType, OX_PARAMS(sDrawWindowParams),
     .method = {.linkName = "SystemDrawWindow"}},
};
constexpr int kSerialPortRow = 0, kSerialPortByPathRow = 1, kGetNetworkInterfaceRow = 4, kPixelRow = 11,
              kWindowMetricsRow = 12, kDrawWindowRow = 13;

PropertyRow sQuicktimeProperties[] = {
    {.name = "Installed", .type = &booleanType, OX_GETTER(QTInstalledGetter)},
};

void PrepareSystemRows()
{
    sSystemProperties[kQuicktimeRow].type = QuicktimeInstallStatusClass();
    sSystemProperties[kKeyChainRow].type = KeyChainClass();
    sSystemProperties[kNetworkRow].type = NetworkClass();
    sSystemMethods[kGetNetworkInterfaceRow].returnType = NetworkInterfaceClass();
    const MemberServices& serial = GetMemberServices();
    sSystemProperties[kSerialPortCountRow].getter = reinterpret_cast<RuntimeCode>(serial.serialPortCount);
    // The module's getter takes no arguments; the System object it is given is ignored.
    sSystemProperties[kCursorsRow].getter = reinterpret_cast<RuntimeCode>(serial.cursorsModule);
    if (serial.cursorsModule) sSystemProperties[kCursorsRow].type = ClassTypeOr(GetClassServices().cursorsModule);
    sSystemMethods[kSerialPortRow].method.toc = reinterpret_cast<RuntimeCode>(serial.serialPort);
    sSystemMethods[kSerialPortByPathRow].method.toc = reinterpret_cast<RuntimeCode>(serial.serialPortByPath);
    sSystemMethods[kPixelRow].method.toc = reinterpret_cast<RuntimeCode>(serial.systemPixel);
    sSystemMethods[kWindowMetricsRow].method.toc = reinterpret_cast<RuntimeCode>(serial.systemGetWindowMetrics);
    sSystemMethods[kDrawWindowRow].method.toc = reinterpret_cast<RuntimeCode>(serial.systemDrawWindow);
    sSystemMethods[kDrawWindowRow].returnType = ClassTypeOr(GetClassServices().pictureClass);
    sDrawWindowParams[8].parameterType = ClassTypeOr(GetClassServices().pictureClass);
    if (ObjectDefinition* serialPort = DefinitionOf(GetClassServices().serialPortClass))
        for (int row : {kSerialPortRow, kSerialPortByPathRow}) sSystemMethods[row].returnType = serialPort;
}

} // namespace

ObjectDefinition* SystemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        PrepareSystemRows();
        DefineClass(sDefinition, {
                                     .name = "_SystemClass",
                                     .super = ObjectClass(),
                                     .methods = sSystemMethods,
                                     .properties = KeepResolvedRows(sSystemProperties),
                                 });
        FillConstants(&sDefinition, sSystemConstants, int32_t(std::size(sSystemConstants)));
    }
    return &sDefinition;
}

ObjectDefinition* QuicktimeInstallStatusClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "_QuicktimeInstallStatus",
                                     .super = ObjectClass(),
                                     .properties = sQuicktimeProperties,
                                 });
    return &sDefinition;
}
