/*
 * Keeps each open database's in-memory image under an integer handle and writes it out in one
 * piece on close. The expected order of calls is create_database, create_table once, then
 * new_record, field setters and write_record for each record, then close_database or
 * discard_database. Field bytes wait per field until write_record lays them out in schema order,
 * filling unset fields with empty_field. Every lookup goes through database(), so an unknown or
 * closed handle throws.
 */
#include "platform/pdb/pdb_lib.h"

#include "platform/pdb/pdb_fields.h"
#include "platform/pdb/pdb_format.h"
#include "platform/system/clock.h"
#include "platform/text/windows1252.h"

#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace pdb {

struct PDBLib::Database {
    QString path;
    std::unique_ptr<QSaveFile> file;
    PdbImage image;
    bool has_table = false;
    QList<SchemaField> fields;
    // The current record: its attributes and the bytes of each field set.
    // The field buffers are reused from record to record.
    std::optional<PdbRecord> current;
    std::vector<QByteArray> current_fields;
    // Cleared by new_record, because current_fields still holds the previous record's bytes.
    std::vector<bool> field_set;
    QByteArray assembled;
};

PDBLib& PDBLib::instance() {
    static PDBLib* lib = new PDBLib; // lives for the whole run
    return *lib;
}

PDBLib::Database& PDBLib::database(Handle db) {
    auto it = databases_.find(db);
    if (it == databases_.end())
        throw PdbError(QStringLiteral("Invalid database handle %1.").arg(db));
    return *it->second;
}

Handle PDBLib::create_database(const QString& name, qint32 type, qint32 creator) {
    auto d = std::make_unique<Database>();
    d->path = name + QStringLiteral(".PDB");
    d->file = std::make_unique<QSaveFile>(d->path);
    // On failure the save file and d are destroyed here, and no handle number is used up.
    if (name.isEmpty() || !d->file->open(QIODevice::WriteOnly))
        return 0;
    // Only the last path component goes into the header name.
    d->image.name = QFileInfo(name).fileName();
    d->image.type = static_cast<quint32>(type);
    d->image.creator = static_cast<quint32>(creator);
    const Handle handle = next_handle_++;
    databases_[handle] = std::move(d);
    return handle;
}

void PDBLib::create_table(Handle db, const QString& table_name, const QString& schema) {
    Database& d = database(db);
    if (d.has_table)
        throw PdbError(QStringLiteral("The database already holds a table."));
    d.fields = parse_schema(schema);
    d.has_table = true;
    d.image.app_info = text::to_windows1252(table_name) + QByteArray(1, '\0') +
                       text::to_windows1252(schema) + QByteArray(1, '\0');
}

void PDBLib::new_record(Handle db) {
    Database& d = database(db);
    if (!d.has_table)
        throw PdbError(QStringLiteral("The database has no table."));
    d.current = PdbRecord{};
    // resize keeps the existing buffers and their capacity. A current record that was never
    // written is dropped.
    d.current_fields.resize(size_t(d.fields.size()));
    d.field_set.assign(size_t(d.fields.size()), false);
}

static PdbRecord& current_record(std::optional<PdbRecord>& current) {
    if (!current)
        throw PdbError(QStringLiteral("There is no current record."));
    return *current;
}

quint8 PDBLib::read_record_attributes(Handle db) {
    return current_record(database(db).current).attributes;
}

void PDBLib::write_record_attributes(Handle db, quint8 attributes) {
    current_record(database(db).current).attributes = attributes;
}

PDBLib::Database& PDBLib::field_target(Handle db, qint32 field) {
    Database& d = database(db);
    current_record(d.current);
    // The current-record check comes first, so a bad field number with no current record reports
    // the missing record.
    if (field < 0 || field >= d.fields.size())
        throw PdbError(QStringLiteral("Invalid field number %1.").arg(field));
    return d;
}

void PDBLib::set_field(Handle db, qint32 field, const Value& value) {
    Database& d = field_target(db, field);
    const QByteArray bytes = encode_field(d.fields[field].type, value);
    set_field_bytes(db, field, bytes.constData(), bytes.size());
}

void PDBLib::set_field_bytes(Handle db, qint32 field, const char* bytes, qsizetype size) {
    Database& d = field_target(db, field);
    QByteArray& target = d.current_fields[size_t(field)];
    // resize(0) keeps the buffer's capacity for reuse.
    target.resize(0);
    target.append(bytes, size);
    d.field_set[size_t(field)] = true;
}

void PDBLib::write_record(Handle db) {
    Database& d = database(db);
    PdbRecord& record = current_record(d.current);
    // This check runs before assembly, so a full table throws without touching the current record.
    if (d.image.records.size() >= max_records)
        throw PdbError(
            QStringLiteral("The database cannot hold more than %1 records.").arg(max_records));
    QByteArray& data = d.assembled;
    data.resize(0);
    for (qsizetype i = 0; i < d.fields.size(); ++i) {
        if (d.field_set[size_t(i)])
            data += d.current_fields[size_t(i)];
        else
            data += empty_field(d.fields[i].type);
    }
    // A record that is too large throws and stays current, so its fields can be set again and
    // rewritten.
    if (data.size() > max_record_size)
        throw PdbError(QStringLiteral("A record of %1 bytes is larger than the %2 bytes a "
                                      "handheld record can hold")
                           .arg(data.size())
                           .arg(max_record_size));
    // The bytes are copied, so assembled can be reused for the next record.
    record.data = QByteArray(data.constData(), data.size());
    // IDs follow the count: the third record written gets 3.
    record.unique_id = static_cast<quint32>(d.image.records.size() + 1);
    d.image.records.append(record);
    // After this, new_record must be called before setting fields again.
    d.current.reset();
}

void PDBLib::close_database(Handle db) {
    Database& d = database(db);
    // Ownership moves out first, so the handle is forgotten even if writing throws; owned keeps d
    // alive until return. A QSaveFile destroyed without commit discards its temporary file.
    std::unique_ptr<Database> owned = std::move(databases_[db]);
    databases_.erase(db);
    // A clock outside the Palm range stores 0 for both dates.
    const quint32 now = palm_seconds(clock_seam::now()).value_or(0);
    d.image.creation_date = now;
    d.image.modification_date = now;
    d.image.unique_id_seed = static_cast<quint32>(d.image.records.size() + 1);
    const QByteArray bytes = to_bytes(d.image);
    if (d.file->write(bytes) != bytes.size() || !d.file->commit())
        throw PdbError(QStringLiteral("Could not write %1: %2").arg(d.path, d.file->errorString()));
}

void PDBLib::discard_database(Handle db) {
    database(db).file->cancelWriting();
    databases_.erase(db);
}

} // namespace pdb
