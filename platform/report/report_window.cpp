#include "platform/report/report_window.h"

#include "platform/ui/dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <memory>

namespace report {
namespace {

// Lines break between words only: a number, a date or a caption never splits
// across lines, however narrow its column.
void keep_words_whole(QTextDocument& document) {
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
}

} // namespace

ReportWindow::ReportWindow(const QString& title, const QString& html, bool french, int page_zoom,
                           QWidget* parent)
    : QDialog(parent, Qt::Window), french_(french),
      landscape_(
          html.contains(QLatin1String("<meta name=\"orientation\" content=\"landscape\">"))) {
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(title);
    setModal(true);
    resize(900, 700);
    view = new QTextBrowser(this);
    view->setObjectName(QStringLiteral("view"));
    keep_words_whole(*view->document());
    view->setHtml(html);
    if (page_zoom > 0 && page_zoom != 100)
        view->zoomIn(qRound(view->font().pointSizeF() * (page_zoom - 100) / 100.0));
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
}

void ReportWindow::paint_pages(QPagedPaintDevice& device) const {
    // A copy laid out on the printable area of the device's pages (at the
    // screen's 96 dots to the inch; print scales it), so the view is left as
    // it is and the page margins are the device's own. A table wider than
    // the page, its words kept whole, is laid out on a larger page of the
    // same shape, which print scales down to the paper.
    std::unique_ptr<QTextDocument> copy(view->document()->clone());
    keep_words_whole(*copy);
    const QSizeF page = device.pageLayout().paintRectPixels(96).size();
    copy->setPageSize(page);
    const qreal needed = copy->documentLayout()->documentSize().width();
    if (needed > page.width())
        copy->setPageSize(page * (needed / page.width()));
    copy->print(&device);
}

bool ReportWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageOrientation(orientation());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(french_ ? QStringLiteral("Imprimer le rapport")
                                  : QStringLiteral("Print Report"));
    ui::show_modal(&dialog);
    if (dialog.result() != QDialog::Accepted)
        return false;
    paint_pages(printer);
    return true;
}

bool ReportWindow::write_pdf(const QString& path) const {
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    QPdfWriter writer(path);
    writer.setTitle(windowTitle());
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageOrientation(orientation());
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    paint_pages(writer);
    return QFileInfo(path).size() > 0;
}

bool ReportWindow::save_pdf() {
    const QString path =
        ui::save_file_dialog(french_ ? QStringLiteral("Enregistrer le rapport en PDF")
                                     : QStringLiteral("Save Report as PDF"),
                             QString(), QStringLiteral("PDF (*.pdf)"), this);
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

QPageLayout::Orientation ReportWindow::orientation() const {
    return landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace report
