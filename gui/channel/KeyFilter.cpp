/*
 * Edits the filter in front of the gate's or the compressor's side chain, for whichever strip is
 * selected. The constructor builds the widgets on strip 0's parameters, registers what each should
 * follow with bind(), and then calls followSelection(). A new strip, filter type or display step
 * ends up in listener_callback(), which places the graphs again and hands the encoders their
 * parameters. No side chain pointer is kept: sideChain() looks it up from the selection at each
 * use.
 */
#include "gui/channel/KeyFilter.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

namespace
{
// Both graphs share this left edge and width; only their vertical placement changes with the
// display step.
constexpr int graphX = 4, graphW = 840;

// Filter graph (y, height) and analyser (y, height) per analyser display step; 0 height: hidden.
constexpr int layouts[6][4] = {{56, 364, 0, 0},     {147, 273, 56, 91},  {177, 242, 56, 121},
                               {238, 182, 56, 182}, {56, 364, 283, 136}, {56, 364, 147, 273}};

// Gives the widgets parameters to start from. The constructor reads through the result, so strip 0
// and its side chains must exist before a page is built.
ae::Cdynsidechain* firstGateSideChain()
{
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    return first != nullptr ? first->gatesc : nullptr;
}
} // namespace

// isGate is declared before title in the class and so is initialised first, which the choice of
// "GATE" or "COMP" relies on.
KeyFilter::KeyFilter(int width, int height, bool gatePage_)
    : isGate(gatePage_),
      title(80, 44, 24.0f, col_greyscale[8], isGate ? "GATE" : "COMP", juce::Justification::centred),
      heading(120, 44, 24.0f, col_fixcol[13], "KEY FILTER", juce::Justification::centred)
{
    ae::Cdynsidechain* first = firstGateSideChain();
    ae::Cchannel* firstStrip = CaudioEngine::stripAt(0);
    ae::Cdynsidechain* ownKind = isGate ? first : firstStrip->dynsc;

    addAndMakeVisible(title);
    using gui_modules::Encoder;
    using gui_modules::IconButton;
    using gui_modules::MultiButton;
    using gui_modules::TxtButton;
    closeButton = std::make_unique<IconButton>(96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"),
                                               "CLOSE", IconButton::Style::nameLeftIconRight,
                                               colours::lightGrey, col_greyscale[8], colours::midGrey);
    closeButton->addListener(this);
    addAndMakeVisible(*closeButton);
    addAndMakeVisible(heading);
    analyser =
        std::make_unique<gui_modules::RtaGraph>(graphW, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol);
    // Added without being shown, because layOut() decides from the display step whether the
    // analyser is visible.
    addChildComponent(*analyser);
    // The graph and both encoders start on the gate's side chain even on the COMP page; the
    // binding below and setEncoders() replace it with this page's own kind.
    graph = std::make_unique<gui_modules::ScEqGraph>(graphW, 364, first,
                                                     gui_modules::ScEqGraph::Curve::keyFilter);
    graph->caption.setText("FREQ", juce::dontSendNotification);
    addAndMakeVisible(*graph);
    scale = std::make_unique<gui_modules::EqScale>(856, 18, 8);
    addAndMakeVisible(*scale);

    keySolo = std::make_unique<TxtButton>(96, 36, ownKind->solo, "KEY SOLO", juce::String(),
                                          TxtButton::Fill::outlined);
    keySolo->onColor = colours::lemon;
    keySolo->offColor = col_greyscale[5];
    addAndMakeVisible(*keySolo);
    filterType =
        std::make_unique<MultiButton>(120, 36, gui_modules::Pictures::get("listboxX4Y16_png"), "FILTER TYPE",
                                      MultiButton::Strip::shown, MultiButton::ValueSize::small);
    filterType->backColor = col_greyscale[1];
    filterType->captionColor = col_fixcol[13];
    filterType->setParam(ownKind->type, nullptr);
    filterType->addListener(this);
    addAndMakeVisible(*filterType);
    freqEncoder = std::make_unique<Encoder>(120, 36, Encoder::Style::dot, first->f);
    freqEncoder->indicatorColour = col_fixcol[14];
    addAndMakeVisible(*freqEncoder);
    qEncoder = std::make_unique<Encoder>(120, 36, Encoder::Style::inverseWidth, first->q);
    qEncoder->indicatorColour = col_fixcol[13];
    addAndMakeVisible(*qEncoder);

    // One lookup serves both the type button and typeListener, so the button's value and the
    // page's reaction to it refer to the same parameter.
    const auto type = [this](ae::Cchannel& s) -> ncl::Cnode*
    {
        ae::Cdynsidechain* sc = sideChainOf(s);
        return sc != nullptr ? sc->type : nullptr;
    };
    bind(typeListener, type);
    bind(*filterType, type);
    bind(*keySolo,
         [this](ae::Cchannel& s) -> ncl::Cnode*
         {
             ae::Cdynsidechain* sc = sideChainOf(s);
             return sc != nullptr ? sc->solo : nullptr;
         });
    // The graph follows the whole side chain node rather than one parameter, as it draws from
    // several of them.
    bind(*graph, [this](ae::Cchannel& s) -> ncl::Cnode* { return sideChainOf(s); });
    // The display step is a global setting and not part of a strip, so it is attached directly and
    // stays attached when the selection moves.
    displayListener.reassign(CE->cfg->rta->eqdisp);
    followSelection();
    // setSize() leads to resized(), which dereferences the widgets, so it has to come after they
    // are created.
    setSize(width, height);
}

ae::Cdynsidechain* KeyFilter::sideChainOf(ae::Cchannel& strip) const
{
    return isGate ? strip.gatesc : strip.dynsc;
}

ae::Cdynsidechain* KeyFilter::sideChain() const
{
    ae::Cchannel* strip = selectedStrip();
    return strip != nullptr ? sideChainOf(*strip) : nullptr;
}

// A new strip takes the same path as a new filter type. The argument can be ignored because
// listener_callback() asks for the selected strip itself.
void KeyFilter::stripChanged(ae::Cchannel*)
{
    listener_callback(typeId, nullptr);
}

// Handles both listener ids alike, since type and display step each affect what is laid out or
// shown.
void KeyFilter::listener_callback(int, ncl::Cnode*)
{
    ae::Cdynsidechain* sc = sideChain();
    // The page is switched only while a key filter page is showing, so a callback that arrives
    // under another page does not move the user away from it. The encoders are unbound in either
    // case.
    if (sc == nullptr)
    {
        // Nothing to edit here: back to the page that opened this one.
        if (pages::showing(Page::gateKey))
            pages::open(Page::gate);
        else if (pages::showing(Page::dynamicsKey))
            pages::open(Page::dynamics);
        setEncoders();
        return;
    }
    layOut();
    repaint();
    setEncoders();
}

// The filter graph and the analyser are missing from this table because their bounds depend on the
// display step; layOut() sets them.
void KeyFilter::resized()
{
    layout::apply({
        {"title", title, {344, 6}},
        {"close", *closeButton, {888, 10}},
        {"heading", heading, {424, 6}},
        {"scale", *scale, {0, 420}},
        {"key solo", *keySolo, {892, 372}},
        {"filter type", *filterType, {880, 64}},
        {"frequency", *freqEncoder, {880, 210}},
        {"q", *qEncoder, {880, 156}},
    });
}

// Takes one row of layouts. Step 1 puts the analyser at 56 with height 91 and the curve right
// below at 147; step 4 keeps the curve at full height, 56 to 420, with the analyser inside it from
// 283 to 419.
void KeyFilter::layOut()
{
    const int step = CE->cfg->rta->eqdisp->getPos();
    // The table has six rows, so a step outside 0..5 leaves the previous layout standing.
    if (step < 0 || step > 5) return;
    const int* l = layouts[step];
    // The analyser, where the display shows one, lies under or over the filter curve.
    layout::apply({{"graph", *graph, {graphX, l[0], graphW, l[1]}, layout::Overlap::group3}});
    if (l[3] > 0)
        layout::apply({{"analyser", *analyser, {graphX, l[2], graphW, l[3]}, layout::Overlap::group3}});
    analyser->setVisible(l[3] > 0);
}

void KeyFilter::setEncoders()
{
    // Without a side chain the type cannot be read either, so the Q encoder keeps its last
    // visibility.
    ae::Cdynsidechain* sc = sideChain();
    if (sc == nullptr)
    {
        freqEncoder->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
        qEncoder->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
        return;
    }
    freqEncoder->setParam(sc->f, gui_modules::Encoder::Style::keep, false, nullptr);
    qEncoder->setParam(sc->q, gui_modules::Encoder::Style::keep, false, nullptr);
    // Only band-pass and notch have a Q.
    qEncoder->setVisible(sc->type->getPos() > 2);
}

void KeyFilter::buttonClicked(juce::Button* b)
{
    if (b == closeButton.get())
        pages::open(isGate ? Page::gate : Page::dynamics);
    else if (b == filterType.get())
    {
        // Looked up at the click, so the list edits the strip selected now.
        ae::Cdynsidechain* sc = sideChain();
        if (sc == nullptr) return;
        // The call-out box takes ownership of the list and the call returns at once. With no
        // parent component the box goes on the desktop, which is why the button's bounds are given
        // in screen coordinates.
        juce::CallOutBox::launchAsynchronously(
            std::make_unique<gui_modules::VexoListBox>(140, 40, 0, sc->type, 0, 0), b->getScreenBounds(),
            nullptr);
    }
}

void KeyFilter::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 6, getWidth() - 2, 44);
    g.fillRect(852, 56, 176, 378);
}
