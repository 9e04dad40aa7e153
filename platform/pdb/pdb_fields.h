#pragma once
#include "platform/pdb/pdb_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How a table's fields are declared and stored inside a record.
//
// Schema text: entries "name word" joined by ", "; a name holds no blank (it
// may be empty) and the word is one of schema_word(). Fields are numbered
// from 0 in this order.
//
// Record layout: the fields in schema order, each as
//   boolean  1 byte (0 or 1)          float     4 bytes IEEE 754
//   byte     1 byte                   double    8 bytes IEEE 754
//   integer  2 bytes, signed          currency  8 bytes, signed, value * 10000
//   long     4 bytes, signed          date      4 bytes, seconds since 1904-01-01
//   string   Windows-1252 bytes and a terminating NUL
// all numbers big-endian. A field never set holds zero (the empty text).
namespace pdb {

struct SchemaField {
    QString name;
    FieldType type;
};

// Throws PdbError for an entry without a known word.
QList<SchemaField> parse_schema(const QString& schema);

// The bytes of a value stored in a field of the given type; throws PdbError
// ("Overflow", "Type mismatch") when the value cannot be held.
QByteArray encode_field(FieldType type, const Value& value);

// The bytes of a field that was never set.
QByteArray empty_field(FieldType type);

} // namespace pdb
