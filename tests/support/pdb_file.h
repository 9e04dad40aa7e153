#pragma once
// Reads back a PDB file as the export writes it, on its own (none of the
// writer's code): header numbers, the appInfo block (table name and schema
// text) and the records, decoded field by field.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

struct PdbFile {
    QByteArray bytes;

    explicit PdbFile(const QString& path);
    quint32 u32(int offset) const;
    quint16 u16(int offset) const;
    int count() const { return u16(76); }
    quint32 type() const { return u32(60); }
    quint32 creator() const { return u32(64); }
    quint8 attributes(int i) const { return quint8(bytes[78 + 8 * i + 4]); }
    quint32 data_start(int i) const;
    QByteArray app_info() const;
    QByteArray record(int i) const;
    // The appInfo block is the table name and the schema text, each ended by a NUL.
    QString table_name() const;
    QString schema() const;
    // Record i's fields in schema order: bool, int, double (float and
    // currency too), QDateTime (UTC) or QString.
    QVariantList values(int i) const;
};

} // namespace testsupport
