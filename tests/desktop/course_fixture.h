#pragma once
// Shared by the course tests: a fresh TeeSync database with Connection1
// open, the dialog seam in test mode, and small helpers on the stored rows
// and the course windows.
#include "desktop/reference/f_c_list.h"
#include "desktop/reference/f_courses.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/Main_module.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

namespace course_fixture {

// One data source for the whole test class (unixODBC reads its configuration
// once per process); each test starts on a fresh copy of the database.
class CourseDatabase {
public:
    void start() {
        testsupport::use_test_seam();
        Main_module::reset_globals();
        reset_DataEnvironment1();
        if (!db_)
            db_ = std::make_unique<testsupport::TeeSyncDatabase>();
        else
            db_->restore_fresh();
        DataEnvironment1().Connection1.open();
    }
    void stop() {
        for (CourseEditorForm* e : {&f_courses(), &f_courses_en()})
            if (e->is_loaded()) {
                e->needtosave = false;
                e->unload();
            }
        for (CourseListForm* l : {&f_c_list(), &f_c_list_en()})
            if (l->is_loaded())
                l->unload();
        reset_DataEnvironment1();
        Main_module::reset_globals();
        ui::seam::clear();
    }
    QString database() const { return db_->database(); }

private:
    std::unique_ptr<testsupport::TeeSyncDatabase> db_;
};

inline QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
    return DataEnvironment1().Connection1.query(sql, params);
}

inline int count(const QString& table) {
    return rows("select count(*) from " + table).at(0).at(0).toInt();
}

// A stored round of the given key on the given course code.
inline void add_round(const QString& key, const QString& code) {
    DataEnvironment1().Connection1.execute(
        "insert into games (date, course_name, CODEF) values (?, ?, ?)", {key, "x", code});
}

inline CourseListForm& open_list(bool french) {
    Main_module::lang_fr = french;
    show_course_list();
    return *current_course_list();
}

// Add from a freshly opened list; the new editor.
inline CourseEditorForm& start_new_course(bool french) {
    open_list(french).Command1_Click(1);
    return *current_course_editor();
}

inline void fill_header(CourseEditorForm& e, const QString& name, int tee, const QString& rating,
                        const QString& slope) {
    e.text[1]->setText(name);
    e.departure->setCurrentIndex(tee);
    e.text[2]->setText(rating);
    e.text[0]->setText(slope);
}

// OK, answering Yes to the save question.
inline void ok_and_save(CourseEditorForm& e) {
    ui::seam::set_next_answer(ui::Answer::Yes);
    e.smdsave_Click();
}

// A whole new course through the windows.
inline void create_course(bool french, const QString& name, int tee, const QString& rating = "72.5",
                          const QString& slope = "113") {
    CourseEditorForm& e = start_new_course(french);
    fill_header(e, name, tee, rating, slope);
    ok_and_save(e);
}

inline QStringList list_items(const CourseListForm& list) {
    QStringList items;
    for (int i = 0; i < list.List1->count(); ++i)
        items << list.List1->item(i)->text();
    return items;
}

} // namespace course_fixture
