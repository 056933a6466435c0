/*
 * Shows one output with the source routed to it, and selects that output for editing when clicked.
 * setOutput binds the tile to an output; from then on two listeners, one on the output and one on
 * its current source, lead into refresh, which sets up the labels and the meter. The coloured bar,
 * the icon and the veil of an unavailable output are drawn in paint, which looks the source up
 * again.
 */
#include "gui/routing/OutputBoxSmall.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/SourceText.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"

namespace
{
juce::Colour halved(uint32_t argb, bool available)
{
    const juce::Colour c(argb);
    return available ? c : c.withMultipliedBrightness(0.5f);
}
} // namespace

OutputBoxSmall::OutputBoxSmall(int number)
    : boxNumber(number), nameLabel(56, 13, 11.0f, col_greyscale[0], "NAME", juce::Justification::centred),
      numberLabel(48, 20, 18.0f, col_greyscale[6], "00", juce::Justification::centredRight),
      connectorLabel(48, 16, 12.0f, sourcetext::monoColour, "CONNECTOR", juce::Justification::centred),
      meter(20, 6, gui_modules::Meter::Type::leds10, gui_modules::Meter::Source::routerOutput,
            gui_modules::Meter::Orientation::horizontal),
      outputListener(this, nullptr, outputId), sourceListener(this, nullptr, sourceId)
{
    addChildComponent(nameLabel);
    addAndMakeVisible(numberLabel);
    addChildComponent(connectorLabel);
    addChildComponent(meter);
    // The button covers the whole tile, so the labels and the meter leave the mouse to it.
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&nameLabel, &numberLabel, &connectorLabel, &meter})
        c->setInterceptsMouseClicks(false, false);
    button.addListener(this);
    addAndMakeVisible(button);
    setSize(56, 56);
}

OutputBoxSmall::~OutputBoxSmall() = default;

void OutputBoxSmall::resized()
{
    layout::apply({
        {"name", nameLabel, {0, 0}},
        {"connector", connectorLabel, {4, 40}},
        {"meter", meter, {getWidth() - 23, 17}},
        {"click area", button, {0, 0, 56, 56}},
    });
}

void OutputBoxSmall::setOutput(int number)
{
    output = AE != nullptr ? AE->io->output(number) : nullptr;
    if (output == nullptr) return;
    // Read once per binding; later refreshes and repaints use this copy until setOutput is called
    // again.
    available = output->available.load();
    numberLabel.setText(juce::String(output->grpIndex + 1), juce::dontSendNotification);
    numberLabel.setVisible(available);
    outputListener.assign(output);
    meter.index = number;
    meter.side = false;
    // Refreshing as the output, not as the source, also attaches the source listener and decides
    // whether the meter shows.
    refresh(outputId);
}

ae::Csource* OutputBoxSmall::routed() const
{
    // The lookup goes through the output's current source id on each call, so no source pointer is
    // kept that a new routing could leave outdated.
    if (output == nullptr || output->sourceId == nullptr || AE == nullptr) return nullptr;
    return AE->io->source(output->sourceId->getPos());
}

void OutputBoxSmall::listener_callback(int id, ncl::Cnode*)
{
    refresh(id);
}

void OutputBoxSmall::refresh(int id)
{
    if (output == nullptr) return;
    ae::Csource* s = routed();
    // Only a change of the output can bring in another source, so the source listener moves here.
    // A change within the source itself arrives with sourceId and leaves the listener where it is.
    if (id == outputId)
    {
        sourceListener.reassign(s);
        meter.setVisible(available && s != nullptr && s->id != 0);
    }
    // A source in group 0 counts as unrouted, just like no source at all: only the number remains,
    // and paint draws the unassigned connector for it.
    if (s == nullptr || s->grp == 0)
    {
        nameLabel.setVisible(false);
        connectorLabel.setVisible(false);
        // Alone in an unrouted tile, the number stands higher.
        layout::apply({{"number", numberLabel, {4, 18}}});
        numberLabel.setJustificationType(juce::Justification::centred);
        numberLabel.setColour(juce::Label::textColourId, halved(col_greyscale[6], available));
        repaint();
        return;
    }
    const int mode = s->mode != nullptr ? s->mode->getPos() : 0;
    connectorLabel.setText(sourcetext::outputConnector(*s), juce::dontSendNotification);
    // Only an internal source with a nonzero mode gets colour mode 1. An external source stays at
    // 0 whatever its mode is.
    const int colourMode = s->internal && mode != 0 ? 1 : 0;
    connectorLabel.setColour(juce::Label::textColourId,
                             juce::Colour(sourcetext::modeColour(colourMode, available)));
    layout::apply({{"number", numberLabel, {4, 22}}});
    numberLabel.setJustificationType(juce::Justification::centredRight);
    numberLabel.setColour(juce::Label::textColourId, halved(col_greyscale[8], available));
    connectorLabel.setVisible(true);
    nameLabel.setText(juce::String::fromUTF8(s->name != nullptr ? s->name->getString(false) : ""),
                      juce::dontSendNotification);
    nameLabel.setVisible(true);
    repaint();
}

void OutputBoxSmall::buttonClicked(juce::Button*)
{
    const int group = viewState().outputEdit.outgroup->getPos();
    if (group < 0 || group >= ae::Cio::numOutputGroups) return;
    // Turns the position in the group into a number over all groups: box 3 in a group whose offset
    // is 16 gives 3 - 1 + 16 = 18.
    const int number = boxNumber - 1 + ae::Cio::outpoffs[group];
    // A click on the output already being edited changes no value, so the listeners are told
    // explicitly. OutputEdit relies on this to take the shown group as the edited one and bring
    // its selector back.
    if (number == viewState().outputEdit.outidx->getPos())
        viewState().outputEdit.outidx->notify();
    else
        viewState().outputEdit.outidx->setPos(number);
}

void OutputBoxSmall::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[3]));
    const ae::Csource* s = routed();
    if (s != nullptr && s->grp > 0)
    {
        g.setColour(juce::Colour(chColor(s->col != nullptr ? s->col->getPos() : 0)));
        g.fillRect(0, 0, w, 14);
        const int icon = s->icon != nullptr ? s->icon->getPos() : 0;
        if (icon != 0 && available) drawChnIconS_W(g, 2, 14, icon, col_greyscale[8]);
    }
    else if (output != nullptr)
    {
        g.setColour(juce::Colour(col_greyscale[4]));
        g.fillRect(0, 0, w, 14);
        const auto image = gui_modules::Pictures::get("connectorUnassignedX32Y32_png");
        g.drawImage(image, 4, 4, 16, 16, 0, 0, image.getWidth(), image.getHeight());
    }
    // Comes last so that the half-transparent veil dims the bar and picture drawn above. Child
    // components paint after this, so the labels are not veiled; their colours are halved in
    // refresh instead.
    if (!available)
    {
        g.setColour(juce::Colour(col_greyscale[1]).withAlpha(0.5f));
        g.fillRect(0, 0, w, h);
        g.setColour(juce::Colour(sourcetext::naColour));
        g.setFont(fonts::plain(16.0f));
        g.drawText("n/a", 0, h / 2 - 10, w, 20, juce::Justification::centred, false);
    }
}
