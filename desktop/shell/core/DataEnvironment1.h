#pragma once
#include "platform/data/connection.h"
#include "platform/data/data_access.h"
#include "platform/data/recordset.h"

// The program's one data-access object: the named connection Connection1 to
// the data source TeeSync and the 19 named commands, each owning its
// recordset. Created on first use; every caller shares the same instance.
class DataEnvironment {
public:
    DataEnvironment();
    ~DataEnvironment();

    // The connection text of Connection1 and of the start-up check.
    static constexpr const char* connection_text =
        "Provider=MSDASQL.1;Persist Security Info=False;Data Source=TeeSync;Mode=ReadWrite;";

    data::Connection Connection1;

    data::Recordset rsgames;
    data::Recordset rsqix_fields;
    data::Recordset rsfield_info;
    data::Recordset rsgames2;
    data::Recordset rspartners;
    data::Recordset rssticks;
    data::Recordset rss_put1;
    data::Recordset rss_put2;
    data::Recordset rsr_card;
    data::Recordset rsStat_rounds;
    data::Recordset rssticknames;
    data::Recordset rsstat_sticks;
    data::Recordset rsbuffer;
    data::Recordset rsstats;
    data::Recordset rsencryp;
    data::Recordset rshand;
    data::Recordset rscryst_hand;
    data::Recordset rsr_cost;
    data::Recordset rscost;

    // The recordset of a named command ("partners", "Stat_rounds", ...), as a
    // bound grid names it; nullptr for an unknown name.
    data::Recordset* by_command(const QString& command);
    // The designed SQL text of a named command; empty for an unknown name.
    static QString designed_text(const QString& command);
    // The names of the 19 commands in their designed order.
    static QStringList command_names();

    // Run first by each action that needs the database (a round's save, a
    // hole change, opening a list or a statistic): when Connection1 no longer
    // reaches its server, it connects to the same data source again. The
    // recordsets that were open stay open, with their rows, current rows and
    // pending changes (what the window holds), and read and write through the
    // new connection from their next step. While the server does not answer,
    // raises data::ServerNotAnswering saying what the action would have done.
    void connect_again_if_lost(data::Access access);
};

// The shared instance.
DataEnvironment& DataEnvironment1();
// Drops the shared instance (closing everything); the next call makes a new
// one with the designed texts. For tests and for the end of the program.
void reset_DataEnvironment1();
