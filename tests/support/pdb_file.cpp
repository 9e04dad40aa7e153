/*
 * Decodes a PDB file straight from its bytes. Each numbered header field is read big-endian at a
 * fixed offset. data_start() gives where the appInfo block and each record begin. values() splits
 * a record into typed fields by walking the schema text stored in the appInfo block.
 */
#include "tests/support/pdb_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace testsupport {

// A file that cannot be opened leaves bytes empty.
PdbFile::PdbFile(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
}

quint32 PdbFile::u32(int offset) const {
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

quint16 PdbFile::u16(int offset) const {
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

quint32 PdbFile::data_start(int i) const {
    // For i == count() this gives the file's size, so the last record runs to the end of the file.
    // For example, with count 2, record(1) spans from data_start(1) to bytes.size().
    return i < count() ? u32(78 + 8 * i) : quint32(bytes.size());
}

QByteArray PdbFile::app_info() const {
    const quint32 start = u32(52);
    // The block runs from the u32 at offset 52 up to the first record, or to the end of the file
    // when there are none.
    return bytes.mid(start, data_start(0) - start);
}

QByteArray PdbFile::record(int i) const {
    return bytes.mid(data_start(i), data_start(i + 1) - data_start(i));
}

QString PdbFile::table_name() const {
    return QString::fromLatin1(app_info().split('\0').value(0));
}

QString PdbFile::schema() const {
    return QString::fromLatin1(app_info().split('\0').value(1));
}

// Each schema entry is "name type", separated by ", "; its last word picks the width taken from
// the record. take() throws rather than read past the record's end.
QVariantList PdbFile::values(int i) const {
    const QByteArray r = record(i);
    const char* p = r.constData();
    const char* end = p + r.size();
    auto take = [&](int n) {
        if (end - p < n)
            throw std::runtime_error("record too short for its schema");
        const char* at = p;
        p += n;
        return at;
    };
    QStringDecoder cp1252("windows-1252");
    QVariantList out;
    for (const QString& entry : schema().split(", ", Qt::SkipEmptyParts)) {
        const QString word = entry.section(' ', -1);
        if (word == "boolean") {
            out << QVariant(*take(1) != 0);
        } else if (word == "byte") {
            out << int(quint8(*take(1)));
        } else if (word == "integer") {
            out << int(qFromBigEndian<qint16>(take(2)));
        } else if (word == "long") {
            out << int(qFromBigEndian<qint32>(take(4)));
        } else if (word == "float") {
            quint32 bits = qFromBigEndian<quint32>(take(4));
            float f;
            // The four bytes are copied bit for bit into a float, which keeps the stored IEEE
            // value.
            std::memcpy(&f, &bits, 4);
            out << double(f);
        } else if (word == "double") {
            quint64 bits = qFromBigEndian<quint64>(take(8));
            double d;
            std::memcpy(&d, &bits, 8);
            out << d;
        } else if (word == "currency") {
            // A signed 64-bit count of ten-thousandths: 12345 becomes 1.2345.
            out << double(qFromBigEndian<qint64>(take(8))) / 10000.0;
        } else if (word == "date") {
            const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
            out << epoch.addSecs(qint64(qFromBigEndian<quint32>(take(4))));
        } else if (word == "string") {
            // The text runs up to its NUL, bounded by the record's end; take(1) then consumes the
            // NUL and throws when there is none.
            const qsizetype n = qstrnlen(p, size_t(end - p));
            out << QString(cp1252(QByteArrayView(take(int(n)), n)));
            take(1);
        } else {
            throw std::runtime_error("unknown schema word " + word.toStdString());
        }
    }
    return out;
}

} // namespace testsupport
