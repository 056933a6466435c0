#include "gui/fx/FxPitchFix.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/dynamics_eq/dspmath_rate.h"
#include "model/fx/ae_fx.h"

#include <cmath>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace pitchfix_parts
{
const char* const pfKeyPictures[FxPitchFix::keys] = {
    "PFkey01CX48Y37H96_png",   "PFkey02CDbX48Y37H96_png", "PFkey03DX48Y37H96_png",
    "PFkey04DEbX48Y37H96_png", "PFkey05EX48Y37H96_png",   "PFkey06FX48Y37H96_png",
    "PFkey07FGbX48Y37H96_png", "PFkey08GX48Y37H96_png",   "PFkey09GAbX48Y37H96_png",
    "PFkey10AX48Y37H96_png",   "PFkey11ABbX48Y37H96_png", "PFkey12BX48Y37H96_png"};

bool pfIsBlackKey(int k)
{
    return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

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

FxPitchFix::FxPitchFix()
    : FxModelBase(pageHeight, true), background(Pictures::get("PitchFixRGB_png")),
      keyMarker(Pictures::get("PFkeyDetectedX48Y37_png"))
{
    const juce::Image knob = Pictures::get("PitchFix_KnobBIGX67Y67H134_png");
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i] = std::make_unique<gui_modules::FxRotary>(160, 160, knob, 65, nullptr, 0, 0);
        addAndMakeVisible(*knobs[i]);
        bind([this, i](ncl::Cpar* p) { bindPageWidget(*knobs[i], p); }, static_cast<int>(i));
    }
    for (int k = 0; k < keys; ++k)
    {
        auto& b = keyButtons[static_cast<size_t>(k)];
        b = std::make_unique<gui_modules::FxButton>(
            96, 74, Pictures::get(pfKeyPictures[k]), gui_modules::FxButton::Frames::offThenOn,
            gui_modules::FxButton::Role::key, gui_modules::FxButton::Strip::sideBySide);
        addAndMakeVisible(*b);
        bind([&b](ncl::Cpar* p) { bindPageWidget(*b, p); }, 3 + k);
    }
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

juce::Point<int> FxPitchFix::keyAt(int k)
{
    return {92 * k - 6, pfIsBlackKey(k) ? 259 : 265};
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
    layout::apply({
        {"speed", *knobs[0], {105, 50}},
        {"amount", *knobs[1], {468, 50}},
        {"A4", *knobs[2], {829, 50}},
        {"speed label", *labels[0], {202, 218}},
        {"amount label", *labels[1], {566, 218}},
        {"A4 label", *labels[2], {922, 218}},
    });
    // Neighbouring keys share their edges, as on a keyboard.
    for (int k = 0; k < keys; ++k)
        layout::apply({{"key",
                        *keyButtons[static_cast<size_t>(k)],
                        {keyAt(k).x, keyAt(k).y},
                        layout::Overlap::group1}});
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
    g.drawImageAt(background, 0, 0);
    if (detectedKey != fxlaws::noKey) g.drawImageAt(keyMarker, keyAt(detectedKey).x, 199);
    g.setColour(juce::Colour(col_fixcol[16]));
    pfStrokeArc(g, 0, needles.detected);
    g.setColour(juce::Colour(col_fixcol[17]));
    pfStrokeArc(g, std::min(needles.detected, needles.corrected),
                std::max(needles.detected, needles.corrected));
}
