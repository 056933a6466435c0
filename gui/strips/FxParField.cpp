/*
 * Draws a three-band label for an effect parameter and keeps its top band in step with the strip
 * that hosts the effect unit. setFxPar fills in the parameter, unit and model texts, works out the
 * hosting strip and hands it to setChannel. That points two listeners at the strip's name and
 * colour nodes, whose changes arrive in listener_callback. paint draws only the backgrounds, since
 * the texts are child labels lying on top.
 */
#include "gui/strips/FxParField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripLabel.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/fx/ae_fx.h"

namespace
{

juce::String parameterName(const ncl::Cpar* par)
{
    return juce::String::fromUTF8(par->shownName());
}

} // namespace

FxParField::FxParField(int w, int h, ncl::Cpar*)
    : nameListener(this, nullptr, 0), colListener(this, nullptr, 1),
      channelLabel(w, 16, 16.0f, col_greyscale[0], "", juce::Justification::centred),
      unitLabel(13, 16, 12.0f, col_greyscale[0], "", juce::Justification::centred),
      modelLabel(w - 12, 16, 12.0f, col_greyscale[6], "", juce::Justification::centred),
      parLabel(w, 16, 16.0f, col_greyscale[6], "", juce::Justification::centred)
{
    addAndMakeVisible(channelLabel);
    addAndMakeVisible(unitLabel);
    addAndMakeVisible(modelLabel);
    addAndMakeVisible(parLabel);
    setSize(w, h);
}

FxParField::~FxParField() = default;

void FxParField::resized()
{
    layout::apply({
        {"channel", channelLabel, {0, 0}},
        {"unit", unitLabel, {0, 16}},
        {"model", modelLabel, {12, 16}},
        {"parameter", parLabel, {0, getHeight() - 16}},
    });
}

// The unit counts from 0 and is shown from 1. A null parameter still goes through setChannel(-1),
// so both listeners are reassigned to null before the field is hidden.
void FxParField::setFxPar(ncl::Cpar* par, int unit)
{
    if (par == nullptr)
    {
        setChannel(-1);
        setVisible(false);
        return;
    }
    parLabel.setText(parameterName(par), juce::dontSendNotification);
    unitLabel.setText(juce::String(unit + 1), juce::dontSendNotification);
    ae::Cfxunit* u = strips::fxUnit(unit);
    // Model position 0 counts as no model, just like a missing unit, and both show a dash.
    const bool withModel = u != nullptr && u->mdl->getPos() != 0;
    modelLabel.setText(withModel ? juce::String::fromUTF8(u->mdl->getString(false)) : juce::String("-"),
                       juce::dontSendNotification);
    // a_chn is 0 for no host, otherwise the strip index plus 1, while a_pos counts from 0. With
    // a_chn at 5 and a_pos at 1, insertPos becomes 2 and setChannel gets 4; with a_chn at 0 they
    // are 0 and -1, which shows NONE.
    const int c = u != nullptr ? u->a_chn->getPos() : 0;
    insertPos = c != 0 ? u->a_pos->getPos() + 1 : 0;
    setChannel(c - 1);
    setVisible(true);
}

void FxParField::setChannel(int s)
{
    if (CaudioEngine::stripAt(s) == nullptr)
    {
        nameListener.reassign(nullptr);
        colListener.reassign(nullptr);
        colour = col_greyscale[5];
        channelLabel.setText("NONE", juce::dontSendNotification);
        repaint();
        return;
    }
    // The strip must be stored before the two direct calls below, because listener_callback reads
    // it and ignores its node argument. The calls fill in name and colour at once rather than at
    // the next change.
    strip = s;
    const ae::Cchannel* ch = CaudioEngine::stripAt(s);
    nameListener.reassign(ch->actName);
    colListener.reassign(ch->actCol);
    listener_callback(0, nullptr);
    listener_callback(1, nullptr);
}

void FxParField::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0)
    {
        // A strip with an empty name shows its short label instead.
        const juce::String name = strip_label::shownName(strip);
        channelLabel.setText(name.isNotEmpty() ? name : strip_label::shortLabel(strip),
                             juce::dontSendNotification);
    }
    else if (id == 1)
    {
        colour = strip_label::colour(strip);
    }
    repaint();
}

void FxParField::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 16.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0.0f, 16.0f, w, h - 32.0f);
    g.setColour(juce::Colour(col_fixcol[20]));
    g.fillRoundedRectangle(0.0f, h - 16.0f, w, 16.0f, 2.0f);
    // The square lies behind the unit number and tells the insert position by its colour, with
    // grey for a unit that is not inserted.
    const uint32_t square = insertPos == 1   ? col_fixcol[8]
                            : insertPos == 2 ? col_fixcol[4]
                                             : col_greyscale[6];
    g.setColour(juce::Colour(square));
    g.fillRoundedRectangle(0.0f, 17.0f, 14.0f, 14.0f, 2.0f);
}
