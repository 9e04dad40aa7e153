#pragma once
#include "stat_fixture.h"

#include <QProgressBar>
#include <memory>

namespace stat_fixture {

// Opens the selection window for a statistic and records every value its
// progress bar takes; reset() before each test, stop() after it.
class ProgressRecorder {
public:
    QList<int> values;

    void reset() {
        values.clear();
        watcher_ = std::make_unique<QObject>();
    }
    void stop() { watcher_.reset(); }

    DateRangeForm* open(bool french, MainForm::Statistic which) {
        DateRangeForm* form = open_selection(french, which);
        if (form)
            QObject::connect(form->Status, &QProgressBar::valueChanged, watcher_.get(),
                             [this](int v) { values << v; });
        return form;
    }

private:
    std::unique_ptr<QObject> watcher_; // ends the connection with the test
};

// The statistics database with the progress bar recorded: start() before
// each test, stop() after it.
struct ProgressSession {
    StatDatabase database;
    ProgressRecorder progress;

    void start() {
        database.start();
        progress.reset();
    }
    void stop() {
        progress.stop();
        database.stop();
    }
};

} // namespace stat_fixture
