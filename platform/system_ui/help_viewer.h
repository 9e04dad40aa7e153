#pragma once
#include <QString>

class QTextBrowser;

// The help window: one HTML help file shown in a browser window of its own,
// opened on a topic (an anchor of the file). One window serves the whole
// program; a second call brings it forward on the new topic.
namespace sys::help {

// Shows the file at the topic. A file that cannot be found shows a short
// note in the window instead; nothing is raised.
QTextBrowser* show(const QString& file, const QString& topic);

// The help window when it is open, else null.
QTextBrowser* window();

} // namespace sys::help
