#pragma once
// The statements of a schema file (desktop/db/schema*.sql), comments left
// out, one SQL text each: for fixtures that make a database on a server.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace testsupport {

inline QStringList schema_statements(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QString text;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
        text += line.section("--", 0, 0) + '\n';
    QStringList out;
    for (const QString& s : text.split(QRegularExpression(";\\s*\\n")))
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

} // namespace testsupport
