#pragma once

// Shared set-up of the dynamics model page tests: a started engine whose first strip's gate and
// dynamics switch models, meter values injected while online, and the meter trigger fired.

#include "graph_test_env.h"
#include "gui/models/DynModel.h"
#include "gui/models/DynModelPage.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <span>
#include <string>
#include <vector>

// The pages' lamp filmstrips.
inline constexpr const char* bdxLed = "BdxLED1_2X12Y12H24_png";
inline constexpr const char* soulLed = "SoulLED1_2X12Y12H24_png";

namespace dynmodeltest
{

// A page and the names of the parameters its widgets are bound to, in table order.
struct PageBinding
{
    int code;
    std::vector<std::string> names;
};

class DynModelTest : public graphtest::GraphTest
{
protected:
    void TearDown() override
    {
        for (auto* s : {AE->strips[0], AE->strips[1]})
            for (auto* d : {s->dyn, s->gate})
            {
                d->setGain(0.0f);
                d->setState(0);
                d->setKeyLevel(0);
                d->on->setPos(0);
                d->sidechain->solo->setPos(0);
            }
        GraphTest::TearDown();
    }

    static ae::Cdynamics* dyn(int strip = 0) { return AE->strips[strip]->dyn; }
    static ae::Cdynamics* gate(int strip = 0) { return AE->strips[strip]->gate; }
    // The block the page of a model is tested on: the gate for the gate models.
    static ae::Cdynamics* blockFor(int code, int strip = 0)
    {
        return code >= 2 && code <= 4 ? gate(strip) : dyn(strip);
    }

    // Meter values as a packet leaves them; they are kept only while online.
    static void meters(ae::Cdynamics* d, float gain, int state = 0, int keyLevel = 0)
    {
        ncl::setOnline(true);
        d->setGain(gain);
        d->setState(state);
        d->setKeyLevel(keyLevel);
        ncl::setOnline(false);
    }

    // One meter packet's tick, delivered to every listener.
    static void tick()
    {
        AE->meterTrigger->notify();
        guitest::settle();
    }

    // The parameter a widget of a page is bound to, or null.
    static ncl::Cpar* boundParam(juce::Component* w)
    {
        if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(w)) return knob->param;
        if (auto* button = dynamic_cast<gui_modules::VexoButton*>(w)) return button->getParam();
        return nullptr;
    }

    // The names of the parameters the page's widgets are bound to, in table order.
    static std::vector<std::string> boundNames(const DynModelPage& page)
    {
        std::vector<std::string> names;
        for (int i = 0; i < page.widgetCount(); ++i)
        {
            const ncl::Cpar* p = boundParam(page.widget(i));
            names.emplace_back(p != nullptr ? p->name.load() : "-");
        }
        return names;
    }

    // Every widget of the page lies on it and edits its own parameter: a knob turned or a switch
    // clicked changes it.
    static void expectWidgetsEditTheirParameters(DynModelPage& page, int code)
    {
        EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(24, 44, 1096, 336));
        for (int i = 0; i < page.widgetCount(); ++i)
        {
            juce::Component* w = page.widget(i);
            EXPECT_TRUE(page.getLocalBounds().intersects(w->getBounds())) << code << " row " << i;
            // Captions show values; they edit nothing.
            if (dynamic_cast<juce::Label*>(w) != nullptr) continue;
            ncl::Cpar* p = boundParam(w);
            ASSERT_NE(p, nullptr) << code << " row " << i;
            const int before = p->getPos();
            if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(w))
                knob->setValue(before == 0 ? 1 : 0, juce::sendNotificationSync);
            else if (auto* button = dynamic_cast<gui_modules::VexoButton*>(w); button->clickEnabled)
                guitest::click(*button);
            else
                continue;
            guitest::settle();
            EXPECT_NE(p->getPos(), before) << code << " row " << i;
        }
    }

    static void expectPagesEditTheirParameters(std::span<const PageBinding> pages)
    {
        for (const PageBinding& p : pages)
        {
            Shown shown(p.code);
            ASSERT_NE(shown.page, nullptr) << p.code;
            EXPECT_EQ(boundNames(*shown.page), p.names) << p.code;
            expectWidgetsEditTheirParameters(*shown.page, p.code);
        }
    }

    // Frame k of a two-frame LED picture at its centre.
    static juce::Colour ledColour(const char* picture, bool lit) { return frameColour(picture, lit ? 0 : 1); }
    static juce::Colour frameColour(const char* picture, int frame)
    {
        const juce::Image led = gui_modules::Pictures::get(picture);
        const int fw = led.getWidth() / 2;
        return led.getPixelAt(frame * fw + fw / 2, led.getHeight() / 2);
    }
    // The colour at the centre of a frame of `picture` drawn at (x, y) on the page.
    static juce::Colour drawnAt(juce::Component& page, const char* picture, int x, int y)
    {
        const juce::Image led = gui_modules::Pictures::get(picture);
        return guitest::pixelAt(page, x + led.getWidth() / 4, y + led.getHeight() / 2);
    }

    // A container on screen showing the page of `code` bound to the strip's dynamics (or gate,
    // for a gate model).
    struct Shown
    {
        explicit Shown(int code, int strip = 0)
        {
            useModel(blockFor(code, strip), code);
            host.add(container);
            container.setParams(blockFor(code, strip));
            page = dynamic_cast<DynModelPage*>(container.shownPage());
        }
        guitest::Host host;
        DynModel container{1150, 400};
        DynModelPage* page = nullptr;
    };
};

} // namespace dynmodeltest
