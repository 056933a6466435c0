// The captions of the effect pages read as names a user knows: a parameter that a page makes for
// itself (a switch of its own, a section selector) is never captioned with its internal name, which
// the captions take when a parameter has no name for the user, nor with a key of the model's own.
// Every control of every page, in each of its views, is named apart from the others, and every one
// that takes clicks changes something.
#include "fx_page_test_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxZRV3Reverb.h"
#include "gui/models/PageCaptions.h"
#include "gui/widgets/ControlElement.h"
#include "page_name_rules.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pagecaptionnamestest
{
using namespace fxpagetest;

class PageCaptionNames : public FxPageTest
{
protected:
    // The page of `code` with a switch of the test's standing for the insert's, shown in each of its
    // views in turn: as it opens, then at each other position of every selector the page keeps for
    // itself (its section tabs, bands and layers).
    void eachView(int code, const std::function<void(FxModelBase&, const std::string&)>& visit)
    {
        auto& page = show<FxModelBase>(code);
        shown->container.setParams(insert.get(), 0);
        guitest::settle();
        pagenamerules::eachView(
            page, [] { guitest::settle(); }, [&](const std::string& view) { visit(page, view); });
        // ZRV3 shows its parameter screen, or its faders and presets, as the unit's VIEW says.
        if (dynamic_cast<FxZRV3Reverb*>(&page) != nullptr)
        {
            ncl::Cpar* view = fxtest::unit(0)->slots[FxZRV3Reverb::viewSlot];
            const int first = view->getPos();
            view->setPos(first == 0 ? 1 : 0);
            guitest::settle();
            visit(page, "with the other VIEW");
            view->setPos(first);
            guitest::settle();
        }
    }

    const std::unique_ptr<ncl::CparInt> insert =
        std::make_unique<ncl::CparInt>(nullptr, "on", "INSERT", 0, 0, 1);
};

// The captions of `c` and of the panels in it that write their own, and the internal names of the
// parameters made by the page (none of the unit's) that its widgets on show edit.
void collect(juce::Component& c, std::set<std::string>& captions, std::set<std::string>& ownNames)
{
    if (auto* captioned = dynamic_cast<gui_models::CaptionedPage*>(&c))
        for (const auto& caption : captioned->pageCaptions().captions())
            captions.insert(caption.text.toStdString());
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible()) continue;
        if (const ncl::Cpar* p = pageWidgetParam(*child); p != nullptr && p->parent == nullptr)
            ownNames.insert(p->name.load());
        collect(*child, captions, ownNames);
    }
}

TEST_F(PageCaptionNames, NoCaptionIsTheInternalNameOfAParameterThePageMakes)
{
    int ownParameters = 0;
    for (int code = 1; code < fxpages::numCodes; ++code)
        eachSection(code,
                    [&](FxModelBase& page, int s)
                    {
                        std::set<std::string> captions, ownNames;
                        collect(page, captions, ownNames);
                        for (const auto& name : ownNames)
                            EXPECT_EQ(captions.count(name), 0u)
                                << "model " << code << " section " << s << " captions " << name;
                        // A key with an underscore (the pitch keys' "sw_db") is the model's, not a name.
                        for (const auto& caption : captions)
                            EXPECT_EQ(caption.find('_'), std::string::npos)
                                << "model " << code << " section " << s << " captions " << caption;
                        ownParameters += int(ownNames.size());
                    });
    // DIMENSION's all-off button and the section selectors of the channel-strip and mastering pages.
    EXPECT_GE(ownParameters, 6);
}

TEST_F(PageCaptionNames, EveryControlIsNamedApartAndItsPositionsReadAtItsLeversEnds)
{
    for (int code = 1; code < fxpages::numCodes; ++code)
        eachView(code,
                 [&](FxModelBase& page, const std::string& view)
                 {
                     for (const auto& fault : pagenamerules::nameFaults(page))
                         ADD_FAILURE() << "model " << code << " " << view << ": " << fault;
                 });
}

// What a click may change: a parameter of the unit, the insert's switch, a parameter of the page's own
// (its section, the all-off button), the active control the read-outs follow, or a list opened.
struct Observed
{
    std::vector<int> positions;
    gui_modules::ControlElement* active;
    size_t lists;
    bool operator==(const Observed&) const = default;
};

void collectParams(juce::Component& c, std::vector<ncl::Cpar*>& params)
{
    for (auto* child : c.getChildren())
    {
        if (ncl::Cpar* p = pageWidgetParam(*child);
            p != nullptr && std::find(params.begin(), params.end(), p) == params.end())
            params.push_back(p);
        collectParams(*child, params);
    }
}

TEST_F(PageCaptionNames, EveryControlThatTakesClicksChangesSomething)
{
    int clicked = 0;
    for (int code = 1; code < fxpages::numCodes; ++code)
        eachView(code,
                 [&](FxModelBase& page, const std::string& view)
                 {
                     std::vector<ncl::Cpar*> params{insert.get()};
                     for (int i = 0; i < 40; ++i)
                         if (ncl::Cpar* p = fxtest::unit(0)->slots[i]; p != nullptr) params.push_back(p);
                     collectParams(page, params);
                     // The unit's values away from the ends of their ranges, so that a key that sets a
                     // value to an end moves it.
                     for (int i = 0; i < 40; ++i)
                         if (ncl::Cpar* p = fxtest::unit(0)->slots[i]; p != nullptr && p->steps() > 2)
                             p->setPos(p->steps() / 2);
                     guitest::settle();
                     // LOAD loads the preset the browser points at: another one than the unit's.
                     if (auto* zrv = dynamic_cast<FxZRV3Reverb*>(&page))
                         zrv->frame->browse->setPos(zrv->frame->browse->getPos() == 0 ? 1 : 0);
                     const auto observe = [&]
                     {
                         Observed o{{}, gui_modules::getActiveControl(), guitest::callOuts().size()};
                         for (ncl::Cpar* p : params) o.positions.push_back(p->getPos());
                         return o;
                     };
                     std::vector<std::pair<juce::Component*, gui_models::CaptionedPage*>> controls;
                     pagenamerules::collectControls(page, &page, controls);
                     const Observed before = observe();
                     for (auto& entry : controls)
                     {
                         juce::Component* control = entry.first;
                         // Knobs and faders set their parameter, when they have one.
                         if (dynamic_cast<juce::Slider*>(control) != nullptr &&
                             dynamic_cast<gui_modules::VexoButton*>(control) == nullptr)
                         {
                             EXPECT_NE(pageWidgetParam(*control), nullptr)
                                 << "model " << code << " " << view << ": the control at "
                                 << pagenamerules::describe(*control) << " sets nothing";
                             continue;
                         }
                         // A selector already chosen is chosen again: its other views click it.
                         auto* radio = dynamic_cast<gui_modules::FxRadioButton*>(control);
                         if (!control->isShowing() || (radio != nullptr && radio->getToggleState())) continue;
                         // Pressed, then released: a key held while pressed changes its value
                         // in between.
                         bool changed = false;
                         if (dynamic_cast<gui_modules::VexoButton*>(control) != nullptr ||
                             dynamic_cast<juce::Button*>(control) == nullptr)
                         {
                             guitest::press(*control);
                             guitest::settle();
                             changed = observe() != before;
                             guitest::release(*control);
                         }
                         else
                             static_cast<juce::Button*>(control)->triggerClick();
                         changed = changed || guitest::pumpUntil([&] { return observe() != before; });
                         ++clicked;
                         EXPECT_TRUE(changed)
                             << "model " << code << " " << view << ": a click on the control at "
                             << pagenamerules::describe(*control) << " changes nothing";
                         for (auto* box : guitest::callOuts()) box->dismiss();
                         gui_modules::setActiveControl(before.active);
                         for (size_t i = 0; i < params.size(); ++i)
                             if (params[i]->getPos() != before.positions[i])
                                 params[i]->setPos(before.positions[i]);
                         guitest::settle();
                     }
                 });
    EXPECT_GT(clicked, 200);
}

} // namespace pagecaptionnamestest
