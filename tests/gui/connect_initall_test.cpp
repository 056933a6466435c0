// The fader-layer editor's Init All online: confirmed, it rewrites the editor's own eleven layers
// and the console ends with exactly what the editor holds; cancelled, it writes nothing.

#include "connect_test_env.h"
#include "gui/assign/FaderAssign.h"
#include "link/tree_dump.h"
#include "model/control/ce_faderarea.h"
#include "vedit_layers_env.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using treedump::hexDump;
using treedump::pathOf;
using veditlayers::layer;
using veditlayers::scramble;

// Drives the fader-layer page while the editor is online and compares both sides as hex dumps of
// each layer's stored values. A test goes online, opens the page, scrambles the layers and waits
// until the console has caught up, so that a later difference comes from the button and not from
// writes still under way. The page lives behind a pointer that openPage() fills, so page() may be
// used only after it.
class ConnectInitAll : public connecttest::ConsoleTest
{
protected:
    std::string onConsole(ncl::Cnode* node)
    {
        return treedump::trimmed(console.cmd("bindump " + pathOf(node)));
    }
    // Waits until the console stores every editor layer as the editor holds it.
    bool consoleEqualsEditor(int timeoutMs = 20000)
    {
        return guitest::pumpUntil(
            [&]
            {
                (*engine)->wait_idle();
                for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
                    if (onConsole(layer(l)) != hexDump(layer(l))) return false;
                return true;
            },
            timeoutMs);
    }
    void openPage()
    {
        CE->local->areaid->setPos(ce::CfaderAreas::veditArea);
        pagePtr = std::make_unique<FaderAssign>();
        page().setSize(1240, 440);
        host.add(page());
        page().init(true);
        guitest::pump(20);
        ASSERT_TRUE(page().initAllButton().isVisible());
    }
    void TearDown() override
    {
        // The page goes before the base class's teardown; left to the destructor, it would outlive
        // that step. A test that stopped before openPage() has a null pointer here, and reset()
        // accepts that.
        pagePtr.reset();
        connecttest::ConsoleTest::TearDown();
    }

    guitest::Host host;
    std::unique_ptr<FaderAssign> pagePtr;
    FaderAssign& page() { return *pagePtr; }
};

TEST_F(ConnectInitAll, ConfirmedInitLeavesTheConsoleEqualToTheEditor)
{
    ASSERT_TRUE(goOnline());
    openPage();
    scramble();
    ASSERT_TRUE(consoleEqualsEditor());
    // Taken from the console, since equality at the end would also hold if the button had changed
    // nothing on either side. The last check needs this older dump to show that the console's copy
    // moved.
    const std::string scrambled = onConsole(layer(0));

    guitest::clickAndWait(page().initAllButton());
    ASSERT_TRUE(page().initAllAlert().isVisible());
    EXPECT_EQ(page().initAllAlert().line1Label->getText(), "INIT FADER LAYERS");
    EXPECT_EQ(page().initAllAlert().line2Label->getText(), "INITIALIZE VEXO EDIT FADER LAYERS");
    guitest::clickAndWait(*page().initAllAlert().confirmButton);
    EXPECT_FALSE(page().initAllAlert().isVisible());

    for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
    {
        EXPECT_STREQ(layer(l)->name->getStrRef()->c_str(), CcontrolEngine::veditLayerName(l)) << l;
        EXPECT_NE(layer(l)->fader(0)->type->getPos(), ce::Cfader::SENDS) << l;
    }
    EXPECT_EQ(layer(0)->fader(0)->type->getPos(), ce::Cfader::CH);
    EXPECT_TRUE(consoleEqualsEditor());
    EXPECT_NE(onConsole(layer(0)), scrambled);
}

TEST_F(ConnectInitAll, CancelledInitWritesNothing)
{
    ASSERT_TRUE(goOnline());
    openPage();
    scramble();
    ASSERT_TRUE(consoleEqualsEditor());
    const std::string before = hexDump(layer(3));

    guitest::clickAndWait(page().initAllButton());
    guitest::clickAndWait(*page().initAllAlert().cancelButton);
    EXPECT_FALSE(page().initAllAlert().isVisible());
    EXPECT_EQ(hexDump(layer(3)), before);
    // A confirmation of some other box afterwards does not reach the page.
    AlertWin other(AlertWin::CONFIRM);
    // This box is confirmed while the page still exists, so a confirm handler shared between boxes
    // would start the cancelled initialisation here and change layer 3.
    other.init(AlertWin::CONFIRM, false);
    guitest::clickAndWait(*other.confirmButton);
    EXPECT_EQ(hexDump(layer(3)), before);
    EXPECT_TRUE(consoleEqualsEditor());
}

} // namespace
