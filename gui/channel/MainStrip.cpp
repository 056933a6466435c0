/*
 * Shows and edits what the selected strip sends to one main bus. The constructor attaches
 * listeners to the main's own colour, name and icon, which stay the same whatever strip is
 * selected. followStrip() attaches the fader, the two buttons and their listeners to the send,
 * again for each strip it is given. Callbacks then refresh only the part concerned, with
 * recolour() deriving the fader's colours from the send's ON and PRE.
 */
#include "gui/channel/MainStrip.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"

namespace
{
// The ON and PRE listeners share sendId, since a change of either has the same effect: the fader
// is coloured again.
enum
{
    colourId,
    nameId,
    iconId,
    sendId
};

} // namespace

// Starts on strip 0, so that recolour() and getStrip() have a strip before the first
// followStrip(). The main with this index must already exist, as its nodes are read here.
MainStrip::MainStrip(int width, int height, int mainIndex)
    : n(mainIndex), strip(CaudioEngine::stripAt(0)), colourListener(this, nullptr, colourId),
      nameListener(this, nullptr, nameId), iconListener(this, nullptr, iconId),
      onListener(this, nullptr, sendId), preListener(this, nullptr, sendId)
{
    setName("MainStrip");
    ae::Cchannel* m = main();
    colourListener.reassign(m->actCol);
    nameListener.assign(m->actName);
    iconListener.reassign(m->actIcon);

    // Read once: later name changes go to the name label below, not to this title.
    title = std::make_unique<gui_modules::TextLabel>(width, 16, 14.0f, col_greyscale[0],
                                                     juce::String::fromUTF8(m->shownName()),
                                                     juce::Justification::centred);
    name = std::make_unique<gui_modules::TextLabel>(width, 16, 12.0f, col_greyscale[8], "16",
                                                    juce::Justification::centred);
    pre = std::make_unique<gui_modules::TxtButton>(width - 8, 28, nullptr, "PRE", "",
                                                   gui_modules::TxtButton::Fill::filled);
    pre->onColor = col_fixcol[8];
    level = std::make_unique<gui_modules::Fader>(width, 224, gui_modules::FaderStyle::besideScale, nullptr,
                                                 false, true);
    level->leftMargin = 26;
    level->rightMargin = 26;
    level->backColour = col_greyscale[2];
    on = std::make_unique<gui_modules::TxtButton>(width, 28, nullptr, "ON", "OFF",
                                                  gui_modules::TxtButton::Fill::filled);
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{title.get(), name.get(), pre.get(), level.get(), on.get()})
        addAndMakeVisible(c);
    setSize(width, height);
}

// Detaches the listeners while the object is still whole, so no callback can meet destroyed
// widgets.
MainStrip::~MainStrip()
{
    for (ncl::Clistener* l : {&colourListener, &nameListener, &iconListener, &onListener, &preListener})
        l->reassign(nullptr);
}

ae::Cchannel* MainStrip::main() const
{
    return AE->mains[n];
}

// A null strip and a strip without this send are treated alike: everything is unbound and the
// component hides.
void MainStrip::followStrip(ae::Cchannel* s)
{
    ae::Cchmain* send = s != nullptr ? s->mains[n] : nullptr;
    level->setParam(send != nullptr ? send->lvl : nullptr);
    on->setParam(send != nullptr ? send->on : nullptr);
    pre->setParam(send != nullptr ? send->pre : nullptr);
    onListener.reassign(send != nullptr ? send->on : nullptr);
    preListener.reassign(send != nullptr ? send->pre : nullptr);
    if (send == nullptr)
    {
        setVisible(false);
        return;
    }
    // Set before recolour(), which reads the send through it. While hidden, the last strip that
    // had a send stays here.
    strip = s;
    // The clamp keeps the index within 0..17; a position of 20 would take entry 17.
    colour = cc_chcolors[juce::jlimit(0, 17, main()->actCol->getPos())];
    recolour();
    setVisible(true);
    repaint();
}

// A send that is off gets greys whatever its PRE says; one that is on is filled with one colour
// for PRE and another for post.
void MainStrip::recolour()
{
    const ae::Cchmain* send = strip->mains[n];
    if (send == nullptr) return;
    const bool sendOn = send->on->getPos() > 0;
    level->boxColour = sendOn ? col_greyscale[8] : col_greyscale[5];
    if (!sendOn)
        level->fillColour = col_greyscale[4];
    else
        level->fillColour = send->pre->getPos() > 0 ? col_fixcol[12] : col_fixcol[14];
    level->repaint();
}

void MainStrip::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case colourId:
        colour = cc_chcolors[juce::jlimit(0, 17, main()->actCol->getPos())];
        repaint();
        break;
    case nameId:
        name->setText(juce::String::fromUTF8(main()->actName->textCopy().c_str()),
                      juce::dontSendNotification);
        break;
    // paint() reads the icon number itself, so a repaint is enough.
    case iconId:
        repaint();
        break;
    default:
        recolour();
        break;
    }
}

void MainStrip::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(getWidth()), 16.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 40, getWidth(), 76);
    // Icon 0 means none, and the grey field stays empty.
    if (const int icon = main()->actIcon->getPos(); icon != 0)
        drawChnIconM_W(g, 6, 40, icon, col_greyscale[5]);
}

void MainStrip::resized()
{
    layout::apply({
        {"title", *title, {0, 0}},
        {"name", *name, {0, 20}},
        {"pre", *pre, {4, 86}},
        {"level", *level, {0, 120}},
        {"on", *on, {0, 352}},
    });
}
