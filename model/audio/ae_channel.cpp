/*
 * Builds a strip's whole parameter tree in one constructor, with the kind deciding which blocks
 * are made and the rest left null. The position helpers turn kind and index into the strip, DSP
 * block and send numbers that the other methods index by. Each parameter is created with a flag,
 * and Cchannel::update branches on those same flags, so a flag changed here must be changed there
 * too. Sidechains and the crossover are built after their dynamics block and then hooked into it.
 */
#include "model/audio/ae_channel.h"

#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_tagging.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <cstring>

namespace ae
{

const char* const Cchannel::seqstrings[24] = {"GEDI", "GEID", "GIED", "IGED", "GDEI", "GDIE", "GIDE", "IGDE",
                                              "EGDI", "EGID", "EIGD", "IEGD", "EDGI", "EDIG", "EIDG", "IEDG",
                                              "DEGI", "DEIG", "DIEG", "IDEG", "DGEI", "DGIE", "DIGE", "IDGE"};
const char* const Cchannel::tapstrings[16] = {"IN",    "FILT",    "3",        "4",        "5",     "PFL",
                                              "AFL",   "POST",    "INPUT",    "FILTER",   "TAP 3", "TAP 4",
                                              "TAP 5", "PRE FDR", "POST FDR", "POST PROC"};
const char* const Cchannel::monbusstrings[3] = {"A", "B", "A+B"};

namespace
{
// Indexed by Ectype, so the entries must stay in enum order. The second matrix (index 1) gets
// strip position 68 + 1 = 69.
constexpr int kindBase[] = {0, 40, 48, 64, 68};
constexpr int firstMatrixSend = 16;

int busBlockIndex(Ectype kind, int index)
{
    switch (kind)
    {
    case MAIN:
        return 16 + index;
    case MTX:
        return 20 + index;
    default:
        return index;
    }
}

Eeq_usage eqUsage(Ectype kind)
{
    return kind == CH ? EQU_CHANNEL : kind == AUX ? EQU_AUX : EQU_BUS;
}

// Matrices are fed by sends 16-23, behind the sixteen bus sends: matrix index 3 gives slot 19. For
// the other kinds the index passes through.
int sendSlotOf(Ectype kind, int index)
{
    return kind == MTX ? firstMatrixSend + index : index;
}
} // namespace

Cchannel::Cchannel(int index, Ectype k, const char* longNameIn)
    : Cnode(nullptr, index + 1, nullptr, 0), kindIndex(index), busIndex(busBlockIndex(k, index)),
      stripPos(kindBase[k] + index), sendSlot(sendSlotOf(k, index)), kind(k), longNameText(new char[4]())
{
    // Copies at most three characters into a zeroed buffer of four, so the text stays terminated
    // however long the input is. A null name leaves it empty.
    if (longNameIn != nullptr) std::strncpy(longNameText.get(), longNameIn, 3);
    longName = longNameText.get();

    const bool input = kind == CH || kind == AUX;
    const bool output = !input;

    in = own(new Cchinput(this, busIndex, kind));
    if (kind == MTX) dir = own(new Cmtxdirect(this, kindIndex, busIndex));
    if (kind == CH) flt = own(new Cchfilter(this, kindIndex));
    // The flags pick the branches of update: 0x2000 refreshes the shown name, colour and icon.
    // busmono carries 0x2200 because it also resets pan and width under 0x200.
    if (input) clink = boolPar(this, "clink", "CUST LINK", 0x2000);
    col = intPar(this, "col", "COLOR", 0x2000, 1, 18);
    namePar = strPar(this, "name", "NAME", 0x2000, 16);
    icon = intPar(this, "icon", "ICON", 0x2000, 0, 999);
    led = boolPar(this, "led", "LED", 0x8000);
    actCol = intPar(this, "$col", "ACTCOLOR", 0x8000, 1, 18);
    actName = strPar(this, "$name", "ACTNAME", 0x400, 16);
    actIcon = intPar(this, "$icon", "ACTICON", 0, 0, 999);
    if (output) busmono = boolPar(this, "busmono", "BUSMONO", 0x2200);
    mute = boolPar(this, "mute", "MUTE", 0x2);
    fdr = levelPar(this, "fdr", "FADER", 0x1);
    pan = linPar(this, "pan", "PAN", 0x10, -100.0f, 100.0f, -1.0f, "%+.f", 0.0f);
    wid = linPar(this, "wid", "WIDTH", ncl::U_PCT | 0x10, -150.0f, 150.0f, 5.0f, "%.f", 100.0f);
    solo = boolPar(this, "$solo", "SOLO", 0x800);
    sololed = intPar(this, "$sololed", "SOLO LED", 0, 0, 2);
    if (input) solosafe = boolPar(this, "solosafe", "SOLO SAFE", 0x800);
    mon = enumPar(this, "mon", "MON BUS", 0x4000, 3, monbusstrings, false);
    if (kind == CH)
    {
        proc = enumPar(this, "proc", "PROCESS", 0x20, 24, seqstrings, false);
        // Eight steps but sixteen texts: the short forms come first, the long forms follow in the
        // same order.
        ptap = enumPar(this, "ptap", "TAP POINT", 0x40, 8, tapstrings, true);
        presolo = boolPar(this, "$presolo", "TAP SOLO", 0x1000);
    }
    if (kind == CH)
    {
        peq = own(new Cequalizer(this, EQU_PREEQ, busIndex));
        gate = own(new Cdynamics(this, 0, busIndex));
        gatesc = own(new Cdynsidechain(this, 0, busIndex));
        gate->sidechain = gatesc;
        specialSolos[SOLO_GATESC] = gatesc;
    }
    eq = own(new Cequalizer(this, eqUsage(kind), busIndex));
    specialSolos[SOLO_EQ] = eq;
    // Usage 0 is the gate built above, so the main dynamics block starts at 1 for channels, 2 for
    // buses, mains and matrices, and 3 for aux.
    const int dynUsage = kind == CH ? 1 : kind == AUX ? 3 : 2;
    dyn = own(new Cdynamics(this, dynUsage, busIndex));
    if (kind != AUX)
    {
        dynxo = own(new Ccompxover(this, dynUsage, busIndex));
        dyn->crossover = dynxo;
        specialSolos[SOLO_DYNXO] = dynxo;
    }
    dynsc = own(new Cdynsidechain(this, dynUsage, busIndex));
    dyn->sidechain = dynsc;
    specialSolos[SOLO_DYNSC] = dynsc;
    // Slot 0 stays null on strips without a gate; slot 1 is filled for every kind.
    dynamics[0] = gate;
    dynamics[1] = dyn;
    sidechains[0] = gatesc;
    sidechains[1] = dynsc;

    preins = own(new Cinsert(this, kindIndex, kind, false));
    if (kind == CH || kind == AUX || kind == BUS)
    {
        mainNode = own(new ncl::Cnode(this, "main", "MAIN", 0));
        for (int m = 0; m < 4; ++m) mains[m] = own(new Cchmain(mainNode, busIndex, m, kind));
    }
    if (kind != MTX)
    {
        sendNode = own(new ncl::Cnode(this, "send", "SEND", 0));
        if (kind == CH)
        {
            tapwid =
                linPar(this, "tapwid", "TAP WIDTH", ncl::U_PCT | 0x10, -150.0f, 150.0f, 5.0f, "%.f", 100.0f);
            tapwid->set(100.0f);
        }
        // Mains feed matrices only, so their entries 0-15 stay null and loops over sends must test
        // for that.
        for (int s = kind == MAIN ? firstMatrixSend : 0; s < sendCount; ++s)
            sends[s] = own(new Cchsend(sendNode, kindIndex, s, kind));
    }
    if (kind != AUX) postins = own(new Cinsert(this, kindIndex, kind, true));
    if (output) dly = own(new Coutdly(this, busIndex));
    tags = own(new CparTag(this, 0x2080));
    // The derived results: update writes them from the fader, mute, groups and links, and their
    // own flags 0x4 and 0x8 lead to postFader. emute is 0 for open, 1 for muted by the strip
    // itself and 2 for muted from elsewhere.
    efdr = levelPar(this, "$fdr", nullptr, 0x4);
    emute = intPar(this, "$mute", nullptr, 0x8, 0, 2);
    muteovr = boolPar(this, "$muteovr", nullptr, 0x2);
}

} // namespace ae
