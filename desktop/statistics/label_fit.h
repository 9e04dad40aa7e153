#pragma once

class QWidget;

// Captions placed from the design's twips can be narrower than their text in
// the font in use. fit_labels widens every one-line label under root to the
// width its text needs; the controls that stand to its right on the same
// band move right by as much, and the containers (root included) grow to
// hold what moved. Positions stay as designed where the text already fits.
namespace label_fit {

void fit_labels(QWidget* root);

} // namespace label_fit
