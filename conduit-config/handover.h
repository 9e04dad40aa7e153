#pragma once

class frmMain;

// Where the descriptor list window hands over to the creation wizard, the
// descriptor editor and the help window.
namespace handover {

// New: called once gConduit holds a fresh descriptor. Sets the wizard's
// step to 0, places the wizard, unloads the list window (list.unload()) and
// shows the first page.
void StartNewConduitWizard(frmMain& list);

// Configure: called once gConduit holds the loaded descriptor. Locks the
// editor's name box on gConduit.Name and shows the editor modally above the
// list window; returns when the editor closes.
void OpenConduitEditor(frmMain& list);

// Help: opens the help file at its overview topic.
void ShowHelp();

} // namespace handover
