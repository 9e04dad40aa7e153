/*
 * Exports one database table to a PDB file. ExportTableToPDB checks its inputs, removes any old
 * file and fills in default IDs. CreatePDBTable then makes the database and its table schema,
 * WritePDBRecords writes up to MaxPDBRecords rows through ExportValue, and the database is closed.
 * Every failure is raised as std::runtime_error carrying its message. The top level catches it,
 * discards a half-made database and shows the message.
 */
#include "conduit-config/modPDBExport.h"

#include "conduit-config/creator_id_packing.h"
#include "platform/data/recordset.h"
#include "platform/pdb/pdb_format.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace modPDBExport {
namespace {

const QString kTitle = QStringLiteral("Mobilux Synqora Configuration");

// Every error travels as std::runtime_error, so the single catch in ExportTableToPDB can show its
// text.
[[noreturn]] void raise(const QString& description) {
    throw std::runtime_error(description.toStdString());
}
[[noreturn]] void overflow() {
    raise(QStringLiteral("Overflow"));
}
[[noreturn]] void mismatch() {
    raise(QStringLiteral("Type mismatch"));
}

QString description_of(const std::exception& e) {
    return QString::fromStdString(e.what());
}

// Lets the window repaint during a long export.
void yield_to_events() {
    // Skipped when no application object exists, so these routines can also run without one.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool is_text(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// The char types count as integral, so they take the whole-number paths.
bool is_integral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The number a stored value stands for; True is -1 as in the desktop
// conversions, a text must be a number written with ".".
double number_of(const QVariant& v) {
    // True maps to -1, not 1. Text is parsed in the C locale after trimming, so " 3.5 " gives 3.5
    // while "3,5" is a type mismatch.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (is_integral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return v.toDouble();
    if (is_text(v)) {
        bool ok = false;
        const double n = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        if (ok)
            return n;
    }
    mismatch();
}

// A whole number within [low, high], rounded half to even.
qint64 whole_number(const QVariant& v, double low, double high) {
    // nearbyint rounds half to even under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4. For Byte, 255.5 rounds to 256 and fails the range check. NaN fails every comparison and
    // is reported as an overflow.
    const double n = std::nearbyint(number_of(v));
    if (!(n >= low && n <= high))
        overflow();
    return static_cast<qint64>(n);
}

pdb::Currency currency_of(const QVariant& v) {
    // Currency is fixed point with four decimals: 12 is stored as 120000.
    constexpr qint64 max_whole = 922337203685477; // * 10000 still fits 64 bits
    if (is_integral(v)) {
        // An unsigned 64-bit value is compared as unsigned, since reading it as signed could wrap
        // a huge value negative and let it pass the check.
        const bool negative = v.typeId() != QMetaType::ULongLong && v.toLongLong() < 0;
        if (negative ? v.toLongLong() < -max_whole : v.toULongLong() > quint64(max_whole))
            overflow();
        return {v.toLongLong() * 10000};
    }
    // Non-integers are scaled, then rounded: 1.23456 gives 12345.6, which rounds to 12346. The
    // strict bounds reject 2^63 and NaN.
    const double scaled = std::nearbyint(number_of(v) * 10000.0);
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
        overflow();
    return {static_cast<qint64>(scaled)};
}

QDateTime date_of(const QVariant& v) {
    QDateTime when;
    if (v.typeId() == QMetaType::QDateTime)
        when = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        when = v.toDate().startOfDay();
    else if (is_text(v)) {
        const QString s = v.toString().trimmed();
        // A space between date and time is turned into "T" so the text parses as ISO with optional
        // milliseconds. Text holding only a date falls back to midnight of that day.
        when = QDateTime::fromString(QString(s).replace(QLatin1Char(' '), QLatin1Char('T')),
                                     Qt::ISODateWithMs);
        if (!when.isValid())
            when = QDate::fromString(s, Qt::ISODate).startOfDay();
    }
    if (!when.isValid())
        mismatch();
    return when;
}

bool boolean_of(const QVariant& v) {
    if (is_text(v)) {
        // "true" and "FALSE" are accepted in any case. Any other text must be a number, where
        // nonzero means true; text such as "yes" is a type mismatch.
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return number_of(v) != 0;
}

QString text_of(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Written with 15 significant digits, so 0.1 comes out as "0.1" rather than a long binary
        // expansion.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

// Null stores false, 0.0, an empty string or, for every other type, a 16-bit zero.
pdb::Value null_value(pdb::FieldType type) {
    switch (type) {
    case pdb::FieldType::Boolean:
        return false;
    case pdb::FieldType::Float:
        return 0.0;
    case pdb::FieldType::String:
        return QString();
    default:
        return qint16(0);
    }
}

} // namespace

QString SpacesToUnderscores(const QString& text) {
    // For example, "Unit Price" becomes "Unit_Price", keeping schema names to a single word.
    return QString(text).replace(QLatin1Char(' '), QLatin1Char('_'));
}

pdb::Value ExportValue(qint16 type_code, const QVariant& value) {
    // An unknown type code is a mismatch even when the value is null, because the type is checked
    // first.
    const std::optional<pdb::FieldType> type = PdbFieldType(type_code);
    if (!type)
        mismatch();
    if (value.isNull())
        return null_value(*type);
    switch (*type) {
    case pdb::FieldType::Boolean:
        return boolean_of(value);
    case pdb::FieldType::Byte:
        return static_cast<quint8>(whole_number(value, 0, 255));
    case pdb::FieldType::Integer:
        return static_cast<qint16>(whole_number(value, -32768, 32767));
    case pdb::FieldType::Long:
        return static_cast<qint32>(whole_number(value, -2147483648.0, 2147483647.0));
    case pdb::FieldType::Float: {
        const double n = number_of(value);
        // Finite values beyond the float range overflow; infinities and NaN pass through
        // unchanged.
        if (std::isfinite(n) && std::fabs(n) > FLT_MAX)
            overflow();
        return static_cast<float>(n);
    }
    case pdb::FieldType::Double:
        return number_of(value);
    case pdb::FieldType::Currency:
        return currency_of(value);
    case pdb::FieldType::Date:
        return date_of(value);
    case pdb::FieldType::String:
        return text_of(value);
    }
    mismatch();
}

void CreatePDBTable(pdb::Handle& db, const tExportParams& params) {
    // The recordset's columns are read by position, so their count must equal the number of field
    // definitions.
    if (params.Recordset && params.Recordset->field_count() != params.FieldDefs.size())
        raise(QStringLiteral("The field list of table %1 does not match its recordset.")
                  .arg(params.TableName));
    const qsizetype dot = params.PDBPath.lastIndexOf(QLatin1Char('.'));
    // Drops the text after the last dot, so "orders.pdb" becomes "orders"; a path without a dot is
    // used as it is.
    const QString name = dot < 0 ? params.PDBPath : params.PDBPath.left(dot);
    const qint32 type = CreatorIDToLong(params.TypeID);
    const qint32 creator = CreatorIDToLong(params.CreatorID);
    db = pdb::PDBLib::instance().create_database(name, type, creator);
    // A handle of 0 means the database could not be created.
    if (db == 0)
        raise(QStringLiteral("Could not open ") + name + QStringLiteral(" for writing."));
    QString schema;
    for (const tFieldDef& f : params.FieldDefs) {
        // Fields of unknown type are left out, so the schema reads, for example, "ID long,
        // Unit_Price currency".
        if (!IsKnownType(f.Type))
            continue;
        if (!schema.isEmpty())
            schema += QStringLiteral(", ");
        schema += SpacesToUnderscores(f.Name) + QLatin1Char(' ') + FieldSchemaWord(f.Type);
    }
    pdb::PDBLib::instance().create_table(db, params.TableName, schema);
}

bool WritePDBRecords(pdb::Handle db, tExportParams& params) {
    pdb::PDBLib& lib = pdb::PDBLib::instance();
    // Requires a recordset; ExportTableToPDB calls this only when one is set.
    data::Recordset& rs = *params.Recordset;
    int count = 0;
    while (!rs.eof() && count < MaxPDBRecords) {
        lib.new_record(db);
        // Every new record is flagged dirty on top of its existing attributes.
        lib.write_record_attributes(db, lib.read_record_attributes(db) | pdb::attribute_dirty);
        // Counts only the exported fields so it matches the schema positions, while i keeps
        // indexing the recordset columns.
        qint32 field = 0;
        for (qsizetype i = 0; i < params.FieldDefs.size(); ++i) {
            const tFieldDef& def = params.FieldDefs[i];
            const std::optional<pdb::FieldType> type = PdbFieldType(def.Type);
            if (!type)
                continue;
            try {
                lib.set_field(db, field, ExportValue(def.Type, rs.field(static_cast<int>(i))));
            } catch (const std::exception& e) {
                // A text that cannot be read or stored leaves its field empty.
                if (*type != pdb::FieldType::String)
                    raise(QStringLiteral("%1 in field %2 of record %3.")
                              .arg(description_of(e), def.Name)
                              .arg(count + 1));
            }
            ++field;
        }
        lib.write_record(db);
        ++count;
        rs.move_next();
        yield_to_events();
    }
    params.RecordCount = count;
    // True when rows remain after the cap, that is, when the table was cut short.
    return !rs.eof();
}

bool ExportTableToPDB(tExportParams& params) {
    pdb::Handle db = 0;
    try {
        if (!params.DbOpen)
            raise(QStringLiteral("No Open Database"));
        if (!params.TableChosen)
            raise(QStringLiteral("No Valid Table Selected"));
        // Any earlier file at the path is removed first.
        QFile::remove(params.PDBPath);
        if (params.CreatorID.isEmpty())
            params.CreatorID = QStringLiteral("MXVM");
        if (params.TypeID.isEmpty())
            params.TypeID = QStringLiteral("DATA");
        yield_to_events();
        CreatePDBTable(db, params);
        bool cut = false;
        if (params.Recordset)
            cut = WritePDBRecords(db, params);
        const pdb::Handle closing = db;
        // Zeroed before closing so the catch below never discards a handle that has already been
        // closed.
        db = 0; // closing forgets the handle, whether it succeeds or not
        pdb::PDBLib::instance().close_database(closing);
        yield_to_events();
        if (cut)
            ui::message_box(QStringLiteral("Table %1 has more than %2 records: only the first %2 "
                                           "were written to %3.")
                                .arg(params.TableName)
                                .arg(MaxPDBRecords)
                                .arg(params.PDBPath),
                            ui::Buttons::Ok, ui::Icon::Exclamation, kTitle);
        return true;
    } catch (const std::exception& e) {
        // Only a database that was created and not yet closed is discarded.
        if (db != 0)
            pdb::PDBLib::instance().discard_database(db);
        ui::message_box(description_of(e), ui::Buttons::Ok, ui::Icon::Critical, kTitle);
        return false;
    }
}

} // namespace modPDBExport
