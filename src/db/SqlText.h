// The SQL text the runtime builds itself, for engines that lack the slots
// that take values apart from the statement: UPDATE statements for edited
// fields and the insert statement of InsertRecord. Names go in brackets
// with "]" doubled, values in quotes with "'" doubled; text that no quoting
// can carry (a zero byte anywhere, a control character in a name) is
// refused, and nothing is sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/String.h"

// The runtime's error when a statement is refused for its text.
constexpr int32_t kUnsendableTextError = 210;
extern const char kUnsendableTextMessage[];

// Statement text is built as UTF-8 bytes; a piece of unknown encoding goes in as it is.
void AppendSqlText(std::string& out, const string& piece);
void AppendSqlText(std::string& out, const char* piece);
string SqlStatement(const std::string& bytes);

// No zero byte and no control character.
bool IsSendableName(const string& name);
// No zero byte.
bool IsSendableValue(const string& value);

// "[" name "]" with every "]" doubled.
void AppendBracketedName(std::string& out, const string& name);
// A plain identifier (a letter or "_", then letters, digits and "_") as it
// is; any other name bracketed.
void AppendInsertName(std::string& out, const string& name);
// "'" text "'" with every "'" doubled.
void AppendQuotedValue(std::string& out, const string& value);
// An optional sign, digits with an optional fraction, an optional exponent.
bool IsDecimalNumber(const string& text);

// The statement with every "%1" replaced by the parameter, which is never
// spliced in raw: inside '…' it goes with every "'" doubled, outside any
// quotes as a whole quoted literal. A "%1" inside a comment stays as it
// is. False (and nothing written) for a "%1" inside a quoted name ("…",
// `…` or […]), which no quoting of a value can carry.
bool SubstituteQueryParameter(std::string_view statement, std::string_view parameter, std::string& out);
