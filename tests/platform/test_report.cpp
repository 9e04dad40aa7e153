/*
 * Tests the report chain end to end against a small fixture database. render_layout turns a
 * layout's {{...}} placeholders into HTML from the database tables and from named texts.
 * ReportPages and ReportWindow break that HTML into pages with bands and page numbers, and
 * write_pdf or print produce a PDF that the report_pdf helpers read back as text. ReportViewer is
 * driven like a control: its properties are set and then setAction(1) is called, while
 * report::seam records each open and ui::seam stands in for message boxes, file dialogs and print
 * dialogs. The connection and recording are set once for the whole run, and both seams are cleared
 * before every test so each test sees only its own records.
 */
#include "platform/report/page_view.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_viewer.h"
#include "platform/report/report_window.h"
#include "platform/system/clock.h"
#include "platform/ui/dialogs.h"
#include "tests/platform/report_pdf.h"
#include "tests/support/fixture_database.h"
#include "tests/support/wait_limit.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

using namespace report_pdf;

// Layouts render the work tables; the viewer opens them, prints them and
// saves them as PDF.
class TestReport : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FixtureDatabase> db_;
    // Holds the written layouts and every PDF; the folder and its files go when the test object is
    // destroyed.
    QTemporaryDir dir_;

    // Writes a layout as UTF-8 under dir_ and returns its full path, for setReportFileName or for
    // the file checks.
    QString write_layout(const QString& name, const QString& text) {
        QFile f(dir_.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return f.fileName();
    }

private slots:
    // Builds the tables the layouts read. r_cost has two rows with 14-digit date stamps, one NULL
    // cm, and a c3 holding text in one row and a double in the other. empty_t has no rows, and
    // many gets the numbers 1 to 150 from a recursive query.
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
        // The viewer's connection is set statically, so every ReportViewer made by these tests
        // reads this database. Recording makes setAction record its result instead of showing a
        // window.
        report::ReportViewer::set_connection(&db_->connection());
        report::seam::set_recording(true);
    }
    // Cleared before each test so that checks such as opened().size() == 1 and last_shown() refer
    // to that test alone.
    void init() {
        ui::seam::clear();
        report::seam::clear();
    }
    void cleanupTestCase() {
        // Detaches the static connection and stops recording at the end of the run.
        report::ReportViewer::set_connection(nullptr);
        report::seam::set_recording(false);
    }

    void placeholders_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("html");
        // Rows and columns count from zero: r_cost[1].1 is fg of the second row, which is 30.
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
        // A column range sums the row's cells: 10 + 5 = 15 on the first row, and 30 alone on the
        // second, where cm is NULL.
        QTest::newRow("row sum") << "{{r_cost[0].1-2}}"
                                 << "15";
        // Inside #each, #row gives the 1-based row number and .n reads a cell of the current row.
        QTest::newRow("each with row sums")
            << "{{#each r_cost}}<tr>{{#row}}:{{.0|stamp}}={{.1-2}}</tr>{{/each}}"
            << "<tr>1:2024-01-02 08:00:00=15</tr><tr>2:2023-12-31 15:30:00=30</tr>";
        // A row range is zero-based and inclusive: rows 3 to 5 of many hold 4, 5 and 6.
        QTest::newRow("each over a row range") << "{{#each many[3-5]}}{{.0}},{{/each}}"
                                               << "4,5,6,";
        QTest::newRow("range past the end") << "{{#each r_cost[1-9]}}{{.1}};{{/each}}"
                                            << "30;";
        // by 0 sorts the rows on the date column, so the 2023 row comes first and is numbered 1.
        QTest::newRow("each in the order of a column")
            << "{{#each r_cost by 0}}{{#row}}:{{.1}};{{/each}}"
            << "1:30;2:10;";
        QTest::newRow("each on an empty table") << "a{{#each empty_t}}x{{/each}}b"
                                                << "ab";
        // The sum of fg is 10 + 30 = 40. avg over .1-2 averages the row sums, (15 + 30) / 2 =
        // 22.5, shown with two decimals by fixed:2.
        QTest::newRow("sum, avg, count") << "{{sum r_cost.1}} {{avg r_cost.1-2|fixed:2}} "
                                            "{{count r_cost}}"
                                         << "40 22.50 2";
        QTest::newRow("avg of no row is empty") << "[{{avg empty_t.0}}]"
                                                << "[]";
        QTest::newRow("min and max by text") << "{{min r_cost.0|stamp}} / {{max r_cost.0|stamp}}"
                                             << "2023-12-31 15:30:00 / 2024-01-02 08:00:00";
        // 2.5 goes to 2, the even neighbour, not to 3.
        QTest::newRow("int rounds half to even") << "{{r_cost[1].3|int}}"
                                                 << "2";
        // Four opening braces stand for two literal ones.
        QTest::newRow("literal braces") << "{{{{x}}"
                                        << "{{x}}";
        QTest::newRow("table names ignore case") << "{{R_COST[0].1}}"
                                                 << "10";
        QTest::newRow("named text, escaped") << "[{{text filters}}]"
                                             << "[Course: A&lt;B]";
        QTest::newRow("named text not passed") << "[{{text other}}]"
                                               << "[]";
        // percent rounds and adds the sign: 2.5 gives 2%, the text 66.6 gives 67%, and a text
        // already ending in % keeps its value.
        QTest::newRow("percent, whole, from any share text")
            << "{{r_cost[1].3|percent}} {{text share|percent}} {{text full|percent}}"
            << "2% 67% 100%";
        // nonzero blanks a formatted value only when it is zero, so 66.6 still shows.
        QTest::newRow("blank for zero only")
            << "[{{text zero|int nonzero}}][{{text share|fixed:1 nonzero}}]"
            << "[][66.6]";
        // words collapses the run of spaces before the comma and drops the trailing one.
        QTest::newRow("words: no blank before a comma") << "{{text course|words}}"
                                                        << "L'Ermitage, OR";
    }
    void placeholders() {
        QFETCH(QString, layout);
        QFETCH(QString, html);
        const QHash<QString, QString> texts{{"filters", "Course: A<B"},
                                            {"share", " 66.6"},
                                            {"full", " 100%"},
                                            {"zero", " 0"},
                                            {"course", "L'Ermitage           , OR "}};
        // The named texts serve {{text name}}; their leading spaces exercise the formats that read
        // numbers from text.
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
        // A column range running from 2 down to 1 is refused rather than summed.
        QTest::newRow("backwards range") << "{{r_cost[0].2-1}}"
                                         << "backwards";
    }
    void broken_layouts() {
        QFETCH(QString, layout);
        QFETCH(QString, message);
        try {
            report::render_layout(layout, db_->connection());
            // Reached only if render_layout returned, so a layout that renders fails the row.
            QFAIL("no error");
        } catch (const report::LayoutError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    // Action 1 opens the named layout in the language of its file name; a
    // missing or broken one gives a message in that language and opens nothing.
    void action_opens_or_explains_data() {
        // An empty file or _en means no file is written: the path names a layout that does not
        // exist, in French or in English according to the _en suffix.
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
        // Layouts that render nothing visible count as empty: blanks, &nbsp;, empty tags, a
        // comment, a comment left open, or an each over the empty table. A head left open still
        // opens, because its text renders.
        QTest::newRow("empty, French") << "empty.rpt"
                                       << " \n"
                                       << false << "est vide";
        QTest::newRow("empty, English") << "empty_en.rpt"
                                        << "" << false << "is empty";
        QTest::newRow("body that renders nothing, English")
            << "hollow_en.rpt"
            << "<html><head><title>Costs</title></head><body>\n{{#each empty_t}}<p>{{.0}}</p>"
               "{{/each}}\n</body></html>"
            << false << "is empty";
        QTest::newRow("body of blanks and empty tags, French")
            << "hollow.rpt"
            << "<body style=\"font-size: "
               "9pt\"><p>&nbsp;</p><table><tr><td></td></tr></table></body>"
            << false << "est vide";
        QTest::newRow("body of a comment only, English")
            << "remark_en.rpt"
            << "<html><head><title>Costs</title></head><body>\n<!-- {{count r_cost}} rounds "
               "-->\n</body></html>"
            << false << "is empty";
        QTest::newRow("declaration and comment left open, French")
            << "remark.rpt"
            << "<!DOCTYPE html><body><p> </p><!-- to do: <p>{{count r_cost}}</p></body>" << false
            << "est vide";
        QTest::newRow("head left open, English")
            << "open_head_en.rpt"
            << "<html><head><title>Costs</title><body><p>{{count r_cost}} rounds</p></body></html>"
            << true << "";
        QTest::newRow("head left open without a body, French")
            << "open_head.rpt"
            << "<head><title>Coûts</title><p>{{count r_cost}} rondes</p>" << true << "";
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
        // State 2 and zoom 75 are only passed through: the test checks that the record carries
        // them, whether the layout opened or not.
        viewer.setWindowState(2);
        viewer.setPageZoom(75);
        viewer.setAction(1);
        QCOMPARE(viewer.opened(), opens);
        // One record is made for each setAction(1), whether or not the layout opened.
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QCOMPARE(r.window_title, QString("Teebook International Inc."));
        QCOMPARE(r.report_file_name, path);
        QCOMPARE(r.window_state, 2);
        QCOMPARE(r.page_zoom, 75);
        if (opens) {
            QVERIFY(ui::seam::shown().isEmpty());
            QVERIFY(r.error.isEmpty());
            QVERIFY(r.html.contains("<p>"));
        } else {
            QVERIFY2(ui::seam::last_shown().contains(shown), qPrintable(ui::seam::last_shown()));
            // On failure the recorded error is the exact message shown, and it is shown with the
            // critical icon.
            QCOMPARE(r.error, ui::seam::last_shown());
            QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        }
    }

    // Outside the recording stand-in, Action 1 shows the report window with
    // the title, the state and the texts of the layout's language.
    void action_shows_the_report_window() {
        // With recording off, setAction(1) shows the window through ui::seam's modal hook, so the
        // callback checks the window while it is up.
        report::seam::set_recording(false);
        const QString path = write_layout("shown_en.rpt", "<p>Sum {{sum r_cost.1}}</p>");
        report::ReportViewer viewer;
        viewer.setWindowTitle("Teebook International Inc.");
        viewer.setReportFileName(path);
        viewer.setWindowState(2);
        bool seen = false;
        // The hook receives the modal widget. It must be a ReportWindow carrying the viewer's
        // title, maximized for state 2, showing the rendered sum 40, with the English caption on
        // the print button.
        ui::seam::set_next_modal([&seen](QWidget* w) {
            auto* window = qobject_cast<report::ReportWindow*>(w);
            QVERIFY(window);
            seen = true;
            QCOMPARE(window->windowTitle(), QString("Teebook International Inc."));
            QVERIFY(window->windowState() & Qt::WindowMaximized);
            QVERIFY(window->pages().plain_text().contains("Sum 40"));
            QCOMPARE(window->printButton->text(), QString("&Print..."));
        });
        viewer.setAction(1);
        // Recording is switched on again right after the action, for the tests that follow.
        report::seam::set_recording(true);
        QVERIFY(seen);
        QVERIFY(viewer.opened());
        viewer.close_report();
    }

    // Long reports break across pages, and the column captions of a <thead>
    // come again at the top of every page of the PDF.
    void pdf_repeats_captions_on_every_page() {
        // 150 lines under a one-row thead make a report of several pages.
        const QString html =
            report::render_layout("<h1>Many</h1><table><thead><tr><th>Caption</th></tr></thead>"
                                  "{{#each many}}<tr><td>Line {{.0}}</td></tr>{{/each}}</table>",
                                  db_->connection());
        report::ReportWindow window("T", html, false, 0);
        const QString pdf = dir_.filePath("many.pdf");
        QVERIFY(window.write_pdf(pdf));
        // pdf_text separates pages with form feeds. Blank pages are skipped in the check below,
        // and every other page must show the caption.
        const QStringList pages = pdf_text(pdf).split('\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (const QString& page : pages)
            if (!page.trimmed().isEmpty())
                QVERIFY2(page.contains("Caption"), qPrintable(page.left(200)));
        // The last line shows that the body was not cut short.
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
            // Captions alternate between Totaux and Retour, and each one is noted as a word that
            // must be found whole.
            const QString caption = c % 2 ? "Retour" : "Totaux";
            html += "<th>" + caption + "</th>";
            words << caption;
        }
        html += "</tr><tr>";
        // Every third cell is a date (column 0 gives 2026-12-01, column 3 gives 2026-12-04), and
        // the others are numbers with two decimals (column 1 gives 1000.25 + 1111 = 2111.25).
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
        // The PDF text is split on any whitespace, so a cell broken across two lines would come
        // out as two pieces and miss its word.
        const QStringList read =
            pdf_text(pdf).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString& word : words)
            QVERIFY2(read.contains(word), qPrintable(word + " in " + read.join(' ')));
    }

    // Every printed page, saved as PDF or printed, carries the report's title
    // and range above, the date printed and its number among the pages below.
    void pages_carry_title_range_number_and_date_data() {
        // french picks the language of the page bands; printed sends the pages through the print
        // dialog instead of write_pdf.
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("printed");
        QTest::newRow("PDF, French") << true << false;
        QTest::newRow("PDF, English") << false << false;
        QTest::newRow("printed, English") << false << true;
    }
    void pages_carry_title_range_number_and_date() {
        QFETCH(bool, french);
        QFETCH(bool, printed);
        // A fixed clock makes the printed date 2026-03-04; it is released right after the output
        // is written.
        clock_seam::set_fixed(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        // The title element and the range meta tag feed the band above each page; the range comes
        // from the min and max stamps of r_cost.
        const QString html = report::render_layout(
            "<html><head><title>Cost Statistics</title><meta name=\"range\" content=\"From "
            "{{min r_cost.0|stamp}} to {{max r_cost.0|stamp}}\"></head><body><table><thead><tr>"
            "<th>Caption</th></tr></thead>{{#each many}}<tr><td>Line {{.0}}</td></tr>{{/each}}"
            "</table></body></html>",
            db_->connection());
        report::ReportWindow window("T", html, french, 0);
        const QString pdf = dir_.filePath(QString("band%1%2.pdf").arg(french).arg(printed));
        if (printed) {
            // The dialog is accepted and its printer redirected to a PDF file, so the printed
            // pages can be read back.
            ui::seam::set_next_modal([pdf](QWidget* w) {
                auto* dialog = qobject_cast<QPrintDialog*>(w);
                dialog->accept();
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
            });
            QVERIFY(window.print());
        } else {
            QVERIFY(window.write_pdf(pdf));
        }
        clock_seam::set_fixed(std::nullopt);
        const QStringList pages = pdf_pages(pdf);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        // The file must have as many pages as the window reports having laid out.
        QCOMPARE(pages.size(), window.pages().page_count());
        const QString number = french ? "Page %1 de %2" : "Page %1 of %2";
        const QString date = french ? "Imprimé le 2026-03-04" : "Printed 2026-03-04";
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages.at(i);
            for (const QString& part :
                 {QString("Cost Statistics"),
                  QString("From 2023-12-31 15:30:00 to 2024-01-02 08:00:00"),
                  number.arg(i + 1).arg(pages.size()), date, QString("Caption")})
                QVERIFY2(page.contains(part),
                         qPrintable(part + " on page " + QString::number(i + 1)));
        }
    }

    // A table's totals never go onto the last page with one line or alone:
    // whatever the number of lines, the last page carries several lines, the
    // totals and what follows them, and no line is lost or doubled.
    void totals_keep_lines_with_them() {
        // pages_of renders the first lines rows of many (rows 0 to lines - 1), then two total rows
        // and a paragraph, and returns the page texts of the PDF.
        auto pages_of = [&](int lines) {
            const QString html = report::render_layout(
                QString("<table border=\"1\"><thead><tr><th>Caption</th></tr></thead>"
                        "{{#each many[0-%1]}}<tr><td>Line {{.0}}</td></tr>{{/each}}"
                        "<tr><td>Totals</td></tr><tr><td>Average</td></tr></table>"
                        "<p>Grand total</p>")
                    .arg(lines - 1),
                db_->connection());
            report::ReportWindow window("T", html, false, 0);
            const QString pdf = dir_.filePath(QString("totals%1.pdf").arg(lines));
            window.write_pdf(pdf);
            return pdf_pages(pdf);
        };
        static const QRegularExpression line("Line \\d+");
        // The number of lines on the first page of the 150-line report gives the size of a full
        // page.
        const int per_page = int(pages_of(150).first().count(line));
        QVERIFY(per_page > 10);
        bool continued = false;
        // From three lines below a full page to two above, so the totals fall both within the
        // first page and just past it.
        for (int lines = per_page - 3; lines <= per_page + 2; ++lines) {
            const QStringList pages = pages_of(lines);
            const QString& last = pages.last();
            const QString which = QString::number(lines) + " lines";
            QVERIFY2(pages.size() <= 2, qPrintable(which));
            QVERIFY2(last.contains("Totals") && last.contains("Average") &&
                         last.contains("Grand total"),
                     qPrintable(which));
            QVERIFY2(last.count(line) >= 3, qPrintable(which + ": " + last));
            // Every line appears exactly once across the pages, none lost and none repeated.
            QCOMPARE(pages.join("").count(line), lines);
            continued = continued || pages.size() == 2;
        }
        // At least one count must have run onto a second page, or the rule was never put to the
        // test.
        QVERIFY(continued);
    }

    // A column is as wide as its widest text as the font shapes it, figures
    // and dates (added up character by character) as well as words.
    void columns_as_wide_as_their_texts_data() {
        // The texts mix digits, a minus sign, a percent sign, kerned capitals and bold, each to be
        // measured as the font lays it out.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("date") << "2024-05-01 10:30:00" << false;
        QTest::newRow("negative decimal") << "-1234.75" << false;
        QTest::newRow("share, bold") << "17%" << true;
        QTest::newRow("kerned words") << "AVA Tee, WAVE" << false;
        QTest::newRow("figures in words") << "Par 72: 1/4" << true;
    }
    void columns_as_wide_as_their_texts() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        const QString cell = bold ? "<b>" + text + "</b>" : text;
        // The pages are built directly with a fixed date and Letter size; cellpadding 0 and nowrap
        // leave the cell exactly as wide as its one line of text.
        const report::ReportPages pages(
            "<html><body style=\"font-family: 'DejaVu Sans'; font-size: 8pt;\">"
            "<table cellpadding=\"0\"><tr><td style=\"white-space: nowrap\">" +
                cell + "</td></tr><tr><td>1</td></tr></table></body></html>",
            false, QDate(2026, 1, 5), QPageSize(QPageSize::Letter));
        QFont font("DejaVu Sans");
        font.setPointSizeF(8);
        font.setBold(bold);
        // The items of the first page are searched for the cell holding the text.
        const QList<report::PageItem> items = pages.page_items(0);
        const auto shown = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item.kind == report::PageItem::Cell && item.text == text;
        });
        QVERIFY(shown != items.end());
        // The width must equal exactly the font's advance for the whole string at 8pt, in bold
        // when the row says so.
        QCOMPARE_EQ(shown->rect.width(), QFontMetricsF(font).horizontalAdvance(text));
    }

    // The zoom scales the whole page on screen (page zoom, then Ctrl and the
    // wheel); the PDF is the same at every zoom.
    void zoom_scales_the_view_not_the_paper() {
        const QString html = "<html><head><title>Putts</title></head><body style=\"font-size: "
                             "9pt\"><h2>Putt Statistics</h2><table border=\"1\"><tr><td>Rated "
                             "average</td><td>1.96</td></tr></table></body></html>";
        // Two windows show the same report at 100 and 75 percent; the canvas of the second must be
        // three quarters the size of the first, within 2 pixels.
        report::ReportWindow plain("T", html, false, 100);
        report::ReportWindow zoomed("T", html, false, 75);
        QCOMPARE(zoomed.view->zoom(), 0.75);
        QVERIFY(qAbs(zoomed.view->canvas()->width() - 0.75 * plain.view->canvas()->width()) <= 2);
        QVERIFY(qAbs(zoomed.view->canvas()->height() - 0.75 * plain.view->canvas()->height()) <= 2);

        // A Ctrl wheel turn of -240, two notches down, zooms out from 0.75 to below 0.7.
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(zoomed.view->viewport(), &wheel);
        QVERIFY(zoomed.view->zoom() < 0.7);
        QVERIFY(zoomed.view->canvas()->width() < 0.7 * plain.view->canvas()->width());

        // boxes writes the PDF and reads its word boxes with pdftotext -bbox, keeping only what
        // follows <body>, so that the words and their positions are what gets compared.
        auto boxes = [&](const report::ReportWindow& window, const QString& name) {
            const QString pdf = dir_.filePath(name);
            window.write_pdf(pdf);
            QProcess p;
            p.start("pdftotext", {"-bbox", pdf, "-"});
            p.waitForFinished(testsupport::wait_limit_ms);
            return QString::fromUtf8(p.readAllStandardOutput()).section("<body>", 1);
        };
        const QString at_100 = boxes(plain, "zoom100.pdf");
        QVERIFY(at_100.contains("Putt"));
        // Equal boxes at both zooms show that the zoom never reaches the paper.
        QCOMPARE(boxes(zoomed, "zoomed.pdf"), at_100);
    }

    // Save as PDF asks for the file through the dialog seam; cancelling writes
    // nothing; an unwritable place gives a message.
    void save_pdf_through_the_file_dialog() {
        // Made with French texts, so the error message checked below is in French.
        report::ReportWindow window("T", "<p>Total 42</p>", true, 100);
        const QString pdf = dir_.filePath("saved.pdf");
        // set_next_text answers the file dialog with this path; an empty answer stands for Cancel.
        ui::seam::set_next_text(pdf);
        QVERIFY(window.save_pdf());
        QVERIFY(pdf_text(pdf).contains("Total 42"));

        ui::seam::set_next_text(QString());
        QVERIFY(!window.save_pdf());

        // A folder that does not exist cannot be written, so saving fails and shows a message.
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

        // A rejected dialog makes print return false.
        ui::seam::set_next_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QVERIFY(!window.print());
    }

    // Ctrl++ and Ctrl+- (the platform's zoom keys, and the keyboard's own
    // XF86ZoomIn and XF86ZoomOut) zoom in and out from anywhere in the window;
    // Ctrl+0 comes back to the report's own zoom.
    void zoom_keys_data() {
        // Each key sequence comes with whether it must zoom in.
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("in");
        QTest::newRow("Ctrl++") << QKeySequence(Qt::CTRL | Qt::Key_Plus) << true;
        QTest::newRow("Ctrl+-") << QKeySequence(Qt::CTRL | Qt::Key_Minus) << false;
        QTest::newRow("zoom in key") << QKeySequence(QKeySequence::ZoomIn) << true;
        QTest::newRow("zoom out key") << QKeySequence(QKeySequence::ZoomOut) << false;
        QTest::newRow("XF86ZoomIn") << QKeySequence(Qt::Key_ZoomIn) << true;
        QTest::newRow("XF86ZoomOut") << QKeySequence(Qt::Key_ZoomOut) << false;
    }
    void zoom_keys() {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, in);
        report::ReportWindow window("T", "<h2>Putt Statistics</h2><p>1.96</p>", false, 75);
        // Shown and made active so that the shortcuts reach the window.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, testsupport::wait_limit_ms));
        // Pressed as a keyboard sends them (QTest::keySequence knows no
        // XF86 key).
        const auto press = [&keys](QWidget* widget) {
            // Sends every key of the sequence, with its modifiers, as a click of that key.
            for (int i = 0; i < keys.count(); ++i)
                QTest::sendKeyEvent(QTest::Click, widget, keys[i].key(), QString(),
                                    keys[i].keyboardModifiers());
        };
        // Pressed first on the print button, so the shortcut is shown to work from a child widget.
        // From 0.75, one step in passes 0.8 and one step out falls below 0.7.
        press(window.printButton);
        const qreal zoomed = window.view->zoom();
        QVERIFY2(in ? zoomed > 0.8 : zoomed < 0.7, qPrintable(QString::number(zoomed)));
        // Pressed again on the window itself, the zoom moves on in the same direction.
        press(&window);
        QVERIFY(in ? window.view->zoom() > zoomed : window.view->zoom() < zoomed);
        // Ctrl+0 returns to the 75 given at construction.
        QTest::keySequence(window.view, QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(window.view->zoom(), 0.75);
    }

    // The wheel zooms around the point under the pointer: what was under it
    // stays under it.
    void wheel_zooms_around_the_pointer_data() {
        // Positive deltas zoom in: 240 is two notches in, and -120 one notch out.
        QTest::addColumn<int>("delta");
        QTest::newRow("in") << 240;
        QTest::newRow("out") << -120;
    }
    void wheel_zooms_around_the_pointer() {
        QFETCH(int, delta);
        const QString html =
            report::render_layout("{{#each many}}<p>Line {{.0}}</p>{{/each}}", db_->connection());
        // At 150 percent, and scrolled halfway down and a third across, the point under the
        // pointer lies well inside the page.
        report::ReportWindow window("T", html, false, 150);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::wait_limit_ms));
        report::PageView* view = window.view;
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 3);
        const QPointF pointer(view->viewport()->width() * 0.7, view->viewport()->height() * 0.6);
        // Turns the pointer's viewport position into page coordinates by subtracting the canvas
        // position and then dividing by the zoom. With zoom 1.5 and the canvas at (-300, -1000), a
        // pointer at (630, 420) is page point (620, 946.67).
        auto under_pointer = [&] {
            return (pointer - QPointF(view->canvas()->pos())) / view->zoom();
        };
        const QPointF before = under_pointer();
        QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY(delta > 0 ? view->zoom() > 1.5 : view->zoom() < 1.5);
        const QPointF after = under_pointer();
        // After the zoom, the same page point must still lie under the pointer, within one page
        // unit.
        QVERIFY2(qAbs(after.x() - before.x()) <= 1 && qAbs(after.y() - before.y()) <= 1,
                 qPrintable(QString("(%1, %2) moved to (%3, %4)")
                                .arg(before.x())
                                .arg(before.y())
                                .arg(after.x())
                                .arg(after.y())));
    }
};

// QTEST_MAIN makes a full application, which the windows, dialogs and key events here need.
QTEST_MAIN(TestReport)
#include "test_report.moc"
