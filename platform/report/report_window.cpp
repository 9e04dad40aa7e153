/*
 * Hosts a report's pages in a modal top-level dialog with print, PDF and close buttons. It keeps
 * the rendered HTML, so a paint device whose printable area differs from the shown layout can get
 * a fresh ReportPages built from it. print() instead lays the shown pages out again on the paper
 * chosen in its dialog and tells the view. All painting happens at 96 dots to the inch, so one
 * layout pixel is one device unit.
 */
#include "platform/report/report_window.h"

#include "platform/report/page_view.h"
#include "platform/report/paper.h"
#include "platform/report/report_pages.h"
#include "platform/system/clock.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {
namespace {

// Pages are laid out and painted at 96 dots to the inch on every device, so
// that the paper shows what the screen shows at 100 %.
constexpr int page_resolution = 96;

} // namespace

ReportWindow::ReportWindow(const QString& title, const QString& html, bool french, int page_zoom,
                           QWidget* parent)
    : QDialog(parent, Qt::Window), html_(html), french_(french),
      pages_(std::make_unique<ReportPages>(html, french, clock_seam::today(), system_paper())) {
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(title);
    setModal(true);
    resize(900, 700);
    view = new PageView(*pages_, this);
    // page_zoom is a percent: 75 gives a starting zoom of 0.75, and 0 or less leaves the view's
    // own starting zoom.
    if (page_zoom > 0)
        view->set_starting_zoom(page_zoom / 100.0);
    printButton = new QPushButton(
        french ? QStringLiteral("&Imprimer...") : QStringLiteral("&Print..."), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    pdfButton = new QPushButton(french ? QStringLiteral("Enregistrer en &PDF...")
                                       : QStringLiteral("Save as &PDF..."),
                                this);
    pdfButton->setObjectName(QStringLiteral("pdfButton"));
    closeButton =
        new QPushButton(french ? QStringLiteral("&Fermer") : QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view);
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(pdfButton, &QPushButton::clicked, this, [this] { save_pdf(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The keys scroll and zoom the pages from the start, and a screen reader
    // starts on the report.
    view->setFocus();
}

ReportWindow::~ReportWindow() = default;

// Paints every page of the shown layout onto a paged device, unless the device's printable area
// differs by more than half a pixel in width or height. In that case a temporary layout is built
// from the same HTML on the same paper size, laid out on the device's area and painted, and the
// window's pages stay as they are. newPage() comes only between pages, since the device begins on
// its first page.
void ReportWindow::paint_pages(QPagedPaintDevice& device) const {
    // The pages shown are the pages printed; a device of another printable
    // size gets its own layout.
    const QSizeF area = device.pageLayout().paintRectPixels(page_resolution).size();
    std::unique_ptr<ReportPages> other;
    const ReportPages* pages = pages_.get();
    const QSizeF shown = pages_->area();
    if (qAbs(area.width() - shown.width()) > 0.5 || qAbs(area.height() - shown.height()) > 0.5) {
        other = std::make_unique<ReportPages>(html_, french_, clock_seam::today(),
                                              pages_->page_layout().pageSize());
        other->lay_out(area);
        pages = other.get();
    }
    QPainter painter(&device);
    for (int i = 0; i < pages->page_count(); ++i) {
        if (i > 0)
            device.newPage();
        pages->paint_page(painter, i);
    }
}

bool ReportWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(page_resolution);
    printer.setDocName(windowTitle());
    printer.setPageLayout(pages_->page_layout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(french_ ? QStringLiteral("Imprimer le rapport")
                                  : QStringLiteral("Print Report"));
    ui::show_modal(&dialog);
    if (dialog.result() != QDialog::Accepted)
        return false;
    // Set again after the dialog, so painting stays at 96 dpi whatever the dialog left on the
    // printer.
    printer.setResolution(page_resolution);
    // Other paper chosen in the dialog: the report is laid out on it, on
    // screen and in a later PDF as on the printer.
    const QPageLayout chosen = printer.pageLayout();
    // Laying the window's own pages out again keeps the screen, the printer and a later PDF in
    // step; the view is told because page count and sizes may change.
    if (!chosen.isEquivalentTo(pages_->page_layout())) {
        pages_->set_page_layout(chosen);
        view->pages_changed();
    }
    paint_pages(printer);
    return true;
}

// Opening the path for writing first turns an unwritable file into false, since the writer is not
// checked for errors here. The inner scope destroys the writer before the size check, and an empty
// file also counts as a failure.
bool ReportWindow::write_pdf(const QString& path) const {
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    {
        QPdfWriter writer(path);
        writer.setTitle(windowTitle());
        writer.setResolution(page_resolution);
        writer.setPageLayout(pages_->page_layout());
        paint_pages(writer);
    }
    return QFileInfo(path).size() > 0;
}

bool ReportWindow::save_pdf() {
    const QString path =
        ui::save_file_dialog(french_ ? QStringLiteral("Enregistrer le rapport en PDF")
                                     : QStringLiteral("Save Report as PDF"),
                             QString(), QStringLiteral("PDF (*.pdf)"), this);
    // An empty path means the dialog was cancelled, so no message is shown.
    if (path.isEmpty())
        return false;
    if (write_pdf(path))
        return true;
    ui::message_box((french_ ? QStringLiteral("Impossible d'écrire le fichier : ")
                             : QStringLiteral("The file cannot be written: ")) +
                        path,
                    ui::Buttons::Ok, ui::Icon::Critical);
    return false;
}

} // namespace report
