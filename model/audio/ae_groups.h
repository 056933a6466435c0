#pragma once

#include "core/ncl_par.h"
#include "core/strings.h"
#include "model/audio/ae_nodeowner.h"

#include <atomic>
#include <cstdint>

namespace ae
{

// A DCA or a mute group. Membership is stored in the members' tags; the group keeps flag tables of
// its current members, which each member rebuilds from its own tags.
class Cgroup : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int dcaCount = 16;
    static constexpr int mgrpCount = 8;
    static constexpr int groupCount = dcaCount + mgrpCount;
    static constexpr int stripCount = 76;
    static constexpr int sourceCount = 449;

    static const char* const monbusstrings[3];
    // The name text of every group, by group index.
    static const char* groupnames[groupCount];

    // Group index 0..15: DCA 1..16; 16..23: mute group 1..8. Built without a parent.
    explicit Cgroup(int group);

    void update(unsigned bits) override;

    void getDcaLevels(int* left, int* right, bool second);
    void setDcaLevels(int left, int right, bool second);

    int levels[2][2] = {{-32768, -32768}, {-32768, -32768}};
    ncl::CparStr* namePar = nullptr;
    ncl::CparInt* col = nullptr;
    ncl::CparInt* icon = nullptr;
    ncl::CparBool* led = nullptr;
    uint32_t tagHash = 0;
    Cstr<16> tagText;
    ncl::CparBool* mute = nullptr;
    ncl::CparLevel* fdr = nullptr;
    ncl::CparBool* solo = nullptr;
    ncl::CparInt* sololed = nullptr;
    ncl::CparEnum* mon = nullptr;
    // Written by one member's update, read by other updates and the GUI: 1 member, 0 not.
    std::atomic<uint8_t> stripMember[stripCount] = {};
    std::atomic<uint8_t> sourceMember[sourceCount] = {};
    std::atomic<uint8_t> monitorMember[2] = {};
    int muteGroup = 0;
    int groupIndex = 0;
};

} // namespace ae
