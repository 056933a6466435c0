#pragma once

// Shared by the recorder pages' tests: both SD card slots brought back to an empty, stopped card
// before each case, and the card status injected with force, as the console sends it.

#include "gui/recorder/RecorderCard.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <string>
#include <vector>

namespace rectest
{

using recorder::card;
using recorder::Card;

inline void setMs(ncl::Cpar* p, int64_t ms)
{
    recorder::setMs(p, ms, true);
}

// The card's sessions (entry texts, newest first as the console lists them) and their names.
inline void setSessions(int slot, const std::vector<std::string>& entries,
                        const std::vector<std::string>& names = {})
{
    const Card c = card(slot);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        c.stat->sessionlist->setString(static_cast<unsigned>(i), entries[i].c_str());
        c.stat->snamelist->setString(static_cast<unsigned>(i), i < names.size() ? names[i].c_str() : "");
    }
    c.stat->sessionlist->setCount(static_cast<unsigned>(entries.size()));
    c.stat->snamelist->setCount(static_cast<unsigned>(entries.size()));
    c.stat->sessions->setInt(static_cast<int>(entries.size()), true);
}

// Markers at the given times in ms.
inline void setMarkers(int slot, const std::vector<int64_t>& times)
{
    const Card c = card(slot);
    for (size_t i = 0; i < times.size(); ++i)
    {
        char text[12];
        ae::getTimeString(static_cast<unsigned>(times[i]), text);
        c.stat->markerlist->setString(static_cast<unsigned>(i), text);
    }
    c.stat->markerlist->setCount(static_cast<unsigned>(times.size()));
    c.stat->markers->setInt(static_cast<int>(times.size()), true);
    c.stat->markerlist->notify();
}

inline void resetCard(int slot)
{
    const Card c = card(slot);
    c.stat->state->setPos(recorder::stateStop, true);
    c.ctl->control->setPos(recorder::stateStop, true);
    c.ctl->gotomarker->setPos(0, true);
    c.ctl->stime->setPos(0, true);
    c.ctl->formatsdcard->setPos(0, true);
    c.ctl->deletesession->setPos(0, true);
    c.ctl->deletemarker->setPos(0, true);
    c.cfg->playmode->setPos(recorder::modePlay, true);
    c.cfg->rectracks->setPos(0, true);
    for (ncl::Cpar* t : {static_cast<ncl::Cpar*>(c.stat->etime), static_cast<ncl::Cpar*>(c.stat->sessionlen),
                         static_cast<ncl::Cpar*>(c.stat->start), static_cast<ncl::Cpar*>(c.stat->stop),
                         static_cast<ncl::Cpar*>(c.stat->sdfree)})
        t->setPos(0, true);
    c.stat->sessionpos->setPos(0, true);
    c.stat->markerpos->setPos(0, true);
    c.stat->sdstate->setPos(recorder::sdReady, true);
    c.stat->rate->setPos(1, true);
    c.stat->errorcode->setPos(0, true);
    setSessions(slot, {});
    setMarkers(slot, {});
}

// Both cards present and empty, the console at 48 kHz, no status shown.
inline void resetCards()
{
    resetCard(0);
    resetCard(1);
    recorder::shared().sdlink->setPos(0, true);
    recorder::shared().actlink->setPos(0, true);
    recorder::shared().meters->setPos(0, true);
    AE->globals->clkrate->setPos(0, true);
    CE->recpopup->setPos(0, true);
    CE->popup->setPos(0, true);
    guitest::pump();
}

class RecorderTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetCards();
    }
    void TearDown() override
    {
        resetCards();
        EngineTest::TearDown();
    }
    guitest::Host host{1400, 800};
};

} // namespace rectest
