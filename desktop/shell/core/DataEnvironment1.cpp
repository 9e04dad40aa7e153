/*
 * Builds the shared data environment from one static table of commands. The constructor looks up
 * each recordset's SQL text and cursor settings in that table by command name. by_command,
 * designed_text and command_names read the same rows. DataEnvironment1 creates the instance on
 * first use and reset_DataEnvironment1 drops it. connect_again_if_lost wraps the connection's
 * reconnect so that a silent server is reported with the caller's access.
 */
#include "desktop/shell/core/DataEnvironment1.h"

#include "platform/data/connection_loss.h"

#include <memory>

namespace {

using data::CursorLocation;
using data::CursorType;
using data::LockType;

// These short aliases keep each row of the command table on one or two lines.
constexpr auto Dynamic = CursorType::Dynamic;
constexpr auto Static = CursorType::Static;
constexpr auto Optimistic = LockType::Optimistic;
constexpr auto Batch = LockType::BatchOptimistic;
constexpr auto Server = CursorLocation::Server;
constexpr auto Client = CursorLocation::Client;

// One named command: its name, designed SQL text and recordset settings.
struct Command {
    const char* name;
    const char* text;
    CursorType cursor;
    LockType lock;
    CursorLocation location;
    int cache_size;
    // Member pointer to the DataEnvironment field that owns this command's recordset; by_command
    // applies it to the instance it is called on.
    data::Recordset DataEnvironment::*recordset;
};

// The 19 commands in their designed order.
const Command commands[] = {
    {"games", "select *  from games order by date", Dynamic, Optimistic, Server, 100,
     &DataEnvironment::rsgames},
    {"qix_fields", "select * from qix_fields", Dynamic, Optimistic, Server, 100,
     &DataEnvironment::rsqix_fields},
    {"field_info", "select * from field_info", Dynamic, Optimistic, Server, 100,
     &DataEnvironment::rsfield_info},
    {"games2", "select * from games2 order by date", Static, Optimistic, Server, 100,
     &DataEnvironment::rsgames2},
    {"partners", "select * from partners order by name", Static, Batch, Client, 100,
     &DataEnvironment::rspartners},
    {"sticks", "select * from sticks", Static, Optimistic, Client, 400, &DataEnvironment::rssticks},
    {"s_put1", "select * from s_put1", Static, Batch, Client, 400, &DataEnvironment::rss_put1},
    {"s_put2", "select * from s_put2", Static, Batch, Client, 400, &DataEnvironment::rss_put2},
    {"r_card", "select * from r_card", Static, Optimistic, Client, 400, &DataEnvironment::rsr_card},
    // A hole's shot changes wait for the round's save, which stores them
    // with the hole's counts in one transaction.
    {"Stat_rounds", "select * from Stat_rounds", Static, Batch, Server, 100,
     &DataEnvironment::rsStat_rounds},
    {"sticknames", "select * from sticknames", Static, Optimistic, Server, 100,
     &DataEnvironment::rssticknames},
    {"stat_sticks", "select * from stat_sticks", Static, Optimistic, Client, 400,
     &DataEnvironment::rsstat_sticks},
    {"buffer", "select * from stat_rounds", Static, Optimistic, Server, 100,
     &DataEnvironment::rsbuffer},
    {"stats", "select * from stats", Static, Optimistic, Client, 400, &DataEnvironment::rsstats},
    {"encryp", "select * from encryp", Static, Optimistic, Server, 100, &DataEnvironment::rsencryp},
    {"hand", "select hnd from HAND ", Static, Batch, Client, 100, &DataEnvironment::rshand},
    {"cryst_hand", "select * from Cryst_hand", Static, Optimistic, Server, 100,
     &DataEnvironment::rscryst_hand},
    {"r_cost", "select * from r_cost", Dynamic, Optimistic, Server, 10, &DataEnvironment::rsr_cost},
    {"cost", "select * from cost", Static, Optimistic, Client, 400, &DataEnvironment::rscost},
};

// The match is linear and case-insensitive, so "stat_rounds" finds the Stat_rounds row. It returns
// nullptr when no name matches. The buffer row also selects from stat_rounds, but it is found only
// by its own name, buffer.
const Command* find_command(const QString& name) {
    for (const Command& c : commands) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// The lookup result is dereferenced directly, so the name must be one of the table's names; every
// name the constructor's macro passes is one.
const Command& command(const char* name) {
    return *find_command(QLatin1String(name));
}

// Function-local static, empty until the first call to DataEnvironment1 and emptied again by
// reset_DataEnvironment1.
std::unique_ptr<DataEnvironment>& shared_instance() {
    static std::unique_ptr<DataEnvironment> instance;
    return instance;
}

} // namespace

// Expands to one member initializer that gives the recordset Connection1, its command name, and
// the designed text, cursor type, lock type, location and cache size of the row with that name.
#define DESIGNED_RECORDSET(member, name)                                                           \
    member(Connection1, QStringLiteral(name), QLatin1String(command(name).text),                   \
           command(name).cursor, command(name).lock, command(name).location,                       \
           command(name).cache_size)

// Members are initialized in declaration order, and Connection1 is declared before the recordsets,
// so it is already built when each recordset receives it.
DataEnvironment::DataEnvironment()
    : Connection1(QLatin1String(connection_text)), DESIGNED_RECORDSET(rsgames, "games"),
      DESIGNED_RECORDSET(rsqix_fields, "qix_fields"),
      DESIGNED_RECORDSET(rsfield_info, "field_info"), DESIGNED_RECORDSET(rsgames2, "games2"),
      DESIGNED_RECORDSET(rspartners, "partners"), DESIGNED_RECORDSET(rssticks, "sticks"),
      DESIGNED_RECORDSET(rss_put1, "s_put1"), DESIGNED_RECORDSET(rss_put2, "s_put2"),
      DESIGNED_RECORDSET(rsr_card, "r_card"), DESIGNED_RECORDSET(rsStat_rounds, "Stat_rounds"),
      DESIGNED_RECORDSET(rssticknames, "sticknames"),
      DESIGNED_RECORDSET(rsstat_sticks, "stat_sticks"), DESIGNED_RECORDSET(rsbuffer, "buffer"),
      DESIGNED_RECORDSET(rsstats, "stats"), DESIGNED_RECORDSET(rsencryp, "encryp"),
      DESIGNED_RECORDSET(rshand, "hand"), DESIGNED_RECORDSET(rscryst_hand, "cryst_hand"),
      DESIGNED_RECORDSET(rsr_cost, "r_cost"), DESIGNED_RECORDSET(rscost, "cost") {}

#undef DESIGNED_RECORDSET

DataEnvironment::~DataEnvironment() = default;

// Because the member pointer is applied to this object, the same name always yields the same
// recordset of this instance.
data::Recordset* DataEnvironment::by_command(const QString& name) {
    const Command* c = find_command(name);
    return c ? &(this->*(c->recordset)) : nullptr;
}

QString DataEnvironment::designed_text(const QString& name) {
    const Command* c = find_command(name);
    return c ? QLatin1String(c->text) : QString();
}

QStringList DataEnvironment::command_names() {
    QStringList names;
    for (const Command& c : commands)
        names << QLatin1String(c.name);
    return names;
}

// Other exceptions pass through unchanged. A ServerNotAnswering is rethrown as a new one built
// from it plus the caller's access, which data_failure::message reads back to say what was not
// read or stored.
void DataEnvironment::connect_again_if_lost(data::Access access) {
    try {
        Connection1.reconnect_if_lost();
    } catch (const data::ServerNotAnswering& e) {
        throw data::ServerNotAnswering(e, access);
    }
}

// Creates the instance on the first call after start-up or after reset_DataEnvironment1; every
// later call returns that same object.
DataEnvironment& DataEnvironment1() {
    auto& instance = shared_instance();
    if (!instance)
        instance = std::make_unique<DataEnvironment>();
    return *instance;
}

void reset_DataEnvironment1() {
    shared_instance().reset();
}
