/*
 * Builds and caches a SQLite database of random golf rounds for benchmarks. fill_round_database
 * looks for a cache file named from the options and two file digests. If there is none, it copies
 * the empty database to a ".making" file, has generate() write one SQL script into it through the
 * sqlite3 command-line tool, and renames the result into the cache. Each call then copies the
 * cached file over the target and reads the keys, codes and shot count back from it. generate()
 * draws every value from an mt19937 seeded by the options, so the same options always give the
 * same data.
 */
#include "bench/support/round_database.h"

#include "desktop/rounds/core/round_columns.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QVector>
#include <initializer_list>
#include <random>
#include <stdexcept>

namespace bench_support {
namespace {

using namespace round_columns;

// -bail stops sqlite3 at the first failing statement with a nonzero exit, which the check below
// turns into an exception. The SQL goes in on stdin, and the wait lasts up to 600000 ms.
QByteArray run_sqlite(const QString& database_path, const QByteArray& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), database_path});
    if (!p.waitForStarted())
        throw std::runtime_error("sqlite3 is missing");
    p.write(sql);
    p.closeWriteChannel();
    p.waitForFinished(600000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}

// Counts a table's columns, so that Row can build positional INSERTs whatever the schema holds.
int column_count(const QString& database_path, const char* table) {
    const QByteArray out = run_sqlite(
        database_path, QByteArray("SELECT count(*) FROM pragma_table_info('") + table + "');\n");
    return out.trimmed().toInt();
}

// Single quotes are doubled: O'Brien becomes 'O''Brien'.
QString literal(const QString& s) {
    QString q = s;
    q.replace('\'', QStringLiteral("''"));
    return '\'' + q + '\'';
}

// One row of a table by position: every column NULL until set.
class Row {
public:
    // Positions are 0-based; an unset column stays the literal NULL.
    explicit Row(int columns) : values_(columns, QStringLiteral("NULL")) {}
    void set(int position, int value) { values_[position] = QString::number(value); }
    void set(int position, const QString& value) { values_[position] = literal(value); }
    // No column list, so the values must follow the table's column order and count.
    QString insert(const char* table) const {
        return QStringLiteral("INSERT INTO %1 VALUES (%2);\n")
            .arg(QLatin1String(table), values_.join(','));
    }

private:
    QStringList values_;
};

struct Course {
    QString code;
    QString name;
    int par[18];
    int yards[18];
};

const char* const course_names[] = {"Le Mirage",   "Pine Ridge", "Val des Sources",
                                    "Ocean Links", "Les Cèdres", "Highland Park"};
const char* const clubs[] = {"Bois 1",  "Bois 3", "Bois 5", "Fer 3",    "Fer 4",
                             "Fer 5",   "Fer 6",  "Fer 7",  "Fer 8",    "Fer 9",
                             "Cocheur", "Sable",  "Lob",    "Fer droit"};

// 0, 1, 2, ... drawn with the given percentages (summing to 100).
int share(std::mt19937& rng, std::initializer_list<int> percents) {
    // The draw from 1..100 is walked through the shares; with {10, 70, 20}, 5 gives 0, 50 gives 1
    // (50 - 10 = 40 ≤ 70) and 95 gives 2.
    int draw = std::uniform_int_distribution<int>(1, 100)(rng);
    int value = 0;
    for (int p : percents) {
        if (draw <= p)
            return value;
        draw -= p;
        ++value;
    }
    // Reached only when the shares add up to less than the draw; it returns the last index.
    return value - 1;
}

// Writes the rounds into database_path: the SQL goes through a file in pieces,
// so that ten thousand rounds never sit in memory as one text.
void generate(const QString& database_path, const RoundDatabaseOptions& options) {
    // The order of the pick and share calls below fixes every value, so adding or moving one draw
    // changes all the data that follows it.
    std::mt19937 rng(options.seed);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const int games_cols = column_count(database_path, "games");
    const int games2_cols = column_count(database_path, "games2");
    const int field_cols = column_count(database_path, "field_info");
    const int qix_cols = column_count(database_path, "qix_fields");

    RoundDatabase out;
    QFile script(database_path + QStringLiteral(".sql"));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + script.fileName().toStdString());
    QString sql;
    // Appends the text built so far to the script file as UTF-8 and empties it.
    const auto flush = [&script, &sql] {
        script.write(sql.toUtf8());
        sql.clear();
    };
    // The whole script is one transaction that empties the tables before filling them.
    sql = QStringLiteral("BEGIN;\nDELETE FROM games; DELETE FROM games2; DELETE FROM "
                         "cost; DELETE FROM Stat_rounds; DELETE FROM qix_fields; "
                         "DELETE FROM field_info; DELETE FROM partners;\n");

    QVector<Course> courses;
    for (int c = 0; c < options.courses; ++c) {
        Course course;
        // The six names repeat; from the seventh course on they get a suffix, so c = 7 gives "Pine
        // Ridge 1".
        const QString base = QString::fromUtf8(course_names[c % 6]) +
                             (c >= 6 ? QStringLiteral(" %1").arg(c / 6) : QString());
        const int tee = c % 8;
        course.name = base;
        // Upper-cased name, a dash and the tee c % 8: c = 7 gives "PINE RIDGE 1-7".
        course.code = base.toUpper() + '-' + QString::number(tee);
        Row qix(qix_cols);
        qix.set(qix_code, course.code);
        qix.set(qix_course_name, course.name);
        qix.set(qix_rating, QStringLiteral("%1.%2").arg(pick(68, 74)).arg(pick(0, 9)));
        qix.set(qix_slope, QString::number(pick(110, 140)));
        Row info(field_cols);
        info.set(field_info_code, course.code);
        for (int h = 1; h <= hole_count; ++h) {
            // Holes 3, 7, 12 and 16 are par 3; holes 5, 9, 14 and 18 are par 5; the other ten are
            // par 4, for a par of 72.
            const int par = (h % 9 == 3 || h % 9 == 7) ? 3 : (h % 9 == 5 || h % 9 == 0) ? 5 : 4;
            course.par[h - 1] = par;
            course.yards[h - 1] = par == 3   ? pick(130, 210)
                                  : par == 4 ? pick(320, 450)
                                             : pick(470, 560);
            info.set(field_info_par(h), par);
            info.set(field_info_yards(h), course.yards[h - 1]);
            // Because 7 and 18 share no factor, this gives each hole a different index from 1 to
            // 18: hole 1 gets 8 and hole 18 gets 1.
            info.set(field_info_handicap(h), (h * 7) % 18 + 1);
        }
        sql += qix.insert("qix_fields") + info.insert("field_info");
        out.course_codes << course.code;
        courses << course;
    }
    for (int p = 0; p < options.partners; ++p) {
        const int code = 500 + p * 37;
        sql += QStringLiteral("INSERT INTO partners (NAME, SURNAME, code) VALUES "
                              "('Partner%1', 'Golfer%1', %2);\n")
                   .arg(p)
                   .arg(code);
        out.partner_codes << code;
    }

    // Each round is 1 to 5 days after the previous one, so dates and keys strictly increase.
    QDate day(2015, 4, 1);
    for (int r = 0; r < options.rounds; ++r) {
        day = day.addDays(pick(1, 5));
        // Tee-off is 07:00 plus 0 to 66 ten-minute steps, so 18:00 at the latest.
        const QDateTime tee_off(day, QTime(7, 0).addSecs(pick(0, 66) * 600));
        // A 14-digit key such as 20150403071000, whose text order is also its time order.
        const QString key = tee_off.toString(QStringLiteral("yyyyMMddhhmmss"));
        out.keys << key;
        const Course& course = courses[pick(0, int(courses.size()) - 1)];
        Row games(games_cols);
        Row games2(games2_cols);
        games.set(games_date, key);
        games.set(games_course_name, course.name);
        games.set(games_codef, course.code);
        games2.set(games2_date, key);
        games2.set(games2_conditions, pick(0, 3));
        QString partners;
        // Each partner joins with a one-in-five chance; codes start at 500, so each one is written
        // as a space, the code and a dash, e.g. " 500- 574-".
        for (int code : out.partner_codes)
            if (pick(0, 4) == 0)
                partners +=
                    (code < 0 ? QString() : QStringLiteral(" ")) + QString::number(code) + '-';
        games2.set(games2_partners, partners);
        games2.set(games2_temperature, pick(5, 32));
        games2.set(games2_fc, course.code);
        for (int h = 1; h <= hole_count; ++h) {
            const int par = course.par[h - 1];
            // A steady golfer of about 89 strokes (4 to 5 strokes apart from
            // round to round): mostly two putts, one approach, and the long
            // shots that reach the green's distance.
            const int long_shots = std::max(1, par - 2 + share(rng, {10, 70, 20}) - 1);
            const int approach = share(rng, {20, 70, 10});
            // 0 to 3 putts, drawn with 3/22/60/15 %.
            const int putts = share(rng, {3, 22, 60, 15});
            // A penalty on one hole in twelve, written to one of four columns chosen by
            // penalty_kind; the other three get 0.
            const int penalty = pick(0, 11) == 0 ? 1 : 0;
            const int penalty_kind = pick(0, 3);
            games.set(games_long(h), long_shots);
            games.set(games_approach(h), approach);
            games.set(games_putts(h), putts);
            for (int k = 0; k < 4; ++k)
                games.set(games_penalty_rules(h) + k, k == penalty_kind ? penalty : 0);
            games.set(games_missed(h), pick(0, 1));
            games2.set(games2_sand_trap(h), pick(0, 6) == 0 ? 1 : 0);
            games2.set(games2_recovery(h), pick(0, 8) == 0 ? 1 : 0);
            games2.set(games2_fairway(h), par == 3 ? 0 : pick(0, 1));
            // Slot 0 later gets the first putt's distance, and slots 1 to 5 the distance left
            // after each putt that is not the last.
            for (int j = 0; j <= 5; ++j)
                games2.set(games2_putt_block(h) + j, 0);
            // Without detailed shots, no Stat_rounds rows are written and the putt block stays all
            // zeros.
            if (!options.detailed_shots)
                continue;
            // The shots of the hole: long, approach, then putts.
            const int total = long_shots + approach + putts;
            double left = course.yards[h - 1];
            int first_putt_distance = 0;
            for (int s = 1; s <= total; ++s) {
                const int type = s <= long_shots ? 1 : s <= long_shots + approach ? 2 : 3;
                const int before = int(left);
                int after;
                if (type == 3) {
                    if (s == long_shots + approach + 1)
                        first_putt_distance = pick(3, 40);
                    // The last putt holes out (0); earlier putts leave 1 to 6.
                    after = s == total ? 0 : pick(1, 6);
                    const int j = s - long_shots - approach;
                    if (s < total && j <= 5)
                        games2.set(games2_putt_block(h) + j, after);
                } else {
                    after =
                        s == long_shots + approach ? pick(2, 25) : int(left * pick(20, 45) / 100);
                }
                // The shot before the putts ends on the green: the program's
                // shot checks keep its distance in feet.
                const bool before_putts = type != 3 && s == long_shots + approach && putts > 0;
                if (before_putts)
                    after *= 3;
                left = after;
                // Long shots use clubs 1 to 9, approaches 10 to 13 and putts 14; clubs[stick - 1]
                // gives the name.
                const int stick = type == 3 ? 14 : type == 2 ? pick(10, 13) : pick(1, 9);
                // A penalty is always charged to the hole's first shot.
                const bool pen = penalty && s == 1;
                sql += QStringLiteral(
                           "INSERT INTO Stat_rounds (date, hole, before, after, shot_type, stick, "
                           "beyong_hole, missed, ts, dz, faireway, penality, shot, stickval, "
                           "fairval, penval, shot_type_value, cal, NORMAL, ADDPEN, unit, verges) "
                           "VALUES (%1,%2,%3,%4,%5,%6,%7,0,0,0,%8,%9,%10,%11,%12,%13,%14,0,%15,"
                           "%16,%17,%18);\n")
                           .arg(literal(key))
                           .arg(h)
                           .arg(before)
                           .arg(after)
                           .arg(literal(type == 1   ? QStringLiteral("Long")
                                        : type == 2 ? QStringLiteral("Approach")
                                                    : QStringLiteral("Putt")))
                           .arg(literal(QString::fromUtf8(clubs[stick - 1])))
                           .arg(pick(0, 5) == 0 ? 1 : 0)
                           .arg(literal(type == 1 ? QStringLiteral("Fairway") : QString(' ')))
                           .arg(literal(pen ? QStringLiteral("Water Hazard") : QString(' ')))
                           .arg(s)
                           .arg(stick)
                           .arg(type == 1 ? pick(1, 3) : 0)
                           .arg(pen ? 1 : 0)
                           .arg(type)
                           .arg(par)
                           .arg(pen ? 1 : 0)
                           .arg(literal(type == 3 || before_putts ? QStringLiteral("Feets")
                                                                  : QStringLiteral("Yards")))
                           .arg(course.yards[h - 1]);
                ++out.shots;
            }
            // Stays 0 when the hole has no putts.
            games2.set(games2_putt_block(h), first_putt_distance);
        }
        sql += games.insert("games") + games2.insert("games2");
        sql += QStringLiteral("INSERT INTO cost VALUES (%1,%2,%3,%4,0,%5,0,%6,%7,0,0,0,0);\n")
                   .arg(literal(key))
                   .arg(pick(30, 120))
                   .arg(pick(0, 1) * 5)
                   .arg(pick(0, 1) * 35)
                   .arg(pick(0, 3) * 4)
                   .arg(pick(0, 1) * 8)
                   .arg(pick(0, 2) * 12);
        // QString size counts UTF-16 units, so the text is written out once it passes about a
        // million characters.
        if (sql.size() > (1 << 20))
            flush();
    }
    sql += QStringLiteral("COMMIT;\n");
    flush();
    script.close();
    // .read runs the script inside sqlite3; the file is deleted afterwards.
    run_sqlite(database_path, ".read '" + script.fileName().toUtf8() + "'\n");
    script.remove();
}

QByteArray file_digest(const char* path) {
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    // The first 12 hex digits of the file's SHA-1; a change to the file gives a new cache name.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex().left(12);
}

// Where the database of these options is kept between runs: named after the
// options, the schema and this generator, so that a change to either makes
// a new one.
QString cached_path(const RoundDatabaseOptions& o) {
    QDir().mkpath(QStringLiteral(BENCH_CACHE_DIR));
    // With the defaults this gives rounds-1000-6-10-1-20240101- followed by both 12-digit digests
    // and .db.
    return QStringLiteral(BENCH_CACHE_DIR "/rounds-%1-%2-%3-%4-%5-%6%7.db")
        .arg(o.rounds)
        .arg(o.courses)
        .arg(o.partners)
        .arg(o.detailed_shots ? 1 : 0)
        .arg(o.seed)
        .arg(QString::fromLatin1(file_digest(SCHEMA_SQL)),
             QString::fromLatin1(file_digest(ROUND_DATABASE_SOURCE)));
}

void copy_over(const QString& from, const QString& to) {
    // The old -journal file goes too, so SQLite does not apply a stale rollback journal to the
    // copied database.
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
}

// What the generator made, read back from the database.
RoundDatabase read_back(const QString& database_path) {
    RoundDatabase out;
    // Each query tags its rows with a letter; sqlite3's default list output uses '|', so mid(2)
    // removes "k|" from a line like "k|20150403071000".
    const QByteArray lines =
        run_sqlite(database_path, "SELECT 'k', date FROM games ORDER BY date;\n"
                                  "SELECT 'c', CODE FROM qix_fields ORDER BY rowid;\n"
                                  "SELECT 'p', code FROM partners ORDER BY rowid;\n"
                                  "SELECT 's', count(*) FROM Stat_rounds;\n");
    for (const QByteArray& line : lines.split('\n')) {
        const QString value = QString::fromUtf8(line.mid(2));
        if (line.startsWith("k|"))
            out.keys << value;
        else if (line.startsWith("c|"))
            out.course_codes << value;
        else if (line.startsWith("p|"))
            out.partner_codes << value.toInt();
        else if (line.startsWith("s|"))
            out.shots = value.toLongLong();
    }
    return out;
}

} // namespace

RoundDatabase fill_round_database(const QString& database_path,
                                  const RoundDatabaseOptions& options) {
    const QString cached = cached_path(options);
    if (!QFile::exists(cached)) {
        // Built under another name and then renamed, so an interrupted build never leaves a file
        // at the cached path.
        const QString making = cached + QStringLiteral(".making");
        copy_over(database_path, making);
        generate(making, options);
        // Any file at the cached path is removed first, because QFile::rename fails when the
        // target exists.
        QFile::remove(cached);
        if (!QFile::rename(making, cached))
            throw std::runtime_error("cannot keep " + cached.toStdString());
    }
    // Each call starts from a fresh copy, whatever earlier benchmarks changed in database_path.
    copy_over(cached, database_path);
    return read_back(database_path);
}

} // namespace bench_support
