/*
 * Shows the automix state of one input strip and keeps it current through listeners. setChannel is
 * the single entry: it picks the strip, moves the six listeners to their nodes, binds the group
 * switch and the weight fader to the strip's post insert, and points both meters at the strip.
 * Where there is no strip or no usable insert, it puts the field into an empty state instead.
 * After that, listener_callback refreshes just what a changed node affects, and recolour works out
 * whether the channel really takes part in the automix.
 */
#include "gui/channel/AmixField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"

namespace
{
// The ids by which listener_callback tells its listeners apart. The insert's on switch and the
// automix's X and Y switches share amixStateId, as a change of each calls for the same recolour.
enum
{
    amixColourId,
    amixNameId,
    amixIconId,
    amixStateId
};

const char* const groupTexts[] = {"X", "Y", nullptr};

ae::Cautomix* automix()
{
    return AE->cfg->amix;
}
} // namespace

// The listeners start on no node and the widgets on no parameter; the closing setChannel connects
// them. The order matters: setSize leads to resized, which dereferences the widgets, and
// setChannel writes to them, so both come after the widgets are made.
AmixField::AmixField(int w, int h, int, ae::Cchannel* strip)
    : colour(col_greyscale[5]), colourListener(this, nullptr, amixColourId),
      nameListener(this, nullptr, amixNameId), iconListener(this, nullptr, amixIconId),
      onListener(this, nullptr, amixStateId), xListener(this, nullptr, amixStateId),
      yListener(this, nullptr, amixStateId)
{
    setName("AmixField");
    number = std::make_unique<gui_modules::TextLabel>(60, 16, 12.0f, col_greyscale[0], "",
                                                      juce::Justification::centred);
    name = std::make_unique<gui_modules::TextLabel>(60, 16, 12.0f, col_greyscale[8], "",
                                                    juce::Justification::centred);
    group = std::make_unique<gui_modules::MultiSwitch>(20, 32, gui_modules::MultiSwitch::Layout::stacked2,
                                                       nullptr, groupTexts, false);
    group->setColors(col_fixcol[14], col_fixcol[13], 1, 1, 1);
    gain = std::make_unique<gui_modules::Meter>(8, 36, gui_modules::Meter::Type::leds11,
                                                gui_modules::Meter::Source::stripOutput,
                                                gui_modules::Meter::Orientation::vertical);
    automixGain = std::make_unique<gui_modules::Meter>(8, 34, gui_modules::Meter::Type::barFromTop,
                                                       gui_modules::Meter::Source::automixGain,
                                                       gui_modules::Meter::Orientation::vertical);
    automixGain->onColour = col_fixcol[15];
    // The fader takes the height left below the upper panel: with h = 400 it is 272 high and,
    // placed at y 126, ends at 398. paint sizes the lower panel by the same 128, so change the two
    // together.
    weight = std::make_unique<gui_modules::Fader>(60, h - 128, gui_modules::FaderStyle::centred, nullptr,
                                                  false, true);
    weight->fillColour = col_fixcol[14];
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             number.get(), name.get(), group.get(), gain.get(), automixGain.get(), weight.get()})
        addAndMakeVisible(c);
    // The switch only shows the group; the insert's mode is changed on the insert page.
    group->setInterceptsMouseClicks(false, false);
    setSize(w, h);
    setChannel(strip != nullptr ? strip->stripPos : -1);
}

// Takes the listeners off their nodes while the widgets that listener_callback writes to still
// exist.
AmixField::~AmixField()
{
    for (ncl::Clistener* l :
         {&colourListener, &nameListener, &iconListener, &onListener, &xListener, &yListener})
        l->reassign(nullptr);
}

// A strip counts only if it has a post insert with a mode node; otherwise the field is emptied as
// for a negative c. So while channel is set, its postins and mode were found present, and recolour
// relies on that when it reads them.
void AmixField::setChannel(int c)
{
    channel = c >= 0 ? CaudioEngine::stripAt(c) : nullptr;
    ae::Cinsert* ins = channel != nullptr ? channel->postins : nullptr;
    if (ins == nullptr || ins->mode == nullptr)
    {
        // Clearing channel also covers a strip that exists but lacks the insert. listener_callback
        // then returns early, recolour takes the grey look and paint leaves out the icon and the
        // frame.
        channel = nullptr;
        for (ncl::Clistener* l :
             {&colourListener, &nameListener, &iconListener, &onListener, &xListener, &yListener})
            l->reassign(nullptr);
        weight->setParam(nullptr);
        gain->index = -1;
        automixGain->index = -1;
        colour = col_greyscale[5];
        icon = 0;
        name->setText("", juce::dontSendNotification);
        number->setText("NONE", juce::dontSendNotification);
        recolour();
        repaint();
        return;
    }
    colourListener.reassign(channel->actCol);
    nameListener.reassign(channel->actName);
    iconListener.reassign(channel->actIcon);
    onListener.reassign(ins->on);
    // X and Y belong to the one automix, not to the strip, so every field listens to the same two
    // nodes.
    xListener.reassign(automix()->x);
    yListener.reassign(automix()->y);
    // The limit keeps the lookup within entries 0 to 17: a colour value of 20 would read entry 17.
    // The colour and icon are cached here because paint draws from the members, not from the
    // nodes.
    colour = cc_chcolors[juce::jlimit(0, 17, channel->actCol->getPos())];
    icon = channel->actIcon->getPos();
    number->setText(juce::String::fromUTF8(channel->shownName()), juce::dontSendNotification);
    name->setText(juce::String::fromUTF8(channel->actName->textCopy().c_str()), juce::dontSendNotification);
    group->setParam(ins->mode);
    weight->setParam(ins->w);
    gain->index = channel->stripPos;
    automixGain->index = channel->stripPos;
    recolour();
    repaint();
}

// Reads the value afresh from the strip rather than from the node passed in. The colour and the
// icon are painted by the field itself and need a repaint; the name lives in its own label. The
// default branch serves amixStateId.
void AmixField::listener_callback(int id, ncl::Cnode*)
{
    if (channel == nullptr) return;
    switch (id)
    {
    case amixColourId:
        colour = cc_chcolors[juce::jlimit(0, 17, channel->actCol->getPos())];
        repaint();
        break;
    case amixNameId:
        name->setText(juce::String::fromUTF8(channel->actName->textCopy().c_str()),
                      juce::dontSendNotification);
        break;
    case amixIconId:
        icon = channel->actIcon->getPos();
        repaint();
        break;
    default:
        recolour();
        break;
    }
}

// The channel is active when its insert is on and the automix group named by its mode is on too.
// With mode 2 and Y on, the fader fills with col_fixcol[13]; with mode 2 and only X on, it stays
// grey. Mode 0 belongs to neither group and is never active.
void AmixField::recolour()
{
    const ae::Cinsert* ins = channel != nullptr ? channel->postins : nullptr;
    const bool on = ins != nullptr && ins->on->getPos() > 0;
    const int mode = ins != nullptr ? ins->mode->getPos() : 0;
    const bool active =
        on && ((mode == 1 && automix()->x->getPos() > 0) || (mode == 2 && automix()->y->getPos() > 0));
    if (active)
    {
        weight->fillColour = mode == 1 ? col_fixcol[14] : col_fixcol[13];
        weight->backColour = col_greyscale[8];
        group->setColors(col_fixcol[14], col_fixcol[13], 1, 1, 1);
    }
    else
    {
        weight->fillColour = col_greyscale[4];
        weight->backColour = col_greyscale[5];
        group->setColors(col_greyscale[4], col_greyscale[4], 1, 1, 1);
    }
    weight->repaint();
}

// Draws what lies behind the child widgets: the two panels, the colour band under the number
// label, and the icon. The selection is read at paint time and the field has no listener on it, so
// the frame follows with the next repaint.
void AmixField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 2, 64, 116);
    g.fillRect(2, 126, 64, getHeight() - 128);
    g.setColour(juce::Colour(colour));
    g.fillRect(2, 2, 64, 16);
    if (channel != nullptr)
    {
        drawChnIconS_W(g, 16, 18, icon, col_greyscale[8]);
        if (CE->selidx->getPos() == channel->stripPos)
        {
            g.setColour(juce::Colour(col_fixcol[16]));
            g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(2.0f), 2.0f, 4.0f);
        }
    }
    automixGain->repaint();
}

void AmixField::resized()
{
    layout::apply({
        {"number", *number, {2, 2}},
        {"name", *name, {2, 50}},
        {"group", *group, {8, 80}},
        {"gain", *gain, {38, 80}},
        {"automix gain", *automixGain, {48, 80}},
        {"weight", *weight, {2, 126}},
    });
}
