// The model pickers that pages build once and keep: a reopening shows the unit or strip it opens
// for, every picker opens inside the window of the page that opens it, and a picker built ahead is
// the one the pages open, its previews ready.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/channel/DynSelect.h"
#include "gui/channel/DynView.h"
#include "gui/channel/EqSelect.h"
#include "gui/channel/EqView.h"
#include "gui/channel/InsertView.h"
#include "gui/channel/ModelPickersAhead.h"
#include "gui/fx/EffectView.h"
#include "gui/fx/FxSelect.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/widgets/KeptPicker.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TabButton.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <functional>
#include <memory>
#include <vector>

namespace keptpickertest
{

using fxtest::unit;
using fxtest::useModel;

// A window of its own on the display, away from the screen's left and top edges, so that a box
// fitted to the screen rather than to the window shows past the window's edge.
class Window
{
public:
    Window(int w, int h)
    {
        window.setBounds(150, 80, w, h);
        window.setOpaque(true);
        window.addToDesktop(0);
        window.setVisible(true);
    }
    ~Window() { window.removeFromDesktop(); }

    juce::Component window;
};

juce::CallOutBox* shownBox()
{
    const auto boxes = guitest::callOuts();
    return boxes.size() == 1 ? boxes[0] : nullptr;
}

void closeBoxes()
{
    for (auto* box : guitest::callOuts()) box->dismiss();
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
}

class KeptPickerTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->selidx->setPos(0);
        CE->fxsel->setPos(0);
        category.setPos(0);
    }
    void TearDown() override
    {
        closeBoxes();
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) unit(u)->mdl->setPos(0);
        CE->fxsel->setPos(0);
        EngineTest::TearDown();
    }

    ncl::CparInt category{nullptr, "", nullptr, 0, 0, 2};
    Window host{1400, 1000};
    juce::Component opener;
};

TEST_F(KeptPickerTest, AReopenedEffectPickerShowsTheUnitItOpensFor)
{
    struct Case
    {
        int unit, code, tab;
        bool premiumTab;
        int tile;
    };
    // Unit 3 on HALL REVERB, unit 11 on GRAPHIC EQ, unit 3 on EVEN CHANNEL, unit 13 on NONE (on the
    // tab last shown).
    const Case cases[] = {
        {2, 2, 0, true, 6}, {10, 37, 1, false, 6}, {2, 60, 2, true, 12}, {12, 0, 2, false, 0}};
    gui_modules::KeptPicker<FxSelect> kept;
    host.window.addAndMakeVisible(opener);
    opener.setBounds(300, 100, 40, 20);
    FxSelect* first = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit + 1 << " code " << c.code);
        ASSERT_TRUE(useModel(c.unit, c.code));
        FxSelect& p = kept.open(opener, [&](FxSelect& s) { s.configure(&category, c.unit); });
        if (first == nullptr) first = &p;
        EXPECT_EQ(&p, first);
        guitest::pump();
        EXPECT_EQ(p.unitIndex(), c.unit);
        EXPECT_EQ(category.getPos(), c.tab);
        EXPECT_EQ(p.tab(0).isEnabled(), c.premiumTab);
        for (int k = 0; k < FxSelect::numTabs; ++k) EXPECT_EQ(p.tab(k).getToggleState(), k == c.tab) << k;
        for (int j = 0; j < FxSelect::numTiles; ++j)
        {
            EXPECT_EQ(p.tile(j).position(), FxSelect::offered(c.tab, j, c.unit)) << j;
            EXPECT_EQ(p.tile(j).inUse(), j == c.tile) << j;
        }
        closeBoxes();
    }
}

TEST_F(KeptPickerTest, AReopenedDynamicsPickerShowsTheBlockItOpensForFromItsFirstPaint)
{
    struct Case
    {
        int strip;
        bool gate;
        int position;
    };
    const Case cases[] = {{0, true, 1}, {1, false, 3}, {0, false, 0}, {2, true, 2}};
    gui_modules::KeptPicker<DynSelect> kept;
    host.window.addAndMakeVisible(opener);
    opener.setBounds(300, 100, 40, 20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "strip " << c.strip << (c.gate ? " gate" : " dynamics"));
        ae::Cchannel* s = CaudioEngine::stripAt(c.strip);
        ae::Cdynamics* block = c.gate ? s->gate : s->dyn;
        block->mdl->setPos(c.position);
        DynSelect& p = kept.open(opener, [block](DynSelect& d) { d.configure(block); });
        // Before any message is handled: what the box paints first.
        int shown = 0;
        for (int j = 0; j < DynSelect::frameCount; ++j)
        {
            const DynFrame& f = *p.frames[static_cast<size_t>(j)];
            if (!f.isVisible()) continue;
            ++shown;
            EXPECT_EQ(f.block, block) << j;
            EXPECT_EQ(f.previewRow(), block->getModelCode(j)) << j;
            EXPECT_EQ(f.getPosition(), DynSelect::cellOf(block->getModelCode(j))) << j;
        }
        EXPECT_EQ(shown, block->mdl->steps());
        closeBoxes();
    }
}

// A page that opens a model picker, as the user opens it: the page, its opening control, its opening
// click, the picker the pages share and its boxes' look (if built) and the previews it shows.
struct Page
{
    const char* name;
    std::function<std::unique_ptr<juce::Component>()> make;
    std::function<juce::Component&(juce::Component&)> opener;
    std::function<void(juce::Component&)> open;
    std::function<const juce::Component*()> built;
    std::function<const gui_modules::PickerLook*()> look;
    const char* previews;
};

const Page openingPages[] = {
    {"dynamics", [] { return std::make_unique<DynView>(1206, 438, false); },
     [](juce::Component& p) -> juce::Component& { return *dynamic_cast<DynView&>(p).modelButton; },
     [](juce::Component& p)
     {
         auto& v = dynamic_cast<DynView&>(p);
         v.buttonClicked(v.modelButton.get());
     },
     [] { return gui_modules::KeptPicker<DynSelect>::built(); },
     [] { return gui_modules::KeptPicker<DynSelect>::builtLook(); }, "dynpreviewV48RGB_png"},
    {"effect rack", [] { return std::make_unique<EffectView>(nullptr); },
     [](juce::Component& p) -> juce::Component& { return dynamic_cast<EffectView&>(p).tile(2); },
     [](juce::Component& p)
     {
         FxSlotFrame& t = dynamic_cast<EffectView&>(p).tile(2);
         t.mouseDown(guitest::mouseEvent(t, 100, 40));
     },
     [] { return gui_modules::KeptPicker<FxSelect>::built(); },
     [] { return gui_modules::KeptPicker<FxSelect>::builtLook(); }, "fxpreviewV48RGB_png"},
    {"insert", [] { return std::make_unique<InsertView>(1206, 438, true, nullptr); },
     [](juce::Component& p) -> juce::Component& { return *dynamic_cast<InsertView&>(p).fxType; },
     [](juce::Component& p)
     {
         auto& v = dynamic_cast<InsertView&>(p);
         v.buttonClicked(v.fxType.get());
     },
     [] { return gui_modules::KeptPicker<FxSelect>::built(); },
     [] { return gui_modules::KeptPicker<FxSelect>::builtLook(); }, "fxpreviewV48RGB_png"},
    {"eq", [] { return std::make_unique<EqView>(1206, 438); },
     [](juce::Component& p) -> juce::Component& { return dynamic_cast<EqView&>(p).modelButton; },
     [](juce::Component& p)
     {
         auto& v = dynamic_cast<EqView&>(p);
         v.buttonClicked(&v.modelButton);
     },
     [] { return gui_modules::KeptPicker<EqSelect>::built(); },
     [] { return gui_modules::KeptPicker<EqSelect>::builtLook(); }, "eqpreviewV48RGB_png"},
};

// Each picker opened from its page as the user opens it, in a window of the standard size and in
// a small one: the box, and so every tab and tile in it, lies inside the window.
TEST_F(KeptPickerTest, EveryPickerOpensInsideItsWindow)
{
    struct Size
    {
        int w, h;
        juce::Point<int> page;
    };
    // The standard window with the page in its page area, and a small one.
    const Size sizes[] = {{1400, 1000, {96, 48}}, {1100, 700, {0, 0}}};
    for (const Size& size : sizes)
        for (const Page& page : openingPages)
        {
            SCOPED_TRACE(testing::Message() << page.name << " in " << size.w << " x " << size.h);
            Window w(size.w, size.h);
            auto view = page.make();
            view->setBounds(size.page.x, size.page.y, 1230, 440);
            w.window.addAndMakeVisible(*view);
            guitest::pump();
            const juce::Rectangle<int> inside = w.window.getScreenBounds();
            ASSERT_TRUE(inside.contains(page.opener(*view).getScreenBounds()));
            page.open(*view);
            guitest::pump();
            juce::CallOutBox* box = shownBox();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(inside.contains(box->getScreenBounds())) << box->getScreenBounds().toString();
            if (auto* fx = dynamic_cast<FxSelect*>(box->getChildComponent(0)))
            {
                for (int k = 0; k < FxSelect::numTabs; ++k)
                    EXPECT_TRUE(inside.contains(fx->tab(k).getScreenBounds())) << k;
            }
            closeBoxes();
        }
}

// The pickers built ahead as the editor builds them while idle after its start: each page opens
// the picker built ahead, whose previews were unpacked and whose box's shadow was blurred ahead, so
// that its opening decodes and blurs neither.
TEST_F(KeptPickerTest, EachPageOpensThePickerBuiltAheadWithItsPreviewsReady)
{
    for (const Page& page : openingPages)
    {
        SCOPED_TRACE(page.name);
        // Pictures that nothing holds go, so that no earlier opening has decoded them.
        juce::ImageCache::releaseUnusedImages();
        gui_modules::Pictures::resetDecodeCounts();
        std::vector<std::shared_ptr<void>> held;
        for (const IdleSteps::Step& step : modelPickersAhead()) held.push_back(step());
        const juce::Component* built = page.built();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(gui_modules::Pictures::decodeCount(page.previews), 1);
        const int blurred = page.look()->bodiesBlurred();
        EXPECT_EQ(blurred, 1);

        Window w(1400, 1000);
        auto view = page.make();
        view->setBounds(96, 48, 1230, 440);
        w.window.addAndMakeVisible(*view);
        guitest::pump();
        gui_modules::Pictures::resetDecodeCounts();
        page.open(*view);
        guitest::pump();
        juce::CallOutBox* box = shownBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getChildComponent(0), built);
        ASSERT_NE(box->getPeer(), nullptr);
        box->getPeer()->performAnyPendingRepaintsNow();
        EXPECT_EQ(gui_modules::Pictures::decodeCount(page.previews), 0);
        EXPECT_EQ(page.look()->bodiesBlurred(), blurred);
        closeBoxes();
    }
}

} // namespace keptpickertest
