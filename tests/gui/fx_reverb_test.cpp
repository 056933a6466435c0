// The reverb pages against units running their models: the standard reverb page's cells on each
// layer of its six models and its layer buttons, the reverse reverb's read-out, the shimmer's
// pre-delay digits and filter reset, and the knobs of the shimmer and spring reverb.
#include "fx_readout_page_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxReverseReverb.h"
#include "gui/fx/FxShimmer.h"
#include "gui/fx/FxSpringReverb.h"
#include "gui/fx/FxStandardReverb.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"

#include <algorithm>
#include <array>
#include <string>

namespace fxreverbtest
{
using namespace fxdrawntest;

// TearDown runs before the fixture's members are destroyed, so the active control is cleared while
// the pages in `owned` still exist.
class FxReverbTest : public FxReadoutPageTest
{
protected:
    // The standard reverb page the page table builds for `code`, shown for unit 2.
    FxStandardReverb& standardReverb(int code)
    {
        // The table yields a maker, and the maker yields the page under a base type. The cast
        // checks that this code really leads to the standard reverb page.
        auto made = fxpages::factory(code)(false);
        auto* page = dynamic_cast<FxStandardReverb*>(made.get());
        EXPECT_NE(page, nullptr) << code;
        // Ownership moves from the base pointer to `owned`. The release comes first, so that two
        // owners never hold the same page.
        made.release();
        owned.emplace_back(page);
        show(*page, 2, code);
        return *page;
    }

    // Pages stay here until the test ends. Growing the vector moves the pointers and not the
    // pages, so a reference from an earlier standardReverb call stays valid after a later one.
    std::vector<std::unique_ptr<FxStandardReverb>> owned;
};

// What a column shows: a parameter's long name, a blank name cell, or nothing at all.
constexpr const char* hidden = nullptr;
// Unlike `hidden`, this is a real pointer to an empty string, so the null comparison in the test
// counts the cell as visible and then expects its text to be empty.
constexpr const char* blank = "";

TEST_F(FxReverbTest, StandardReverbShowsEachModelsCellsOnEachLayer)
{
    struct Case
    {
        int code;
        int layer;
        const char* model;
        std::array<const char*, FxStandardReverb::columns> names;
        std::array<int, FxStandardReverb::columns> slots;
    };
    // Marks a column without a parameter; the loop turns a negative slot into a null parameter.
    constexpr int n = -1;
    // Slots belong to the model and do not follow the column order. DIFFUSION is slot 9 in HALL
    // but 5 in AMBIENCE, and LO CUT is 5 in HALL but 7 in AMBIENCE. Equal names can also stand for
    // different slots, as CHAMBER's two ECHO L columns do with 11 and 13. Rows may come in a free
    // order, since each one builds its own page.
    const Case cases[] = {
        {2, 2, "HALL", {blank, blank, blank, blank, blank, blank}, {n, n, n, n, n, n}},
        {2, 0, "HALL", {"PRE DLY", "SIZE", "DECAY", "BASS MULT", "DAMPING", "DIFFUSION"}, {0, 1, 2, 3, 4, 9}},
        {2, 1, "HALL", {"LO CUT", "HI CUT", hidden, "SHAPE", "SPREAD", "MOD SPD"}, {5, 6, n, 7, 8, 10}},
        {3, 1, "ROOM", {"LO CUT", "HI CUT", hidden, "SHAPE", "SPREAD", "SPIN"}, {5, 6, n, 7, 8, 10}},
        {3, 2, "ROOM", {"ECHO L", "ECHO R", "FEED L", "FEED R", blank, blank}, {11, 12, 13, 14, n, n}},
        {4, 1, "CHAMBER", {"LO CUT", "HI CUT", hidden, "SHAPE", "SPREAD", "SPIN"}, {5, 6, n, 7, 8, 10}},
        {4, 2, "CHAMBER", {"ECHO L", "ECHO R", "ECHO L", "ECHO R", blank, blank}, {11, 12, 13, 14, n, n}},
        {5, 1, "PLATE", {"LO CUT", "HI CUT", hidden, "ATTACK", "SPREAD", "SPIN"}, {5, 6, n, 7, 8, 10}},
        {5, 2, "PLATE", {"ECHO L", "ECHO R", "FEED L", "FEED R", blank, blank}, {11, 12, 13, 14, n, n}},
        {6, 1, "CONCERT", {"LO CUT", "HI CUT", hidden, "SHAPE", "SPREAD", "DEPTH"}, {5, 6, n, 7, 8, 10}},
        {6,
         2,
         "CONCERT",
         {"REFL L", "REFL R", "REFL L", "REFL R", "SPIN", "CHORUS"},
         {11, 12, 13, 14, 15, 16}},
        {7,
         0,
         "AMBIENCE",
         {"PRE DLY", "SIZE", "DECAY", "TAIL GAIN", "DAMPING", "DIFFUSION"},
         {0, 1, 2, 3, 4, 5}},
        {7, 1, "AMBIENCE", {"LO CUT", "HI CUT", hidden, hidden, hidden, "MOD SPD"}, {7, 8, n, n, n, 6}},
        {7, 2, "AMBIENCE", {blank, blank, blank, blank, blank, blank}, {n, n, n, n, n, n}},
    };
    const char* layerNames[] = {"LAYER 1", "LAYER 2", "LAYER 3"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " layer " + std::to_string(c.layer + 1));
        FxStandardReverb& page = standardReverb(c.code);
        EXPECT_EQ(page.type, c.code);
        // The layer is set through its parameter and not by a click, so the buttons checked below
        // have to follow the parameter.
        page.layer->setPos(c.layer);
        guitest::pump();
        EXPECT_STREQ(page.modelName().text.c_str(), c.model);
        EXPECT_EQ(page.modelName().colour, col_fixcol[17]);
        EXPECT_STREQ(page.layerName().text.c_str(), layerNames[c.layer]);
        for (int b = 0; b < FxStandardReverb::layers; ++b)
            EXPECT_EQ(page.layerButton(b).getToggleState(), b == c.layer) << b;
        for (int col = 0; col < FxStandardReverb::columns; ++col)
        {
            SCOPED_TRACE("column " + std::to_string(col));
            const auto i = static_cast<size_t>(col);
            ncl::Cpar* p = c.slots[i] >= 0 ? slot(2, c.slots[i]) : nullptr;
            // The name cell is judged by the text table and the value and fader by the parameter,
            // because the two differ for blank cells: ROOM's column 4 on layer 3 keeps an empty
            // name cell on view while its value and fader are hidden.
            EXPECT_EQ(page.columnName(col).isVisible(), c.names[i] != hidden);
            if (c.names[i] != hidden)
            {
                EXPECT_STREQ(page.columnName(col).text.c_str(), c.names[i]);
            }
            // Name, value and fader must share one parameter. Hidden and blank columns must hold
            // null, so that no binding is left over from another layer.
            EXPECT_EQ(page.columnName(col).param, p);
            EXPECT_EQ(page.columnValue(col).param, p);
            EXPECT_EQ(page.columnFader(col).param, p);
            EXPECT_EQ(page.columnValue(col).isVisible(), p != nullptr);
            EXPECT_EQ(page.columnFader(col).isVisible(), p != nullptr);
        }
    }
}

TEST_F(FxReverbTest, LayerButtonsChooseALayerAndASecondClickReturnsToTheFirst)
{
    FxStandardReverb& page = standardReverb(2);
    struct Step
    {
        int button;
        int layer;
        const char* column0;
    };
    // The steps build on each other, each starting from the layer the last one left. Button 1 goes
    // to layer 1 and, clicked again, back to 0; button 0 then returns from layer 2 without being a
    // second click. HALL has no parameters on its third layer, hence the empty name there.
    const Step steps[] = {{1, 1, "LO CUT"},  {1, 0, "PRE DLY"}, {2, 2, ""},
                          {0, 0, "PRE DLY"}, {2, 2, ""},        {2, 0, "PRE DLY"}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE("button " + std::to_string(s.button));
        guitest::click(page.layerButton(s.button));
        guitest::pump();
        EXPECT_EQ(page.layer->getPos(), s.layer);
        EXPECT_STREQ(page.columnName(0).text.c_str(), s.column0);
    }
    // Each button is named by the layer it chooses, beside it.
    for (int b = 0; b < FxStandardReverb::layers; ++b)
    {
        // Growing the button by 28 pixels on each side makes a caption count as beside it once
        // their boxes touch.
        const auto area = page.layerButton(b).getBounds().expanded(28);
        const auto& captions = page.captions();
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                                [&](const gui_models::Caption& c) {
                                    return c.text == "LAYER " + juce::String(b + 1) && c.box.intersects(area);
                                }))
            << b;
    }
    // Each page keeps its own layer, and keeps it while another unit is bound.
    FxStandardReverb& other = standardReverb(3);
    // The other page is still at 0 afterwards, which shows that the layer belongs to the page and
    // not to the unit, as both pages were shown for unit 2.
    page.layer->setPos(1);
    guitest::pump();
    EXPECT_EQ(other.layer->getPos(), 0);
    show(page, 5, 2);
    EXPECT_STREQ(page.layerName().text.c_str(), "LAYER 2");
    // The first 5 is the unit and the second the slot: column 0 of HALL's second layer is LO CUT
    // in slot 5, now taken from the newly bound unit.
    EXPECT_EQ(page.columnFader(0).param, slot(5, 5));
}

TEST_F(FxReverbTest, ReverseReverbReadoutStartsOnRiseAndKeepsKilohertz)
{
    FxReverseReverb page;
    show(page, 4, 12);
    ncl::Cpar* rise = slot(4, FxReverseReverb::riseSlot);
    ncl::Cpar* decay = slot(4, FxReverseReverb::decaySlot);
    ncl::Cpar* hiFreq = slot(4, FxReverseReverb::hiFreqSlot);
    // The slot constants are checked against the parameter names first, since the steps below mean
    // nothing if they point elsewhere.
    ASSERT_STREQ(rise->name.load(), "rise");
    ASSERT_STREQ(hiFreq->name.load(), "hsf");
    EXPECT_STREQ(page.title->text.c_str(), "REVERSE REVERB");
    EXPECT_EQ(page.value->param, rise);
    EXPECT_EQ(page.value->paramType, 3);
    EXPECT_EQ(page.unit->param, rise);

    struct Step
    {
        const char* what;
        // The knob made active (its row), or -1 for a change of DECAY from the console.
        int knob;
        ncl::Cpar* shown;
        int form;
        bool kilo;
    };
    // Order matters here. The console row expects HI FREQ still on show, because the row before
    // made it active and a changed value alone must not move the read-out. HI FREQ is also the one
    // row with a fixed KHZ text; the others show their parameter's own unit.
    const Step steps[] = {
        {"HI FREQ", 1, hiFreq, 0, true},     {"DECAY from the console", -1, hiFreq, 0, true},
        {"DECAY", 4, decay, 1, false},       {"PRE DLY", 3, slot(4, 0), 3, false},
        {"LO CUT", 0, slot(4, 5), 3, false}, {"DIFFUSION", 7, slot(4, 3), 3, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.knob >= 0)
            activate(page.knob(static_cast<size_t>(s.knob)));
        else
        {
            // Picks a position other than the current one, so the parameter really changes: 0
            // becomes 5, and any other becomes 0.
            decay->setPos(decay->getPos() == 0 ? 5 : 0);
            guitest::pump();
        }
        EXPECT_EQ(page.value->param, s.shown);
        EXPECT_EQ(page.value->paramType, s.form);
        EXPECT_STREQ(page.unit->text.c_str(), s.kilo ? "KHZ" : unitOf(s.shown).c_str());
    }

    // A control of another page leaves the read-out alone.
    ASSERT_TRUE(useModel(6, 12));
    gui_modules::FxRotary elsewhere(120, 120, juce::Image(), 65, nullptr, 0, 0);
    host.add(elsewhere, 0, 400);
    // The knob follows the same slot as this page's RISE but on unit 6, which runs the same model,
    // so the page has to tell the units apart and not just the slots.
    elsewhere.setParam(slot(6, FxReverseReverb::riseSlot));
    activate(elsewhere);
    // Slot 3 is DIFFUSION, left on show by the last step.
    EXPECT_EQ(page.value->param, slot(4, 3));
    // A new unit starts on RISE again.
    show(page, 6, 12);
    EXPECT_EQ(page.value->param, slot(6, FxReverseReverb::riseSlot));
    EXPECT_EQ(page.value->paramType, 3);
}

TEST_F(FxReverbTest, ShimmerAndSpringKnobsFollowTheirParameters)
{
    struct Case
    {
        int code;
        FxTablePage* page;
        // The parameter each row of the page's table follows ("ins" the insert, "" none).
        std::vector<const char*> rows;
    };
    // Declared before the pages, which stay bound to it until they go.
    auto ins = insertSwitch();
    FxShimmer shimmer;
    FxSpringReverb spring;
    const Case cases[] = {
        {13, &shimmer, {"ins", "ins", "", "pdel", "dcy", "size", "damp", "lc", "hc", "shim", "shine"}},
        {14, &spring, {"dcy", "dens", "low", "high"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        show(*c.page, 3, c.code, ins.get());
        // Stops the test on a mismatch, because the loop uses the expected rows' index to reach
        // into the page.
        ASSERT_EQ(c.page->size(), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r)
        {
            const std::string want = c.rows[r];
            ncl::Cpar* p = nullptr;
            // Rows hold either a rotary, which exposes its parameter directly, or a button, which
            // is asked for it.
            if (auto* k = dynamic_cast<gui_modules::FxRotary*>(&c.page->widget(r)))
                p = k->param;
            else
                p = c.page->button(r).getParam();
            if (want == "ins")
                EXPECT_EQ(p, ins.get()) << r;
            else if (want.empty())
                EXPECT_EQ(p, nullptr) << r;
            else
                EXPECT_STREQ(p != nullptr ? p->name.load() : "(none)", want.c_str()) << r;
        }
    }
    // The spring page has been shown for unit 3 since, yet the shimmer's digits must still be
    // bound to that unit's pre-delay slot.
    EXPECT_EQ(shimmer.preDelay->param, slot(3, FxShimmer::preDelaySlot));
    EXPECT_EQ(shimmer.preDelay->paramType, 3);
}

TEST_F(FxReverbTest, ShimmerResetOpensBothFiltersToTheirRangeEnds)
{
    FxShimmer page;
    show(page, 3, 13);
    ncl::Cpar* low = slot(3, FxShimmer::loCutSlot);
    ncl::Cpar* high = slot(3, FxShimmer::hiCutSlot);
    // Both filters start away from the values expected at the end, so the check passes only if the
    // reset moves them.
    low->set(200.0f);
    high->set(2000.0f);
    guitest::pump();
    guitest::clickAndWait(page.button(FxShimmer::resetRow));
    // The low cut drops to 25 and the high cut rises to 7000, which leaves the widest band between
    // them.
    EXPECT_FLOAT_EQ(low->value.load(), 25.0f);
    EXPECT_FLOAT_EQ(high->value.load(), 7000.0f);
}

} // namespace fxreverbtest
