// The Resource Manager: open resource files by reference number, the current
// resource file and the chain searched after it, resources as Memory Manager
// handles.
//
// Two kinds of file are open at once: the application's resource file in
// this platform's format (ResourceFile.h), always read-only, and the
// resource forks of files, in the classic layout (ResourceForkLayout.h)
// stored in entry 2 of the file's AppleDouble sidecar "._name"
// (AppleDouble.h). A fork is read whole when it is opened and kept in memory
// while open; UpdateResFile and CloseResFile write it back whole, with the
// file's Finder information in entry 9 and the sidecar's other entries kept.
//
// The chain: the current file first, then the other open files from the
// most recently opened. The one-file calls (Count1Types, Get1Resource ...)
// look in the current file only. ResError answers the result of the last
// call that sets it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/Files.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {

using ResFileRefNum = int16_t;
using ResAttributes = int16_t;

constexpr OSErr resNotFound = -192;    // no such resource
constexpr OSErr resFNotFound = -193;   // no such resource file
constexpr OSErr addResFailed = -194;   // the resource cannot be added (read-only file, layout full)
constexpr OSErr rmvResFailed = -196;   // the resource cannot be removed (protected, read-only file)
constexpr OSErr resAttrErr = -198;     // the attributes forbid it (a changed resource released)
constexpr OSErr mapReadErr = -199;     // the fork or its sidecar is not sound

constexpr int8_t fsCurPerm = 0;  // read and write when the file allows, else read

// ---- Files

// Opens the resource file at the path read-only and makes it the current
// resource file; a file open already answers its reference number again.
// 0 when the file cannot be read or is not a valid resource file.
ResFileRefNum FSOpenResourceFile(const std::string& path);
// Opens the resource fork of the file and makes it current: fsCurPerm,
// fsRdPerm, fsWrPerm or fsRdWrPerm. A fork open already answers its number
// again. -1 on failure (fnfErr: no file; eofErr: no fork; mapReadErr: a
// sidecar or fork that is not sound; permErr: no write access to the file or
// its folder where write permission was asked).
ResFileRefNum FSpOpenResFile(const FSSpec& spec, int8_t permission);
// Makes the file's resource fork a new empty one, creating the file (with
// the creator and type) when it does not exist. An existing fork is replaced
// in one write. ResError tells the result.
void FSpCreateResFile(const FSSpec& spec, OSType creator, OSType type, int16_t script);
// Writes an open fork back when it changed (changed resources first).
void UpdateResFile(ResFileRefNum file);
// Writes back every open fork that changed, leaving them open (the end of
// the process: what was added is not lost with a fork still open).
void UpdateAllResFiles();
// The number of open forks of files (the application's file not counted).
int CountOpenForks();
// Updates and closes an open file (an unknown number is ignored), disposing
// of the handles of its resources; the current file becomes none when it was
// this one.
void CloseResFile(ResFileRefNum file);
// The current resource file, 0 for none.
ResFileRefNum CurResFile();
// Makes an open file current (0: none); an unknown number is ignored.
void UseResFile(ResFileRefNum file);
OSErr ResError();

// Whether the Get calls load the data into the handles they answer; off,
// they answer handles whose data is loaded only by a later Get with it on.
void SetResLoad(bool load);
bool GetResLoad();

// ---- Types and resources, by index (1-based), ID or name (length-prefixed)

int16_t Count1Types();
int16_t CountTypes();  // distinct types of the chain
void Get1IndType(OSType& type, int16_t index);  // 0 out of range
void GetIndType(OSType& type, int16_t index);
int16_t Count1Resources(OSType type);
int16_t CountResources(OSType type);
Handle Get1IndResource(OSType type, int16_t index);
Handle GetIndResource(OSType type, int16_t index);
Handle Get1Resource(OSType type, ResID id);
Handle GetResource(OSType type, ResID id);
Handle Get1NamedResource(OSType type, const uint8_t* name);
Handle GetNamedResource(OSType type, const uint8_t* name);

// ---- Resource handles

// Gives the handle back (its data stays in the file); a changed resource
// that was not written is kept (resAttrErr).
void ReleaseResource(Handle resource);
// The handle becomes the caller's; the resource stays in the file.
void DetachResource(Handle resource);
// Loads the data of a handle answered with loading off.
void LoadResource(Handle resource);
// The resource's ID, type and name (length-prefixed, 256 bytes); any may be nil.
void GetResInfo(Handle resource, ResID* id, OSType* type, uint8_t* name);
ResAttributes GetResAttrs(Handle resource);
// Sets the attributes (resChanged excepted) and marks the file changed.
void SetResAttrs(Handle resource, ResAttributes attributes);
// The file the resource belongs to, -1 for a handle that is not a resource.
ResFileRefNum HomeResFile(Handle resource);
// Adds the handle to the current file as a resource (its data as the
// handle holds it when written); the handle now belongs to the file.
// addResFailed for a read-only file, a handle that is a resource already,
// or a resource the fork's layout cannot hold.
void AddResource(Handle data, OSType type, ResID id, const uint8_t* name);
// Marks the resource's data changed.
void ChangedResource(Handle resource);
// Takes a changed resource's data from its handle into the file.
void WriteResource(Handle resource);
// Takes the resource out of its file; the handle becomes the caller's.
// rmvResFailed for a protected resource or a read-only file.
void RemoveResource(Handle resource);

// ---- Copies of a resource's data (the application's resource file)

// The resource of that type and ID in the current resource file; false when
// there is no current file or it has no such resource.
bool Get1Resource(OSType type, ResID id, std::vector<uint8_t>& data);
// The same in a given open file.
bool GetFileResource(ResFileRefNum file, OSType type, ResID id, std::vector<uint8_t>& data);
// The resource of that type and ID in the chain.
bool GetResource(OSType type, ResID id, std::vector<uint8_t>& data);

// Closes every file without writing (tests and the end of the process).
void CloseAllResourceFiles();

} // namespace platform::carbon
