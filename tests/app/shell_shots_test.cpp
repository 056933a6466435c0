#include "app/FaderSection.h"
#include "app/MainComponent.h"
#include "gui/base/Page.h"
#include "gui/component_picture.h"
#include "model/audio/ae.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace
{

// One state of the main window that the page pictures do not show: its name and how to reach it
// from the window as the editor starts (mix view, first strip, first layer, 1400 x 1000).
struct ShellState
{
    juce::String name;
    std::function<void(MainComponent&)> enter;
};

void atLayer(int layer)
{
    FaderSection::layerParam()->setPos(layer);
}

const std::vector<ShellState>& shellStates()
{
    static const std::vector<ShellState> states = []
    {
        std::vector<ShellState> s;
        for (int layer = 0; layer < MainComponent::numLayers; layer++)
            s.push_back({"layer-" + juce::String(layer).paddedLeft('0', 2),
                         [layer](MainComponent&) { atLayer(layer); }});
        s.push_back({"master-folded", [](MainComponent&) { CE->guiprefs->maincompact->setPos(1); }});
        s.push_back({"master-folded-input", [](MainComponent&)
                     {
                         CE->guiprefs->maincompact->setPos(1);
                         CE->pageidx->setPos(pages::number(Page::input));
                     }});
        s.push_back({"narrow-window", [](MainComponent& c) { c.setSize(1100, 800); }});
        s.push_back({"wide-window", [](MainComponent& c) { c.setSize(1600, 1150); }});
        s.push_back({"narrow-window-eq", [](MainComponent& c)
                     {
                         c.setSize(1100, 800);
                         CE->pageidx->setPos(pages::number(Page::eq));
                     }});
        s.push_back({"solo-on", [](MainComponent&) { AE->stat->solo->setPos(1); }});
        s.push_back({"move-layer", [](MainComponent& c) { c.getMoveButton()->triggerClick(); }});
        s.push_back({"rack-model", [](MainComponent&) { CE->guiprefs->vexoModel->setPos(1); }});
        for (const auto& [strip, kind] : {std::pair{40, "aux"}, {48, "bus"}, {64, "main"}, {68, "matrix"}})
            s.push_back({juce::String("selected-") + kind,
                         [index = strip](MainComponent&) { CE->selidx->setPos(index); }});
        return s;
    }();
    return states;
}

class ShellShots : public shelltest::ShellTest
{
protected:
    // Only a test that changed the window puts it back.
    void TearDown() override
    {
        if (changed) reset();
    }

    void reset()
    {
        changed = true;
        if (content().getMoveButton()->getToggleState()) content().getMoveButton()->triggerClick();
        guitest::settle();
        AE->stat->solo->setPos(0);
        CE->guiprefs->vexoModel->setPos(0);
        CE->guiprefs->maincompact->setPos(0);
        CE->selidx->setPos(0);
        CE->pageidx->setPos(pages::number(Page::mixView));
        atLayer(0);
        content().setSize(1400, 1000);
        guitest::settle();
    }

    bool changed = false;
};

// Renders the main window in the states the page pictures leave out (every fader layer, the master
// section folded, other window sizes, a lit solo, the layer being moved, the rack model, other
// selected strips) to PNG files named "shell-<state>" in the folder that VEXO_PAGE_SHOTS names, so
// that scripts/page-shots-diff compares the top bar and the sections too. Without the variable there
// is nothing to do.
TEST_F(ShellShots, EveryShellStateToPictures)
{
    const char* dir = std::getenv("VEXO_PAGE_SHOTS");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "VEXO_PAGE_SHOTS names no folder";
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(dir));
    ASSERT_TRUE(folder.createDirectory());

    reset();
    for (const ShellState& state : shellStates())
    {
        state.enter(content());
        guitest::writePicture(content(), folder, "shell-" + state.name, 300);
        reset();
    }
}

} // namespace
