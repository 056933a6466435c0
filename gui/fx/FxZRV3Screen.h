#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace ncl
{
class Cpar;
}
class FxZRV3Rotary;

// One tab's page of the ZRV3 parameter screen: its drawn controls in two rows. On the ER tab the
// size and position controls hide for reflection types that do not use them.
class FxZRV3Page : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int maxControls = 13;
    static constexpr int erTab = 1;

    FxZRV3Page(int w, int h, int tab);
    ~FxZRV3Page() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The controls of a tab, the parameter slot of each, and how each is drawn.
    static int controlCount(int tab);
    static int slotOf(int tab, int j);
    static int typeOf(int tab, int j);
    // Whether ER TYPE `type` hides ER SIZE, and ER POS; an index past the list hides both.
    static bool sizeHidden(int type);
    static bool positionHidden(int type);

    const int tab;
    std::vector<std::unique_ptr<FxZRV3Rotary>> rotaries;

private:
    ncl::Clistener erTypeListener{this, nullptr, 0};
};

// A tab of the screen: a rounded label, lit while the screen's tab parameter selects it.
class FxZRV3TabButton : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    FxZRV3TabButton(int w, int h, int index, ncl::Cpar* tab);
    ~FxZRV3TabButton() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    const int index;
    bool lit = false;
    gui_modules::TextLabel label;

private:
    void showLit();

    ncl::Cpar* const tab;
    ncl::Clistener listener;
};

// The upper part of the ZRV3 page: four tabs down the left and the page of the selected one.
// Which page shows is the ZRV3 page's choice.
class FxZRV3Screen : public juce::Component
{
public:
    static constexpr int tabs = 4;
    static constexpr int tabWidth = 124;

    FxZRV3Screen(int w, int h, ncl::Cpar* tab);
    ~FxZRV3Screen() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params);
    void resized() override;
    void paint(juce::Graphics& g) override;

    std::array<std::unique_ptr<FxZRV3Page>, tabs> pages;
    std::array<std::unique_ptr<FxZRV3TabButton>, tabs> tabButtons;
};
