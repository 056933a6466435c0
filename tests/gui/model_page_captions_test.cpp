// The names and scales the model pages write over their backgrounds: every control and meter of
// every dynamics, gate and EQ emulation page named and scaled, each text on the page, clear of
// every picture, meter, knob's value and other text.
#include "channel_strips_env.h"
#include "core/strings.h"
#include "dyn_model_test_env.h"
#include "eqpage_test_env.h"
#include "gui/models/EqModel.h"
#include "gui/models/EqModelPage.h"
#include "gui/models/PageCaptions.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "page_name_rules.h"
#include "value_bands.h"

#include <algorithm>
#include <map>

#include <vector>

namespace
{

using gui_models::Caption;
using namespace eqpagetest;

// The codes of the dynamics models that have a page.
const int dynPageCodes[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 15, 16, 17,
                            18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// Texts lie on the page, apart from each other and from every drawn picture; each control has a
// text at its side (its name, or its position on a selector), and every text was placed.
void expectReadable(juce::Component& page, const std::vector<Caption>& captions,
                    const juce::StringArray& unplaced, const std::vector<juce::Rectangle<int>>& meters,
                    int code)
{
    SCOPED_TRACE(testing::Message() << "model " << code);
    EXPECT_TRUE(unplaced.isEmpty()) << "unplaced: " << unplaced.joinIntoString(" | ").toStdString();
    std::vector<juce::Rectangle<int>> drawn = meters;
    std::vector<juce::Component*> controls;
    std::map<ncl::Cpar*, int> shown;
    for (auto* child : page.getChildren())
    {
        if (!child->isVisible()) continue;
        // A selector without a picture is a bare click area: its position is written in it.
        auto* radio = dynamic_cast<gui_modules::FxRadioButton*>(child);
        if (radio == nullptr || radio->strip.isValid()) drawn.push_back(gui_models::drawnArea(*child));
        if (ncl::Cpar* p = pageWidgetParam(*child))
        {
            controls.push_back(child);
            ++shown[p];
        }
    }
    for (size_t i = 0; i < captions.size(); ++i)
    {
        const auto& c = captions[i];
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_TRUE(page.getLocalBounds().contains(c.box)) << c.box.toString();
        for (size_t j = i + 1; j < captions.size(); ++j)
            EXPECT_FALSE(c.box.intersects(captions[j].box)) << "runs into " << captions[j].text;
        for (const auto& area : drawn)
            EXPECT_FALSE(c.box.intersects(area)) << c.box.toString() << " over " << area.toString();
    }
    // No knob's value, at rest or while pointed at, covers its own scale, another control or a name.
    std::vector<juce::Component*> onShow;
    for (auto* child : page.getChildren())
        if (child->isVisible()) onShow.push_back(child);
    for (const auto& fault : valuebands::faults(page, onShow, captions)) ADD_FAILURE() << fault;
    for (auto* control : controls)
    {
        // A lamp beside the switch of its parameter is named with the switch.
        auto* lamp = dynamic_cast<gui_modules::FxButton*>(control);
        if (lamp != nullptr && !lamp->clickEnabled && shown[pageWidgetParam(*control)] > 1) continue;
        const auto near = gui_models::drawnArea(*control).expanded(24);
        const bool named = std::any_of(captions.begin(), captions.end(),
                                       [&](const Caption& c) { return c.box.intersects(near); });
        EXPECT_TRUE(named) << "nothing names the control at " << control->getBounds().toString();
    }
    EXPECT_GE(captions.size(), controls.size());
}

// Every knob of the page shows its value, with its unit, while the pointer rests on it.
void expectValuesOnHover(juce::Component& page, int code)
{
    SCOPED_TRACE(testing::Message() << "model " << code);
    for (auto* child : page.getChildren())
    {
        auto* knob = dynamic_cast<gui_modules::FxRotary*>(child);
        if (knob == nullptr || !knob->isVisible() || knob->param == nullptr) continue;
        knob->mouseEnter(guitest::mouseEvent(*knob, knob->getWidth() / 2, knob->getHeight() / 2));
        EXPECT_TRUE(knob->valueLabel.isVisible()) << knob->getBounds().toString();
        Cstr<16> text;
        knob->param->getString(&text, true, true, false);
        EXPECT_EQ(knob->valueLabel.getText(), juce::String::fromUTF8(text.c_str()))
            << knob->getBounds().toString();
        EXPECT_TRUE(knob->valueLabel.getText().isNotEmpty());
        knob->mouseExit(guitest::mouseEvent(*knob, 0, 0));
    }
}

class DynPageCaptions : public dynmodeltest::DynModelTest
{
};

class EqPageCaptions : public eqpagetest::PageTest<EqModel>
{
protected:
    void show(int strip, int code)
    {
        select(strip);
        ae::Cequalizer* eq = eqOf(strip);
        for (int i = 0; i < eq->mdl->steps(); ++i)
            if (eq->getModelCode(i) == code) eq->mdl->setPos(i);
        settle();
        view->setParams();
    }
};

} // namespace

TEST_F(DynPageCaptions, EveryControlAndMeterIsNamedAndScaledClearOfThePictures)
{
    for (int code : dynPageCodes)
    {
        Shown shown(code);
        ASSERT_NE(shown.page, nullptr) << code;
        const auto& captions = shown.page->captions();
        std::vector<juce::Rectangle<int>> meters;
        for (const auto& m : shown.page->meterLegends()) meters.push_back(m.area);
        expectReadable(*shown.page, captions, shown.page->uncaptioned(), meters, code);
        expectValuesOnHover(*shown.page, code);
        // Each meter's name by its side.
        for (const auto& m : shown.page->meterLegends())
        {
            if (m.name.isEmpty()) continue;
            const bool named = std::any_of(
                captions.begin(), captions.end(),
                [&](const Caption& c) { return c.text == m.name && c.box.intersects(m.area.expanded(40)); });
            EXPECT_TRUE(named) << code << ": " << m.name;
        }
        // Pages without meters, and the dynamic EQs, whose meter is their response graph.
        const bool meterless = code == 5 || code == 6 || code == 7 || code == 30 || code == 31;
        EXPECT_EQ(shown.page->meterLegends().empty(), meterless) << code;
    }
}

TEST_F(EqPageCaptions, EveryControlIsNamedAndScaledClearOfThePictures)
{
    for (int code = 1; code <= 7; ++code)
    {
        // The PIA 560 is a bus EQ.
        const int strip = code == 7 ? channeltest::busStrip : channeltest::inputStrip;
        show(strip, code);
        auto* page = dynamic_cast<EqModelPage*>(view->shownPage());
        ASSERT_NE(page, nullptr) << code;
        expectReadable(*page, page->captions(), page->uncaptioned(), {}, code);
        expectValuesOnHover(*page, code);
    }
}

// Every control of every dynamics, gate and EQ page is named apart from the others, no selector is
// named ON or OFF nor any control by its position alone, each knob's name stands by its picture, and
// a switch's positions stand at its lever's ends apart from other texts.
TEST_F(DynPageCaptions, EveryControlIsNamedApartAndItsPositionsReadAtItsLeversEnds)
{
    for (int code : dynPageCodes)
    {
        Shown shown(code);
        ASSERT_NE(shown.page, nullptr) << code;
        pagenamerules::eachView(
            *shown.page, [] { guitest::settle(); },
            [&](const std::string& view)
            {
                for (const auto& fault : pagenamerules::nameFaults(*shown.page))
                    ADD_FAILURE() << "model " << code << " " << view << ": " << fault;
            });
    }
}

TEST_F(EqPageCaptions, EveryControlIsNamedApartAndItsPositionsReadAtItsLeversEnds)
{
    for (int code = 1; code <= 7; ++code)
    {
        show(code == 7 ? channeltest::busStrip : channeltest::inputStrip, code);
        auto* page = dynamic_cast<EqModelPage*>(view->shownPage());
        ASSERT_NE(page, nullptr) << code;
        pagenamerules::eachView(
            *page, [] { guitest::settle(); },
            [&](const std::string& view)
            {
                for (const auto& fault : pagenamerules::nameFaults(*page))
                    ADD_FAILURE() << "model " << code << " " << view << ": " << fault;
            });
    }
}

// The texts are on the page as it is drawn: each name's box shows more than the background.
TEST_F(DynPageCaptions, TheNamesAreDrawn)
{
    Shown shown(22);
    ASSERT_NE(shown.page, nullptr);
    const auto image = shown.page->createComponentSnapshot(shown.page->getLocalBounds());
    const auto background = gui_modules::Pictures::get("Limiting_AmpRGB_png");
    int drawn = 0;
    for (const auto& c : shown.page->captions())
    {
        bool differs = false;
        for (int y = c.box.getY(); y < c.box.getBottom() && !differs; ++y)
            for (int x = c.box.getX(); x < c.box.getRight() && !differs; ++x)
                differs = !guitest::nearColour(image.getPixelAt(x, y), background.getPixelAt(x, y), 40);
        EXPECT_TRUE(differs) << c.text;
        drawn += differs;
    }
    EXPECT_GE(drawn, 9);
}

// A model switch redefines the node's slots in place, on whichever thread it arrives: the page
// bound to them writes the ranges of the definitions they hold now.
TEST_F(DynPageCaptions, ScalesFollowTheSlotsDefinitions)
{
    // BDX 160 COMP's ratio runs from 1.1:1 to 50:1, BDX 560 EASY's, on the second strip, to -1:1.
    const int secondModel = dyn(1)->mdl->getPos();
    useModel(dyn(1), 16);
    Shown shown(15);
    ASSERT_NE(shown.page, nullptr);
    const auto texts = [&]
    {
        juce::StringArray all;
        for (const auto& c : shown.page->captions()) all.add(c.text);
        return all.joinIntoString(" | ");
    };
    EXPECT_TRUE(texts().contains("50:1")) << texts();
    dyn()->slots[1]->copyDef(dyn(1)->slots[1]);
    EXPECT_TRUE(texts().contains("-1:1")) << texts();
    EXPECT_FALSE(texts().contains("50:1")) << texts();
    useModel(dyn(), 16);
    dyn(1)->mdl->setPos(secondModel);
    settle();
}
