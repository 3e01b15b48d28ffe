// The "%1" of a DatabaseQuery's statement, carried as a value.
#include <utility>

#include "db/SqlText.h"

bool SubstituteQueryParameter(std::string_view statement, std::string_view parameter, std::string& out)
{
    // The quotes are doubled once, before the scan, because the same text serves a "%1" inside a
    // literal and one outside.
    std::string doubled;
    doubled.reserve(parameter.size());
    for (char c : parameter) {
        doubled += c;
        if (c == '\'') doubled += '\'';
    }
    enum class In { Plain, Literal, Name, LineComment, BlockComment } in = In::Plain;
    char nameEnd = 0;
    // Built apart from out, so that a refusal halfway through leaves out untouched.
    std::string text;
    text.reserve(statement.size());
    for (size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        const char next = i + 1 < statement.size() ? statement[i + 1] : 0;
        if (c == '%' && next == '1' && (in == In::Plain || in == In::Literal || in == In::Name)) {
            if (in == In::Name) return false;
            // With O'Brien, a = %1 becomes a = 'O''Brien', while 'x%1' becomes 'xO''Brien'.
            if (in == In::Plain) text += '\'';
            text += doubled;
            if (in == In::Plain) text += '\'';
            // Steps over the "1". The inserted text is never scanned, so a quote or "%1" inside it
            // neither changes the state nor gets replaced.
            ++i;
            continue;
        }
        text += c;
        switch (in) {
        case In::Plain:
            if (c == '\'') in = In::Literal;
            else if (c == '"' || c == '`' || c == '[') in = In::Name, nameEnd = c == '[' ? ']' : c;
            else if (c == '-' && next == '-') in = In::LineComment;
            else if (c == '/' && next == '*') in = In::BlockComment, text += next, ++i;
            break;
        case In::Literal:
            if (c == '\'') in = In::Plain;
            break;
        case In::Name:
            if (c == nameEnd) in = In::Plain;
            break;
        case In::LineComment:
            if (c == '\n') in = In::Plain;
            break;
        case In::BlockComment:
            if (c == '*' && next == '/') in = In::Plain, text += next, ++i;
            break;
        }
    }
    out = std::move(text);
    return true;
}
