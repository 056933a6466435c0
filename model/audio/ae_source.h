#pragma once

#include "model/audio/ae_nodeowner.h"

#include <atomic>

namespace ae
{
class Cio;
class Ciousersignal;
class Cosccfg;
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
    static constexpr int groupUsb = 7;
    static constexpr int groupUser = 12;
    static constexpr int groupOsc = 13;
    static constexpr int firstInternalGroup = 14;
    // Internal groups from here on feed no channel mode: effect sends and monitors.
    static constexpr int groupSend = 17;
    // Ids 1..448 are the sources that can be routed and be members of mute groups.
    static constexpr int numRoutableIds = 449;
    // Groups 0-11 can feed an effect unit's return and a user signal's.
    static constexpr int numReturnGroups = 12;

    // "M", "ST", "M/S", then the long texts.
    static const char* const modestrings[6];
    // The 19 short group names, then the 19 long ones; the card's long name is replaced while online.
    static const char* grpnamestrings[2 * numGroups];
    // Groups 0-16 only (channel inputs), short then long.
    static const char* grpnamestrings_ch[2 * numChannelGroups];
    // Groups 0-11 only (effect and user-signal returns), short then long.
    static const char* const grpnamestrings_rtn[2 * numReturnGroups];
    static const char* const grpnamestrings_path[numGroups];
    static const int grpcmax[numGroups];
    static int grpcreal[numGroups];
    // First id of each group, then the number of ids.
    static const int grpoffset[numGroups + 1];

    // The id of input n (1-based) of a group, or 0 (the off source) past the group's maximal count.
    static int idOf(int group, int n);

    // The off source (id 0), outside the tree.
    Csource();
    // Internal sources: name "%s %d" for number > 0, "%s %c" with 64 - number for number < 0.
    Csource(int id, ncl::Cnode* group, int grp, int index, int rtrIn, const char* text, int number, int icon,
            int colour);
    // Head-amp sources.
    Csource(int id, ncl::Cnode* group, int grp, int index, int rtrIn, int haType);
    // Plain sources.
    Csource(int id, ncl::Cnode* group, int grp, int index, int rtrIn, bool withOsc);

    // A change of "mode" recomputes the router inputs and, offline, follows into the stereo partner
    // and the consumers; head-amp changes follow into the main consumers.
    void update_direct(unsigned bits) override;
    // Partner copies, mute-group membership and mute, head-amp type and word; offline a mute or
    // polarity change rebuilds the router.
    void update(unsigned bits) override;
    // Applies a head-amp type: the range of "g" follows it.
    void setHAtype(int type);
    // Queues "mute" for an update pass.
    void timer_function();

    // Router inputs: mono, left and right.
    void setRouterInputs(int mono, int left, int right);
    bool isStereo() const;
    // The muted state that blocks routing: 0 for sources without "$mute".
    int muteState() const;
    bool polarity() const;

    // Meters at the source's router inputs; each getter also asks for its group's meters and skips
    // null pointers.
    void getSrcLevels(int* left, int* right);
    void getSrcLevel(int* level);
    void getHAClip(bool* left, bool* right);
    void getHAClip(bool* clip);
    void setSrcLevel(int level);

    // The io node that holds the source; set by it.
    Cio* io = nullptr;
    // Written by the thread that changes the mode, read by the router rebuild on the update thread.
    std::atomic<int> rtrIn{15};
    std::atomic<int> rtrInL{15};
    std::atomic<int> rtrInR{15};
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
    Cosccfg* osc = nullptr;
    Ciousersignal* user = nullptr;
    // Newest first; guarded by the engine's consumer lock.
    Csrcconsumer* consumers = nullptr;
    unsigned haWord = 0;
    // The head-amp type whose gain range "g" has; "$ha" starts at 0.
    int haType = 0;
    int id = 0;
    int grp = 0;
    int grpIndex = 0;
    bool internal = false;
    std::atomic<bool> available{true};

private:
    // Router inputs of a link source from the status string of the link's streams.
    void linkRouterInputs();
    void returnRouterInputs();
    void copyToPartner(unsigned bits);
    // The mode of every active consumer follows the source.
    void modeToConsumers();
    void headAmpToConsumers(unsigned bits);
    void muteGroupMembership();
    void haWordUpdate();
    void addCommon(bool withMode, unsigned modeCode);
    void addHeadAmp(bool inTree);
};

} // namespace ae
