#pragma once

#include "gui/routing/SourceSelector.h"
#include "gui/widget_test_env.h"
#include "gui_test_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "routing_selector_env.h"

#include <string>
#include <vector>

namespace routingtest
{

// Waits until every message posted so far (a selector's pick, a listener's change) has been handled.
inline void flush()
{
    struct Marker : juce::MessageListener
    {
        void handleMessage(const juce::Message&) override { seen = true; }
        bool seen = false;
    } marker;
    marker.postMessage(new juce::Message());
    guitest::pumpUntil([&] { return marker.seen; });
}

// Clicks tile `tile` of group `group` in a selector, as the user picks a source.
inline void pick(SourceSelector& selector, int group, int tile)
{
    showGroup(selector, group);
    const auto c = selector.grid.tiles[static_cast<size_t>(tile)]->getBounds().getCentre();
    selector.grid.mouseDown(guitest::mouseEvent(selector.grid, c.x, c.y));
    selector.grid.mouseUp(guitest::mouseEvent(selector.grid, c.x, c.y));
    flush();
}

// Turning a page's auto-increment on unlocks the routing; turning it off leaves the lock as it is.
inline void expectAutoIncrementUnlocks(ncl::CparBool& autoIncrement)
{
    struct Case
    {
        int lockBefore;
        int autoTo;
        int lockAfter;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{0, 0, 0}})
    {
        SCOPED_TRACE(c.lockBefore * 10 + c.autoTo);
        autoIncrement.setPos(1 - c.autoTo);
        flush();
        CE->rtunlock->setPos(c.lockBefore);
        autoIncrement.setPos(c.autoTo);
        flush();
        EXPECT_EQ(CE->rtunlock->getPos(), c.lockAfter);
    }
}

inline std::string text(ncl::Cpar* p)
{
    return p != nullptr ? p->getString(false) : "";
}

// The routing pages change strips, sources and outputs of the one engine of the suite: what a test
// touches is put back after it.
class RoutingPageTest : public widgettest::EngineTest
{
protected:
    struct Saved
    {
        ncl::Cpar* par;
        int pos;
        std::string text;
    };

    void SetUp() override
    {
        EngineTest::SetUp();
        saved.clear();
        for (int s = 0; s < 48; ++s)
        {
            ae::Cchannel* c = AE->strips[s];
            for (ncl::Cpar* p :
                 {static_cast<ncl::Cpar*>(c->in->grp), static_cast<ncl::Cpar*>(c->in->in),
                  static_cast<ncl::Cpar*>(c->in->altgrp), static_cast<ncl::Cpar*>(c->in->altin),
                  static_cast<ncl::Cpar*>(c->namePar), static_cast<ncl::Cpar*>(c->col),
                  static_cast<ncl::Cpar*>(c->icon), static_cast<ncl::Cpar*>(c->actName),
                  static_cast<ncl::Cpar*>(c->actCol), static_cast<ncl::Cpar*>(c->actIcon)})
                keep(p);
        }
        for (int id = 1; id < ae::Csource::numRoutableIds; ++id)
        {
            ae::Csource* s = AE->io->source(id);
            for (ncl::Cpar* p : {static_cast<ncl::Cpar*>(s->name), static_cast<ncl::Cpar*>(s->col),
                                 static_cast<ncl::Cpar*>(s->icon), static_cast<ncl::Cpar*>(s->mode)})
                keep(p);
        }
        for (int o = 0; o < ae::Cio::numOutputs; ++o)
        {
            keep(AE->io->output(o)->grp);
            keep(AE->io->output(o)->in);
        }
        keep(CE->rtunlock);
        keep(CE->selidx);
        keep(CE->guiprefs->vexoModel);
        CE->rtunlock->setPos(0);
    }

    void TearDown() override
    {
        for (auto& s : saved)
            if (s.par->getType() == ncl::T_STR)
                s.par->setString(s.text.c_str());
            else
                s.par->setPos(s.pos);
        guitest::settle();
        EngineTest::TearDown();
    }

    void keep(ncl::Cpar* p)
    {
        if (p != nullptr)
            saved.push_back({p, p->getPos(), p->getType() == ncl::T_STR ? text(p) : std::string()});
    }

    std::vector<Saved> saved;
};

} // namespace routingtest
