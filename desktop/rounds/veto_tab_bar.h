#pragma once
#include <QTabBar>
#include <functional>

// A tab strip that asks before its selection changes: the before-click hook
// runs while the tab being left is still selected and may cancel, and the
// selection then stays where it was. Changes made from
// code ask the same way. Tabs are numbered from 1 (selected_tab), as the
// round-entry procedures count them.
class VetoTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit VetoTabBar(QWidget* parent = nullptr);

    using BeforeClick = std::function<void(bool& cancel)>;
    void set_before_click(BeforeClick hook) { before_ = std::move(hook); }

    int selected_tab() const { return currentIndex() + 1; }
    // Selects tab n (1-based) as a click does; false when it was refused.
    bool select_tab(int n);
    // Back to tab n without asking and without a click (design state).
    void reset_to(int n);

signals:
    // A change of tab that was not refused.
    void tab_clicked(int tab);

private:
    void on_current_changed(int index);

    BeforeClick before_;
    int accepted_ = -1;
    bool reverting_ = false;
};
