// The cost report of 1,000 and 10,000 rounds shown (the layout rendered and
// laid out on its pages, the first page painted, as the window opens on it)
// beside every row's cells made into texts and the first page of them drawn
// straight into an image with QPainter; and saved as PDF beside the same
// cells drawn straight onto every PDF page. Goals: each at most 3 times its
// straight drawing; 10 times the rounds at most 11 times the time; at 10,000
// rounds shown within 2 s and saved within 4 s.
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
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <optional>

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

struct Figures {
    bench::Times shown, pdf, painted, straight;
};

Figures run(data::Connection& connection, const QString& layout, const QString& dir) {
    std::unique_ptr<report::ReportWindow> window;
    auto show = [&] {
        return bench::cpu_time([&] {
            const QString html = report::render_layout(layout, connection, {{"filters", "All"}});
            window = std::make_unique<report::ReportWindow>("Teebook International Inc.", html,
                                                            false, 100);
            QImage first(816, 1056, QImage::Format_RGB32);
            QPainter painter(&first);
            window->pages().paint_page(painter, 0);
        });
    };
    Figures f;
    auto shown_and_painted = bench::measure_in_turns(
        show, [&] { return bench::cpu_time([&] { draw_straight(connection, QString()); }); });
    f.shown = shown_and_painted.first;
    f.painted = shown_and_painted.second;
    auto saved_and_straight = bench::measure_in_turns(
        [&] { return bench::cpu_time([&] { window->write_pdf(dir + "/r.pdf"); }); },
        [&] { return bench::cpu_time([&] { draw_straight(connection, dir + "/s.pdf"); }); });
    f.pdf = saved_and_straight.first;
    f.straight = saved_and_straight.second;
    std::printf("  %d pages\n", window->pages().page_count());
    return f;
}

} // namespace

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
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
        bench::print_side("cells drawn on PDF pages", f.straight);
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
