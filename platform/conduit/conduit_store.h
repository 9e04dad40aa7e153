#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The library's store: every descriptor with its tables in one JSON file in
// the user's configuration folder. Texts are kept as the ANSI bytes the
// program hands over.
namespace conduit_store {

struct StoredTable {
    QByteArray table_name;
    QByteArray key_fields;
    qint32 sync_type = 0;
    bool discard_archives = false;
    bool discard_conflicts = false;
    QByteArray host_table_sql;
    QByteArray sync_table_sql;
};

struct StoredConduit {
    QByteArray name;
    QByteArray dsn;
    qint32 creator_id = 0;
    QByteArray reserved1;
    QByteArray log_file;
    bool enabled = false;
    QByteArray before_action;
    QByteArray after_action;
    QByteArray reserved2;
    QList<StoredTable> tables;
};

using Conduits = QList<StoredConduit>;

// SYNQORA_CONFIG_DIR when set, else the Synqora folder of the user's
// configuration folder.
QString folder();
QString file_path();

// nullopt when the file exists but cannot be read or is damaged; an absent
// file is an empty store.
std::optional<Conduits> load();

// Writes a temporary file and renames it over the store; false on failure
// (the old store is then untouched).
bool save(const Conduits& conduits);

// Index of the descriptor of that name (case-sensitive), or -1.
qsizetype find(const Conduits& conduits, const QByteArray& name);

// True for "" and for pieces "position:name" joined by "," (positions in
// digits, names not empty, no blanks around the pieces).
bool valid_key_fields(const QByteArray& key_fields);

// The configured command of the sync manager's restart: SYNQORA_RESTART_COMMAND,
// else RestartCommand in section [HotSync] of settings.ini in folder().
QString restart_command();
// How long the restart command may run before it counts as failed.
int restart_time_limit_ms();

} // namespace conduit_store
