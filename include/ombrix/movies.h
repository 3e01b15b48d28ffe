/* Movies: the Movie class and movies from URLs and resources. */
#ifndef OMBRIX_MOVIES_H
#define OMBRIX_MOVIES_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* OpenURLMovie(url): a Movie of an http, https or file URL; nil when it cannot be opened. */
OMBRIX_API RuntimeObject* openURLMovie(stringStorage* url);
/* A Movie of the 'moov' resource of the ID, through a temporary file deleted at quit; nil without one. */
OMBRIX_API RuntimeObject* RuntimeGetMovieFromResource(int32_t resourceID);
/* Movie's destructor. */
OMBRIX_API void RuntimeMovieDestructor(RuntimeObject* movie);
/* MovieWidth and MovieHeight: the movie box; 0 without a movie. */
OMBRIX_API int32_t movieWidthGetter(RuntimeObject* movie, intptr_t ignored);
OMBRIX_API int32_t movieHeightGetter(RuntimeObject* movie, intptr_t ignored);
/* BaseMovieWidth and BaseMovieHeight: the box under the identity matrix. */
OMBRIX_API int32_t movieBaseWidthGetter(RuntimeObject* movie, intptr_t ignored);
OMBRIX_API int32_t movieBaseHeightGetter(RuntimeObject* movie, intptr_t ignored);
/* Handle: the native movie the object holds, 0 when none. */
OMBRIX_API intptr_t movieHandleGetter(RuntimeObject* movie, intptr_t ignored);

OMBRIX_END_DECLS

#endif
