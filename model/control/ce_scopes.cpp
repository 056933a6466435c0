/*
 * Builds the tree of strings that select parts of the console, with the strings for sources,
 * outputs and fader areas below nodes of their own. The constructor does all the work, and its two
 * flags decide whether the channel-recall strings join the tree and how long "setup" is. The
 * lengths are fixed at this point, so the fader area layer counts must be set before an instance
 * is built.
 */
#include "model/control/ce_scopes.h"

#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce_faderarea.h"

namespace ce
{

namespace
{

// Items per source group LCL..OSC (source groups 1..13) and per output group.
constexpr int sourceBits[Cscopes::numSources] = {24, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2};
constexpr int outputBits[Cscopes::numOutputs] = {8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2};
constexpr int veditLayers = 11;

} // namespace

Cscopes::Cscopes(ncl::Cnode* parent, bool safes, bool withSafesBit) : Cnode(parent, "safes", nullptr, 0)
{
    ch = strPar(this, "ch", nullptr, 0, 40);
    aux = strPar(this, "aux", nullptr, 0, 8);
    bus = strPar(this, "bus", nullptr, 0, 16);
    main = strPar(this, "main", nullptr, 0, 4);
    mtx = strPar(this, "mtx", nullptr, 0, 8);
    dca = strPar(this, "dca", nullptr, 0, 16);
    mute = strPar(this, "mute", nullptr, 0, 8);
    fx = strPar(this, "fx", nullptr, 0, 16);

    auto* sources = own(new ncl::Cnode(this, "source", nullptr, 0));
    // Source group 0 is left out: entry g takes its name from group g + 1, and its long name from
    // numGroups places further on in the same table.
    for (int g = 0; g < numSources; g++)
        source[g] = strPar(sources, ae::Csource::grpnamestrings[g + 1],
                           ae::Csource::grpnamestrings[ae::Csource::numGroups + g + 1], 0, sourceBits[g]);
    auto* outputs = own(new ncl::Cnode(this, "output", nullptr, 0));
    for (int g = 0; g < numOutputs; g++)
        output[g] = strPar(outputs, ae::Cio::outpgrpstrings[g],
                           ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + g], 0, outputBits[g]);
    // The layer counts are those of the fader areas as they stand now.
    auto* areas = own(new ncl::Cnode(this, "area", nullptr, 0));
    // The names come from the table's second set, after its first numAreas entries.
    for (int a = 0; a < numAreas; a++)
        area[a] =
            strPar(areas, CfaderAreas::areaidxstrings[numAreas + a], nullptr, 0, CfaderAreas::layers[a]);
    area[numAreas] = strPar(areas, "VEDIT", nullptr, 0, veditLayers);

    custom = strPar(this, "custom", "CUSTOM CONTROLS", 0, 31);
    setup = strPar(this, "setup", nullptr, 0, withSafesBit ? 4 : 3);
    // A control engine's safes have no use for the channel-recall strings.
    ncl::Cnode* recallParent = safes ? nullptr : this;
    // Built in either case, so the three pointers stay valid even where the strings are kept out
    // of the tree.
    contents = strPar(recallParent, "contents", nullptr, 0, 15);
    mainsend = strPar(recallParent, "mainsend", "MAIN SEND", 0, 4);
    bussend = strPar(recallParent, "bussend", "BUS/MATRIX SEND", 0, 24);
    if (safes)
    {
        contents->enable(false);
        mainsend->enable(false);
        bussend->enable(false);
    }
    noglob = intPar(nullptr, "", nullptr, 0, 0, 1);
}

} // namespace ce
