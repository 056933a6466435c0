// A window paints an area that lies wholly inside one opaque component that paints alone (a meter)
// with that component only, without the walk down from the window. Everything else goes through
// the walk: an area that reaches past the component, or that a sibling above it meets, or inside
// something drawn see-through, transformed or from a cached image. Either way the window shows
// what the whole tree paints.

// Compiled alone (see tests/CMakeLists.txt): it reads the window through the display's headers.
// The test framework comes first, before their macros.
#include <gtest/gtest.h>

#include "display_reader.h"
#include "framework_edits.h"
#include "gui_test_util.h"

#include "gui/widgets/OnScreenArea.h"
#include "gui/widgets/PaintsAlone.h"
#include "gui/widgets/VexoButton.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace window_paint_alone_test
{

using guitest::nearColour;
using guitest::OtherClient;
using ncltest::pump;
using ncltest::pumpUntil;

// Each paint takes the colours of the current generation, so that an area the window did not
// repaint keeps the old ones.
int generation = 0;

juce::Colour tone(int id)
{
    const float hue =
        std::fmod(static_cast<float>(id) * 0.13f + static_cast<float>(generation) * 0.37f, 1.0f);
    return juce::Colour::fromHSV(hue, 0.8f, 0.9f, 1.0f);
}

// Fills itself with stripes two pixels apart, so that a paint one pixel off shows.
struct Striped : juce::Component
{
    Striped(int idIn, juce::Rectangle<int> bounds, bool opaque, bool alone) : id(idIn)
    {
        setBounds(bounds);
        setOpaque(opaque);
        if (alone) gui_modules::letPaintAlone(*this);
    }

    void paint(juce::Graphics& g) override
    {
        ++paints;
        g.fillAll(tone(id));
        g.setColour(tone(id).contrasting());
        for (int y = 0; y < getHeight(); y += 4) g.fillRect(0, y, getWidth(), 2);
    }

    int id;
    int paints = 0;
};

// The window: it counts the paints that walk down from it.
struct Holder : juce::Component
{
    Holder()
    {
        setOpaque(true);
        setBounds(40, 40, 400, 300);
        for (auto* c : {&alone, &notAlone, &seeThrough, &faded, &turned, &cached}) addAndMakeVisible(c);
        faded.addAndMakeVisible(fadedInner);
        faded.setAlpha(0.5f);
        turned.setTransform(juce::AffineTransform::translation(5.0f, 0.0f));
        cached.setBufferedToImage(true);

        box.setBounds(10, 150, 180, 140);
        addAndMakeVisible(box);
        box.addAndMakeVisible(inner);
        inner.addAndMakeVisible(badge);
        clickArea.setBounds(10, 10, 100, 50);
        box.addAndMakeVisible(clickArea);
        box.addAndMakeVisible(overlap);
        box.addChildComponent(hidden);

        addToDesktop(0);
        setVisible(true);
    }
    ~Holder() override { removeFromDesktop(); }

    void paint(juce::Graphics& g) override { g.fillAll(tone(0)); }
    void paintOverChildren(juce::Graphics&) override { ++walks; }

    int walks = 0;
    Striped alone{1, {10, 10, 80, 120}, true, true};
    Striped notAlone{2, {100, 10, 80, 120}, true, false};
    Striped seeThrough{3, {190, 10, 80, 120}, false, true};
    Striped faded{4, {280, 10, 100, 120}, false, false};
    Striped fadedInner{5, {10, 10, 60, 60}, true, true};
    juce::Component box;
    Striped inner{6, {10, 10, 100, 100}, true, true};
    Striped badge{7, {60, 60, 30, 30}, true, false};
    gui_modules::jButton clickArea;
    Striped overlap{8, {100, 100, 40, 40}, true, false};
    Striped hidden{9, {10, 10, 100, 100}, true, true};
    Striped turned{10, {200, 150, 80, 80}, true, true};
    Striped cached{11, {300, 150, 80, 60}, true, true};
    std::unique_ptr<Striped> passing;
};

struct AloneCase
{
    const char* what;
    std::vector<juce::Rectangle<int>> areas; // in the window
    bool walked;
    Striped Holder::*paintsAlone; // the component that paints alone, if any
    // The framework draws a see-through component into a window otherwise than into a snapshot,
    // with or without painting alone: there the pixels are not compared.
    bool compared = true;
    // What changes in the window before the areas are asked for.
    std::function<void(Holder&)> change = {};
    // The component that asks for the areas through what it knows of where it shows, as a meter
    // does, telling the window when it paints them alone; else the window is asked.
    std::function<juce::Component&(Holder&)> asker = {};
    // What changes in the window after the areas were asked for, before the paint.
    std::function<void(Holder&)> changeAfterAsking = {};
};

// Painting alone is one of the framework's edits, and so is sending each paint to the display at
// once, which the comparison with what the display shows waits for.
class WindowPaintAlone : public guitest::GuiTest
{
protected:
    void SetUp() override { VEXO_SKIP_UNLESS_FRAMEWORK_EDITED(); }

    static int paintsOutstanding(juce::Component& w)
    {
        return juce::XWindowSystem::getInstance()->getNumPaintsPendingForWindow(
            (::Window)w.getPeer()->getNativeHandle());
    }

    // Pixels of `areas` where the window shows otherwise than the tree paints.
    static int differences(const juce::Image& shown, const juce::Image& painted,
                           const std::vector<juce::Rectangle<int>>& areas)
    {
        int wrong = 0;
        for (const auto& area : areas)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (!nearColour(shown.getPixelAt(x, y), painted.getPixelAt(x, y))) ++wrong;
        return wrong;
    }
};

TEST_F(WindowPaintAlone, AnAreaInsideAComponentThatPaintsAloneSkipsTheWalkAndShowsWhatTheTreePaints)
{
    const AloneCase cases[] = {
        {"inside a component that paints alone", {{20, 20, 20, 20}}, false, &Holder::alone},
        {"inside an opaque component that does not say so", {{110, 20, 20, 20}}, true, nullptr},
        {"inside one that is not opaque", {{200, 20, 20, 20}}, true, nullptr},
        {"inside one whose parent is see-through", {{300, 30, 20, 20}}, true, nullptr, false},
        {"inside one under a hidden sibling", {{25, 215, 20, 20}}, false, &Holder::inner},
        {"inside one under a click area that draws nothing", {{30, 170, 20, 20}}, false, &Holder::inner},
        {"inside its child that does not paint alone", {{85, 225, 10, 10}}, true, nullptr},
        {"partly inside its child", {{75, 215, 20, 20}}, true, nullptr},
        {"met by a sibling above it", {{105, 245, 10, 10}}, true, nullptr},
        {"inside one that is transformed", {{210, 160, 10, 10}}, true, nullptr},
        {"inside one drawn from a cached image", {{310, 160, 10, 10}}, true, nullptr},
        {"reaching past the component", {{85, 20, 10, 10}}, true, nullptr},
        {"one area alone and one walked", {{20, 60, 20, 20}, {110, 60, 20, 20}}, true, &Holder::alone},
        // Areas asked for wait as they come, overlapping or twice.
        {"the same area twice", {{20, 20, 20, 20}, {20, 20, 20, 20}}, false, &Holder::alone},
        {"two overlapping areas inside it", {{20, 20, 20, 20}, {30, 30, 20, 20}}, false, &Holder::alone},
        {"one inside it overlapped by one reaching past it",
         {{20, 20, 20, 20}, {30, 30, 80, 20}},
         true,
         &Holder::alone},
        // The window remembers which children show where, and how they are drawn, until the layout
        // changes.
        {"inside one faded since",
         {{20, 20, 20, 20}},
         true,
         nullptr,
         false,
         [](Holder& w) { w.alone.setAlpha(0.5f); }},
        {"inside it drawn whole again",
         {{20, 20, 20, 20}},
         false,
         &Holder::alone,
         true,
         [](Holder& w) { w.alone.setAlpha(1.0f); }},
        {"under a sibling shown since",
         {{25, 215, 20, 20}},
         false,
         &Holder::hidden,
         true,
         [](Holder& w) { w.hidden.setVisible(true); }},
        {"inside one brought to the front since",
         {{25, 215, 20, 20}},
         false,
         &Holder::inner,
         true,
         [](Holder& w) { w.inner.toFront(false); }},
        {"inside one whose sibling in front moved off it since",
         {{25, 215, 20, 20}},
         false,
         &Holder::inner,
         true,
         [](Holder& w)
         {
             w.hidden.toFront(false);
             w.hidden.setTopLeftPosition(120, 10);
         }},
        // A component that knows it paints an area alone tells the window, which trusts it until
        // the layout changes.
        {"asked for by one that knows it paints them alone",
         {{30, 20, 20, 20}, {30, 60, 20, 20}},
         false,
         &Holder::alone,
         true,
         {},
         [](Holder& w) -> juce::Component& { return w.alone; }},
        {"asked for by one that knows it paints them, covered before the paint",
         {{20, 20, 20, 20}},
         true,
         nullptr,
         true,
         [](Holder& w)
         {
             w.passing = std::make_unique<Striped>(12, juce::Rectangle<int>{10, 200, 40, 40}, true, false);
             w.addAndMakeVisible(*w.passing);
         },
         [](Holder& w) -> juce::Component& { return w.alone; },
         [](Holder& w) { w.passing->setTopLeftPosition(15, 15); }},
        {"asked for by one that knows it paints them, deleted before the paint",
         {{35, 175, 20, 20}},
         false,
         &Holder::inner,
         true,
         [](Holder& w)
         {
             w.passing = std::make_unique<Striped>(12, juce::Rectangle<int>{20, 20, 40, 40}, true, true);
             w.box.addAndMakeVisible(*w.passing);
         },
         [](Holder& w) -> juce::Component& { return *w.passing; },
         [](Holder& w) { w.passing.reset(); }},
    };

    Holder w;
    auto* peer = w.getPeer();
    ASSERT_NE(peer, nullptr);
    const OtherClient reader;
    ASSERT_NE(reader.display, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pumpUntil([&] { return w.walks > 0 && paintsOutstanding(w) <= 0; }));
        pump(50);
        ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));

        if (c.change)
        {
            c.change(w);
            ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
            peer->performAnyPendingRepaintsNow();
            ASSERT_TRUE(pumpUntil([&] { return paintsOutstanding(w) <= 0; }));
        }
        ++generation;
        const int walks = w.walks;
        const int alonePaints = c.paintsAlone != nullptr ? (w.*c.paintsAlone).paints : 0;
        if (c.asker)
        {
            juce::Component& asker = c.asker(w);
            gui_modules::KnownOnScreenArea known;
            for (const auto& area : c.areas) known.repaint(asker, asker.getLocalArea(&w, area));
        }
        else
        {
            for (const auto& area : c.areas) w.repaint(area);
        }
        if (c.changeAfterAsking) c.changeAfterAsking(w);
        peer->performAnyPendingRepaintsNow();

        EXPECT_EQ(w.walks > walks, c.walked);
        if (c.paintsAlone != nullptr)
        {
            EXPECT_GT((w.*c.paintsAlone).paints, alonePaints);
        }

        if (!c.compared) continue;
        const juce::Image painted = w.createComponentSnapshot(w.getLocalBounds(), true, 1.0f);
        int wrong = -1;
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        do
        {
            const juce::Image shown = reader.shownImage(*peer, w.getWidth(), w.getHeight());
            ASSERT_TRUE(shown.isValid());
            wrong = differences(shown, painted, c.areas);
        } while (wrong != 0 && juce::Time::getMillisecondCounter() < end);
        EXPECT_EQ(wrong, 0) << "pixels the window shows otherwise than its tree paints";
    }
}

} // namespace window_paint_alone_test
