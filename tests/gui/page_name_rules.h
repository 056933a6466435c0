#pragma once

// What a user reads of the controls of a picture page: every control that takes clicks is named
// beside it, no two controls share a name, a selector or tab is never named ON or OFF nor any
// control only by one of its positions, a knob's name stands by its picture, a switch's
// two positions are written at the two ends its lever goes to, a lamp of a switch stands nearer the
// word of the position it lights for than the other one, and the texts of different controls never
// stand so close on one line that they read as one.

#include "gui/models/PageCaptions.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/BoundValue.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxPushButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/VexoButton.h"
#include "lamp_frames.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pagenamerules
{

using gui_models::Caption;

// A control on show that takes the pointer's clicks: a button, a knob or fader, a push key. Read-outs
// show a value that another control of the page sets.
inline bool isClickableControl(juce::Component& c)
{
    if (!c.isShowing()) return false;
    if (dynamic_cast<gui_modules::Fx7Segment*>(&c) != nullptr ||
        dynamic_cast<gui_modules::Fx13Segment*>(&c) != nullptr)
        return false;
    const bool control = dynamic_cast<juce::Button*>(&c) != nullptr ||
                         dynamic_cast<juce::Slider*>(&c) != nullptr ||
                         dynamic_cast<gui_modules::FxPushButton*>(&c) != nullptr;
    bool clicks = false, childClicks = false;
    c.getInterceptsMouseClicks(clicks, childClicks);
    return control && clicks;
}

// Each clickable control of `top`, with the page whose captions name it (the nearest captioned
// component above it).
inline void collectControls(juce::Component& c, gui_models::CaptionedPage* captionedBy,
                            std::vector<std::pair<juce::Component*, gui_models::CaptionedPage*>>& found)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible()) continue;
        auto* own = dynamic_cast<gui_models::CaptionedPage*>(child);
        if (isClickableControl(*child)) found.emplace_back(child, captionedBy);
        collectControls(*child, own != nullptr ? own : captionedBy, found);
    }
}

inline juce::String textOf(const Caption& c)
{
    return c.text.trim().toUpperCase();
}

// Whether `text` is what a position of `p` reads (ON or OFF for a switch without texts of its own):
// a name that says where a control stands, not what it does.
inline bool isPositionOf(ncl::Cpar& p, const juce::String& text)
{
    if (p.textTable() == nullptr && p.longTable() == nullptr)
        return p.steps() <= 2 && (text == "ON" || text == "OFF");
    for (int pos = 0; pos < p.steps(); ++pos)
        if (juce::String::fromUTF8(p.getEnum(pos, false)).trim().toUpperCase() == text) return true;
    return false;
}

inline std::string describe(const juce::Component& c)
{
    return c.getBounds().toString().toStdString();
}

// The labels on show in `c`, with their places on the screen: some controls write their name in a
// label of their own or the page's (the ZRV3 screen's controls and faders, an encoder).
inline void collectLabels(juce::Component& c,
                          std::vector<std::pair<juce::Rectangle<int>, juce::String>>& found)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isShowing()) continue;
        if (auto* label = dynamic_cast<juce::Label*>(child);
            label != nullptr && label->getText().trim().isNotEmpty())
            found.emplace_back(label->getScreenBounds(), label->getText().trim().toUpperCase());
        collectLabels(*child, found);
    }
}

// Whether a switch's picture shows a slide switch (its lever goes left and right), as the pictures
// are drawn: a face well wider than high.
inline bool slidesSideways(const gui_modules::FxButton& b)
{
    const float w = float(b.vertical ? b.strip.getWidth() : b.strip.getWidth() / 2);
    const float h = float(b.vertical ? b.strip.getHeight() / 2 : b.strip.getHeight());
    const float rim = std::max(1.0f, std::min(w, h) * 0.08f);
    return w - 2 * rim > 1.3f * (h - 2 * rim);
}

inline void collectRadios(juce::Component& c, std::vector<juce::Component*>& found)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible()) continue;
        if (dynamic_cast<gui_modules::FxRadioButton*>(child) != nullptr) found.push_back(child);
        collectRadios(*child, found);
    }
}

// Visits `page` as it is, then at each other position of every selector it keeps for itself (its
// section tabs, bands and layers), and leaves it as it was; `pump` lets the page follow.
inline void eachView(juce::Component& page, const std::function<void()>& pump,
                     const std::function<void(const std::string&)>& visit)
{
    visit("as it opens");
    std::vector<juce::Component*> radios;
    collectRadios(page, radios);
    std::set<ncl::Cpar*> selectors;
    for (auto* radio : radios)
        if (ncl::Cpar* p = pageWidgetParam(*radio); p != nullptr && p->parent == nullptr) selectors.insert(p);
    for (ncl::Cpar* p : selectors)
    {
        const int first = p->getPos();
        for (int pos = 0; pos < p->steps(); ++pos)
        {
            if (pos == first) continue;
            p->setPos(pos);
            pump();
            visit("at position " + std::to_string(pos) + " of its own selector");
        }
        p->setPos(first);
        pump();
    }
}

// What position `pos` of a two-way parameter reads: its own text, else ON or OFF.
inline juce::String positionText(ncl::Cpar& p, int pos)
{
    if (p.textTable() == nullptr && p.longTable() == nullptr) return pos != 0 ? "ON" : "OFF";
    return juce::String::fromUTF8(p.getEnum(pos, false)).trim().toUpperCase();
}

// The lamps on show in `c` that light for one position of a two-way parameter, each with the page
// whose captions write that parameter's positions.
inline void collectLamps(juce::Component& c, gui_models::CaptionedPage* captionedBy,
                         std::vector<std::pair<gui_modules::FxButton*, gui_models::CaptionedPage*>>& found)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isShowing()) continue;
        auto* own = dynamic_cast<gui_models::CaptionedPage*>(child);
        auto* lamp = dynamic_cast<gui_modules::FxButton*>(child);
        ncl::Cpar* p = lamp != nullptr ? pageWidgetParam(*lamp) : nullptr;
        if (p != nullptr && !lamp->clickEnabled && p->steps() == 2 && captionedBy != nullptr)
            found.emplace_back(lamp, captionedBy);
        collectLamps(*child, own != nullptr ? own : captionedBy, found);
    }
}

// How far off a position word a lamp may stand and still read as lit for it.
constexpr int lampReach = 48;

// A lamp by a switch's position words reads as lit for the one nearest it: the faults where that is
// the word of the position it is dark at. Whether it is lit is read from its drawing, as the user
// sees it.
inline void lampFaults(juce::Component& top, std::vector<std::string>& faults)
{
    static const auto lampPictures = lampframes::lampPictures();
    std::vector<std::pair<gui_modules::FxButton*, gui_models::CaptionedPage*>> lamps;
    collectLamps(top, dynamic_cast<gui_models::CaptionedPage*>(&top), lamps);
    for (const auto& [lamp, page] : lamps)
    {
        const juce::Image strip = lamp->strip;
        const auto picture = std::find_if(lampPictures.begin(), lampPictures.end(),
                                          [&strip](const auto& l)
                                          { return gui_modules::Pictures::get(l.first.c_str()) == strip; });
        auto* pageComponent = dynamic_cast<juce::Component*>(page);
        if (picture == lampPictures.end() || pageComponent == nullptr) continue;
        ncl::Cpar& p = *pageWidgetParam(*lamp);
        const bool lit = lampframes::frameShown(*lamp) == picture->second;
        const int now = p.getPos() != 0 ? 1 : 0;
        const int litAt = lit ? now : 1 - now;
        const auto drawn =
            pageComponent->getLocalArea(lamp->getParentComponent(), gui_models::drawnArea(*lamp));
        const auto centre = drawn.getCentre();
        const Caption* nearest = nullptr;
        for (const auto& c : page->pageCaptions().captions())
        {
            const auto* value = dynamic_cast<const gui_modules::BoundValue*>(c.control);
            if (c.role != Caption::Role::position || value == nullptr || value->boundParam() != &p) continue;
            if (nearest == nullptr ||
                c.box.getCentre().getDistanceFrom(centre) < nearest->box.getCentre().getDistanceFrom(centre))
                nearest = &c;
        }
        if (nearest == nullptr) continue;
        const int gap =
            std::max({0, drawn.getX() - nearest->box.getRight(), nearest->box.getX() - drawn.getRight(),
                      drawn.getY() - nearest->box.getBottom(), nearest->box.getY() - drawn.getBottom()});
        if (gap > lampReach) continue;
        const juce::String word = textOf(*nearest);
        if (word == positionText(p, 1 - litAt) && word != positionText(p, litAt))
            faults.push_back("the lamp at " + describe(*lamp) + ", lit at " +
                             positionText(p, litAt).toStdString() + ", stands by " + word.toStdString());
    }
}

// How far off its knob a name may stand and still read as the knob's.
constexpr int nameReach = 8;

// The faults a user meets reading `top` and the pages inside it; each names the control or text.
inline std::vector<std::string> nameFaults(juce::Component& top)
{
    std::vector<std::string> faults;
    std::vector<std::pair<juce::Component*, gui_models::CaptionedPage*>> controls;
    auto* topCaptions = dynamic_cast<gui_models::CaptionedPage*>(&top);
    collectControls(top, topCaptions, controls);

    std::vector<std::pair<juce::Rectangle<int>, juce::String>> labels;
    collectLabels(top, labels);

    std::map<std::string, std::vector<juce::Component*>> byName;
    for (const auto& entry : controls)
    {
        juce::Component* const control = entry.first;
        gui_models::CaptionedPage* const page = entry.second;
        // A label that shows the name of the control's parameter by it names it.
        ncl::Cpar* param = pageWidgetParam(*control);
        if (param != nullptr)
        {
            const juce::String name = gui_models::nameOf(*param).trim().toUpperCase();
            const auto near = control->getScreenBounds().expanded(24);
            const auto labelled =
                std::find_if(labels.begin(), labels.end(),
                             [&](const auto& l) { return l.second == name && l.first.intersects(near); });
            if (name.isNotEmpty() && labelled != labels.end())
            {
                byName[name.toStdString()].push_back(control);
                continue;
            }
        }
        if (page == nullptr)
        {
            faults.push_back("nothing names the control at " + describe(*control));
            continue;
        }
        const auto& captions = page->pageCaptions().captions();
        auto* radio = dynamic_cast<gui_modules::FxRadioButton*>(control);
        std::vector<const Caption*> names, positions;
        for (const auto& c : captions)
            if (c.control == control)
            {
                if (c.role == Caption::Role::name) names.push_back(&c);
                if (c.role == Caption::Role::position) positions.push_back(&c);
            }
        // A selector is named by the position it chooses.
        const auto& own = radio != nullptr ? positions : names;
        if (own.empty())
        {
            // A click area that draws nothing, laid over a control of the page, reads by that
            // control's name.
            const bool over =
                dynamic_cast<gui_modules::jButton*>(control) != nullptr &&
                std::any_of(captions.begin(), captions.end(),
                            [&](const Caption& c)
                            {
                                return c.control != nullptr && c.control != control &&
                                       c.control->getParentComponent() == control->getParentComponent() &&
                                       c.control->getBounds().contains(control->getBounds().getCentre());
                            });
            if (over) continue;
            faults.push_back("nothing names the control at " + describe(*control));
            continue;
        }
        for (const Caption* c : own)
        {
            byName[textOf(*c).toStdString()].push_back(control);
            if (radio != nullptr && (textOf(*c) == "ON" || textOf(*c) == "OFF"))
                faults.push_back("the selector at " + describe(*control) + " is named " +
                                 c->text.toStdString());
            if (radio == nullptr && param != nullptr && isPositionOf(*param, textOf(*c)))
                faults.push_back("the control at " + describe(*control) + " is named only by its position " +
                                 c->text.toStdString());
        }
        // A knob's name stands by its picture, or by the value written under it at rest; a knob that
        // sits on another is named by the outer one's side. (A slider's cap, a picture without
        // frames, may carry its name off its long travel.)
        if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(control); knob != nullptr && knob->frames > 0)
        {
            const auto by = [](gui_modules::FxRotary& k)
            {
                auto area = gui_models::drawnArea(k);
                if (k.valueAlwaysShown) area = area.getUnion(k.valueBand() + k.getPosition());
                return area;
            };
            auto near = by(*knob);
            for (auto* sibling : control->getParentComponent()->getChildren())
                if (auto* outer = dynamic_cast<gui_modules::FxRotary*>(sibling);
                    outer != nullptr && outer != knob && outer->isVisible() &&
                    outer->getBounds().contains(knob->getBounds()))
                    near = near.getUnion(by(*outer));
            for (const Caption* c : own)
            {
                const int gapX =
                    std::max({0, near.getX() - c->box.getRight(), c->box.getX() - near.getRight()});
                const int gapY =
                    std::max({0, near.getY() - c->box.getBottom(), c->box.getY() - near.getBottom()});
                if (std::max(gapX, gapY) > nameReach)
                    faults.push_back("the name " + c->text.toStdString() + " stands " +
                                     std::to_string(std::max(gapX, gapY)) + " px off the knob at " +
                                     describe(*control));
            }
        }
        // A switch's two positions lie at the two ends its lever goes to, about the art it shows.
        auto* button = dynamic_cast<gui_modules::FxButton*>(control);
        if (button != nullptr && radio == nullptr && positions.size() == 2)
        {
            const auto centre = gui_models::drawnArea(*control).getCentre();
            const auto a = positions[0]->box.getCentre(), b = positions[1]->box.getCentre();
            const bool sideways = slidesSideways(*button);
            const bool apart =
                sideways ? (a.x - centre.x) * (b.x - centre.x) < 0 : (a.y - centre.y) * (b.y - centre.y) < 0;
            if (!apart)
                faults.push_back(
                    "the positions " + positions[0]->text.toStdString() + " and " +
                    positions[1]->text.toStdString() + " of the switch at " + describe(*control) +
                    (sideways ? " are not left and right of it" : " are not above and below it"));
        }
    }
    // Two controls may share a name only where they set one parameter alike: a fader and the pointer
    // on its scale. Two switches of one parameter switch it from opposite ends, and keys that step a
    // value step it each their own way.
    for (const auto& [name, shown] : byName)
    {
        bool alike = true;
        for (auto* c : shown)
            alike = alike && pageWidgetParam(*c) != nullptr &&
                    pageWidgetParam(*c) == pageWidgetParam(*shown[0]) &&
                    dynamic_cast<juce::Button*>(c) == nullptr &&
                    dynamic_cast<gui_modules::FxPushButton*>(c) == nullptr;
        if (shown.size() < 2 || alike) continue;
        std::string where;
        for (auto* c : shown) where += " " + describe(*c);
        faults.push_back("controls share the name " + name + ":" + where);
    }

    // A switch's position on one line with another text and closer to it than the height of their
    // letters reads as one text with it.
    std::vector<gui_models::CaptionedPage*> pages{topCaptions};
    for (auto& entry : controls)
        if (std::find(pages.begin(), pages.end(), entry.second) == pages.end()) pages.push_back(entry.second);
    for (auto* page : pages)
    {
        if (page == nullptr) continue;
        const auto& captions = page->pageCaptions().captions();
        for (size_t i = 0; i < captions.size(); ++i)
            for (size_t j = i + 1; j < captions.size(); ++j)
            {
                const Caption &a = captions[i], &b = captions[j];
                using R = Caption::Role;
                if (a.role != R::position && b.role != R::position) continue;
                const int overlap =
                    std::min(a.box.getBottom(), b.box.getBottom()) - std::max(a.box.getY(), b.box.getY());
                const int lower = std::min(a.box.getHeight(), b.box.getHeight());
                if (overlap * 2 < lower) continue;
                const int gapX =
                    std::max(a.box.getX(), b.box.getX()) - std::min(a.box.getRight(), b.box.getRight());
                if (gapX < lower)
                    faults.push_back("\"" + a.text.toStdString() + "\" and \"" + b.text.toStdString() +
                                     "\" read as one at " + a.box.toString().toStdString());
            }
    }
    lampFaults(top, faults);
    return faults;
}

} // namespace pagenamerules
