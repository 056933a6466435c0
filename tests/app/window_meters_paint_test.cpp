// After meter packets the editor's window shows what its whole tree paints: on the mix view, whose
// columns' meters and the master's paint their changed LEDs alone, and on the meter page, whose
// ladders do, nothing is left stale, shifted or painted over.

// Compiled alone (see tests/CMakeLists.txt): it reads the window through the display's headers.
// The test framework comes first, before their macros.
#include <gtest/gtest.h>

#include "gui/display_reader.h"

#include "fader_layer_fixture.h"

#include "app/ChannelSection.h"
#include "app/MainComponent.h"
#include "app/MasterSection.h"
#include "app/TopView.h"
#include "gui/gui_test_util.h"
#include "gui/pages/PageTable.h"
#include "gui/widgets/Meter.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace window_meters_paint_test
{

using guitest::nearColour;
using guitest::pump;

class WindowMetersPaint : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedPage = CE->pageidx->getPos();
        CcontrolEngine::setOnline(true);
    }

    void TearDown() override
    {
        CcontrolEngine::setOnline(false);
        setLevels([](int) { return 0; });
        CE->pageidx->setPos(savedPage);
        shelltest::drainMessages();
    }

    template <typename Level> static void setLevels(Level level)
    {
        for (ae::Cchannel* s : AE->strips)
            if (s != nullptr)
                for (const bool second : {false, true}) s->setChLevels(level(0), level(1), second);
        for (ae::Cgroup* d : AE->dcas)
            if (d != nullptr)
                for (const bool second : {false, true}) d->setDcaLevels(level(0), level(1), second);
    }

    // Random levels between -60 dB and 0 dB on every strip and DCA, then the packet's trigger.
    void packet()
    {
        setLevels([this](int) { return -random.nextInt(60 * 256); });
        AE->meterTrigger->notify();
        shelltest::drainMessages();
    }

    // The parts of the window that meter. The top bar is left out: this test sets the online flag
    // alone, without the network status whose change repaints the bar when the editor connects.
    std::vector<juce::Rectangle<int>> meteredAreas()
    {
        std::vector<juce::Rectangle<int>> areas;
        for (juce::Component* c : {static_cast<juce::Component*>(&section()),
                                   static_cast<juce::Component*>(content().getViewport()),
                                   static_cast<juce::Component*>(content().getMasterSection())})
            if (c != nullptr && c->isShowing())
                areas.push_back(
                    window().getLocalArea(c, c->getLocalBounds()).getIntersection(window().getLocalBounds()));
        return areas;
    }

    juce::Rectangle<int> topBar()
    {
        const juce::Component* top = section().getTopView();
        return top != nullptr ? window().getLocalArea(top, top->getLocalBounds()) : juce::Rectangle<int>();
    }

    // Pixels of the metered areas where the window shows otherwise than the tree paints, once the
    // window has painted what it was asked to (or a generous deadline has passed).
    int staleOrWrongPixels()
    {
        auto* peer = window().getPeer();
        const guitest::OtherClient reader;
        if (peer == nullptr || reader.display == nullptr) return -1;
        const juce::Rectangle<int> skip = topBar();
        juce::Rectangle<int> all;
        for (const auto& a : meteredAreas()) all = all.getUnion(a);
        int wrong = -1;
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while (wrong != 0 && juce::Time::getMillisecondCounter() < end)
        {
            pump(20);
            const juce::Image painted =
                window().createComponentSnapshot(window().getLocalBounds(), true, 1.0f);
            const juce::Image shown = reader.shownImage(*peer, all.getRight(), all.getBottom());
            if (!shown.isValid()) return -1;
            wrong = 0;
            for (const auto& area : meteredAreas())
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        if (!skip.contains(x, y) &&
                            !nearColour(shown.getPixelAt(x, y), painted.getPixelAt(x, y)))
                            ++wrong;
        }
        return wrong;
    }

    juce::Random random{49};
    int savedPage = 0;
};

TEST_F(WindowMetersPaint, AfterMeterPacketsTheWindowShowsWhatItsTreePaints)
{
    for (const Page page : {Page::mixView, Page::meters})
    {
        SCOPED_TRACE(pages::number(page));
        CE->pageidx->setPos(pages::number(page));
        shelltest::drainMessages();
        for (int round = 0; round < 5; ++round) packet();
        EXPECT_EQ(staleOrWrongPixels(), 0);
    }
}

// A meter paints its changed LEDs alone only where nothing in front of it meets it, other than a
// click area that draws nothing: on the mix view, shown on every page, each meter must.
TEST_F(WindowMetersPaint, NothingInFrontOfAMeterOnTheMixViewMeetsIt)
{
    CE->pageidx->setPos(pages::number(Page::mixView));
    shelltest::drainMessages();
    int metersLookedAt = 0;
    std::vector<std::string> overlaps;
    std::vector<juce::Component*> all{&window()};
    for (size_t i = 0; i < all.size(); ++i)
        for (juce::Component* child : all[i]->getChildren()) all.push_back(child);
    for (juce::Component* c : all)
    {
        auto* meter = dynamic_cast<gui_modules::Meter*>(c);
        if (meter == nullptr || !meter->isOnScreen()) continue;
        ++metersLookedAt;
        const juce::Component& holder = *meter->getParentComponent();
        // The meter's area in its parent's space, then in each parent's above it.
        juce::Rectangle<int> area = meter->getBounds();
        for (juce::Component* child = meter; child->getParentComponent() != nullptr;
             area += child->getParentComponent()->getPosition(), child = child->getParentComponent())
        {
            juce::Component& parent = *child->getParentComponent();
            for (int k = parent.getIndexOfChildComponent(child) + 1; k < parent.getNumChildComponents(); ++k)
            {
                const juce::Component& front = *parent.getChildComponent(k);
                if (front.isVisible() && !front.getProperties().contains("drawsNothing") &&
                    front.getBounds().intersects(area))
                    overlaps.push_back(std::string(typeid(front).name()) + " in front of a meter in " +
                                       typeid(holder).name());
            }
        }
    }
    EXPECT_GT(metersLookedAt, 16);
    EXPECT_EQ(overlaps, std::vector<std::string>{});
}

} // namespace window_meters_paint_test
