/* The file specification record shared with compiled code and plug-ins. */
#ifndef OMBRIX_FILESPEC_H
#define OMBRIX_FILESPEC_H

#include <stdint.h>

/* An item named by its volume, the directory ID of its folder and its name
   (length-prefixed, at most 63 bytes): 70 bytes. */
#pragma pack(push, 2)
typedef struct FSSpec {
    int16_t vRefNum;
    int32_t parID;
    unsigned char name[64];
} FSSpec;
#pragma pack(pop)

/* A reference to an existing item as plug-ins hold it: 80 bytes that only
   the library reads. */
typedef struct FSRef {
    uint8_t hidden[80];
} FSRef;

/* A name of at most 255 UTF-16 units. */
typedef struct HFSUniStr255 {
    uint16_t length;
    uint16_t unicode[255];
} HFSUniStr255;

#endif
