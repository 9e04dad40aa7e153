/*
 * Checks ui::press_on_enter on a button that is not auto-default, in a window beside a line edit.
 * Each data row sends one key, with modifiers, to the button or to the box, and counts the
 * button's clicked signals. Return, keypad Enter and Space each give one click. Ctrl+Return, a
 * disabled button and Return in the box give none.
 */
#include "platform/ui/button_keys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// Keys on a button that is not auto-default: Enter and Return press it as
// Space does, unless it is disabled; Enter in a text box beside it does not.
class TestButtonKeys : public QObject {
    Q_OBJECT

private slots:
    void keys_on_a_button_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("on_box");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true << false << 1;
        // A keypad Enter arrives with the keypad modifier set, so this row checks that the
        // modifier does not stop the press.
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true << false << 1;
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << false << 0;
        QTest::newRow("disabled button") << int(Qt::Key_Return) << 0 << false << false << 0;
        QTest::newRow("Return in the text box") << int(Qt::Key_Return) << 0 << true << true << 0;
    }
    void keys_on_a_button() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, enabled);
        QFETCH(bool, on_box);
        QFETCH(int, clicks);
        QWidget window;
        auto* box = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(button);
        // A QPushButton that is neither default nor auto-default does not click on Return itself,
        // so any click from Return or Enter comes from press_on_enter.
        button->setAutoDefault(false);
        ui::press_on_enter(button);
        ui::press_on_enter(button); // a second call adds no second press
        button->setEnabled(enabled);
        int clicked = 0;
        connect(button, &QPushButton::clicked, [&clicked] { ++clicked; });
        window.show();
        // The cast gives both branches of the conditional one type.
        QWidget* target = on_box ? static_cast<QWidget*>(box) : button;
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked, clicks);
    }
};

QTEST_MAIN(TestButtonKeys)
#include "test_button_keys.moc"
