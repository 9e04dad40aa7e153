#include "platform/report/report_layout.h"
#include "platform/report/report_viewer.h"
#include "platform/report/report_window.h"
#include "platform/ui/dialogs.h"
#include "tests/support/fixture_database.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

// Layouts render the work tables; the viewer opens them, prints them and
// saves them as PDF.
class TestReport : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FixtureDatabase> db_;
    QTemporaryDir dir_;

    QString write_layout(const QString& name, const QString& text) {
        QFile f(dir_.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return f.fileName();
    }

    static QString pdf_text(const QString& path) {
        QProcess p;
        p.start("pdftotext", {"-layout", path, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase() {
        testsupport::use_test_seam();
        db_ = std::make_unique<testsupport::FixtureDatabase>(
            "Reports", "CREATE TABLE r_cost (date VARCHAR(14), fg INTEGER, cm INTEGER, c3);"
                       "INSERT INTO r_cost VALUES ('20240102080000', 10, 5, 'x<y');"
                       "INSERT INTO r_cost VALUES ('20231231153000', 30, NULL, 2.5);"
                       "CREATE TABLE empty_t (a INTEGER, b INTEGER);"
                       "CREATE TABLE many (n INTEGER);"
                       "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                       "WHERE i < 150) INSERT INTO many SELECT i FROM c;");
        report::ReportViewer::set_connection(&db_->connection());
        report::seam::set_recording(true);
    }
    void init() {
        ui::seam::clear();
        report::seam::clear();
    }
    void cleanupTestCase() {
        report::ReportViewer::set_connection(nullptr);
        report::seam::set_recording(false);
    }

    void placeholders_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("html");
        QTest::newRow("cell") << "<p>{{r_cost[1].1}}</p>"
                              << "<p>30</p>";
        QTest::newRow("cell, stamp") << "{{r_cost[0].0|stamp}}"
                                     << "2024-01-02 08:00:00";
        QTest::newRow("short key stamp") << "{{r_cost[0].0|stamp}}|{{ count empty_t }}"
                                         << "2024-01-02 08:00:00|0";
        QTest::newRow("null cell is empty") << "[{{r_cost[1].2}}]"
                                            << "[]";
        QTest::newRow("text escaped") << "{{r_cost[0].3}}"
                                      << "x&lt;y";
        QTest::newRow("double plain form") << "{{r_cost[1].3}}"
                                           << "2.5";
        QTest::newRow("row beyond the table is empty") << "[{{r_cost[7].1}}]"
                                                       << "[]";
        QTest::newRow("row sum") << "{{r_cost[0].1-2}}"
                                 << "15";
        QTest::newRow("each with row sums")
            << "{{#each r_cost}}<tr>{{#row}}:{{.0|stamp}}={{.1-2}}</tr>{{/each}}"
            << "<tr>1:2024-01-02 08:00:00=15</tr><tr>2:2023-12-31 15:30:00=30</tr>";
        QTest::newRow("each over a row range") << "{{#each many[3-5]}}{{.0}},{{/each}}"
                                               << "4,5,6,";
        QTest::newRow("range past the end") << "{{#each r_cost[1-9]}}{{.1}};{{/each}}"
                                            << "30;";
        QTest::newRow("each in the order of a column")
            << "{{#each r_cost by 0}}{{#row}}:{{.1}};{{/each}}"
            << "1:30;2:10;";
        QTest::newRow("each on an empty table") << "a{{#each empty_t}}x{{/each}}b"
                                                << "ab";
        QTest::newRow("sum, avg, count") << "{{sum r_cost.1}} {{avg r_cost.1-2|fixed:2}} "
                                            "{{count r_cost}}"
                                         << "40 22.50 2";
        QTest::newRow("avg of no row is empty") << "[{{avg empty_t.0}}]"
                                                << "[]";
        QTest::newRow("min and max by text") << "{{min r_cost.0|stamp}} / {{max r_cost.0|stamp}}"
                                             << "2023-12-31 15:30:00 / 2024-01-02 08:00:00";
        QTest::newRow("int rounds half to even") << "{{r_cost[1].3|int}}"
                                                 << "2";
        QTest::newRow("literal braces") << "{{{{x}}"
                                        << "{{x}}";
        QTest::newRow("table names ignore case") << "{{R_COST[0].1}}"
                                                 << "10";
        QTest::newRow("named text, escaped") << "[{{text filters}}]"
                                             << "[Course: A&lt;B]";
        QTest::newRow("named text not passed") << "[{{text other}}]"
                                               << "[]";
    }
    void placeholders() {
        QFETCH(QString, layout);
        QFETCH(QString, html);
        const QHash<QString, QString> texts{{"filters", "Course: A<B"}};
        QCOMPARE(report::render_layout(layout, db_->connection(), texts), html);
    }

    void broken_layouts_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown table") << "a\n{{nope[0].1}}"
                                       << "line 2";
        QTest::newRow("table name with a quote") << "{{sum x\"y.1}}"
                                                 << "unknown placeholder";
        QTest::newRow("column beyond the table") << "{{r_cost[0].9}}"
                                                 << "no column 9";
        QTest::newRow("unclosed") << "{{r_cost[0].1"
                                  << "without }}";
        QTest::newRow("each without end") << "{{#each r_cost}}x"
                                          << "without {{/each}}";
        QTest::newRow("end without each") << "{{/each}}"
                                          << "without {{#each}}";
        QTest::newRow("row cell outside each") << "{{.1}}"
                                               << "outside";
        QTest::newRow("nested each") << "{{#each r_cost}}{{#each many}}{{/each}}{{/each}}"
                                     << "do not nest";
        QTest::newRow("unknown format") << "{{r_cost[0].1|money}}"
                                        << "unknown format";
        QTest::newRow("backwards range") << "{{r_cost[0].2-1}}"
                                         << "backwards";
    }
    void broken_layouts() {
        QFETCH(QString, layout);
        QFETCH(QString, message);
        try {
            report::render_layout(layout, db_->connection());
            QFAIL("no error");
        } catch (const report::LayoutError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    // Action 1 opens the named layout in the language of its file name; a
    // missing or broken one gives a message in that language and opens nothing.
    void action_opens_or_explains_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("shown");
        QTest::newRow("French layout") << "ok.rpt"
                                       << "<p>{{count r_cost}}</p>" << true << "";
        QTest::newRow("English layout") << "ok_en.rpt"
                                        << "<p>{{sum r_cost.1}}</p>" << true << "";
        QTest::newRow("missing, French") << ""
                                         << "" << false << "Teebook ne trouve pas le rapport";
        QTest::newRow("missing, English") << "_en"
                                          << "" << false << "cannot find the report";
        QTest::newRow("broken, English") << "bad_en.rpt"
                                         << "{{nope[0].0}}" << false << "is broken: table nope";
    }
    void action_opens_or_explains() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QFETCH(QString, shown);
        QString path;
        if (file.isEmpty() || file == "_en")
            path = dir_.filePath("gone" + file + ".rpt");
        else
            path = write_layout(file, text);
        report::ReportViewer viewer;
        viewer.setWindowTitle("Teebook International Inc.");
        viewer.setReportFileName(path);
        viewer.setWindowState(2);
        viewer.setPageZoom(75);
        viewer.setAction(1);
        QCOMPARE(viewer.opened(), opens);
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QCOMPARE(r.window_title, QString("Teebook International Inc."));
        QCOMPARE(r.report_file_name, path);
        QCOMPARE(r.window_state, 2);
        QCOMPARE(r.page_zoom, 75);
        if (opens) {
            QVERIFY(ui::seam::shown().isEmpty());
            QVERIFY(r.html.startsWith("<p>"));
        } else {
            QVERIFY2(ui::seam::last_shown().contains(shown), qPrintable(ui::seam::last_shown()));
            QCOMPARE(r.error, ui::seam::last_shown());
            QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        }
    }

    // Outside the recording stand-in, Action 1 shows the report window with
    // the title, the state and the texts of the layout's language.
    void action_shows_the_report_window() {
        report::seam::set_recording(false);
        const QString path = write_layout("shown_en.rpt", "<p>Sum {{sum r_cost.1}}</p>");
        report::ReportViewer viewer;
        viewer.setWindowTitle("Teebook International Inc.");
        viewer.setReportFileName(path);
        viewer.setWindowState(2);
        bool seen = false;
        ui::seam::set_next_modal([&seen](QWidget* w) {
            auto* window = qobject_cast<report::ReportWindow*>(w);
            QVERIFY(window);
            seen = true;
            QCOMPARE(window->windowTitle(), QString("Teebook International Inc."));
            QVERIFY(window->windowState() & Qt::WindowMaximized);
            QVERIFY(window->view->toPlainText().contains("Sum 40"));
            QCOMPARE(window->printButton->text(), QString("&Print..."));
        });
        viewer.setAction(1);
        report::seam::set_recording(true);
        QVERIFY(seen);
        QVERIFY(viewer.opened());
        viewer.close_report();
    }

    // Long reports break across pages, and the column captions of a <thead>
    // come again at the top of every page of the PDF.
    void pdf_repeats_captions_on_every_page() {
        const QString html =
            report::render_layout("<h1>Many</h1><table><thead><tr><th>Caption</th></tr></thead>"
                                  "{{#each many}}<tr><td>Line {{.0}}</td></tr>{{/each}}</table>",
                                  db_->connection());
        report::ReportWindow window("T", html, false, 0);
        const QString pdf = dir_.filePath("many.pdf");
        QVERIFY(window.write_pdf(pdf));
        const QStringList pages = pdf_text(pdf).split('\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (const QString& page : pages)
            if (!page.trimmed().isEmpty())
                QVERIFY2(page.contains("Caption"), qPrintable(page.left(200)));
        QVERIFY(pdf_text(pdf).contains("Line 150"));
    }

    // A table too wide for a portrait page keeps its numbers, dates and
    // captions whole: the words of the PDF text are the words of the cells.
    void pdf_keeps_words_whole_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("style");
        QTest::newRow("fits once words stay whole") << 14 << "";
        QTest::newRow("wider than the page") << 30 << "";
        QTest::newRow("large font") << 20 << "font-size: 14pt";
    }
    void pdf_keeps_words_whole() {
        QFETCH(int, columns);
        QFETCH(QString, style);
        QString html = "<body style=\"" + style + "\"><table border=\"1\" width=\"100%\"><tr>";
        QStringList words;
        for (int c = 0; c < columns; ++c) {
            const QString caption = c % 2 ? "Retour" : "Totaux";
            html += "<th>" + caption + "</th>";
            words << caption;
        }
        html += "</tr><tr>";
        for (int c = 0; c < columns; ++c) {
            const QString value = c % 3 == 0
                                      ? QString("2026-12-%1").arg(c % 28 + 1, 2, 10, QChar('0'))
                                      : QString::number(1000.25 + 1111 * c, 'f', 2);
            html += "<td>" + value + "</td>";
            words << value;
        }
        html += "</tr></table></body>";
        report::ReportWindow window("T", html, false, 0);
        const QString pdf = dir_.filePath(QString("whole%1.pdf").arg(columns));
        QVERIFY(window.write_pdf(pdf));
        const QStringList read =
            pdf_text(pdf).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString& word : words)
            QVERIFY2(read.contains(word), qPrintable(word + " in " + read.join(' ')));
    }

    // Save as PDF asks for the file through the dialog seam; cancelling writes
    // nothing; an unwritable place gives a message.
    void save_pdf_through_the_file_dialog() {
        report::ReportWindow window("T", "<p>Total 42</p>", true, 100);
        const QString pdf = dir_.filePath("saved.pdf");
        ui::seam::set_next_text(pdf);
        QVERIFY(window.save_pdf());
        QVERIFY(pdf_text(pdf).contains("Total 42"));

        ui::seam::set_next_text(QString());
        QVERIFY(!window.save_pdf());

        ui::seam::set_next_text(dir_.filePath("no/such/folder/x.pdf"));
        QVERIFY(!window.save_pdf());
        QVERIFY(ui::seam::last_shown().startsWith("Impossible d'écrire le fichier"));
    }

    // Print shows the print dialog through the seam and prints on the printer
    // chosen there; a cancelled dialog prints nothing.
    void print_through_the_print_dialog() {
        report::ReportWindow window("T", "<p>Printed 7</p>", false, 0);
        const QString out = dir_.filePath("printed.pdf");
        ui::seam::set_next_modal([out](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            QVERIFY(dialog);
            // Offscreen there is no printer: the one chosen prints to a file.
            dialog->accept();
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(out);
        });
        QVERIFY(window.print());
        QVERIFY(pdf_text(out).contains("Printed 7"));

        ui::seam::set_next_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QVERIFY(!window.print());
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
