#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ce
{
class Cscopes;
}

// The default snapshots of the three console models, each parsed once, when it is first asked for,
// and read only after.
extern nlohmann::ordered_json jdoc_full;
extern nlohmann::ordered_json jdoc_rack;
extern nlohmann::ordered_json jdoc_compact;

// Parses the default snapshot of console model 0..2 (full-size, rack, compact) into `doc`; false
// when its text does not parse. The texts live above the model, so the application installs it. A
// start that finds its state file reads no default snapshot, and a first start only one.
using DefaultSnapshotParser = bool (*)(int model, nlohmann::ordered_json& doc);
void setDefaultSnapshotParser(DefaultSnapshotParser parser);

// Recall of a snapshot document: (document, scope set or null, second scope set or null, load
// option, bool, bool) -> status. The recall lives in the library above the model, so the library
// installs it here; without one, initialisation does nothing and reports 0.
using SnapshotDocLoader = int (*)(const nlohmann::ordered_json& doc, ce::Cscopes* scopes,
                                  ce::Cscopes* scopes2, int loadopt, bool flag1, bool flag2);
void setSnapshotDocLoader(SnapshotDocLoader loader);

// The default document of the console model chosen in the local preferences, parsed now by the
// installed parser if it was not yet; null when it does not parse.
const nlohmann::ordered_json& defaultSnapshotDocument();

// Brings the console to its factory state from the default document: everything when scopes is
// null or selects everything, otherwise only what it selects. Returns the recall's status.
int initialize_console(ce::Cscopes* scopes);

// Restores one layer (0-based) of console fader area 0..7 from the default document.
void initialize_faderlayer(int area, int layer);
