/*
 * Builds and reads the keys that identify a round: 8 date digits followed by two digits each for
 * the hour, minute and second of tee-off. Time boxes are checked one at a time and must all be
 * valid before a key is made. Round list items are built from a key with date and time separators,
 * and key_from_item_text takes the digits back out at fixed positions. Partner lists join one
 * partner_list_entry per distinct code, and partner_codes reads the codes back, including a sign.
 */
#include "desktop/rounds/core/round_key.h"

#include "desktop/reference/core/partner_list.h"
#include "platform/data/connection.h"

#include <QRegularExpression>

namespace round_key {
namespace {

// One time box: empty gives 0; one or two digits at most max.
std::optional<int> time_box(const QString& box, int max) {
    const QString t = box.trimmed();
    // An empty box counts as 0, so a time may be left partly blank.
    if (t.isEmpty())
        return 0;
    // Only one or two ASCII digits are accepted; "+5" or "123" is refused.
    if (t.size() > 2)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int value = t.toInt();
    if (value > max)
        return std::nullopt;
    return value;
}

QString two_digits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<TeeOffTime> parse_tee_off_time(const QString& hour, const QString& minute,
                                             const QString& second) {
    const auto h = time_box(hour, 23);
    const auto m = time_box(minute, 59);
    const auto s = time_box(second, 59);
    if (!h || !m || !s)
        return std::nullopt;
    return TeeOffTime{*h, *m, *s};
}

QString bad_time_message(bool french) {
    return french ? QStringLiteral("Heure invalide : l'heure va de 0 à 23, les minutes et les "
                                   "secondes de 0 à 59.")
                  : QStringLiteral("Invalid time: the hour goes from 0 to 23, the minutes and "
                                   "the seconds from 0 to 59.");
}

QString already_exists_message(bool french) {
    return french ? QStringLiteral("Une ronde à la date et à l'heure choisie existe déjà.")
                  : QStringLiteral("A round with the selected date and time already exists.");
}

QString make_key(const QDate& date, const TeeOffTime& time) {
    // Each time part is padded to two digits, so 9:05:00 ends the key with "090500" and every key
    // has 14 characters.
    return date.toString(QStringLiteral("yyyyMMdd")) + two_digits(time.hour) +
           two_digits(time.minute) + two_digits(time.second);
}

QString time_text(const TeeOffTime& time) {
    return two_digits(time.hour) + ':' + two_digits(time.minute) + ':' + two_digits(time.second);
}

QString date_part(const QString& key) {
    // The key's first 8 characters are split into a date with dashes, and its next six form the
    // time in time_part.
    return key.mid(0, 4) + '-' + key.mid(4, 2) + '-' + key.mid(6, 2);
}

QString time_part(const QString& key) {
    return key.mid(8, 2) + ':' + key.mid(10, 2) + ':' + key.mid(12, 2);
}

QString round_item_text(const QString& key, const QString& course_name, bool not_completed) {
    // As date_part and time_part give them, built in one string: a list of
    // every round makes thousands.
    const QStringView k = QStringView(key).trimmed();
    const QString course = course_name.toUpper();
    QString text;
    // 25 covers the 19 characters of date and time plus the 6 of " |  - ", and 2 covers the "**"
    // marker.
    text.reserve(25 + course.size() + 2);
    text.append(k.mid(0, 4)).append(u'-').append(k.mid(4, 2)).append(u'-').append(k.mid(6, 2));
    text.append(u' ').append(k.mid(8, 2)).append(u':').append(k.mid(10, 2)).append(u':');
    text.append(k.mid(12, 2)).append(u" |  - ").append(course);
    if (not_completed)
        text.append(u"**");
    return text;
}

QString key_from_item_text(const QString& item) {
    // The positions skip the separators that round_item_text inserts, so an item built from a key
    // gives back that key.
    return item.mid(0, 4) + item.mid(5, 2) + item.mid(8, 2) + item.mid(11, 2) + item.mid(14, 2) +
           item.mid(17, 2);
}

QString key_criterion(const QString& column, const QString& key) {
    return column + QStringLiteral(" =") + data::quote_literal(key);
}

QString partner_list(const QList<int>& codes) {
    QString list;
    QList<int> listed;
    for (int code : codes) {
        if (listed.contains(code))
            continue; // two partners of one code are one entry
        listed << code;
        list += partner_list_entry(code);
    }
    return list;
}

QList<int> partner_codes(const QString& list) {
    // Each entry is an optional blank or minus sign, digits, then a dash; a minus sign makes the
    // code negative. Text that does not match is skipped.
    static const QRegularExpression entry(QStringLiteral("([ -]?)(\\d+)-"));
    QList<int> codes;
    for (auto it = entry.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int code = m.captured(2).toInt(&ok);
        // Digits too long for an int make toInt fail, and that entry is dropped.
        if (ok)
            codes << (m.captured(1) == QLatin1String("-") ? -code : code);
    }
    return codes;
}

} // namespace round_key
