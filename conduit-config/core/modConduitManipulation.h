#pragma once
#include "conduit-config/core/mdlTypes.h"

#include <QString>

// The current descriptor and its way in and out of the configuration library.
namespace modConduitManipulation {

// The descriptor being created by the wizard or edited in the editor.
extern mdlTypes::tConduit gConduit;

// A fresh descriptor: empty texts, enabled, no tables.
mdlTypes::tConduit NewConduit();

// Removes the first table of that name (case-sensitive), keeping the lower
// bound; an array without elements becomes one empty entry at 0.
void RemoveTable(const QString& table_name, BasedArray<mdlTypes::tTable>& tables);

// Appends one empty entry, keeping the lower bound (an empty array starts at 0).
void AddTableSlot(BasedArray<mdlTypes::tTable>& tables);

// Stores the descriptor and its named tables; failures are shown to the user.
// True when the descriptor and every named table were written.
bool SaveConduit(mdlTypes::tConduit& conduit);

QString ConfigErrorText(qint32 code);

// The stored descriptor of that name (case-sensitive) with its tables from 0;
// an empty record when none has that name.
mdlTypes::tConduit LoadConduit(const QString& name);

// True when the Creator ID has 4 characters and no other stored descriptor
// uses it.
bool ValidCreatorID(const QString& creator_id, bool show_message, const QString& current_name);

} // namespace modConduitManipulation
