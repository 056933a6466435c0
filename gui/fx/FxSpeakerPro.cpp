#include "gui/fx/FxSpeakerPro.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/online_state.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxPageParts.h"
#include "gui/fx/FxSpeakerLaws.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"
#include "gui/widgets/VexoListBox.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace speakerpro_parts
{
const char* const spkBigKnob = "DynamicEqualizerKnob2_65X28Y28H56_png";
const char* const spkSmallKnob = "DynamicEqualizerKnob1_65X20Y20H40_png";
const char* const spkSwitch = "DynamicEqualizerSwitch1_2X32Y32H64_png";
constexpr int spkLabelBelow = 4, spkLabelRaised = -8;
constexpr int spkLedHeight = 6, spkLadderTop = 79, spkLadderHeight = 186, spkLowestLedY = 259;
const char* const spkTabPictures[3] = {"SpeakerManager_FILTERX43Y19H96_png",
                                       "SpeakerManager_DEQX43Y19H96_png",
                                       "SpeakerManager_LIMITERX43Y19H96_png"};
const char* const spkFilterPictures[6] = {
    "SpeakerManager_DynEQ_flatX40Y40H80_png",  "SpeakerManager_DynEQ_bpX40Y40H80_png",
    "SpeakerManager_DynEQ_lp6dbX40Y40H80_png", "SpeakerManager_DynEQ_lp12dbX40Y40H80_png",
    "SpeakerManager_DynEQ_hp6dbX40Y40H80_png", "SpeakerManager_DynEQ_hp12dbX40Y40H80_png"};
constexpr int spkNoSlot = -2;

std::unique_ptr<gui_modules::TextLabel> spkTypeLabel()
{
    return std::make_unique<gui_modules::TextLabel>(60, 26, 12.0f, col_greyscale[6], "",
                                                    juce::Justification::centred);
}
} // namespace speakerpro_parts
using namespace speakerpro_parts;

FxSpeakerPro::FxSpeakerPro()
    : FxModelBase(pageHeight, true),
      hpFreq(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      tiltGain(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      lpFreq(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      phase(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      distance(fxparts::knob(108, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      position(fxparts::knob(108, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      tiltFreq(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      invert(fxparts::toggle(64, 48, "SpeakerManager_INVERTX40Y40H80_png", gui_modules::litSecond)),
      hpTypeLabel(spkTypeLabel()), lpTypeLabel(spkTypeLabel()),
      hpTypePicker(std::make_unique<gui_modules::jButton>()),
      lpTypePicker(std::make_unique<gui_modules::jButton>()),
      deqThreshold(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      deqRatio(fxparts::knob(104, 120, spkBigKnob, 0, spkLabelRaised)),
      deqAttack(fxparts::knob(80, 96, spkSmallKnob, spkLabelBelow)),
      deqRelease(fxparts::knob(80, 96, spkSmallKnob, spkLabelBelow)),
      deqGain(fxparts::knob(80, 96, spkSmallKnob, spkLabelBelow)),
      deqFreq(fxparts::knob(80, 96, spkSmallKnob, spkLabelBelow)),
      deqQ(fxparts::knob(80, 96, spkSmallKnob, spkLabelBelow)),
      deqMode(fxparts::toggle(64, 48, spkSwitch, gui_modules::litFirst)),
      deqOn(fxparts::toggle(64, 48, "SpeakerManager_OFFONX40Y40H80_png", gui_modules::litSecond)),
      graph(std::make_unique<gui_modules::DynEqGraph>(408, 220)),
      limThreshold(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      limRelease(fxparts::knob(104, 120, spkBigKnob, spkLabelBelow, spkLabelRaised)),
      thresholdMarker(std::make_unique<gui_modules::TextLabel>(28, 28, 24.0f, col_greyscale[6], ">",
                                                               juce::Justification::centred)),
      limOn(fxparts::toggle(64, 48, spkSwitch, gui_modules::litFirst)),
      limRms(fxparts::toggle(64, 48, spkSwitch, gui_modules::litFirst)),
      background(Pictures::get("SpeakerManager_MAINRGB_png")),
      deqOverlay(Pictures::get("SpeakerManager_DEQovlRGB_png")),
      limiterOverlay(Pictures::get("SpeakerManager_LIMITERovlRGB_png")),
      greenLed(Pictures::get("SpeakerManagerLED_gn_png")), redLed(Pictures::get("SpeakerManagerLED_rd_png")),
      sectionPar(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, sections - 1))
{
    sectionPar->setPos(filter);
    for (int s = 0; s < sections; ++s)
    {
        auto& t = tabs[static_cast<size_t>(s)];
        t = fxparts::selector(96, 48, s, spkTabPictures[s]);
        t->setParam(sectionPar.get());
        addAndMakeVisible(*t);
    }
    place(*hpFreq, hpf, filter);
    place(*tiltGain, tiltg, filter);
    place(*lpFreq, lpf, filter);
    place(*phase, phaseSlot, filter);
    place(*distance, dist, filter);
    place(*position, pos, filter);
    place(*tiltFreq, tiltf, filter);
    place(*invert, invertSlot, filter);
    place(*hpTypeLabel, spkNoSlot, filter);
    place(*lpTypeLabel, spkNoSlot, filter);
    place(*hpTypePicker, spkNoSlot, filter);
    place(*lpTypePicker, spkNoSlot, filter);
    place(*deqThreshold, deqthr, dynamicEq);
    place(*deqRatio, deqratio, dynamicEq);
    place(*deqAttack, deqatt, dynamicEq);
    place(*deqRelease, deqrel, dynamicEq);
    place(*deqGain, deqg, dynamicEq);
    place(*deqFreq, deqf, dynamicEq);
    place(*deqQ, deqq, dynamicEq);
    place(*deqMode, deqmode, dynamicEq);
    place(*deqOn, dyneq, dynamicEq);
    for (int f = 0; f < 6; ++f)
    {
        deqFilters[static_cast<size_t>(f)] = fxparts::selector(64, 48, f, spkFilterPictures[f]);
        place(*deqFilters[static_cast<size_t>(f)], deqfilt, dynamicEq);
    }
    graph->grid = true;
    addAndMakeVisible(*graph);
    place(*limThreshold, limthr, limiter);
    place(*thresholdMarker, spkNoSlot, limiter);
    place(*limRelease, limrel, limiter);
    place(*limOn, lim, limiter);
    place(*limRms, limrms, limiter);
    hpTypePicker->addListener(this);
    lpTypePicker->addListener(this);
    sectionListener.reassign(sectionPar.get());
    resized();
}

FxSpeakerPro::~FxSpeakerPro()
{
    for (ncl::Clistener* l :
         {&unitListener, &sectionListener, &hpTypeListener, &lpTypeListener, &thresholdListener})
        l->reassign(nullptr);
    for (auto& t : tabs) t->setParam(nullptr);
}

void FxSpeakerPro::place(juce::Component& c, int slot, int s)
{
    members.push_back({&c, slot, s});
    addChildComponent(c);
    c.setVisible(s == section());
}

int FxSpeakerPro::section() const
{
    return sectionPar->getPos();
}

juce::Rectangle<int> FxSpeakerPro::ladderArea(int ladder)
{
    static constexpr int x[ladders] = {296, 421, 546};
    return {x[ladder], spkLadderTop, 24, spkLadderHeight};
}

void FxSpeakerPro::resized()
{
    using layout::Overlap;
    // The type pickers are click areas over their labels; tabs, and knobs stacked in a column, share
    // their edges.
    layout::apply({
        {"filter tab", *tabs[0], {180, 6}, Overlap::group3},
        {"dynamic EQ tab", *tabs[1], {268, 6}, Overlap::group3},
        {"limiter tab", *tabs[2], {356, 6}, Overlap::group3},
        {"high-pass frequency", *hpFreq, {45, 56}},
        {"tilt gain", *tiltGain, {153, 56}, Overlap::group1},
        {"low-pass frequency", *lpFreq, {261, 56}},
        {"phase", *phase, {369, 56}},
        {"distance", *distance, {475, 56}, Overlap::group2},
        {"position", *position, {475, 169}, Overlap::group2},
        {"tilt frequency", *tiltFreq, {153, 169}, Overlap::group1},
        {"invert", *invert, {389, 205}},
        {"high-pass type label", *hpTypeLabel, {59, 216}},
        {"low-pass type label", *lpTypeLabel, {275, 216}},
        {"high-pass type picker", *hpTypePicker, {59, 205, 80, 48}, Overlap::group1},
        {"low-pass type picker", *lpTypePicker, {275, 205, 80, 48}, Overlap::group2},
        {"threshold", *deqThreshold, {153, 169}},
        {"ratio", *deqRatio, {460, 169}},
        {"attack", *deqAttack, {56, 56}},
        {"release", *deqRelease, {144, 56}},
        {"gain", *deqGain, {320, 56}},
        {"frequency", *deqFreq, {408, 56}},
        {"Q", *deqQ, {496, 56}},
        {"mode", *deqMode, {241, 80}},
        {"dynamic EQ on", *deqOn, {64, 205}},
        {"flat", *deqFilters[0], {326, 182}, Overlap::group1},
        {"band pass", *deqFilters[1], {326, 228}, Overlap::group1},
        {"low pass 6", *deqFilters[2], {262, 182}, Overlap::group1},
        {"low pass 12", *deqFilters[3], {262, 228}, Overlap::group1},
        {"high pass 6", *deqFilters[4], {390, 182}, Overlap::group1},
        {"high pass 12", *deqFilters[5], {390, 228}, Overlap::group1},
        {"response graph", *graph, {644, 58}},
        {"limiter threshold", *limThreshold, {45, 56}, Overlap::group2},
        {"threshold marker", *thresholdMarker, {markerX, markerY}},
        {"limiter release", *limRelease, {45, 169}, Overlap::group2},
        {"limiter on", *limOn, {176, 92}},
        {"RMS", *limRms, {176, 205}},
    });
}

void FxSpeakerPro::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    unitSlots = slots;
    const int s = section();
    unitListener.reassign(slots != nullptr ? unit() : nullptr);
    for (const Member& m : members)
    {
        if (m.slot >= 0) bindPageWidget(*m.widget, bound(m.slot));
        m.widget->setVisible(m.section == s);
    }
    // A first message each: the type texts and the marker follow shortly after binding.
    hpTypeListener.assign(bound(hptype));
    lpTypeListener.assign(bound(lptype));
    thresholdListener.assign(bound(limthr));
    graph->setSpkPro(slots, unitIndex());
}

void FxSpeakerPro::moveMarker()
{
    ncl::Cpar* p = bound(limthr);
    if (section() != limiter || p == nullptr) return;
    markerY = markerTopY + fxlaws::thresholdMarkerOffset(p->value.load());
    layout::apply({{"threshold marker", *thresholdMarker, {markerX, markerY}}});
}

void FxSpeakerPro::showTypeText(gui_modules::TextLabel& label, int slot)
{
    if (ncl::Cpar* p = bound(slot)) label.setText(p->getString(false), juce::dontSendNotification);
}

void FxSpeakerPro::listener_callback(int id, ncl::Cnode* node)
{
    switch (id)
    {
    case sectionId:
        if (unitSlots != nullptr)
        {
            setParams(nullptr, unitSlots);
            repaint();
        }
        moveMarker();
        break;
    case thresholdId:
        moveMarker();
        break;
    case hpTypeId:
        showTypeText(*hpTypeLabel, hptype);
        break;
    case lpTypeId:
        showTypeText(*lpTypeLabel, lptype);
        break;
    case unitId:
        if (unitSlots != nullptr) graph->setSpkPro(unitSlots, unitIndex());
        // Online, the next meter packet redraws.
        if (!ncl::isOnline()) meterStep(isShowing() ? unit() : nullptr);
        break;
    default:
        FxModelBase::listener_callback(id, node);
        break;
    }
}

void FxSpeakerPro::buttonClicked(juce::Button* b)
{
    const int slot = b == hpTypePicker.get() ? hptype : lptype;
    ncl::Cpar* p = bound(slot);
    if (p == nullptr) return;
    juce::CallOutBox::launchAsynchronously(std::make_unique<gui_modules::VexoListBox>(320, 40, 0, p, 0),
                                           b->getScreenBounds(), nullptr);
}

void FxSpeakerPro::meterTick(ae::Cfxunit& u)
{
    meterStep(&u);
}

void FxSpeakerPro::meterStep(ae::Cfxunit* u)
{
    graph->updateCurve();
    if (section() != limiter || u == nullptr) return;
    int left = 0, right = 0;
    u->getOutLevels(&left, &right);
    const std::array<int, ladders> now{fxlaws::inputLadderCount(u->getRtnValue(2)),
                                       fxlaws::reductionLadderCount(u->getRtnValue(4)),
                                       fxlaws::outputLadderCount(left, right)};
    for (int l = 0; l < ladders; ++l)
    {
        int& shown = counts[static_cast<size_t>(l)];
        const bool changed = fxlaws::ledsDrawn(shown) != fxlaws::ledsDrawn(now[static_cast<size_t>(l)]);
        shown = now[static_cast<size_t>(l)];
        if (changed) repaint(ladderArea(l));
    }
}

void FxSpeakerPro::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
    const int s = section();
    if (s == dynamicEq) g.drawImageAt(deqOverlay, 54, 60);
    if (s != limiter) return;
    g.drawImageAt(limiterOverlay, 54, 60);
    for (int j = 0; j < fxlaws::ledsDrawn(counts[input]); ++j)
        g.drawImageAt(greenLed, ladderArea(input).getX(), spkLowestLedY - spkLedHeight * j);
    for (int k = 0; k < fxlaws::ledsDrawn(counts[reduction]); ++k)
        g.drawImageAt(redLed, ladderArea(reduction).getX(), spkLadderTop + spkLedHeight * k);
    for (int j = 0; j < fxlaws::ledsDrawn(counts[output]); ++j)
        g.drawImageAt(greenLed, ladderArea(output).getX(), spkLowestLedY - spkLedHeight * j);
}
