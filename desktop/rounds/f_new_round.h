#pragma once
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <QString>
#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class VetoTabBar;
namespace ui {
class BoundGrid;
}

// The round-entry window, French (f_new_round) or English (f_new_round_en) by
// construction: the round header, one hole at a time in the quick-entry boxes
// or the shot grid, the hole's statistics panel and the round totals. Control
// arrays are std::arrays indexed as the procedures number them; indexes that
// no control has hold nullptr. Every load rebuilds the controls in their
// design state; the public members keep their values between loads.
class RoundEntryForm : public LoadedDialog {
    Q_OBJECT
public:
    explicit RoundEntryForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    // Header.
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QGroupBox* Frame11 = nullptr;
    QGroupBox* Frame12 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* b_getdat = nullptr;
    std::array<QLabel*, 2> D{};
    QListWidget* cmb_courses = nullptr;
    QComboBox* conditions = nullptr;
    std::array<QLabel*, 5> Label4{}; // 0 "$", 4 "Temp. :"
    QLineEdit* Text1 = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* Command2 = nullptr;
    QListWidget* pList = nullptr; // item data (Qt::UserRole): partner code

    // text(0) hole handicap, text(1) course name (hidden), text(2) date,
    // text(3) time, text(7) cost total, text(12..35) statistics panel,
    // text(36) penalty total, text(38) par, text(39) yards, text(40) hole
    // number (hidden).
    std::array<QLineEdit*, 41> text{};

    // Hole tabs "1" to "18" and entry-mode tabs (1 quick, 2 detailed).
    VetoTabBar* TabStrip1 = nullptr;
    VetoTabBar* TabStrip2 = nullptr;

    // Hole line and round totals.
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QLabel*, 70> Label{};
    std::array<QLabel*, 1> l_brut{};
    std::array<QLabel*, 1> l_hand{};
    std::array<QLabel*, 30> l_net{};  // 29
    std::array<QLabel*, 31> l_plus{}; // 30

    // Quick entry.
    std::array<QGroupBox*, 2> Frame5{}; // 0 quick entry, 1 penalties
    std::array<QGroupBox*, 2> Frame4{}; // 1 positions
    std::array<QLineEdit*, 4> text_qix{};
    std::array<QLineEdit*, 7> text_p{};  // 3..6
    std::array<QLineEdit*, 12> text_s{}; // 8..11
    QGroupBox* Frame1 = nullptr;         // statistics panel

    // Detailed entry.
    QGroupBox* Framedet = nullptr;
    ui::BoundGrid* details = nullptr;
    QPushButton* CommandSuiv = nullptr;
    QPushButton* CommandSup = nullptr;
    QPushButton* b_carte = nullptr;

    // Pop-up menus of the grid's cell buttons.
    QMenu* mSticks = nullptr;
    std::array<QAction*, 15> ms1{}; // 1..14
    QMenu* mshot = nullptr;
    std::array<QAction*, 4> mshots{}; // 1..3
    QMenu* mon = nullptr;
    std::array<QAction*, 2> mb{};
    QMenu* mAlle = nullptr;
    std::array<QAction*, 4> ma{}; // 1..3
    QMenu* mpen = nullptr;
    std::array<QAction*, 6> mp{}; // 1..5

    // Bottom buttons: 4 "OK", 2 "Annuler" / "Cancel".
    std::array<QPushButton*, 5> Command1{};
    // Hidden hole list: " 1" to " 18"; its index + 1 is the hole on screen.
    QComboBox* cmb_holes = nullptr;

    // Public members, kept between loads (some reset by the load).
    QString date_value;
    bool needSave = false;
    bool first_entry = false;
    int last_hole = 0;
    bool isdetailed = false;
    bool closingoK = false;
    bool get_date_canceled = false;
    bool PUT_MODE = false;

    // load() and unload() come from LoadedDialog.
    void Form_Load() override;
    void Form_Activate();
    // Keeps the window open when what its rows hold pending cannot be stored.
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

    // Inline handlers of the quick-entry boxes and the temperature.
    void text_qix_GotFocus(int index);
    void text_qix_KeyPress(int index, int& key_ascii);
    void text_p_GotFocus(int index);
    void text_p_KeyPress(int index, int& key_ascii);
    void text_s_GotFocus(int index);
    void text_s_KeyPress(int index, int& key_ascii);
    void UpDown1_Change();
    void details_ButtonClick(int column);

    // The quick-entry box that takes the focus after a digit typed into box
    // index of the array (0 text_qix, 1 text_p, 2 text_s); nullptr for OK.
    QWidget* next_entry_box(int array, int index) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Escape does not leave
    void closeEvent(QCloseEvent* event) override;  // no close box

private:
    void build();
    void build_header();
    void build_hole_line();
    void build_quick_entry();
    void build_statistics_panel();
    void build_detailed_entry();
    void build_menus();
    void connect_handlers();
    void design_state() override;
    void entry_box_focus(QLineEdit* box);
    void entry_box_key(int array, int index, int& key_ascii);

    bool french_;
    bool activating_ = false;
};

RoundEntryForm& f_new_round();
RoundEntryForm& f_new_round_en();
// The twin in Round_functions::cur_round, or nullptr.
RoundEntryForm* current_round_form();
// The same; raises std::logic_error when no round-entry window is in use.
RoundEntryForm& current_round();

// How the round window tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& round_window_terms();
