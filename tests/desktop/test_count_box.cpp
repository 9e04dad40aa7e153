#include "desktop/rounds/entry_boxes.h"
#include "tests/support/wait_limit.h"

#include <QLineEdit>
#include <QtTest>

// A count box of round entry on its own: a count shown by code is replaced
// whole by the next digit typed, also when the code shows it while the box
// has the focus (the hole shown again), wherever the caret was.
class TestCountBox : public QObject {
    Q_OBJECT
private slots:
    void a_digit_replaces_a_count_shown_by_code_data() {
        QTest::addColumn<bool>("refilled"); // shown while the box has the focus
        QTest::addColumn<bool>("caret_moved");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("shown, then the focus") << false << false << "5"
                                               << "5";
        QTest::newRow("refilled under the focus") << true << false << "5"
                                                  << "5";
        QTest::newRow("refilled under the focus after a caret move") << true << true << "5"
                                                                     << "5";
        QTest::newRow("refilled under the focus, two digits") << true << false << "52"
                                                              << "52";
    }
    void a_digit_replaces_a_count_shown_by_code() {
        QFETCH(bool, refilled);
        QFETCH(bool, caret_moved);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QWidget window;
        auto* box = new CountBox(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        box->setText("1");
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, testsupport::wait_limit_ms));
        other->setFocus();
        if (!refilled)
            box->setText("3");
        box->setFocus();
        QVERIFY(box->hasFocus());
        if (caret_moved)
            QTest::keyClick(box, Qt::Key_Left);
        if (refilled)
            box->setText("3");
        const QString selected = box->selectedText(); // shown selected whole
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), text);
        QCOMPARE(selected, QString("3"));
    }
};

QTEST_MAIN(TestCountBox)
#include "test_count_box.moc"
