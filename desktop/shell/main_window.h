#pragma once
#include <QMainWindow>
#include <QPointer>
#include <vector>

class QAction;

// The main window as the windows below it see it: the client area child
// windows sit over, the navigation items they lock and the toolbar buttons.
// The program's main window derives from it; the windows reach it only
// through current(), never through the window that opens them all.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr) : QMainWindow(parent) { current_ = this; }

    // The main window of this run, if one was made.
    static MainWindow* current() { return current_.data(); }

    // The menus and buttons that an open child window locks.
    virtual std::vector<QAction*> navigation_items() const = 0;
    // Toolbar button at position 1 to 8.
    virtual QAction* Button(int position) const = 0;

private:
    inline static QPointer<MainWindow> current_;
};
