/*
 * Maps data-access type codes onto PDB field types in one switch. The schema word and the module
 * type name are both derived from that mapping, so all three answers agree on which codes are
 * known.
 */
#include "conduit-config/core/mdlExportTypes.h"

std::optional<pdb::FieldType> PdbFieldType(qint16 type_code) {
    using pdb::FieldType;
    switch (type_code) {
    case dao_type::Boolean:
        return FieldType::Boolean;
    case dao_type::Byte:
        return FieldType::Byte;
    case dao_type::Integer:
        return FieldType::Integer;
    case dao_type::Long:
        return FieldType::Long;
    case dao_type::Single:
        return FieldType::Float;
    case dao_type::TimeStamp:
        return FieldType::Date;
    // Codes 7, 21 and 0 all map to the PDB Double, while Single (6) alone maps to Float.
    case dao_type::Double:
    case dao_type::Float:
    case dao_type::None:
        return FieldType::Double;
    case dao_type::Numeric:
    case dao_type::Decimal:
        return FieldType::Currency;
    case dao_type::Text:
    case dao_type::Memo:
    case dao_type::Char:
        return FieldType::String;
    // Currency, Date, Binary, LongBinary, GUID, BigInt, VarBinary, Time and any other code have no
    // PDB type.
    default:
        return std::nullopt;
    }
}

bool IsKnownType(qint16 type_code) {
    return PdbFieldType(type_code).has_value();
}

QString FieldSchemaWord(qint16 type_code) {
    std::optional<pdb::FieldType> type = PdbFieldType(type_code);
    return type ? pdb::schema_word(*type) : QString();
}

QString FieldModuleType(qint16 type_code) {
    std::optional<pdb::FieldType> type = PdbFieldType(type_code);
    if (!type)
        return {};
    switch (*type) {
    case pdb::FieldType::Boolean:
        return QStringLiteral("Boolean");
    case pdb::FieldType::Byte:
        return QStringLiteral("Byte");
    case pdb::FieldType::Integer:
        return QStringLiteral("Integer");
    case pdb::FieldType::Long:
        return QStringLiteral("Long");
    case pdb::FieldType::Float:
        return QStringLiteral("Single");
    case pdb::FieldType::Double:
        return QStringLiteral("Double");
    case pdb::FieldType::Currency:
        return QStringLiteral("Currency");
    case pdb::FieldType::Date:
        return QStringLiteral("Date");
    case pdb::FieldType::String:
        return QStringLiteral("String");
    }
    // Reached only if the enum held a value outside its named cases.
    return {};
}
