/*
 * Copies the chosen settings of one strip onto another, converting where the two kinds differ.
 * apply() tests each category flag, often with the kinds of both strips, and hands matching blocks
 * to copyNode. That walks the source tree, pairs its children with the destination's by index or
 * name, and passes single parameters to copyPar. Settings that the kinds store in different places
 * are paired by hand in the helpers. copyNode returns at once on a null, so an optional block can
 * be passed without a test. copyFeeds differs from the rest: it edits the strips that feed the
 * destination, not the destination itself.
 */
#include "model/audio/ae_stripcopy.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_stripcopy_parts.h"
#include "model/audio/ae_tagging.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <algorithm>
#include <cstring>

namespace ae
{

namespace stripcopy
{
namespace
{
bool sameDefinition(const ncl::Cpar* a, const ncl::Cpar* b)
{
    // All of these must agree before a position means the same on both sides; one difference sends
    // copyPar on to its conversions.
    return a->getType() == b->getType() && a->steps() == b->steps() && a->minValue() == b->minValue() &&
           a->stepSize() == b->stepSize() && a->def().texts == b->def().texts;
}

// False when an enumeration's text is not on the destination's list.
bool copyPar(ncl::Cpar* to, ncl::Cpar* from)
{
    if (from->getType() == ncl::T_STR || sameDefinition(to, from))
    {
        // Strings have no steps to translate, so they come here whatever their definitions say.
        to->copy(from, false);
        return true;
    }
    // The same text may sit at another position in the destination's list, so it is looked up
    // there and a miss is reported to the caller.
    if (from->getType() == ncl::T_ENUM && to->getType() == ncl::T_ENUM)
        return to->setString(from->getString(false), -1, false, 0, false);
    // Anything else goes by value: a -10 is handed over as -10 even when the two ranges place it
    // at different steps.
    to->set(from->value.load(), false, 0);
    return true;
}

bool isModel(const ncl::Cnode* n)
{
    // Loaded once, so that the null test and the comparison see the same pointer.
    const char* name = n->name.load();
    return name != nullptr && std::strcmp(name, "mdl") == 0;
}
} // namespace

void copyNode(ncl::Cnode* dst, ncl::Cnode* src, std::initializer_list<const ncl::Cnode*> except)
{
    if (dst == nullptr || src == nullptr) return;
    if (!src->isNode())
    {
        // The casts need a parameter at both ends; a parameter facing a node is left uncopied.
        if (!dst->isNode()) copyPar(static_cast<ncl::Cpar*>(dst), static_cast<ncl::Cpar*>(src));
        return;
    }
    if (!dst->isNode() || src->firstChild == nullptr) return;
    ncl::Cnode* c = src->firstChild;
    // The children form a ring that leads back to firstChild, so the test comes after the step and
    // an only child is visited once.
    do
    {
        if (c->isEnabled() && std::find(except.begin(), except.end(), c) == except.end())
        {
            ncl::Cnode* match =
                c->index > 0 ? dst->find(c->index) : dst->find(c->name ? c->name.load() : "", -1);
            // The recursion passes no exceptions on, so `except` reaches direct children only. A
            // refused model ends just this block: siblings already copied stay, and a calling
            // copyNode goes on with its next child.
            if (match != nullptr && c->isNode())
                copyNode(match, c);
            else if (match != nullptr && !match->isNode() &&
                     !copyPar(static_cast<ncl::Cpar*>(match), static_cast<ncl::Cpar*>(c)) && isModel(c))
                return;
        }
        c = c->next;
    } while (c != src->firstChild);
}
} // namespace stripcopy

using stripcopy::copyNode;

namespace
{
// Kinds other than these two are treated as output strips throughout the helpers below.
bool isInput(Ectype k)
{
    return k == CH || k == AUX;
}

void setPos(ncl::Cpar* p, int pos)
{
    if (p != nullptr) p->setPos(pos, false, 0);
}

void copyConnection(Cchinput& from, Cchinput& to, int offset)
{
    copyNode(to.conn, from.conn);
    // The group tested is the destination's, read after conn was copied. Outside group 0 the input
    // is written with the shift, so position 5 with offset 8 becomes 13.
    if (to.grp->getPos() != 0) to.in->setPos(from.in->getPos() + offset, false, 0);
    if (to.altgrp->getPos() != 0) to.altin->setPos(from.altin->getPos() + offset, false, 0);
    copyNode(to.srcauto, from.srcauto);
    copyNode(to.altsrc, from.altsrc);
}

void copyInput(Cchannel& s, Cchannel& d)
{
    copyNode(d.in->inv, s.in->inv);
    copyNode(d.in->trim, s.in->trim);
    copyNode(d.in->bal, s.in->bal);
    if (isInput(s.kind) && isInput(d.kind))
    {
        copyNode(d.in->g, s.in->g);
        copyNode(d.in->vph, s.in->vph);
    }
    if (s.kind == MTX && d.kind == MTX) copyNode(d.dir, s.dir);
}

void copyDelay(Cchannel& s, Cchannel& d)
{
    // Input strips keep their delay as three parameters of the input block, output strips as a
    // block of its own. A copy from one side to the other therefore pairs mode, on and dly singly.
    if (isInput(s.kind) && isInput(d.kind))
    {
        copyNode(d.in->dlymode, s.in->dlymode);
        copyNode(d.in->dly, s.in->dly);
        copyNode(d.in->dlyon, s.in->dlyon);
    }
    else if (!isInput(s.kind) && !isInput(d.kind))
        copyNode(d.dly, s.dly);
    else if (isInput(s.kind))
    {
        copyNode(d.dly->mode, s.in->dlymode);
        copyNode(d.dly->on, s.in->dlyon);
        copyNode(d.dly->dly, s.in->dly);
    }
    else
    {
        copyNode(d.in->dlymode, s.dly->mode);
        copyNode(d.in->dlyon, s.dly->on);
        copyNode(d.in->dly, s.dly->dly);
    }
}

void copyDynamics(Cchannel& s, Cchannel& d)
{
    // The sidechain is copied only between two channels or two outputs; between a channel and an
    // output its type and source go to 0 instead. A channel or output copied onto an aux matches
    // no branch, which leaves the aux's dynamics unchanged.
    const bool sameSide = (s.kind == CH && d.kind == CH) || (!isInput(s.kind) && !isInput(d.kind));
    if (sameSide)
    {
        copyNode(d.dyn, s.dyn);
        copyNode(d.dynsc, s.dynsc);
        copyNode(d.dynxo, s.dynxo);
    }
    else if ((s.kind == CH && !isInput(d.kind)) || (!isInput(s.kind) && d.kind == CH))
    {
        copyNode(d.dyn, s.dyn);
        setPos(d.dynsc->type, 0);
        setPos(d.dynsc->src, 0);
        copyNode(d.dynxo, s.dynxo);
    }
    else if (s.kind == AUX && d.kind == AUX)
        copyNode(d.dyn, s.dyn);
    else if (s.kind == AUX)
    {
        // These defaults must precede the copy: they stay only where the aux's own dynamics bring
        // no value, and set afterwards they would overwrite what was copied.
        d.dyn->mdl->setString("CMB", -1, false, 0, false);
        d.dyn->mix->set(100.0f, false, 0);
        d.dyn->gain->set(0.0f, false, 0);
        copyNode(d.dyn, s.dyn);
        setPos(d.dynsc->type, 0);
        setPos(d.dynsc->src, 0);
        if (d.dynxo != nullptr) setPos(d.dynxo->type, 0);
    }
}

void copyConfiguration(Cchannel& s, Cchannel& d)
{
    // A source without this setting puts the destination's at 0, so no earlier choice survives the
    // copy.
    if (d.solosafe != nullptr)
    {
        if (s.solosafe != nullptr)
            copyNode(d.solosafe, s.solosafe);
        else
            d.solosafe->setPos(0, false, 0);
    }
    copyNode(d.proc, s.proc);
    copyNode(d.busmono, s.busmono);
    copyNode(d.ptap, s.ptap);
    copyNode(d.tapwid, s.tapwid);
    copyNode(d.mon, s.mon);
}

void copyCustomisation(Cchannel& s, Cchannel& d)
{
    copyNode(d.clink, s.clink);
    copyNode(d.col, s.col);
    copyNode(d.namePar, s.namePar);
    copyNode(d.icon, s.icon);
    copyNode(d.led, s.led);
}

// What the feeding strips send to d becomes what they send to s.
void copyFeeds(Cchannel& s, Cchannel& d, const std::array<bool, CstripCopy::numFeeds>& feeds)
{
    ncl::Cnode* top = treeTop(&d);
    constexpr int feedingStrips = 64, firstMain = 64;
    if (s.kind == MAIN && d.kind == MAIN)
    {
        // Each feeding strip copies between two of its own main sends, so only strips whose flag
        // is set change.
        for (int f = 0; f < feedingStrips; ++f)
            if (Cchannel* strip = feeds[(size_t)f] ? stripAt(top, f) : nullptr)
                copyNode(strip->mains[d.kindIndex], strip->mains[s.kindIndex]);
        return;
    }
    if ((s.kind != BUS && s.kind != MTX) || (d.kind != BUS && d.kind != MTX)) return;
    // The last four feed flags stand for the mains, which are visited only when both strips are
    // matrices. Flag 65 then asks stripAt for strip 64 + 65 - 64 = 65.
    const int mains = s.kind == MTX && d.kind == MTX ? 4 : 0;
    for (int f = 0; f < feedingStrips + mains; ++f)
    {
        Cchannel* strip =
            feeds[(size_t)f] ? stripAt(top, f < feedingStrips ? f : firstMain + f - feedingStrips) : nullptr;
        if (strip != nullptr) copyNode(strip->sends[d.sendSlot], strip->sends[s.sendSlot]);
    }
}
} // namespace

void CstripCopy::apply(Cchannel& s, Cchannel& d, int offset) const
{
    // The category's enum value is its index in the flag array.
    const auto on = [this](Category c) { return categories[(size_t)c]; };
    const bool inputs = isInput(s.kind) && isInput(d.kind);
    const bool channels = s.kind == CH && d.kind == CH;
    if (on(CONN) && inputs) copyConnection(*s.in, *d.in, offset);
    if (on(IN)) copyInput(s, d);
    if (on(FILTER) && channels) copyNode(d.flt, s.flt);
    if (on(DELAY)) copyDelay(s, d);
    if (on(GATE) && channels)
    {
        copyNode(d.gate, s.gate);
        copyNode(d.gatesc, s.gatesc);
    }
    if (on(DYN)) copyDynamics(s, d);
    if (on(EQ)) stripcopy::copyEq(s, d);
    if (on(PRE)) stripcopy::copyInsert(s.preins, d.preins);
    if (on(POST) && s.postins != nullptr && d.postins != nullptr) stripcopy::copyInsert(s.postins, d.postins);
    if (on(CONFIG)) copyConfiguration(s, d);
    if (on(CUST)) copyCustomisation(s, d);
    if (on(TAGS)) copyNode(d.tags, s.tags);
    if (on(PAN))
    {
        copyNode(d.pan, s.pan);
        copyNode(d.wid, s.wid);
    }
    if (on(FDR)) copyNode(d.fdr, s.fdr);
    if (on(MUTE)) copyNode(d.mute, s.mute);
    // Single sends have flags of their own and are copied whatever the categories say.
    for (int m = 0; m < numMainSends; ++m)
        if (mainSends[(size_t)m]) copyNode(d.mains[m], s.mains[m]);
    for (int i = 0; i < numSends; ++i)
        if (sends[(size_t)i]) copyNode(d.sends[i], s.sends[i]);
    copyFeeds(s, d, feeds);
}

} // namespace ae
