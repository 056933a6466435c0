// The main window's columns ask for exactly the meters that show: a column hidden by its layer or
// scrolled out of the viewport drops out of the next meter subscription and comes back with it.

#include "fader_layer_fixture.h"

#include "app/FaderChannelStrip.h"
#include "app/MasterSection.h"
#include "gui/gui_test_util.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/Meter.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using guitest::pumpUntil;
using shelltest::bus;
using shelltest::ch;
using shelltest::dca;
using shelltest::drainMessages;
using shelltest::midi;
using shelltest::SlotValue;

namespace
{

using Requests = std::set<widgettest::MeterRequests::Request>;

// The meter group of the DCAs, after the five strip kinds.
constexpr int dcaGroup = 5;
constexpr int mixViewPage = 24;

widgettest::MeterRequests::Request stripMeter(int strip)
{
    const ae::Cchannel* s = AE->strips[strip];
    return {s->kind, s->kindIndex, false};
}

// A strip's gate and dynamics gain-reduction meters, as the dynamics model asks for them.
widgettest::MeterRequests::Request gainMeter(int strip)
{
    return {0, AE->strips[strip]->dyn->dspIndex, true};
}

widgettest::MeterRequests::Request dcaMeter(int d)
{
    return {dcaGroup, d, false};
}

// The strips of columns first..last of a layer that holds channel j + 1 in column j.
Requests columns(int first, int last)
{
    Requests r;
    for (int j = first; j <= last; j++)
    {
        r.insert(stripMeter(j));
        r.insert(gainMeter(j));
    }
    return r;
}

std::vector<SlotValue> fortyChannels()
{
    std::vector<SlotValue> v;
    for (int n = 1; n <= 40; n++) v.push_back(ch(n));
    return v;
}

class FaderMetersTest : public shelltest::FaderLayerTest
{
protected:
    void SetUp() override
    {
        FaderLayerTest::SetUp();
        savedPage = CE->pageidx->getPos();
        // The mix view puts the channel section behind the columns, so every column shows whole.
        CE->pageidx->setPos(mixViewPage);
        drainMessages();
        ASSERT_EQ(viewport().getViewedComponent(), &faders());
        // The master section's meters would ask for the master target beside the columns.
        content().getMasterSection()->setVisible(false);
        // After the editor's start, which points the requests at its own link.
        requests.emplace();
    }

    void TearDown() override
    {
        requests.reset();
        content().getMasterSection()->setVisible(true);
        viewport().setViewPosition(0, 0);
        CE->pageidx->setPos(savedPage);
        FaderLayerTest::TearDown();
    }

    static juce::Viewport& viewport() { return *content().getViewport(); }

    // Shows a layer and waits until every assigned column names what its slot holds.
    static void showBound(int layer, const std::vector<SlotValue>& slots)
    {
        show(layer);
        const bool bound = pumpUntil(
            [&]
            {
                for (size_t j = 0; j < slots.size(); j++)
                {
                    const SlotValue& s = slots[j];
                    const int column = static_cast<int>(j);
                    const int strip =
                        s.type == ce::Cfader::CH ? s.i - 1 : (s.type == ce::Cfader::BUS ? s.i + 47 : -1);
                    if (s.type == ce::Cfader::DCA && faders().getFaderStrip(column)->getDcaIndex() != s.i - 1)
                        return false;
                    if (strip >= 0 && (faders().getFaderStrip(column)->getStripIndex() != strip ||
                                       faders().getChannelStrip(column)->getStripIndex() != strip))
                        return false;
                }
                return true;
            });
        ASSERT_TRUE(bound);
    }

    // On-screen meters outside the fader section (other windows, pages): their requests could not
    // be told from the columns' own.
    static juce::StringArray metersElsewhere()
    {
        juce::StringArray found;
        std::function<void(juce::Component&)> walk = [&](juce::Component& c)
        {
            if (&c == &faders()) return;
            if (auto* m = dynamic_cast<gui_modules::Meter*>(&c); m != nullptr && m->isOnScreen())
            {
                auto* parent = m->getParentComponent();
                found.add(parent != nullptr ? parent->getName() : juce::String("?"));
            }
            for (auto* child : c.getChildren()) walk(*child);
        };
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); i++) walk(*desktop.getComponent(i));
        return found;
    }

    // One meter packet as the link announces it; what the meters ask for in return, which is what
    // the next subscription holds.
    Requests packet()
    {
        const juce::StringArray elsewhere = metersElsewhere();
        EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.joinIntoString(", ");
        requests->clear();
        AE->meterTrigger->notify();
        drainMessages();
        return requests->distinct();
    }

    void scrollTo(int x)
    {
        viewport().setViewPosition(x, 0);
        ASSERT_EQ(viewport().getViewPositionX(), x);
    }

    std::optional<widgettest::MeterRequests> requests;
    int savedPage = 0;
};

TEST_F(FaderMetersTest, ScrollingChangesWhichColumnsAskForMeters)
{
    fill(layerA, fortyChannels());
    fill(layerB, {ch(41)});
    show(layerB);
    showBound(layerA, fortyChannels());
    ASSERT_EQ(faders().getCount(), 40);
    // The positions below are worked out for the default main window.
    ASSERT_EQ(viewport().getViewWidth(), 1108);

    // Column j spans x 6 + 69j to 69j + 69 of the section; its meters lie at x 48 to 61 of the
    // column, so a column that only partly shows asks when one of those pixels is in view. The
    // dynamics gain bar ends a pixel further left, at x 60.
    struct Case
    {
        const char* name;
        int viewX;
        int first, last, firstGain;
    };
    const Case cases[] = {
        {"the first sixteen columns", 0, 0, 15, 0},
        {"both edges between columns", 69 * 10 + 1, 10, 25, 10},
        {"the column coming in at the right shows no meter yet", 69 * 5 + 30, 5, 20, 5},
        {"the column going out at the left keeps one pixel of meter", 69 * 5 + 67, 5, 21, 6},
        {"the column going out at the left shows no meter any more", 69 * 5 + 68, 6, 21, 6},
        {"the far end", 69 * 24, 24, 39, 24},
        {"back at the start", 0, 0, 15, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scrollTo(c.viewX);
        Requests expected = columns(c.first, c.last);
        if (c.firstGain > c.first) expected.erase(gainMeter(c.first));
        EXPECT_EQ(packet(), expected);
    }
}

TEST_F(FaderMetersTest, ColumnsTheLayerHidesAskForNothing)
{
    const std::vector<SlotValue> five = {ch(3), bus(2), dca(2), midi(7), ch(44)};
    const std::vector<SlotValue> firstOff = {{}, bus(2), dca(2), midi(7), ch(44)};
    fill(layerA, fortyChannels());
    fill(layerB, five);
    show(layerB);
    showBound(layerA, fortyChannels());
    scrollTo(69 * 24);
    ASSERT_EQ(packet(), columns(24, 39));

    struct Step
    {
        const char* name;
        std::function<void()> apply;
        Requests expected;
    };
    const Step steps[] = {
        // Channel 3, bus 2 (strip 49), DCA 2, nothing for the MIDI slot, aux 4 (strip 43); the
        // section shrinks, so the viewport goes back to its start.
        {"a layer of five faders", [&] { showBound(layerB, five); },
         Requests{stripMeter(2), gainMeter(2), stripMeter(49), gainMeter(49), dcaMeter(1), stripMeter(43),
                  gainMeter(43)}},
        {"a slot of the shown layer switched off", [&] { fill(layerB, firstOff); },
         Requests{stripMeter(49), gainMeter(49), dcaMeter(1), stripMeter(43), gainMeter(43)}},
        {"the forty channels again, from the start", [&] { showBound(layerA, fortyChannels()); },
         columns(0, 15)},
        {"a layer of five faders once more",
         [&]
         {
             fill(layerB, five);
             showBound(layerB, five);
         },
         Requests{stripMeter(2), gainMeter(2), stripMeter(49), gainMeter(49), dcaMeter(1), stripMeter(43),
                  gainMeter(43)}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        s.apply();
        drainMessages();
        EXPECT_EQ(packet(), s.expected);
    }
    EXPECT_EQ(viewport().getViewPositionX(), 0);
}

// Meter updates repaint the columns whose levels moved and nothing else: the window paints every
// area asked for through the whole section, so a stray area costs every packet.
TEST_F(FaderMetersTest, APacketRepaintsOnlyTheColumnsWhoseLevelsMoved)
{
    fill(layerA, fortyChannels());
    showBound(layerA, fortyChannels());
    scrollTo(0);
    // Levels read as nothing while offline; going offline again sets them back to that.
    struct Online
    {
        Online() { CcontrolEngine::setOnline(true); }
        ~Online()
        {
            CcontrolEngine::setOnline(false);
            for (int strip = 0; strip < 16; strip++)
            {
                AE->strips[strip]->setChLevels(0, 0, false);
                AE->strips[strip]->setChLevels(0, 0, true);
            }
        }
    } online;
    auto levels = [](const std::vector<std::pair<int, int>>& stripLevels)
    {
        for (const auto& [strip, level] : stripLevels)
        {
            AE->strips[strip]->setChLevels(level, level, false);
            AE->strips[strip]->setChLevels(level, level, true);
        }
    };
    std::vector<std::pair<int, int>> quiet;
    for (int strip = 0; strip < 16; strip++) quiet.emplace_back(strip, -40 * 256);
    levels(quiet);
    packet();

    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> levels;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"the same levels again", quiet, {}},
        {"channel 3 rises", {{2, -6 * 256}}, {2}},
        {"channel 3 holds", {{2, -6 * 256}}, {}},
        {"channels 1 and 16 rise, channel 3 falls back",
         {{0, -3 * 256}, {15, -12 * 256}, {2, -40 * 256}},
         {0, 2, 15}},
        {"a change too small for an LED", {{0, -3 * 256 - 10}}, {}},
    };
    auto* recorder = new guitest::RepaintRecorder;
    // The section owns the recorder until it is taken off again.
    faders().setCachedComponentImage(recorder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        levels(c.levels);
        recorder->areas.clear();
        packet();
        std::set<int> repainted;
        for (const auto& area : recorder->areas)
        {
            const int column = (area.getX() - 6) / FaderSection::pitch;
            const juce::Rectangle<int> columnArea(6 + FaderSection::pitch * column, 6, 64, 926);
            EXPECT_TRUE(columnArea.contains(area)) << area.toString();
            repainted.insert(column);
        }
        EXPECT_EQ(repainted, std::set<int>(c.columns.begin(), c.columns.end()));
    }
    faders().setCachedComponentImage(nullptr);
    faders().repaint();
}

// A page in front of the columns covers their mix row: its meters go dark once and then cost no
// repaint, while the fader row's meters below the page go on metering. (The page has meters of its
// own, so the packets here are the trigger's alone.)
TEST_F(FaderMetersTest, APageInFrontOfTheColumnsStopsTheMixRowMeters)
{
    fill(layerA, fortyChannels());
    showBound(layerA, fortyChannels());
    scrollTo(0);
    CcontrolEngine::setOnline(true);
    CE->pageidx->setPos(0);
    drainMessages();
    AE->strips[2]->setChLevels(-40 * 256, -40 * 256, false);
    AE->strips[2]->setChLevels(-40 * 256, -40 * 256, true);
    AE->meterTrigger->notify();
    drainMessages();
    AE->meterTrigger->notify();
    drainMessages();

    auto* recorder = new guitest::RepaintRecorder;
    // The section owns the recorder until it is taken off again.
    faders().setCachedComponentImage(recorder);
    AE->strips[2]->setChLevels(-6 * 256, -6 * 256, false);
    AE->strips[2]->setChLevels(-6 * 256, -6 * 256, true);
    recorder->areas.clear();
    AE->meterTrigger->notify();
    drainMessages();
    const juce::Rectangle<int> faderRow(6 + FaderSection::pitch * 2, 444, 64, 488);
    EXPECT_FALSE(recorder->areas.empty());
    for (const auto& area : recorder->areas) EXPECT_TRUE(faderRow.contains(area)) << area.toString();
    faders().setCachedComponentImage(nullptr);
    CcontrolEngine::setOnline(false);
    AE->strips[2]->setChLevels(0, 0, false);
    AE->strips[2]->setChLevels(0, 0, true);
    faders().repaint();
}

} // namespace
