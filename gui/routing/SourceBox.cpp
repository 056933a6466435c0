/*
 * Shows one input source as a tile: child labels carry the texts, and paint draws the coloured
 * panels, pictures and frame behind them. setSource picks the source, sets the visibility that
 * depends on its kind and then calls refresh, which also runs whenever the source notifies its
 * listener. refresh caches the mode and phantom state for paint. The clip state is not notified
 * but polled on a tick, and both signals arrive in listener_callback, where the listener id tells
 * them apart.
 */
#include "gui/routing/SourceBox.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/SourceText.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

namespace
{
using gui_modules::TextLabel;

constexpr auto centred = juce::Justification::centred;

} // namespace

// The source listener starts unbound and is attached by setSource. The tick listener is bound here
// once, so a tile built while CE is null never polls its clip state.
SourceBox::SourceBox(int id, bool add)
    : nameLabel(104, 24, 18.0f, col_greyscale[0], "NAME", centred, false),
      pairLabel(44, 38, 24.0f, col_greyscale[7], "00", juce::Justification::centredRight, false),
      connectorLabel(92, 16, 16.0f, sourcetext::monoColour, "CONNECTOR", centred, false),
      fixedLabel(44, 16, 16.0f, col_greyscale[0], "FIXTXT", centred, false),
      phantomLabel(40, 14, 12.0f, col_greyscale[0], "48V", centred, false),
      muteLabel(40, 14, 12.0f, col_greyscale[0], "MUTE", centred, false), tileId(id), addIcon(add),
      sourceListener(this, nullptr, sourceId), tickListener(this, CE != nullptr ? CE->tick : nullptr, tickId)
{
    for (juce::Label* l : {&nameLabel, &pairLabel, &connectorLabel, &fixedLabel, &phantomLabel, &muteLabel})
        sourcetext::addLabel(*this, *l);
    // The size changes from zero here, so resized() runs and places the labels; they must exist by
    // now.
    setSize(112, 112);
}

SourceBox::~SourceBox() = default;

void SourceBox::resized()
{
    // These places go with the pills in paint. The phantom label, 40 wide at x 64, has its middle
    // at 84, and so has its pill, 36 wide at 112 - 46 = 66. Move both together.
    layout::apply({
        {"name", nameLabel, {4, 2}},
        {"pair", pairLabel, {56, 35}},
        {"connector", connectorLabel, {10, 88}},
        {"fixed", fixedLabel, {60, 84}},
        {"phantom", phantomLabel, {64, 48}},
        {"mute", muteLabel, {64, 65}},
    });
}

void SourceBox::setSource(int id, ae::Csource* s)
{
    // An id that finds no source, or a missing engine, gives an empty tile even when the caller
    // also passed a pointer.
    if (id > 0) s = AE != nullptr ? AE->io->source(id) : nullptr;
    source = s;
    // Rebinding comes before the early return below, so that an emptied tile lets go of its former
    // source.
    sourceListener.reassign(source);
    if (source == nullptr)
    {
        for (TextLabel* l : {&nameLabel, &pairLabel, &connectorLabel, &fixedLabel, &phantomLabel, &muteLabel})
            l->setVisible(false);
        repaint();
        return;
    }
    const bool internal = source->internal;
    // Two neighbouring indexes share one pair number: 0 and 1 give 1, 6 and 7 give 4.
    pairLabel.setText(juce::String(source->grpIndex / 2 + 1), juce::dontSendNotification);
    pairLabel.setVisible(internal);
    fixedLabel.setVisible(internal);
    nameLabel.setVisible(true);
    connectorLabel.setVisible(!internal);
    muteLabel.setVisible(!internal);
    // Only the internal case is settled here; for other sources refresh shows the label according
    // to the head amp.
    if (internal) phantomLabel.setVisible(false);
    refresh();
}

void SourceBox::refresh()
{
    if (source == nullptr) return;
    nameLabel.setText(juce::String::fromUTF8(source->name != nullptr ? source->name->getString(false) : ""),
                      juce::dontSendNotification);
    // Mode and phantom keep their old values for an internal source; paint reads them only for the
    // other kind.
    if (source->internal)
    {
        fixedLabel.setText(sourcetext::shortGroupName(source->grp), juce::dontSendNotification);
        repaint();
        return;
    }
    mode = source->mode != nullptr ? source->mode->getPos() : 0;
    connectorLabel.setText(sourcetext::pairConnector(*source), juce::dontSendNotification);
    connectorLabel.setColour(juce::Label::textColourId, juce::Colour(sourcetext::modeColour(mode, true)));
    const bool headAmp = source->ha != nullptr && source->ha->getPos() > 0;
    // Without a "vph" parameter a head amp counts as phantom off: 1 + 0 = 1. With it at step 1 the
    // result is 2, which paint shows in the alert colour.
    phantom = headAmp ? 1 + (source->vph != nullptr ? source->vph->getPos() : 0) : 0;
    phantomLabel.setVisible(headAmp);
    repaint();
}

void SourceBox::pollClip()
{
    // A hidden tile keeps its last clip state and catches up on the first tick after it is shown
    // again.
    if (!isShowing()) return;
    // Stays false without a source, so a tile emptied while its frame was lit goes dark on the
    // next tick.
    bool now = false;
    if (source != nullptr) source->getHAClip(&now);
    if (now == clip) return;
    clip = now;
    repaint();
}

void SourceBox::listener_callback(int id, ncl::Cnode*)
{
    if (id == sourceId)
        refresh();
    else if (id == tickId)
        pollClip();
}

void SourceBox::mouseDown(const juce::MouseEvent&)
{
    // The message is queued and handled later, not inside this call. If the parent is no message
    // listener, the click is dropped.
    if (auto* owner = dynamic_cast<juce::MessageListener*>(getParentComponent()))
        owner->postMessage(new CallbackEvent(clickEvent, tileId, this));
}

void SourceBox::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const uint32_t background = col_greyscale[1];
    const uint32_t panel = col_greyscale[3];
    const uint32_t dim = col_greyscale[4];
    const uint32_t alert = col_fixcol[12];
    g.fillAll(juce::Colour(background));
    // An empty tile fills the panels with the background colour, so only the strip and the icon
    // stand out.
    g.setColour(juce::Colour(source != nullptr ? panel : background));
    g.fillRect(4, 24, w - 8, 58);
    g.fillRect(4, 82, w - 8, h - 86);
    if (source == nullptr)
    {
        g.setColour(juce::Colour(dim));
        g.fillRect(4, 4, w - 8, 20);
        const auto image = gui_modules::Pictures::get(addIcon ? "addIconX24Y24_png" : "clearIconX16Y16_png");
        const int size = addIcon ? 24 : 16;
        g.setOpacity(0.5f);
        // The icon is centred: at 24 pixels it starts at (112 - 24) / 2 = 44 both ways.
        g.drawImage(image, (w - size) / 2, (h - size) / 2, size, size, 0, 0, image.getWidth(),
                    image.getHeight());
        g.setOpacity(1.0f);
    }
    else
    {
        const uint32_t colour = chColor(source->col != nullptr ? source->col->getPos() : 0);
        const int icon = source->icon != nullptr ? source->icon->getPos() : 0;
        g.setColour(juce::Colour(colour));
        g.fillRect(4, 4, w - 8, 20);
        if (source->internal)
        {
            if (icon != 0) drawChnIconM_W(g, 8, 30, icon, col_greyscale[8]);
            sourcetext::signalBars(g, 10, 84, 16, col_greyscale[6]);
            sourcetext::pill(g, {fixedLabel.getX() - 2, fixedLabel.getY() - 2, 40, 19}, colour);
        }
        else
        {
            if (icon != 0) drawChnIconM_W(g, 6, 30, icon, col_greyscale[8]);
            g.setColour(juce::Colour(col_greyscale[5]));
            g.fillRect(8, 83, 96, 2);
            // Every mode other than 0 shares the stereo picture. The whole picture is scaled down
            // to 16 x 8.
            const auto image = gui_modules::Pictures::get(mode == 0 ? "monoX32Y16_png" : "stereoX32Y16_png");
            g.drawImage(image, mode == 0 ? 76 : 70, 28, 16, 8, 0, 0, image.getWidth(), image.getHeight());
            if (phantom > 0) sourcetext::pill(g, {w - 46, 48, 36, 14}, phantom == 2 ? alert : dim);
            sourcetext::pill(g, {w - 46, 65, 36, 14}, source->muteState() != 0 ? alert : dim);
        }
    }
    // The frame is drawn in either state. Its line is 4 wide and centred 2 pixels inside the edge,
    // so it just fills the outer 4 pixels that the panels leave free.
    g.setColour(juce::Colour(clip ? sourcetext::clipColour : colours::black));
    g.drawRoundedRectangle(2.0f, 2.0f, static_cast<float>(w - 4), static_cast<float>(h - 4), 2.0f, 4.0f);
}
