#include "desktop/statistics/core/stat_sticks.h"

#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/core/work_table.h"
#include "platform/data/connection.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

namespace stat_sticks {
namespace {

// Positions in the rows of the shot query.
enum Shot {
    shot_date = 0,
    shot_before = 2,
    shot_after = 3,
    shot_past_hole = 6,
    shot_missed = 7,
    shot_sand_trap = 8,
    shot_zero_distance = 9,
    shot_slot = 13,
    shot_fairway = 14,
    shot_penalty = 15,
    shot_type = 16,
    shot_unit = 20,
};

bool empty(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A stored Boolean: Null and "" are empty; any non-zero number is true.
std::optional<bool> flag(const QVariant& v) {
    if (empty(v))
        return std::nullopt;
    return text::to_double(v) != 0;
}

double number_or_zero(const QVariant& v) {
    return empty(v) ? 0.0 : text::to_double(v);
}

} // namespace

QString sql_stick_shots(const QString& from, const QString& to, const QString& condF,
                        const QString& partF, const QString& courseF) {
    return QStringLiteral("select stat_rounds.date,stat_rounds.hole,stat_rounds.before, ") +
           QStringLiteral("stat_rounds.after,stat_rounds.shot_type,stat_rounds.stick, ") +
           QStringLiteral("stat_rounds.beyong_hole,stat_rounds.missed,stat_rounds.ts,"
                          "stat_rounds.dz, ") +
           QStringLiteral("stat_rounds.faireway,stat_rounds.penality,stat_rounds.shot,") +
           QStringLiteral(" stat_rounds.stickval, stat_rounds.fairval,stat_rounds.penval,"
                          "stat_rounds.shot_type_value,stat_rounds.cal, games2.date,  "
                          "stat_rounds.verges, stat_rounds.unit  from  games2, stat_rounds ") +
           QStringLiteral("where ( games2.date>= ") + data::quote_literal(from) +
           QStringLiteral(" AND games2.date <=") + data::quote_literal(to) +
           QStringLiteral("  AND  stat_rounds.date=games2.date) ") + condF + partF + courseF +
           QStringLiteral("  AND (NOT stat_rounds.shot_type_value = 3 )") +
           QStringLiteral(" ORDER BY STAT_ROUNDS.DATE,STAT_ROUNDS.HOLE ");
}

std::optional<qint32> shot_length(const QVariantList& shot, bool french) {
    for (int position : {shot_missed, shot_sand_trap, shot_zero_distance}) {
        const auto f = flag(shot.at(position));
        if (!f || *f)
            return std::nullopt;
    }
    if (empty(shot.at(shot_penalty)) || empty(shot.at(shot_before)))
        return std::nullopt;
    const double penalty = text::to_double(shot.at(shot_penalty));
    if (penalty == 3 || penalty == 4)
        return std::nullopt;
    QString unit = shot.at(shot_unit).toString();
    if (unit.isEmpty())
        unit = french ? QStringLiteral("Verges") : QStringLiteral("Yards");
    const bool yards = unit == QLatin1String("Yards") || unit == QLatin1String("Verges");
    const double before = text::to_double(shot.at(shot_before));
    double after = number_or_zero(shot.at(shot_after));
    if (!yards)
        after /= 3;
    const bool past = flag(shot.at(shot_past_hole)).value_or(false);
    return text::to_int32(past ? before + after : before - after);
}

Tally tally_shots(const QList<QVariantList>& shots, bool french) {
    Tally t;
    QString previous = QStringLiteral("X");
    for (const QVariantList& shot : shots) {
        t.found = true;
        const QString key = shot.at(shot_date).toString().trimmed();
        if (key != previous) {
            ++t.rounds;
            previous = key;
        }
        const int slot = empty(shot.at(shot_slot)) ? 0 : text::to_int32(shot.at(shot_slot));
        if (slot < 0 || slot > 14)
            continue; // no such club
        ClubFigures& c = t.clubs[slot];
        ++c.shots;
        const std::optional<qint32> length = shot_length(shot, french);
        if (length) {
            ++c.counted;
            c.longest = std::max(c.longest, *length);
            c.sum += *length;
        }
        const double fairway = number_or_zero(shot.at(shot_fairway));
        c.fairway += fairway == 1;
        c.left += fairway == 2;
        c.right += fairway == 3;
        c.missed += flag(shot.at(shot_missed)).value_or(false);
        c.penalty += number_or_zero(shot.at(shot_penalty)) > 0;
        c.holed += number_or_zero(shot.at(shot_type)) == 2 && !empty(shot.at(shot_after)) &&
                   text::to_double(shot.at(shot_after)) == 0;
    }
    return t;
}

QString percent_text(qint32 part, qint32 whole) {
    return (text::signed_number_text(double(part) / whole * 100) + QStringLiteral("%")).left(5);
}

QString average_text(double sum, qint32 counted) {
    return text::number_text(sum / counted).left(5);
}

void write_stat_sticks(data::Connection& connection, const Tally& tally, const Header& header,
                       const QStringList& club_names) {
    connection.begin_transaction();
    try {
        statistics_core::WorkTable table(connection, QStringLiteral("stat_sticks"), 14);
        const QString from = teeBook_tools::format_stamp(header.from);
        table.set(0, 11, QStringLiteral("STATISTIQUES SUR VOS BÂTONS DE ") + from);
        table.set(0, 12, from);
        table.set(0, 13, teeBook_tools::format_stamp(header.to));
        table.set(0, 14, header.courseName);
        table.set(0, 15, header.partName);
        table.set(0, 16, header.condTxt);
        table.set(0, 17, tally.rounds);
        for (int slot = 1; slot <= 14; ++slot)
            table.set(slot - 1, 0, club_names.value(slot - 1));
        for (int slot = 1; slot <= 13; ++slot) {
            const ClubFigures& c = tally.clubs[slot];
            const int row = slot - 1;
            if (c.shots <= 0) {
                for (int column = 1; column <= 9; ++column)
                    table.set(row, column, 0);
                continue;
            }
            table.set(row, 1, text::signed_number_text(c.shots));
            table.set(row, 2, text::signed_number_text(c.longest));
            table.set(row, 3, c.counted > 0 ? average_text(c.sum, c.counted) : QString());
            const qint32 shares[] = {c.fairway, c.right, c.left, c.missed, c.penalty, c.holed};
            for (int i = 0; i < 6; ++i)
                table.set(row, 4 + i, percent_text(shares[i], c.shots));
        }
        table.save();
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

Tally run(data::Connection& connection, const Header& header, const QString& condF,
          const QString& partF, const QString& courseF, bool french) {
    const Tally tally = tally_shots(
        connection.query(sql_stick_shots(header.from, header.to, condF, partF, courseF)), french);
    QStringList names;
    const auto rows = connection.query(QStringLiteral("select * from sticknames"));
    if (!rows.isEmpty())
        for (const QVariant& name : rows.first().mid(0, 14))
            names << name.toString();
    write_stat_sticks(connection, tally, header, names);
    return tally;
}

QString no_shot_message(bool french) {
    return french ? QStringLiteral("Teebook n'a trouvé aucune ronde avec les conditions "
                                   "choisies. Teebook affichera seulement les statistiques "
                                   "sommaires.")
                  : QStringLiteral("Teebook could not find any rounds with the chosen "
                                   "parameters. Teebook will display summary statistics only.");
}

} // namespace stat_sticks
