/*
 * Places a child window over the main window and switches the main window's navigation actions.
 * The left edge is computed in twips, converted to pixels and offset from the client area's screen
 * origin, and then the menu is locked.
 */
#include "desktop/shell/child_form_protocol.h"

#include "desktop/shell/main_window.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <cmath>

namespace teeBook_tools {
namespace {

void set_navigation_enabled(bool enabled) {
    if (MainWindow* m = MainWindow::current())
        for (QAction* item : m->navigation_items())
            item->setEnabled(enabled);
}

} // namespace

int child_left_twips(double main_width_twips, double child_width_twips) {
    // The result is floored, not truncated: a main width of 12000 and a child width of 9001 give
    // floor(1499.5) = 1499, and a child one twip wider gives floor(-0.5) = -1.
    return int(std::floor((main_width_twips - child_width_twips) / 2));
}

void place_child_form(QWidget* frm) {
    MainWindow* m = MainWindow::current();
    if (frm && m) {
        const int left = child_left_twips(ui::width_twips(m), ui::width_twips(frm));
        QWidget* client = m->centralWidget() ? m->centralWidget() : m;
        const QPoint origin = client->mapToGlobal(QPoint(0, 0));
        frm->move(origin + QPoint(ui::to_pixels(left), ui::to_pixels(40)));
    }
    // This runs even when frm or the main window is null, so the menu is locked in every case.
    lock_main_menu();
}

void lock_main_menu() {
    set_navigation_enabled(false);
}

void unlock_main_menu() {
    set_navigation_enabled(true);
}

} // namespace teeBook_tools
