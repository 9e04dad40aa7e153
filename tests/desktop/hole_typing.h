#pragma once
// Shared by the round window tests: a hole's long, approach and putt counts
// typed and read back as "5,1,2"; typed, its fairway shots may follow
// ("5,1,2,1").
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/veto_tab_bar.h"

#include <QLineEdit>
#include <QStringList>
#include <QtTest>

namespace hole_typing {

// Goes to the hole's tab and types its counts.
inline void type_hole(RoundEntryForm& w, int hole, const QString& counts) {
    QVERIFY(w.TabStrip1->select_tab(hole));
    const QStringList c = counts.split(',');
    for (int i = 0; i < 3; ++i)
        w.text_qix[i]->setText(c[i]);
    if (c.size() > 3)
        w.text_p[3]->setText(c[3]);
}

// The counts the window shows for the hole on screen.
inline QString shown_counts(const RoundEntryForm& w) {
    return w.text_qix[0]->text() + ',' + w.text_qix[1]->text() + ',' + w.text_qix[2]->text();
}

} // namespace hole_typing
