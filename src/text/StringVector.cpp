/*
 * Holds the one instantiation of the string vector's members in the program.
 */
#include "text/StringVector.h"

template class SimpleVector<string>;
