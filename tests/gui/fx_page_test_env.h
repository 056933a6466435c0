#pragma once

// Shared by the tests of the effect pages: a window's page container on screen showing unit 0 in
// the model under test, meter values as a packet leaves them, and one meter tick.

#include "core/online_state.h"
#include "fx_test_env.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSectionPage.h"
#include "gui/models/PageWidgets.h"
#include "widget_test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace fxpagetest
{

class FxPageTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        shown.reset();
        // Offline, the meters take their silent values whatever they are given.
        ncl::setOnline(false);
        for (int u : {0, 1})
        {
            for (int i = 0; i < 6; ++i) fxtest::unit(u)->setRtnValue(i, 0);
            fxtest::unit(u)->setInLevels(0, 0);
            fxtest::unit(u)->setOutLevels(0, 0);
            fxtest::unit(u)->mdl->setPos(0);
        }
        CE->fxsel->setPos(0);
        EngineTest::TearDown();
    }

    // An effect window's container on screen, showing unit `u` running `code`.
    template <class Page> Page& show(int code, int u = 0)
    {
        EXPECT_TRUE(fxtest::useModel(u, code)) << code;
        if (shown == nullptr)
        {
            shown = std::make_unique<Shown>();
            shown->host.add(shown->container);
        }
        shown->container.setParams(nullptr, u);
        auto* page = dynamic_cast<Page*>(shown->container.shownPage());
        EXPECT_NE(page, nullptr) << code;
        return *page;
    }

    // The page of `code`, visited once in each of its sections in turn.
    template <class Visit> void eachSection(int code, Visit visit)
    {
        auto& page = show<FxModelBase>(code);
        auto* sections = dynamic_cast<FxSectionPage*>(&page);
        for (int s = 0; s < (sections != nullptr ? sections->tabCount() : 1); ++s)
        {
            if (sections != nullptr)
            {
                sections->sectionParam().setPos(s);
                guitest::settle();
            }
            visit(page, s);
        }
    }

    // Return values and levels (1/256 dB) as a meter packet leaves them: kept only while online.
    static void rtn(int i, int value, int u = 0)
    {
        ncl::setOnline(true);
        fxtest::unit(u)->setRtnValue(i, value);
        ncl::setOnline(false);
    }
    static void levels(int inL, int inR, int outL, int outR, int u = 0)
    {
        ncl::setOnline(true);
        fxtest::unit(u)->setInLevels(inL, inR);
        fxtest::unit(u)->setOutLevels(outL, outR);
        ncl::setOnline(false);
    }

    static void tick()
    {
        AE->meterTrigger->notify();
        guitest::settle();
    }

    // The names of the parameters the widgets are bound to ("-" for none).
    static std::vector<std::string> boundNames(const std::vector<juce::Component*>& widgets)
    {
        std::vector<std::string> names;
        for (juce::Component* w : widgets)
        {
            const ncl::Cpar* p = pageWidgetParam(*w);
            names.emplace_back(p != nullptr ? p->name.load() : "-");
        }
        return names;
    }

    // A recorder of the areas `c` asks to have repainted from now on, leaving out the whole and
    // the areas of the children given, which repaint on every packet by themselves.
    struct Repaints
    {
        Repaints(juce::Component& c, std::vector<juce::Component*> ownRepaints = {})
            : component(c), recorder(new guitest::RepaintRecorder), children(std::move(ownRepaints))
        {
            c.setCachedComponentImage(recorder);
            recorder->areas.clear();
        }
        ~Repaints() { component.setCachedComponentImage(nullptr); }
        std::vector<juce::Rectangle<int>> areas() const
        {
            std::vector<juce::Rectangle<int>> own;
            for (const auto& a : recorder->areas)
            {
                bool child = a == guitest::RepaintRecorder::everything;
                for (juce::Component* c : children) child = child || a == c->getBounds();
                if (!child) own.push_back(a);
            }
            return own;
        }
        void clear() { recorder->areas.clear(); }

        juce::Component& component;
        guitest::RepaintRecorder* recorder;
        std::vector<juce::Component*> children;
    };

    struct Shown
    {
        guitest::Host host{1200, 400};
        FxModel container{1096, 336, false};
    };
    std::unique_ptr<Shown> shown;
};

} // namespace fxpagetest
