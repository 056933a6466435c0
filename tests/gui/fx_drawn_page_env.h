#pragma once

// A drawn effect page against a unit that runs its model: the page shown for the unit, the levels
// the console reports for it, and one meter packet.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/widgets/FxRotary.h"
#include "widget_test_env.h"

#include <memory>
#include <set>

namespace fxdrawntest
{

using fxtest::unit;
using fxtest::useModel;

constexpr int dB = 256;

class FxDrawnPageTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u)
        {
            levels(u, -120 * dB, -120 * dB);
            inLevels(u, -120 * dB, -120 * dB);
            unit(u)->mdl->setPos(0);
        }
        EngineTest::TearDown();
    }

    // The page shows unit u, which runs `code`, with `ins` as its insert switch.
    template <class Page> void show(Page& page, int u, int code, ncl::Cpar* ins = nullptr)
    {
        ASSERT_TRUE(useModel(u, code));
        if (page.getParentComponent() == nullptr) host.add(page);
        page.setFxIndex(u);
        page.setParams(ins, unit(u)->slots);
        guitest::pump();
    }

    static void tick()
    {
        AE->meterTrigger->notify();
        guitest::pump();
    }

    static ncl::Cpar* slot(int u, int i) { return unit(u)->slots[i]; }

    // The output levels the console reports for unit u (offline the model keeps its floor instead).
    static void levels(int u, int outL, int outR)
    {
        unit(u)->outLevel[0] = outL;
        unit(u)->outLevel[1] = outR;
    }

    // The distinct frames a stepped knob shows as its parameter takes each of its values.
    static std::set<int> framesShown(gui_modules::FxRotary& knob, ncl::Cpar* p)
    {
        std::set<int> frames;
        for (int pos = 0; pos < p->steps(); ++pos)
        {
            p->setPos(pos);
            guitest::pump();
            frames.insert(knob.frame);
        }
        return frames;
    }

    // The input levels the console reports for unit u.
    static void inLevels(int u, int inL, int inR)
    {
        unit(u)->inLevel[0] = inL;
        unit(u)->inLevel[1] = inR;
    }

    // Whether `shot` holds frame `frame` of a two-frame strip, drawn at its size in the middle: the
    // frame's opaque pixels as they are, as far as the shot reaches (a lamp smaller than its
    // picture shows its middle).
    static bool showsFrame(const juce::Image& shot, const juce::Image& strip, int frame)
    {
        const int fw = strip.getWidth() / 2, fh = strip.getHeight();
        const int x0 = (shot.getWidth() - fw) / 2, y0 = (shot.getHeight() - fh) / 2;
        int opaque = 0;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
            {
                const juce::Colour want = strip.getPixelAt(frame * fw + x, y);
                if (want.getAlpha() < 255 || !shot.getBounds().contains(x0 + x, y0 + y)) continue;
                ++opaque;
                if (shot.getPixelAt(x0 + x, y0 + y) != want) return false;
            }
        return opaque > 0;
    }

    // A switch the test owns, standing for the insert's.
    static std::unique_ptr<ncl::CparInt> insertSwitch()
    {
        return std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 1);
    }

    guitest::Host host;
};

} // namespace fxdrawntest
