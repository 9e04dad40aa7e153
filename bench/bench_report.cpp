// The cost report of 1,000 and 10,000 rounds shown (the layout rendered and
// laid out on its pages, the first page painted, as the window opens on it)
// beside every row's cells made into texts and the first page of them drawn
// straight into an image with QPainter; and saved as PDF beside the same
// cells drawn straight onto every PDF page. A save is timed whole, as the
// golfer makes it: the report opened in a program of its own, then its Save
// as PDF button (the file dialog answered, every page laid out and painted
// into the file, the file closed) timed, the program's first save, with
// nothing of an earlier save at hand; the straight drawing likewise in a
// program of its own. The two take turns, best of five. Goals: each at most
// 3 times its straight drawing; 10 times the rounds at most 11 times the
// time; at 10,000 rounds shown within 2 s and saved within 4 s.
#include "bench/support/round_database.h"
#include "bench/support/timing.h"
#include "bench/support/window_bench.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_cost.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_window.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

QString read_layout() {
    QFile file(QStringLiteral(BIN_DIR "/r_cost3_en.rpt"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The plain way: the rows' cells as texts, drawn in fixed columns, a new
// page when one is full. Onto PDF pages (every page), or, as the report
// window shows it, every row's texts made and the first page painted into an
// image.
void draw_straight(data::Connection& connection, const QString& pdf_path) {
    const auto rows = connection.query(QStringLiteral("SELECT * FROM r_cost ORDER BY 1"));
    const QPageLayout page_layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const QSizeF area = page_layout.paintRectPixels(96).size();
    std::optional<QPdfWriter> writer;
    QImage first_page;
    QPainter painter;
    if (pdf_path.isEmpty()) {
        first_page = QImage(area.toSize(), QImage::Format_RGB32);
        first_page.fill(Qt::white);
        painter.begin(&first_page);
    } else {
        writer.emplace(pdf_path);
        writer->setResolution(96);
        writer->setPageLayout(page_layout);
        painter.begin(&*writer);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const qreal line = QFontMetricsF(font).lineSpacing() + 4;
    const qreal column = area.width() / 14;
    qreal y = 0;
    int page = 0;
    for (const auto& row : rows) {
        if (y + line > area.height()) {
            if (writer)
                writer->newPage();
            ++page;
            y = 0;
        }
        double total = 0;
        for (int c = 0; c < 14; ++c) {
            QString text;
            if (c == 0) {
                text = row.at(0).toString();
            } else if (c < 13) {
                total += row.at(c).toDouble();
                text = text::number_text(row.at(c).toDouble());
            } else {
                text = text::number_text(total);
            }
            if (page == 0 || writer)
                painter.drawText(QRectF(c * column, y, column, line),
                                 Qt::AlignRight | Qt::AlignVCenter, text);
        }
        y += line;
    }
}

// The report rendered from the layout and opened in its window, its first
// page painted, as the golfer first sees it.
std::unique_ptr<report::ReportWindow> open_report(data::Connection& connection,
                                                  const QString& layout) {
    const QString html = report::render_layout(layout, connection, {{"filters", "All"}});
    auto window =
        std::make_unique<report::ReportWindow>("Teebook International Inc.", html, false, 100);
    QImage first(816, 1056, QImage::Format_RGB32);
    QPainter painter(&first);
    window->pages().paint_page(painter, 0);
    return window;
}

// A program of its own for one side of the save (argv: "--save" or
// "--draw", then the PDF's path), on the data source of its parent: it prints
// the CPU and wall milliseconds of that one side.
int run_one_side(const char* side, const QString& pdf_path) {
    auto& connection = DataEnvironment1().Connection1;
    connection.open();
    bench::Sample took;
    if (std::strcmp(side, "--save") == 0) {
        const auto window = open_report(connection, read_layout());
        ui::seam::set_next_text(pdf_path);
        took = bench::cpu_time([&] { window->pdfButton->click(); });
        if (QFileInfo(pdf_path).size() == 0)
            return 1;
    } else {
        took = bench::cpu_time([&] { draw_straight(connection, pdf_path); });
    }
    std::printf("%f %f\n", took.cpu, took.wall);
    return 0;
}

// One side run in a program of its own: its figures.
bench::Sample one_side(const char* side, const QString& pdf_path) {
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {side, pdf_path});
    if (!program.waitForFinished(600000) || program.exitCode() != 0)
        throw std::runtime_error(std::string("the side ") + side +
                                 " failed: " + program.readAllStandardError().toStdString());
    const QList<QByteArray> figures = program.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

struct Figures {
    bench::Times shown, pdf, painted, straight;
};

Figures run(data::Connection& connection, const QString& layout, const QString& dir) {
    std::unique_ptr<report::ReportWindow> window;
    auto show = [&] { return bench::cpu_time([&] { window = open_report(connection, layout); }); };
    Figures f;
    auto shown_and_painted = bench::measure_in_turns(
        show, [&] { return bench::cpu_time([&] { draw_straight(connection, QString()); }); });
    f.shown = shown_and_painted.first;
    f.painted = shown_and_painted.second;
    std::printf("  %d pages\n", window->pages().page_count());
    window.reset();
    auto saved_and_straight =
        bench::measure_in_turns([&] { return one_side("--save", dir + "/r.pdf"); },
                                [&] { return one_side("--draw", dir + "/s.pdf"); });
    f.pdf = saved_and_straight.first;
    f.straight = saved_and_straight.second;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    if (argc == 3)
        return run_one_side(argv[1], QString::fromLocal8Bit(argv[2]));
    testsupport::TeeSyncDatabase db;
    bench_support::RoundDatabaseOptions options;
    options.rounds = 10000;
    options.detailed_shots = false;
    const auto rounds = bench_support::fill_round_database(db.database(), options);
    auto& connection = DataEnvironment1().Connection1;
    connection.open();
    const QString layout = read_layout();
    QTemporaryDir dir;

    Figures figures[2];
    const int sizes[2] = {1000, 10000};
    for (int i = 0; i < 2; ++i) {
        const int n = std::min<int>(sizes[i], int(rounds.keys.size()));
        stat_cost::fill_r_cost(
            connection,
            stat_cost::sql_cost(rounds.keys.first(), rounds.keys.at(n - 1), " ", " ", " "));
        std::printf("cost report of %d rounds (CPU time)\n", n);
        figures[i] = run(connection, layout, dir.path());
        const Figures& f = figures[i];
        bench::print_side("cells, first page drawn", f.painted);
        bench::print_side("report shown", f.shown);
        bench::print_side("cells drawn on PDF", f.straight);
        bench::print_side("report saved as PDF", f.pdf);
        bench::print_goal("shown / drawn", f.shown.min() / f.painted.min(), 3, "x");
        bench::print_goal("saved / drawn", f.pdf.min() / f.straight.min(), 3, "x");
    }
    std::printf("10,000 rounds beside 1,000\n");
    bench::print_goal("shown, time ratio", figures[1].shown.min() / figures[0].shown.min(), 11,
                      "x");
    bench::print_goal("saved, time ratio", figures[1].pdf.min() / figures[0].pdf.min(), 11, "x");
    bench::print_goal("shown at 10,000", figures[1].shown.min() / 1000, 2, " s");
    bench::print_goal("saved at 10,000", figures[1].pdf.min() / 1000, 4, " s");
    return 0;
}
