#pragma once
#include "platform/pdb/pdb_value.h"

#include <QString>
#include <map>
#include <memory>

// The PDB-writing component: builds a Palm OS database with one table in
// memory and writes it as a whole when it is closed. The file goes to a
// temporary file beside the target and is renamed over it only once
// complete, so a database that fails or is discarded leaves no file behind.
//
// The table's name and schema text are kept in the appInfo block: the name,
// a NUL, the schema text, a NUL (Windows-1252). Records are numbered with
// unique IDs 1, 2, 3, ... in the order they are written.
namespace pdb {

using Handle = qint32; // 0: no database

class PDBLib {
public:
    // The one instance of the run, made on first use and never released.
    static PDBLib& instance();

    // Starts the database that close_database() writes to name + ".PDB".
    // Returns 0 when that file cannot be created (a missing or read-only
    // folder, an invalid name).
    Handle create_database(const QString& name, qint32 type, qint32 creator);
    // Declares the database's table; its fields are numbered from 0 in
    // schema order (see pdb_fields.h for the schema text).
    void create_table(Handle db, const QString& table_name, const QString& schema);
    // Makes a new, empty current record (attributes 0).
    void new_record(Handle db);
    quint8 read_record_attributes(Handle db);
    void write_record_attributes(Handle db, quint8 attributes);
    // Stores a value in a field of the current record, converted to the
    // field's type; "Overflow" or "Type mismatch" when it cannot be held.
    void set_field(Handle db, qint32 field, const Value& value);
    // The same with the bytes of a value already encoded for the field's
    // type (pdb_fields.h), for callers that convert values themselves.
    void set_field_bytes(Handle db, qint32 field, const char* bytes, qsizetype size);
    // Adds the current record to the table.
    void write_record(Handle db);
    // Writes the file and forgets the handle. On failure nothing is left at
    // the target path and the error says why.
    void close_database(Handle db);
    // Forgets the handle without writing anything.
    void discard_database(Handle db);

    // Every operation but create_database throws PdbError on failure.

private:
    PDBLib() = default;
    struct Database;
    Database& database(Handle db);
    // The database, when it has a current record and such a field.
    Database& field_target(Handle db, qint32 field);

    std::map<Handle, std::unique_ptr<Database>> databases_;
    Handle next_handle_ = 1;
};

} // namespace pdb
