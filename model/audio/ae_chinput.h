#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_srcconsumer.h"
#include "model/audio/ae_types.h"

#include <memory>

namespace ae
{
class Csource;

// Input block "in" of a strip: source connection and input settings on channels and aux, polarity,
// trim and balance on every kind.
class Cchinput : public ncl::Cnode, private Cnodeowner
{
public:
    // "set": its parameters belong to the input block.
    class Csettings : public ncl::Cnode
    {
    public:
        explicit Csettings(ncl::Cnode* input) : Cnode(input, "set", nullptr, 0) {}
        void update(unsigned bits) override { parent->update(bits); }
        void update_direct(unsigned bits) override { parent->update_direct(bits); }
    };

    // "conn": its parameters belong to the input block.
    class Cconnection : public ncl::Cnode
    {
    public:
        explicit Cconnection(ncl::Cnode* input) : Cnode(input, "conn", nullptr, 0) {}
        void update(unsigned bits) override { parent->update(bits); }
        void update_direct(unsigned bits) override { parent->update_direct(bits); }
    };

    static const char* const dlymodestrings[8];

    // `channel`: the kind index on channels and aux, the bus-block index otherwise.
    Cchinput(ncl::Cnode* strip, int channel, Ectype kind);

    // Source selection into the links, the automatic alternative switch, and offline gain and
    // phantom through to the connected source.
    void update_direct(unsigned bits) override;
    // Offline: the active source's mode, input mix and delay to the DSP layer.
    void update(unsigned bits) override;

    // Null on buses, mains and matrices.
    ncl::CparEnum* mode = nullptr;
    ncl::CparBool* srcauto = nullptr;
    ncl::CparBool* altsrc = nullptr;
    ncl::CparEnum* grp = nullptr;
    ncl::CparEnum* altgrp = nullptr;
    ncl::CparInt* in = nullptr;
    ncl::CparInt* altin = nullptr;
    // Source ids resolved for the main and the alternative input, indexed by "altsrc"; never sent.
    ncl::CparInt* id[2] = {};
    std::unique_ptr<Csrcconsumer> link[2];
    ncl::CparBool* inv = nullptr;
    ncl::CparLinFloat* trim = nullptr;
    ncl::CparLinFloat* bal = nullptr;
    ncl::CparEnum* dlymode = nullptr;
    ncl::CparLinFloat* dly = nullptr;
    ncl::CparBool* dlyon = nullptr;
    ncl::CparLinFloat* g = nullptr;
    ncl::CparBool* vph = nullptr;
    Cconnection* conn = nullptr;
    Csettings* set = nullptr;
    int channel = 0;
    Ectype kind = CH;

private:
    // Strip position: input channels 0-39, aux 40-47.
    int stripPos() const;
    // The source id of a connection; the source-solo strip follows the solo configuration instead.
    int connectionId(bool alternative) const;
    Csource* mainSource() const;
};

} // namespace ae
