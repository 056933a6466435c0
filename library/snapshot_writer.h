#pragma once

#include "library/libfile.h"

namespace ce
{
class Cscopes;
}

// Adds the body of a new snapshot behind its header: "ae_data" and "ce_data", then, for the files
// of the library page, "ae_globals", "ce_globals" and the scope set when one is given. The RTA
// settings are taken out of "ae_data".
void addSnapshotBody(LibJson& root, bool withGlobals, ce::Cscopes* scopes);

// The format version of a snapshot's "type" as the scoped writer reads it (one or two digits after
// the first '.'); 0 when "type" is missing, not a text or yields no digit.
int snapshotWriterVersion(const LibJson& root);

// Rewrites, with the model's current values, the parts of a stored snapshot that `scopes` selects
// (everything when null), in the places the file already holds; see LibAction::save_snapshot.
void updateSnapshotParts(LibJson& root, ce::Cscopes* scopes);
