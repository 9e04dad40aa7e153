#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Reading the HTML the report layouts render to: tags with their
// attributes, and the text between them.
namespace report::html {

struct Tag {
    QString name; // lower case, without "/"
    bool closing = false;
    QList<QPair<QString, QString>> attributes; // names lower case
    qsizetype begin = 0;                       // the "<"
    qsizetype end = 0;                         // just past the ">"

    QString attribute(const QString& name) const;
    bool has(const QString& name) const;
};

// The next tag at or after from; name empty when there is none (comments and
// declarations are skipped).
Tag next_tag(const QString& html, qsizetype from);

// HTML text as shown: entities decoded, runs of white space made one blank.
QString text_of(QStringView html);

// The text the body of a page shows, its tags dropped (the head, a <title>,
// <style> or <script> show nothing).
QString body_text(const QString& html);

// "N%" as N, anything else 0.
qreal percent(const QString& value);

} // namespace report::html
