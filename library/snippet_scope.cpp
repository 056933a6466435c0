/*
 * Walks the audio model and the control model and puts one kind of mark on the parameter nodes
 * that a scope set selects. scope_helper builds a Marker for a single call and runs its passes one
 * after the other; each pass pairs bit strings of the set with the model objects their bit numbers
 * stand for. On strips and groups most parts need two bits to agree: the object's own bit and the
 * contents bit of the part. Every pass ends in mark(node), where the option decides which flag is
 * written.
 */
#include "library/snippet_scope.h"

#include "core/ncl_par.h"
#include "library/scope_groups.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/strip_contents.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"
#include "model/control/ce_usercontrol.h"

#include <initializer_list>
#include <string>

namespace
{
using namespace stripcontents;

// Mains send only to the matrices, at send slots 17 to 24.
constexpr int firstMatrixSend = 16;
// Custom layers from this index on also bring in the shared selection node, see custom().
constexpr int userSelFrom = 6;
constexpr int customLayers = 31;
// Used only by the static_assert in setup(), which ties this count to the branches written there.
constexpr int setupBits = 3;

// A bit string the set does not have selects nothing, so callers need no null checks of their own.
bool set(const ncl::CparStr* s, int i)
{
    return s != nullptr && s->isSet(i);
}

bool anySet(const ncl::CparStr* s)
{
    return s != nullptr && !s->isNoneSet();
}

class Marker
{
public:
    Marker(ce::Cscopes& s, snippetscope::HelpOpt o) : scopes(s), opt(o) {}

    // The record focus is only ever switched on here, never cleared. The other two options share
    // one flag: addItems sets it and removeItems clears it. A null node is skipped, which lets
    // callers pass optional model parts unchecked.
    void mark(ncl::Cnode* node) const
    {
        if (node == nullptr) return;
        if (opt == snippetscope::recordFocus)
            node->recflag(true);
        else
            node->flag(opt == snippetscope::addItems);
    }

    // A part below a node; the node itself when the path does not lead anywhere is not taken.
    void mark(ncl::Cnode* base, const char* path) const
    {
        if (base == nullptr) return;
        ncl::Cnode* n = base->seek(path);
        if (n != base) mark(n);
    }

    void mark(ncl::Cnode* base, std::initializer_list<const char*> paths) const
    {
        for (const char* p : paths) mark(base, p);
    }

    bool content(int bit) const { return set(scopes.contents, bit); }

    // Marks the selected parts of one strip that strips() has already found to be in scope. The
    // sends at the end go by their own bit strings instead of the contents bits.
    void strip(ae::Cchannel* s) const
    {
        if (content(CONN)) mark(s, "in.conn");
        if (content(IN))
        {
            // Single keys rather than the whole of "in.set", because the delay keys in the same
            // branch belong to DELAY below. The temporary path string lives until the call
            // returns, so its c_str() stays valid.
            for (const char* key : {"srcauto", "altsrc", "inv", "trim", "bal"})
                mark(s, (std::string("in.set.") + key).c_str());
            mark(s, "dir");
        }
        if (content(FILTER)) mark(s, "flt");
        if (content(DELAY)) mark(s, {"in.set.dlymode", "in.set.dly", "in.set.dlyon", "dly"});
        if (content(GATE)) mark(s, {"gate", "gatesc"});
        if (content(DYN)) mark(s, {"dyn", "dynsc", "dynxo"});
        if (content(EQ)) mark(s, {"eq", "peq"});
        if (content(INS1)) mark(s, "preins");
        if (content(INS2)) mark(s, "postins");
        if (content(CONFIG)) mark(s, {"solosafe", "mon", "proc", "busmono", "ptap", "tapwid"});
        if (content(CUST)) mark(s, {"clink", "col", "name", "icon", "led"});
        if (content(TAGS)) mark(s, "tags");
        if (content(PAN)) mark(s, {"pan", "wid"});
        if (content(FDR)) mark(s, "fdr");
        if (content(MUTE)) mark(s, "mute");
        for (int m = 0; m < 4; ++m)
            if (set(scopes.mainsend, m)) mark(s->mains[m]);
        // Matrix strips get no bus sends; their mains were still handled above.
        if (s->kind == ae::MTX) return;
        // A main strip ignores bussend bits 0 to 15. With bits 3 and 18 set, a channel gets
        // sends[3] and sends[18] marked, a main only sends[18].
        for (int b = s->kind == ae::MAIN ? firstMatrixSend : 0; b < ae::Cchannel::sendCount; ++b)
            if (set(scopes.bussend, b)) mark(s->sends[b]);
    }

    void strips() const
    {
        // Indexed by the strip's kind, so this order must match the values of the kinds. A strip
        // of kind 2 with kindIndex 4 is in scope when bit 4 of scopes.bus is set.
        const ncl::CparStr* kinds[5] = {scopes.ch, scopes.aux, scopes.bus, scopes.main, scopes.mtx};
        for (ae::Cchannel* s : AE->strips)
            if (s != nullptr && s->kind >= 0 && s->kind < 5 && set(kinds[s->kind], s->kindIndex)) strip(s);
    }

    void groups() const
    {
        for (int d = 0; d < 16; ++d)
        {
            ae::Cgroup* g = AE->dcas[d];
            if (g == nullptr || !set(scopes.dca, d)) continue;
            if (content(CONFIG)) mark(g, "mon");
            if (content(CUST)) mark(g, {"name", "col", "icon", "led"});
            if (content(FDR)) mark(g, "fdr");
            if (content(MUTE)) mark(g, "mute");
        }
        for (int m = 0; m < 8; ++m)
        {
            ae::Cgroup* g = AE->mgrps[m];
            if (g == nullptr || !set(scopes.mute, m)) continue;
            if (content(CUST)) mark(g, "name");
            if (content(MUTE)) mark(g, "mute");
        }
    }

    void effects() const
    {
        // Bits count from 0 but paths from 1: bit 0 selects "fx.1". The paths in routing() follow
        // the same rule.
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u)
            if (set(scopes.fx, u)) mark(AE, ("fx." + std::to_string(u + 1)).c_str());
    }

    void routing() const
    {
        for (int g = 0; g < ce::Cscopes::numSources; ++g)
            for (int j = 0; j < scopegroups::sources[g].size; ++j)
                if (set(scopes.source[g], j))
                    mark(AE,
                         (std::string("io.in.") + scopegroups::sources[g].name + "." + std::to_string(j + 1))
                             .c_str());
        for (int g = 0; g < ce::Cscopes::numOutputs; ++g)
            for (int j = 0; j < scopegroups::outputs[g].size; ++j)
                if (set(scopes.output[g], j))
                    mark(AE,
                         (std::string("io.out.") + scopegroups::outputs[g].name + "." + std::to_string(j + 1))
                             .c_str());
    }

    void setup() const
    {
        // Without the control model nothing is marked here, including the audio model's parts
        // under bit 1.
        if (CCE == nullptr) return;
        if (set(scopes.setup, 0)) mark(CCE->cfg);
        if (set(scopes.setup, 1))
        {
            mark(AE, "cfg");
            mark(AE->cards);
            mark(AE, "$globals");
        }
        if (set(scopes.setup, 2))
        {
            mark(CCE->globals);
            mark(CCE->daw);
            mark(CCE->midi);
        }
        // Stops the build when setupBits changes, as a further bit needs its own branch above.
        static_assert(setupBits == 3);
    }

    void custom() const
    {
        ce::CuserControls* user = CCE != nullptr ? CCE->user : nullptr;
        if (user == nullptr) return;
        // Bits 2 and 9 mark layers 2 and 9, and the selection once because 9 is at least
        // userSelFrom; bit 2 alone leaves the selection untouched.
        bool selection = false;
        for (int c = 0; c < customLayers; ++c)
            if (set(scopes.custom, c))
            {
                mark(user->layer(c));
                selection = selection || c >= userSelFrom;
            }
        if (selection) mark(user->sel);
    }

    void areas() const
    {
        if (CCE == nullptr) return;
        for (int a = 0; a < ce::Cscopes::numAreas; ++a)
        {
            ce::CfaderArea* area = CCE->faderareas[a];
            if (area == nullptr) continue;
            for (int l = 0; l < area->layerCount; ++l)
                if (set(scopes.area[a], l)) mark(area->layer(l));
            // The area's selection goes along as soon as one bit of its string is set.
            if (anySet(scopes.area[a])) mark(area->sel);
        }
    }

private:
    // Held by reference, so the set must outlive the marker; scope_helper keeps the marker on its
    // own stack.
    ce::Cscopes& scopes;
    const snippetscope::HelpOpt opt;
};
} // namespace

namespace snippetscope
{
void scope_helper(ce::Cscopes* scopes, HelpOpt opt)
{
    // The passes use AE without checking it and rely on this test. CCE may be null here, since the
    // passes that need it check for themselves.
    if (scopes == nullptr || AE == nullptr) return;
    const Marker marker(*scopes, opt);
    marker.strips();
    marker.effects();
    marker.groups();
    marker.routing();
    marker.setup();
    marker.custom();
    marker.areas();
}
} // namespace snippetscope
