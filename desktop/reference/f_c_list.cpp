/*
 * Builds the course list dialog in twips, a framed list and four buttons, and sends each button's
 * command through run_command with the access it needs. The free functions choose the French or
 * English twin, record it in Main_module::cur_c_list and show it modally. Loading and unloading
 * are handed to f_c_list_func, and closeForm goes through run_guarded with the list's failure
 * terms.
 */
#include "desktop/reference/f_c_list.h"

#include "desktop/reference/f_c_list_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/shell/twins.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

CourseListForm::CourseListForm(bool french, QWidget* parent)
    : LoadedDialog(parent), french_(french) {
    setObjectName(french ? "f_c_list" : "f_c_list_en");
    setWindowTitle(french ? QString("Gestion des terrains") : QString("Golf Course Management "));
    ui::resize_twips(this, 6360, 4680);
    Frame1 = new QGroupBox(
        french ? QString("Terrain / Terte") : QString("Golf Course / Teeing Area"), this);
    Frame1->setObjectName("Frame1");
    ui::set_geometry_twips(Frame1, 120, 120, 4560, 4380);
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    List1->setAccessibleName(Frame1->title()); // the frame names the list
    ui::set_geometry_twips(List1, 120, 300, 4320, 3960);
    const QStringList captions = french ? QStringList{" Ouvrir", "Ajouter", "OK", "Supprimer"}
                                        : QStringList{"Open", "Add", "OK", "Delete"};
    // Tops in twips by button index: Open, Add, then Delete (3) below them, and OK (2) at the
    // bottom.
    const int tops[] = {240, 720, 4080, 1200};
    for (int i = 0; i < 4; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QString("Command1_%1").arg(i));
        ui::set_geometry_twips(Command1[i], 4860, tops[i], 1335, 375);
        // Each button passes its own index, so Command1_Click dispatches by the array's order.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
}

void CourseListForm::closeForm() {
    // A list that is not loaded has nothing to close, so a repeated closeForm does nothing.
    if (!is_loaded())
        return; // closed already
    run_guarded(course_list_terms(), f_c_list_func::close_course_list);
}

void CourseListForm::design_state() {
    List1->clear();
}

void CourseListForm::Form_Load() {
    f_c_list_func::load_course_list();
}

void CourseListForm::Form_Unload() {
    f_c_list_func::unload_course_list();
}

void CourseListForm::Command1_Click(int index) {
    // Open and Add read the list's rows, Delete removes a course; OK closes
    // the list without the database.
    const std::optional<data::Access> access =
        index == 2 ? std::nullopt
                   : std::optional(index == 3 ? data::Access::Write : data::Access::Read);
    run_command(course_list_terms(), access,
                [index] { f_c_list_func::course_list_command(index); });
}

CourseListForm& f_c_list() {
    return twin<CourseListForm>(true);
}

CourseListForm& f_c_list_en() {
    return twin<CourseListForm>(false);
}

void show_course_list() {
    CourseListForm& list = twin_in_use<CourseListForm>();
    // cur_c_list is set before load, because the load code finds the list through
    // current_course_list.
    Main_module::cur_c_list = &list;
    list.load();
    ui::show_modal(&list);
}

CourseListForm* current_course_list() {
    // qobject_cast gives nullptr when cur_c_list is empty or points at a form of another type.
    return qobject_cast<CourseListForm*>(Main_module::cur_c_list.data());
}

const data_failure::WindowTerms& course_list_terms() {
    // The terms are: what could not be read, what was not stored, false because the list holds
    // nothing typed, and the way out.
    static const data_failure::WindowTerms terms{
        {"la liste des terrains n'a pas pu être lue", "the list of golf courses could not be read"},
        {"le terrain n'a pas été supprimé", "the golf course was not removed"},
        false,
        {"OK ferme la liste.", "OK closes the list."}};
    return terms;
}
