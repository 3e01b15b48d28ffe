// The bytes of a path string as the system takes them.
#pragma once

#include <string>

class string;

// The path in UTF-8. False for a path with a zero byte, which would name
// another item than the text says.
bool PathBytes(const string& path, std::string& bytes);
