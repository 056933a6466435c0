// The settings of the set-up window's GENERAL tab and of its always-on-top popup survive a restart
// of the editor: a first start in a fresh home moves each one, a second start finds it moved.

#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "own_display.h"
#include "shell_fixture.h"

#include <cstdlib>
#include <vector>

namespace
{

// Every setting of the two, but the USB host speed: a console system setting that the system
// settings file keeps, not the editor's state.
std::vector<ncl::Cpar*> settings()
{
    auto& sfc = *AE->cfg->mtr->mtrsfc;
    std::vector<ncl::Cpar*> all = {
        CE->globals->cf_load,
        CE->globals->showscene,
        CE->globals->tapflash,
        CE->cfg->sofframe,
        CE->guiprefs->busbtnnames,
        CE->guiprefs->mousewheelon,
        CE->guiprefs->touchholdon,
        CE->guiprefs->winrestore,
        AE->cfg->mtr->mainmtr,
        AE->cfg->mtr->mainpos,
        sfc.in,
        sfc.bus,
        sfc.main,
        sfc.mtx,
        sfc.dca,
        CE->guiprefs->reducemeter,
        CE->guiprefs->pagesync,
        CE->guiprefs->homesync,
        CE->guiprefs->fdrfine,
        CE->guiprefs->showdisconnect,
        CE->guiprefs->GAMMA,
    };
    for (int n = 1; n <= Clocalprefs::numWindows; ++n) all.push_back(CE->guiprefs->winontop[n]);
    return all;
}

// The steps the first start moved the settings to, for the second start to find.
juce::File expectedFile()
{
    return juce::File(std::getenv("VEXO_TEST_HOME")).getChildFile("expected-settings.txt");
}

using SetupSettings = shelltest::ShellTest;

// Run by the case below in a child process with VEXO_TEST_HOME as home; VEXO_TEST_RESTART set on
// the second start.
TEST_F(SetupSettings, MovedOnTheFirstStartFoundOnTheSecond)
{
    if (std::getenv("VEXO_TEST_HOME") == nullptr) GTEST_SKIP() << "run by SetupSettingsRestart";
    const std::vector<ncl::Cpar*> all = settings();
    if (std::getenv("VEXO_TEST_RESTART") == nullptr)
    {
        juce::StringArray moved;
        for (ncl::Cpar* p : all)
        {
            ASSERT_GT(p->steps(), 1) << p->shownName();
            p->setPos((p->getPos() + 1) % p->steps());
            moved.add(juce::String(p->getPos()));
        }
        ASSERT_TRUE(expectedFile().replaceWithText(moved.joinIntoString(" ")));
        guitest::settle();
        return;
    }
    juce::StringArray expected;
    expected.addTokens(expectedFile().loadFileAsString(), " ", "");
    ASSERT_EQ(expected.size(), static_cast<int>(all.size()));
    for (size_t k = 0; k < all.size(); ++k)
        EXPECT_EQ(all[k]->getPos(), expected[static_cast<int>(k)].getIntValue()) << all[k]->shownName();
}

// Two starts of the editor in child processes on one home.
TEST(SetupSettingsRestart, EverySettingSurvivesARestart)
{
    const juce::String self = shelltest::testProgram().getFullPathName();
    const juce::File home = shelltest::makeTempHome("vexo-setup-restart");
    for (bool restart : {false, true})
    {
        SCOPED_TRACE(restart ? "second start" : "first start");
        juce::ChildProcess child;
        juce::StringArray command{"env", "VEXO_TEST_HOME=" + home.getFullPathName()};
        if (restart) command.add("VEXO_TEST_RESTART=1");
        command.addArray({shelltest::ownDisplay(), self,
                          "--gtest_filter=SetupSettings.MovedOnTheFirstStartFoundOnTheSecond"});
        ASSERT_TRUE(child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const juce::String output = child.readAllProcessOutput();
        ASSERT_TRUE(child.waitForProcessToFinish(120000));
        EXPECT_EQ(child.getExitCode(), 0u) << output;
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
    }
    home.deleteRecursively();
}

} // namespace
