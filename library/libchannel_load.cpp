/*
 * Loads chosen parts of a stored channel strip into a live one. Small helpers find a node below a
 * base and hand it a number, a text or a raw JSON value, and do nothing when the node or the value
 * is missing. The main function drives them from four flag arrays: strip contents, main sends, bus
 * sends and feeds. Feeds run the other way: they write the sends of other strips that lead into
 * this one.
 */
#include "core/ncl_par.h"
#include "library/libaction.h"
#include "library/libjson_path.h"
#include "library/setjson.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/strip_contents.h"

#include <algorithm>
#include <cfloat>

using namespace libjson;

// The clamp keeps the cast defined, since a double beyond the float range must not be converted
// directly: 1e300 is set as FLT_MAX.
void setJson(ncl::Cpar* par, const LibJson* value)
{
    if (par == nullptr || !present(value)) return;
    const double d = std::clamp(number(*value), -double(FLT_MAX), double(FLT_MAX));
    par->set(static_cast<float>(d), false, 0);
}

// A seek that ends on the base itself counts as not found, so a value meant for a child cannot
// land on the whole base node.
ncl::Cnode* nodeAt(ncl::Cnode* base, const std::string& path)
{
    if (base == nullptr) return nullptr;
    ncl::Cnode* n = base->seek(path.c_str());
    return n == base ? nullptr : n;
}

void applyTo(ncl::Cnode* node, const LibJson* value)
{
    if (node != nullptr && value != nullptr) node->execjson(*value, 0, false);
}

// Only a JSON text is applied; a value of another kind leaves the parameter alone.
void applyText(ncl::Cpar* par, const LibJson* value)
{
    const std::string* s = text(value);
    if (par != nullptr && s != nullptr) par->setString(s->c_str(), -1, false, 0, false);
}

namespace
{

// The cast is valid only because isNode() has ruled out a subtree, for which null is returned.
ncl::Cpar* param(ncl::Cnode* base, const char* path)
{
    ncl::Cnode* n = nodeAt(base, path);
    return n != nullptr && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
}

// A subtree or a parameter takes the value the way the tree's JSON import does.
bool flag(const bool* flags, int i)
{
    return flags != nullptr && flags[i];
}

using namespace stripcontents;

} // namespace

// Arrays that are given must be long enough: content for every index used here, mainSends for 4
// flags, busSends for sendCount and feeds for 48.
void LibAction::channel_load_helper(ae::Cchannel* strip, const LibJson& obj, const bool* content,
                                    const bool* mainSends, const bool* busSends, const bool* feeds)
{
    if (strip == nullptr || !obj.is_object()) return;
    // Yields a pointer into obj, or null when the path is absent; the helpers skip null, so a part
    // the preset lacks keeps its live value.
    const auto member = [&](Keys keys) { return at(obj, keys); };

    if (flag(content, CONN)) applyTo(nodeAt(strip, "in.conn"), member({"in", "conn"}));
    // Looked up once for both the input and the delay parts. Without it the input part is skipped
    // whole, but the delay part still runs, because param accepts a null base.
    ncl::Cnode* set = nodeAt(strip, "in.set");
    if (flag(content, IN) && set != nullptr)
    {
        for (const char* key : {"srcauto", "altsrc", "inv", "trim", "bal"})
            setJson(param(set, key), member({"in", "set", key}));
        applyTo(nodeAt(strip, "dir"), member({"dir"}));
        // Channel presets carry gain and phantom; snapshots do not.
        for (const char* key : {"$g", "$vph"}) setJson(param(set, key), member({"in", "set", key}));
    }
    if (flag(content, FILTER)) applyTo(nodeAt(strip, "flt"), member({"flt"}));
    if (flag(content, DELAY))
    {
        applyText(param(set, "dlymode"), member({"in", "set", "dlymode"}));
        setJson(param(set, "dly"), member({"in", "set", "dly"}));
        setJson(param(set, "dlyon"), member({"in", "set", "dlyon"}));
        applyTo(nodeAt(strip, "dly"), member({"dly"}));
    }
    if (flag(content, GATE))
    {
        applyTo(nodeAt(strip, "gate"), member({"gate"}));
        applyTo(nodeAt(strip, "gatesc"), member({"gatesc"}));
    }
    if (flag(content, DYN))
    {
        applyTo(nodeAt(strip, "dyn"), member({"dyn"}));
        applyTo(nodeAt(strip, "dynsc"), member({"dynsc"}));
        applyTo(nodeAt(strip, "dynxo"), member({"dynxo"}));
    }
    if (flag(content, EQ))
    {
        applyTo(nodeAt(strip, "eq"), member({"eq"}));
        applyTo(nodeAt(strip, "peq"), member({"peq"}));
    }
    if (flag(content, INS1)) applyTo(nodeAt(strip, "preins"), member({"preins"}));
    if (flag(content, INS2)) applyTo(nodeAt(strip, "postins"), member({"postins"}));
    if (flag(content, CONFIG))
    {
        // These receive the JSON value unconverted, where setJson would turn it into a float
        // first.
        for (const char* key : {"solosafe", "mon", "proc"}) applyTo(param(strip, key), member({key}));
        setJson(param(strip, "busmono"), member({"busmono"}));
        for (const char* key : {"ptap", "tapwid"}) applyTo(param(strip, key), member({key}));
    }
    if (flag(content, CUST))
    {
        setJson(param(strip, "clink"), member({"clink"}));
        setJson(param(strip, "col"), member({"col"}));
        applyText(param(strip, "name"), member({"name"}));
        setJson(param(strip, "icon"), member({"icon"}));
        setJson(param(strip, "led"), member({"led"}));
    }
    if (flag(content, TAGS)) applyText(param(strip, "tags"), member({"tags"}));
    if (flag(content, PAN))
    {
        setJson(param(strip, "pan"), member({"pan"}));
        setJson(param(strip, "wid"), member({"wid"}));
    }
    if (flag(content, FDR)) setJson(param(strip, "fdr"), member({"fdr"}));
    if (flag(content, MUTE)) setJson(param(strip, "mute"), member({"mute"}));

    // The array counts from 0 and the JSON keys from 1, so flag 0 loads "main" entry "1" into
    // mains[0].
    for (int k = 0; k < 4; k++)
        if (flag(mainSends, k) && strip->mains[k] != nullptr)
            applyTo(strip->mains[k], member({"main", num(k + 1)}));

    // Main strips hold only the eight matrix sends, at send slots 17 to 24.
    if (strip->kind != ae::MTX)
        for (int k = 0; k < ae::Cchannel::sendCount; k++)
            if (flag(busSends, k) && strip->sends[k] != nullptr)
                applyTo(strip->sends[k], member({"send", ae::Cchsend::sendnames[k]}));

    const LibJson* feedObj = objectAt(obj, {"bus_feed"});
    if (feeds == nullptr || feedObj == nullptr || AE == nullptr) return;
    // Feeds exist for bus and matrix strips only; for them sendSlot is the index of this strip
    // among the sends of every input.
    if (strip->kind != ae::BUS && strip->kind != ae::MTX) return;
    for (int j = 0; j < 48; j++)
    {
        if (!feeds[j]) continue;
        ae::Cchannel* input = AE->strips[j];
        // The slot is checked before it indexes the sends array, and an input strip that does not
        // exist is passed over.
        if (input == nullptr || strip->sendSlot < 0 || strip->sendSlot >= ae::Cchannel::sendCount) continue;
        // With j = 4 the entry "5" of bus_feed goes to the send of AE->strips[4]. A missing entry
        // or send is ignored by applyTo.
        applyTo(input->sends[strip->sendSlot], field(*feedObj, num(j + 1)));
    }
}
