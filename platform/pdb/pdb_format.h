#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The Palm OS database file layout. All numbers are big-endian.
//
//   offset  size  header field
//        0    32  name, Windows-1252, NUL-terminated (at most 31 bytes), NUL-padded
//       32     2  attributes
//       34     2  version
//       36     4  creation date       (seconds since 1904-01-01 00:00, local time)
//       40     4  modification date
//       44     4  last backup date    (0: never)
//       48     4  modification number
//       52     4  offset of the appInfo block (0: none)
//       56     4  offset of the sortInfo block (0: none)
//       60     4  type
//       64     4  creator
//       68     4  unique ID seed
//       72     4  next record list ID (0: none)
//       76     2  number of records
//       78   8*n  record entries: offset (4), attributes (1), unique ID (3)
//  78+8*n      2  gap (zero)
//               then the appInfo block, then the records in order.
namespace pdb {

constexpr int header_size = 78;
constexpr int record_entry_size = 8;
constexpr int gap_size = 2;
constexpr int max_records = 0xFFFF;      // the record count is 16 bits
constexpr int max_record_size = 0xFFFF;  // a record is one chunk of the handheld's memory
constexpr quint8 attribute_dirty = 0x40; // record attribute: changed since the last sync

struct PdbRecord {
    quint8 attributes = 0;
    quint32 unique_id = 0; // 24 bits, non-zero, distinct within the file
    QByteArray data;
};

struct PdbImage {
    QString name;
    quint16 attributes = 0;
    quint16 version = 0;
    quint32 creation_date = 0;
    quint32 modification_date = 0;
    quint32 backup_date = 0;
    quint32 modification_number = 0;
    quint32 type = 0;
    quint32 creator = 0;
    quint32 unique_id_seed = 0;
    QByteArray app_info; // empty: no appInfo block
    QList<PdbRecord> records;
};

// The whole file.
QByteArray to_bytes(const PdbImage& image);

// Seconds from 1904-01-01 00:00 to the wall-clock date and time of `when`;
// nullopt when the moment lies outside 1904-01-01 .. 2040-02-06 06:28:15.
std::optional<quint32> palm_seconds(const QDateTime& when);

} // namespace pdb
