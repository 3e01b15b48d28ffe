/* Serial ports: the Serial class (a port driven through the terminal settings, polled from the
   event loop), the SerialPort class (the description of one port) and the System module's list
   of ports. */
#ifndef OMBRIX_SERIAL_H
#define OMBRIX_SERIAL_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeArray RuntimeArray;

/* Bytes of a Serial and of a SerialPort object, header included: the instance sizes of the classes. */
OMBRIX_API extern const int32_t kSerialInstanceSize;
OMBRIX_API extern const int32_t kSerialPortInstanceSize;

/* ---- The System module's ports ---- */

/* System.SerialPortCount: the number of ports (hardware ports, then registered pseudo-terminals). */
OMBRIX_API int32_t getSerialPortCount(RuntimeObject* system);
/* System.SerialPort(Index): a new SerialPort for the port; an index outside 0 to count - 1 raises
   OutOfBoundsException. */
OMBRIX_API RuntimeObject* getSerialPort(RuntimeObject* system, int32_t index);
/* System.SerialPort(path): a new SerialPort naming the device path (which need not exist); nil for "". */
OMBRIX_API RuntimeObject* getSerialPortByPath(RuntimeObject* system, stringStorage* path);
/* Finalizer of SerialPort: drops the three strings. */
OMBRIX_API void SerialPortDestructor(RuntimeObject* port);

/* ---- Serial ---- */

/* Initializer: lists the object, 57600 bits per second, eight data bits, RTS wanted on. */
OMBRIX_API void RuntimeSerialInitializer(RuntimeObject* serial);
/* Finalizer: closes the port, unlists the object, drops SerialPort. */
OMBRIX_API void RuntimeSerialFinalizer(RuntimeObject* serial);
/* Open: opens the chosen port exclusively and applies the settings; whether it is open. */
OMBRIX_API bool serialOpen(RuntimeObject* serial);
/* Close: restores the port's settings, closes it and empties the input; pending output stays. */
OMBRIX_API void serialClose(RuntimeObject* serial);
/* Reset: applies speed, framing, flow control and the DTR and RTS lines to the open port. An illegal
   combination of data and stop bits raises UnsupportedFormatException. */
OMBRIX_API void serialReset(RuntimeObject* serial);
/* LeaveDTROnClose: closing (now and at the restore of the settings) keeps DTR up; then Reset. */
OMBRIX_API void serialLeaveDTROnClose(RuntimeObject* serial);
/* SetBreak / ClearBreak: while set, every tick sends a break. */
OMBRIX_API void serialSetBreak(RuntimeObject* serial);
OMBRIX_API void serialClearBreak(RuntimeObject* serial);
/* Write: queues the bytes and offers the queue to the port at once. */
OMBRIX_API void serialWrite(RuntimeObject* serial, stringStorage* data);
/* Read: ticks, then takes up to count bytes of the input, labelled with the encoding (unknown when nil). */
OMBRIX_API stringStorage* serialRead(RuntimeObject* serial, int32_t count, RuntimeObject* encoding);
/* ReadAll: ticks, then takes the whole input. */
OMBRIX_API stringStorage* serialReadAll(RuntimeObject* serial, RuntimeObject* encoding);
/* LookAhead: the input without taking it and without a tick. */
OMBRIX_API stringStorage* serialLookahead(RuntimeObject* serial, RuntimeObject* encoding);
/* XmitWait: writes out the queue and waits until the port has sent it, yielding to other threads; gives
   up when the port takes nothing for a second. */
OMBRIX_API void serialXmitWait(RuntimeObject* serial);
/* Flush: ticks, drops the input, waits as XmitWait, then drops what is still queued. */
OMBRIX_API void serialFlush(RuntimeObject* serial);
/* Poll: one tick (break, write, read, DataAvailable, LineStateChanged). */
OMBRIX_API void serialTick(RuntimeObject* serial);
/* EOF: no output is pending. */
OMBRIX_API bool SerialEof(RuntimeObject* serial);
/* ReadError and WriteError: LastErrorCode is not 0. */
OMBRIX_API bool SerialError(RuntimeObject* serial);
/* BytesAvailable / BytesLeftToSend: the bytes in the input / in the output queue. */
OMBRIX_API int32_t SerialBytesAvailable(RuntimeObject* serial, intptr_t ignored);
OMBRIX_API int32_t SerialBytesLeftToSend(RuntimeObject* serial, intptr_t ignored);
/* The line properties: the present state of the line constant (1 DTR, 2 RTS, 4 CTS, 8 DCD, 16 RI, 32 DSR)
   on the open port; false when closed. */
OMBRIX_API bool LineStateGetter(RuntimeObject* serial, intptr_t line);
/* Records the wanted state of DTR (1) or RTS (2); the next Open or Reset applies it. */
OMBRIX_API void LineStateSetter(RuntimeObject* serial, intptr_t line, bool on);
/* LineChangeNotification: the lines (a sum of line constants per element; -1 stops watching) whose
   changes fire LineStateChanged; nil watches none. */
OMBRIX_API void SerialWatchLines(RuntimeObject* serial, RuntimeArray* lines);
/* PosixDescriptor: the open port's descriptor. Win32DriverHandle: always 0. */
OMBRIX_API int32_t GetPosixDescriptor(RuntimeObject* serial, intptr_t ignored);
OMBRIX_API int32_t GetWin32DriverHandle(RuntimeObject* serial, intptr_t ignored);

OMBRIX_END_DECLS

#endif
