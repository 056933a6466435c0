/*
 * Refreshes the chosen parts of an existing snapshot tree from the live model, in place.
 * updateSnapshotParts first has the model write itself into separate trees, then the update
 * functions walk file and model side by side and copy what the Selection accepts. The model's
 * trees are only read after that. Mostly a part must already exist in the file to be updated;
 * objectCreated marks the few places where a missing one is added.
 */
#include "library/snapshot_writer.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stripcopy.h"
#include "model/audio/strip_contents.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"
#include "model/control/locals.h"

#include <initializer_list>
#include <string>

namespace
{
using Json = LibJson;

// Bus-send positions 17..24 select the eight matrix sends of a main strip.
constexpr int firstMatrixSendPosition = 16;
constexpr int numUserControls = 31;
// Selecting one of the user controls from the seventh on also stores the selected control layer.
constexpr int firstSelectingUserControl = 6;

using namespace stripcontents;

// The strips of one kind are keyed "1" to count below key. mainStrip shifts the positions at which
// the strip's sends are looked up in the scope string.
struct StripKind
{
    const char* key;
    int count;
    bool mainStrip;
};
// The order must match the strings array in updateStrips, which is indexed in step with this
// table.
constexpr StripKind scopedStripKinds[] = {
    {"ch", 40, false}, {"aux", 8, false}, {"bus", 16, false}, {"main", 4, true}, {"mtx", 8, false}};

// What the scope set selects; everything without one.
class Selection
{
public:
    // Reads the content and send strings once, so the per-strip code tests plain flags. Which
    // strips, groups and layers are selected is asked later through set(). A scope set that lacks
    // one of its strings selects nothing for that string, while a null scope set selects
    // everything.
    explicit Selection(ce::Cscopes* s) : scopes(s)
    {
        for (int i = 0; i < numContents; i++) content[i] = set(s ? s->contents : nullptr, i);
        for (int i = 0; i < ae::CstripCopy::numMainSends; i++)
            mainSend[i] = set(s ? s->mainsend : nullptr, i);
        for (int i = 0; i < ae::CstripCopy::numSends; i++) busSend[i] = set(s ? s->bussend : nullptr, i);
        all = true;
        for (bool b : content) all = all && b;
        for (bool b : mainSend) all = all && b;
        for (bool b : busSend) all = all && b;
    }

    // Position i (0-based) of a scope string; without a scope set everything is selected.
    bool set(ncl::Cpar* str, int i) const { return scopes == nullptr || (str != nullptr && str->isSet(i)); }

    ce::Cscopes* scopes;
    bool content[numContents];
    bool mainSend[ae::CstripCopy::numMainSends];
    bool busSend[ae::CstripCopy::numSends];
    // True when every content and send flag is set. It says nothing about which strips are
    // selected; updateStrips uses it to take a selected strip as a whole.
    bool all;
};

// The result points into the tree and is no copy, so writing through it changes the file. Missing
// members and members of another type both give null, which the callers treat as "skip this part".
Json* objectAt(Json& parent, const char* key)
{
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

const Json* objectAt(const Json& parent, const char* key)
{
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

const Json* objectAt(const Json* parent, std::initializer_list<const char*> path)
{
    // Each pass moves parent one level down, so {"in", "set"} ends at the "set" object inside
    // "in". The first missing level ends the walk with null, and a null start is allowed.
    for (const char* key : path)
        if (!parent || !(parent = objectAt(*parent, key))) return nullptr;
    return parent;
}

Json* objectAt(Json* parent, std::initializer_list<const char*> path)
{
    for (const char* key : path)
        if (!parent || !(parent = objectAt(*parent, key))) return nullptr;
    return parent;
}

// An object member, created in an existing object when missing; null when the member is there but
// not an object.
Json* objectCreated(Json& parent, const char* key)
{
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(key);
    if (it == parent.end()) return &(parent[key] = Json::object());
    return it->is_object() ? &*it : nullptr;
}

// A subtree part: members of both are replaced, the model's own added, the file's own kept. A part
// that the file or the model lacks is skipped. True when the part was written.
bool merge(Json* target, const Json* now)
{
    if (!target || !now) return false;
    // The merge is one level deep: file {a:1, b:2} and model {b:3, c:4} give {a:1, b:3, c:4}. A
    // member that is itself an object is replaced whole, so file-only values inside it are lost.
    for (const auto& [key, value] : now->items()) (*target)[key] = value;
    return true;
}

bool merge(Json& fileParent, const Json& nowParent, const char* key)
{
    return merge(objectAt(fileParent, key), objectAt(nowParent, key));
}

// Single values into an existing object.
void copyValues(Json* target, const Json* now, std::initializer_list<const char*> keys)
{
    if (!target || !now) return;
    for (const char* key : keys)
    {
        // A key that the model does not have leaves the file's value as it was.
        const auto it = now->find(key);
        if (it != now->end()) (*target)[key] = *it;
    }
}

// A part replaced whole: it leaves its place and comes back fresh at the end of its parent.
void replaceWhole(Json& fileParent, const Json& nowParent, const std::string& key)
{
    if (!fileParent.is_object()) return;
    // Unlike merge, nothing of the old part survives, not even members the model does not know.
    // The part is also gone when the model has none to put back.
    fileParent.erase(key);
    const auto it = nowParent.find(key);
    if (it != nowParent.end()) fileParent[key] = *it;
}

// Updates one strip by content flags, for the case that not all of them are set. Processing parts
// such as the filter or gate are replaced whole, while side parts such as "gatesc" are merged and
// therefore need to be in the file already. The send flags apply on top, independent of the
// content flags.
void updateStripParts(Json& strip, const Json& now, const Selection& sel, bool mainStrip)
{
    const bool* c = sel.content;
    if (c[CONN]) merge(objectAt(&strip, {"in", "conn"}), objectAt(&now, {"in", "conn"}));
    const Json* nowSet = objectAt(&now, {"in", "set"});
    const auto setValues = [&](std::initializer_list<const char*> keys)
    {
        // The test comes before objectCreated, so a strip whose model has no such values does not
        // gain empty "in" and "set" objects in the file.
        if (!nowSet) return;
        Json* in = objectCreated(strip, "in");
        copyValues(in ? objectCreated(*in, "set") : nullptr, nowSet, keys);
    };
    if (c[IN] && nowSet)
    {
        setValues({"srcauto", "altsrc", "inv", "trim", "bal"});
        merge(strip, now, "dir");
    }
    if (c[FILTER]) replaceWhole(strip, now, "flt");
    // Delay data sits in two places, as values inside "in"/"set" and as a "dly" part. Both are
    // tried, and whichever the model lacks is skipped.
    if (c[DELAY])
    {
        setValues({"dlymode", "dly", "dlyon"});
        merge(strip, now, "dly");
    }
    if (c[GATE])
    {
        replaceWhole(strip, now, "gate");
        merge(strip, now, "gatesc");
    }
    if (c[DYN])
    {
        replaceWhole(strip, now, "dyn");
        merge(strip, now, "dynsc");
        merge(strip, now, "dynxo");
    }
    if (c[EQ])
    {
        replaceWhole(strip, now, "eq");
        merge(strip, now, "peq");
    }
    if (c[INS1]) merge(strip, now, "preins");
    if (c[INS2]) merge(strip, now, "postins");
    if (c[CONFIG]) copyValues(&strip, &now, {"solosafe", "mon", "proc", "busmono", "ptap", "tapwid"});
    if (c[CUST]) copyValues(&strip, &now, {"clink", "col", "name", "icon", "led"});
    if (c[TAGS]) copyValues(&strip, &now, {"tags"});
    if (c[PAN]) copyValues(&strip, &now, {"pan", "wid"});
    if (c[FDR]) copyValues(&strip, &now, {"fdr"});
    if (c[MUTE]) copyValues(&strip, &now, {"mute"});

    if (const Json* mains = objectAt(now, "main"))
        for (int m = 0; m < ae::CstripCopy::numMainSends; m++)
        {
            // Main sends are keyed from "1" while the flags count from 0, so mainSend[0] decides
            // about "1".
            const std::string key = std::to_string(m + 1);
            if (sel.mainSend[m])
                merge(objectAt(&strip, {"main", key.c_str()}), objectAt(*mains, key.c_str()));
        }

    if (const Json* sends = objectAt(now, "send"))
    {
        int position = mainStrip ? firstMatrixSendPosition : 0;
        // Sends are matched to flags by their order in the model's tree, not by their key. The
        // first send of a main strip is tested at index 16, that of another strip at index 0.
        for (const auto& [key, send] : sends->items())
        {
            if (position >= ae::CstripCopy::numSends) break;
            if (send.is_object() && sel.busSend[position])
                merge(objectAt(&strip, {"send", key.c_str()}), &send);
            // Counts members that were skipped or are no object too; otherwise the later sends
            // would be tested against the wrong flags.
            position++;
        }
    }
}

void updateStrips(Json& aeFile, const Json& aeNow, const Selection& sel, ce::Cscopes* s)
{
    ncl::Cpar* const strings[] = {s ? s->ch : nullptr, s ? s->aux : nullptr, s ? s->bus : nullptr,
                                  s ? s->main : nullptr, s ? s->mtx : nullptr};
    int kindIndex = 0;
    for (const StripKind& kind : scopedStripKinds)
    {
        ncl::Cpar* str = strings[kindIndex++];
        for (int n = 1; n <= kind.count; n++)
        {
            if (!sel.set(str, n - 1)) continue;
            const std::string key = std::to_string(n);
            Json* strip = objectAt(&aeFile, {kind.key, key.c_str()});
            const Json* now = objectAt(&aeNow, {kind.key, key.c_str()});
            if (!strip || !now) continue;
            // With everything selected the whole strip is merged, which also covers members that
            // no content flag names and adds those the file lacks. The piecewise way touches just
            // the listed parts.
            if (sel.all)
                merge(strip, now);
            else
                updateStripParts(*strip, *now, sel, kind.mainStrip);
        }
    }
}

void updateEffects(Json& aeFile, const Json& aeNow, const Selection& sel, ce::Cscopes* s)
{
    const Json* fxNow = objectAt(aeNow, "fx");
    if (!fxNow || !aeFile.is_object()) return;
    int unit = 0;
    for (const auto& [key, value] : fxNow->items())
    {
        if (!value.is_object()) continue;
        if (unit >= CaudioEngine::numFxUnits) break;
        // unit advances for an unselected effect as well, so each one keeps its own position in
        // the scope string. The "fx" object is looked up or created only once a unit is selected,
        // so an empty selection leaves a file without "fx" unchanged.
        if (sel.set(s ? s->fx : nullptr, unit++))
            if (Json* fx = objectCreated(aeFile, "fx")) replaceWhole(*fx, *fxNow, key);
    }
}

void updateGroups(Json& aeFile, const Json& aeNow, const Selection& sel, ce::Cscopes* s)
{
    const bool* c = sel.content;
    for (int k = 1; k <= 16; k++)
    {
        // Two conditions must hold for a value to be copied: the group's own position in its scope
        // string and the content flag for that kind of value. A group missing on either side gives
        // null, which copyValues ignores.
        if (!sel.set(s ? s->dca : nullptr, k - 1)) continue;
        const std::string key = std::to_string(k);
        Json* dca = objectAt(&aeFile, {"dca", key.c_str()});
        const Json* now = objectAt(&aeNow, {"dca", key.c_str()});
        if (c[CONFIG]) copyValues(dca, now, {"mon"});
        if (c[CUST]) copyValues(dca, now, {"col", "name", "icon", "led"});
        if (c[FDR]) copyValues(dca, now, {"fdr"});
        if (c[MUTE]) copyValues(dca, now, {"mute"});
    }
    for (int k = 1; k <= 8; k++)
    {
        if (!sel.set(s ? s->mute : nullptr, k - 1)) continue;
        const std::string key = std::to_string(k);
        Json* group = objectAt(&aeFile, {"mgrp", key.c_str()});
        const Json* now = objectAt(&aeNow, {"mgrp", key.c_str()});
        if (c[CUST]) copyValues(group, now, {"name"});
        if (c[MUTE]) copyValues(group, now, {"mute"});
    }
}

// Sources or outputs: io.<direction>.<group>.<m>, one scope string per group.
void updateIo(Json& aeFile, const Json& aeNow, const Selection& sel, const char* direction,
              ncl::CparStr* const* strings, int groups, const char* const* names)
{
    // strings and names run in parallel, so entry g of both must mean the same group, and both
    // need at least `groups` entries. strings may be null only without a scope set, where set()
    // accepts everything.
    Json* fileGroups = objectAt(&aeFile, {"io", direction});
    const Json* nowGroups = objectAt(&aeNow, {"io", direction});
    if (!fileGroups || !nowGroups) return;
    for (int g = 0; g < groups; g++)
    {
        Json* fileGroup = objectAt(*fileGroups, names[g]);
        const Json* nowGroup = objectAt(*nowGroups, names[g]);
        if (!fileGroup || !nowGroup) continue;
        int m = 0;
        for (const auto& [key, value] : nowGroup->items())
        {
            // m advances for every member, selected or not, to stay in step with the characters of
            // the group's scope string.
            const bool selected = sel.set(strings ? strings[g] : nullptr, m++);
            if (selected && value.is_object()) merge(objectAt(*fileGroup, key.c_str()), &value);
        }
    }
}

void updateUserControls(Json& ceFile, const Json& ceNow, const Selection& sel, ce::Cscopes* s)
{
    const Json* userNow = objectAt(ceNow, "user");
    if (!userNow) return;
    Json* userFile = objectCreated(ceFile, "user");
    if (!userFile) return;
    int position = 0;
    bool selecting = false;
    for (const auto& [key, value] : userNow->items())
    {
        // The "sel" number lives in the same object as the controls. Skipping it before the count
        // keeps it from taking up a position.
        if (!value.is_object()) continue;
        if (position >= numUserControls) break;
        // The order of the conditions matters: merge runs only for a selected control, and
        // selecting is set only if the merge wrote something. Position 6, the seventh control, is
        // the first that counts.
        if (sel.set(s ? s->custom : nullptr, position) && merge(objectAt(*userFile, key.c_str()), &value) &&
            position >= firstSelectingUserControl)
            selecting = true;
        position++;
    }
    const auto selNow = userNow->find("sel");
    // Stored once after the loop. If only the first six controls were updated, the file keeps its
    // old selected layer.
    if (selecting && selNow != userNow->end() && selNow->is_number()) (*userFile)["sel"] = selNow->get<int>();
}

// The layers of one fader area selected by `str`; true when one was written.
bool updateLayers(Json* areaFile, const Json* areaNow, const Selection& sel, ncl::Cpar* str, int layers)
{
    if (!areaFile || !areaNow) return false;
    bool written = false;
    for (int n = 1; n <= layers; n++)
    {
        const std::string key = std::to_string(n);
        // Layer "1" is tested at position 0. A layer that the file or the model lacks does not
        // count as written, so it cannot cause the caller to change the area's selection.
        if (sel.set(str, n - 1) && merge(objectAt(*areaFile, key.c_str()), objectAt(*areaNow, key.c_str())))
            written = true;
    }
    return written;
}

void updateFaderAreas(Json& ceFile, const Json& ceNow, const Selection& sel, ce::Cscopes* s)
{
    Json* layerFile = objectAt(&ceFile, {"layer"});
    const Json* layerNow = objectAt(&ceNow, {"layer"});
    if (!layerFile || !layerNow) return;
    for (int a = 0; a < ce::CfaderAreas::areaCount; a++)
    {
        const char* name = ce::CfaderAreas::areaidxstrings[a];
        Json* areaFile = objectAt(*layerFile, name);
        const Json* areaNow = objectAt(*layerNow, name);
        // The area's selected layer follows the model only when at least one of its layers was
        // written; otherwise the file's selection stays as it is.
        if (updateLayers(areaFile, areaNow, sel, s ? s->area[a] : nullptr, ce::CfaderAreas::layers[a]))
        {
            const auto selNow = areaNow->find("sel");
            if (selNow != areaNow->end() && selNow->is_number()) (*areaFile)["sel"] = selNow->get<int>();
        }
    }
    // The editor's own area once more under its own scope string; its selection is the editor's.
    const int vedit = ce::CfaderAreas::veditArea;
    const char* name = ce::CfaderAreas::areaidxstrings[vedit];
    Json* areaFile = objectAt(*layerFile, name);
    // The scope string used here is the one after the regular areas, at index numAreas. The layers
    // are written before CE is tested, so without an editor they are still updated and just "sel"
    // is left out. As this runs after the loop, the selection set here is the one that stays.
    if (updateLayers(areaFile, objectAt(*layerNow, name), sel, s ? s->area[ce::Cscopes::numAreas] : nullptr,
                     ce::CfaderAreas::veditLayers) &&
        CE && CE->guiprefs)
        (*areaFile)["sel"] =
            static_cast<int>(CE->guiprefs->surface[ce::Cscopes::numAreas]->layer->value.load());
}
} // namespace

// A null scopes updates everything. A root that is no object is left untouched, without even a new
// date.
void updateSnapshotParts(LibJson& root, ce::Cscopes* scopes)
{
    if (!root.is_object()) return;
    const Selection sel(scopes);
    // Set before any pointer into root is taken, because adding a member may move the others.
    root["updated"] = libDateText().toStdString();

    // Both trees start as empty objects. If AE or CCE is null its tree stays empty, the lookups
    // find nothing and the file's parts remain.
    Json aeNow = Json::object();
    Json ceNow = Json::object();
    if (AE) AE->jsonobject(aeNow, nullptr, false);
    if (CCE) CCE->jsonobject(ceNow, nullptr, false);

    if (Json* aeFile = objectAt(root, "ae_data"))
    {
        updateStrips(*aeFile, aeNow, sel, scopes);
        updateEffects(*aeFile, aeNow, sel, scopes);
        updateGroups(*aeFile, aeNow, sel, scopes);
        // The setup string has three positions in use: index 0 for the control side's "cfg", 1 for
        // the audio side's "cfg" and "cards", and 2 for the control globals with "daw" and "midi".
        if (sel.set(scopes ? scopes->setup : nullptr, 1))
        {
            merge(*aeFile, aeNow, "cfg");
            merge(*aeFile, aeNow, "cards");
        }
        // The name table is read from its second entry, which lines that entry up with the first
        // source string.
        updateIo(*aeFile, aeNow, sel, "in", scopes ? scopes->source : nullptr, ce::Cscopes::numSources,
                 ae::Csource::grpnamestrings + 1);
        updateIo(*aeFile, aeNow, sel, "out", scopes ? scopes->output : nullptr, ce::Cscopes::numOutputs,
                 ae::Cio::outpgrpstrings);
    }
    // No member is added to root itself from here on, so ceFile stays valid to the end of the
    // function.
    Json* ceFile = objectAt(root, "ce_data");
    if (ceFile && sel.set(scopes ? scopes->setup : nullptr, 0)) merge(*ceFile, ceNow, "cfg");
    if (ceFile)
    {
        updateUserControls(*ceFile, ceNow, sel, scopes);
        updateFaderAreas(*ceFile, ceNow, sel, scopes);
    }
    if (sel.set(scopes ? scopes->setup : nullptr, 2))
    {
        Json globalsNow = Json::object();
        if (CCE && CCE->globals) CCE->globals->jsonobject(globalsNow, nullptr, false);
        // Updates globals only in a file that already has "ce_globals"; one saved without them
        // gains none. With no globals in the model, globalsNow is empty and the merge changes
        // nothing.
        merge(objectAt(root, "ce_globals"), &globalsNow);
        if (ceFile)
        {
            merge(*ceFile, ceNow, "daw");
            merge(*ceFile, ceNow, "midi");
        }
    }
}
