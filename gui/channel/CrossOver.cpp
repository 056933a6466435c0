/*
 * Edits the crossover in front of the selected strip's compressor. The declared bindings move the
 * mode, solo, graph and type listener with the strip, while refresh handles what depends on
 * values: where the analyser and graph lie, which encoders show, and whether the page can stay
 * open at all. It runs on a new strip, a new crossover type and a new analyser display setting.
 */
#include "gui/channel/CrossOver.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/EqPageParts.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/dynamics_eq/ae_compxover.h"

using gui_modules::Pictures;

namespace
{
// Aux strips have a crossover node but no crossover page.
ae::Ccompxover* crossoverOf(ae::Cchannel& s)
{
    return s.kind != ae::AUX ? s.dynxo : nullptr;
}
} // namespace

CrossOver::CrossOver(int width, int height)
    : compTitle(80, 44, 24.0f, col_greyscale[8], "COMP", juce::Justification::centred),
      xoverTitle(80, 44, 24.0f, col_fixcol[14], "XOVER", juce::Justification::centred),
      close(96, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE",
            gui_modules::IconButton::Style::nameLeftIconRight, col_greyscale[8], col_greyscale[2],
            col_greyscale[6]),
      rta(840, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol),
      graph(840, 364, nullptr, gui_modules::ScEqGraph::Curve::crossover), scale(856, 18, 8),
      mode(120, 36, Pictures::get("listboxX4Y16_png"), "XOVER MODE", gui_modules::MultiButton::Strip::shown,
           gui_modules::MultiButton::ValueSize::small),
      depth(120, 36, gui_modules::Encoder::Style::barFromLeft, nullptr),
      freq(120, 36, gui_modules::Encoder::Style::dot, nullptr),
      q(120, 36, gui_modules::Encoder::Style::inverseWidth, nullptr),
      solo(96, 36, nullptr, "XOVER SOLO", {}, gui_modules::TxtButton::Fill::outlined)
{
    setName("CrossOver");
    rta.setInterceptsMouseClicks(false, false);
    graph.caption.setText("FREQ", juce::dontSendNotification);
    mode.stripColor = col_greyscale[1];
    depth.indicatorColour = col_greyscale[8];
    freq.indicatorColour = col_fixcol[14];
    q.indicatorColour = col_fixcol[13];
    solo.onColor = colours::lemon;

    addAndMakeVisible(compTitle);
    addAndMakeVisible(xoverTitle);
    addAndMakeVisible(close);
    // Starts hidden, as refresh decides whether the analyser shows.
    addChildComponent(rta);
    addAndMakeVisible(graph);
    addAndMakeVisible(scale);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&mode, &depth, &freq, &q, &solo})
        addAndMakeVisible(*c);
    close.addListener(this);
    mode.addListener(this);

    using stripbind::nodeOf;
    // The type is bound twice: the button shows it, and the listener runs refresh, because the
    // type decides which encoders are visible.
    bind(typeListener, nodeOf<crossoverOf, &ae::Ccompxover::type>);
    bind(mode, nodeOf<crossoverOf, &ae::Ccompxover::type>);
    bind(solo, nodeOf<crossoverOf, &ae::Ccompxover::solo>);
    bind(graph, [](ae::Cchannel& s) -> ncl::Cnode* { return crossoverOf(s); });
    // The display setting belongs to the console's configuration, not to a strip, so this listener
    // is assigned once and is not among the bindings.
    displayListener.assign(CE->cfg->rta->eqdisp);
    // Has to come after the bindings are declared, since it puts each of them on the current
    // strip. It also reaches refresh through stripChanged, which gives the graph and the analyser
    // their first places.
    followSelection();
    setSize(width, height);
}

ae::Ccompxover* CrossOver::crossover() const
{
    ae::Cchannel* s = selectedStrip();
    return s != nullptr ? crossoverOf(*s) : nullptr;
}

void CrossOver::stripChanged(ae::Cchannel*)
{
    refresh();
}

void CrossOver::listener_callback(int, ncl::Cnode*)
{
    refresh();
}

// Without a crossover the page gives way to the dynamics page; with one, it places the analyser
// and the graph for the current display setting. The encoders are set in both cases, so that none
// keeps a parameter of the previous strip.
void CrossOver::refresh()
{
    ae::Ccompxover* xo = crossover();
    if (xo == nullptr)
    {
        // The page follows the selection while hidden too, so it may switch pages only when it is
        // the one showing; otherwise selecting an aux strip would pull the user away from another
        // page.
        if (pages::showing(Page::crossover)) pages::open(Page::dynamics);
    }
    else
    {
        const eqpage::AnalyserPlace place = eqpage::analyserPlace(CE->cfg->rta->eqdisp->getPos());
        // The analyser lies under or over the crossover curve; it takes no clicks.
        layout::apply({
            {"graph", graph, place.graph, layout::Overlap::group3},
            {"analyser", rta, place.analyser, layout::Overlap::group3},
        });
        rta.setVisible(place.analyserShown);
        repaint();
    }
    setEncoders();
}

// The encoders are not among the bindings, as their visibility hangs on the type as well as the
// strip. Type 2 shows neither depth nor q, types 3 and 4 show depth, and type 5 shows both.
void CrossOver::setEncoders()
{
    ae::Ccompxover* xo = crossover();
    if (xo == nullptr)
    {
        for (auto* e : {&depth, &freq, &q})
            e->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
        return;
    }
    const int type = xo->type->getPos();
    eqpage::showOn(freq, xo->f);
    eqpage::showOn(depth, xo->depth);
    depth.setVisible(type > 2);
    eqpage::showOn(q, xo->q);
    q.setVisible(type == 5);
}

// The crossover is looked up at the click, so the list edits the strip selected at that moment.
// The call-out box takes ownership of the list and returns at once; having no parent component, it
// needs the button's bounds in screen coordinates.
void CrossOver::buttonClicked(juce::Button* b)
{
    if (b == &close)
        pages::open(Page::dynamics);
    else if (b == &mode)
        if (ae::Ccompxover* xo = crossover())
        {
            auto list = std::make_unique<gui_modules::VexoListBox>(140, 40, 0, xo->type, 0);
            juce::CallOutBox::launchAsynchronously(std::move(list), mode.getScreenBounds(), nullptr);
        }
}

// The graph and the analyser are missing here on purpose: their places depend on the display
// setting, so refresh sets them.
void CrossOver::resized()
{
    layout::apply({
        {"comp title", compTitle, {384, 6}},
        {"crossover title", xoverTitle, {464, 6}},
        {"close", close, {888, 10}},
        {"scale", scale, {0, 420}},
        {"mode", mode, {880, 64}},
        {"depth", depth, {880, 156}},
        {"frequency", freq, {880, 210}},
        {"q", q, {880, 264}},
        {"solo", solo, {892, 372}},
    });
}

// The rectangle spans x 852 to 1028 and y 56 to 434, around the column of mode button, encoders
// and solo button that resized places.
void CrossOver::paint(juce::Graphics& g)
{
    eqpage::paintPage(g, getWidth(), {852, 56, 176, 378});
}
