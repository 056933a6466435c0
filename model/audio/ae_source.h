#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{
class CparTag;
class Csrcconsumer;

// A signal source of the router: the off source, an internal signal (bus, main, matrix, effect send,
// monitor), a plain input or a head-amp input. Numbered i + 1 under its group node in "io/in".
class Csource : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int numGroups = 19;
    static constexpr int numChannelGroups = 17;
    static constexpr int numIds = 541;
    // Index of the expansion-card group, whose long name follows the fitted card.
    static constexpr int groupCard = 8;
    static constexpr int groupLocal = 1;
    static constexpr int groupAux = 2;
    static constexpr int groupLink = 6;
    static constexpr int groupUser = 12;
    static constexpr int groupOsc = 13;
    static constexpr int firstInternalGroup = 14;
    // Groups 0-11 can feed an effect unit's return.
    static constexpr int numReturnGroups = 12;

    // "M", "ST", "M/S", then the long texts.
    static const char* const modestrings[6];
    // The 19 short group names, then the 19 long ones; the card's long name is replaced while online.
    static const char* grpnamestrings[2 * numGroups];
    // Groups 0-16 only (channel inputs), short then long.
    static const char* grpnamestrings_ch[2 * numChannelGroups];
    // Groups 0-11 (effect returns), short then long.
    static const char* const grpnamestrings_rtn[2 * numReturnGroups];
    static const char* const grpnamestrings_path[numGroups];
    static const int grpcmax[numGroups];
    static int grpcreal[numGroups];
    // First id of each group, then the number of ids.
    static const int grpoffset[numGroups + 1];

    // The off source (id 0), outside the tree.
    Csource();
    // Internal sources: name "%s %d" for number > 0, "%s %c" with 64 - number for number < 0.
    Csource(int id, ncl::Cnode* group, int grp, int index, int rtrIn, const char* text, int number, int icon,
            int colour);
    // Head-amp sources.
    Csource(int id, ncl::Cnode* group, int grp, int index, int rtrIn, int haType);
    // Plain sources.
    Csource(int id, ncl::Cnode* group, int grp, int index, int rtrIn, bool withOsc);

    // A change of "mode" recomputes the router inputs of a stereo pair.
    void update_direct(unsigned bits) override;
    // Applies a head-amp type: the range of "g" follows it.
    void setHAtype(int type);

    // Router inputs: mono, left and right.
    void setRouterInputs(int mono, int left, int right);
    bool isStereo() const;

    int rtrIn = 15;
    int rtrInL = 15;
    int rtrInR = 15;
    ncl::CparEnum* mode = nullptr;
    ncl::CparInt* col = nullptr;
    ncl::CparStr* name = nullptr;
    ncl::CparInt* icon = nullptr;
    CparTag* tags = nullptr;
    ncl::CparInt* smute = nullptr;
    ncl::CparBool* mute = nullptr;
    ncl::CparLinFloat* g = nullptr;
    ncl::CparBool* vph = nullptr;
    ncl::CparBool* pol = nullptr;
    ncl::CparInt* ha = nullptr;
    ncl::CparEnum* rmt = nullptr;
    ncl::CparBool* ract = nullptr;
    ncl::CparStr* rdest = nullptr;
    ncl::CparBool* rcvc = nullptr;
    ncl::CparBool* usage = nullptr;
    ncl::Cnode* osc = nullptr;
    ncl::Cnode* user = nullptr;
    Csrcconsumer* consumers = nullptr;
    unsigned haWord = 0;
    int id = 0;
    int grp = 0;
    int grpIndex = 0;
    bool internal = false;
    bool available = true;

private:
    void addCommon(bool withMode, unsigned modeCode);
    void addExternalTail();
    void addHeadAmp(bool inTree);
};

} // namespace ae
