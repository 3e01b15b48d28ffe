// The Encodings catalogue: 96 well-known encodings by index, each with the
// internet name a TextEncoding fetched through it falls back on.
#pragma once

// The fallback internet name of catalogue index 1 to 96, nil outside.
const char* MappedInternetName(int index);
