#pragma once
#include <QDialog>
#include <memory>

class QPagedPaintDevice;
class QPushButton;

namespace report {

class PageView;
class ReportPages;

// The window that shows a rendered report as its pages (platform/report/
// report_pages.h), with Print (the print dialog), Save as PDF (a file
// dialog) and Close. Its texts follow the report's language. The pages are
// laid out on the system's paper (platform/report/paper.h), and again on
// the paper chosen in the print dialog; the PDF is made on the paper the
// pages are laid out on. The zoom (page_zoom percent, then the zoom keys
// and Ctrl with the wheel) scales the pages on screen only.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(const QString& title, const QString& html, bool french, int page_zoom,
                 QWidget* parent = nullptr);
    ~ReportWindow() override;

    PageView* view = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;

    const ReportPages& pages() const { return *pages_; }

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

    QString html_;
    bool french_;
    std::unique_ptr<ReportPages> pages_;
};

} // namespace report
