#pragma once
// Shared by the report tests: what a saved PDF reads back as.
#include "tests/support/wait_limit.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace report_pdf {

// The text of a PDF as pdftotext reads it, pages separated by form feeds.
inline QString pdf_text(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(testsupport::wait_limit_ms);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page (pdftotext ends the last with a page break).
inline QStringList pdf_pages(const QString& path) {
    QStringList pages = pdf_text(path).split('\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The paper of a PDF's first page, in points, as pdfinfo reads it.
inline QSizeF pdf_paper(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(testsupport::wait_limit_ms);
    static const QRegularExpression size("Page size:\\s+([\\d.]+) x ([\\d.]+) pts");
    const auto m = size.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

inline bool same_paper(const QSizeF& points, QPageSize::PageSizeId id) {
    const QSizeF expected = QPageSize(id).sizePoints();
    return qAbs(points.width() - expected.width()) < 1.5 &&
           qAbs(points.height() - expected.height()) < 1.5;
}

} // namespace report_pdf
