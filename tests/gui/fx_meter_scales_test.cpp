// The scales the effect pages write by the meters they draw: each meter named, and each mark at the
// height where the meter shows that level, so that a user reads the level off the lit LEDs or the
// pointer's tip.
#include "fx_page_test_env.h"
#include "gui/fx/FxGatedReverb.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/fx/FxStereoDelay.h"
#include "gui/fx/FxVintageRoom.h"
#include "gui/models/PageCaptions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fxmeterscalestest
{
using namespace fxpagetest;

class FxMeterScales : public FxPageTest
{
protected:
    // The captions of `page` that read `text`.
    static std::vector<gui_models::Caption> written(FxModelBase& page, const juce::String& text)
    {
        std::vector<gui_models::Caption> found;
        for (const auto& c : page.captions())
            if (c.text == text) found.push_back(c);
        return found;
    }

    // The rows of `picture` in `column` lit in a saturated bright colour (a lit LED), top and bottom.
    static juce::Range<int> litRows(const juce::Image& picture, juce::Rectangle<int> column)
    {
        int top = -1, bottom = -1;
        for (int y = column.getY(); y < column.getBottom(); ++y)
        {
            const auto c = picture.getPixelAt(column.getCentreX(), y);
            if (c.getSaturation() > 0.5f && c.getPerceivedBrightness() > 0.4f)
            {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        return {top, bottom + 1};
    }
};

// The level columns: at each level, the highest lit LED stands level with the mark of that level,
// on each column that shows it.
TEST_F(FxMeterScales, ColumnMarksStandAtTheLedTheirLevelLightsLast)
{
    struct Case
    {
        const char* page;
        int code;
        int db;
        const char* mark;
        std::vector<juce::Rectangle<int>> columns;
        int marks; // the columns that carry the mark
    };
    const Case cases[] = {
        {"VINTAGE ROOM", 8, 0, "0 dB", {FxVintageRoom::columnArea(0), FxVintageRoom::columnArea(2)}, 2},
        {"VINTAGE ROOM", 8, -12, "-12", {FxVintageRoom::columnArea(1), FxVintageRoom::columnArea(3)}, 2},
        {"VINTAGE ROOM", 8, -48, "-48", {FxVintageRoom::columnArea(0)}, 2},
        {"GATED REVERB", 11, 0, "0 dB", {FxGatedReverb::meterArea}, 1},
        {"GATED REVERB", 11, -10, "-10", {FxGatedReverb::meterArea}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.db << " dB");
        auto& page = show<FxModelBase>(c.code);
        levels(c.db * 256, c.db * 256, c.db * 256, c.db * 256);
        tick();
        const auto marks = written(page, c.mark);
        ASSERT_EQ(int(marks.size()), c.marks) << "no mark " << c.mark;
        const auto picture = page.createComponentSnapshot(page.getLocalBounds(), false);
        for (const auto& column : c.columns)
        {
            const auto lit = litRows(picture, column);
            ASSERT_GE(lit.getStart(), 0) << "nothing lit in " << column.toString();
            // The middle of the top LED's segment, a few rows high, lies at the mark's middle.
            const int top = lit.getStart() + 3;
            const bool level = std::any_of(marks.begin(), marks.end(),
                                           [&](const gui_models::Caption& m)
                                           { return std::abs(m.box.getCentreY() - top) <= 3; });
            EXPECT_TRUE(level) << "top LED at " << top << ", mark at " << marks[0].box.getCentreY();
        }
    }
}

// STEREO DELAY's pointers: the tip of a pointer at a level stands level with that level's mark.
TEST_F(FxMeterScales, PointerMarksStandWhereThePointersTipsStop)
{
    for (const auto& [db, mark] : {std::pair{-12, "-12"}, {-6, "-6"}, {0, "0 dB"}})
    {
        SCOPED_TRACE(mark);
        auto& page = show<FxStereoDelay>(18);
        levels(0, 0, db * 256, db * 256);
        tick();
        const auto marks = written(page, mark);
        ASSERT_EQ(marks.size(), 1u);
        const int tip = FxStereoDelay::scaleFloor - page.pointers[0].position;
        EXPECT_NEAR(marks[0].box.getCentreY(), tip, 2);
        // Beside the pointers, on their left.
        EXPECT_LE(marks[0].box.getRight(), FxStereoDelay::pointerArea.getX());
    }
}

// Every meter an effect page draws carries its name by its side, in every section that shows it.
TEST_F(FxMeterScales, EveryMeterIsNamed)
{
    struct Case
    {
        int code, section;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {8, 0, {"IN", "OUT"}},
        {11, 0, {"OUT"}},
        {17, 0, {"OUT"}},
        {18, 0, {"OUT"}},
        {60, 0, {"GAIN REDUCTION"}},
        {61, 0, {"GAIN REDUCTION"}},
        {61, 2, {"GAIN REDUCTION"}},
        {61, 1, {}},
        {51, 2, {"IN", "GR", "OUT"}},
        {51, 0, {}},
        {28, 0, {"GAIN REDUCTION"}},
        {64, 3, {"GAIN REDUCTION"}},
        {64, 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.code << " section " << c.section);
        auto& page = show<FxModelBase>(c.code);
        if (auto* sections = dynamic_cast<FxSectionPage*>(&page))
            sections->sectionParam().setPos(c.section);
        else if (auto* speaker = dynamic_cast<FxSpeakerPro*>(&page))
            speaker->sectionSelector().setPos(c.section);
        guitest::settle();
        const auto& legends = page.pageCaptions().meterLegends();
        EXPECT_EQ(legends.size(), c.names.size());
        for (const char* name : c.names)
        {
            const auto legend =
                std::find_if(legends.begin(), legends.end(),
                             [&](const gui_models::MeterLegend& l) { return l.name == name; });
            ASSERT_NE(legend, legends.end()) << name;
            const auto captions = written(page, name);
            const bool beside = std::any_of(captions.begin(), captions.end(),
                                            [&](const gui_models::Caption& cap)
                                            { return cap.box.intersects(legend->area.expanded(40)); });
            EXPECT_TRUE(beside) << name;
        }
        EXPECT_TRUE(page.uncaptioned().isEmpty()) << page.uncaptioned().joinIntoString(" | ");
    }
}

} // namespace fxmeterscalestest
