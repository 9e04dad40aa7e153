#include "platform/report/page_view.h"
#include "platform/report/paper.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_window.h"
#include "platform/ui/dialogs.h"
#include "tests/platform/report_pdf.h"
#include "tests/support/temp_odbc.h"

#include <QAccessible>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace report_pdf;

namespace {

// The locale variables as a test sets them ("" unsets one), put back as
// they were when it ends.
class LocaleVariables {
public:
    LocaleVariables(const QString& lc_all, const QString& lc_paper, const QString& lang) {
        set("LC_ALL", lc_all);
        set("LC_PAPER", lc_paper);
        set("LANG", lang);
    }
    ~LocaleVariables() {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it)
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
    }

private:
    void set(const char* name, const QString& value) {
        saved_.insert(name, qEnvironmentVariableIsSet(name)
                                ? std::optional<QByteArray>(qgetenv(name))
                                : std::nullopt);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    QHash<QByteArray, std::optional<QByteArray>> saved_;
};

} // namespace

// The paper reports are laid out, shown, printed and saved on: the default
// printer's own, else the C library's paper of the LC_PAPER category (LC_ALL
// over LC_PAPER over LANG), else, for a locale not installed, its country's.
// The locales read are made for the tests (en_US.UTF-8, fr_FR.UTF-8) and
// named by LOCPATH; no other is installed there.
class TestReportPaper : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    bool locales_ = false;

    static constexpr char no_locales[] = "the test locales were not made: the C library's locale "
                                         "sources (package locales) or localedef are missing";

    // The report opened on the paper the system gives, its PDF on the same
    // paper, and the print dialog opened on it.
    void report_on(QPageSize::PageSizeId paper, bool french, const QString& name) {
        report::ReportWindow window("T", "<h2>Round Statistics</h2><p>Strokes 84</p>", french, 0);
        QCOMPARE(window.pages().page_layout().pageSize().id(), paper);
        const QString pdf = dir_.filePath(name + ".pdf");
        QVERIFY(window.write_pdf(pdf));
        QVERIFY2(same_paper(pdf_paper(pdf), paper),
                 qPrintable(
                     QString("%1 x %2").arg(pdf_paper(pdf).width()).arg(pdf_paper(pdf).height())));
        QPageSize::PageSizeId offered = QPageSize::Custom;
        ui::seam::set_next_modal([&offered](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            offered = dialog->printer()->pageLayout().pageSize().id();
            dialog->reject();
        });
        QVERIFY(!window.print());
        QCOMPARE(offered, paper);
    }

private slots:
    void initTestCase() {
        testsupport::use_test_seam();
#ifdef TEST_LOCALES
        locales_ = QDir(TEST_LOCALES).exists("en_US.UTF-8/LC_PAPER") &&
                   QDir(TEST_LOCALES).exists("fr_FR.UTF-8/LC_PAPER");
        qputenv("LOCPATH", TEST_LOCALES);
#endif
    }
    void init() {
        ui::seam::clear();
        // No default printer names a paper unless a test says so.
        report::paper_seam::set_default_printer_paper(QPageSize());
    }
    void cleanupTestCase() {
        report::paper_seam::set_default_printer_paper(std::nullopt);
    }

    // The paper of a locale's country, for a locale the C library does not
    // have: Letter where it is the norm, A4 elsewhere.
    void paper_of_the_country_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("France") << "fr_FR" << int(QPageSize::A4);
        QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4);
        QTest::newRow("United Kingdom") << "en_GB" << int(QPageSize::A4);
        QTest::newRow("Peru") << "es_PE" << int(QPageSize::A4);
        QTest::newRow("no country") << "C" << int(QPageSize::A4);
        QTest::newRow("United States") << "en_US" << int(QPageSize::Letter);
        QTest::newRow("Canada, French") << "fr_CA" << int(QPageSize::Letter);
        QTest::newRow("Mexico") << "es_MX" << int(QPageSize::Letter);
        QTest::newRow("Chile") << "es_CL" << int(QPageSize::Letter);
        QTest::newRow("Philippines") << "fil_PH" << int(QPageSize::Letter);
    }
    void paper_of_the_country() {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        QCOMPARE(int(report::country_paper(QLocale(locale)).id()), paper);
    }

    // The C library's paper of the LC_PAPER category, ranked as it ranks
    // the variables; a locale it does not have gives its country's paper.
    void paper_of_lc_paper_data() {
        QTest::addColumn<QString>("lc_all");
        QTest::addColumn<QString>("lc_paper");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("paper");
        QTest::newRow("English interface, French formats")
            << ""
            << "fr_FR.UTF-8"
            << "en_US.UTF-8" << true << int(QPageSize::A4);
        QTest::newRow("British interface, American paper")
            << ""
            << "en_US.UTF-8"
            << "en_GB.UTF-8" << true << int(QPageSize::Letter);
        QTest::newRow("C, American paper") << ""
                                           << "en_US.UTF-8"
                                           << "C" << true << int(QPageSize::Letter);
        QTest::newRow("LC_ALL over LC_PAPER") << "fr_FR.UTF-8"
                                              << "en_US.UTF-8"
                                              << "en_US.UTF-8" << true << int(QPageSize::A4);
        QTest::newRow("LANG alone, American") << ""
                                              << ""
                                              << "en_US.UTF-8" << true << int(QPageSize::Letter);
        QTest::newRow("LANG alone, French") << ""
                                            << ""
                                            << "fr_FR.UTF-8" << true << int(QPageSize::A4);
        QTest::newRow("nothing set: C") << ""
                                        << ""
                                        << "" << true << int(QPageSize::A4);
        QTest::newRow("paper locale missing, Letter country")
            << ""
            << "es_MX.UTF-8"
            << "fr_FR.UTF-8" << false << int(QPageSize::Letter);
        QTest::newRow("paper locale missing, A4 country")
            << ""
            << "de_DE.UTF-8"
            << "en_US.UTF-8" << false << int(QPageSize::A4);
        QTest::newRow("LC_ALL missing, over an installed LC_PAPER")
            << "en_CA.UTF-8"
            << "fr_FR.UTF-8"
            << "fr_FR.UTF-8" << false << int(QPageSize::Letter);
    }
    void paper_of_lc_paper() {
        QFETCH(QString, lc_all);
        QFETCH(QString, lc_paper);
        QFETCH(QString, lang);
        QFETCH(bool, installed);
        QFETCH(int, paper);
        if (!locales_)
            QSKIP(no_locales);
        const LocaleVariables variables(lc_all, lc_paper, lang);
        QCOMPARE(report::locale_paper().isValid(), installed);
        if (installed)
            QCOMPARE(int(report::locale_paper().id()), paper);
        QCOMPARE(int(report::system_paper().id()), paper);
    }

    // A report is laid out, shown, offered to print and saved as PDF on the
    // paper of LC_PAPER, in either language.
    void report_on_the_paper_of_lc_paper_data() {
        QTest::addColumn<QString>("lc_paper");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("paper");
        QTest::newRow("English interface, French paper, English report")
            << "fr_FR.UTF-8"
            << "en_US.UTF-8" << false << int(QPageSize::A4);
        QTest::newRow("French interface, American paper, French report")
            << "en_US.UTF-8"
            << "fr_FR.UTF-8" << true << int(QPageSize::Letter);
        QTest::newRow("C, American paper, English report")
            << "en_US.UTF-8"
            << "C" << false << int(QPageSize::Letter);
    }
    void report_on_the_paper_of_lc_paper() {
        QFETCH(QString, lc_paper);
        QFETCH(QString, lang);
        QFETCH(bool, french);
        QFETCH(int, paper);
        if (!locales_)
            QSKIP(no_locales);
        const LocaleVariables variables("", lc_paper, lang);
        report_on(QPageSize::PageSizeId(paper), french, QTest::currentDataTag());
    }

    // The default printer's own paper comes first, whatever the locale; a
    // printer that names none leaves the choice to the locale.
    void paper_of_the_default_printer_data() {
        QTest::addColumn<QPageSize>("printer");
        QTest::addColumn<QString>("lc_all");
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("paper");
        QTest::newRow("Legal printer, French locale")
            << QPageSize(QPageSize::Legal) << "fr_FR.UTF-8" << true << int(QPageSize::Legal);
        QTest::newRow("A5 printer, American locale")
            << QPageSize(QPageSize::A5) << "en_US.UTF-8" << false << int(QPageSize::A5);
        QTest::newRow("printer naming no paper, American locale")
            << QPageSize() << "en_US.UTF-8" << false << int(QPageSize::Letter);
    }
    void paper_of_the_default_printer() {
        QFETCH(QPageSize, printer);
        QFETCH(QString, lc_all);
        QFETCH(bool, french);
        QFETCH(int, paper);
        // en_US is Letter by its country too: no locale needs to be made.
        const LocaleVariables variables(lc_all, "", "");
        report::paper_seam::set_default_printer_paper(printer);
        QCOMPARE(int(report::system_paper().id()), paper);
        report_on(QPageSize::PageSizeId(paper), french, QTest::currentDataTag());
    }

    // Other paper chosen in the print dialog: the report is laid out on it
    // for the printer, on screen, and in the PDF saved afterwards.
    void paper_chosen_to_print_lays_the_report_out_again() {
        const LocaleVariables variables("fr_FR.UTF-8", "", "");
        QString html;
        for (int i = 1; i <= 150; ++i)
            html += QString("<p>Line %1</p>").arg(i);
        report::ReportWindow window("T", html, true, 0);
        const qreal a4_height = window.pages().area().height();
        const int a4_canvas = window.view->canvas()->height();
        const QString printed = dir_.filePath("legal-printed.pdf");
        ui::seam::set_next_modal([printed](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
            dialog->accept();
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(printed);
            dialog->printer()->setPageSize(QPageSize(QPageSize::Legal));
        });
        QVERIFY(window.print());
        QCOMPARE(window.pages().page_layout().pageSize().id(), QPageSize::Legal);
        QVERIFY(window.pages().area().height() > a4_height + 200);
        QVERIFY(window.view->canvas()->height() != a4_canvas);
        QCOMPARE(QAccessible::queryAccessibleInterface(window.view->canvas())
                     ->child(0)
                     ->text(QAccessible::Name),
                 QString("Page 1 de %1").arg(window.pages().page_count()));
        QVERIFY(same_paper(pdf_paper(printed), QPageSize::Legal));
        QCOMPARE(pdf_pages(printed).size(), window.pages().page_count());
        const QString saved = dir_.filePath("legal-saved.pdf");
        QVERIFY(window.write_pdf(saved));
        QVERIFY(same_paper(pdf_paper(saved), QPageSize::Legal));
        QCOMPARE(pdf_pages(saved), pdf_pages(printed));
    }
};

QTEST_MAIN(TestReportPaper)
#include "test_report_paper.moc"
