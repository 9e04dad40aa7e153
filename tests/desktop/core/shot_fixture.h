#pragma once
// Shared by the shot tests: a fresh TeeSync database with Connection1 open,
// one round (games2 row current in rsgames2), and shots written and read
// back in a short text form: "sv=7 t=1 a=150 u=Yards f=1 p=0 m ts dz", where
// sv stickval, t shot_type_value, a after, b before, u unit, f fairval,
// p penval, n shot, a bare name sets that Boolean, and "null" a Null.
#include "desktop/rounds/core/round_saving.h"
#include "desktop/rounds/core/shot_rules.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/transaction.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace shot_fixture {

inline const QString round_key = QStringLiteral("20260705083000");

inline const QMap<QString, QString>& columns() {
    static const QMap<QString, QString> names{{"sv", "stickval"},  {"t", "shot_type_value"},
                                              {"a", "after"},      {"b", "before"},
                                              {"u", "unit"},       {"f", "fairval"},
                                              {"p", "penval"},     {"n", "shot"},
                                              {"m", "missed"},     {"ts", "ts"},
                                              {"dz", "dz"},        {"cal", "cal"},
                                              {"N", "NORMAL"},     {"v", "verges"},
                                              {"st", "shot_type"}, {"k", "stick"},
                                              {"fw", "faireway"}};
    return names;
}

class ShotDatabase {
public:
    void start() {
        testsupport::use_test_seam();
        reset_DataEnvironment1();
        testsupport::make_or_restore(db_);
        env().Connection1.open();
        env().Connection1.execute("insert into games2 (date) values (?)", {round_key});
        env().rsgames2.open();
        env().rsgames2.move_first();
    }
    void stop() {
        reset_DataEnvironment1();
        ui::seam::clear();
    }
    static DataEnvironment& env() { return DataEnvironment1(); }

    // Stores the shots of a hole in the given order, numbered as given (n=)
    // or 1, 2, 3 ...
    static void add_shots(int hole, const QStringList& shots, const QString& key = round_key) {
        int n = 0;
        for (const QString& shot : shots) {
            QStringList names{"date", "hole", "shot"};
            QVariantList values{key, hole, ++n};
            for (const QString& token : shot.split(' ', Qt::SkipEmptyParts)) {
                const QString k = token.section('=', 0, 0);
                const QString column = columns().value(k);
                Q_ASSERT_X(!column.isEmpty(), "add_shots", qPrintable(token));
                const QVariant v =
                    token.contains('=') ? QVariant(token.section('=', 1)) : QVariant(1);
                const int at = names.indexOf(column);
                const QVariant value = v.toString() == "null" ? QVariant() : v;
                if (at >= 0)
                    values[at] = value;
                else {
                    names << column;
                    values << value;
                }
            }
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << "?";
            env().Connection1.execute("insert into Stat_rounds (" + names.join(',') + ") values (" +
                                          marks.join(',') + ")",
                                      values);
        }
    }

    // Stores the shot changes the hole's recordset holds, as the round's
    // save does.
    static void save() {
        auto& rs = env().rsStat_rounds;
        data::Transaction transaction(env().Connection1);
        round_saving::write_shot_changes(rs);
        transaction.commit();
        rs.forget_set_aside();
    }

    // The shots of a hole in shot-number order (then rowid) once the round
    // is saved, each as the listed fields "name=value" ("null" for Null).
    static QStringList stored(int hole, const QString& fields, const QString& key = round_key) {
        save();
        QStringList keys = fields.split(' ', Qt::SkipEmptyParts);
        QStringList cols;
        for (const QString& k : keys)
            cols << columns().value(k);
        QStringList out;
        const auto rows = env().Connection1.query("select " + cols.join(',') +
                                                      " from Stat_rounds where date = ? and hole "
                                                      "= ? order by shot, rowid",
                                                  {key, hole});
        for (const auto& row : rows) {
            QStringList parts;
            for (int i = 0; i < keys.size(); ++i)
                parts << keys[i] + "=" + (row[i].isNull() ? QString("null") : show(row[i]));
            out << parts.join(' ');
        }
        return out;
    }

    static QString show(const QVariant& v) {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? "1" : "0";
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 6);
        return v.toString();
    }

    // The recordset narrowed to a hole of the round, on its first shot.
    static data::Recordset& narrowed(const shot_rules::HoleView& view) {
        auto& rs = env().rsStat_rounds;
        shot_rules::narrow_to_hole(rs, view);
        if (rs.visible_count() > 0)
            rs.move_first();
        return rs;
    }

    static shot_rules::HoleView view(int hole = 1, bool french = false,
                                     const QString& yards = "350", const QString& par = "4") {
        return {round_key, hole, yards, par, french};
    }

private:
    std::unique_ptr<testsupport::TeeSyncDatabase> db_;
};

} // namespace shot_fixture
