#pragma once
// Shared by the course tests: a fresh TeeSync database with Connection1
// open, the dialog seam in test mode, and small helpers on the stored rows
// and the course windows.
#include "desktop/reference/f_c_list.h"
#include "desktop/reference/f_courses.h"
#include "teesync_session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace course_fixture {

using teesync_session::count;
using teesync_session::rows;

// The shared database, with the course windows unloaded at the end of each
// test.
class CourseDatabase {
public:
    void start() { session_.start(); }
    void stop() {
        for (CourseEditorForm* e : {&f_courses(), &f_courses_en()})
            if (e->is_loaded()) {
                e->needtosave = false;
                e->unload();
            }
        for (CourseListForm* l : {&f_c_list(), &f_c_list_en()})
            if (l->is_loaded())
                l->unload();
        session_.stop();
    }
    QString database() const { return session_.database(); }

private:
    teesync_session::TeeSyncSession session_;
};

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
