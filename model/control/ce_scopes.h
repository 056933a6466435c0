#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ce
{

// "safes": switches over parts of the console, one ' '/'+' character per item. A control engine's
// own set is its safes (what a recall leaves alone); pages build parentless sets as scopes of a
// recall, save or initialisation.
class Cscopes : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int numSources = 13;
    static constexpr int numOutputs = 11;
    static constexpr int numAreas = 8;

    // safes: the channel-recall strings stay out of the tree; withSafesBit: "setup" gets a fourth
    // bit that selects the safes themselves.
    Cscopes(ncl::Cnode* parent, bool safes, bool withSafesBit);

    ncl::CparStr* ch;
    ncl::CparStr* aux;
    ncl::CparStr* bus;
    ncl::CparStr* main;
    ncl::CparStr* mtx;
    ncl::CparStr* dca;
    ncl::CparStr* mute;
    ncl::CparStr* fx;
    ncl::CparStr* source[numSources];
    ncl::CparStr* output[numOutputs];
    // One per fader area, then the editor's own area once more as "VEDIT".
    ncl::CparStr* area[numAreas + 1];
    ncl::CparStr* custom;
    ncl::CparStr* setup;
    ncl::CparStr* contents;
    ncl::CparStr* mainsend;
    ncl::CparStr* bussend;
    // Set: a snapshot recall does not consult the console's safes.
    ncl::CparInt* noglob;
};

} // namespace ce
