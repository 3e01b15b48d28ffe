// The statement hook and the step and breakpoint state it tests.
//
// Frames follow the frame-pointer chain of code built with frame pointers:
// a frame's first word is its caller's frame, the next one the return
// address into the caller. Breakpoints are bits over the application's code
// section, one for every 4 bytes; the bit of a statement is that of the last
// byte of its call of DebuggerHook (the return address minus one), as an
// offset from the start of the code section.
#pragma once

#include <cstdint>
#include <string_view>

class RuntimeThreadImp;

// The slow part of the hook, run only while a front end is attached.
void DebuggerHookArmed(uintptr_t hookFrame);

// "STEP", "STEPOVER", "STEPOUT": the thread argument is a thread record
// (0: step into on any thread; step over and out on the stopped thread).
// False when the argument is not a number.
bool StartStep(int32_t mode, std::string_view args);
// "RUN": run freely, any pause request dropped.
void RunFreely();
// Sets or clears the bit of a code offset; false for an offset outside the
// code section (reported, the bitmap untouched).
bool SetBreakpointBit(int64_t offset, bool on);
bool BreakpointBitAt(int64_t offset);

// The record of a thread the scheduler lists, nil for any other address.
RuntimeThreadImp* ListedThread(uintptr_t address);
