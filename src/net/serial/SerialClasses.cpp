// The class tables of Serial and SerialPort.
#include <ombrix/serial.h>

#include <iterator>

#include "core/classes/ClassDefinition.h"
#include "net/serial/SerialControl.h"

namespace {

// The base flag of the rows below. The other three words contain this bit too: 0x8004, 0x84 and
// 0x5 each include 0x4.
constexpr uint32_t kMember = 0x4;
constexpr uint32_t kNotSaved = 0x8004;   // Port
constexpr uint32_t kReadOnly = 0x84;     // the input lines
constexpr uint32_t kRuntimeOnly = 0x5;   // SerialPort, descriptors, error and counts

// Values are held as text and must agree with the enumerations in SerialControl.h, since compiled
// code passes them as plain integers. The Baud rows count up from 0, so Baud57600 is 13, the same
// as kBaud57600. The Line rows are separate powers of two, so a sum names one set of lines:
// LineCTS and LineDSR give 4 + 32 = 36.
ConstantRow sSerialConstants[] = {
    {0, "Baud300", 1, "0"},      {0, "Baud600", 1, "1"},      {0, "Baud1200", 1, "2"},
    {0, "Baud1800", 1, "3"},     {0, "Baud2400", 1, "4"},     {0, "Baud3600", 1, "5"},
    {0, "Baud4800", 1, "6"},     {0, "Baud7200", 1, "7"},     {0, "Baud9600", 1, "8"},
    {0, "Baud14400", 1, "9"},    {0, "Baud19200", 1, "10"},   {0, "Baud28800", 1, "11"},
    {0, "Baud38400", 1, "12"},   {0, "Baud57600", 1, "13"},   {0, "Baud115200", 1, "14"},
    {0, "Baud230400", 1, "15"},  {0, "ParityNone", 1, "0"},   {0, "ParityOdd", 1, "1"},
    {0, "ParityEven", 1, "2"},   {0, "StopBits1", 1, "0"},    {0, "StopBits15", 1, "1"},
    {0, "StopBits2", 1, "2"},    {0, "Bits5", 1, "0"},        {0, "Bits6", 1, "1"},
    {0, "Bits7", 1, "2"},        {0, "Bits8", 1, "3"},        {0, "NoError", 1, "0"},
    {0, "AccessDenied", 1, "100"}, {0, "PortNotFound", 1, "101"}, {0, "InvalidOptions", 1, "102"},
    {0, "Break", 1, "103"},      {0, "Framing", 1, "104"},    {0, "LineDTR", 1, "1"},
    {0, "LineRTS", 1, "2"},      {0, "LineCTS", 1, "4"},      {0, "LineDCD", 1, "8"},
    {0, "LineRI", 1, "16"},      {0, "LineDSR", 1, "32"},
};

// The row word of the two descriptor rows, which their getters do not read.
constexpr intptr_t kWin32HandleWord = intptr_t(uint32_t(0xFFFFFFFD));
constexpr intptr_t kPosixDescriptorWord = intptr_t(uint32_t(0xFFFFFF7F));

// Rows with OX_FIELD read and write a field of SerialControl directly, so setting Baud or Parity
// here only stores the value. The modem lines share LineStateGetter, and param tells it which line
// is meant. Only the two output lines, DataTerminalReady and RequestToSend, have a setter. They
// are distinct from DTR and CTS, which are stored flow control choices.
PropertyRow sSerialProperties[] = {
    {.flags = kMember, .name = "Baud", .type = &integerType, OX_FIELD(intGetter, intSetter, SerialControl, Baud)},
    {.flags = kMember, .name = "Bits", .type = &integerType, OX_FIELD(shortGetter, shortSetter, SerialControl, Bits)},
    {.flags = kMember, .name = "Stop", .type = &integerType, OX_FIELD(shortGetter, shortSetter, SerialControl, Stop)},
    {.flags = kMember, .name = "Parity", .type = &integerType, OX_FIELD(shortGetter, shortSetter, SerialControl, Parity)},
    {.flags = kNotSaved, .name = "Port", .type = &integerType, OX_FIELD(shortGetter, shortSetter, SerialControl, Port)},
    {.flags = kMember, .name = "XON", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, SerialControl, XON)},
    {.flags = kMember, .name = "DTR", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, SerialControl, DTR)},
    {.flags = kMember, .name = "CTS", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, SerialControl, CTS)},
    {.flags = kMember, .name = "DataTerminalReady", .type = &booleanType, OX_GETTER(LineStateGetter), OX_SETTER(LineStateSetter),
     .param = kLineDTR},
    {.flags = kMember, .name = "RequestToSend", .type = &booleanType, OX_GETTER(LineStateGetter), OX_SETTER(LineStateSetter),
     .param = kLineRTS},
    {.flags = kReadOnly, .name = "ClearToSend", .type = &booleanType, OX_GETTER(LineStateGetter), .param = kLineCTS},
    {.flags = kReadOnly, .name = "DataSetReady", .type = &booleanType, OX_GETTER(LineStateGetter), .param = kLineDSR},
    {.flags = kReadOnly, .name = "DataCarrierDetect", .type = &booleanType, OX_GETTER(LineStateGetter), .param = kLineDCD},
    {.flags = kReadOnly, .name = "RingIndicator", .type = &booleanType, OX_GETTER(LineStateGetter), .param = kLineRI},
    {.flags = kRuntimeOnly, .name = "SerialPort", .type = nullptr, OX_FIELD(objGetter, objSetter, SerialControl, SerialPort)},
    {.flags = kRuntimeOnly, .name = "Win32DriverHandle", .type = &integerType, OX_GETTER(GetWin32DriverHandle), .param = kWin32HandleWord},
    {.flags = kRuntimeOnly, .name = "PosixDescriptor", .type = &integerType, OX_GETTER(GetPosixDescriptor), .param = kPosixDescriptorWord},
    {.flags = kRuntimeOnly, .name = "LastErrorCode", .type = &integerType, OX_FIELD(intGetter, intSetter, SerialControl, LastErrorCode)},
    {.flags = kRuntimeOnly, .name = "BytesAvailable", .type = &integerType, OX_GETTER(SerialBytesAvailable)},
    {.flags = kRuntimeOnly, .name = "BytesLeftToSend", .type = &integerType, OX_GETTER(SerialBytesLeftToSend)},
};
// Position of the SerialPort row counted from zero: Baud is 0, Port is 4, RingIndicator is 13 and
// SerialPort is 14. PrepareSerialRows writes through this index, so a row added or removed before
// SerialPort must change it, or the class would be stored as the type of another property.
constexpr int kSerialPortRow = 14;

// The order must match the SerialEvent enumeration, because SerialEventHook uses the enumerator as
// an index: LineStateChanged is 2 and must stay the third row.
EventRow sSerialEvents[] = {
    {.name = "DataAvailable"},
    {.name = "Error"},
    {.name = "LineStateChanged", .params = "changedLines() as Integer"},
};

ParamRow sWriteParams[] = {{.name = "str", .parameterType = &stringType}};
// The encoding parameter has no type yet; PrepareSerialRows fills it in through index 1, so it
// must stay the second entry. Its default is 0, which lets callers leave it out.
ParamRow sReadParams[] = {
    {.name = "byteCount", .parameterType = &integerType},
    {.name = "encoding", .hasDefault = 1, .defaultValue = 0},
};
// ReadAll's only parameter, completed by PrepareSerialRows in the same way through index 0.
ParamRow sEncodingParams[] = {{.name = "encoding", .hasDefault = 1, .defaultValue = 0}};
ParamRow sLookaheadParams[] = {{.name = "encoding", .hasDefault = 1, .defaultValue = 0}};
// Describes an array of integers for the second form of LineChangeNotification. The row below
// keeps a pointer to it, so it has to live as long as the method table.
const PropertyType kIntegerArrayType{kPropertyTypeArray, {.elementType = &integerType}, 1};
// The form that takes the lines as separate arguments; paramArray marks the integer type as that
// of each argument.
ParamRow sLinesParamArray[] = {{.name = "linesToWatch", .parameterType = &integerType, .paramArray = 1}};
// The form that takes one ready-made array of lines. Both forms lead to SerialWatchLines.
ParamRow sLinesArray[] = {{.name = "linesToWatch", .parameterType = &kIntegerArrayType}};

// Binds each name compiled code can call to its implementation. Some names share one: ReadError
// and WriteError both ask SerialError, so they can't tell the direction of a failure, and both
// LineChangeNotification rows use SerialWatchLines. Poll is the tick itself. Rows without a
// returnType describe methods that give no result.
MethodRow sSerialMethods[] = {
    {.name = "Open", .returnType = &booleanType, .method = OX_IMPL(serialOpen), .flags = kMember},
    {.name = "Close", .method = OX_IMPL(serialClose), .flags = kMember},
    {.name = "Write", OX_PARAMS(sWriteParams), .method = OX_IMPL(serialWrite), .flags = kMember},
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .method = OX_IMPL(serialRead),
     .flags = kMember},
    {.name = "ReadAll", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(serialReadAll),
     .flags = kMember},
    {.name = "XmitWait", .method = OX_IMPL(serialXmitWait), .flags = kMember},
    {.name = "Flush", .method = OX_IMPL(serialFlush), .flags = kMember},
    {.name = "Poll", .method = OX_IMPL(serialTick), .flags = kMember},
    {.name = "Reset", .method = OX_IMPL(serialReset), .flags = kMember},
    {.name = "LeaveDTROnClose", .method = OX_IMPL(serialLeaveDTROnClose), .flags = kMember},
    {.name = "LookAhead", .returnType = &stringType, OX_PARAMS(sLookaheadParams),
     .method = OX_IMPL(serialLookahead), .flags = kMember},
    {.name = "SetBreak", .method = OX_IMPL(serialSetBreak), .flags = kMember},
    {.name = "ClearBreak", .method = OX_IMPL(serialClearBreak), .flags = kMember},
    {.name = "EOF", .returnType = &booleanType, .method = OX_IMPL(SerialEof), .flags = kMember},
    {.name = "ReadError", .returnType = &booleanType, .method = OX_IMPL(SerialError), .flags = kMember},
    {.name = "WriteError", .returnType = &booleanType, .method = OX_IMPL(SerialError), .flags = kMember},
    {.name = "LineChangeNotification", OX_PARAMS(sLinesParamArray), .method = OX_IMPL(SerialWatchLines),
     .flags = kMember},
    {.name = "LineChangeNotification", OX_PARAMS(sLinesArray), .method = OX_IMPL(SerialWatchLines),
     .flags = kMember},
};

// Each row reads a field of SerialPortObject through a getter and has no setter, so compiled code
// can look at a port's description but not alter it through these properties.
PropertyRow sSerialPortProperties[] = {
    {.flags = kMember, .name = "Name", .type = &stringType, OX_READONLY_FIELD(stringGetter, SerialPortObject, Name)},
    {.flags = kMember, .name = "InputDriverName", .type = &stringType, OX_READONLY_FIELD(stringGetter, SerialPortObject, InputDriverName)},
    {.flags = kMember, .name = "OutputDriverName", .type = &stringType, OX_READONLY_FIELD(stringGetter, SerialPortObject, OutputDriverName)},
    {.flags = kMember, .name = "RatedSpeed", .type = &integerType, OX_READONLY_FIELD(intGetter, SerialPortObject, RatedSpeed)},
    {.flags = kMember, .name = "MaximumSpeed", .type = &integerType, OX_READONLY_FIELD(intGetter, SerialPortObject, MaximumSpeed)},
};

// Completes the rows whose types are class definitions, which are obtained by a call and so can't
// stand in the tables as constants. It is handed to DefineClass as the prepare step of Serial and
// must have run before those types are read.
void PrepareSerialRows()
{
    // This call defines the SerialPort class if nothing has asked for it yet. That definition has
    // no prepare step of its own, so it does not lead back here.
    sSerialProperties[kSerialPortRow].type = SerialPortClass();
    // Tests the function's address, not a result: the text encoding class may be absent from the
    // program. The three encoding parameters then keep a null type.
    if (TextEncodingClass) {
        sReadParams[1].parameterType = TextEncodingClass();
        sEncodingParams[0].parameterType = TextEncodingClass();
        sLookaheadParams[0].parameterType = TextEncodingClass();
    }
    RegisterSerialDebuggerEntries();
}

} // namespace

// Returns the one definition of the Serial class, building it on the first call. Later calls find
// it defined and return the same address, so the pointer can be kept and compared.
ObjectDefinition* SerialControlClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The object size comes from the struct, so a field added to SerialControl is counted
        // without a change here. The tables are handed over as they stand, and the prepare step
        // goes along to complete them.
        DefineClass(sDefinition, {
                                     .name = "Serial",
                                     .objectSize = sizeof(SerialControl),
                                     .initializer = OX_IMPL(RuntimeSerialInitializer),
                                     .finalizer = OX_IMPL(RuntimeSerialFinalizer),
                                     .methods = sSerialMethods,
                                     .properties = sSerialProperties,
                                     .events = sSerialEvents,
                                     .interfaces = {ReadableInterface(), WriteableInterface()},
                                     .prepare = PrepareSerialRows,
                                     .consoleSafe = true,
                                 });
        // Inside the guard, so the constants are added once, with the class. The count comes from
        // the table and follows any row added to it.
        FillConstants(&sDefinition, sSerialConstants, int32_t(std::size(sSerialConstants)));
    }
    return &sDefinition;
}

// Can be reached directly or from PrepareSerialRows while Serial is being defined. The guard makes
// either order give the same single definition.
ObjectDefinition* SerialPortClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "SerialPort",
                                     .objectSize = sizeof(SerialPortObject),
                                     .finalizer = OX_IMPL(SerialPortDestructor),
                                     .properties = sSerialPortProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

// Finds the hook for one of Serial's events. The enumerator is used as an index without a range
// check, so it must be one that has a row in sSerialEvents.
const ObjectHook* SerialEventHook(SerialEvent event)
{
    // Called for its effect, with the result ignored: the event rows are written without a hook,
    // so the class has to be defined before one is read from them.
    SerialControlClass();
    return sSerialEvents[int32_t(event)].hook;
}
