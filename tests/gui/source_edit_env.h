#pragma once

// The source page built in a window with the shared alert box, and helpers to pick the edited
// source, mark tiles and reset what the tests change.

#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/routing/SourceControl.h"
#include "gui/routing/SourceEdit.h"
#include "gui/routing/TagEditor.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_osccfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_tagging.h"
#include "routing_selector_env.h"
#include "widget_test_env.h"

#include <memory>

namespace sourcetest
{
constexpr int localIn = 1;
constexpr int auxIn = 2;
constexpr int aes50B = 4;

inline ae::Csource* src(int group, int index)
{
    return AE->io->source(ae::Csource::grpoffset[group] + index);
}

inline ae::Cchinput& input(int strip)
{
    return *AE->strips[strip]->in;
}

// Every input and aux channel back on OFF, every output unrouted.
inline void unrouteAll()
{
    for (int s = 0; s < 48; ++s)
    {
        ae::Cchinput& in = input(s);
        in.altsrc->setPos(0);
        for (ncl::Cpar* p : {static_cast<ncl::Cpar*>(in.grp), static_cast<ncl::Cpar*>(in.in),
                             static_cast<ncl::Cpar*>(in.altgrp), static_cast<ncl::Cpar*>(in.altin)})
            p->setPos(0);
    }
    for (int o = 0; o < ae::Cio::numOutputs; ++o)
    {
        AE->io->output(o)->grp->setPos(0);
        AE->io->output(o)->in->setPos(0);
    }
}

// The settings of the first sources of a few groups back at their defaults.
inline void resetSources()
{
    for (int g : {localIn, auxIn, aes50B})
        for (int j = 0; j < ae::Csource::grpcmax[g]; ++j)
        {
            ae::Csource* s = src(g, j);
            for (int k = 0; k < SourceEdit::numFollowed; ++k)
                if (ncl::Cpar* p = SourceEdit::followedPar(*s, k))
                {
                    if (p == s->name || p == s->tags)
                        p->setString("");
                    else if (p == s->g)
                        p->set(0.0f);
                    else
                        p->setPos(0);
                }
        }
}

class SourceEditTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        unrouteAll();
        resetSources();
        CE->selidx->setPos(50);
        viewState().sourceEdit.tabidx->setPos(0);
        viewState().sourceEdit.srcgrp->setPos(0);
        viewState().sourceEdit.srcin->setPos(0);
        viewState().sourceEdit.srcidx->setPos(1);
        guitest::settle();
        alertBox = std::make_unique<AlertWin>(AlertWin::ALERT);
        alertUi = std::make_unique<AlertUi>(*alertBox);
        page = std::make_unique<SourceEdit>();
        page->setBounds(0, 0, 1260, 440);
        host.add(*page);
        page->addChildComponent(*alertBox);
        alertBox->setBounds(page->getLocalBounds());
        guitest::settle();
    }
    void TearDown() override
    {
        page.reset();
        alertUi.reset();
        alertBox.reset();
        unrouteAll();
        resetSources();
        EngineTest::TearDown();
    }

    // Makes input `index` of `group` the edited source, as a tile click does, and waits for the
    // panels to follow.
    void edit(int group, int index)
    {
        showGroup(page->selector, group);
        page->selector.select(index);
        ASSERT_TRUE(guitest::pumpUntil([&] { return page->control->getSrc() == src(group, index); }));
        guitest::settle();
    }

    void mark(std::initializer_list<int> tiles)
    {
        for (int t : tiles) page->selector.grid.tiles[static_cast<size_t>(t)]->mark = true;
    }

    guitest::Host host;
    std::unique_ptr<AlertWin> alertBox;
    std::unique_ptr<AlertUi> alertUi;
    std::unique_ptr<SourceEdit> page;
};
} // namespace sourcetest
