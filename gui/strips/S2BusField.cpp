/*
 * Shows a send from a source strip to a destination, with one of the two highlighted and named in
 * the title bar. setChannel only stores the source; setSend2Bus then checks the pair, picks the
 * target strip to name, moves the listeners and fills the labels. For this reason a change of
 * source has to be followed by setSend2Bus. Name and colour changes of the target arrive in
 * listener_callback, and paint draws from the stored state.
 */
#include "gui/strips/S2BusField.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripLabel.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"

namespace
{

// Destinations 0 to 27 are strips 48 to 75, so the mains at 64 to 67 are destinations 16 to 19 and
// the matrices from 68 start at destination 20. These values depend on each other and have to
// change together.
constexpr int firstDestinationStrip = 48;
constexpr int destinationCount = 28;
constexpr int firstMainStrip = 64;
constexpr int firstMatrixStrip = 68;
constexpr int firstMatrixDestination = 20;

// The source id of the strip's main input; null for strips without an input connection.
ncl::Cpar* inputId(int strip)
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    return s != nullptr && s->in != nullptr ? s->in->id[0] : nullptr;
}

// The limit of 80 matches the one in paint, where the wide layout has its own highlight.
float labelFont(int w)
{
    return w >= 80 ? 20.0f : 16.0f;
}

} // namespace

S2BusField::S2BusField(int w, int h, int sourceStrip)
    : colListener(this, nullptr, 0), nameListener(this, nullptr, 1), idListener(this, nullptr, 2),
      nameLabel(w - 4, 16, 16.0f, col_greyscale[0], "", juce::Justification::centred),
      sourceLabel(w / 2 - 6, 24, labelFont(w), col_greyscale[5], "", juce::Justification::centred),
      destinationLabel(w / 2 - 4, 24, labelFont(w), col_greyscale[5], "", juce::Justification::centred)
{
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(sourceLabel);
    addAndMakeVisible(destinationLabel);
    setSize(w, h);
    // The source has to be set first, because setSend2Bus works from it.
    setChannel(sourceStrip);
    // The fader-layer editor's send-destination choice starts at its first entry.
    setSend2Bus(0, true);
}

S2BusField::~S2BusField() = default;

void S2BusField::resized()
{
    layout::apply({
        {"name", nameLabel, {2, 0}},
        {"source", sourceLabel, {0, 20}},
        {"destination", destinationLabel, {getWidth() / 2, 20}},
    });
}

// An index without a strip is stored as -1, which setSend2Bus shows as a plain S.
void S2BusField::setChannel(int s)
{
    source = CaudioEngine::stripAt(s) != nullptr ? s : -1;
    target = source;
}

void S2BusField::setSend2Bus(int d, bool style)
{
    // Anything outside the 28 destinations stands for the selected one.
    if (d >= destinationCount) d = -1;
    const int s = source;
    // A main can feed only matrices and a matrix feeds nothing here. Source 65 with destination 22
    // is valid, but with 5 or with the selected one (-1) it is not, and source 70 never is.
    if ((s >= firstMainStrip && s < firstMatrixStrip && d < firstMatrixDestination) || s >= firstMatrixStrip)
    {
        target = s;
        valid = false;
        destinationStyle = false;
    }
    else
    {
        valid = true;
        destinationStyle = style;
        // With the destination style but no destination there is no strip to show.
        target = !style ? s : d >= 0 ? d + firstDestinationStrip : -1;
    }

    const ae::Cchannel* t = CaudioEngine::stripAt(target);
    colListener.reassign(t != nullptr ? t->actCol : nullptr);
    nameListener.reassign(t != nullptr ? t->actName : nullptr);
    // The input listener follows the source even when the destination is named, because the
    // dimming in paint depends on the source's input.
    idListener.reassign(inputId(s));

    if (t != nullptr)
    {
        colour = strip_label::colour(target);
        nameLabel.setText(strip_label::shownName(target), juce::dontSendNotification);
    }
    else
    {
        // Without a target strip the title shows SELECTED or, if a destination is given, that
        // destination's name, on a neutral grey.
        colour = colours::lightGrey;
        nameLabel.setText(d < 0 ? juce::String("SELECTED")
                                : strip_label::shownName(d + firstDestinationStrip),
                          juce::dontSendNotification);
    }

    sourceLabel.setText(s >= 0 ? strip_label::shortLabel(s) : juce::String("S"), juce::dontSendNotification);
    if (d >= 0)
        destinationLabel.setText(strip_label::shortLabel(d + firstDestinationStrip),
                                 juce::dontSendNotification);

    nameLabel.setVisible(valid);
    sourceLabel.setVisible(valid);
    destinationLabel.setVisible(valid);
    // The highlighted side gets black text to stand out from the coloured box that paint draws
    // behind it.
    sourceLabel.setColour(juce::Label::textColourId,
                          juce::Colour(destinationStyle ? colours::midGrey : colours::black));
    destinationLabel.setColour(juce::Label::textColourId,
                               juce::Colour(destinationStyle ? colours::black : colours::midGrey));
    repaint();
}

void S2BusField::listener_callback(int id, ncl::Cnode*)
{
    // Without a target the title keeps the substitute text and colour from setSend2Bus.
    if (target < 0) return;
    switch (id)
    {
    case 0:
        colour = strip_label::colour(target);
        repaint();
        break;
    case 1:
        nameLabel.setText(strip_label::shownName(target), juce::dontSendNotification);
        break;
    case 2:
        // The connection state is not stored; paint reads it again from the source's input.
        repaint();
        break;
    default:
        break;
    }
}

void S2BusField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(valid ? colour : colours::panelGrey));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 16.0f, 2.0f);
    g.setColour(juce::Colour(colours::unlitGrey));
    g.fillRect(0, 16, w, h - 16);

    // The labels are hidden for an invalid pair, so the notice has the whole field to itself.
    if (!valid)
    {
        g.setColour(juce::Colour(colours::dimGrey));
        g.setFont(fonts::plain(16.0f));
        g.drawText("n/a", 0, 2, w, h - 2, juce::Justification::centred);
        return;
    }

    g.setColour(juce::Colour(colours::midGrey));
    const juce::Image arrow = gui_modules::Pictures::get("triRight_png");
    // The last argument makes JUCE use the picture's alpha channel as a mask for the current
    // colour, so the arrow comes out in the grey set above.
    g.drawImage(arrow, w / 2 - 9, 27, 10, 10, 0, 0, arrow.getWidth(), arrow.getHeight(), true);

    g.setColour(juce::Colour(colour));
    // The box goes behind the highlighted label. At width 80 the destination box spans x 41 to 77;
    // at width 64 it fills the right half from 32 to 62.
    if (destinationStyle && w >= 80)
        g.fillRoundedRectangle(static_cast<float>(w - 39), 22.0f, 36.0f, 19.0f, 2.0f);
    else if (destinationStyle)
        g.fillRoundedRectangle(static_cast<float>(w / 2), 22.0f, static_cast<float>(w / 2 - 2), 19.0f, 2.0f);
    else
        g.fillRoundedRectangle(1.0f, 22.0f, 32.0f, 19.0f, 2.0f);

    // A source with nothing connected to its input is dimmed.
    const ncl::Cpar* id = inputId(source);
    if (id != nullptr && id->getPos() == 0)
    {
        g.setColour(juce::Colours::black.withAlpha(0.75f));
        g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 16.0f, 2.0f);
    }
}
