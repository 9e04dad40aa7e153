#pragma once
#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

// One page of the creation wizard: a window of its own with the banner, the
// bold title, the step index, the instructions and the navigation strip
// along the bottom. The page's own controls go in between.
class WizardPage : public QDialog {
    Q_OBJECT
public:
    enum Button { Help = 0, Cancel = 1, Back = 2, Next = 3, Finish = 4 };

    // The page of a step (0 to 8) with its title, index label ("" for none)
    // and instructions ("" for none).
    WizardPage(int step, const QString& window_name, const QString& title, const QString& index,
               const QString& instructions);
    ~WizardPage() override;

    int step() const { return step_; }
    // True from creation until the page is closed.
    bool loaded() const { return loaded_; }

    QLabel* picBanner;
    QLabel* lblTitle;
    QLabel* lblIndex;
    QLabel* lblInstructions;
    QFrame* picNav;
    // Help, Cancel, Back, Next, Finish; null where the page has no such button.
    std::array<QPushButton*, 5> cmdNav{};

    // Fills the page from gConduit; run once, right after the page is made.
    virtual void Form_Load() {}

    void cmdNav_Click(int index);

    // Closes the page from the program (Form_QueryUnload then does nothing).
    void unload();

protected:
    // Next's store step; false keeps the wizard on this page.
    virtual bool store_step() { return true; }
    // Finish (step 7) or OK (step 8).
    virtual void finish() {}
    // Cancel and Back of the data-source page release the open data source.
    virtual void after_cancel_or_back() {}
    // False while the page is busy and takes no navigation.
    virtual bool accepts_navigation() const { return true; }

    // "SQConfig.<page>.<procedure>"
    QString procedure(const char* name) const;
    // The name the navigation handler reports errors under.
    virtual QString nav_procedure() const { return procedure("cmdNav_Click"); }

    // A control of the page placed in twips within its parent (the page when
    // none is given).
    template <class W>
    W* place(W* widget, const QString& name, int left, int top, int width, int height) {
        place_widget(widget, name, left, top, width, height);
        return widget;
    }
    QLabel* add_label(const QString& name, const QString& text, int left, int top, int width,
                      int height, QWidget* parent = nullptr);
    // Moves to the step and closes this page: the next page is created and
    // shown first.
    void go_to(int step);
    // Shows the descriptor list window again and closes this page.
    void back_to_list();

    // Page area between the instructions and the navigation strip, in twips.
    static constexpr int content_left = 1815;
    static constexpr int content_top = 1320;
    static constexpr int content_width = 5220;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void place_widget(QWidget* widget, const QString& name, int left, int top, int width,
                      int height);
    void Form_QueryUnload();
    int step_;
    bool closing_by_program_ = false;
    bool loaded_ = true;
};
