/*
 * Tests how a failed data access is classified and worded. cause_of maps a SQLSTATE and a driver's
 * text to a Cause. message builds a French or English sentence from one of three inputs: a state
 * and text, an AccessError that adds whether a read or a write failed, or a ServerNotAnswering
 * error. Every message states what happened first and ends with the driver's own text in
 * parentheses. The last group also passes a window's terms, so the sentence names what that window
 * could not read or store, whether the typing is still there, and how to leave.
 */
#include "desktop/shell/core/data_failure.h"
#include "platform/data/connection_loss.h"

#include <QtTest>

using data_failure::Cause;

// What a failed data access is told as, from the texts and SQLSTATEs the
// three drivers give.
class TestDataFailure : public QObject {
    Q_OBJECT

private slots:
    // The cause travels as an int in the data table, so Cause needs no meta-type registration.
    void causes_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("cause");
        // SQLite and MariaDB both report HY000 for different failures, so for that state the
        // description alone decides the cause.
        QTest::newRow("SQLite busy") << "HY000"
                                     << "[SQLite]database is locked (5)" << int(Cause::Locked);
        QTest::newRow("PostgreSQL lock time-out")
            << "55P03"
            << "ERROR: canceling statement due to lock timeout;" << int(Cause::Locked);
        QTest::newRow("MariaDB lock wait")
            << "HY000"
            << "[ma-3.1.20]Lock wait timeout exceeded; try restarting transaction"
            << int(Cause::Locked);
        QTest::newRow("SQLite full") << "HY000"
                                     << "[SQLite]database or disk is full (13)" << int(Cause::Full);
        // A server's own SQLSTATE can decide the cause, here 53100 for a full disk.
        QTest::newRow("PostgreSQL disk full")
            << "53100"
            << "ERROR: could not extend file: No space left on device" << int(Cause::Full);
        QTest::newRow("SQLite read-only")
            << "HY000"
            << "[SQLite]attempt to write a readonly database (8)" << int(Cause::ReadOnly);
        QTest::newRow("PostgreSQL read-only transaction")
            << "25006"
            << "ERROR: cannot execute UPDATE in a read-only transaction" << int(Cause::ReadOnly);
        // A missing table on a server has its own SQLSTATE and counts as Missing, while SQLite's
        // no-such-table text counts as Damaged.
        QTest::newRow("table missing on a server")
            << "42P01"
            << "ERROR: relation \"games\" does not exist" << int(Cause::Missing);
        QTest::newRow("SQLite damaged")
            << "HY000"
            << "[SQLite]database disk image is malformed (11)" << int(Cause::Damaged);
        QTest::newRow("SQLite table missing")
            << "HY000"
            << "[SQLite]no such table: r_cost (1)" << int(Cause::Damaged);
        // SQLite's failure to open a file is classed as CannotMakeFile, which the messages below
        // explain as the journal beside the database.
        QTest::newRow("SQLite journal cannot be made")
            << "HY000"
            << "[SQLite]unable to open database file (14)" << int(Cause::CannotMakeFile);
        // A disk I/O error gets a cause of its own, apart from a damaged database.
        QTest::newRow("SQLite journal cannot be undone")
            << "HY000"
            << "[SQLite]disk I/O error (10)" << int(Cause::DiskError);
        // A lost connection is recognised from the SQLSTATE 08S01 or 57P01, or from MariaDB's text
        // under HY000.
        QTest::newRow("server connection lost")
            << "08S01"
            << "could not receive data from server: Connection refused"
            << int(Cause::ConnectionLost);
        QTest::newRow("MariaDB gone away")
            << "HY000"
            << "[ma-3.1.20]Server has gone away" << int(Cause::ConnectionLost);
        QTest::newRow("PostgreSQL fast shutdown")
            << "57P01"
            << "FATAL: terminating connection due to administrator command;\nThe connection has "
               "been lost"
            << int(Cause::ConnectionLost);
        // A broken pipe while writing also counts as a lost connection.
        QTest::newRow("MariaDB stopped")
            << "HY000"
            << "[ma-3.1.15][10.11.19-MariaDB-0+deb12u1]Write error: Broken pipe (32)"
            << int(Cause::ConnectionLost);
        QTest::newRow("PostgreSQL, no right on a table")
            << "42501"
            << "ERROR: permission denied for table partners;\nError while executing "
               "the query"
            << int(Cause::NoRights);
        // A right missing on a sequence counts the same as one missing on a table.
        QTest::newRow("PostgreSQL, no right on a sequence")
            << "42501"
            << "ERROR: permission denied for sequence partners_row_key_seq" << int(Cause::NoRights);
        // MariaDB's rights errors share 42000 with syntax errors, so the text must name a denial
        // to count as NoRights.
        QTest::newRow("MariaDB, no right on a table (1142)")
            << "42000"
            << "[ma-3.1.20][10.11.6-MariaDB]INSERT command denied to user "
               "'reader'@'localhost' for table `teebook`.`partners`"
            << int(Cause::NoRights);
        QTest::newRow("MariaDB, no right on a column (1143)")
            << "42000"
            << "[ma-3.1.20]SELECT command denied to user 'reader'@'localhost' for column 'fg' "
               "in table 'cost'"
            << int(Cause::NoRights);
        QTest::newRow("MariaDB, no right on the database (1044)")
            << "42000"
            << "[ma-3.1.20]Access denied for user 'reader'@'localhost' to database 'teebook'"
            << int(Cause::NoRights);
        // Same state as the rights rows, yet Other, because the text denies nothing.
        QTest::newRow("MariaDB, a syntax error (42000 too)")
            << "42000"
            << "[ma-3.1.20]You have an error in your SQL syntax; check the manual near 'x'"
            << int(Cause::Other);
        // A constraint failure matches none of the named causes and falls through to Other.
        QTest::newRow("constraint")
            << "23000"
            << "[SQLite]NOT NULL constraint failed: games.date" << int(Cause::Other);
    }
    void causes() {
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(int, cause);
        QCOMPARE(int(data_failure::cause_of(state, description)), cause);
        // The driver's own words always stay in the message.
        // What happened comes first, then the driver's own words.
        for (bool french : {true, false}) {
            // The plain state-and-text form is checked in both languages for every cause above.
            const QString text = data_failure::message(state, description, french);
            QVERIFY2(text.endsWith("(" + description + ")"), qPrintable(text));
            QVERIFY2(!text.startsWith("(" + description), qPrintable(text));
        }
    }

    // A failed read says what could not be read; only a failed change says
    // that nothing was stored.
    void read_or_write_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("says");
        // A phrase the message must not contain, which shows that the other access's, or the other
        // language's, wording was not used.
        QTest::addColumn<QString>("not_said");
        using Access = data_failure::Access;
        // The same locked text is run as both a read and a write, so the Access alone picks
        // between the two endings.
        const QString locked = "[SQLite]database is locked (5)";
        const QString journal = "[SQLite]unable to open database file (14)";
        const QString read_en = "the data could not be read";
        const QString read_fr = "les données n'ont pas pu être lues";
        QTest::newRow("locked, read")
            << locked << int(Access::Read) << false << read_en << "nothing was stored";
        QTest::newRow("locked, read, French")
            << locked << int(Access::Read) << true << read_fr << "rien n'a été enregistré";
        QTest::newRow("locked, write")
            << locked << int(Access::Write) << false << "nothing was stored" << read_en;
        QTest::newRow("read-only, read")
            << "[SQLite]attempt to write a readonly database (8)" << int(Access::Read) << false
            << read_en << "nothing was stored";
        // For a write, the journal message explains the file beside the database and asks for its
        // folder to be writable.
        QTest::newRow("journal, write")
            << journal << int(Access::Write) << false
            << "SQLite could not open or make a file beside the database (its journal, which "
               "every save makes in the database's folder): nothing was stored. Make the "
               "database's folder writable"
            << read_en;
        QTest::newRow("journal, write, French")
            << journal << int(Access::Write) << true
            << "SQLite n'a pas pu ouvrir ou créer un fichier à côté de la base de données"
            << read_fr;
        // A disk I/O error on a read asks for the folder to be writable again while the journal is
        // kept, and never calls the database damaged.
        QTest::newRow("journal left, read")
            << "[SQLite]disk I/O error (10)" << int(Access::Read) << false
            << "Make that folder writable again, without deleting the journal"
            << "damaged";
        // A text matching no named cause still separates a refused change from a failed read.
        QTest::newRow("refused by the database, write")
            << "[SQLite]write refused" << int(Access::Write) << false
            << "The database refused the change: nothing was stored." << read_en;
        // In French, an unknown read failure opens with the database sentence followed by the read
        // ending.
        QTest::newRow("refused by the database, read")
            << "[SQLite]no such function: foo" << int(Access::Read) << true
            << "La base de données n'a pas pu être lue : " + read_fr << "rien n'a été enregistré";
        // The English damaged message is checked not to contain a word of its French counterpart.
        QTest::newRow("damaged, English")
            << "[SQLite]database disk image is malformed (11)" << int(Access::Write) << false
            << "If TeeSync is the default database ("
            << "Remettez";
        // The rights message lists every right the TeeSync user needs and says that nothing was
        // stored.
        QTest::newRow("no right, write")
            << "ERROR: permission denied for table partners" << int(Access::Write) << false
            << "The database server refuses the user of TeeSync the right to read or write the "
               "tables of Teebook_International: nothing was stored. That user needs the rights "
               "SELECT, INSERT, UPDATE and DELETE on every table of the database (and, on "
               "PostgreSQL, USAGE on their sequences): the owner of the tables or the server's "
               "administrator gives them, as the README says (\"Where things are kept\")."
            << "Create";
        // In French, the read ending takes the place where the write message says nothing was
        // stored.
        QTest::newRow("no right, read, French")
            << "[ma-3.1.20]SELECT command denied to user 'reader'@'localhost' for table `cost`"
            << int(Access::Read) << true
            << "Le serveur de base de données refuse à l'utilisateur de TeeSync le droit de lire "
               "ou d'écrire les tables de Teebook_International : " +
                   read_fr +
                   ". Cet utilisateur a besoin des droits SELECT, INSERT, UPDATE et DELETE sur "
                   "chaque table de la base de données"
            << "Créez";
        const QString shutdown = "FATAL: terminating connection due to administrator command;";
        // A plain AccessError carries no window terms, so no sentence about typed text may appear.
        QTest::newRow("connection lost, write")
            << shutdown << int(Access::Write) << false
            << "The connection to the database server was lost: nothing was stored. Try again: "
               "the program connects to the server again as soon as it answers."
            << "What you typed";
        QTest::newRow("connection lost, read, French")
            << shutdown << int(Access::Read) << true
            << "La connexion au serveur de base de données a été perdue : les données n'ont pas "
               "pu être lues. Réessayez"
            << "Ce que vous avez saisi";
    }
    void read_or_write() {
        QFETCH(QString, description);
        QFETCH(int, access);
        QFETCH(bool, french);
        QFETCH(QString, says);
        QFETCH(QString, not_said);
        // Every row uses HY000, so only the description and the Access decide the message.
        const data::AccessError error(data::DataError(description, "HY000"),
                                      data_failure::Access(access));
        const QString text = data_failure::message(error, french);
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(!text.contains(not_said), qPrintable(text));
    }

    // A lost connection told in a window's terms: what it could not read or
    // did not store, what was typed only where the window holds it, and its
    // way out only while the server does not answer; in its language.
    void in_a_windows_terms_data() {
        QTest::addColumn<bool>("no_answer"); // the connection could not be made again
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("holds_typing");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("told");
        const data_failure::Access read = data_failure::Access::Read;
        const data_failure::Access write = data_failure::Access::Write;
        QTest::newRow("does not answer, write, typing kept")
            << true << int(write) << true << false
            << "The connection to the database server was lost and the server still does not "
               "answer: the list was not stored. What you typed is still in the window. Check "
               "that the server is running and can be reached, then try again. Close it to "
               "leave.\n\n(";
        QTest::newRow("does not answer, read, nothing typed, French")
            << true << int(read) << false << true
            << "La connexion au serveur de base de données a été perdue et le serveur ne répond "
               "toujours pas : la liste n'a pas pu être lue. Vérifiez que le serveur fonctionne "
               "et que le réseau le joint, puis réessayez. Fermez-la pour sortir.\n\n(";
        QTest::newRow("lost, read, nothing typed")
            << false << int(read) << false << false
            << "The connection to the database server was lost: the list could not be read. Try "
               "again: the program connects to the server again as soon as it answers.\n\n(";
        QTest::newRow("lost, write, typing kept, French")
            << false << int(write) << true << true
            << "La connexion au serveur de base de données a été perdue : la liste n'a pas été "
               "enregistrée. Ce que vous avez saisi est toujours dans la fenêtre. Réessayez : le "
               "programme se connecte de nouveau au serveur dès qu'il répond.\n\n(";
    }
    void in_a_windows_terms() {
        QFETCH(bool, no_answer);
        QFETCH(int, access);
        QFETCH(bool, holds_typing);
        QFETCH(bool, french);
        QFETCH(QString, told);
        // Each pair gives the French text first, then the English; holds_typing says whether the
        // window still shows what was typed.
        const data_failure::WindowTerms terms{
            {"la liste n'a pas pu être lue", "the list could not be read"},
            {"la liste n'a pas été enregistrée", "the list was not stored"},
            holds_typing,
            {"Fermez-la pour sortir.", "Close it to leave."}};
        // The same MariaDB connect failure is used in every row; only the error type, the Access
        // and the window terms change.
        const data::DataError connect(
            "[ma-3.1.15]Can't connect to local server through socket '/tmp/t/mysqld.sock' (2)",
            "HY000");
        const auto how = data_failure::Access(access);
        // ServerNotAnswering adds the server check and the window's way out, which the AccessError
        // message leaves out.
        const QString text =
            no_answer ? data_failure::message(data::ServerNotAnswering(connect, how), french, terms)
                      : data_failure::message(data::AccessError(connect, how), french, terms);
        // Each expected prefix ends with a blank line and an opening parenthesis, so the window's
        // sentence is followed directly by the driver text.
        QVERIFY2(text.startsWith(told), qPrintable(text));
        QVERIFY2(text.endsWith("(" + connect.description() + ")"), qPrintable(text));
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the .moc include carries the Q_OBJECT
// code for a class defined in a .cpp file.
QTEST_MAIN(TestDataFailure)
#include "test_data_failure.moc"
