#pragma once
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/main_window.h"

#include <QAction>
#include <QMenu>
#include <array>
#include <vector>

class QLabel;
class QToolBar;

// The main window: banners, the toolbar (shown with the English banner
// only) and the menu bar. It opens every other window modally and switches
// the interface language. One instance per run (main_form()); a language
// switch reloads it in place, every control back to its design state.
class MainForm : public MainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // The main window of this run, if one was created (no window is made).
    static MainForm* current() { return qobject_cast<MainForm*>(MainWindow::current()); }

    // Controls. Picture2 holds Toolbar1.
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    // Top-level menus.
    QMenu* mfile = nullptr;
    QMenu* Rondes = nullptr;
    QMenu* mCourses = nullptr;
    QMenu* batons = nullptr;
    QMenu* partenaires = nullptr;
    QMenu* mnstat = nullptr;
    QAction* maprop = nullptr; // a top-level item without a menu
    // Items.
    QAction* mnSave = nullptr; // index 1 of its menu array
    QAction* mClose = nullptr;
    QAction* mEn = nullptr;
    QAction* mfr = nullptr;
    QAction* mQuit = nullptr;
    QAction* mcoh = nullptr;
    QAction* mOpen = nullptr;
    QAction* mnOPenr = nullptr;
    QAction* mManagF = nullptr;
    QAction* mCarte = nullptr;
    QAction* mnBat = nullptr;
    QAction* mpartners = nullptr;
    QAction* mnStabat = nullptr;
    QAction* mnStatcr = nullptr;
    QAction* mnstatr = nullptr;
    QAction* mncouts = nullptr;
    // Toolbar buttons, positions 1 to 8 at index 0 to 7 (keys "B1" to "B8").
    std::array<QAction*, 8> toolbar_buttons{};
    QAction* Button(int position) const override { return toolbar_buttons.at(position - 1); }

    // The menus and buttons that an open child window locks, in locking
    // order: mCarte, mnBat, mnOPenr, mOpen, mpartners, mQuit, maprop,
    // mManagF, mnstat, mCourses, then B1, B2, B3, B6, B7, B8.
    std::vector<QAction*> navigation_items() const override {
        return {mCarte,
                mnBat,
                mnOPenr,
                mOpen,
                mpartners,
                mQuit,
                maprop,
                mManagF,
                mnstat->menuAction(),
                mCourses->menuAction(),
                Button(1),
                Button(2),
                Button(3),
                Button(6),
                Button(7),
                Button(8)};
    }

    // Load: every control to its design state, then the language's captions.
    void load();
    // load, then show the window (activating it when it is shown already).
    void load_and_show();
    void MDIForm_Load();
    void MDIForm_Activate();

    // Commands (menu items and toolbar).
    void mnSave_Click(int index);
    void mClose_Click();
    void mEn_Click();
    void mfr_Click();
    void mQuit_Click();
    void mcoh_Click();
    void mOpen_Click();
    void mnOPenr_Click();
    void mManagF_Click();
    void mCarte_Click();
    void mnBat_Click();
    void mpartners_Click();
    void mnStabat_Click();
    void mnStatcr_Click();
    void mnstatr_Click();
    void mncouts_Click();
    void maprop_Click();
    void Toolbar1_ButtonClick(QAction* button);

    enum class Statistic { Clubs, Putts, Rounds, Costs };

    // The windows that other parts of the program build. Each picks the
    // twin by Main_module::lang_fr, stores it in its global reference,
    // loads it and shows it modally (ui::show_modal). The refusals that
    // belong to the main window (no round, no course) have run before.
    void open_course_list(); // cur_c_list: f_c_list / f_c_list_en
    void open_clubs();       // cur_sticks: f_sticks / f_sticks_en
    void open_partners();    // cur_partners: f_partners / f_partners_en
    void open_new_round();   // New Round (new_round)
    void open_round_list();  // cur_games: f_games / f_games_en
    void open_scorecard();   // cur_carte: f_carte / f_carte_en
    // cur_date_range: f_date_range / f_date_range_en; after loading it, call
    // prepare_date_range(cur_date_range, which) before showing it.
    void open_statistics(Statistic which);
    // Leaves visible only the launch button of the statistic (OKButton
    // putts, Command1 clubs, Command2 rounds, Command3 costs) and sets the
    // window's caption in the interface language.
    static void prepare_date_range(QWidget* form, Statistic which);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void design_state();
    void name_toolbar_buttons();
    void switch_language(bool french);
    void run_statistics(Statistic which);
};

// The main window of this run, made on first use.
MainForm& main_form();

// How the main window tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& main_window_terms();
