/*
 * Writes the model's state into a snapshot tree and reads the version number back out of a
 * snapshot's type text.
 */
#include "library/snapshot_writer.h"

#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/control/ce.h"

// Each model object adds its own member to root, and an object that is null is left out. The scope
// set counts as part of the globals: without withGlobals, scopes is ignored.
void addSnapshotBody(LibJson& root, bool withGlobals, ce::Cscopes* scopes)
{
    if (AE != nullptr) AE->jsonobject(root, "ae_data", false);
    if (CCE != nullptr) CCE->jsonobject(root, "ce_data", false);
    if (withGlobals)
    {
        if (AE != nullptr && AE->globals != nullptr) AE->globals->jsonobject(root, "ae_globals", false);
        if (CCE != nullptr && CCE->globals != nullptr) CCE->globals->jsonobject(root, "ce_globals", false);
        if (scopes != nullptr) scopes->jsonobject(root, "scopes", false);
    }
    const auto ae = root.find("ae_data");
    if (ae != root.end() && ae->is_object()) libRemoveRtaData(*ae);
}

int snapshotWriterVersion(const LibJson& root)
{
    const auto type = root.find("type");
    if (type == root.end() || !type->is_string()) return 0;
    const std::string& text = type->get_ref<const std::string&>();
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    const size_t first = dot + 1;
    // At most two digits after the first "." count: ".31" gives 31, ".7" gives 7 and ".123" gives
    // 12.
    if (digit(first) && text[first] != '0')
    {
        const int v = text[first] - '0';
        return digit(first + 1) ? v * 10 + (text[first + 1] - '0') : v;
    }
    // ".05" reads as 5.
    return digit(first + 1) ? text[first + 1] - '0' : 0;
}
