/*
 * Tests the general settings page and its always-on-top popup by operating the real controls and
 * watching a whole set of parameters, so that a control that writes a wrong one is noticed.
 * pageParameters ties each caption to its parameter; positions takes a picture of them together
 * with the window flags, and changedSince compares it with the present. SetupGeneralTest takes
 * such a picture before a test and puts it back afterwards, which also covers the popup tests
 * built on it. The main test then runs the changed values through a state snapshot and back.
 */
#include "gui/setup/SetupGeneral.h"
#include "gui/setup/SetupOnTop.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/state_storage.h"
#include "widget_test_env.h"

#include <map>
#include <string>
#include <vector>

namespace
{

// Every parameter a control of the page or of its always-on-top popup writes, by what the user reads.
struct Bound
{
    const char* caption;
    ncl::Cpar* par;
};

// The order is the order of operation: page linking must come before "ONLY CHANNEL STRIP", whose
// switch is disabled while linking is off. The page must have as many rows as this table, and a
// caption has to equal the label text exactly, since it is the key by which a row is found.
std::vector<Bound> pageParameters()
{
    auto& sfc = *AE->cfg->mtr->mtrsfc;
    return {
        {"CONFIRM LIBRARY LOAD", CE->globals->cf_load},
        {"ALWAYS SHOW ACTIVE SCENE", CE->globals->showscene},
        {"CC TAP TEMPO FLASH", CE->globals->tapflash},
        {"SOF FRAME", CE->cfg->sofframe},
        {CE->guiprefs->busbtnnames->shownName(), CE->guiprefs->busbtnnames},
        {"ENABLE MOUSE WHEEL", CE->guiprefs->mousewheelon},
        {"TOUCH AND HOLD EDIT", CE->guiprefs->touchholdon},
        {"RESTORE WINDOWS AT STARTUP", CE->guiprefs->winrestore},
        {"MONITOR/LR METER", AE->cfg->mtr->mainmtr},
        {"MONITOR/LR METER TAP", AE->cfg->mtr->mainpos},
        {"CHANNEL FADER-METERS", sfc.in},
        {"BUS FADER-METERS", sfc.bus},
        {"MAIN FADER-METERS", sfc.main},
        {"MATRIX FADER-METERS", sfc.mtx},
        {"DCA FADER-METERS", sfc.dca},
        {"REDUCED METER UPDATE RATE (50%)", CE->guiprefs->reducemeter},
        {"USB HOST SPEED", AE->syscfg->usbh_spd},
        {"LINK MIXER CH + SCREEN", CE->guiprefs->pagesync},
        {"ONLY CHANNEL STRIP", CE->guiprefs->homesync},
        {"FADER MODE FINE", CE->guiprefs->fdrfine},
        {"DISCONNECT WARNING", CE->guiprefs->showdisconnect},
        {"GREY COLORS", CE->guiprefs->GAMMA},
    };
}

// No row of the page sets the window flags, yet they are watched so that a stray write to one
// shows up. winontop is counted from 1.
std::vector<ncl::Cpar*> everyParameter()
{
    std::vector<ncl::Cpar*> all;
    for (const Bound& b : pageParameters()) all.push_back(b.par);
    for (int n = 1; n <= Clocalprefs::numWindows; ++n) all.push_back(CE->guiprefs->winontop[n]);
    return all;
}

std::map<ncl::Cpar*, int> positions()
{
    std::map<ncl::Cpar*, int> at;
    for (ncl::Cpar* p : everyParameter()) at[p] = p->getPos();
    return at;
}

// The parameters whose position differs from `before`.
std::vector<ncl::Cpar*> changedSince(const std::map<ncl::Cpar*, int>& before)
{
    // The map is ordered by pointer, so several changed parameters come in no meaningful order;
    // the test compares with a list of one.
    std::vector<ncl::Cpar*> changed;
    for (const auto& [p, pos] : before)
        if (p->getPos() != pos) changed.push_back(p);
    return changed;
}

// A press through the button's own handler, as a click of the mouse gives it.
void press(juce::Button& b)
{
    // juce::Button keeps mouseDown protected, while Component has it public; the virtual call
    // still ends in the button's own handler.
    static_cast<juce::Component&>(b).mouseDown(guitest::mouseEvent(b, 10, 10));
}

class SetupGeneralTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Taken before page linking is changed, so that TearDown restores what was there; start is
        // the state the tests begin with.
        saved = positions();
        // Page linking off: the table turns it on before it reaches "ONLY CHANNEL STRIP".
        CE->guiprefs->pagesync->setPos(0);
        start = positions();
    }
    void TearDown() override
    {
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::settle();
        // The parameters belong to the model, so they are put back before the base class takes its
        // environment down.
        for (const auto& [p, pos] : saved) p->setPos(pos);
        EngineTest::TearDown();
    }

    // Operates a control the way a user would: a switch is clicked, a multi-way switch pressed on
    // another cell, the source list opened and its fourth row picked, the gamma encoder
    // double-clicked after being moved off its middle.
    static void operate(juce::Component& control, ncl::Cpar* par)
    {
        if (auto* s = dynamic_cast<gui_modules::OnOffSwitch*>(&control))
            press(*s);
        else if (auto* m = dynamic_cast<gui_modules::MultiSwitch*>(&control))
        {
            // Picks the next cell, wrapping at the end, and then its middle. With 4 cells, a width
            // of 200 and position 1 this is cell 2 at x = 5 * 200 / 8 = 125, halfway between 100
            // and 150.
            const int cell = (par->getPos() + 1) % m->count;
            const int x = (2 * cell + 1) * m->getWidth() / (2 * m->count);
            m->mouseDown(guitest::mouseEvent(*m, x, m->getHeight() / 2));
        }
        else if (auto* b = dynamic_cast<gui_modules::MultiButton*>(&control))
        {
            guitest::clickAndWait(*b);
            // A failed ASSERT leaves just this function; the calling test goes on to its own
            // checks.
            ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
            auto* list =
                dynamic_cast<gui_modules::VexoListBox*>(guitest::callOuts()[0]->getChildComponent(0));
            ASSERT_NE(list, nullptr);
            // Rows are 40 high, so 3 * 40 + 20 = 140 is the middle of the fourth. The pick closes
            // the box.
            list->mouseDown(guitest::mouseEvent(*list, 20, 3 * 40 + 20));
            EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
        }
        else if (auto* e = dynamic_cast<gui_modules::Encoder*>(&control))
            e->mouseDoubleClick(guitest::mouseEvent(*e, 60, 18));
        else
            FAIL() << "no way to operate " << control.getName();
        guitest::settle();
    }

    std::map<ncl::Cpar*, int> saved, start;
};

TEST_F(SetupGeneralTest, EveryControlChangesExactlyItsOwnParameterAndSurvivesARestart)
{
    SetupGeneral page;
    page.setSize(1104, 400);
    guitest::Host host;
    host.add(page);
    // Moves the gamma off 1.0, since the double click on its encoder resets it there and would
    // otherwise change nothing. start is taken again to include this.
    CE->guiprefs->GAMMA->set(0.7f);
    start = positions();

    const std::vector<Bound> bound = pageParameters();
    ASSERT_EQ(page.rows().size(), bound.size());
    std::map<ncl::Cpar*, int> changedTo;
    for (const Bound& b : bound)
    {
        SCOPED_TRACE(b.caption);
        const auto row =
            std::find_if(page.rows().begin(), page.rows().end(),
                         [&](const SetupGeneral::Row& r) { return r.label->getText() == b.caption; });
        ASSERT_NE(row, page.rows().end());
        const auto before = positions();
        operate(*row->control, row->par);
        // The list must hold this one parameter: an empty one means a dead control, a longer one a
        // stray write.
        EXPECT_EQ(changedSince(before), std::vector<ncl::Cpar*>{b.par});
        changedTo[b.par] = b.par->getPos();
    }
    EXPECT_NEAR(CE->guiprefs->GAMMA->value.load(), 1.0f, 1e-4f);

    // What the state file keeps of the edited values comes back into a model set back as it was; the
    // USB host speed is a system setting, kept by the system settings file instead.
    ce::Cstatestorage storage(ce::Cstatestorage::Trees{AE, CE, CCE}, 1000000);
    ASSERT_NE(storage.create_snapshot(storage.image(), 7), nullptr);
    // Puts the old values back first; otherwise the edited ones would still stand and the load
    // would prove nothing.
    for (const auto& [p, pos] : start) p->setPos(pos);
    ASSERT_TRUE(storage.load_snapshot(storage.image()));
    for (const Bound& b : bound)
    {
        SCOPED_TRACE(b.caption);
        if (b.par != AE->syscfg->usbh_spd)
        {
            EXPECT_EQ(b.par->getPos(), changedTo[b.par]);
        }
    }
}

TEST_F(SetupGeneralTest, HighSpeedUsbHidesBothNotes)
{
    SetupGeneral page;
    // The speed goes down and up again, so that showing and hiding the notes are both seen.
    for (int speed : {1, 0, 1})
    {
        SCOPED_TRACE(speed);
        AE->syscfg->usbh_spd->setPos(speed);
        guitest::settle();
        for (auto& note : page.usbNotes) EXPECT_EQ(note->isVisible(), speed == 0);
    }
}

TEST_F(SetupGeneralTest, OnlyChannelStripFollowsPageLinking)
{
    SetupGeneral page;
    page.setSize(1104, 400);
    guitest::Host host;
    host.add(page);
    auto& homeSync = dynamic_cast<gui_modules::OnOffSwitch&>(*page.homeSyncSwitch);
    CE->guiprefs->pagesync->setPos(0);
    guitest::settle();
    EXPECT_FALSE(homeSync.isEnabled());
    EXPECT_FALSE(page.homeSyncLabel->isEnabled());
    // The press goes straight to the handler, so the switch itself has to refuse it while
    // disabled.
    press(homeSync);
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->homesync->getPos(), 0);
    // The connector under the caption dims with it.
    EXPECT_EQ(guitest::pixelAt(page, 832, 200), juce::Colour(col_greyscale[5]));

    CE->guiprefs->pagesync->setPos(1);
    guitest::settle();
    EXPECT_TRUE(homeSync.isEnabled());
    EXPECT_EQ(guitest::pixelAt(page, 832, 200), juce::Colour(col_greyscale[6]));
    press(homeSync);
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->homesync->getPos(), 1);
}

TEST_F(SetupGeneralTest, SetupButtonOpensTheOnTopSettings)
{
    SetupGeneral page;
    page.setSize(1104, 400);
    guitest::Host host;
    host.add(page);
    guitest::clickAndWait(*page.setupButton);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    auto* onTop = dynamic_cast<SetupOnTop*>(guitest::callOuts()[0]->getChildComponent(0));
    ASSERT_NE(onTop, nullptr);
    EXPECT_EQ(onTop->getWidth(), 264);
    EXPECT_EQ(onTop->getHeight(), 568);
}

class SetupOnTopTest : public SetupGeneralTest
{
};

TEST_F(SetupOnTopTest, EachRowSetsItsWindowsAndNoOther)
{
    for (int row = 0; row < SetupOnTop::numRows; ++row)
    {
        SCOPED_TRACE(row);
        for (int n = 1; n <= Clocalprefs::numWindows; ++n) CE->guiprefs->winontop[n]->setPos(0);
        SetupOnTop popup(264, 568);
        EXPECT_EQ(popup.switches[row]->getBounds(),
                  juce::Rectangle<int>(208, popup.labels[row]->getY(), 44, 36));
        EXPECT_FALSE(popup.switches[row]->getToggleState());
        press(*popup.switches[row]);
        guitest::settle();
        // Windows are counted from 0 in this half-open range and from 1 in winontop, hence the w +
        // 1 below.
        const juce::Range<int> windows = SetupOnTop::windowsOf(row);
        for (int w = 0; w < Clocalprefs::numWindows; ++w)
            EXPECT_EQ(CE->guiprefs->winontop[w + 1]->getPos(), windows.contains(w) ? 1 : 0) << "window " << w;
    }
}

TEST_F(SetupOnTopTest, GroupSwitchOpensLitOnlyWhenItsWholeGroupIsOn)
{
    struct Case
    {
        int row;
        int first, count;
    };
    for (const Case c : {Case{SetupOnTop::customRow, 10, 4}, Case{SetupOnTop::effectsRow, 14, 16}})
    {
        SCOPED_TRACE(c.row);
        // Leaves just the first window of the group off: one gap must keep the switch dark, and
        // the press then fills the group instead of clearing it.
        for (int k = 0; k < c.count; ++k) CE->guiprefs->winontop[c.first + k + 1]->setPos(k == 0 ? 0 : 1);
        {
            // The inner block ends this popup before the next is built, which then reads the flags
            // anew.
            SetupOnTop popup(264, 568);
            EXPECT_FALSE(popup.switches[c.row]->getToggleState());
            press(*popup.switches[c.row]);
            guitest::settle();
            for (int k = 0; k < c.count; ++k) EXPECT_EQ(CE->guiprefs->winontop[c.first + k + 1]->getPos(), 1);
        }
        // All on: it opens lit, and a click turns the whole group off.
        SetupOnTop popup(264, 568);
        EXPECT_TRUE(popup.switches[c.row]->getToggleState());
        press(*popup.switches[c.row]);
        guitest::settle();
        for (int k = 0; k < c.count; ++k) EXPECT_EQ(CE->guiprefs->winontop[c.first + k + 1]->getPos(), 0);
    }
}

} // namespace
