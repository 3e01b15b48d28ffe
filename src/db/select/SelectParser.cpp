// The SELECT dialect's tokens and grammar. The WHERE chain is read in a loop
// and nested to the right as it is read, so that no input text can make the
// parser recurse deeply.
#include <strings.h>

#include "db/select/SelectStatement.h"

namespace select_engine {

// Deletes the chain in a loop. The move assignment empties next->right before the old node is
// deleted, so each nested destructor call finds no right side and returns at once. The default
// member-wise destruction would recurse once per condition and could exhaust the stack on a long
// WHERE.
SelectConstraint::~SelectConstraint()
{
    std::unique_ptr<SelectConstraint> next = std::move(right);
    while (next) next = std::move(next->right);
}

std::string TokenAt(const std::string& rest, size_t& position);

namespace {

// The signed cast turns bytes 128 to 255 into negative numbers, so they count as blank along with
// the control characters and the space. Names holding such bytes therefore reach ValidIdentifier
// only through [brackets], where TokenAt copies the bytes as they are.
bool IsBlank(unsigned char c) { return static_cast<signed char>(c) <= 32; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Compares without regard to case. strcasecmp stops at a NUL byte, so the find keeps a token such
// as "from", NUL, "x" from passing as the keyword.
bool Is(const std::string& token, const char* word) { return strcasecmp(token.c_str(), word) == 0 && token.find('\0') == std::string::npos; }
bool EndsWord(unsigned char c) { return IsBlank(c) || c == '(' || c == ')' || c == ',' || c == '<' || c == '>' || c == '=' || c == '.'; }

// Reads tokens from a position in the text, with one token put back at most.
struct Parser {
    // Borrowed, as are out and error: all three must outlive the parser.
    const std::string& text;
    size_t position = 0;
    // A flag of its own, because the token put back may be the empty one that marks the end of the
    // text.
    bool hasPushed = false;
    std::string pushed;
    SelectStatement& out;
    SelectError& error;

    // Returns false so that a caller can record the error and leave in one statement.
    bool Fail(int32_t code, std::string message)
    {
        error.code = code;
        error.message = std::move(message);
        return false;
    }
    std::string Next()
    {
        if (hasPushed) {
            hasPushed = false;
            return std::move(pushed);
        }
        return TokenAt(text, position);
    }
    // There is a single slot and position is not rewound: a second PutBack before the next Next
    // would overwrite the first token.
    void PutBack(std::string token)
    {
        pushed = std::move(token);
        hasPushed = true;
    }

    // A column reference: a name, or a table, "." and a name.
    bool Field(std::string& table, std::string& column)
    {
        std::string t = Next();
        if (!ValidIdentifier(t)) return Fail(201, "Invalid column/table name");
        std::string n = Next();
        if (n == ".") {
            std::string c = Next();
            if (!ValidIdentifier(c)) return Fail(201, "Invalid column name");
            table = t;
            column = c;
        } else {
            PutBack(n);
            table.clear();
            column = t;
        }
        return true;
    }

    // Reads up to and including FROM, so FromList starts on the first table name. The token after
    // a name decides its kind: "." makes it a table prefix, "(" a function, and anything else is
    // put back as the separator. For "o.id, SUM(qty) FROM" this gives column id of table o, then
    // qty with kFnSum.
    bool SelectList()
    {
        for (;;) {
            SelectColumn column;
            std::string t = Next();
            if (t != "*" && !ValidIdentifier(t)) return Fail(201, "Invalid column/table name");
            std::string n = Next();
            if (n == ".") {
                std::string c = Next();
                if (c != "*" && !ValidIdentifier(c)) return Fail(201, "Invalid column name");
                column.tableAsWritten = t;
                column.name = c;
            } else if (n == "(") {
                if (Is(t, "count")) {
                    if (Next() != "*") return Fail(201, "Only COUNT(*) supported");
                    column.name.assign(1, '*');
                    column.function = kFnCount;
                } else {
                    int32_t fn = Is(t, "min") ? kFnMin : Is(t, "max") ? kFnMax : Is(t, "sum") ? kFnSum : Is(t, "avg") ? kFnAvg : 0;
                    if (!fn) return Fail(201, "Unsupported SELECT function");
                    if (!Field(column.tableAsWritten, column.name)) return false;
                    column.function = fn;
                }
                if (Next() != ")") return Fail(200, "Expected ')'");
                // One function anywhere in the list is enough to send the whole statement to the
                // aggregate cursor, even without GROUP BY.
                out.aggregates = true;
            } else {
                PutBack(n);
                column.name = t;
            }
            out.columns.push_back(std::move(column));
            std::string sep = Next();
            if (Is(sep, "from")) return true;
            if (sep != ",") return Fail(200, "Expecting ','");
        }
    }

    // FROM list; answers the token that ended it.
    bool FromList(std::string& ender)
    {
        for (;;) {
            SelectTable table;
            table.tableName = Next();
            // Without an alias the table is referred to by its own name. "orders o, items" gives
            // the references o and items.
            table.reference = table.tableName;
            std::string t = Next();
            // WHERE, ORDER and GROUP, or the end of the text, close the list, and so are never
            // taken for an alias.
            auto ends = [](const std::string& s) { return s.empty() || Is(s, "where") || Is(s, "order") || Is(s, "group"); };
            if (!ends(t) && t != ",") {
                if (!ValidIdentifier(t)) return Fail(201, "Invalid table name");
                table.reference = t;
                t = Next();
                if (!ends(t) && t != ",") return Fail(200, "Expecting ','");
            }
            out.tables.push_back(std::move(table));
            if (t != ",") {
                // The ending token has been consumed and is not put back; Run must go on from
                // ender, which is empty at the end of the text.
                ender = t;
                return true;
            }
        }
    }

    // One condition of the chain.
    bool Condition(SelectConstraint& c)
    {
        std::string t = Next();
        if (Is(t, "upper") || Is(t, "lower")) {
            // Within UPPER or LOWER only a bare column name is accepted; a "." after it fails the
            // test for ")".
            c.function = Is(t, "upper") ? kCaseUpper : kCaseLower;
            if (Next() != "(") return Fail(200, "Expected '('");
            c.column = Next();
            if (!ValidIdentifier(c.column)) return Fail(201, "Invalid column/table identifier");
            if (Next() != ")") return Fail(200, "Expected ')'");
        } else {
            if (!ValidIdentifier(t)) return Fail(201, "Invalid column/table identifier");
            std::string n = Next();
            if (n == ".") {
                std::string col = Next();
                if (!ValidIdentifier(col)) return Fail(201, "Invalid column/table identifier");
                c.columnTable = t;
                c.column = col;
            } else {
                PutBack(n);
                c.column = t;
            }
        }
        std::string op = Next();
        if (op == "<") c.op = kOpLess;
        else if (op == "<=") c.op = kOpLessEqual;
        else if (op == "=") c.op = kOpEqual;
        else if (op == ">=") c.op = kOpGreaterEqual;
        else if (op == ">") c.op = kOpGreater;
        else if (op == "<>") c.op = kOpNotEqual;
        else if (Is(op, "LIKE")) c.op = kOpLike;
        else if (Is(op, "IS")) {
            std::string w = Next();
            if (Is(w, "NULL")) {
                c.op = kOpIsNull;
            } else if (Is(w, "NOT")) {
                if (!Is(Next(), "NULL")) return Fail(201, "Invalid operator " + w);
                c.op = kOpIsNotNull;
            } else {
                return Fail(201, "Invalid operator " + w);
            }
        } else if (Is(op, "NOT")) {
            std::string w = Next();
            if (!Is(w, "LIKE")) return Fail(201, "Invalid operator " + w);
            c.op = kOpNotLike;
        } else {
            return Fail(201, "Invalid operator " + op);
        }
        // The NULL tests have no right-hand side; reading on would swallow the AND, OR or next
        // clause.
        if (c.op == kOpIsNull || c.op == kOpIsNotNull) return true;
        std::string v = Next();
        if (!v.empty() && (v[0] == '\'' || v[0] == '"')) {
            // TokenAt has already undoubled inner quotes and adds a closing quote even if the text
            // ends first, so cutting one character off each end is enough: 'it''s' arrives as
            // 'it's' and becomes it's. The size test covers a lone quote character, which can come
            // from ['].
            c.value = v.size() >= 2 ? v.substr(1, v.size() - 2) : std::string();
        } else if (c.op == kOpLike || c.op == kOpNotLike) {
            return Fail(201, "Quotes expected after LIKE operation");
        } else if (ValidIdentifier(v)) {
            // An unquoted name on the right is a column, so "o.id = i.ref" compares two columns,
            // with valueTable i and value ref. Numbers fall through to the last branch and are
            // kept as text.
            c.valueIsColumn = true;
            std::string n = Next();
            if (n == ".") {
                std::string col = Next();
                if (!ValidIdentifier(col)) return Fail(201, "Invalid column/table identifier");
                c.valueTable = v;
                c.value = col;
            } else {
                PutBack(n);
                c.value = v;
            }
        } else {
            c.value = v;
        }
        return true;
    }

    // Builds the tree without recursion or precedence: AND and OR bind alike, to the right. "a=1
    // AND b=2 OR c=3" becomes AND(a=1, OR(b=2, c=3)). Parentheses around conditions are rejected,
    // since Condition finds "(" where it needs a name.
    bool Chain(std::unique_ptr<SelectConstraint>& out)
    {
        // Points to the empty link that the next node or leaf must fill: first the root, then the
        // right side of the newest node. The left side is always a single condition, which the
        // destructor's loop relies on.
        std::unique_ptr<SelectConstraint>* slot = &out;
        for (;;) {
            auto leaf = std::make_unique<SelectConstraint>();
            if (!Condition(*leaf)) return false;
            std::string t = Next();
            if (Is(t, "and") || Is(t, "or")) {
                auto node = std::make_unique<SelectConstraint>();
                node->op = Is(t, "and") ? kOpAnd : kOpOr;
                node->left = std::move(leaf);
                *slot = std::move(node);
                slot = &(*slot)->right;
                continue;
            }
            // The token that ends the chain belongs to Run, which reads it again to choose the
            // next clause.
            PutBack(t);
            *slot = std::move(leaf);
            return true;
        }
    }

    // A sort or group column after its first token t; appends a hidden column.
    bool HiddenColumn(const std::string& t)
    {
        SelectColumn column;
        std::string n = Next();
        if (n == ".") {
            column.tableAsWritten = t;
            column.name = Next();
            if (!ValidIdentifier(column.name)) return Fail(201, "Invalid column name");
        } else {
            PutBack(n);
            column.name = t;
        }
        // Hidden columns must come after all the visible ones: SelectEngineRun finds the visible
        // count by subtracting hiddenCount from the column count. A name already in the select
        // list is added again here; SameFieldColumns later pairs the copies.
        out.columns.push_back(std::move(column));
        ++out.hiddenCount;
        return true;
    }

    // Throughout, t holds the token that ended the previous clause, and each clause is chosen by
    // looking at it. The clauses are therefore accepted only in the order tested here.
    bool Run()
    {
        if (!Is(Next(), "select")) return Fail(200, "Expected 'SELECT'");
        if (!SelectList()) return false;
        std::string t;
        if (!FromList(t)) return false;
        if (Is(t, "where")) {
            if (!Chain(out.where)) return false;
            t = Next();
        }
        bool ordered = false;
        if (Is(t, "order")) {
            if (!Is(Next(), "by")) return Fail(200, "Expecting 'BY'");
            for (bool first = true;; first = false) {
                std::string k = Next();
                SortSpec key;
                if (ValidInteger(k)) {
                    // Ordinals count from 1 in the text and from 0 in key.column, so "ORDER BY 2"
                    // stores 1. Above nine digits a fixed large number stands in, which keeps
                    // std::stol from throwing and the result within int32_t.
                    long n = k.size() > 9 ? 1000000000L : std::stol(k);
                    key.column = int32_t(n - 1);
                } else {
                    if (!ValidIdentifier(k)) return Fail(201, first ? "Invalid ORDER BY column" : "Invalid column index");
                    if (!HiddenColumn(k)) return false;
                }
                std::string d = Next();
                if (Is(d, "desc")) key.descending = true;
                else if (!Is(d, "asc")) PutBack(d);
                out.keys.push_back(key);
                t = Next();
                if (t != ",") break;
            }
            ordered = true;
        }
        if (Is(t, "group")) {
            if (ordered) return Fail(201, "ORDER BY can't be used in conjunction with GROUP BY");
            if (!Is(Next(), "by")) return Fail(200, "Expecting 'BY'");
            std::string g = Next();
            if (!ValidIdentifier(g)) return Fail(201, "Invalid GROUP BY column");
            if (!HiddenColumn(g)) return false;
            // The group column is also the sort key, ascending, which lets SelectEngineRun sort
            // the rows by group when the one-pass grouping gives nil.
            out.keys.push_back(SortSpec{});
            out.grouped = true;
            if (Next() == ",") return Fail(201, "Only single GROUP BY columns currently supported");
        } else if (Is(t, "where")) {
            // A WHERE after ORDER BY would otherwise be dropped without a word.
            return Fail(200, "Expecting ','");
        }
        return true;
    }
};

} // namespace

// Returns the next token and moves position past it; an empty token with position at the end means
// the text is used up. Brackets are dropped from a name, whereas quotes stay on a string so that
// Condition can tell 'abc' from abc.
std::string TokenAt(const std::string& rest, size_t& position)
{
    size_t i = position;
    const size_t n = rest.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(rest[k]); };
    while (i < n && IsBlank(at(i))) ++i;
    if (i >= n) {
        position = n;
        return {};
    }
    const size_t start = i;
    std::string token;
    const unsigned char c = at(i);
    if (c == '<') {
        ++i;
        if (i < n && (rest[i] == '=' || rest[i] == '>')) ++i;
        token = rest.substr(start, i - start);
    } else if (c == '>') {
        ++i;
        if (i < n && rest[i] == '=') ++i;
        token = rest.substr(start, i - start);
    } else if (c == '(' || c == ')' || c == ',' || c == '.' || c == '=') {
        token = rest.substr(start, 1);
        ++i;
    } else if (c == '[') {
        const size_t close = rest.find(']', i + 1);
        // Without a closing bracket the name runs to the end of the text.
        const size_t end = close == std::string::npos ? n : close;
        token = rest.substr(i + 1, end - i - 1);
        i = close == std::string::npos ? n : close + 1;
    } else if (c == '\'' || c == '"') {
        token.push_back(char(c));
        ++i;
        while (i < n) {
            if (at(i) == c) {
                // A doubled quote stands for one quote character and does not end the string. The
                // other kind of quote is ordinary text here.
                if (i + 1 < n && at(i + 1) == c) {
                    token.push_back(char(c));
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            token.push_back(rest[i++]);
        }
        token.push_back(char(c));
    } else if (IsDigit(c) || c == '-') {
        // A minus sign always starts a number, never an operator: "-12.5" is one token, and dots
        // are taken without counting them.
        ++i;
        while (i < n && (IsDigit(at(i)) || at(i) == '.')) ++i;
        token = rest.substr(start, i - start);
    } else {
        while (i < n && !EndsWord(at(i))) ++i;
        token = rest.substr(start, i - start);
    }
    position = i;
    return token;
}

// Cuts the token and any blanks before it off the front of rest: "  id = 3" returns "id" and
// leaves " = 3".
std::string ParseToken(std::string& rest)
{
    size_t position = 0;
    std::string token = TokenAt(rest, position);
    rest.erase(0, position);
    return token;
}

// The first character must be a letter or a byte of 129 or more, so names starting with a digit or
// underscore fail. Spaces are allowed later on, which makes [order date] usable as a name.
bool ValidIdentifier(const std::string& s)
{
    if (s.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(s[0]);
    if (!IsLetter(first) && first < 129) return false;
    for (size_t i = 1; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!(IsLetter(c) || IsDigit(c) || c == '#' || c == '_' || c == ' ' || c >= 129)) return false;
    }
    return true;
}

// Digits only, without a sign, so "-1" is no ordinal and ORDER BY rejects it as a name too.
bool ValidInteger(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Pass a fresh SelectStatement, since columns, tables and keys are appended to it. On false, error
// is set and out may hold the clauses read so far; on true, error is left untouched.
bool ParseSelect(const std::string& text, SelectStatement& out, SelectError& error)
{
    Parser parser{text, 0, false, {}, out, error};
    return parser.Run();
}

} // namespace select_engine
