#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVarLengthArray>

// Reading the HTML the report layouts render to: tags with their
// attributes, and the text between them.
namespace report::html {

// One attribute of a tag as written: its name and its value.
struct Attribute {
    QStringView name;
    QStringView value;
    bool quoted = false;
    // The value as shown (entities decoded in a quoted value).
    QString text() const;
};
using Attributes = QVarLengthArray<Attribute, 8>;

// The value of the first attribute of that name (given in lower case); empty
// when there is none.
QString attribute(const Attributes& attributes, QStringView name);

// A tag holds a view of its attributes' text: the HTML it was read from
// must outlive it. Attributes are read when asked for.
struct Tag {
    QString name; // lower case, without "/"
    bool closing = false;
    qsizetype begin = 0;        // the "<"
    qsizetype end = 0;          // just past the ">"
    QStringView attribute_text; // from the name's end to the ">"

    // The value of the first attribute of that name (given in lower case),
    // entities decoded in quoted values; empty when there is none.
    QString attribute(QStringView name) const;
    bool has(QStringView name) const;
    // Every attribute, in the order written (read once for several).
    Attributes attributes() const;
};

// The next tag at or after from; name empty when there is none (comments and
// declarations are skipped).
Tag next_tag(QStringView html, qsizetype from);

// Where text (starting with "<", such as "</table>") first is in html at or
// after from, in any case; -1 when nowhere.
qsizetype index_of_tag_text(QStringView html, QLatin1String text, qsizetype from);

// HTML text as shown: entities decoded, runs of white space made one blank.
QString text_of(QStringView html);
// The same appended to out.
void append_text_of(QStringView html, QString& out);

// Whether the body of a page shows a word: text other than blanks outside
// its tags (the head, a <title>, <style> or <script>, comments and
// declarations show nothing; a head left open ends at <body>). Reads no
// further than the first word.
bool shows_text(const QString& html);

// "N%" as N, anything else 0.
qreal percent(const QString& value);

} // namespace report::html
