/*
 * Scans HTML text in place, without building a tree. next_tag steps from a position to the next
 * tag, skipping comments and declarations, and returns a Tag whose attribute text is a view into
 * the caller's string; attributes() parses that view only when asked. text_of and append_text_of
 * turn the text between tags into shown text, decoding a few entities and collapsing white space.
 * shows_text combines both, walking tag by tag, jumping over head, title, style and script
 * content, and stopping at the first non-blank character.
 */
#include "platform/report/html_scan.h"

#include <algorithm>

namespace report::html {

namespace {

// Only these four ASCII characters count as blanks here, so a decoded no-break space is kept as
// text by append_text_of.
bool is_space(QChar c) {
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
}

// The name of a tag in lower case; the names the layouts use are shared, not
// made again for each tag.
QString tag_name(QStringView text) {
    // Built once; returning one of these hands back the shared string data instead of lower-casing
    // the view again for every tag.
    static const QString known[] = {
        QStringLiteral("td"),     QStringLiteral("tr"),    QStringLiteral("b"),
        QStringLiteral("i"),      QStringLiteral("br"),    QStringLiteral("th"),
        QStringLiteral("table"),  QStringLiteral("thead"), QStringLiteral("tbody"),
        QStringLiteral("strong"), QStringLiteral("em"),    QStringLiteral("p"),
        QStringLiteral("html"),   QStringLiteral("head"),  QStringLiteral("body"),
        QStringLiteral("title"),  QStringLiteral("meta"),  QStringLiteral("h1"),
        QStringLiteral("h2"),     QStringLiteral("h3"),    QStringLiteral("hr")};
    // The size check rules out most names before the case-insensitive compare, so "TD" still
    // yields the shared "td".
    for (const QString& name : known)
        if (name.size() == text.size() && text.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    // A name not in the list gets a fresh lower-case copy, e.g. "SPAN" gives "span".
    return text.toString().toLower();
}

} // namespace

QString Attribute::text() const {
    // A quoted value with no '&' or blank is returned as written; only otherwise is it run through
    // text_of. Unquoted values are never decoded, so "a&amp;b" unquoted stays as written.
    const bool plain =
        std::none_of(value.begin(), value.end(), [](QChar c) { return c == u'&' || is_space(c); });
    return quoted && !plain ? text_of(value) : value.toString();
}

Attributes Tag::attributes() const {
    Attributes found;
    const QStringView text = attribute_text;
    const qsizetype end = text.size();
    qsizetype pos = 0;
    while (pos < end) {
        // Skipping '/' keeps the slash of a self-closing tag such as "<br/>" from being read as a
        // name.
        while (pos < end && (is_space(text.at(pos)) || text.at(pos) == u'/'))
            ++pos;
        const qsizetype name_start = pos;
        while (pos < end && !is_space(text.at(pos)) && text.at(pos) != u'=')
            ++pos;
        // An empty name, at the end or at a stray '=', ends the scan: in "a = b" only "a" is
        // found, with no value.
        if (pos == name_start)
            break;
        Attribute attribute;
        attribute.name = text.mid(name_start, pos - name_start);
        if (pos < end && text.at(pos) == u'=') {
            ++pos;
            if (pos < end && (text.at(pos) == u'"' || text.at(pos) == u'\'')) {
                // The value ends at the next quote of the same kind; with none it runs to the end,
                // and pos = end + 1 stops the loop.
                const qsizetype close = text.indexOf(text.at(pos), pos + 1);
                const qsizetype stop = close < 0 ? end : close;
                attribute.quoted = true;
                attribute.value = text.mid(pos + 1, stop - pos - 1);
                pos = stop + 1;
            } else {
                // An unquoted value runs to the next blank, so it keeps any '/' or quote inside
                // it.
                const qsizetype start = pos;
                while (pos < end && !is_space(text.at(pos)))
                    ++pos;
                attribute.value = text.mid(start, pos - start);
            }
        }
        found.append(attribute);
    }
    return found;
}

namespace {

// Names match in any case, and the first match wins when a name is repeated.
const Attribute* find_attribute(const Attributes& attributes, QStringView name) {
    for (const Attribute& attribute : attributes)
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    return nullptr;
}

} // namespace

QString attribute(const Attributes& attributes, QStringView name) {
    const Attribute* found = find_attribute(attributes, name);
    return found ? found->text() : QString();
}

// Each call parses the attribute text again.
QString Tag::attribute(QStringView name) const {
    return html::attribute(attributes(), name);
}

bool Tag::has(QStringView name) const {
    return find_attribute(attributes(), name) != nullptr;
}

Tag next_tag(QStringView html, qsizetype from) {
    // A '<' as the last character cannot start a tag, so the loop ends and an empty tag is
    // returned.
    qsizetype open = html.indexOf(u'<', from);
    while (open >= 0 && open + 1 < html.size()) {
        if (html.at(open + 1) == u'!') { // comment or declaration
            // A comment ends only at "-->"; another declaration, such as a doctype, ends at its
            // first '>'. If either is left open, no tag after it is found.
            const bool comment = html.mid(open, 4) == u"<!--";
            const qsizetype close =
                comment ? html.indexOf(QLatin1String("-->"), open) : html.indexOf(u'>', open);
            if (close < 0)
                return {};
            open = html.indexOf(u'<', close);
            continue;
        }
        // The tag ends at the first '>', even one inside a quoted attribute value.
        const qsizetype close = html.indexOf(u'>', open);
        if (close < 0)
            return {};
        Tag tag;
        tag.begin = open;
        tag.end = close + 1;
        qsizetype pos = open + 1;
        if (html.at(pos) == u'/') {
            tag.closing = true;
            ++pos;
        }
        const qsizetype name_start = pos;
        while (pos < close && !is_space(html.at(pos)) && html.at(pos) != u'/')
            ++pos;
        tag.name = tag_name(html.mid(name_start, pos - name_start));
        // The slash of "<br/>" stays in this text; attributes() skips it.
        tag.attribute_text = html.mid(pos, close - pos);
        return tag;
    }
    return {};
}

qsizetype index_of_tag_text(QStringView html, QLatin1String text, qsizetype from) {
    // Only positions holding '<' are compared; near the end mid() returns a shorter view, which
    // never matches.
    for (qsizetype pos = html.indexOf(u'<', from); pos >= 0; pos = html.indexOf(u'<', pos + 1))
        if (html.mid(pos, text.size()).compare(text, Qt::CaseInsensitive) == 0)
            return pos;
    return -1;
}

namespace {

// Named entities match only in lower case. Numeric ones must decode to a code between 1 and
// 0xFFFF: "&#65;" gives 'A', while "&#x1F600;" gives a null QChar and the text is kept as written.
QChar entity(QStringView name) {
    if (name == u"amp")
        return u'&';
    if (name == u"lt")
        return u'<';
    if (name == u"gt")
        return u'>';
    if (name == u"quot")
        return u'"';
    if (name == u"apos")
        return u'\'';
    if (name == u"nbsp")
        return QChar(0x00A0);
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(u"#x") || name.startsWith(u"#X")
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code < 0x10000)
            return QChar(char16_t(code));
    }
    return {};
}

} // namespace

QString text_of(QStringView html) {
    QString out;
    out.reserve(html.size());
    append_text_of(html, out);
    return out;
}

void append_text_of(QStringView html, QString& out) {
    // Blanks before the first character appended are dropped, and trailing ones are never written,
    // since a blank is added only before the next character: "  a \n b " appends "a b".
    const qsizetype start = out.size();
    bool blank = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        QChar c = html.at(i);
        if (is_space(c)) {
            blank = out.size() > start;
            continue;
        }
        if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i);
            // The ';' must lie within 8 characters of the '&' ("&nbsp;" is 5 apart); otherwise the
            // '&' is copied literally.
            if (semicolon > i && semicolon - i <= 8) {
                const QChar decoded = entity(html.mid(i + 1, semicolon - i - 1));
                if (!decoded.isNull()) {
                    c = decoded;
                    // The loop's increment then moves past the ';'.
                    i = semicolon;
                }
            }
        }
        if (blank) {
            out += u' ';
            blank = false;
        }
        out += c;
    }
}

bool shows_text(const QString& html) {
    // The text of a run between tags, its comments and declarations left
    // out (next_tag skips them; one left open runs to the end).
    const auto visible = [](QStringView run) {
        for (qsizetype pos = 0; pos < run.size();) {
            const qsizetype open = run.indexOf(QLatin1String("<!"), pos);
            const QStringView shown = run.mid(pos, (open < 0 ? run.size() : open) - pos);
            const QString text = text_of(shown);
            // QChar::isSpace also treats a decoded &nbsp; as blank, so a cell holding only one
            // shows nothing.
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); }))
                return true;
            if (open < 0)
                break;
            const bool comment = run.mid(open, 4) == u"<!--";
            const qsizetype close =
                comment ? run.indexOf(QLatin1String("-->"), open) : run.indexOf(u'>', open);
            if (close < 0)
                break;
            // Scanning resumes past "-->" (3 characters) or '>' (1).
            pos = close + (comment ? 3 : 1);
        }
        return false;
    };
    qsizetype pos = 0;
    // pos is the end of the previous tag, so each pass checks the text between two tags; with no
    // tag left, the rest of the page.
    for (Tag tag = next_tag(html, 0);; tag = next_tag(html, pos)) {
        if (visible(
                QStringView(html).mid(pos, (tag.name.isEmpty() ? html.size() : tag.begin) - pos)))
            return true;
        if (tag.name.isEmpty())
            return false;
        pos = tag.end;
        const bool hidden =
            tag.name == QLatin1String("head") || tag.name == QLatin1String("title") ||
            tag.name == QLatin1String("style") || tag.name == QLatin1String("script");
        // Only an opening tag hides anything; scanning resumes at its "</name", which next_tag
        // then reads as an ordinary tag.
        if (hidden && !tag.closing) {
            qsizetype close =
                html.indexOf(QStringLiteral("</") + tag.name, pos, Qt::CaseInsensitive);
            // A head left open ends where the body begins; without a body
            // it hides nothing of its own (its title still does).
            if (close < 0 && tag.name == QLatin1String("head"))
                close = index_of_tag_text(html, QLatin1String("<body"), pos);
            if (close < 0 && tag.name == QLatin1String("head"))
                continue;
            // An open title, style or script with no close hides everything after it.
            if (close < 0)
                return false;
            pos = close;
        }
    }
}

// "50%" gives 50 and "12.5 %" gives 12.5. A missing '%', unparsable text, zero or a negative
// number gives 0.
qreal percent(const QString& value) {
    if (!value.endsWith(u'%'))
        return 0;
    bool ok = false;
    const qreal p = value.chopped(1).trimmed().toDouble(&ok);
    return ok && p > 0 ? p : 0;
}

} // namespace report::html
