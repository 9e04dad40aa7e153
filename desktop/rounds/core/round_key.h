#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The round key: the tee-off date "yyyymmdd" followed by hour, minute and
// second, two digits each ("20240315083000"). Text order is tee-off order.
namespace round_key {

// A tee-off time read from the hour, minute and second boxes: each box is
// trimmed; an empty box counts as 0; anything but one or two digits, an hour
// above 23 or a minute or second above 59 is refused (nullopt).
struct TeeOffTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<TeeOffTime> parse_tee_off_time(const QString& hour, const QString& minute,
                                             const QString& second);

// The refusal of a bad tee-off time, in the window's language.
QString bad_time_message(bool french);
// Said when a round is already stored under the chosen key.
QString already_exists_message(bool french);

// The key of a tee-off, and the time as the window shows it ("08:30:00").
QString make_key(const QDate& date, const TeeOffTime& time);
QString time_text(const TeeOffTime& time);

// The display form of a stored key: "YYYY-MM-DD" and "hh:mm:ss" (characters
// 1-4, 5-6, 7-8 and 9-10, 11-12, 13-14; missing characters stay empty).
QString date_part(const QString& key);
QString time_part(const QString& key);

// A round as the round lists show it: "YYYY-MM-DD hh:mm:ss", " | ", " - ",
// the course name in capitals, then "**" when the round is not completed.
QString round_item_text(const QString& key, const QString& course_name, bool not_completed);
// The key read back from such an item by character position.
QString key_from_item_text(const QString& item);

// The look-up criterion of a key on a column ("Date ='20240315083000'"),
// quotes in the key doubled so it stays one literal.
QString key_criterion(const QString& column, const QString& key);

// The round's partner list: the entry of every code, in order (" 12- 5-"),
// each code once, where it first comes (12, 5, 12 give " 12- 5-").
QString partner_list(const QList<int>& codes);
// The codes of a partner list, in order; text that makes no entry is skipped.
QList<int> partner_codes(const QString& list);

} // namespace round_key
