// Small functions of the Mac file layer: catalog reads and writes by FSSpec,
// the colon-separated full path of an FSSpec, the Apple events that ask the
// desktop shell (the Finder, 'MACS') to open, reveal, select or update
// items, and the current date in seconds since 1904.
#pragma once

#include <cstdint>

#include "platform/carbon/FinderInfo.h"
#include "platform/carbon/Files.h"
#include "text/String.h"

// What a catalog lookup by FSSpec answers.
struct CatalogRecord {
    uint8_t attributes = 0;      // 0x10 folder, 0x01 locked
    int32_t dirID = 0;           // a folder's own directory ID
    uint32_t valence = 0;        // a folder's item count
    uint64_t dataLength = 0;
    platform::carbon::FinderInfo finderInfo;
    double created = 0, modified = 0;  // seconds since 1904, local time
};

// The catalog record of the item an FSSpec names.
bool FSpGetItemInfo(const platform::carbon::FSSpec& spec, CatalogRecord& record);
// Writes back the Finder information and the modification date.
bool FSpSetItemInfo(const platform::carbon::FSSpec& spec, const CatalogRecord& record);

// The colon path of an FSSpec (a folder ends in ':'); paramErr for nil. On
// failure the path holds what was built so far.
platform::carbon::OSErr GetFullPath(const platform::carbon::FSSpec* spec, string& path);

// Apple events to the desktop shell, the items as alias records in the
// direct object's list; the Apple Event Manager's error.
platform::carbon::OSErr SendFileAEsToFinder(uint32_t eventClass, uint32_t eventID, long count,
                                            const platform::carbon::FSSpec* specs);
platform::carbon::OSErr FinderLaunch(long count, const platform::carbon::FSSpec* specs);
// Activates, then makes visible and selects the items; paramErr for nil.
platform::carbon::OSErr FinderReveal(long count, const platform::carbon::FSSpec* specs);
platform::carbon::OSErr FinderUpdate(long count, const platform::carbon::FSSpec* specs);
platform::carbon::OSErr FinderActivate();

// Now as seconds since 1 January 1904, local time.
double Now();
