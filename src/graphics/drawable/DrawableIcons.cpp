#include "graphics/drawable/DrawableIcons.h"

bool DrawableIconSuite::lockDescription(drawableDescription* description)
{
    if (!Drawable::lockDescription(description)) return false;
    description->kind = kDrawableKindIconSuite;
    description->data = suite_.data();
    return true;
}

bool DrawableCIcon::lockDescription(drawableDescription* description)
{
    if (!Drawable::lockDescription(description)) return false;
    description->kind = kDrawableKindCIcon;
    description->data = icon_.data();
    return true;
}
