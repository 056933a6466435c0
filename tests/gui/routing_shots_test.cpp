/*
 * Holds a table of component factories and a test that builds each one, gives it a size if it has
 * none, places it in a host window and draws it to a picture. A recursive walk then shows the
 * hidden descendants one at a time and draws the component again for each. The table itself
 * creates no component, since it is initialised before the tests run and the engine may not be up
 * by then. The selected channel is fixed first, so that two sets of pictures can be compared.
 */
#include "gui/component_picture.h"
#include "gui/routing/AesDevChain.h"
#include "gui/routing/DirSourceSelector.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/KeySourceAssign.h"
#include "gui/routing/LkOptionbox.h"
#include "gui/routing/MeterBlock.h"
#include "gui/routing/MeterSetup.h"
#include "gui/routing/MeterView.h"
#include "gui/routing/Monitor.h"
#include "gui/routing/MuteGroupAssignField.h"
#include "gui/routing/MuteGroupStrip.h"
#include "gui/routing/MuteGroupsView.h"
#include "gui/routing/OutputBoxSmall.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SetupTagBox.h"
#include "gui/routing/SourceBox.h"
#include "gui/routing/SourceBoxSmall.h"
#include "gui/routing/SourceConnBox.h"
#include "gui/routing/SourceEdit.h"
#include "gui/routing/SourceSelector.h"
#include "gui/routing/SourceSelectorOvl.h"
#include "gui/routing/TagEditor.h"
#include "gui/routing/TalkButton.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace
{

// A routing or monitoring component built on its own, and the size it gets where it sizes itself
// not.
struct Shot
{
    const char* name;
    // Called once per run of the test, and the caller owns the result.
    std::function<std::unique_ptr<juce::Component>()> make;
    int w;
    int h;
};

// The arguments are copied into the lambda, because the table entry outlives the call that made
// it. The explicit conversion to a pointer to the base class gives the entries one common type. A
// null pointer argument has to be written as nullptr: a plain 0 would be deduced as int and would
// not convert to a pointer later.
template <typename T, typename... Args> std::function<std::unique_ptr<juce::Component>()> maker(Args... args)
{
    return [=] { return std::unique_ptr<juce::Component>(std::make_unique<T>(args...)); };
}

// Entries with 0, 0 rely on the component to set its own size in its constructor. One that does
// not would stay empty, so it needs real numbers here. The names become the start of the picture
// names and should stay distinct.
const Shot shots[] = {
    {"MeterView", maker<MeterView>(), 1230, 440},
    {"InputEdit", maker<InputEdit>(), 1230, 440},
    {"SourceEdit", maker<SourceEdit>(), 1230, 440},
    {"OutputEdit", maker<OutputEdit>(), 1230, 440},
    {"Monitor", maker<Monitor>(), 1230, 440},
    {"MuteGroupsView", maker<MuteGroupsView>(), 1230, 440},
    {"MeterSetup", maker<MeterSetup>(), 1230, 440},
    {"SourceSelector-InputPopup", maker<SourceSelector>(SourceSelector::InputPopup, nullptr, false), 0, 0},
    {"SourceSelector-InputPage", maker<SourceSelector>(SourceSelector::InputPage, nullptr, false), 0, 0},
    {"SourceSelector-ExtFx", maker<SourceSelector>(SourceSelector::ExtFx, nullptr, false), 0, 0},
    {"SourceSelector-UserPatch", maker<SourceSelector>(SourceSelector::UserPatch, nullptr, false), 0, 0},
    {"SourceSelector-SourcePage", maker<SourceSelector>(SourceSelector::SourcePage, nullptr, false), 0, 0},
    {"SourceSelector-OutputPage", maker<SourceSelector>(SourceSelector::OutputPage, nullptr, true), 0, 0},
    {"SourceSelectorOvl", maker<SourceSelectorOvl>(SourceSelector::UserPatch, 400, 0), 1400, 440},
    {"TagEditor-source", maker<TagEditor>(true), 0, 0},
    {"TagEditor-channel", maker<TagEditor>(false), 0, 0},
    {"DirSourceSelector-0", maker<DirSourceSelector>(1400, 440, 0), 0, 0},
    {"DirSourceSelector-1", maker<DirSourceSelector>(1400, 440, 1), 0, 0},
    {"KeySourceAssign-gate", maker<KeySourceAssign>(876, 440, true), 0, 0},
    {"KeySourceAssign-dynamics", maker<KeySourceAssign>(876, 440, false), 0, 0},
    {"LkOptionbox-wide", maker<LkOptionbox>(680, false), 0, 0},
    {"LkOptionbox-compact", maker<LkOptionbox>(502, true), 0, 0},
    {"AesDevChain-source", maker<AesDevChain>(680), 0, 0},
    {"AesDevChain-output", maker<AesDevChain>(502), 0, 0},
    {"MeterBlock-0", maker<MeterBlock>(192, 212, 0), 0, 0},
    {"MeterBlock-main", maker<MeterBlock>(100, 212, MeterBlock::mainBlock), 0, 0},
    {"MuteGroupStrip", maker<MuteGroupStrip>(132, 382, 0), 0, 0},
    {"MuteGroupAssignField", maker<MuteGroupAssignField>(132, 200, 0), 0, 0},
    {"OutputBoxSmall", maker<OutputBoxSmall>(1), 0, 0},
    {"SetupTagBox", maker<SetupTagBox>(), 300, 60},
    {"SourceBox-icon", maker<SourceBox>(1, true), 0, 0},
    {"SourceBox-plain", maker<SourceBox>(0, false), 0, 0},
    {"SourceBoxSmall", maker<SourceBoxSmall>(1, false), 0, 0},
    {"SourceBoxSmall-compact", maker<SourceBoxSmall>(2, true), 0, 0},
    {"SourceConnBox", maker<SourceConnBox>(), 0, 0},
    {"TalkButton",
     []
     {
         // Written out instead of using maker, whose arguments would be evaluated while the table
         // is initialised. Here the picture is looked up when the button is built.
         return std::unique_ptr<juce::Component>(std::make_unique<TalkButton>(
             52, 44, 0, gui_modules::Pictures::get("barArrowUpX16Y8_png"), "TALK A"));
     },
     0, 0},
};

class RoutingShots : public widgettest::EngineTest
{
protected:
    void shoot(juce::Component& c, const juce::String& name)
    {
        guitest::writePicture(c, folder, name, 30);
        pictures++;
    }

    // Every hidden part of `c` (an overlay, a picker, a panel of another state) shown alone in turn,
    // named by its path of child indices, so that what only shows after a click is drawn too.
    void shootHidden(juce::Component& root, juce::Component& c, const juce::String& name, int depth)
    {
        // The walk starts at 0 with the component itself, so it covers four levels of children.
        if (depth > 3) return;
        // The count is read once, so the walk relies on the list of children staying the same
        // while parts are shown and hidden.
        const int n = c.getNumChildComponents();
        for (int k = 0; k < n; ++k)
        {
            juce::Component* child = c.getChildComponent(k);
            const juce::String path = name + "-" + juce::String(k);
            if (child->isVisible())
            {
                // A visible child is already in the picture of the root and gets none of its own,
                // but it may have hidden parts further down.
                shootHidden(root, *child, path, depth + 1);
                continue;
            }
            // A part without an area has nothing to draw, and its own children are skipped with
            // it.
            if (child->getWidth() <= 0 || child->getHeight() <= 0) continue;
            child->setVisible(true);
            // The root is drawn rather than the child, so the part appears in its place among its
            // surroundings. The name "InputEdit-2-0" stands for the first child of the third child
            // of InputEdit.
            shoot(root, path);
            shootHidden(root, *child, path, depth + 1);
            // Hidden again after its own descendants are done, since they need it visible to be
            // seen. Its siblings are then drawn without it.
            child->setVisible(false);
        }
    }

    juce::File folder;
    int pictures = 0;
};

// Renders every component of the routing and monitoring pages that the page pictures do not show as
// it is (pickers, overlays, the parts other pages place, the pages' hidden panels) to PNG files in
// the folder that VEXO_PAGE_SHOTS names; scripts/page-shots-diff compares two such sets. Without the
// variable there is nothing to do.
TEST_F(RoutingShots, EveryRoutingComponentToPictures)
{
    const char* dir = std::getenv("VEXO_PAGE_SHOTS");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "VEXO_PAGE_SHOTS names no folder";
    // A relative path counts from the working directory, while an absolute one is taken as it is.
    // An existing folder is fine, as createDirectory succeeds for it too.
    folder = juce::File::getCurrentWorkingDirectory().getChildFile(dir);
    ASSERT_TRUE(folder.createDirectory());
    CE->selidx->setPos(0);
    guitest::Host host(1600, 1000);
    for (const Shot& s : shots)
    {
        SCOPED_TRACE(s.name);
        std::unique_ptr<juce::Component> c = s.make();
        if (c->getWidth() <= 0 || c->getHeight() <= 0) c->setSize(s.w, s.h);
        host.add(*c);
        c->setVisible(true);
        shoot(*c, s.name);
        shootHidden(*c, *c, s.name, 0);
        // The component is destroyed at the end of this round, so it leaves the window first and
        // the next one is hosted without it.
        host.window.removeChildComponent(c.get());
    }
    // One picture per entry is certain if the loop completes. Strictly more are asked for, so the
    // test fails if the walk finds no hidden part at all.
    EXPECT_GT(pictures, static_cast<int>(std::size(shots)));
}

} // namespace
