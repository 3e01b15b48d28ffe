// Pictures and images (the image category of the pixel store): the image
// of a picture as drawn, a new Picture of an image, and an image turned by
// an angle. There is no AppKit image class here; the images are Quartz's.
#pragma once

#include <ombrix/objects.h>

#include "platform/quartz/Image.h"

// The picture's image, white left unpainted when its Transparent is 1; nil
// without pixels.
platform::quartz::ImageRef imageWithOXPicture(RuntimeObject* picture);
// A new Picture (one reference for the caller) holding the image drawn over
// white on a 32-bit pane; nil for a nil or empty image.
RuntimeObject* createPictureObject(const platform::quartz::ImageRef& image);
// The image turned clockwise by the angle about its centre, on a canvas the
// size of the turned bounds; what the turn leaves uncovered is transparent.
platform::quartz::ImageRef imageRotatedByDegrees(const platform::quartz::ImageRef& image, double degrees);
