// Character counts and positions of UTF-8 text, shared by the character
// built-ins and the searches.
#pragma once

#include "text/String.h"

// The characters of a UTF-8 byte run: the bytes that are not continuation bytes.
long UTF8CharacterCount(const char* text, long length);

// The byte offset reached after passing n characters from the start of a
// UTF-8 string (never past its end). The last position asked for is
// remembered, so that walking a text by increasing n stays linear.
long UTF8OffsetOfCharacter(const string& s, long n);
