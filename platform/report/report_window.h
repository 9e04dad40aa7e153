#pragma once
#include <QDialog>
#include <QPageLayout>

class QPagedPaintDevice;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace report {

// The window that shows a rendered report, with Print (the print dialog),
// Save as PDF (a file dialog) and Close. Its texts follow the report's
// language. A layout holding <meta name="orientation" content="landscape">
// prints and saves in landscape, any other in portrait, on letter paper.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(const QString& title, const QString& html, bool french, int page_zoom,
                 QWidget* parent = nullptr);

    QTextBrowser* view = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Print: the print dialog (through the dialog seam), then the report on
    // the printer chosen. False when the golfer cancels.
    bool print();
    // Save as PDF: asks for a file (through the dialog seam) and writes it;
    // a file that cannot be written gives a message. False when cancelled
    // or failed.
    bool save_pdf();
    // Writes the report as PDF into path; false when the file cannot be made.
    bool write_pdf(const QString& path) const;

private:
    void paint_pages(QPagedPaintDevice& device) const;
    QPageLayout::Orientation orientation() const;

    bool french_;
    bool landscape_;
};

} // namespace report
