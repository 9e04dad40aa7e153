#include "desktop/reference/core/partner_codes.h"

#include <QtTest>
#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)

// The code a partner gets: the one its names give when no other partner holds
// it, else the next code up that no other partner holds; the code the row
// holds already is kept while the search from the wanted code leads to it.
class TestPartnerCodes : public QObject {
    Q_OBJECT
private slots:
    void unique_code_data() {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<std::optional<int>>("current");
        QTest::addColumn<QList<int>>("others");
        QTest::addColumn<int>("code");
        const std::optional<int> none;
        QTest::newRow("free") << 913 << none << QList<int>{245, 914} << 913;
        QTest::newRow("taken once") << 913 << none << QList<int>{913} << 914;
        QTest::newRow("two taken in a row") << 913 << none << QList<int>{913, 914} << 915;
        QTest::newRow("four taken in a row, then a gap")
            << 913 << none << QList<int>{913, 914, 915, 916, 918} << 917;
        QTest::newRow("taken below and above only") << 913 << none << QList<int>{912, 914} << 913;
        QTest::newRow("negative code taken") << -5 << none << QList<int>{-5, -4} << -3;
        QTest::newRow("own code is the wanted one")
            << 913 << std::optional<int>(913) << QList<int>{914} << 913;
        QTest::newRow("own code past two taken ones")
            << 913 << std::optional<int>(915) << QList<int>{913, 914} << 915;
        QTest::newRow("own code beyond the first free one")
            << 913 << std::optional<int>(917) << QList<int>{913, 914} << 915;
        QTest::newRow("own code below the wanted one")
            << 913 << std::optional<int>(900) << QList<int>{913, 914} << 915;
    }
    void unique_code() {
        QFETCH(int, wanted);
        QFETCH(std::optional<int>, current);
        QFETCH(QList<int>, others);
        QFETCH(int, code);
        const QSet<int> taken(others.cbegin(), others.cend());
        QCOMPARE(partner_codes::unique_code(wanted, current, taken), code);
    }
};

QTEST_APPLESS_MAIN(TestPartnerCodes)
#include "test_partner_codes.moc"
