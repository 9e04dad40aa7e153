#pragma once
#include "desktop/shell/child_form.h"
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

#include <Qt>
#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The round list, French (f_games) or English (f_games_en) by construction:
// one line per stored round, oldest first; opens one in the round-entry
// window, starts a new one or removes one with every row of its key. Each
// line keeps its round key beside it (list_item_key_role). While it is
// loaded it holds rsgames and rsfield_info open; the round-entry window
// takes both over when it opens a round.
// The data role under which each item of List1 keeps its round key.
inline constexpr int round_key_role = Qt::UserRole;

class RoundListForm : public LoadedDialog, public ChildForm {
    Q_OBJECT
public:
    explicit RoundListForm(bool french, QWidget* parent = nullptr);

    bool french() const { return french_; }

    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    // 0 Open, 1 Add, 2 OK, 3 Remove.
    std::array<QPushButton*, 4> Command1{};
    // Label1[7]: the note on unfinished rounds (the only label of the array).
    std::array<QLabel*, 8> Label1{};

    // Set to false by the round-entry window before it closes the list.
    bool closeGames = false;

    // Child-window protocol: save does nothing; closeForm closes as OK does.
    void save() override {}
    void closeForm() override;

    void Form_Load() override;
    void Form_Unload() override;
    void Command1_Click(int index);
    void List1_DblClick();

    // The list has no close box: Escape does not close it either.
    void reject() override {}

protected:
    void design_state() override;

private:
    bool french_;
};

RoundListForm& f_games();
RoundListForm& f_games_en();
// The round list in Main_module::cur_games, or nullptr.
RoundListForm* current_round_list();
// The main window's round management: picks the twin by
// Main_module::lang_fr, stores it in cur_games, loads it and, when the load
// kept it (rounds exist), shows it modally.
void show_round_list();

// How the round list tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& round_list_terms();
