/*
 * Writes a table of a data source as a PDB database. ExportTableToPDB checks the parameters,
 * removes any old file and fills in default type and creator codes. CreatePDBTable then creates
 * the database and a table whose schema lists the fields of known type, and WritePDBRecords
 * streams the rows of the SELECT through a forward-only reader, one new record per row.
 * EncodeFieldValue turns each value into field bytes: encode_directly handles the common cases,
 * and anything else goes to ExportValue and then pdb::encode_field. Both ways must give the same
 * bytes, so any change to rounding or range checks has to be made in both. Every failure is thrown
 * and caught once in ExportTableToPDB, which discards a half-written database and shows the
 * message.
 */
#include "conduit-config/core/modPDBExport.h"

#include "conduit-config/core/mdlTypes.h"
#include "platform/data/forward_reader.h"
#include "platform/pdb/pdb_fields.h"
#include "platform/pdb/pdb_format.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace modPDBExport {
namespace {

// Caption of both message boxes the export shows, the warning about left-out rows and the failure
// message.
const QString kTitle = QStringLiteral("Mobilux Synqora Configuration");

// Every failure becomes a std::runtime_error, so the single catch in ExportTableToPDB can discard
// the database and show the text.
[[noreturn]] void raise(const QString& description) {
    throw std::runtime_error(description.toStdString());
}

QString description_of(const std::exception& e) {
    return sys::description_of(e);
}

// Lets the window repaint during a long export.
void yield_to_events() {
    // The check lets the export run when no application object exists, in which case no events are
    // processed.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Between records: often enough for a smooth window (every 10 ms), not after
// every record, which would cost more than the record itself.
void yield_between_records(QElapsedTimer& since_last) {
    // elapsed() counts milliseconds since the last start or restart, so events run at most about
    // once per 10 ms, however fast records are written.
    if (since_last.elapsed() >= 10) {
        yield_to_events();
        since_last.restart();
    }
}

bool is_text(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Rounds half to even before the range check, so 2.5 gives 2, 255.4 gives 255, and 255.5 rounds to
// 256 and overflows. The negated test also rejects NaN.
quint8 byte_of(const QVariant& v) {
    const double n = text::round_half_even(text::to_double(v));
    if (!(n >= 0 && n <= 255))
        throw text::ConversionError::overflow();
    return static_cast<quint8>(n);
}

// Only finite values beyond the float range overflow; infinities and NaN pass through to the float
// unchanged.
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
    // std::round after the multiplication removes the binary error of the scaling, for example
    // 1.2346 * 10000 landing just below 12346.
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
    // Starts at midnight, so a date alone, or a text of just 10 characters, gives 00:00.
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
        // After the date part only a blank or 'T' may follow; any other separator leaves the time
        // invalid, and the check below throws a type mismatch.
        if (s.size() > 10)
            time = (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T'))
                       ? QTime::fromString(s.mid(11), Qt::ISODateWithMs)
                       : QTime();
    }
    if (!date.isValid() || !time.isValid())
        throw text::ConversionError::type_mismatch();
    return QDateTime(date, time, Qt::UTC);
}

// The text forms match what text_of writes for booleans, with case and surrounding blanks ignored.
// Any other value is read as a number, where any nonzero value is true.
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

// Booleans give "True"/"False", the words boolean_of reads back, and byte arrays are decoded as
// UTF-8.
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

// The value a Null becomes: false, 0.0 or an empty text for those three types, and a 16-bit zero
// for every other type, Byte, Long, Currency and Date included.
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

// The buffer is resized to exactly sizeof(T), so a reused buffer holds only this value.
template <typename T> void put_big_endian(QByteArray& out, T value) {
    out.resize(sizeof(T));
    qToBigEndian(value, out.data());
}

// A whole number for a field of at most 32 bits, checked once.
template <typename T> void put_whole(QByteArray& out, qint64 value) {
    // The check happens before narrowing, so 40000 for a qint16 field throws an overflow instead
    // of wrapping.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw text::ConversionError::overflow();
    put_big_endian(out, static_cast<T>(value));
}

void put_double(QByteArray& out, double value) {
    quint64 bits;
    // Copies the IEEE bits through memcpy, then writes them big-endian like the integer fields.
    std::memcpy(&bits, &value, sizeof bits);
    put_big_endian(out, bits);
}

void put_float(QByteArray& out, double value) {
    // Same overflow rule as single_of, so the fast path and the general path fail on the same
    // values.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        throw text::ConversionError::overflow();
    const float f = static_cast<float>(value);
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    put_big_endian(out, bits);
}

// Two digits at text[at], or -1.
int two_digits(const char* text, int at) {
    // Reads text[at] and text[at + 1] unchecked; callers check the length first.
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" as seconds since 1904-01-01 00:00,
// or false for any other text (which then takes the general way).
bool put_plain_date(QByteArray& out, const char* text, qsizetype length) {
    // The length and the dashes are tested before any digit is read, which keeps every index below
    // within the text.
    if ((length != 10 && length != 19) || text[4] != '-' || text[7] != '-')
        return false;
    const int century = two_digits(text, 0), year = two_digits(text, 2);
    const int month = two_digits(text, 5), day = two_digits(text, 8);
    if (century < 0 || year < 0 || month < 0 || day < 0)
        return false;
    // QDate rejects, for example, month 13 or a day past the month's end; such texts then take the
    // general way.
    const QDate date(century * 100 + year, month, day);
    if (!date.isValid())
        return false;
    int seconds = 0;
    if (length == 19) {
        const int h = two_digits(text, 11), m = two_digits(text, 14), sec = two_digits(text, 17);
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':' || h < 0 || h > 23 || m < 0 ||
            m > 59 || sec < 0 || sec > 59)
            return false;
        // For 10:30:15 this gives 36000 + 1800 + 15 = 37815.
        seconds = h * 3600 + m * 60 + sec;
    }
    // The day number of the epoch is computed once, on first use.
    static const qint64 epoch = QDate(1904, 1, 1).toJulianDay();
    const qint64 total = (date.toJulianDay() - epoch) * 86400 + seconds;
    // A date before the epoch, or past what 32 unsigned bits hold, throws here instead of falling
    // back to the general way.
    if (total < 0 || total > 0xFFFFFFFFLL)
        throw text::ConversionError::overflow();
    put_big_endian(out, static_cast<quint32>(total));
    return true;
}

// A text of plain ASCII as a string field: the bytes, NUL made "?", a NUL
// at the end; false for other texts.
bool put_ascii_text(QByteArray& out, const char* text, qsizetype length) {
    // Any byte of 0x80 or above sends the text to the general way, which decodes it instead of
    // copying raw bytes.
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    out.resize(0);
    out.append(text, length);
    // A NUL inside the text would end the stored string early, so it is replaced before the
    // terminator is appended.
    out.replace('\0', '?');
    out.append('\0');
    return true;
}

// A text in the plain form "-?digits(.digits)?" as the general conversion
// reads it (the same from_chars on the same characters); `whole` is set,
// with the number in `integer`, for at most 15 digits and no point, where
// rounding changes nothing. False for any other text.
bool plain_number(const char* text, qsizetype length, double& number, qint64& integer,
                  bool& whole) {
    // At most one leading minus is taken; a plus sign, blanks or an exponent make the text not
    // plain.
    qsizetype at = length > 0 && text[0] == '-' ? 1 : 0;
    const qsizetype digits_start = at;
    qint64 value = 0;
    while (at < length && text[at] >= '0' && text[at] <= '9') {
        // Only the first 15 digits are accumulated, so value cannot overflow qint64, and 15 digits
        // are also exact in a double.
        if (at - digits_start < 15)
            value = value * 10 + (text[at] - '0');
        ++at;
    }
    const qsizetype digits = at - digits_start;
    if (digits == 0)
        return false;
    whole = at == length && digits <= 15;
    if (at < length) {
        // A point must be followed by at least one digit, so "1." and "1.x" are rejected, while
        // ".5" was already rejected for having no leading digit.
        if (text[at] != '.' || ++at == length)
            return false;
        const qsizetype fraction_start = at;
        while (at < length && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == fraction_start || at != length)
            return false;
    }
    // from_chars must consume every character; a number too large for a double sets ec, and the
    // text then takes the general way.
    const auto r = std::from_chars(text, text + length, number);
    if (r.ec != std::errc() || r.ptr != text + length)
        return false;
    // For "-0042" this gives 42 negated, -42, with whole true; for "12.50" whole is false and only
    // number, 12.5, is used.
    integer = digits_start == 1 ? -value : value;
    return true;
}

// A plain number text in a numeric field, as ExportValue and encode_field
// take it: rounded half to even, then range-checked once.
bool put_number_text(pdb::FieldType type, const char* text, qsizetype length, QByteArray& out) {
    using pdb::FieldType;
    double d = 0;
    qint64 i = 0;
    bool whole = false;
    if (!plain_number(text, length, d, i, whole))
        return false;
    switch (type) {
    case FieldType::Boolean:
        // Any nonzero number, "0.1" included, stores 1.
        put_big_endian(out, quint8(d != 0 ? 1 : 0));
        return true;
    case FieldType::Byte: {
        // A whole text is used exactly; otherwise it is rounded half to even as byte_of does, so
        // "2.5" stores 2.
        const double r = whole ? double(i) : text::round_half_even(d);
        if (!(r >= 0 && r <= 255))
            throw text::ConversionError::overflow();
        put_big_endian(out, static_cast<quint8>(r));
        return true;
    }
    case FieldType::Integer:
        // Whole texts are range-checked directly; others go through the same to_int16 or to_int32
        // that ExportValue uses.
        if (whole)
            put_whole<qint16>(out, i);
        else
            put_big_endian(out, text::to_int16(d));
        return true;
    case FieldType::Long:
        if (whole)
            put_whole<qint32>(out, i);
        else
            put_big_endian(out, text::to_int32(d));
        return true;
    case FieldType::Float:
        put_float(out, d);
        return true;
    case FieldType::Double:
        put_double(out, d);
        return true;
    default:
        // Currency, Date and String fields are not taken here and fall back to the general
        // conversion.
        return false;
    }
}

// The field bytes of the common values, converted and range-checked once;
// false leaves the value to the general conversion (ExportValue, then
// encode_field), which gives the same bytes more slowly.
bool encode_directly(pdb::FieldType type, const data::FetchedValue& v, QByteArray& out) {
    using pdb::FieldType;
    // Each branch either writes the finished bytes and returns true, or returns false before out
    // matters; EncodeFieldValue then overwrites out.
    switch (v.kind) {
    case data::ValueKind::Null:
        // A Null writes the empty field bytes of the type directly, without null_value.
        out = pdb::empty_field(type);
        return true;
    case data::ValueKind::Int:
    case data::ValueKind::Bool:
        switch (type) {
        case FieldType::Boolean:
            put_big_endian(out, quint8(v.i != 0 ? 1 : 0));
            return true;
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Float:
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::String:
            // Bool values only take the Boolean fast path; for every other type the general
            // conversion decides.
            if (v.kind == data::ValueKind::Bool)
                return false;
            break;
        default:
            return false;
        }
        switch (type) {
        case FieldType::Byte:
            put_whole<quint8>(out, v.i);
            return true;
        case FieldType::Integer:
            put_whole<qint16>(out, v.i);
            return true;
        case FieldType::Long:
            put_whole<qint32>(out, v.i);
            return true;
        case FieldType::Float:
            put_float(out, static_cast<double>(v.i));
            return true;
        case FieldType::Double:
            put_double(out, static_cast<double>(v.i));
            return true;
        case FieldType::Currency: {
            constexpr qint64 max_whole = 922337203685477; // * 10000 still fits 64 bits
            if (v.i < -max_whole || v.i > max_whole)
                throw text::ConversionError::overflow();
            // The same limit as currency_of, so v.i * 10000 cannot overflow; 5 stores 50000.
            put_big_endian(out, v.i * 10000);
            return true;
        }
        default: // String
            // The value is written in decimal digits followed by the NUL terminator, for example
            // 42 as "42\0".
            out.setNum(v.i);
            out.append('\0');
            return true;
        }
    case data::ValueKind::Double:
        switch (type) {
        case FieldType::Boolean:
            put_big_endian(out, quint8(v.d != 0 ? 1 : 0));
            return true;
        case FieldType::Float:
            put_float(out, v.d);
            return true;
        case FieldType::Double:
            put_double(out, v.d);
            return true;
        // Other field types need rounding or formatting (Byte, Integer, Long, Currency, String) or
        // cannot take a number, so they take the general way.
        default:
            return false;
        }
    case data::ValueKind::Text:
        if (type == FieldType::String)
            return put_ascii_text(out, v.text, v.text_length);
        if (type == FieldType::Date)
            return put_plain_date(out, v.text, v.text_length);
        return put_number_text(type, v.text, v.text_length, out);
    }
    // Reached only for a kind the switch does not list.
    return false;
}

} // namespace

QString SpacesToUnderscores(const QString& text) {
    // Works on a copy, so the argument is unchanged; CreatePDBTable uses it for the schema's field
    // names.
    return QString(text).replace(QLatin1Char(' '), QLatin1Char('_'));
}

pdb::Value ExportValue(qint16 type_code, const QVariant& value) {
    const std::optional<pdb::FieldType> type = PdbFieldType(type_code);
    // A code with no known PDB type is a type mismatch, like any other failed conversion.
    if (!type)
        throw text::ConversionError::type_mismatch();
    return ExportValue(*type, value);
}

pdb::Value ExportValue(pdb::FieldType type, const QVariant& value) {
    // Null is tested first, so no conversion runs and no error can arise for a Null of any known
    // type.
    if (value.isNull())
        return null_value(type);
    switch (type) {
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
    // Reached only for a FieldType value the switch does not list.
    throw text::ConversionError::type_mismatch();
}

void CreatePDBTable(pdb::Handle& db, const tExportParams& params) {
    // Drops the last extension, so "out/orders.pdb" names the database "out/orders".
    const qsizetype dot = params.PDBPath.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? params.PDBPath : params.PDBPath.left(dot);
    const qint32 type = mdlTypes::CreatorIDToLong(params.TypeID);
    const qint32 creator = mdlTypes::CreatorIDToLong(params.CreatorID);
    db = pdb::PDBLib::instance().create_database(name, type, creator);
    // A handle of 0 means the database could not be created; raise throws before any table is
    // made.
    if (db == 0)
        raise(QStringLiteral("Could not open ") + name + QStringLiteral(" for writing."));
    QString schema;
    // Fields of unknown type are left out of the schema. Each remaining field's place here is the
    // field index WritePDBRecords writes to, so both filters must skip the same fields.
    for (const tFieldDef& f : params.FieldDefs) {
        if (!IsKnownType(f.Type))
            continue;
        if (!schema.isEmpty())
            schema += QStringLiteral(", ");
        // A field "Order Date" becomes "Order_Date" followed by its type word, and fields are
        // joined with ", ".
        schema += SpacesToUnderscores(f.Name) + QLatin1Char(' ') + FieldSchemaWord(f.Type);
    }
    pdb::PDBLib::instance().create_table(db, params.TableName, schema);
}

void EncodeFieldValue(pdb::FieldType type, const data::FetchedValue& v, QByteArray& out) {
    // The value is turned into a QVariant only when the fast path declines it.
    if (!encode_directly(type, v, out))
        out = pdb::encode_field(type, ExportValue(type, data::to_variant(v)));
}

bool WritePDBRecords(pdb::Handle db, tExportParams& params) {
    data::ForwardReader reader(*params.Connection, params.SelectSQL);
    // Column i of the reader is read as FieldDefs[i], so a count mismatch would shift every value
    // into the wrong field.
    if (reader.column_count() != params.FieldDefs.size())
        raise(QStringLiteral("The field list of table %1 does not match its rows.")
                  .arg(params.TableName));
    // The known fields, in schema order, with the column each one reads.
    struct Target {
        int column;
        pdb::FieldType type;
    };
    std::vector<Target> targets;
    // Only fields with a known type get a target, so targets[f] is the f-th field of the schema.
    for (qsizetype i = 0; i < params.FieldDefs.size(); ++i)
        if (const auto type = PdbFieldType(params.FieldDefs[i].Type))
            targets.push_back({int(i), *type});

    pdb::PDBLib& lib = pdb::PDBLib::instance();
    QByteArray field; // one buffer for every value
    int count = 0;
    QElapsedTimer since_yield;
    since_yield.start();
    // The count is tested before next(), so at the limit no extra row is consumed inside the loop.
    while (count < MaxPDBRecords && reader.next()) {
        lib.new_record(db);
        // Each new record is marked dirty by setting attribute_dirty on top of its current
        // attributes.
        lib.write_record_attributes(db, lib.read_record_attributes(db) | pdb::attribute_dirty);
        // f is the field's place in the schema, not its column in the reader.
        for (size_t f = 0; f < targets.size(); ++f) {
            const Target& t = targets[f];
            try {
                EncodeFieldValue(t.type, reader.value(t.column), field);
            } catch (const std::exception& e) {
                // A text that cannot be read or stored leaves its field empty.
                if (t.type != pdb::FieldType::String)
                    raise(QStringLiteral("%1\r\nField %2 of record %3.")
                              .arg(description_of(e), params.FieldDefs[t.column].Name,
                                   QString::number(count + 1)));
                continue;
            }
            // Reached only when the value was encoded; the field buffer is resized by every
            // encoder, so no bytes of an earlier value remain.
            lib.set_field_bytes(db, qint32(f), field.constData(), field.size());
        }
        try {
            lib.write_record(db);
        } catch (const std::exception& e) {
            // The message gives the 1-based number of the record that could not be written.
            raise(QStringLiteral("%1 (record %2).")
                      .arg(description_of(e), QString::number(count + 1)));
        }
        ++count;
        yield_between_records(since_yield);
    }
    params.RecordCount = count;
    // One more next() tells whether rows remain; with exactly MaxPDBRecords rows it returns false
    // and nothing is reported as cut.
    return count == MaxPDBRecords && reader.next();
}

bool ExportTableToPDB(tExportParams& params) {
    pdb::Handle db = 0;
    try {
        // These checks throw into the catch below while db is still 0, so nothing is discarded.
        if (!params.DbOpen)
            raise(QStringLiteral("No Open Database"));
        if (!params.TableChosen)
            raise(QStringLiteral("No Valid Table Selected"));
        // The old file goes first; whether the removal succeeds is not checked.
        QFile::remove(params.PDBPath);
        // The defaults are written back into params, so the caller sees the codes that were used.
        if (params.CreatorID.isEmpty())
            params.CreatorID = QStringLiteral("MXVM");
        if (params.TypeID.isEmpty())
            params.TypeID = QStringLiteral("DATA");
        yield_to_events();
        CreatePDBTable(db, params);
        bool cut = false;
        // Without a connection, only the empty table is written and cut stays false.
        if (params.Connection)
            cut = WritePDBRecords(db, params);
        const pdb::Handle closing = db;
        db = 0; // closing forgets the handle, whether it succeeds or not
        pdb::PDBLib::instance().close_database(closing);
        yield_to_events();
        // The warning is shown only after the database is closed; the export still counts as a
        // success.
        if (cut)
            ui::message_box(
                QStringLiteral("Table %1 has more than %2 records: only the first %2 "
                               "were written to %3.")
                    .arg(params.TableName, QString::number(MaxPDBRecords), params.PDBPath),
                ui::Buttons::Ok, ui::Icon::Exclamation, kTitle);
        return true;
    } catch (const std::exception& e) {
        // Discards only a database that was created and not yet handed to close_database.
        if (db != 0)
            pdb::PDBLib::instance().discard_database(db);
        ui::message_box(description_of(e), ui::Buttons::Ok, ui::Icon::Critical, kTitle);
        return false;
    }
}

} // namespace modPDBExport
