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

#endif
