#pragma once
// Shared by the round-entry tests: a fresh TeeSync database with one course
// of par 72 (par 4 everywhere but holes 3 and 12 par 3, 5 and 14 par 5)
// rated 72.0 / 113 and two partners, the round session of
// stored_round_fixture.h, and the golfer's ways to start a round and type.
#include "desktop/app/MainForm.h"
#include "desktop/app/start_up.h"
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/rounds/new_round.h"
#include "desktop/rounds/veto_tab_bar.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/system/clock.h"
#include "platform/text/number_text.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "tests/desktop/stored_round_fixture.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace round_columns;

class NewRoundFixture {
protected:
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    // Before each test: the seam in test mode, fresh globals, the database
    // seeded and the round session started.
    void start() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        db = std::make_unique<testsupport::TeeSyncDatabase>();
        seed_course(*db);
        testsupport::start_round_session();
    }

    void stop() {
        testsupport::end_round_session();
        db.reset();
    }

    void seed(const QString& sql) { testsupport::TempOdbc::run_sql(db->database(), sql); }

    static void seed_course(testsupport::TeeSyncDatabase& d) {
        QStringList pars;
        for (int h = 1; h <= 18; ++h)
            pars << QString::number(h == 3 || h == 12 ? 3 : h == 5 || h == 14 ? 5 : 4);
        QStringList par_columns, yard_columns, yards;
        for (int h = 1; h <= 18; ++h) {
            par_columns << QString("hole_par_%1").arg(h);
            yard_columns << QString("hole_yards_%1").arg(h);
            yards << QString::number(300 + h);
        }
        testsupport::TempOdbc::run_sql(
            d.database(),
            QString("INSERT INTO qix_fields (CODE, course_name, rating, slope) VALUES "
                    "('LE MIRAGE-2', 'Le Mirage', '72.0', '113');"
                    "INSERT INTO field_info (FIELD_CODE, %1, %2) VALUES ('LE MIRAGE-2', %3, %4);"
                    "INSERT INTO partners (NAME, SURNAME, code) VALUES ('Tremblay', 'Luc', 913);"
                    "INSERT INTO partners (NAME, SURNAME, code) VALUES ('Roy', NULL, 245);")
                .arg(par_columns.join(','), yard_columns.join(','), pars.join(','),
                     yards.join(',')));
    }

    // Types as the golfer does: each key goes to the box that has the focus.
    static void type(QLineEdit* box, const QString& keys) {
        box->clearFocus();
        box->setFocus();
        QCoreApplication::processEvents();
        for (QChar c : keys) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }

    // Enters one hole: long, approach, putts and a water penalty.
    static void enter_hole(RoundEntryForm& w, int long_shots, int approach, int putts, int water) {
        w.text_qix[0]->setText(QString::number(long_shots));
        w.text_qix[1]->setText(QString::number(approach));
        w.text_qix[2]->setText(QString::number(putts));
        w.text_s[8]->setText(QString::number(water));
    }

    QList<QVariantList> rows(const QString& sql) {
        return DataEnvironment1().Connection1.query(sql);
    }

    // Runs New Round; inside runs with the window once the tee-off dialog has
    // been answered.
    void run_new_round(bool french, const std::function<void(RoundEntryForm&)>& inside) {
        Main_module::lang_fr = french;
        testsupport::queue_tee_off("8", "30");
        ui::seam::set_next_modal(
            [inside](QWidget* w) { inside(*static_cast<RoundEntryForm*>(w)); });
        teeBook_tools::new_round();
    }
};
