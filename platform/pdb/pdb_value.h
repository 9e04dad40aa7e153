#pragma once
#include "platform/system/app_error.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <variant>

// The values a PDB table's fields take, and the failure every PDB operation
// reports.
namespace pdb {

// A fixed-point number with four decimals, held as value * 10000.
struct Currency {
    qint64 scaled = 0;
    friend bool operator==(Currency, Currency) = default;
};

// The dynamically typed value handed to PDBLib::set_field. The index order
// is part of the interface only through std::holds_alternative.
using Value =
    std::variant<bool, quint8, qint16, qint32, float, double, Currency, QDateTime, QString>;

// The field types a schema text can name, with their words.
enum class FieldType { Boolean, Byte, Integer, Long, Float, Double, Currency, Date, String };

// "boolean", "byte", ..., "string".
QString schema_word(FieldType type);

// A failing PDB operation; description() is the text shown to the user.
class PdbError : public sys::Error {
public:
    using sys::Error::Error;
};

} // namespace pdb
