#pragma once

#include "shell_fixture.h"

#include "app/FaderSection.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_fader.h"
#include "model/control/locals.h"

#include <memory>
#include <vector>

namespace shelltest
{

// What one fader slot holds.
struct SlotValue
{
    int type = ce::Cfader::OFF;
    int i = 0;
    int dst = 0;

    bool operator==(const SlotValue& o) const { return type == o.type && i == o.i && dst == o.dst; }
};

inline std::ostream& operator<<(std::ostream& os, const SlotValue& s)
{
    return os << "{type " << s.type << ", i " << s.i << ", dst " << s.dst << "}";
}

// Runs what is already queued on the message thread, and what that queues in turn.
inline void drainMessages()
{
    for (int round = 0; round < 3; round++)
    {
        auto done = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([done] { *done = true; });
        guitest::pumpUntil([done] { return *done; });
    }
}

// The editor with the user layers of its own fader area as scratch space: the layers, the shown
// layer, the selection and the solo settings are put back after each case.
class FaderLayerTest : public ShellTest
{
protected:
    static constexpr int layerA = 9;
    static constexpr int layerB = 10;

    void SetUp() override
    {
        ShellTest::SetUp();
        for (int layer : {layerA, layerB})
            for (int j = 0; j < FaderSection::numSlots; j++) saved[layer - layerA].push_back(get(layer, j));
        savedLayer = mainLayer()->getPos();
        savedSel = CE->selidx->getPos();
        resetSolo();
    }

    void TearDown() override
    {
        for (int layer : {layerA, layerB})
        {
            for (int j = 0; j < FaderSection::numSlots; j++)
                put(layer, j, saved[layer - layerA][static_cast<size_t>(j)]);
            CE->local->resetLayerCount(layer);
        }
        mainLayer()->setPos(savedLayer);
        CE->selidx->setPos(savedSel);
        resetSolo();
        CE->layeredit->setPos(0);
        drainMessages();
        ShellTest::TearDown();
    }

    static void resetSolo()
    {
        CE->cfg->solofsel->setPos(0);
        CE->cfg->soloexcl->setPos(0);
        AE->cfg->solo->mode->setPos(ae::Csolocfg::LIVE);
        AE->cfg->solo->clearall();
        vexotest::settleTree(AE);
    }

    static ncl::CparInt* mainLayer() { return CE->guiprefs->surface[8]->layer; }
    static FaderSection& faders() { return *content().getFaderSection(); }

    static SlotValue get(int layer, int j)
    {
        const ce::Cfader* f = FaderSection::slot(layer, j);
        return {f->type->getPos(), f->i->getPos(), f->dst->getPos()};
    }

    static void put(int layer, int j, const SlotValue& v)
    {
        ce::Cfader* f = FaderSection::slot(layer, j);
        f->type->setPos(v.type);
        f->i->setPos(v.i);
        f->dst->setPos(v.dst);
    }

    // The layer holds the given slots from slot 0 on, every other slot OFF; its count follows.
    static void fill(int layer, const std::vector<SlotValue>& slots)
    {
        for (int j = 0; j < FaderSection::numSlots; j++)
            put(layer, j, j < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(j)] : SlotValue{});
        CE->local->resetLayerCount(layer);
    }

    static std::vector<SlotValue> slotsOf(int layer, int n)
    {
        std::vector<SlotValue> v;
        for (int j = 0; j < n; j++) v.push_back(get(layer, j));
        return v;
    }

    // Shows the layer in the main window and waits until the section has followed.
    static void show(int layer)
    {
        mainLayer()->setPos(layer);
        drainMessages();
    }

    std::vector<SlotValue> saved[2];
    int savedLayer = 0;
    int savedSel = 0;
};

inline SlotValue ch(int n, int dst = 0)
{
    return {ce::Cfader::CH, n, dst};
}

inline SlotValue bus(int n, int dst = 0)
{
    return {ce::Cfader::BUS, n, dst};
}

inline SlotValue dca(int n)
{
    return {ce::Cfader::DCA, n, 0};
}

inline SlotValue midi(int cc)
{
    return {ce::Cfader::MIDI, cc, 0};
}

} // namespace shelltest
