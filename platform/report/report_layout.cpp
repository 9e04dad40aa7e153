/*
 * Expands a report layout's {{...}} placeholders into HTML by reading tables through a data
 * connection. render_layout builds one Renderer per call, and run walks the layout with expand.
 * expand copies plain text, passes each #each block to each, which repeats the block per row and
 * can sort it and limit it to a range, and passes every other placeholder to value. value parses a
 * placeholder once per layout offset, evaluates it through cell or evaluate, formats it with shown
 * and escapes HTML. Tables, per-column numbers, parsed placeholders and values outside blocks are
 * cached for the renderer's life, and every error goes through fail.
 */
#include "platform/report/report_layout.h"

#include "platform/data/connection.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace report {
namespace {

using Rows = QList<QVariantList>;

// A column, or the columns first to last summed.
struct Columns {
    int first = 0;
    int last = 0;
    // A single column has first equal to last, so "3-3" reads as a plain cell, not as a one-column
    // sum.
    bool range() const { return first != last; }
};

// decimals matters only for Fixed; blank_zero comes from a trailing " nonzero" and applies to
// every kind.
struct Format {
    enum Kind { Text, Stamp, Int, Fixed, Percent, Words } kind = Text;
    int decimals = 0;
    bool blank_zero = false;
};

class Renderer {
public:
    // Only references are kept, so the layout, connection and texts must outlive the renderer, as
    // they do inside render_layout.
    Renderer(const QString& layout, data::Connection& connection,
             const QHash<QString, QString>& texts)
        : layout_(layout), connection_(connection), texts_(texts) {}

    QString run() {
        QString out;
        expand(layout_, 0, nullptr, 0, out);
        return out;
    }

private:
    [[noreturn]] void fail(int offset, const QString& what) const {
        const int line = layout_.left(offset).count(QLatin1Char('\n')) + 1;
        throw LayoutError(QStringLiteral("%1 (line %2)").arg(what).arg(line));
    }

    const Rows& table(int offset, const QString& name) {
        // The name must be a plain identifier before it is spliced into the SELECT text. The cache
        // is keyed in lower case, so "R_Card" and "r_card" share one query.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!identifier.match(name).hasMatch())
            fail(offset, QStringLiteral("\"%1\" is no table name").arg(name));
        const QString key = name.toLower();
        auto it = tables_.find(key);
        if (it == tables_.end()) {
            Rows rows;
            try {
                // In the order the rows were stored: work tables keep their seed order.
                const QString order = connection_.row_order(name);
                rows = connection_.query(QStringLiteral("SELECT * FROM ") + name +
                                         (order.isEmpty() ? QString() : " ORDER BY " + order));
            } catch (const data::DataError& e) {
                // A read failure leaves through fail, so it surfaces as a LayoutError carrying the
                // placeholder's line.
                fail(offset,
                     QStringLiteral("table %1 cannot be read: %2").arg(name, e.description()));
            }
            it = tables_.insert(key, rows);
        }
        return it.value();
    }

    Columns columns(int offset, const QString& text) const {
        // Only digits are accepted: "7" gives 7 to 7 and "3-5" gives 3 to 5, while "5-3", "-2" or
        // "a" fail.
        static const QRegularExpression form(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
        const auto m = form.match(text.trimmed());
        if (!m.hasMatch())
            fail(offset, QStringLiteral("\"%1\" is no column or column range").arg(text));
        Columns c;
        c.first = m.captured(1).toInt();
        c.last = m.captured(2).isEmpty() ? c.first : m.captured(2).toInt();
        if (c.last < c.first)
            fail(offset, QStringLiteral("column range %1 runs backwards").arg(text));
        return c;
    }

    Format format(int offset, const QString& text) const {
        Format f;
        QString t = text.trimmed();
        // The suffix is stripped first, so "int nonzero" is Int with blank_zero. A bare "nonzero"
        // has no leading blank and falls through to unknown format.
        if (t.endsWith(QLatin1String(" nonzero"))) {
            f.blank_zero = true;
            t = t.chopped(8).trimmed();
        }
        if (t.isEmpty() || t == QLatin1String("text"))
            return f;
        if (t == QLatin1String("stamp")) {
            f.kind = Format::Stamp;
        } else if (t == QLatin1String("percent")) {
            f.kind = Format::Percent;
        } else if (t == QLatin1String("words")) {
            f.kind = Format::Words;
        } else if (t == QLatin1String("int")) {
            f.kind = Format::Int;
        } else if (t.startsWith(QLatin1String("fixed:"))) {
            bool ok = false;
            f.kind = Format::Fixed;
            // mid(6) skips "fixed:"; "fixed:2" gives 2 decimals, while "fixed:x" and "fixed:7"
            // fail.
            f.decimals = t.mid(6).toInt(&ok);
            if (!ok || f.decimals < 0 || f.decimals > 6)
                fail(offset, QStringLiteral("\"%1\" needs 0 to 6 decimals").arg(t));
        } else {
            fail(offset, QStringLiteral("unknown format \"%1\"").arg(t));
        }
        return f;
    }

    static std::optional<double> number(const QVariant& v) {
        if (v.isNull() || !v.isValid())
            return std::nullopt;
        if (v.typeId() == QMetaType::QString) {
            QString t = v.toString().trimmed();
            if (t.endsWith(QLatin1Char('%'))) // a share written with its sign
                t.chop(1);
            return text::parse_number(t);
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }

    static QString stamp(const QString& key) {
        // yyyy-mm-dd hh:mm:ss: a separator before characters 5, 7, 9, 11, 13.
        const QStringView k = QStringView(key).left(14);
        QString out;
        out.reserve(k.size() + 5);
        for (qsizetype i = 0; i < k.size(); ++i) {
            switch (i) {
            case 4:
            case 6:
                out += u'-';
                break;
            case 8:
                out += u' ';
                break;
            case 10:
            case 12:
                out += u':';
                break;
            default:
                break;
            }
            out += k.at(i);
        }
        return out;
    }

    // Words as a golfer reads them: one blank between words, none before a
    // comma ("L'Ermitage           , OR" is "L'Ermitage, OR").
    static QString words(const QString& text) {
        static const QRegularExpression before_comma(QStringLiteral(" +,"));
        return text.simplified().replace(before_comma, QStringLiteral(","));
    }

    static QString shown(const QVariant& v, const Format& f) {
        if (v.isNull() || !v.isValid())
            return {};
        // value_or(1) keeps non-numbers from ever counting as zero, so only a real 0 is blanked.
        if (f.blank_zero && number(v).value_or(1) == 0)
            return {};
        switch (f.kind) {
        case Format::Stamp:
            return stamp(v.toString().trimmed());
        case Format::Words:
            return words(v.toString());
        case Format::Int:
        case Format::Fixed:
        case Format::Percent: {
            const auto n = number(v);
            if (!n)
                return {};
            // Int and Percent round to 0 decimals, half to even: a Percent value of 66.6 becomes
            // "67" and then "67%".
            const int decimals = f.kind == Format::Fixed ? f.decimals : 0;
            const QString figure =
                QString::number(text::round_half_even(*n, decimals), 'f', decimals);
            return f.kind == Format::Percent ? figure + QLatin1Char('%') : figure;
        }
        case Format::Text:
            break;
        }
        // Unformatted doubles, such as a range sum or an average, go through number_text; every
        // other value prints as QVariant::toString.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return text::number_text(v.toDouble());
        return v.toString();
    }

    QVariant cell(int offset, const QVariantList& row, const Columns& c) const {
        // Checking only the last column covers the whole range, because first never exceeds last.
        if (c.last >= row.size())
            fail(offset, QStringLiteral("the table has no column %1").arg(c.last));
        if (!c.range())
            return row.at(c.first);
        // A range sums with non-numbers as 0 and always yields a double: 1, "x" and 3 over columns
        // 2-4 give 4.
        double sum = 0;
        for (int i = c.first; i <= c.last; ++i)
            sum += number(row.at(i)).value_or(0);
        return sum;
    }

    // The sum of the column (or of each row's columns first to last) over
    // every row of the table. Each column's numbers are read once for all the
    // sums and averages that add it up.
    double column_sum(int offset, const QString& name, const Rows& rows, const Columns& c) {
        // Checking the first row makes an out-of-range column fail here, before row.at(i) below
        // indexes past it.
        if (!rows.isEmpty())
            cell(offset, rows.first(), c); // the table has the columns
        std::vector<const std::vector<double>*> numbers;
        for (int i = c.first; i <= c.last; ++i) {
            // numbers_ is a std::map, so adding a later column's vector leaves the pointers
            // already collected valid.
            std::vector<double>& column = numbers_[{name.toLower(), i}];
            // An empty vector means not filled yet. For an empty table it stays empty, and the sum
            // loop below runs zero times.
            if (column.empty() && !rows.isEmpty()) {
                column.reserve(size_t(rows.size()));
                for (const QVariantList& row : rows)
                    column.push_back(number(row.at(i)).value_or(0));
            }
            numbers.push_back(&column);
        }
        double sum = 0;
        for (size_t r = 0; r < size_t(rows.size()); ++r) {
            double row_sum = 0;
            for (const std::vector<double>* column : numbers)
                row_sum += (*column)[r];
            sum += row_sum;
        }
        return sum;
    }

    // Values compare as strings, so among numbers "9" beats "10" for max. Null cells are skipped,
    // and a table with no other cells gives a null value that shows as nothing.
    QVariant extreme(int offset, const Rows& rows, const Columns& c, bool largest) const {
        QVariant best;
        for (const QVariantList& row : rows) {
            const QVariant v = cell(offset, row, c);
            if (v.isNull())
                continue;
            const int cmp = QString::compare(v.toString(), best.toString());
            if (best.isNull() || (largest ? cmp > 0 : cmp < 0))
                best = v;
        }
        return best;
    }

    // A placeholder as read: what it evaluates and its format; a cell of the
    // block's current row is read without evaluating its text again.
    struct Placeholder {
        QString body;
        Format format;
        bool row_cell = false; // {{.COL}} or {{.A-B}}
        Columns columns;
    };

    // One placeholder outside {{#each}} (row null) or inside it. A
    // placeholder is read once however many rows repeat it, and one outside
    // {{#each}} is evaluated once however often the layout shows it.
    QString value(int offset, QStringView tag, const QVariantList* row, int row_number) {
        // Outside a block the cache is keyed by the tag's text, so the same tag in two places is
        // evaluated once. The cached text is already escaped.
        if (!row) {
            if (const auto it = outside_.constFind(tag.toString()); it != outside_.cend())
                return it.value();
        }
        // Parsing is cached by layout offset, so a placeholder inside a block is split and its
        // format checked once, not once per row.
        auto it = placeholders_.constFind(offset);
        if (it == placeholders_.cend()) {
            const qsizetype bar = tag.indexOf(QLatin1Char('|'));
            Placeholder p;
            p.body = (bar < 0 ? tag : tag.left(bar)).trimmed().toString();
            p.format = format(offset, bar < 0 ? QString() : tag.mid(bar + 1).toString());
            // The direct cell path is set only when a row exists; a ".COL" outside a block goes to
            // evaluate, which rejects it.
            if (row && p.body.startsWith(QLatin1Char('.'))) {
                p.row_cell = true;
                p.columns = columns(offset, p.body.mid(1));
            }
            it = placeholders_.insert(offset, p);
        }
        const Placeholder& p = it.value();
        const QVariant v =
            p.row_cell ? cell(offset, *row, p.columns) : evaluate(offset, p.body, row, row_number);
        QString text = shown(v, p.format);
        const auto special = [](QChar c) {
            return c == u'<' || c == u'>' || c == u'&' || c == u'"';
        };
        // Escaping only when one of the four characters appears saves a copy of the common plain
        // text.
        if (std::any_of(text.cbegin(), text.cend(), special))
            text = text.toHtmlEscaped();
        if (!row)
            outside_.insert(tag.toString(), text);
        return text;
    }

    QVariant evaluate(int offset, const QString& body, const QVariantList* row, int row_number) {
        static const QRegularExpression aggregate(
            QStringLiteral("^(sum|avg|min|max)\\s+(\\w+)\\.([\\d-]+)$"));
        static const QRegularExpression counted(QStringLiteral("^count\\s+(\\w+)$"));
        static const QRegularExpression named(QStringLiteral("^text\\s+(\\w+)$"));
        static const QRegularExpression single(QStringLiteral("^(\\w+)\\[(\\d+)\\]\\.([\\d-]+)$"));
        // The forms are tried in order: #row and .COL, then text, count, the aggregates and a
        // single cell. Anything else reaches fail, which never returns.
        if (body == QLatin1String("#row")) {
            if (!row)
                fail(offset, QStringLiteral("{{#row}} outside {{#each}}"));
            return row_number;
        }
        if (body.startsWith(QLatin1Char('.'))) {
            if (!row)
                fail(offset, QStringLiteral("{{%1}} outside {{#each}}").arg(body));
            return cell(offset, *row, columns(offset, body.mid(1)));
        }
        if (const auto m = named.match(body); m.hasMatch())
            return texts_.value(m.captured(1));
        if (const auto m = counted.match(body); m.hasMatch())
            return int(table(offset, m.captured(1)).size());
        if (const auto m = aggregate.match(body); m.hasMatch()) {
            const Rows& rows = table(offset, m.captured(2));
            const Columns c = columns(offset, m.captured(3));
            const QString op = m.captured(1);
            if (op == QLatin1String("min") || op == QLatin1String("max"))
                return extreme(offset, rows, c, op == QLatin1String("max"));
            const double sum = column_sum(offset, m.captured(2), rows, c);
            if (op == QLatin1String("sum"))
                return sum;
            // avg divides the sum by the row count, so three rows summing 10 give 3.333…. An empty
            // table gives a null value, which shows as nothing.
            return rows.isEmpty() ? QVariant() : QVariant(sum / rows.size());
        }
        if (const auto m = single.match(body); m.hasMatch()) {
            const Rows& rows = table(offset, m.captured(1));
            const int r = m.captured(2).toInt();
            const Columns c = columns(offset, m.captured(3));
            // A row past the end of the table gives a null value rather than an error.
            if (r >= rows.size())
                return {};
            return cell(offset, rows.at(r), c);
        }
        fail(offset, QStringLiteral("unknown placeholder {{%1}}").arg(body));
    }

    // The text (found at base in the layout) with its placeholders replaced;
    // row is the current row of an enclosing {{#each}}, or null. Appends to out.
    void expand(const QString& text, int base, const QVariantList* row, int row_number,
                QString& out) {
        int pos = 0;
        while (pos < text.size()) {
            const int open = text.indexOf(QLatin1String("{{"), pos);
            if (open < 0) {
                out += QStringView(text).mid(pos);
                break;
            }
            out += QStringView(text).mid(pos, open - pos);
            // "{{{{" is tested before any "}}" is sought, so it always emits "{{" and resumes
            // after the four braces.
            if (text.mid(open, 4) == QLatin1String("{{{{")) {
                out += QLatin1String("{{");
                pos = open + 4;
                continue;
            }
            const int close = text.indexOf(QLatin1String("}}"), open + 2);
            if (close < 0)
                fail(base + open, QStringLiteral("{{ without }}"));
            // Offsets passed on are base + open, so errors inside a block report lines of the
            // whole layout.
            const QStringView tag = QStringView(text).mid(open + 2, close - open - 2).trimmed();
            pos = close + 2;
            if (tag.startsWith(QLatin1String("#each"))) {
                // Inside a block row is set, so a nested #each is refused; each would also stop at
                // the first {{/each}}, which belongs to the nested block.
                if (row)
                    fail(base + open, QStringLiteral("{{#each}} blocks do not nest"));
                pos = each(text, base, open, tag.toString(), pos, out);
            } else if (tag == QLatin1String("/each")) {
                fail(base + open, QStringLiteral("{{/each}} without {{#each}}"));
            } else {
                out += value(base + open, tag, row, row_number);
            }
        }
    }

    // {{#each TABLE}} or {{#each TABLE[A-B]}} at open in text, its tag ending
    // at body_start; appends the repeated block and returns where to go on.
    int each(const QString& text, int base, int open, const QString& tag, int body_start,
             QString& out) {
        static const QRegularExpression form(
            QStringLiteral("^#each\\s+(\\w+)(?:\\[(\\d+)-(\\d+)\\])?(?:\\s+by\\s+(\\d+))?$"));
        // The captures are the table name, an optional first and last row, and an optional sort
        // column, as in "#each r_card[2-5] by 0".
        const auto m = form.match(tag);
        if (!m.hasMatch())
            fail(base + open, QStringLiteral("malformed {{%1}}").arg(tag));
        const QLatin1String end_tag("{{/each}}");
        // The block runs only to the first {{/each}} after its tag.
        const int end = text.indexOf(end_tag, body_start);
        if (end < 0)
            fail(base + open, QStringLiteral("{{#each}} without {{/each}}"));
        const QString block = text.mid(body_start, end - body_start);
        // The rows are copied because the sort reorders them for this block only.
        Rows rows = table(base + open, m.captured(1));
        if (!m.captured(4).isEmpty()) {
            const Columns key = columns(base + open, m.captured(4));
            // Each row's text of the column, made once for the sort.
            std::vector<std::pair<QString, qsizetype>> order;
            order.reserve(size_t(rows.size()));
            for (qsizetype i = 0; i < rows.size(); ++i)
                order.emplace_back(cell(base + open, rows.at(i), key).toString(), i);
            // A stable sort on the key column's text keeps rows with equal keys in stored order.
            std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
                return QString::compare(a.first, b.first) < 0;
            });
            Rows sorted;
            sorted.reserve(rows.size());
            for (const auto& [text, i] : order)
                sorted.append(rows.at(i));
            rows = std::move(sorted);
        }
        int first = 0;
        int last = int(rows.size()) - 1;
        if (!m.captured(2).isEmpty()) {
            // The range counts in sorted order and its end is clamped. With three rows, [1-9]
            // repeats rows 1 and 2, numbered 2 and 3; a start past the end repeats nothing.
            first = m.captured(2).toInt();
            last = std::min(last, m.captured(3).toInt());
        }
        for (int r = first; r <= last; ++r) {
            const qsizetype before = out.size();
            expand(block, base + body_start, &rows.at(r), r + 1, out);
            // A first row that added 100 characters, with 10 rows still to come, reserves 1125
            // more.
            if (r == first) // room for the other rows, about as long as this one
                out.reserve(out.size() + (out.size() - before) * (last - first) * 9 / 8);
        }
        // Expansion resumes just past the nine characters of {{/each}}.
        return end + int(end_tag.size());
    }

    const QString& layout_;
    data::Connection& connection_;
    const QHash<QString, QString>& texts_;
    // The caches last for one render, so every placeholder sees a table as it was first read.
    QHash<QString, Rows> tables_;
    std::map<std::pair<QString, int>, std::vector<double>> numbers_; // by table and column
    QHash<int, Placeholder> placeholders_;                           // by offset in the layout
    QHash<QString, QString> outside_;                                // by tag, outside {{#each}}
};

} // namespace

// Each call builds a new Renderer, so no cache outlives a single render.
QString render_layout(const QString& layout, data::Connection& connection,
                      const QHash<QString, QString>& texts) {
    return Renderer(layout, connection, texts).run();
}

} // namespace report
