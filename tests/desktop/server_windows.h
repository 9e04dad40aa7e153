#pragma once
// Shared by the suites whose TeeSync is a database server's and that open
// any window: the session on the server that TEEBOOK_TEST_SERVER names
// (PostgreSQL unless it says "mariadb"), a fresh database for each test, and
// every window unloaded at the end of it.
#include "desktop/reference/f_partners.h"
#include "stat_fixture.h"
#include "test_round_list_fixture.h"

namespace server_windows {

class ServerWindows {
public:
    // The server of the suite's sessions, from TEEBOOK_TEST_SERVER.
    static void choose_server() {
        teesync_session::session_server() =
            qEnvironmentVariable("TEEBOOK_TEST_SERVER", "postgresql");
    }
    void start() { stats_.start(); }
    void stop() {
        for (PartnersForm* w : {&f_partners(), &f_partners_en()})
            if (w->is_loaded() && !w->unload()) {
                DataEnvironment1().rspartners.cancel_batch();
                w->unload();
            }
        round_windows_.stop();
        stats_.stop();
        if (MainForm* m = MainForm::current())
            m->hide();
    }
    QString database() const { return stats_.database(); }

private:
    stat_fixture::StatDatabase stats_;
    round_list_fixture::RoundDatabase round_windows_;
};

} // namespace server_windows
