#include "gui/fx/FxPitchFix.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/dynamics_eq/dspmath_rate.h"
#include "model/fx/ae_fx.h"

#include <cmath>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace pitchfix_parts
{
constexpr const char* pfKnob = "PitchFix_KnobBIGX67Y67H134_png";

// The keys are named by their notes; the model's short names ("sw_db") are not for reading.
constexpr const char* pfNotes[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

constexpr PageRow pfKey(int k, const char* picture)
{
    return fxToggle(picture, 96, 74, litSecond, FxPitchFix::keyAt(k).x, FxPitchFix::keyAt(k).y, 3 + k,
                    pfNotes[k]);
}

// Neighbouring keys share their edges, as on a keyboard.
constexpr PageRow pfRows[] = {
    fxKnob(pfKnob, 160, 160, 65, 0, 105, 50, 0), fxKnob(pfKnob, 160, 160, 65, 0, 468, 50, 1),
    fxKnob(pfKnob, 160, 160, 65, 0, 829, 50, 2), pfKey(0, "PFkey01CX48Y37H96_png"),
    pfKey(1, "PFkey02CDbX48Y37H96_png"),         pfKey(2, "PFkey03DX48Y37H96_png"),
    pfKey(3, "PFkey04DEbX48Y37H96_png"),         pfKey(4, "PFkey05EX48Y37H96_png"),
    pfKey(5, "PFkey06FX48Y37H96_png"),           pfKey(6, "PFkey07FGbX48Y37H96_png"),
    pfKey(7, "PFkey08GX48Y37H96_png"),           pfKey(8, "PFkey09GAbX48Y37H96_png"),
    pfKey(9, "PFkey10AX48Y37H96_png"),           pfKey(10, "PFkey11ABbX48Y37H96_png"),
    pfKey(11, "PFkey12BX48Y37H96_png")};

constexpr float pfArcX = 548.0f, pfArcY = 130.0f, pfArcRadius = 77.0f, pfArcWidth = 6.0f;

void pfStrokeArc(juce::Graphics& g, int fromDegrees, int toDegrees)
{
    if (fromDegrees == toDegrees) return;
    juce::Path arc;
    arc.addCentredArc(pfArcX, pfArcY, pfArcRadius, pfArcRadius, 0.0f,
                      juce::degreesToRadians(float(fromDegrees)), juce::degreesToRadians(float(toDegrees)),
                      true);
    g.strokePath(arc, juce::PathStrokeType(pfArcWidth));
}
} // namespace pitchfix_parts
using namespace pitchfix_parts;

// The page's own code: the knobs' value labels, the detected-key marker and the pitch needles' arcs.
FxPitchFix::FxPitchFix()
    : FxTablePage("PitchFixRGB_png", pfRows, true),
      keyMarker(gui_modules::Pictures::get("PFkeyDetectedX48Y37_png"))
{
    for (auto& l : labels)
    {
        l = std::make_unique<gui_modules::TextLabel>(64, 24, 16.0f, col_fixcol[17], "",
                                                     juce::Justification::centred);
        addAndMakeVisible(*l);
    }
    resized();
}

FxPitchFix::~FxPitchFix()
{
    for (auto& t : texts) t.reassign(nullptr);
}

juce::Rectangle<int> FxPitchFix::arcArea()
{
    return {468, 50, 160, 160};
}

juce::Rectangle<int> FxPitchFix::keyArea()
{
    // The whole height of the marker, which is drawn from y 199.
    return {0, 199, pageWidth, 74};
}

void FxPitchFix::resized()
{
    FxTablePage::resized();
    layout::apply({
        {"speed label", *labels[0], {202, 218}},
        {"amount label", *labels[1], {566, 218}},
        {"A4 label", *labels[2], {922, 218}},
    });
}

void FxPitchFix::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    // A first message each: the labels and the A4 period fill in shortly after binding.
    for (size_t i = 0; i < texts.size(); ++i) texts[i].assign(bound(static_cast<int>(i)));
}

void FxPitchFix::listener_callback(int id, ncl::Cnode* node)
{
    if (id < speedTextId || id > a4TextId)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    ncl::Cpar* p = bound(id);
    if (p == nullptr) return;
    Cstr<8> s;
    p->getString(&s, false, true, false);
    labels[static_cast<size_t>(id)]->setText(s.c_str(), juce::dontSendNotification);
    if (id == a4TextId) a4Period = fxlaws::a4Period(dspmath::fs(), p->value.load());
}

void FxPitchFix::meterTick(ae::Cfxunit& unit)
{
    const fxlaws::PitchNeedles n = fxlaws::pitchNeedles(unit.getRtnValue(0), unit.getRtnValue(2), a4Period);
    if (n != needles)
    {
        needles = n;
        repaint(arcArea());
    }
    const int k = fxlaws::detectedKey(unit.getRtnValue(1), unit.getRtnValue(2));
    if (k == detectedKey) return;
    detectedKey = k;
    repaint(keyArea());
}

void FxPitchFix::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    if (detectedKey != fxlaws::noKey) g.drawImageAt(keyMarker, keyAt(detectedKey).x, 199);
    g.setColour(juce::Colour(col_fixcol[16]));
    pfStrokeArc(g, 0, needles.detected);
    g.setColour(juce::Colour(col_fixcol[17]));
    pfStrokeArc(g, std::min(needles.detected, needles.corrected),
                std::max(needles.detected, needles.corrected));
}
