/*
 * Configure hand-over: fills the editor's name box from gConduit, makes the box read-only and
 * opens the editor.
 */
#include "conduit-config/handover.h"

#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/frmEdit.h"
#include "conduit-config/frmMain.h"

#include <QLineEdit>
#include <QPalette>

namespace handover {

// Configure: the descriptor editor.
void OpenConduitEditor(frmMain&) {
    frmEdit& editor = frmEdit::instance();
    editor.txtConduitName->setText(modConduitManipulation::gConduit.Name);
    editor.txtConduitName->setReadOnly(true);
    QPalette palette = editor.txtConduitName->palette();
    // The box's base is painted in the button colour so the locked box looks read-only.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    editor.txtConduitName->setPalette(palette);
    editor.EditEntry();
}

} // namespace handover
