#pragma once
#include "conduit-config/core/mdlExportTypes.h"
#include "platform/pdb/pdb_lib.h"

#include "platform/data/value_io.h"

#include <QVariant>

// Writes a table of a data source as a PDB file.
namespace modPDBExport {

// The most records one table's PDB takes; later rows are left out (and the
// user is told).
constexpr int MaxPDBRecords = 65534;

// Writes the table; True on success, False after the failure was shown.
// Sets an empty CreatorID to "MXVM" and an empty TypeID to "DATA", and
// RecordCount to the number of records written. A failed export leaves no
// file at PDBPath.
bool ExportTableToPDB(tExportParams& params);

// Creates the database and its table; the handle goes to `db`. Throws when
// the database cannot be created.
void CreatePDBTable(pdb::Handle& db, const tExportParams& params);

// Copies the rows of params.SelectSQL (at most MaxPDBRecords) in one
// forward-only pass, each value converted straight into the field's bytes,
// and sets RecordCount. Returns true when rows were left out at the limit.
bool WritePDBRecords(pdb::Handle db, tExportParams& params);

// Every blank becomes "_".
QString SpacesToUnderscores(const QString& text);

// The value handed to the PDB for a field of the given known type code:
// the stored value converted to the field's type (the type's null value for
// Null). Throws text::ConversionError ("Overflow", "Type mismatch").
pdb::Value ExportValue(qint16 type_code, const QVariant& value);
pdb::Value ExportValue(pdb::FieldType type, const QVariant& value);

// The bytes a fetched value takes in a field of that type: the same bytes as
// pdb::encode_field(type, ExportValue(type, value)), the common values
// converted and checked once without the detour. Throws as ExportValue and
// encode_field do.
void EncodeFieldValue(pdb::FieldType type, const data::FetchedValue& value, QByteArray& out);

// The file name (without extension) a table's files take: path separators,
// control characters and ".." replaced by "_", so the file stays in the
// chosen folder.
QString SafeFileBaseName(const QString& table_name);

// Sets PDBPath and BASPath to files named after TableName in `folder`.
void SetExportPaths(tExportParams& params, const QString& folder);

} // namespace modPDBExport
