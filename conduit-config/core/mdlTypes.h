#pragma once
#include "conduit-config/core/based_array.h"
#include "platform/conduit/conduit_records.h"

#include <QString>
#include <memory>

namespace data {
class Connection;
}

// The descriptor model: one conduit descriptor and its synchronised tables,
// the records exchanged with the configuration library, the sync types.
namespace mdlTypes {

// One synchronised table. An entry with an empty TableName is a free slot.
struct tTable {
    QString TableName;
    QString KeyFields; // "0:ID,2:Code": position, colon, column name
    qint32 SyncType = 0;
    bool DiscardArchives = false;
    bool DiscardConflicts = false;
    QString HostTableSQL;
    QString SyncTableSQL;

    bool operator==(const tTable&) const = default;
};

// One descriptor. Copies copy every text and the whole Tables array.
struct tConduit {
    QString DSN;                          // a data-source name or the full path of a ".dsn" file
    std::shared_ptr<data::Connection> Db; // stays empty; not exchanged with the library
    QString Name;
    bool Enabled = false;
    QString CreatorID;
    QString LogFile;
    BasedArray<tTable> Tables;
    QString BeforeAction;
    QString AfterAction;

    bool operator==(const tConduit&) const = default;
};

using conduit_abi::tConduitInfo;
using conduit_abi::tTableInfo;

// Sync-type codes.
inline constexpr qint32 sync_do_nothing = 0;
inline constexpr qint32 sync_two_way = 1;
inline constexpr qint32 sync_pc_appends_to_palm = 2;
inline constexpr qint32 sync_palm_appends_to_pc = 3;
inline constexpr qint32 sync_pc_replaces_palm = 4;
inline constexpr qint32 sync_palm_replaces_pc = 5;

QString SyncTypeName(qint32 code);

// The four characters of a packed Creator ID, first character from the most
// significant byte; a zero byte gives a NUL character.
QString CreatorIDToString(qint32 packed);

// Packs up to four characters, the first into the most significant byte,
// missing ones as 0 and later ones ignored. Characters are taken as their
// Windows-1252 bytes one by one, so no character overflows.
qint32 CreatorIDToLong(const QString& code);

} // namespace mdlTypes
