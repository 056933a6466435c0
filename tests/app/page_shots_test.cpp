#include "app/ChannelSection.h"
#include "app/MainComponent.h"
#include "gui/component_picture.h"
#include "gui/pages/PageTable.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "shell_fixture.h"

#include <cstdlib>

namespace
{

// A strip of each kind: its index and the name its pictures carry.
struct StripOfKind
{
    int strip;
    const char* name;
};
constexpr StripOfKind stripKinds[] = {{0, "ch"}, {40, "aux"}, {48, "bus"}, {64, "main"}, {68, "matrix"}};

// The pages' numbers in file names, so that a picture keeps its name when a view class is renamed.
const char* pageName(int page)
{
    static const char* const names[] = {
        "setup-overview", "input",   "gate",       "dynamics", "eq",          "insert1",     "insert2",
        "main-sends",     "sends",   "gate-key",   "dyn-key",  "crossover",   "pre-eq",      "filter",
        "effects",        "meters",  "input-edit", "source",   "output-edit", "setup",       "library",
        "assign-edit",    "monitor", "monitor-eq", "mix-view", "none",        "mute-groups", "fader-assign"};
    return page >= 0 && page < static_cast<int>(std::size(names)) ? names[page] : "page";
}

class PageShots : public shelltest::ShellTest
{
protected:
    void TearDown() override
    {
        CE->selidx->setPos(0);
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::pump(100);
    }

    // The whole window as the user sees it: the master section folds or the fader section shows
    // through with some pages.
    static void shoot(const juce::File& folder, const juce::String& name)
    {
        guitest::writePicture(content(), folder, name, 300);
    }
};

// Renders every page of the page table, the channel pages once for a strip of each kind, to PNG
// files in the folder that VEXO_PAGE_SHOTS names (scripts/page-shots takes two such sets and lists
// the pages that differ). Without the variable there is nothing to do.
TEST_F(PageShots, EveryPageToPictures)
{
    const char* dir = std::getenv("VEXO_PAGE_SHOTS");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "VEXO_PAGE_SHOTS names no folder";
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(dir));
    ASSERT_TRUE(folder.createDirectory());
    content().setSize(1400, 1000);

    int shots = 0;
    for (const pages::Row& row : pages::rows())
    {
        const int page = pages::number(row.page);
        const juce::String base = juce::String(page).paddedLeft('0', 2) + "-" + pageName(page);
        if (pages::isChannelPage(page))
        {
            for (const StripOfKind& kind : stripKinds)
            {
                CE->selidx->setPos(kind.strip);
                CE->pageidx->setPos(page);
                shoot(folder, base + "-" + kind.name);
                shots++;
            }
            continue;
        }
        CE->selidx->setPos(0);
        CE->pageidx->setPos(page);
        shoot(folder, base);
        shots++;
    }
    EXPECT_GT(shots, 70);
}

} // namespace
