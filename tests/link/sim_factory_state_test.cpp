// The simulated console starts as a console leaves its factory: "Mixer -> PC" brings the editor the
// state that the editor's own first start gives, recalled from the default snapshot, and not the
// model's bare defaults.
#include "library/consoleinit_loader.h"
#include "link/vexo_requests.h"
#include "model/control/consoleinit.h"
#include "resources/snapshots/default_snapshot_parser.h"
#include "sim_console_test.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using treedump::hexDump;

class SimFactoryState : public vexotest::SimConsoleTest
{
protected:
    void TearDown() override
    {
        setDefaultSnapshotParser(nullptr);
        setSnapshotDocLoader(nullptr);
        SimConsoleTest::TearDown();
    }
};

TEST_F(SimFactoryState, MixerToPcBringsTheStateOfTheEditorsFirstStart)
{
    engine->exec("@");
    engine->wait_idle();
    const std::string bare = hexDump(engine.get());

    ASSERT_TRUE(goOnline());
    ruv::requestData();
    ASSERT_TRUE(sameAsConsole(engine.get()));
    const std::string console = hexDump(engine.get());
    EXPECT_NE(console, bare) << "the console starts from the model's bare defaults";

    ruv::disconnectConsole();
    CcontrolEngine::setOnline(false);
    engine->exec("@");
    engine->wait_idle();
    // What a first start of the editor does.
    setDefaultSnapshotParser(&parseDefaultSnapshot);
    installConsoleInitLoader();
    initialize_console(nullptr);
    engine->wait_idle();
    if (hexDump(engine.get()) != console) ADD_FAILURE() << treedump::firstDifference(console, engine.get());
}

} // namespace
