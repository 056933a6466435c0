/*
 * Builds the filter page and keeps it tied to the filter of the selected input channel. The
 * constructor registers one binding per widget and then follows the selection, so most widgets are
 * rebound without further code here. Strip changes arrive in stripChanged() and parameter changes
 * in listener_callback(); both end in setEncoders(), which binds the four encoders by hand.
 * guard() must pass before layOutAnalyser() or showToolType() runs, because these dereference the
 * strip and its filter untested.
 */
#include "gui/channel/FilterView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/EqPageParts.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/locals.h"

using gui_modules::Pictures;

namespace
{

// The look of the tool filter for one model: button colour and picture, the curve's label, and the
// encoder types for the two slots. A negative type2 means that the second encoder gets no
// parameter.
struct ToolLook
{
    uint32_t colour;
    const char* icon;
    const char* label;
    // Slot 2 is shown for MAX and AP2 only.
    int type1;
    int type2;
};

// Position 0 and any position without a case of its own take the default, so callers need no range
// check.
ToolLook toolLook(int type)
{
    switch (type)
    {
    case 1:
        return {col_fixcol[16], "sonicmaxX16Y16_png", "", 0, 0};
    case 2:
        return {col_fixcol[15], "allpass1X24Y24_png", "AP", 6, -1};
    case 3:
        return {col_fixcol[15], "allpass2X24Y24_png", "AP", 6, 4};
    default:
        return {col_fixcol[17], "tiltX16Y16_png", "", 2, -1};
    }
}

// Only input channels have the filter page.
ae::Cchfilter* filterOf(ae::Cchannel& s)
{
    // An input channel whose flt is null gives null too, so callers test the result and not the
    // kind of strip.
    return s.kind == ae::CH ? s.flt : nullptr;
}

gui_modules::TextLabel unitLabel()
{
    return gui_modules::TextLabel(60, 20, 14.0f, colours::midGrey, "dB/Oct", juce::Justification::centred);
}
} // namespace

FilterView::FilterView(int width, int height)
    : title(200, 36, 24.0f, col_greyscale[6], "FILTER SETUP", juce::Justification::centredLeft),
      close(112, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE",
            gui_modules::IconButton::Style::nameLeftIconRight, col_greyscale[8], col_greyscale[2],
            col_greyscale[6]),
      rta(840, 364, CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol),
      eqGraph(840, 364, nullptr, gui_modules::EqGraph::Style::editor, nullptr),
      filterGraph(840, 364, nullptr, gui_modules::FilterGraph::Handles::none), scale(856, 18, 8),
      toolFilter(128, 44, Pictures::get("listboxX4Y16_png"), "TOOL FILTER",
                 gui_modules::MultiButton::Strip::shown, gui_modules::MultiButton::ValueSize::large),
      locut(64, 64, Pictures::get("locutX16Y16_png"), "LOCUT", gui_modules::IconButton::Style::iconAboveName,
            col_fixcol[14], col_greyscale[5], col_greyscale[8]),
      lcs(40, 96, gui_modules::MultiSwitch::Layout::stacked4, nullptr, ae::Cchfilter::lcslopestrings, false),
      lcsUnit(unitLabel()), lcf(136, 36, gui_modules::Encoder::Style::dot, nullptr),
      hicut(64, 64, Pictures::get("hicutX16Y16_png"), "HICUT", gui_modules::IconButton::Style::iconAboveName,
            col_fixcol[14], col_greyscale[5], col_greyscale[8]),
      hcs(40, 48, gui_modules::MultiSwitch::Layout::stacked2, nullptr, ae::Cchfilter::hcslopestrings, false),
      hcsUnit(unitLabel()), hcf(136, 36, gui_modules::Encoder::Style::dot, nullptr),
      tool(64, 64, Pictures::get("tiltX16Y16_png"), "TOOL", gui_modules::IconButton::Style::iconAboveName,
           col_fixcol[17], col_greyscale[5], col_greyscale[8]),
      tool1(136, 36, gui_modules::Encoder::Style::barFromCentre, nullptr),
      tool2(136, 36, gui_modules::Encoder::Style::barFromLeft, nullptr),
      setup(CE->cfg->rta->eqdisp, CE->cfg->rta->eqcol, CE->cfg->rta->chflttap, false)
{
    setName("FilterView");
    // The analyser shares its area with the graphs, so presses have to pass through it to reach
    // them.
    rta.setInterceptsMouseClicks(false, false);
    toolFilter.stripColor = col_greyscale[1];
    filterGraph.setEqColor(col_fixcol[14], col_fixcol[14]);
    const char* labels[] = {"LC", "HC", "AP"};
    // The third label is only a start value: showToolType() replaces it with the text for the
    // current model, which may be empty.
    for (int i = 0; i < 3; ++i) filterGraph.setFilterText(i, labels[i]);
    eqGraph.setNumBands(0);
    lcf.indicatorColour = col_fixcol[14];
    hcf.indicatorColour = col_fixcol[14];

    addAndMakeVisible(title);
    addAndMakeVisible(close);
    // Added hidden, since layOutAnalyser() decides from the display setting whether it shows.
    addChildComponent(rta);
    addAndMakeVisible(eqGraph);
    addAndMakeVisible(filterGraph);
    addAndMakeVisible(scale);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &toolFilter, &locut, &lcs, &lcsUnit, &lcf, &hicut, &hcs, &hcsUnit, &hcf, &tool, &tool1, &tool2})
        addAndMakeVisible(*c);
    close.addListener(this);
    toolFilter.addListener(this);

    using stripbind::nodeOf;
    // The EQ curve depends on the filter as well, so a strip without one clears both graphs and
    // not just the filter's.
    bind(eqGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return filterOf(s) != nullptr ? s.eq : nullptr; });
    bind(filterGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return filterOf(s); });
    bind(locut, nodeOf<filterOf, &ae::Cchfilter::lc>);
    bind(lcs, nodeOf<filterOf, &ae::Cchfilter::lcs>);
    bind(hicut, nodeOf<filterOf, &ae::Cchfilter::hc>);
    bind(hcs, nodeOf<filterOf, &ae::Cchfilter::hcs>);
    bind(tool, nodeOf<filterOf, &ae::Cchfilter::tf>);
    bind(toolFilter, nodeOf<filterOf, &ae::Cchfilter::mdl>);
    // The same node as the button above, this time for a listener, so that a new model also
    // changes the tool button's look and the encoders.
    bind(toolTypeListener, nodeOf<filterOf, &ae::Cchfilter::mdl>);
    // These two parameters belong to CE and not to a strip, so they are attached once instead of
    // through bind().
    toolListener.reassign(CE->tool);
    displayListener.assign(CE->cfg->rta->eqdisp);
    followSelection();
    // Added after the other children, so it lies in front of them and covers the page when shown.
    addChildComponent(setup);
    setSize(width, height);
}

// True means that selectedStrip() and its flt are both non-null, which the callers rely on.
// Otherwise it leaves the page, but only if the filter page is the one showing: the view also
// hears of changes while another page is up, and going back then would take the user off that
// page.
bool FilterView::guard()
{
    ae::Cchannel* s = selectedStrip();
    if (s != nullptr && filterOf(*s) != nullptr) return true;
    if (pages::showing(Page::filter)) pages::back();
    return false;
}

void FilterView::stripChanged(ae::Cchannel*)
{
    if (guard())
    {
        layOutAnalyser();
        showToolType();
    }
    // Runs even when guard() fails, because setEncoders() is what unbinds and hides the encoders
    // of a strip without a filter.
    setEncoders();
}

void FilterView::listener_callback(int id, ncl::Cnode*)
{
    // The set-up panel follows the tool whatever strip is selected, so this case needs no guard().
    if (id == toolId)
        setup.followTool();
    else if (guard())
    {
        if (id == displayId) layOutAnalyser();
        if (id == toolTypeId) showToolType();
    }
    setEncoders();
}

// Call only after guard() has returned true. It runs again when the display setting changes, as
// that decides where the graphs and the analyser go.
void FilterView::layOutAnalyser()
{
    const eqpage::AnalyserPlace place = eqpage::analyserPlace(CE->cfg->rta->eqdisp->getPos());
    // The filter curve lies on the EQ curve, the analyser under or over both.
    layout::apply({
        {"eq graph", eqGraph, place.graph, layout::Overlap::group1},
        {"filter graph", filterGraph, place.graph, layout::Overlap::group1},
        {"analyser", rta, place.analyser, layout::Overlap::group1},
    });
    rta.setVisible(place.analyserShown);
    filterGraph.setNode(selectedStrip()->flt);
    repaint();
}

// Call only after guard() has returned true. Gives the tool button and the third curve label the
// look of the current model; the button's name is rewritten only while it is visible.
void FilterView::showToolType()
{
    ncl::Cpar* model = selectedStrip()->flt->mdl;
    const int type = model->getPos();
    if (tool.name.isVisible())
        tool.name.setText(juce::String::fromUTF8(model->getEnum(type, false)), juce::dontSendNotification);
    const ToolLook look = toolLook(type);
    tool.onColor = look.colour;
    tool.backColor = col_greyscale[5];
    tool.icon = Pictures::get(look.icon);
    tool.repaint();
    filterGraph.setFilterText(2, look.label);
}

// Binds by hand because the type of the tool encoders depends on the model, and whether the
// encoders show depends on the tool selector. It copes with a missing strip or filter, so it needs
// no guard().
void FilterView::setEncoders()
{
    ae::Cchannel* s = selectedStrip();
    ae::Cchfilter* flt = s != nullptr ? filterOf(*s) : nullptr;
    // Without a filter nothing stays on the previous strip.
    if (flt == nullptr)
        for (auto* e : {&lcf, &hcf, &tool1, &tool2}) eqpage::showOn(*e, nullptr);
    // With a filter present but another tool position than 0, the encoders are only hidden here
    // and keep their parameters.
    if (flt == nullptr || CE->tool->getPos() != 0)
    {
        for (juce::Component* c : {&lcf, &hcf, &tool1, &tool2}) c->setVisible(false);
        return;
    }
    eqpage::showOn(lcf, flt->lcf);
    eqpage::showOn(hcf, flt->hcf);
    const ToolLook look = toolLook(flt->mdl->getPos());
    tool1.setParam(flt->slot[0], look.type1, false, nullptr);
    tool1.indicatorColour = look.colour;
    // Model 3 has types 6 and 4, so both slots are bound; model 2 has 6 and -1, so this encoder
    // lets go of its parameter and must not keep the one from an earlier model.
    if (look.type2 < 0)
        tool2.setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
    else
        tool2.setParam(flt->slot[1], look.type2, false, nullptr);
    tool2.indicatorColour = look.colour;
    tool1.repaint();
    tool2.repaint();
}

void FilterView::buttonClicked(juce::Button* b)
{
    if (b == &close)
        pages::back();
    else if (b == &toolFilter && selectedStrip() != nullptr && filterOf(*selectedStrip()) != nullptr)
    {
        // The call-out box takes ownership of the list. The list is given mdl itself, so a new
        // model reaches the page through toolTypeListener and not through a result here.
        auto list = std::make_unique<gui_modules::VexoListBox>(176, 40, 0, selectedStrip()->flt->mdl, 0);
        juce::CallOutBox::launchAsynchronously(std::move(list), toolFilter.getScreenBounds(), nullptr);
    }
}

// The two graphs and the analyser are absent from this list because layOutAnalyser() places them.
void FilterView::resized()
{
    layout::apply({
        {"title", title, {360, 10}},
        {"close", close, {872, 10}},
        {"scale", scale, {0, 420}},
        {"tool filter", toolFilter, {860, 64}},
        {"low cut", locut, {872, 160}},
        {"low cut slope", lcs, {950, 112}},
        {"low cut slope unit", lcsUnit, {940, 208}},
        {"low cut frequency", lcf, {1000, 160}},
        {"high cut", hicut, {872, 236}},
        {"high cut slope", hcs, {950, 236}},
        {"high cut slope unit", hcsUnit, {940, 284}},
        {"high cut frequency", hcf, {1000, 236}},
        {"tool", tool, {872, 342}},
        {"tool first", tool1, {1000, 320}},
        {"tool second", tool2, {1000, 370}},
        {"rta settings", setup, getLocalBounds(), layout::Overlap::cover},
    });
}

void FilterView::paint(juce::Graphics& g)
{
    eqpage::paintPage(g, getWidth(), {852, 56, 296, 378});
    g.setColour(juce::Colour(col_greyscale[0]));
    // A bar as wide as the tool button and at the same x, 22 pixels above the button's top at 342;
    // move the two together.
    g.fillRect(872, 320, 64, 4);
}
