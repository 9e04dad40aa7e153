/*
 * Serialises a PdbImage into the Palm database file layout, and converts dates to Palm seconds.
 * to_bytes writes the header, then one entry per record, the two-byte gap, the appInfo block and
 * the record bytes. The record offsets are computed before any data is written, so they hold only
 * because the bytes are appended in exactly this order.
 */
#include "platform/pdb/pdb_format.h"

#include "platform/text/windows1252.h"

namespace pdb {
namespace {

constexpr int name_size = 32;

void put16(QByteArray& out, quint16 v) {
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v & 0xFF));
}

void put32(QByteArray& out, quint32 v) {
    put16(out, static_cast<quint16>(v >> 16));
    put16(out, static_cast<quint16>(v & 0xFFFF));
}

QByteArray header_name(const QString& name) {
    // The name is truncated to 31 bytes and padded to 32, so it always keeps a terminating NUL.
    QByteArray bytes = text::to_windows1252(name).left(name_size - 1);
    bytes.append(QByteArray(name_size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

QByteArray to_bytes(const PdbImage& image) {
    const qsizetype count = image.records.size();
    const quint32 app_info_offset =
        static_cast<quint32>(header_size + record_entry_size * count + gap_size);
    quint32 offset = app_info_offset + static_cast<quint32>(image.app_info.size());

    qsizetype total = app_info_offset + image.app_info.size();
    for (const PdbRecord& r : image.records)
        total += r.data.size();
    QByteArray out;
    out.reserve(total);
    out.append(header_name(image.name));
    put16(out, image.attributes);
    put16(out, image.version);
    put32(out, image.creation_date);
    put32(out, image.modification_date);
    put32(out, image.backup_date);
    put32(out, image.modification_number);
    put32(out, image.app_info.isEmpty() ? 0 : app_info_offset);
    put32(out, 0); // no sortInfo block
    put32(out, image.type);
    put32(out, image.creator);
    put32(out, image.unique_id_seed);
    put32(out, 0); // a single record list
    put16(out, static_cast<quint16>(count));
    for (const PdbRecord& r : image.records) {
        put32(out, offset);
        out.append(static_cast<char>(r.attributes));
        // The 24-bit unique ID is written as its high byte, then its low 16 bits.
        out.append(static_cast<char>((r.unique_id >> 16) & 0xFF));
        put16(out, static_cast<quint16>(r.unique_id & 0xFFFF));
        offset += static_cast<quint32>(r.data.size());
    }
    put16(out, 0); // the gap
    out.append(image.app_info);
    for (const PdbRecord& r : image.records)
        out.append(r.data);
    return out;
}

std::optional<quint32> palm_seconds(const QDateTime& when) {
    if (!when.isValid())
        return std::nullopt;
    const qint64 days = QDate(1904, 1, 1).daysTo(when.date());
    // Takes the date and time as shown, with no zone conversion: 1904-01-02 00:00:30 gives 86430.
    // A moment before 1904 is negative and gives nullopt.
    const qint64 seconds = days * 86400 + when.time().msecsSinceStartOfDay() / 1000;
    if (seconds < 0 || seconds > 0xFFFFFFFFLL)
        return std::nullopt;
    return static_cast<quint32>(seconds);
}

} // namespace pdb
