/*
 * Keeps every descriptor and its tables in one JSON file, descriptors.json in folder(), as the
 * library's store. load() parses the file through the read_ helpers. A member of the wrong type
 * makes its helper return false, and that makes the whole load nullopt. save() builds the same
 * shape with write_conduit and replaces the file in one commit. The root object holds a format
 * number, which must equal format_version, and a descriptors array whose names must be unique.
 * find, valid_key_fields and the restart settings are the lookups the exported calls make around a
 * load and a save.
 */
#include "platform/conduit/conduit_store.h"
#include "platform/conduit/conduit_records.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace conduit_store {
namespace {

// A root whose "format" differs, or is missing (toInt then gives 0), makes load() report the store
// as damaged.
constexpr int format_version = 1;

// Bytes are stored one character per byte, so any ANSI text comes back as it went.
QJsonValue text(const QByteArray& bytes) {
    // Latin-1 maps each byte 0–255 to the code point of the same value, so read_text's toLatin1
    // returns the same bytes: byte 0xE9 is stored as U+00E9 and read back as 0xE9.
    return QString::fromLatin1(bytes);
}

// Reads a text member; false when present with another type.
bool read_text(const QJsonObject& o, const char* key, QByteArray& out) {
    QJsonValue v = o.value(QLatin1String(key));
    // An absent member reads as the empty text, so a file without optional members still loads.
    if (v.isUndefined()) {
        out.clear();
        return true;
    }
    if (!v.isString())
        return false;
    QString s = v.toString();
    // A code point above 0xFF cannot come from text() and has no byte of its own in Latin-1, so
    // such a file counts as damaged.
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    out = s.toLatin1();
    return true;
}

bool read_int(const QJsonObject& o, const char* key, qint32& out) {
    QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
        out = 0;
        return true;
    }
    if (!v.isDouble())
        return false;
    double d = v.toDouble();
    // The range test runs before the cast, so qint64(d) only sees values that fit. Fractions fail:
    // 3.5 differs from qint64(3.5) = 3, while 7.0 passes.
    if (d < -2147483648.0 || d > 2147483647.0 || d != qint64(d))
        return false;
    out = qint32(d);
    return true;
}

bool read_bool(const QJsonObject& o, const char* key, bool& out) {
    QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
        out = false;
        return true;
    }
    // Only JSON true/false is accepted; a number such as 1 makes the record damaged.
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

std::optional<StoredTable> read_table(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    QJsonObject o = value.toObject();
    StoredTable t;
    // One member of the wrong type rejects the table, and with it its descriptor and the whole
    // load.
    if (!read_text(o, "tableName", t.table_name) || !read_text(o, "keyFields", t.key_fields) ||
        !read_int(o, "syncType", t.sync_type) ||
        !read_bool(o, "discardArchives", t.discard_archives) ||
        !read_bool(o, "discardConflicts", t.discard_conflicts) ||
        !read_text(o, "hostTableSQL", t.host_table_sql) ||
        !read_text(o, "syncTableSQL", t.sync_table_sql))
        return std::nullopt;
    return t;
}

std::optional<StoredConduit> read_conduit(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    QJsonObject o = value.toObject();
    StoredConduit c;
    // The name must be non-empty, because find() and every exported call key descriptors on it.
    if (!read_text(o, "name", c.name) || c.name.isEmpty() || !read_text(o, "dsn", c.dsn) ||
        !read_int(o, "creatorID", c.creator_id) || !read_text(o, "reserved1", c.reserved1) ||
        !read_text(o, "logFile", c.log_file) || !read_bool(o, "enabled", c.enabled) ||
        !read_text(o, "beforeAction", c.before_action) ||
        !read_text(o, "afterAction", c.after_action) || !read_text(o, "reserved2", c.reserved2))
        return std::nullopt;
    QJsonValue tables = o.value("tables");
    // A missing tables member gives an empty list, since toArray() of an undefined value is empty.
    if (!tables.isUndefined() && !tables.isArray())
        return std::nullopt;
    for (const QJsonValue& tv : tables.toArray()) {
        auto t = read_table(tv);
        if (!t)
            return std::nullopt;
        c.tables << *t;
    }
    return c;
}

QJsonObject write_conduit(const StoredConduit& c) {
    QJsonArray tables;
    for (const StoredTable& t : c.tables) {
        // Every member is written, empty texts and zeros included, under the same keys the read_
        // helpers look for.
        tables.append(QJsonObject{{"tableName", text(t.table_name)},
                                  {"keyFields", text(t.key_fields)},
                                  {"syncType", t.sync_type},
                                  {"discardArchives", t.discard_archives},
                                  {"discardConflicts", t.discard_conflicts},
                                  {"hostTableSQL", text(t.host_table_sql)},
                                  {"syncTableSQL", text(t.sync_table_sql)}});
    }
    return QJsonObject{{"name", text(c.name)},
                       {"dsn", text(c.dsn)},
                       {"creatorID", c.creator_id},
                       {"reserved1", text(c.reserved1)},
                       {"logFile", text(c.log_file)},
                       {"enabled", c.enabled},
                       {"beforeAction", text(c.before_action)},
                       {"afterAction", text(c.after_action)},
                       {"reserved2", text(c.reserved2)},
                       {"tables", tables}};
}

} // namespace

QString folder() {
    QByteArray dir = qgetenv(conduit_abi::config_dir_variable);
    // An empty variable counts as unset.
    if (!dir.isEmpty())
        return QString::fromLocal8Bit(dir);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("Synqora");
}

QString file_path() {
    return QDir(folder()).filePath("descriptors.json");
}

std::optional<Conduits> load() {
    QFile f(file_path());
    // No file yet means an empty store, so the first add can create the file.
    if (!f.exists())
        return Conduits{};
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QJsonObject root = doc.object();
    if (root.value("format").toInt() != format_version || !root.value("descriptors").isArray())
        return std::nullopt;
    Conduits result;
    for (const QJsonValue& v : root.value("descriptors").toArray()) {
        auto c = read_conduit(v);
        // find() searches only the descriptors read so far, so a second descriptor with the same
        // name makes the whole store damaged rather than hiding one of the two.
        if (!c || find(result, c->name) >= 0)
            return std::nullopt;
        result << *c;
    }
    return result;
}

bool save(const Conduits& conduits) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder()))
        return false;
    QJsonArray list;
    for (const StoredConduit& c : conduits)
        list.append(write_conduit(c));
    QJsonObject root{{"format", format_version}, {"descriptors", list}};
    QSaveFile f(file_path());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile remembers a failed write and then refuses to commit, so this write's result needs
    // no check of its own.
    f.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return f.commit();
}

qsizetype find(const Conduits& conduits, const QByteArray& name) {
    // Names are compared byte for byte, and the first match wins.
    for (qsizetype i = 0; i < conduits.size(); ++i)
        if (conduits[i].name == name)
            return i;
    return -1;
}

bool valid_key_fields(const QByteArray& key_fields) {
    if (key_fields.isEmpty())
        return true;
    static const QRegularExpression piece("^[0-9]+:[^,]+$");
    // "1:ID,2:Name" passes. "1:ID ,2:Name" fails: its first piece "1:ID " matches the pattern,
    // because [^,]+ allows blanks, but it differs from its trimmed form. "1:ID," fails because its
    // empty last piece matches nothing.
    for (const QByteArray& p : key_fields.split(',')) {
        QString s = QString::fromLatin1(p);
        if (!piece.match(s).hasMatch() || s != s.trimmed())
            return false;
    }
    return true;
}

QString restart_command() {
    QByteArray env = qgetenv(conduit_abi::restart_command_variable);
    // The environment variable wins. settings.ini is only read when the file exists, and an empty
    // result means there is no restart command.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString settings = QDir(folder()).filePath("settings.ini");
    if (!QFile::exists(settings))
        return {};
    return QSettings(settings, QSettings::IniFormat).value("HotSync/RestartCommand").toString();
}

int restart_time_limit_ms() {
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue(conduit_abi::restart_time_limit_variable, &ok);
    // A missing, non-numeric, zero or negative value falls back to 60000 ms.
    return ok && limit > 0 ? limit : 60000;
}

} // namespace conduit_store
