#pragma once
#include "desktop/shell/core/data_failure.h"
#include "desktop/shell/loaded_dialog.h"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// The tee-off dialog: the date and time of a new round become its key, which
// is stamped into the round's pending rows of the round-entry window in use.
// One window for both languages: French design, English texts set when it is
// activated in English.
class TeeOffDateForm : public LoadedDialog {
    Q_OBJECT
public:
    explicit TeeOffDateForm(QWidget* parent = nullptr);

    QCalendarWidget* round_date = nullptr;
    QLineEdit* Text1 = nullptr; // hour
    QLineEdit* Text2 = nullptr; // minute
    QLineEdit* Text3 = nullptr; // second
    QLabel* Label1 = nullptr;   // "h"
    QLabel* Label2 = nullptr;   // "min"
    QLabel* Label3 = nullptr;   // "s"
    QPushButton* OKbut = nullptr;
    QPushButton* Command1 = nullptr;

    void Form_Load() override;
    void Form_Activate();
    void Form_Unload() override {}
    void round_date_DateClick(const QDate& date);
    void OKbut_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void design_state() override;
};

TeeOffDateForm& f_get_date();

// How the tee-off dialog tells a failed access: what it could not read or did not
// store, whether it still holds what was typed, its way out.
const data_failure::WindowTerms& tee_off_terms();
