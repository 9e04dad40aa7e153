#pragma once

#include <QMap>

class QGroupBox;
class QTableView;
class QWidget;

// The window's captions were laid out for a narrower font than ours: these
// make every caption show whole.
namespace caption_fit {

// Widens each label, check box and option button under root whose text does
// not fit, up to the next control on its line (or its frame's edge), and
// takes a smaller font where even that room is too short; a frame whose
// title is too long for it takes a smaller font for the title.
void fit_captions(QWidget* root);

// The width a frame needs to show its title whole.
int title_width(const QGroupBox* frame);

// The width a grid column's heading needs, drawn bold as the current
// column's heading is.
int heading_width(const QTableView& grid, int column);

// Widens each visible grid column to at least the width of its heading.
void fit_header_captions(QTableView& grid);

// Narrows the visible grid columns that are wider than they need (need:
// column -> the width its heading and items take) until every visible column
// shows within the grid's width, room for a vertical scroll bar kept: the
// columns with more room to spare give more.
void share_grid_width(QTableView& grid, const QMap<int, int>& need);

} // namespace caption_fit
