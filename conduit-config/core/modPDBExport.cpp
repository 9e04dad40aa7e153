#include "conduit-config/core/modPDBExport.h"

#include "conduit-config/core/mdlTypes.h"
#include "platform/data/recordset.h"
#include "platform/pdb/pdb_format.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace modPDBExport {
namespace {

const QString kTitle = QStringLiteral("Mobilux Synqora Configuration");

[[noreturn]] void raise(const QString& description) {
    throw std::runtime_error(description.toStdString());
}

QString description_of(const std::exception& e) {
    return QString::fromStdString(e.what());
}

// Lets the window repaint during a long export.
void yield_to_events() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Between records: often enough for a smooth window (every 10 ms), not after
// every record, which would cost more than the record itself.
void yield_between_records(QElapsedTimer& since_last) {
    if (since_last.elapsed() >= 10) {
        yield_to_events();
        since_last.restart();
    }
}

bool is_text(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

quint8 byte_of(const QVariant& v) {
    const double n = text::round_half_even(text::to_double(v));
    if (!(n >= 0 && n <= 255))
        throw text::ConversionError::overflow();
    return static_cast<quint8>(n);
}

float single_of(const QVariant& v) {
    const double n = text::to_double(v);
    if (std::isfinite(n) && std::fabs(n) > FLT_MAX)
        throw text::ConversionError::overflow();
    return static_cast<float>(n);
}

pdb::Currency currency_of(const QVariant& v) {
    constexpr qint64 max_whole = 922337203685477; // * 10000 still fits 64 bits
    if (text::is_integral_type(v)) {
        const bool negative = v.typeId() != QMetaType::ULongLong && v.toLongLong() < 0;
        if (negative ? v.toLongLong() < -max_whole : v.toULongLong() > quint64(max_whole))
            throw text::ConversionError::overflow();
        return {v.toLongLong() * 10000};
    }
    const double scaled = std::round(text::round_half_even(text::to_double(v), 4) * 10000.0);
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw text::ConversionError::overflow();
    return {static_cast<qint64>(scaled)};
}

// A stored date and time as wall-clock fields (held as UTC, so no time zone
// shifts or skips them): a date and time value, or a text
// "yyyy-MM-dd[( |T)HH:mm[:ss[.zzz]]]".
QDateTime date_of(const QVariant& v) {
    QDate date;
    QTime time(0, 0);
    if (v.typeId() == QMetaType::QDateTime) {
        date = v.toDateTime().date();
        time = v.toDateTime().time();
    } else if (v.typeId() == QMetaType::QDate) {
        date = v.toDate();
    } else if (is_text(v)) {
        const QString s = v.toString().trimmed();
        date = QDate::fromString(s.left(10), Qt::ISODate);
        if (s.size() > 10)
            time = (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T'))
                       ? QTime::fromString(s.mid(11), Qt::ISODateWithMs)
                       : QTime();
    }
    if (!date.isValid() || !time.isValid())
        throw text::ConversionError::type_mismatch();
    return QDateTime(date, time, Qt::UTC);
}

bool boolean_of(const QVariant& v) {
    if (is_text(v)) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return text::to_double(v) != 0;
}

QString text_of(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return text::number_text(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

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
    return QString(text).replace(QLatin1Char(' '), QLatin1Char('_'));
}

pdb::Value ExportValue(qint16 type_code, const QVariant& value) {
    const std::optional<pdb::FieldType> type = PdbFieldType(type_code);
    if (!type)
        throw text::ConversionError::type_mismatch();
    if (value.isNull())
        return null_value(*type);
    switch (*type) {
    case pdb::FieldType::Boolean:
        return boolean_of(value);
    case pdb::FieldType::Byte:
        return byte_of(value);
    case pdb::FieldType::Integer:
        return text::to_int16(value);
    case pdb::FieldType::Long:
        return text::to_int32(value);
    case pdb::FieldType::Float:
        return single_of(value);
    case pdb::FieldType::Double:
        return text::to_double(value);
    case pdb::FieldType::Currency:
        return currency_of(value);
    case pdb::FieldType::Date:
        return date_of(value);
    case pdb::FieldType::String:
        return text_of(value);
    }
    throw text::ConversionError::type_mismatch();
}

void CreatePDBTable(pdb::Handle& db, const tExportParams& params) {
    if (params.Recordset && params.Recordset->field_count() != params.FieldDefs.size())
        raise(QStringLiteral("The field list of table %1 does not match its recordset.")
                  .arg(params.TableName));
    const qsizetype dot = params.PDBPath.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? params.PDBPath : params.PDBPath.left(dot);
    const qint32 type = mdlTypes::CreatorIDToLong(params.TypeID);
    const qint32 creator = mdlTypes::CreatorIDToLong(params.CreatorID);
    db = pdb::PDBLib::instance().create_database(name, type, creator);
    if (db == 0)
        raise(QStringLiteral("Could not open ") + name + QStringLiteral(" for writing."));
    QString schema;
    for (const tFieldDef& f : params.FieldDefs) {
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
    data::Recordset& rs = *params.Recordset;
    int count = 0;
    QElapsedTimer since_yield;
    since_yield.start();
    while (!rs.eof() && count < MaxPDBRecords) {
        lib.new_record(db);
        lib.write_record_attributes(db, lib.read_record_attributes(db) | pdb::attribute_dirty);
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
                    raise(QStringLiteral("%1\r\nField %2 of record %3.")
                              .arg(description_of(e), def.Name, QString::number(count + 1)));
            }
            ++field;
        }
        try {
            lib.write_record(db);
        } catch (const std::exception& e) {
            raise(QStringLiteral("%1 (record %2).")
                      .arg(description_of(e), QString::number(count + 1)));
        }
        ++count;
        rs.move_next();
        yield_between_records(since_yield);
    }
    params.RecordCount = count;
    return !rs.eof();
}

bool ExportTableToPDB(tExportParams& params) {
    pdb::Handle db = 0;
    try {
        if (!params.DbOpen)
            raise(QStringLiteral("No Open Database"));
        if (!params.TableChosen)
            raise(QStringLiteral("No Valid Table Selected"));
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
        db = 0; // closing forgets the handle, whether it succeeds or not
        pdb::PDBLib::instance().close_database(closing);
        yield_to_events();
        if (cut)
            ui::message_box(
                QStringLiteral("Table %1 has more than %2 records: only the first %2 "
                               "were written to %3.")
                    .arg(params.TableName, QString::number(MaxPDBRecords), params.PDBPath),
                ui::Buttons::Ok, ui::Icon::Exclamation, kTitle);
        return true;
    } catch (const std::exception& e) {
        if (db != 0)
            pdb::PDBLib::instance().discard_database(db);
        ui::message_box(description_of(e), ui::Buttons::Ok, ui::Icon::Critical, kTitle);
        return false;
    }
}

} // namespace modPDBExport
