#pragma once

// A walk over every page of the page table as the editor's window shows it: each page once (the
// fader-layer page once more with its widest picker), and each channel page once for a strip of
// each kind.

#include "app/ChannelSection.h"
#include "gui/assign/FaderAssign.h"
#include "gui/channel/HomeView.h"
#include "gui/gui_test_util.h"
#include "gui/pages/PageTable.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pagewalk
{

struct KindStrip
{
    int strip;
    const char* name;
};
inline constexpr KindStrip kinds[] = {{0, "CH"}, {40, "AUX"}, {48, "BUS"}, {64, "MAIN"}, {68, "MATRIX"}};

// One step of the walk.
struct Step
{
    // The page asked for, and the page whose view shows: a channel page without the strip's block
    // sends the user to another one.
    int page;
    int shownPage;
    // The page, and the strip kind on a channel page, for messages.
    std::string name;
    // The view that shows; null where a channel page shows none.
    juce::Component* view;
    // On a channel page: the home area and the page views nested in it.
    HomeView* home;
    std::set<const juce::Component*> nested;
};

// Shows each page in `section` and hands it to `visit`; returns the number of steps. Each channel
// step starts on the send page's bus half, as the editor starts: once built, the send page turns to
// the matrix half for good when a main is selected, also while hidden, which would leave the later
// strips their matrix sends only. The half chosen before the walk is chosen again after it.
template <class Visit> int walk(ChannelSection& section, Visit&& visit)
{
    const int sendPage = CE->sendpage->getPos();
    int walked = 0;
    for (const pages::Row& row : pages::rows())
    {
        if (row.view == nullptr) continue;
        const int page = pages::number(row.page);
        if (!pages::isChannelPage(page))
        {
            CE->pageidx->setPos(page);
            guitest::settle();
            juce::Component* view = section.viewForPage(page);
            EXPECT_NE(view, nullptr) << page;
            if (view != nullptr) visit(Step{page, page, std::to_string(page), view, nullptr, {}});
            walked++;
            // The fader-layer page again with its widest picker: the effect parameters' with the
            // unit tile, which reaches under the master section.
            if (auto* assign = dynamic_cast<FaderAssign*>(view))
            {
                const int shown = assign->fdrtypidx->getPos();
                assign->fdrtypidx->setPos(FaderAssign::fxPars);
                guitest::settle();
                visit(Step{page, page, std::to_string(page) + " FX PARAMETERS", view, nullptr, {}});
                walked++;
                assign->fdrtypidx->setPos(shown);
                guitest::settle();
            }
            continue;
        }
        for (const KindStrip& kind : kinds)
        {
            CE->sendpage->setPos(0);
            CE->selidx->setPos(kind.strip);
            CE->pageidx->setPos(page);
            guitest::settle();
            auto* home = dynamic_cast<HomeView*>(section.viewForPage(page));
            EXPECT_NE(home, nullptr) << page;
            if (home == nullptr) continue;
            Step step{page, home->shownPage(), std::to_string(page) + " " + kind.name, nullptr, home, {}};
            step.view = home->pageView(step.shownPage);
            if (step.view != nullptr && !step.view->isVisible()) step.view = nullptr;
            for (int p = 0; p <= pages::number(Page::filter); ++p)
                if (juce::Component* v = home->pageView(p)) step.nested.insert(v);
            visit(step);
            walked++;
        }
    }
    CE->sendpage->setPos(sendPage);
    guitest::settle();
    return walked;
}

} // namespace pagewalk
