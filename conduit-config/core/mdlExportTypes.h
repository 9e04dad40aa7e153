#pragma once
#include "platform/pdb/pdb_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace data {
class Connection;
}

// One field of a table to export: its name, its data-access type code and
// its description (empty when the data source gives none).
struct tFieldDef {
    QString Name;
    qint16 Type = 0;
    QString Description;
};

// The parameters of one table export, filled by the auto-files page.
struct tExportParams {
    bool DbOpen = false;      // a data source is open
    bool TableChosen = false; // SelectSQL gives the table's rows
    QString DSN;
    QString PDBPath;   // folder + file name + ".PDB" (see SetExportPaths)
    QString BASPath;   // folder + file name + ".BAS"
    QString TableName; // in the data source, and of the table inside the PDB
    QString CreatorID;
    QString TypeID;
    qint32 FieldCount = 0;                  // FieldDefs.size()
    qint32 RecordCount = 0;                 // at opening; then the number of records exported
    QList<tFieldDef> FieldDefs;             // in field order; element 0 is the first field
    data::Connection* Connection = nullptr; // the open data source; not owned
    QString SelectSQL;                      // the query whose rows are exported
};

// The data-access type codes (as the desktop database engine numbers them)
// that this utility meets.
namespace dao_type {
constexpr qint16 None = 0, Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6,
                 Double = 7, Date = 8, Binary = 9, Text = 10, LongBinary = 11, Memo = 12, GUID = 15,
                 BigInt = 16, VarBinary = 17, Char = 18, Numeric = 19, Decimal = 20, Float = 21,
                 Time = 22, TimeStamp = 23;
}

// The field type table: the PDB field type of a type code, nullopt for the
// codes the PDB cannot hold (such fields take no part in an export).
std::optional<pdb::FieldType> PdbFieldType(qint16 type_code);
bool IsKnownType(qint16 type_code);
// The word that follows a field's name in the schema text ("" when unknown).
QString FieldSchemaWord(qint16 type_code);
// The type name a generated code module gives a field ("" when unknown).
QString FieldModuleType(qint16 type_code);
