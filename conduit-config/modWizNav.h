#pragma once
#include <QtGlobal>

class WizardPage;

// The creation wizard's navigation: the step on screen, the one position
// that every page shares, the step table and the help.
namespace modWizNav {

extern qint32 gCurrentStep; // 0 to 8
extern qint32 gWizardLeft;  // twips
extern qint32 gWizardTop;   // twips

// Creates the page of the step when it does not exist (its Form_Load fills
// it from gConduit), places it at the shared position and shows it
// modeless. Any step outside 0 to 8 does nothing.
void ShowStep(qint32 step);

// Centres the wizard on the screen; the introduction page's size stands for
// every page's.
void CenterWizard();

// Opens the help window at the overview topic.
void ShowHelp();

// The page window of the step while it exists (until it is closed), else null.
WizardPage* page(qint32 step);

// The page on screen, or null when the wizard is not running.
WizardPage* current_page();

// Twips to a whole number, halves to the even neighbour.
qint32 round_half_even(double value);

} // namespace modWizNav
