#include "core/ncl_par.h"
#include "gui/component_picture.h"
#include "gui/strips/ChInfoField.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/strips/DcaInfoField.h"
#include "gui/strips/FxInfoField.h"
#include "gui/strips/FxParField.h"
#include "gui/strips/MidiFdrField.h"
#include "gui/strips/MidiField.h"
#include "gui/strips/S2BusField.h"
#include "gui/widget_test_env.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <cstdlib>
#include <functional>

namespace stripshots
{

// A strip of each kind: its index and the name its pictures carry.
struct Kind
{
    int strip;
    const char* name;
};
constexpr Kind kinds[] = {{0, "ch"}, {40, "aux"}, {48, "bus"}, {64, "main"}, {68, "matrix"}};

// How the parameters of the shown strips are set before a picture: as the engine starts, every
// switch and small choice at its last step, or each at a step of its own (so that neighbouring
// switches differ).
enum class State
{
    initial,
    allOn,
    mixed
};
struct StateName
{
    State state;
    const char* name;
};
constexpr StateName states[] = {{State::initial, "initial"}, {State::allOn, "on"}, {State::mixed, "mixed"}};

// Sets every writable parameter below `node` with two to eight steps, counting them in `counter`.
void setTree(ncl::Cnode* node, State state, int& counter)
{
    if (node == nullptr) return;
    if (auto* par = dynamic_cast<ncl::Cpar*>(node); par != nullptr && !node->isRO())
    {
        const int steps = par->steps();
        if (steps >= 2 && steps <= 8) par->setPos(state == State::allOn ? steps - 1 : counter % steps, true);
        counter++;
    }
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return;
    do
    {
        setTree(c, state, counter);
        c = c->next;
    } while (c != node->firstChild);
}

class StripShots : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->pageidx->setPos(24);
        CE->selidx->setPos(0);
        guitest::settle();
    }

    // Names, colours and effect models that the pictures show, the same in every run.
    static void setNames()
    {
        for (const Kind& kind : kinds)
        {
            auto* s = AE->strips[kind.strip];
            s->actName->setString(juce::String("S" + juce::String(kind.strip)).toRawUTF8(), -1, true);
            s->actCol->setPos(1 + kind.strip % 16, true);
        }
        AE->fx->units[0]->a_chn->setPos(1, true);
    }

    static void applyState(State state)
    {
        if (state == State::initial) return;
        int counter = 0;
        for (const Kind& kind : kinds) setTree(AE->strips[kind.strip], state, counter);
        setTree(AE->dcas[2], state, counter);
        setTree(AE->fx->units[0], state, counter);
        setNames();
    }

    static void shoot(const juce::File& folder, juce::Component& c, const juce::String& name)
    {
        guitest::writePicture(c, folder, name, 100);
    }

    guitest::Host host;
};

// Renders the fields of the fader strips, which the page pictures do not show on their own: the
// strip of each kind in mix and home mode, a DCA strip, an effect strip and the fields of the
// assignable fader slots, each with the strips' parameters in three states, to PNG files in the
// folder that VEXO_PAGE_SHOTS names (compare two sets with scripts/page-shots-diff). Without the
// variable there is nothing to do.
TEST_F(StripShots, EveryStripFieldToPictures)
{
    const char* dir = std::getenv("VEXO_PAGE_SHOTS");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "VEXO_PAGE_SHOTS names no folder";
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(dir));
    ASSERT_TRUE(folder.createDirectory());

    setNames();
    int shots = 0;
    const auto take = [&](juce::Component& c, const juce::String& name)
    {
        host.add(c);
        shoot(folder, c, name);
        host.window.removeChildComponent(&c);
        shots++;
    };
    for (const StateName& state : states)
    {
        applyState(state.state);
        const juce::String suffix = juce::String("-") + state.name;
        for (const Kind& kind : kinds)
        {
            ChannelStrip mix(64, 432, kind.strip, false);
            mix.setChannel(kind.strip);
            take(mix, "strip-mix-" + juce::String(kind.name) + suffix);

            CE->selidx->setPos(kind.strip);
            ChannelStrip home(64, 432, 0, true);
            home.setChannel(kind.strip);
            home.setActField(kind.strip % 9);
            take(home, "strip-home-" + juce::String(kind.name) + suffix);
            CE->selidx->setPos(0);

            ChInfoField tile(76, 56, true);
            tile.setChannel(kind.strip);
            take(tile, "chinfo-tile-" + juce::String(kind.name) + suffix);
            ChInfoField control(96, 64, false);
            control.setChannel(kind.strip);
            take(control, "chinfo-control-" + juce::String(kind.name) + suffix);

            for (const bool destinationStyle : {false, true})
            {
                S2BusField send(80, 48, kind.strip);
                send.setChannel(kind.strip);
                send.setSend2Bus(kind.strip == 0 ? 3 : 20, destinationStyle);
                take(send,
                     "s2bus-" + juce::String(kind.name) + (destinationStyle ? "-destination" : "") + suffix);
            }
        }

        ChannelStrip dca(64, 432, -1, false);
        dca.setDca(2);
        take(dca, "strip-dca" + suffix);
        ChannelStrip fx(64, 432, -1, false);
        fx.setFx(0, 0);
        take(fx, "strip-fx" + suffix);

        DcaInfoField dcaInfo(80, 64);
        dcaInfo.setDca(2);
        take(dcaInfo, "dcainfo" + suffix);

        auto* unit = AE->fx->units[0];
        FxParField par(80, 48, nullptr);
        par.setFxPar(unit->fxmix, 0);
        take(par, "fxpar" + suffix);
        for (const bool withInsert : {false, true})
        {
            FxInfoField info(80, 400, true);
            info.setFxPar(unit->fxmix, 0, withInsert);
            take(info, juce::String("fxinfo") + (withInsert ? "-insert" : "") + suffix);
        }

        MidiField midi(80, 48);
        midi.setIdx(3, 64);
        take(midi, "midi" + suffix);
        ncl::Cpar value(nullptr);
        value.defineInt("val", "VALUE", 0, 0, 127);
        value.setPos(90, true);
        MidiFdrField midiFader(80, 400, true);
        midiFader.setParam(&value);
        take(midiFader, "midifader" + suffix);
    }
    EXPECT_GT(shots, 100);
}

} // namespace stripshots
