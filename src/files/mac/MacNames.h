// Names and paths between the library's strings and the bytes the file
// system takes: text labelled with an encoding becomes UTF-8, unlabelled and
// ASCII text keeps its bytes; bytes that are valid UTF-8 come back labelled
// UTF-8, others keep their bytes with no encoding.
#pragma once

#include <string>

#include "text/String.h"

std::string NameBytes(const string& name);
string NameString(const std::string& bytes);
bool IsValidUTF8(const std::string& bytes);
