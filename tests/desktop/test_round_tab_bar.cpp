/*
 * Checks that the tab bar runs its before-click callback exactly once, while the tab being left is
 * still current, whether a mouse click or select_tab starts the change. A refusal keeps tab 1
 * selected and emits no tab_clicked. select_tab, selected_tab, tab_clicked and reset_to count tabs
 * from 1, while Qt's tabRect and currentIndex count from 0.
 */
#include "desktop/rounds/veto_tab_bar.h"

#include <QSignalSpy>
#include <QtTest>

// The hole tabs may refuse a change of tab, whether the golfer clicks a tab
// or code selects it.
class TestRoundTabBar : public QObject {
    Q_OBJECT
private slots:
    // Four rows, one for each mix of refusing or accepting with a mouse click or a call from code.
    void before_click_can_refuse_data() {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("by_mouse");
        QTest::newRow("accepted click") << false << true;
        QTest::newRow("refused click") << true << true;
        QTest::newRow("accepted from code") << false << false;
        QTest::newRow("refused from code") << true << false;
    }
    void before_click_can_refuse() {
        QFETCH(bool, refuse);
        QFETCH(bool, by_mouse);
        VetoTabBar bar;
        for (int h = 1; h <= 18; ++h)
            bar.addTab(QString::number(h));
        // The bar is sized and shown before the click so that tabRect(6) gives a point on a
        // laid-out, visible tab.
        bar.resize(1200, 30);
        bar.show();
        int asked = 0;
        int selected_when_asked = 0;
        bar.set_before_click([&](bool& cancel) {
            ++asked;
            selected_when_asked = bar.currentIndex() + 1;
            cancel = refuse;
        });
        QSignalSpy clicked(&bar, &VetoTabBar::tab_clicked);
        // tabRect(6) is the seventh tab counted from 0, which the bar reports as tab 7.
        if (by_mouse)
            QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(6).center());
        else
            QCOMPARE(bar.select_tab(7), !refuse);
        QCOMPARE(asked, 1);
        QCOMPARE(selected_when_asked, 1); // the tab being left
        QCOMPARE(bar.selected_tab(), refuse ? 1 : 7);
        QCOMPARE(clicked.size(), refuse ? 0 : 1);
        if (!refuse)
            QCOMPARE(clicked.first().first().toInt(), 7);
        // Back to the first tab from code without asking.
        bar.reset_to(1);
        QCOMPARE(bar.selected_tab(), 1);
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(TestRoundTabBar)
#include "test_round_tab_bar.moc"
