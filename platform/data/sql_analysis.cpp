/*
 * Splits SQL into tokens (lowered words, quoted names, literals, numbers, one-character
 * punctuation), skipping spaces and comments, and reads statement shapes from token positions.
 * analyse_select fills a SelectShape piece by piece and sets single_table only when every check
 * passes. The query builders rebuild SQL from the shape's text pieces, putting locating columns
 * first and moving numeric ORDER BY positions up to match. written_table and changes_indexes_only
 * read only the leading words.
 */
#include "platform/data/sql_analysis.h"

#include "platform/data/connection.h"

#include <vector>

namespace data::sql {

namespace {

enum class Kind { Word, Quoted, Literal, Number, Punct };

struct Token {
    Kind kind;
    qsizetype start;
    qsizetype end;
    QString lower; // words: lower case; punctuation: the character
};

bool word_start(QChar c) {
    return c.isLetter() || c == '_';
}
bool word_char(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// Skips a quoted run starting at i (the opening character); a doubled
// closing character stands for itself. Returns the index after it.
qsizetype skip_quoted(const QString& s, qsizetype i, QChar close) {
    // A bracketed name closes at the first ], with no doubling; quotes double, so 'it''s' is one
    // literal.
    const bool doubles = close != ']';
    for (++i; i < s.size(); ++i) {
        if (s[i] != close)
            continue;
        if (doubles && i + 1 < s.size() && s[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    // An unclosed run takes the rest of the text.
    return s.size();
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && next == '-') {
            // The newline that ends a line comment is then skipped as space.
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            const qsizetype close = s.indexOf("*/", i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == '\'') {
            const qsizetype end = skip_quoted(s, i, '\'');
            out.push_back({Kind::Literal, i, end, {}});
            i = end;
        } else if (c == '"' || c == '`' || c == '[') {
            const qsizetype end = skip_quoted(s, i, c == '[' ? QChar(']') : c);
            out.push_back({Kind::Quoted, i, end, {}});
            i = end;
        } else if (word_start(c)) {
            qsizetype end = i + 1;
            while (end < n && word_char(s[end]))
                ++end;
            out.push_back({Kind::Word, i, end, s.mid(i, end - i).toLower()});
            i = end;
        } else if (c.isDigit() || (c == '.' && next.isDigit())) {
            qsizetype end = i + 1;
            // A sign joins a number only right after e or E: "1.5e-3" is one token, while "2-1" is
            // number, punctuation, number.
            while (end < n &&
                   (s[end].isLetterOrNumber() || s[end] == '.' ||
                    ((s[end] == '+' || s[end] == '-') && (s[end - 1] == 'e' || s[end - 1] == 'E'))))
                ++end;
            out.push_back({Kind::Number, i, end, {}});
            i = end;
        } else {
            // Parentheses, commas, dots, semicolons and any other character become one-character
            // Punct tokens, the character kept in lower.
            out.push_back({Kind::Punct, i, i + 1, QString(c)});
            ++i;
        }
    }
    return out;
}

bool is_word(const std::vector<Token>& t, size_t i, const char* word) {
    return i < t.size() && t[i].kind == Kind::Word && t[i].lower == QLatin1String(word);
}
bool is_punct(const std::vector<Token>& t, size_t i, char c) {
    return i < t.size() && t[i].kind == Kind::Punct && t[i].lower[0] == QLatin1Char(c);
}
bool is_name(const std::vector<Token>& t, size_t i) {
    return i < t.size() && (t[i].kind == Kind::Word || t[i].kind == Kind::Quoted);
}

// A table name at i, possibly "schema.name": the index after it, or i when
// there is none. last is set to the token of the name itself.
size_t table_name_at(const std::vector<Token>& t, size_t i, size_t& last) {
    if (!is_name(t, i))
        return i;
    last = i;
    if (is_punct(t, i + 1, '.') && is_name(t, i + 2)) {
        last = i + 2;
        return i + 3;
    }
    return i + 1;
}

QString text_of(const QString& sql, const std::vector<Token>& t, size_t from, size_t to) {
    if (from >= to)
        return {};
    // The text runs from the first token's start to the last token's end, so spacing and comments
    // between them stay as written.
    return sql.mid(t[from].start, t[to - 1].end - t[from].start).trimmed();
}

QString name_of(const QString& sql, const Token& token) {
    return unquote_identifier(sql.mid(token.start, token.end - token.start));
}

// Index of the first top-level (outside parentheses) token at or after from
// that matches; t.size() when none.
template <typename Match>
size_t find_top_level(const std::vector<Token>& t, size_t from, Match match) {
    int depth = 0;
    for (size_t i = from; i < t.size(); ++i) {
        if (is_punct(t, i, '('))
            ++depth;
        else if (is_punct(t, i, ')'))
            --depth;
        else if (depth == 0 && match(i))
            return i;
    }
    return t.size();
}

} // namespace

SelectShape analyse_select(const QString& sql) {
    SelectShape shape;
    const auto t = tokenize(sql);
    // Anything not starting with select, a WITH query included, gives a shape with single_table
    // false.
    if (!is_word(t, 0, "select"))
        return shape;
    size_t end = t.size();
    if (end > 0 && is_punct(t, end - 1, ';'))
        --end;
    // FROM is searched at top level, so a FROM inside a parenthesised subquery of the select list
    // is passed over.
    const size_t from = find_top_level(t, 1, [&](size_t i) { return is_word(t, i, "from"); });
    if (from >= end)
        return shape;
    shape.select_list = text_of(sql, t, 1, from);
    size_t last = 0;
    const size_t after_table = table_name_at(t, from + 1, last);
    // No name after FROM, such as a parenthesised subquery, ends the analysis.
    if (after_table == from + 1)
        return shape;
    shape.table = name_of(sql, t[last]);
    shape.table_text = text_of(sql, t, from + 1, after_table);
    const auto order_at = [&](size_t i) {
        return is_word(t, i, "order") && is_word(t, i + 1, "by");
    };
    size_t order = end;
    if (after_table < end) {
        if (is_word(t, after_table, "where")) {
            // find_top_level gives t.size() when there is no ORDER BY; with a trailing semicolon
            // that lies past end, so min brings it back: "select a from t where x=1;" makes order
            // equal end.
            order = std::min(end, find_top_level(t, after_table + 1, order_at));
            shape.where = text_of(sql, t, after_table + 1, order);
        } else if (order_at(after_table)) {
            order = after_table;
        } else {
            // After the table only WHERE, ORDER BY or nothing may follow.
            return shape; // an alias, a join, a limit ...
        }
    }
    if (order < end)
        shape.order_by = text_of(sql, t, order + 2, end);
    // The refused words are sought through every token, WHERE and ORDER BY included, while a
    // parenthesis refuses only inside the select list.
    for (size_t i = 1; i < end; ++i) {
        static const QStringList refused = {"distinct", "group",  "union",     "join",   "having",
                                            "limit",    "except", "intersect", "window", "natural"};
        if (t[i].kind == Kind::Word && refused.contains(t[i].lower))
            return shape;
        if (i < from && is_punct(t, i, '('))
            return shape; // functions and expressions in the select list
    }
    // Early returns above may leave select_list, table or where filled; only this flag says the
    // shape passed.
    shape.single_table = true;
    return shape;
}

namespace {

// The select list behind the locating columns: a bare * becomes table.*,
// which every server takes after other columns.
QString list_after(const SelectShape& shape, const QStringList& locating) {
    if (locating.isEmpty())
        return shape.select_list;
    // A bare * becomes table.* except when rowid alone locates, which gives "rowid, *"; locating
    // {"\"id\""} with table_text "main.t" gives "\"id\", main.t.*".
    if (shape.select_list.trimmed() == "*" && locating != QStringList{"rowid"})
        return locating.join(", ") + ", " + shape.table_text + ".*";
    return locating.join(", ") + ", " + shape.select_list;
}

} // namespace

namespace {

// The shape's query reading list, its rows ordered by the shape's ORDER BY
// (result positions moved up by shift), ties broken by the columns of ties.
QString ordered_query(const SelectShape& shape, const QString& list, const QStringList& ties,
                      qsizetype shift) {
    QString order = ties.join(", ");
    if (!shape.order_by.isEmpty()) {
        const auto t = tokenize(shape.order_by);
        QString items = shape.order_by;
        // Tokens are walked from the last so that a replacement changing a number's length leaves
        // earlier offsets valid; with shift 0 nothing changes.
        for (size_t i = t.size(); i-- > 0 && shift > 0;) {
            const bool item_start = i == 0 || is_punct(t, i - 1, ',');
            // A following word also ends an item, so with shift 1 "2 desc, name" becomes "3 desc,
            // name".
            const bool item_end =
                i + 1 == t.size() || is_punct(t, i + 1, ',') || t[i + 1].kind == Kind::Word;
            bool whole = false;
            const qlonglong n = items.mid(t[i].start, t[i].end - t[i].start).toLongLong(&whole);
            if (t[i].kind == Kind::Number && item_start && item_end && whole)
                items.replace(t[i].start, t[i].end - t[i].start, QString::number(n + shift));
        }
        // Ties come after the shape's own items; without ORDER BY the ties alone order the rows.
        order = ties.isEmpty() ? items : items + ", " + order;
    }
    QString q = "select " + list + " from " + shape.table_text;
    if (!shape.where.isEmpty())
        q += " where " + shape.where;
    return order.isEmpty() ? q : q + " order by " + order;
}

} // namespace

QString locating_query(const SelectShape& shape, const QStringList& locating) {
    // Positions of result columns move up behind the locating columns.
    return ordered_query(shape, list_after(shape, locating), locating, locating.size());
}

QString key_ordered_query(const SelectShape& shape, const QStringList& key) {
    return ordered_query(shape, shape.select_list, key, 0);
}

QString row_query(const SelectShape& shape, const QStringList& locating, int rows) {
    QStringList match;
    for (const QString& c : locating)
        match << c + " = ?";
    const QString one = match.join(" and ");
    // For two rows located by rowid this gives "(rowid = ?) or (rowid = ?)", the parameters bound
    // row after row.
    const QString where = rows == 1 ? one : "(" + QStringList(rows, one).join(") or (") + ")";
    return "select " + list_after(shape, locating) + " from " + shape.table_text + " where " +
           where;
}

QString written_table(const QString& sql, bool& is_query) {
    const auto t = tokenize(sql);
    is_query = false;
    if (t.empty() || t[0].kind != Kind::Word)
        return {};
    static const QStringList queries = {"select", "with", "pragma", "values", "explain"};
    // is_query follows the first word alone, and such statements then return an empty name.
    is_query = queries.contains(t[0].lower);
    size_t i = 1;
    if (t[0].lower == "delete") {
        if (!is_word(t, i++, "from"))
            return {};
    } else if (t[0].lower == "update" || t[0].lower == "insert" || t[0].lower == "replace") {
        // Skips OR and its conflict word in "insert or replace" or "update or ignore".
        if (t[0].lower != "replace" && is_word(t, i, "or"))
            i += 2;
        if (t[0].lower != "update" && !is_word(t, i++, "into"))
            return {};
    } else {
        return {};
    }
    size_t last = 0;
    if (table_name_at(t, i, last) == i)
        return {};
    return name_of(sql, t[last]);
}

bool changes_indexes_only(const QString& sql) {
    const auto t = tokenize(sql);
    if (t.empty() || t[0].kind != Kind::Word)
        return false;
    if (t[0].lower == "drop")
        return is_word(t, 1, "index");
    // Only CREATE INDEX and CREATE UNIQUE INDEX count; CREATE UNIQUE followed by anything else
    // gives false.
    return t[0].lower == "create" &&
           (is_word(t, 1, "index") || (is_word(t, 1, "unique") && is_word(t, 2, "index")));
}

} // namespace data::sql
