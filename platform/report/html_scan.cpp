#include "platform/report/html_scan.h"

namespace report::html {

QString Tag::attribute(const QString& name) const {
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

bool Tag::has(const QString& name) const {
    for (const auto& attribute : attributes)
        if (attribute.first == name)
            return true;
    return false;
}

namespace {

bool is_space(QChar c) {
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
}

void read_attributes(const QString& html, qsizetype pos, qsizetype end, Tag& tag) {
    while (pos < end) {
        while (pos < end && (is_space(html.at(pos)) || html.at(pos) == u'/'))
            ++pos;
        const qsizetype name_start = pos;
        while (pos < end && !is_space(html.at(pos)) && html.at(pos) != u'=')
            ++pos;
        if (pos == name_start)
            break;
        QString name = html.mid(name_start, pos - name_start).toLower();
        QString value;
        if (pos < end && html.at(pos) == u'=') {
            ++pos;
            if (pos < end && (html.at(pos) == u'"' || html.at(pos) == u'\'')) {
                const QChar quote = html.at(pos);
                const qsizetype close = html.indexOf(quote, pos + 1);
                const qsizetype stop = close < 0 || close > end ? end : close;
                value = text_of(QStringView(html).mid(pos + 1, stop - pos - 1));
                pos = stop + 1;
            } else {
                const qsizetype start = pos;
                while (pos < end && !is_space(html.at(pos)))
                    ++pos;
                value = html.mid(start, pos - start);
            }
        }
        tag.attributes.append({name, value});
    }
}

} // namespace

Tag next_tag(const QString& html, qsizetype from) {
    qsizetype open = html.indexOf(u'<', from);
    while (open >= 0 && open + 1 < html.size()) {
        if (html.at(open + 1) == u'!') { // comment or declaration
            const bool comment = QStringView(html).mid(open, 4) == u"<!--";
            const qsizetype close =
                comment ? html.indexOf(QLatin1String("-->"), open) : html.indexOf(u'>', open);
            if (close < 0)
                return {};
            open = html.indexOf(u'<', close);
            continue;
        }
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
        tag.name = html.mid(name_start, pos - name_start).toLower();
        read_attributes(html, pos, close, tag);
        return tag;
    }
    return {};
}

namespace {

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
    bool blank = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        QChar c = html.at(i);
        if (is_space(c)) {
            blank = !out.isEmpty();
            continue;
        }
        if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i);
            if (semicolon > i && semicolon - i <= 8) {
                const QChar decoded = entity(html.mid(i + 1, semicolon - i - 1));
                if (!decoded.isNull()) {
                    c = decoded;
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
    return out;
}

QString body_text(const QString& html) {
    QString shown;
    qsizetype pos = 0;
    for (Tag tag = next_tag(html, 0);; tag = next_tag(html, pos)) {
        shown += QStringView(html).mid(pos, (tag.name.isEmpty() ? html.size() : tag.begin) - pos);
        shown += u' ';
        if (tag.name.isEmpty())
            break;
        pos = tag.end;
        const bool hidden =
            tag.name == QLatin1String("head") || tag.name == QLatin1String("title") ||
            tag.name == QLatin1String("style") || tag.name == QLatin1String("script");
        if (hidden && !tag.closing) {
            const qsizetype close =
                html.indexOf(QStringLiteral("</") + tag.name, pos, Qt::CaseInsensitive);
            if (close < 0)
                break;
            pos = close;
        }
    }
    return text_of(shown);
}

qreal percent(const QString& value) {
    if (!value.endsWith(u'%'))
        return 0;
    bool ok = false;
    const qreal p = value.chopped(1).trimmed().toDouble(&ok);
    return ok && p > 0 ? p : 0;
}

} // namespace report::html
