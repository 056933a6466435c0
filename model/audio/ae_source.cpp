/*
 * Models one signal source: its name, mode, head amp, mute and tags, and the router inputs it is
 * taken from. The constructors build internal sources with fixed texts, inputs with a head amp in
 * the tree, and user signals or oscillators. A change is handled in two steps: update_direct
 * settles the router inputs and what consumers show, while update works out the mute state, the
 * head amp word and the copy to the stereo partner. Partners are neighbouring ids, 1 with 2 and 3
 * with 4, found by ((id - 1) ^ 1) + 1. The io node must be linked before these steps have any use.
 */
#include "model/audio/ae_source.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_osccfg.h"
#include "model/audio/ae_srcconsumer.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <cstdio>
#include <string>

namespace ae
{

// Short texts for positions 0 to 2, then the long ones in the same order.
const char* const Csource::modestrings[6] = {"M", "ST", "M/S", "MONO", "STEREO", "MID/SIDE"};

// Short names in group order, then the long names. A new group needs an entry in both halves and
// in the path, count and offset tables below.
const char* Csource::grpnamestrings[2 * numGroups] = {
    "OFF",    "LCL",        "AUX",        "A",           "B",          "C",         "LK",
    "USB",    "CRD",        "MOD",        "PLAY",        "AES",        "USR",       "OSC",
    "BUS",    "MAIN",       "MTX",        "SEND",        "MON",        "OFF",       "LOCAL IN",
    "AUX IN", "AES50 A",    "AES50 B",    "AES50 C",     "LK CONNECT", "USB AUDIO", "EXP CARD",
    "MODULE", "USB PLAYER", "AES/EBU IN", "USER SIGNAL", "OSCILLATOR", "BUS",       "MAIN",
    "MATRIX", "FX SEND",    "MONITOR",
};

// The channel list stops after the matrices and the return list after AES. Both keep the leading
// order, so a group number means the same in each table.
const char* Csource::grpnamestrings_ch[2 * numChannelGroups] = {
    "OFF",        "LCL",         "AUX",        "A",         "B",        "C",      "LK",
    "USB",        "CRD",         "MOD",        "PLAY",      "AES",      "USR",    "OSC",
    "BUS",        "MAIN",        "MTX",        "OFF",       "LOCAL IN", "AUX IN", "AES50 A",
    "AES50 B",    "AES50 C",     "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE", "USB PLAYER",
    "AES/EBU IN", "USER SIGNAL", "OSCILLATOR", "BUS",       "MAIN",     "MATRIX",
};

const char* const Csource::grpnamestrings_rtn[2 * numReturnGroups] = {
    "OFF",     "LCL",     "AUX",        "A",         "B",        "C",        "LK",         "USB",
    "CRD",     "MOD",     "PLAY",       "AES",       "OFF",      "LOCAL IN", "AUX IN",     "AES50 A",
    "AES50 B", "AES50 C", "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE",   "USB PLAYER", "AES/EBU IN",
};

const char* const Csource::grpnamestrings_path[numGroups] = {
    "",     "LCL", "AUX", "A",   "B",    "C",     "LK",   "USB",   "CRD",  "MOD",
    "PLAY", "AES", "USR", "OSC", "$BUS", "$MAIN", "$MTX", "$SEND", "$MON",
};

// The most sources a group can have. Ids are laid out by these counts, not by grpcreal.
const int Csource::grpcmax[numGroups] = {1, 24, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2, 32, 8, 16, 32, 4};

// Differs from grpcmax only for the local inputs, 8 instead of 24. It can change at run time
// without moving any id.
int Csource::grpcreal[numGroups] = {1, 8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2, 32, 8, 16, 32, 4};

// Running sums of grpcmax: 0, then 1, 1 + 24 = 25, 25 + 8 = 33. The last entry, 541, is the total.
// Beyond OFF, each group starts at an odd id, which keeps stereo partners within one group.
const int Csource::grpoffset[numGroups + 1] = {0,   1,   25,  33,  81,  129, 177, 209, 257, 321,
                                               385, 389, 391, 447, 449, 481, 489, 505, 537, 541};

// n counts from 1: group 3 with n = 2 gives 33 + 2 - 1 = 34. A group or n out of range gives 0,
// the id of OFF.
int Csource::idOf(int group, int n)
{
    if (group < 0 || group >= numGroups) return 0;
    return n - 1 >= 0 && n - 1 < grpcmax[group] ? grpoffset[group] + n - 1 : 0;
}

namespace
{
// Bits that reach update and update_direct. addCommon uses 0x8, 0x10, 0x20 and 0x40 for name,
// icon, colour and tags, so new codes must avoid those as well.
constexpr unsigned modeCode = 0x4;
constexpr unsigned gainCode = 0x1;
constexpr unsigned phantomCode = 0x2;
constexpr unsigned muteCode = 0x80;
constexpr unsigned smuteCode = 0x100;
constexpr unsigned polCode = 0x200;
constexpr unsigned rmtCode = 0x400;
constexpr unsigned ractCode = 0x800;
constexpr unsigned haCode = 0x1000;

const char* const harmtstrings[4] = {"OFF", "AES A", "AES B", "AES C"};
} // namespace

Csource::Csource() : Cnode(nullptr, 1, nullptr, 0), internal(true)
{
    addCommon(true, 0);
    mode->setPos(0, true);
    // Made without a parent, here and in the other constructors, so it does not appear in the
    // source's node.
    usage = boolPar(nullptr, "usage", nullptr, 0);
}

Csource::Csource(int id_, ncl::Cnode* group, int grp_, int index_, int rtrIn_, const char* text, int number,
                 int iconNumber, int colour)
    : Cnode(group, index_ + 1, nullptr, 0), id(id_), grp(grp_), grpIndex(index_), internal(true)
{
    addCommon(true, 0);
    usage = boolPar(nullptr, "usage", nullptr, 0);
    mode->setPos(1, true);
    char shown[24];
    // A positive number is added as digits, a negative one as a letter: -1 gives 64 + 1 = 65, "A",
    // and -2 gives "B". Zero leaves the text alone.
    if (number > 0)
        std::snprintf(shown, sizeof shown, "%s %d", text, number);
    else if (number < 0)
        std::snprintf(shown, sizeof shown, "%s %c", text, static_cast<char>(64 - number));
    else
        std::snprintf(shown, sizeof shown, "%s", text);
    name->setString(shown, -1, true);
    icon->set(static_cast<float>(iconNumber), true);
    col->set(static_cast<float>(colour), true);
    // The even router input is the left side and the odd one the right: 7 gives 6 and 7.
    setRouterInputs(rtrIn_, rtrIn_ & ~1, rtrIn_ | 1);
}

Csource::Csource(int id_, ncl::Cnode* group, int grp_, int index_, int rtrIn_, int haType)
    : Cnode(group, index_ + 1, nullptr, 0), id(id_), grp(grp_), grpIndex(index_)
{
    mode = enumPar(this, "mode", "MODE", modeCode, 3, modestrings, true);
    addHeadAmp(true);
    mute = boolPar(this, "mute", "MUTE", muteCode);
    pol = boolPar(this, "pol", "POLARITY", polCode);
    addCommon(false, 0);
    ha = intPar(this, "$ha", "HA TYPE", haCode, 0, 6);
    rmt = enumPar(this, "rmt", "HA REMOTE", rmtCode, 4, harmtstrings, false);
    ract = boolPar(this, "$ract", "ACT REMOTE", ractCode);
    rdest = strPar(this, "$rdest", "REMOTE SRC", 0, 7);
    rcvc = boolPar(this, "rcvc", "RCV CUSTOMIZATION", 0);
    smute = intPar(this, "$mute", nullptr, smuteCode, 0, 2);
    usage = boolPar(nullptr, "usage", nullptr, 0);
    // Must follow the creation of both ha and g: without ha it returns at once, and it redefines
    // the range of g.
    setHAtype(haType);
    setRouterInputs(rtrIn_, rtrIn_, rtrIn_);
}

Csource::Csource(int id_, ncl::Cnode* group, int grp_, int index_, int rtrIn_, bool withOsc)
    : Cnode(group, index_ + 1, nullptr, 0), id(id_), grp(grp_), grpIndex(index_)
{
    // An oscillator's mode is read-only and it gets no polarity switch, a case that polarity()
    // allows for.
    mode = enumPar(this, "mode", "MODE", modeCode | (withOsc ? ncl::F_READONLY : 0u), 3, modestrings, true);
    mute = boolPar(this, "mute", "MUTE", muteCode);
    if (!withOsc) pol = boolPar(this, "pol", "POLARITY", polCode);
    addCommon(false, 0);
    smute = intPar(this, "$mute", nullptr, smuteCode, 0, 2);
    if (withOsc) osc = own(new Cosccfg(this, grpIndex));
    if (grp == groupUser) user = own(new Ciousersignal(this, grpIndex));
    usage = boolPar(nullptr, "usage", nullptr, 0);
    // These sources have no head amp in the tree, but update reads ha, and the head amp code reads
    // g and vph, without a test, so the parameters must exist.
    addHeadAmp(false);
    setRouterInputs(rtrIn_, rtrIn_, rtrIn_);
}

void Csource::addCommon(bool withMode, unsigned code)
{
    if (withMode) mode = enumPar(this, "mode", "MODE", code, 3, modestrings, true);
    col = intPar(this, "col", "COLOR", 0x20, 1, 18);
    name = strPar(this, "name", "NAME", 0x8, 16);
    icon = intPar(this, "icon", "ICON", 0x10, 0, 999);
    tags = own(new CparTag(this, 0x40));
}

void Csource::addHeadAmp(bool inTree)
{
    ncl::Cnode* parent = inTree ? this : nullptr;
    g = linPar(parent, "g", "GAIN", gainCode | ncl::U_DB, -3.0f, 45.5f, 0.5f, "%.1f", 0.0f);
    // A definition leaves the value at the bottom of the range; a head amp starts at 0 dB.
    g->set(0.0f, true);
    vph = boolPar(parent, "vph", "PHANTOM", phantomCode);
    // The in-tree "$ha" is made by the head amp constructor itself; only the detached form needs
    // one from here.
    if (!inTree) ha = intPar(nullptr, "$ha", "HA TYPE", haCode, 0, 6);
}

namespace
{
struct HAType
{
    float min, max, step;
};
// Gain range and step in dB, indexed by "$ha". A new type also needs an entry in gainPositions and
// a wider limit in setHAtype.
constexpr HAType haTypes[7] = {{-3.0f, 45.5f, 0.5f}, {-3.0f, 45.5f, 0.5f}, {-2.0f, 45.5f, 2.5f},
                               {-2.5f, 45.0f, 2.5f}, {-3.0f, 42.0f, 3.0f}, {-4.0f, 55.0f, 1.0f},
                               {-6.0f, 55.0f, 1.0f}};
} // namespace

// Compares with the type applied last rather than with "$ha": a "$ha" written by the console holds
// the new type already, and its range must still follow.
void Csource::setHAtype(int type)
{
    if (type < 0 || type > 6 || ha == nullptr || type == haType) return;
    haType = type;
    ha->set(static_cast<float>(type), true);
    // Read before the redefinition, which puts the value at the bottom of the range; the old gain
    // is then set again within the new range.
    const float previous = g->value.load();
    g->defineLinFloat(g->name, g->longName, g->flags.load() & (ncl::F_UPDATE | ncl::F_UNIT),
                      haTypes[type].min, haTypes[type].max, haTypes[type].step, "%.1f", ncl::Cpar::noDefault);
    g->set(previous, type == 0);
    g->notify();
}

void Csource::setRouterInputs(int mono, int left, int right)
{
    rtrIn = mono;
    rtrInL = left;
    rtrInR = right;
}

// ST and M/S both count as stereo; only position 0 is mono.
bool Csource::isStereo() const
{
    return mode != nullptr && mode->getPos() != 0;
}

// 0 is open, 1 muted by the source's own switch, 2 muted through a mute group. Sources without
// "$mute" answer 0.
int Csource::muteState() const
{
    return smute != nullptr ? smute->getPos() : 0;
}

bool Csource::polarity() const
{
    return pol != nullptr && pol->nonZero;
}

namespace
{
// Router input of a link position: '1'-'9' 336-344, 'A'-'W' 345-367, anything else the off index.
int linkInput(const std::string& routing, int position, int off)
{
    // The routing text may be shorter than the group; positions past its end count as unrouted.
    if (position >= static_cast<int>(routing.size())) return off;
    const char c = routing[static_cast<size_t>(position)];
    if (c >= '1' && c <= '9') return 335 + (c - '0');
    if (c >= 'A' && c <= 'W') return 345 + (c - 'A');
    return off;
}

} // namespace

// The routing text holds one character per link position. A stereo source takes its left side from
// the even position of its pair: grpIndex 5 reads positions 4 and 5, while its mono input stays
// that of position 5.
void Csource::linkRouterInputs()
{
    ncl::Cpar* routing = parAt(treeTop(io), "$stat.lk_uprout");
    const std::string text = routing != nullptr ? routing->textCopy() : std::string();
    const int off = io->offIndex();
    const int mono = linkInput(text, grpIndex, off);
    if (!isStereo())
    {
        setRouterInputs(mono, mono, mono);
        return;
    }
    const int first = grpIndex & ~1;
    setRouterInputs(mono, linkInput(text, first, off), linkInput(text, first + 1, off));
}

void Csource::returnRouterInputs()
{
    const int mine = user->rtrIn;
    if (!isStereo())
    {
        setRouterInputs(mine, mine, mine);
        return;
    }
    // The even index of the pair is the left side: for grpIndex 3 the partner's input is left and
    // its own is right. A partner without a user signal is replaced by the source's own input.
    Csource* partner = io->source(((id - 1) ^ 1) + 1);
    const int other = partner->user != nullptr ? partner->user->rtrIn.load() : mine;
    const int left = (grpIndex & 1) == 0 ? mine : other;
    const int right = (grpIndex & 1) == 0 ? other : mine;
    setRouterInputs(mine, left, right);
    // Both halves must name the same pair, and this call does not recompute the partner, so its
    // two sides are written here. Its mono input is left alone.
    partner->rtrInL = left;
    partner->rtrInR = right;
}

void Csource::modeToConsumers()
{
    // The consumers form a linked list that must not change during the walk, hence the io node's
    // lock.
    const juce::ScopedLock guard(io->consumerLock());
    for (Csrcconsumer* c = consumers; c != nullptr; c = c->next)
        if (c->mode != nullptr && c->isActive()) c->mode->setPos(mode->getPos(), true, 0);
}

void Csource::headAmpToConsumers(unsigned bits)
{
    const bool online = ncl::isOnline();
    const juce::ScopedLock guard(io->consumerLock());
    for (Csrcconsumer* c = consumers; c != nullptr; c = c->next)
    {
        if (!c->main) continue;
        // Online only the gain's definition is passed on; no gain or phantom value is written to
        // the consumers.
        if (online)
        {
            if ((bits & gainCode) && c->gain != nullptr) c->gain->copyDef(g);
            continue;
        }
        if ((bits & phantomCode) && c->phantom != nullptr) c->phantom->setPos(vph->getPos(), true, 0);
        if ((bits & gainCode) && c->gain != nullptr)
        {
            // The definition goes first, so that the value is set against the source's range. The
            // notification follows even when the values already agree, as the range may have
            // changed.
            c->gain->copyDef(g);
            if (c->gain->value.load() != g->value.load()) c->gain->set(g->value.load(), true, 0);
            c->gain->notify();
        }
    }
}

void Csource::update_direct(unsigned bits)
{
    // The io node links its sources after building them.
    if (io == nullptr) return;
    // Internal sources keep the router inputs from their construction, so at most their mode is
    // passed on.
    if (internal)
    {
        if (grp >= firstInternalGroup && grp < groupSend) modeToConsumers();
        return;
    }
    // The router inputs are settled before updateIORouter runs, so that it finds those of the new
    // mode. Link sources and user signals past the taps look theirs up; the others pair
    // neighbours, so 10 gives 10 and 11 in stereo.
    if (bits & modeCode)
    {
        if (grp == groupLink)
            linkRouterInputs();
        else if (user != nullptr && grpIndex >= Ciousersignal::numTaps)
            returnRouterInputs();
        else if (isStereo())
            setRouterInputs(rtrIn, rtrIn & ~1, rtrIn | 1);
        else
            setRouterInputs(rtrIn, rtrIn, rtrIn);

        // Online the work ends with the router: partner and consumers are not written from here.
        if (ncl::isOnline())
        {
            io->updateIORouter();
            return;
        }
        Csource* partner = io->source(((id - 1) ^ 1) + 1);
        // Only a partner still in mono is brought along. When its own mode write arrives here,
        // both sides are stereo and the chain ends. Going back to mono leaves the partner as it
        // is.
        if (isStereo() && !partner->isStereo())
        {
            // 0xfb is the low eight bits without the mode's 0x4, which the next line sets itself.
            if (CE != nullptr) copyToPartner(0xfbu);
            partner->mode->setPos(mode->getPos(), false, 0);
        }
        io->updateIORouter();
        modeToConsumers();
    }
    if (bits & (gainCode | phantomCode | ractCode)) headAmpToConsumers(bits);
}

// Copies what the bits name into the stereo partner, unforced: 0x20 colour, 0x10 icon, 1 gain,
// 2 phantom, 0x80 mute, 8 name, 0x40 tags.
void Csource::copyToPartner(unsigned bits)
{
    // The null tests below are needed because not every source has a head amp or a mute switch.
    Csource* p = io->source(((id - 1) ^ 1) + 1);
    if (p == nullptr || p == this) return;
    if (bits & 0x20) p->col->setPos(col->getPos(), false, 0);
    if (bits & 0x10) p->icon->setPos(icon->getPos(), false, 0);
    if ((bits & gainCode) && g != nullptr && p->g != nullptr) p->g->set(g->value.load(), false, 0);
    if ((bits & phantomCode) && vph != nullptr && p->vph != nullptr) p->vph->setPos(vph->getPos(), false, 0);
    if ((bits & muteCode) && mute != nullptr && p->mute != nullptr) p->mute->setPos(mute->getPos(), false, 0);
    if (bits & 0x8) p->name->setString(name->textCopy().c_str(), -1, false, 0);
    if (bits & 0x40) p->tags->setString(tags->textCopy().c_str(), -1, false, 0);
}

// Stores in each mute group whether this source's tags name it, so that update can look it up by
// id. Mute groups are numbered after the DCAs, so group m is dcaCount + m. Ids outside 1 to
// numRoutableIds - 1 are passed over.
void Csource::muteGroupMembership()
{
    if (id <= 0 || id >= numRoutableIds) return;
    ncl::Cnode* top = treeTop(io);
    const bool tagged = !tags->textCopy().empty();
    for (int m = 0; m < Cgroup::mgrpCount; m++)
        if (Cgroup* group = groupAt(top, Cgroup::dcaCount + m))
            group->sourceMember[id] = tagged && tags->findhash(group->tagHash) ? 1 : 0;
}

void Csource::haWordUpdate()
{
    // Number of gain steps the word counts in, by head amp type. It follows haTypes for types 2 to
    // 4: -3 to 42 dB in steps of 3 makes 16 positions. Types 0 and 1 do not use it.
    static constexpr int gainPositions[7] = {0, 0, 20, 20, 16, 66, 66};
    const int type = ha->getPos();
    // Type 0 gets no word; only the gains are refreshed.
    if (type == 0)
    {
        io->updateGains();
        return;
    }
    // The word holds the gain position in the low byte, phantom at 0x100 and the type from 0x10000
    // up. Type 4 at gain position 5 with phantom on gives 0x40105. Type 1 carries no gain.
    if (type == 1)
        haWord = 0x10000u + 256u * static_cast<unsigned>(vph->getPos());
    else if (type <= 6)
        haWord = static_cast<unsigned>(g->getPos(gainPositions[type])) +
                 256u * static_cast<unsigned>(vph->getPos()) + 0x10000u * static_cast<unsigned>(type);
    io->setHAWord(rtrIn, haWord);
    io->updateGains();
}

void Csource::update(unsigned bits)
{
    const bool online = ncl::isOnline();
    // Only the linked strips that show this source have anything to refresh.
    if (!online && (bits & 0x38))
        for (int s = 0; s < 48; s++)
            if (Cchannel* strip = stripAt(treeTop(io), s);
                strip != nullptr && strip->clink->nonZero && strip->activeSource() == this)
                strip->setActCust();
    if (internal) return;
    // Offline, a stereo pair is kept alike by copying the changed fields across. The mode is not
    // among them; update_direct handles that.
    if (!online && isStereo()) copyToPartner(bits);
    // Must precede the mute state below, which reads the membership written here.
    if (bits & 0x40) muteGroupMembership();
    if (bits & (0x40 | muteCode))
    {
        // The source's own mute wins and gives 1; otherwise the first mute group that is on and
        // has this source as a member gives 2.
        int state = 0;
        if (mute->nonZero)
            state = 1;
        else if (id < numRoutableIds && !tags->textCopy().empty())
            for (int m = 0; m < Cgroup::mgrpCount && state == 0; m++)
            {
                Cgroup* group = groupAt(treeTop(io), Cgroup::dcaCount + m);
                if (group != nullptr && group->sourceMember[id] && group->mute->nonZero) state = 2;
            }
        smute->setPos(state, true, 0);
    }
    // With the remote set to OFF, "$ract" cannot stay on.
    if ((bits & rmtCode) && rmt != nullptr && rmt->getPos() == 0) ract->setPos(0, true, 0);
    // Goes before the head amp word: when both bits arrive together, the gain position must be
    // taken from the new range.
    if (bits & haCode) setHAtype(ha->getPos());
    if (bits & (gainCode | phantomCode)) haWordUpdate();
    if (online) return;
    // "$mute" and polarity act through the router, so a change of either rebuilds it.
    if (bits & (smuteCode | polCode)) io->updateIORouter();
    // For types above 1 a phantom change also works out the mute state again. The inner call
    // carries only the mute bit, so it cannot come back to this line.
    if ((bits & phantomCode) && ha->getPos() > 1) update(muteCode);
}

// Only queues the mute bit; update then derives "$mute" from the switch and groups as they stand
// at that time.
void Csource::timer_function()
{
    queueUpdate(mute, muteCode);
}

// A mono source reports its one router input on both sides. Meter groups are numbered without OFF,
// hence grp - 1, and group 0 requests nothing.
void Csource::getSrcLevels(int* left, int* right)
{
    if (isStereo())
    {
        io->getRouterInLevel(rtrInL, left, nullptr, 0);
        io->getRouterInLevel(rtrInR, right, nullptr, 0);
    }
    else
    {
        io->getRouterInLevel(rtrIn, left, nullptr, 0);
        io->getRouterInLevel(rtrIn, right, nullptr, 0);
    }
    if (grp > 0) ruv::requestMeter(7, grp - 1, false);
}

void Csource::getSrcLevel(int* level)
{
    if (level == nullptr) return;
    // Both sides start at -30720, so one that gets no reading does not win over the other.
    int left = -30720, right = -30720;
    getSrcLevels(&left, &right);
    *level = left > right ? left : right;
}

// Reads the clip flags of the same router inputs as getSrcLevels, passing null for the level it
// does not need.
void Csource::getHAClip(bool* left, bool* right)
{
    io->getRouterInLevel(isStereo() ? rtrInL.load() : rtrIn.load(), nullptr, left, 0);
    io->getRouterInLevel(isStereo() ? rtrInR.load() : rtrIn.load(), nullptr, right, 0);
    if (grp > 0) ruv::requestMeter(7, grp - 1, false);
}

void Csource::getHAClip(bool* clip)
{
    if (clip == nullptr) return;
    bool left = false, right = false;
    getHAClip(&left, &right);
    *clip = left || right;
}

// Files a level under the source's router inputs, where getSrcLevels looks for it; a stereo source
// gets the same level on both sides.
void Csource::setSrcLevel(int level)
{
    if (!isStereo())
    {
        io->setRouterInLevel(rtrIn, level);
        return;
    }
    io->setRouterInLevel(rtrInL, level);
    io->setRouterInLevel(rtrInR, level);
}

} // namespace ae
