#include "app/ChannelSection.h"
#include "app/MainComponent.h"
#include "core/online_state.h"
#include "gui/component_picture.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxSectionPage.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/models/DynModel.h"
#include "gui/models/EqModel.h"
#include "gui/pages/PageTable.h"
#include "gui/widgets/FxRadioButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"
#include "shell_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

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
        guitest::settle();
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

// The three families of model pages: each shows in its own container, chosen by model code.
enum class Family
{
    fx,
    dyn,
    eq
};

struct FamilyCodes
{
    Family family;
    const char* name;
    int first, last;
};
constexpr FamilyCodes families[] = {
    {Family::fx, "fx", 1, fxpages::numCodes - 1},
    {Family::dyn, "dyn", 0, DynModel::numCodes - 1},
    {Family::eq, "eq", 1, EqModel::numCodes - 1},
};

// Row `code` of a model list, or -1 where the list has none.
template <class Block> int rowOf(const Block& block, int code)
{
    for (int i = 0; i < block.mdl->steps(); ++i)
        if (block.getModelCode(i) == code) return i;
    return -1;
}

// Switches a block to the model of `code` while it lives, and back after.
class ModelSwitch
{
public:
    template <class Block> ModelSwitch(Block& block, int code) : mdl(block.mdl), before(block.mdl->getPos())
    {
        mdl->setPos(rowOf(block, code));
        guitest::settle();
    }
    ~ModelSwitch()
    {
        mdl->setPos(before);
        guitest::settle();
    }

private:
    ncl::Cpar* mdl;
    int before;
};

// Shows the page of `code` in its family's container, as a window or the insert page shows it, and
// hands it to `look`; false where no unit or strip offers the code or the code has no page.
bool showModelPage(Family family, int code, const std::function<void(juce::Component&)>& look)
{
    juce::Component* page = nullptr;
    if (family == Family::fx)
    {
        for (int u = 0; u < CaudioEngine::numFxUnits && page == nullptr; ++u)
        {
            ae::Cfxunit& unit = *AE->fx->units[u];
            if (rowOf(unit, code) < 0) continue;
            const ModelSwitch model(unit, code);
            // On screen, as pages follow their meters only there.
            guitest::Host host(1200, 400);
            FxModel container(1096, 336, false);
            host.add(container);
            container.setParams(nullptr, u);
            if ((page = container.shownPage()) != nullptr) look(*page);
            container.clear();
        }
    }
    else if (family == Family::dyn)
    {
        if (DynModel::pageFactory(code) == nullptr) return false;
        for (ae::Cdynamics* d : {AE->strips[0]->gate, AE->strips[0]->dyn})
        {
            if (page != nullptr || rowOf(*d, code) < 0) continue;
            const ModelSwitch model(*d, code);
            DynModel container(1150, 400);
            container.setParams(d);
            if ((page = container.shownPage()) != nullptr) look(*page);
            container.setParams(nullptr);
        }
    }
    else
    {
        // Some EQ models run on some kinds of strip only: the first strip of each kind that offers it.
        if (EqModel::pageFactory(code) == nullptr) return false;
        for (const StripOfKind& kind : stripKinds)
        {
            ae::Cequalizer* eq = CaudioEngine::stripAt(kind.strip)->eq;
            if (page != nullptr || eq == nullptr || rowOf(*eq, code) < 0) continue;
            CE->selidx->setPos(kind.strip);
            const ModelSwitch model(*eq, code);
            EqModel container(1150, 400);
            container.setParams();
            if ((page = container.shownPage()) != nullptr) look(*page);
        }
        CE->selidx->setPos(0);
    }
    return page != nullptr;
}

juce::Image pictureOf(juce::Component& page)
{
    guitest::settle();
    return page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
}

// The pictures of a page: one for each section of a page with section tabs, shown by clicking its
// tab, or of the speaker manager, named "-s" and the section; one, named "", for any other.
void eachSection(juce::Component& page,
                 const std::function<void(const juce::String&, const juce::Image&)>& take)
{
    auto* sections = dynamic_cast<FxSectionPage*>(&page);
    // The speaker manager's sections are chosen by a selector of its own.
    if (auto* speaker = dynamic_cast<FxSpeakerPro*>(&page))
    {
        for (int i = 0; i < FxSpeakerPro::sections; ++i)
        {
            speaker->sectionSelector().setPos(i);
            take("-s" + juce::String(i), pictureOf(page));
        }
        speaker->sectionSelector().setPos(0);
        return;
    }
    if (sections == nullptr)
    {
        take({}, pictureOf(page));
        return;
    }
    for (int i = 0; i < sections->tabCount(); ++i)
    {
        guitest::click(sections->tab(i));
        guitest::settle();
        EXPECT_EQ(sections->section(), i);
        take("-s" + juce::String(i), pictureOf(page));
    }
}

juce::String shotName(const FamilyCodes& f, int code)
{
    return juce::String(f.name) + "-" + juce::String(code).paddedLeft('0', 2);
}

// Renders every effect page and every dynamics, gate and EQ model page alone, at its own size, to
// PNG files named by family and model code (and section) in the folder that VEXO_PAGE_SHOTS names.
TEST_F(PageShots, EveryModelPageToPictures)
{
    const char* dir = std::getenv("VEXO_PAGE_SHOTS");
    if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "VEXO_PAGE_SHOTS names no folder";
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(dir));
    ASSERT_TRUE(folder.createDirectory());

    for (const FamilyCodes& f : families)
    {
        int shots = 0;
        for (int code = f.first; code <= f.last; ++code)
        {
            const auto write = [&](const juce::String& section, const juce::Image& picture)
            {
                const juce::File file = folder.getChildFile(shotName(f, code) + section + ".png");
                file.deleteFile();
                juce::FileOutputStream out(file);
                ASSERT_TRUE(out.openedOk()) << file.getFullPathName();
                juce::PNGImageFormat png;
                ASSERT_TRUE(png.writeImageToStream(picture, out));
            };
            if (showModelPage(f.family, code, [&](juce::Component& page) { eachSection(page, write); }))
                shots++;
        }
        // Every effect code and EQ code from 1 on has a page; the dynamics lists have most.
        if (f.family != Family::dyn)
        {
            EXPECT_EQ(shots, f.last - f.first + 1) << f.name;
        }
        EXPECT_GT(shots, 0) << f.name;
    }
}

// The share of an area's pixels that stand out from their row: ink, ticks and numbers on a face, a
// slot on a panel. A plain panel, shaded from top to bottom, has none.
double inkShare(const juce::Image& picture, juce::Rectangle<int> area)
{
    int ink = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        std::vector<float> row;
        for (int x = area.getX(); x < area.getRight(); ++x)
            row.push_back(picture.getPixelAt(x, y).getPerceivedBrightness());
        auto sorted = row;
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        const float median = sorted[sorted.size() / 2];
        for (float b : row) ink += std::abs(b - median) > 0.08f ? 1 : 0;
    }
    return double(ink) / double(area.getWidth() * area.getHeight());
}

// What the pages show of their art at rest and offline, where a needle or a cap does not pass:
// meter faces with their scales, fader tracks with their ticks and numbers, the graphic EQ's band
// names, the spring tank. Areas are in the page's pixels; a page with section tabs is shown at the
// section given.
TEST_F(PageShots, PagesShowTheirMeterFacesTracksAndScales)
{
    struct Case
    {
        const char* what;
        int code;
        int section;
        juce::Rectangle<int> area;
        Family family = Family::fx;
    };
    const Case cases[] = {
        {"TAPE MACHINE VU", 40, -1, {500, 215, 92, 40}},
        {"MASTERING tape VU", 64, 0, {500, 259, 92, 40}},
        {"MASTERING enhancer gauge", 64, 2, {560, 129, 50, 20}},
        {"ENHANCER gauge", 31, -1, {560, 85, 50, 20}},
        {"VINTAGE PLATE meter", 10, -1, {900, 135, 80, 25}},
        {"TAPE DELAY left meter", 20, -1, {440, 115, 56, 20}},
        {"TAPE DELAY right meter", 20, -1, {592, 115, 56, 20}},
        {"PSYCHO BASS left meter", 30, -1, {231, 62, 100, 50}},
        {"PSYCHO BASS right meter", 30, -1, {762, 62, 100, 50}},
        {"HALL first fader's track and scale", 2, -1, {60, 126, 60, 180}},
        {"AMBIENCE last fader's track", 7, -1, {790, 126, 30, 180}},
        {"GRAPHIC EQ tracks", 37, -1, {52, 70, 1000, 195}},
        {"GRAPHIC EQ dB scale", 37, -1, {20, 70, 32, 195}},
        {"GRAPHIC EQ band names", 37, -1, {52, 2, 990, 14}},
        {"SPRING tank", 14, -1, {155, 72, 786, 112}},
        {"TAPE DELAY tape loop", 20, -1, {462, 183, 165, 85}},
        {"MASTERING tape transport", 64, 0, {150, 290, 50, 40}},
        {"EVEN CHANNEL compressor meter", 60, 2, {850, 90, 96, 35}},
        {"VINTAGE REVERB mod speed track", 9, -1, {845, 100, 24, 184}},
        {"SUB MONSTER first band's track", 49, -1, {124, 170, 32, 80}},
        {"PIA 560 first band's track", 7, -1, {175, 200, 32, 50}, Family::eq},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const bool shown =
            showModelPage(c.family, c.code,
                          [&](juce::Component& page)
                          {
                              eachSection(page,
                                          [&](const juce::String& section, const juce::Image& picture)
                                          {
                                              if (c.section >= 0 && section != "-s" + juce::String(c.section))
                                                  return;
                                              ASSERT_TRUE(picture.getBounds().contains(c.area));
                                              EXPECT_GT(inkShare(picture, c.area), 0.02);
                                          });
                          });
        EXPECT_TRUE(shown);
    }
}

// MASTERING's tape section blanks part of its panel white under the tape switch: the panel is that
// white there, so that the section shows its device and no band of another white beside it.
TEST_F(PageShots, TheMasteringTapeSectionShowsOnlyItsDevice)
{
    constexpr int mastering = 64;
    const juce::Rectangle<int> blanked{80, 240, 124, 96};
    const bool shown =
        showModelPage(Family::fx, mastering,
                      [&](juce::Component& page)
                      {
                          eachSection(page,
                                      [&](const juce::String& section, const juce::Image& picture)
                                      {
                                          if (section != "-s0") return;
                                          // Along its top edge and its right edge, clear of the
                                          // switch, its lamp and their captions.
                                          for (int x = blanked.getCentreX(); x < blanked.getRight(); ++x)
                                              EXPECT_EQ(picture.getPixelAt(x, blanked.getY()),
                                                        picture.getPixelAt(x, blanked.getY() - 4))
                                                  << x;
                                          for (int y = blanked.getY(); y < blanked.getY() + 20; ++y)
                                              EXPECT_EQ(picture.getPixelAt(blanked.getRight() - 1, y),
                                                        picture.getPixelAt(blanked.getRight() + 4, y))
                                                  << y;
                                      });
                      });
    EXPECT_TRUE(shown);
}

// VINTAGE ROOM with its four level columns full: each LED stands apart from the next one up and
// from the column beside it, where the page draws them closer than the LED picture's size.
TEST_F(PageShots, FullLedColumnsShowEachLed)
{
    constexpr int vintageRoom = 8, firstColumnX = 68, secondColumnX = 95, lowestLedY = 258, pitch = 10;
    const bool shown = showModelPage(
        Family::fx, vintageRoom,
        [&](juce::Component& page)
        {
            ncl::setOnline(true);
            for (int u = 0; u < CaudioEngine::numFxUnits; ++u)
            {
                AE->fx->units[u]->setInLevels(0, 0);
                AE->fx->units[u]->setOutLevels(0, 0);
            }
            ncl::setOnline(false);
            AE->meterTrigger->notify();
            guitest::settle();
            const auto picture = pictureOf(page);
            // The middle of the first column: lit and dark rows take turns, once per LED.
            int changes = 0;
            bool wasLit = false;
            for (int y = lowestLedY + 14; y >= lowestLedY - pitch * 19; --y)
            {
                const auto c = picture.getPixelAt(firstColumnX + 16, y);
                const bool isLit = c.getSaturation() > 0.5f && c.getPerceivedBrightness() > 0.4f;
                changes += isLit != wasLit ? 1 : 0;
                wasLit = isLit;
            }
            EXPECT_EQ(changes, 40);
            // Between the two columns of a pair the panel shows.
            const int between = (firstColumnX + 32 + secondColumnX) / 2;
            for (int y = lowestLedY - pitch * 19; y < lowestLedY + 14; ++y)
            {
                const auto c = picture.getPixelAt(between, y);
                ASSERT_FALSE(c.getSaturation() > 0.5f && c.getPerceivedBrightness() > 0.4f) << y;
            }
            // Offline the meters take their silent values again.
            for (int u = 0; u < CaudioEngine::numFxUnits; ++u)
            {
                AE->fx->units[u]->setInLevels(0, 0);
                AE->fx->units[u]->setOutLevels(0, 0);
            }
        });
    EXPECT_TRUE(shown);
}

} // namespace
