/*
 * Turns a table's schema text into typed fields, and script values into the fixed big-endian bytes
 * a record stores. encode_field dispatches on the field type to small converters. These map a
 * value to a double, round it and check its range, take a date or a count of seconds, or encode
 * text, throwing PdbError "Overflow" or "Type mismatch" when the value cannot be held. schema_word
 * and parse_schema both read the one type_words table.
 */
#include "platform/pdb/pdb_fields.h"

#include "platform/pdb/pdb_format.h"
#include "platform/text/windows1252.h"

#include <QtEndian>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>

namespace pdb {
namespace {

struct TypeWord {
    FieldType type;
    const char* word;
};

constexpr TypeWord type_words[] = {
    {FieldType::Boolean, "boolean"},   {FieldType::Byte, "byte"},   {FieldType::Integer, "integer"},
    {FieldType::Long, "long"},         {FieldType::Float, "float"}, {FieldType::Double, "double"},
    {FieldType::Currency, "currency"}, {FieldType::Date, "date"},   {FieldType::String, "string"}};

[[noreturn]] void overflow() {
    throw PdbError("Overflow");
}
[[noreturn]] void mismatch() {
    throw PdbError("Type mismatch");
}

template <typename T> QByteArray big_endian(T v) {
    QByteArray out(sizeof(T), '\0');
    // The most significant byte comes first: a qint16 of -2 gives FF FE.
    qToBigEndian(v, out.data());
    return out;
}

// The number a value stands for; True counts as -1, as in the desktop's
// conversions. Texts and dates are no numbers.
std::optional<double> number_of(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<double> {
            using T = std::decay_t<decltype(v)>;
            // True gives -1.0. A Currency with scaled 12345 gives 1.2345.
            if constexpr (std::is_same_v<T, bool>)
                return v ? -1.0 : 0.0;
            else if constexpr (std::is_same_v<T, Currency>)
                return static_cast<double>(v.scaled) / 10000.0;
            else if constexpr (std::is_arithmetic_v<T>)
                return static_cast<double>(v);
            else
                return std::nullopt;
        },
        value);
}

double number_or_mismatch(const Value& value) {
    std::optional<double> n = number_of(value);
    if (!n)
        mismatch();
    return *n;
}

// A whole number within [low, high], rounded half to even.
qint64 whole_number(const Value& value, double low, double high) {
    // Ties go to the even number under the default rounding mode: 2.5 gives 2 and 3.5 gives 4. A
    // NaN fails both comparisons, so it overflows, and so does an infinity.
    const double n = std::nearbyint(number_or_mismatch(value));
    if (!(n >= low && n <= high))
        overflow();
    return static_cast<qint64>(n);
}

qint64 currency_of(const Value& value) {
    if (const Currency* c = std::get_if<Currency>(&value))
        return c->scaled;
    // The value goes through a double: 1.23456 scales to 12345.6 and is stored as 12346.
    const double scaled = std::nearbyint(number_or_mismatch(value) * 10000.0);
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
        overflow();
    return static_cast<qint64>(scaled);
}

quint32 date_of(const Value& value) {
    if (const QDateTime* d = std::get_if<QDateTime>(&value)) {
        // A date outside the range palm_seconds covers overflows. Any other value counts as
        // seconds and must fit in 32 bits unsigned.
        std::optional<quint32> s = palm_seconds(*d);
        if (!s)
            overflow();
        return *s;
    }
    return static_cast<quint32>(whole_number(value, 0, 4294967295.0));
}

QByteArray text_of(const Value& value) {
    const QString* s = std::get_if<QString>(&value);
    if (!s)
        mismatch();
    QByteArray bytes = text::to_windows1252(*s);
    bytes.replace('\0', '?'); // a NUL would end the field early
    // The terminating NUL means the empty text is a single NUL byte, the same bytes empty_field
    // gives.
    bytes.append('\0');
    return bytes;
}

} // namespace

QString schema_word(FieldType type) {
    for (const TypeWord& w : type_words)
        if (w.type == type)
            return QString::fromLatin1(w.word);
    // A type missing from type_words gives the empty text.
    return {};
}

QList<SchemaField> parse_schema(const QString& schema) {
    QList<SchemaField> fields;
    // An empty schema gives no fields rather than one empty, invalid entry.
    if (schema.isEmpty())
        return fields;
    for (const QString& entry : schema.split(QStringLiteral(", "))) {
        // The word follows the last blank. So "Unit Price currency" gives the name "Unit Price", "
        // long" gives an empty name, and "long" alone has no blank and throws.
        const qsizetype blank = entry.lastIndexOf(QLatin1Char(' '));
        const QString name = blank < 0 ? QString() : entry.left(blank);
        const QString word = entry.mid(blank + 1);
        std::optional<FieldType> type;
        for (const TypeWord& w : type_words)
            if (word == QLatin1String(w.word))
                type = w.type;
        if (blank < 0 || !type)
            throw PdbError(
                QStringLiteral("Invalid field declaration \"%1\" in the schema.").arg(entry));
        fields.append({name, *type});
    }
    return fields;
}

QByteArray encode_field(FieldType type, const Value& value) {
    switch (type) {
    case FieldType::Boolean:
        // Any nonzero number, True included, stores 1; a text or a date throws "Type mismatch".
        return QByteArray(1, number_or_mismatch(value) != 0 ? 1 : 0);
    case FieldType::Byte:
        return QByteArray(1, static_cast<char>(whole_number(value, 0, 255)));
    case FieldType::Integer:
        return big_endian(static_cast<qint16>(whole_number(value, -32768, 32767)));
    case FieldType::Long:
        return big_endian(static_cast<qint32>(whole_number(value, -2147483648.0, 2147483647.0)));
    case FieldType::Float: {
        const double n = number_or_mismatch(value);
        // Only finite values beyond FLT_MAX overflow. Infinities and NaN convert to their float
        // forms.
        if (std::isfinite(n) && std::fabs(n) > FLT_MAX)
            overflow();
        quint32 bits;
        const float f = static_cast<float>(n);
        // memcpy takes the IEEE 754 bit pattern, and big_endian then orders its bytes.
        std::memcpy(&bits, &f, sizeof bits);
        return big_endian(bits);
    }
    case FieldType::Double: {
        quint64 bits;
        const double n = number_or_mismatch(value);
        std::memcpy(&bits, &n, sizeof bits);
        return big_endian(bits);
    }
    case FieldType::Currency:
        return big_endian(currency_of(value));
    case FieldType::Date:
        return big_endian(date_of(value));
    case FieldType::String:
        return text_of(value);
    }
    // This is reached only for a value outside the FieldType cases above.
    mismatch();
}

QByteArray empty_field(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte:
        return QByteArray(1, '\0');
    case FieldType::Integer:
        return QByteArray(2, '\0');
    case FieldType::Long:
    case FieldType::Float:
    case FieldType::Date:
        return QByteArray(4, '\0');
    case FieldType::Double:
    case FieldType::Currency:
        return QByteArray(8, '\0');
    case FieldType::String:
        // A single NUL is the empty text.
        return QByteArray(1, '\0');
    }
    return {};
}

} // namespace pdb
