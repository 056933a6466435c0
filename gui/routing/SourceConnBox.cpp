/*
 * Finds where a source is used and shows one such use as a clickable tile. findSourceConnections
 * scans strips, effect units and outputs and fills an array of kind and index pairs;
 * SourceConnBox::set takes one pair and hands it to the setter for its kind. Each setter rebinds
 * or drops the strip listeners, fills the labels and makes the tile visible, so the owner only has
 * to hide tiles it does not need. The stored kind and index later decide what paint draws and
 * which page a click opens.
 */
#include "gui/routing/SourceConnBox.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/RoutingParts.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_solocfg.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace
{
// Strips that carry the source solo, by the step of "srcsolo": none, channel 39, aux 7.
constexpr int soloStrips[3] = {-1, 38, 46};

// Gives -1 when no strip is to be skipped, which the scan's counter never equals as it starts at
// 0. Forty channels come first, so aux 7 is strip 40 + 6 = 46.
int skippedStrip()
{
    if (AE == nullptr || AE->cfg == nullptr || AE->cfg->solo == nullptr) return -1;
    const int step = AE->cfg->solo->srcsolo->getPos();
    return step >= 0 && step < 3 ? soloStrips[step] : -1;
}

// A missing parameter reads as 0, which matches no source because the scan rejects ids below 1.
int posOf(ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}
} // namespace

// The caller's array must have room for max entries.
int findSourceConnections(int id, bool stereo, SourceConn* out, int max)
{
    if (id <= 0 || AE == nullptr || max <= 0) return 0;
    // Pairs are 1 and 2, 3 and 4 and so on, so the lowest bit is flipped on the id counted from 0:
    // id 5 gives (4 ^ 1) + 1 = 6, id 6 gives 5. Without stereo, -1 stands for no partner.
    const int partner = stereo ? ((id - 1) ^ 1) + 1 : -1;
    int n = 0;
    // Returns true once the array is full. Callers must then return at once, or the next call
    // would write past the end.
    auto add = [&](SourceConn::Kind kind, int index)
    {
        out[n++] = {kind, index};
        return n >= max;
    };
    const int skipped = skippedStrip();
    for (int s = 0; s < routingparts::sourcedStrips; ++s)
    {
        const ae::Cchannel* strip = CaudioEngine::stripAt(s);
        if (s == skipped || strip == nullptr || strip->in == nullptr) continue;
        const int mainId = posOf(strip->in->id[0]);
        const int altId = posOf(strip->in->id[1]);
        // A strip can give two entries, one for its main and one for its alternative input. Uses
        // of the source itself come before those of its partner.
        for (const int wanted : {id, partner})
        {
            if (wanted < 0) continue;
            if (mainId == wanted && add(SourceConn::mainInput, s)) return n;
            if (altId == wanted && add(SourceConn::altInput, s)) return n;
        }
    }
    if (AE->fx != nullptr)
        for (int u = 0; u < ae::fxUnitCount; ++u)
        {
            const ae::Cfxunit* unit = AE->fx->units[u];
            if (unit == nullptr) continue;
            const int esrc = posOf(unit->esrc);
            // One test covers both ids, so an effect unit is listed once at most. Neither a
            // missing parameter (0) nor a missing partner (-1) can match by accident.
            if ((esrc == id || esrc == partner) && add(SourceConn::fxReturn, u)) return n;
        }
    if (AE->io != nullptr)
        for (int o = 0; o < ae::Cio::numOutputs; ++o)
        {
            const ae::Ciooutnode* node = AE->io->output(o);
            if (node != nullptr && posOf(node->sourceId) == id && add(SourceConn::output, o)) return n;
        }
    return n;
}

// ---------------------------------------------------------------------------------------------

SourceConnBox::SourceConnBox()
    : nameLabel(92, 20, 16.0f, col_greyscale[0], {}, juce::Justification::centred, false),
      numberLabel(64, 32, 20.0f, col_greyscale[5], {}, juce::Justification::centredLeft, false),
      thirdLabel(88, 32, 16.0f, col_greyscale[5], {}, juce::Justification::centred, false)
{
    setSize(width, height);
    for (auto* l : {&nameLabel, &numberLabel, &thirdLabel})
    {
        // The labels let presses through, so a click anywhere on the tile reaches mouseDown.
        l->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*l);
    }
    thirdLabel.setVisible(false);
}

SourceConnBox::~SourceConnBox() = default;

// The number and the third line start at the same height; a setter fills one and hides or empties
// the other.
void SourceConnBox::resized()
{
    layout::apply({
        {"name", nameLabel, {0, 0}},
        {"number", numberLabel, {5, 27}},
        {"third line", thirdLabel, {2, 27}},
    });
}

void SourceConnBox::set(const SourceConn& conn)
{
    switch (conn.kind)
    {
    case SourceConn::mainInput:
    case SourceConn::altInput:
        setChannel(conn.index, conn.kind == SourceConn::altInput);
        break;
    case SourceConn::fxReturn:
        setFx(conn.index);
        break;
    case SourceConn::output:
        setOut(conn.index);
        break;
    }
}

// All three listeners carry id 0, so a new colour, name or icon leads to the same full
// channelRefresh.
void SourceConnBox::setChannel(int stripIndex, bool alternative)
{
    kind = alternative ? SourceConn::altInput : SourceConn::mainInput;
    index = stripIndex;
    strip = CaudioEngine::stripAt(stripIndex);
    colListener.reassign(strip != nullptr ? strip->actCol : nullptr);
    nameListener.reassign(strip != nullptr ? strip->actName : nullptr);
    iconListener.reassign(strip != nullptr ? strip->actIcon : nullptr);
    // An alternative input's number stands right of its mark.
    layout::apply({{"number", numberLabel, {alternative ? 8 : 5, 27}}});
    numberLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[5]));
    thirdLabel.setVisible(false);
    channelRefresh();
    setVisible(true);
}

// Without a strip the tile shows an empty name, "?", no icon and the colour of step 0.
void SourceConnBox::channelRefresh()
{
    nameLabel.setText(strip != nullptr ? juce::String::fromUTF8(strip->actName->getString(false))
                                       : juce::String(),
                      juce::dontSendNotification);
    numberLabel.setText(juce::String::fromUTF8(strip != nullptr ? strip->shownName() : "?"),
                        juce::dontSendNotification);
    iconId = strip != nullptr ? strip->actIcon->getPos() : 0;
    colour = chColor(strip != nullptr ? strip->actCol->getPos() : 0);
    repaint();
}

void SourceConnBox::setFx(int unit)
{
    kind = SourceConn::fxReturn;
    index = unit;
    strip = nullptr;
    // The tile may have shown a strip before. Its listeners are dropped so that the old strip no
    // longer calls in.
    for (auto* l : {&colListener, &nameListener, &iconListener}) l->reassign(nullptr);
    layout::apply({{"number", numberLabel, {5, 27}}});
    numberLabel.setText({}, juce::dontSendNotification);
    nameLabel.setText("FX RETURN", juce::dontSendNotification);
    thirdLabel.setText("FX" + juce::String(unit + 1), juce::dontSendNotification);
    thirdLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[5]));
    thirdLabel.setVisible(true);
    repaint();
    setVisible(true);
}

void SourceConnBox::setOut(int output)
{
    kind = SourceConn::output;
    index = output;
    strip = nullptr;
    for (auto* l : {&colListener, &nameListener, &iconListener}) l->reassign(nullptr);
    const ae::Ciooutnode* node = AE != nullptr ? AE->io->output(output) : nullptr;
    const int group = node != nullptr ? node->outGroup : 0;
    // The number is shown counted from 1: index 4 in the group reads 5. Without a node the overall
    // output number stands in, under group 0.
    const int number = node != nullptr ? node->grpIndex + 1 : output + 1;
    // The table holds two texts per group, the second run starting at numOutputGroups. The name
    // strip uses the second run, the line below the first.
    nameLabel.setText(ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + group], juce::dontSendNotification);
    thirdLabel.setText(juce::String(ae::Cio::outpgrpstrings[group]) + " " + juce::String(number),
                       juce::dontSendNotification);
    // This text takes the darkest of the greys used here because paint puts a lighter pill behind
    // it.
    thirdLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[0]));
    thirdLabel.setVisible(true);
    numberLabel.setText({}, juce::dontSendNotification);
    repaint();
    setVisible(true);
}

void SourceConnBox::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0 && channelKind()) channelRefresh();
}

void SourceConnBox::mouseDown(const juce::MouseEvent&)
{
    if (CE == nullptr) return;
    if (channelKind())
    {
        // The selection is set first, so the page opens with this strip already selected.
        CE->selidx->setPos(index);
        pages::open(Page::channelSetup);
    }
    else if (kind == SourceConn::fxReturn)
    {
        const ae::Cfxunit* unit = AE != nullptr ? AE->fx->units[index] : nullptr;
        // The unit's channel counts from 1 and 0 means none, in which case the click does nothing.
        // Channel 12 selects strip index 11.
        if (unit == nullptr || unit->a_chn->getPos() <= 0) return;
        CE->selidx->setPos(unit->a_chn->getPos() - 1);
        pages::open(unit->a_pos->getPos() > 0 ? Page::insert2 : Page::insert1);
    }
    else
    {
        viewState().outputEdit.outidx->setPos(index);
        pages::open(Page::outputEdit);
    }
}

void SourceConnBox::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(channelKind() ? colour : col_greyscale[5]));
    g.fillRoundedRectangle(0.0f, 0.0f, 92.0f, 22.0f, 3.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 22, 92, 42);
    g.setColour(juce::Colour(col_greyscale[5]));
    if (kind == SourceConn::altInput)
    {
        const int c = numberLabel.getText().length();
        // The outline grows with the text, 13 pixels a character plus 7: two characters give 33.
        g.drawRoundedRectangle(5.0f, 28.0f, static_cast<float>(13 * c + 7), 30.0f, 2.0f, 3.0f);
    }
    if (channelKind() && iconId != 0) drawChnIconS_W(g, 56, 28, iconId, col_greyscale[5]);
    if (kind == SourceConn::output)
    {
        const int c = thirdLabel.getText().length();
        // The pill is 11 pixels a character and centred on x 44: five characters give a width of
        // 55 starting at 44 - 27 = 17.
        g.fillRoundedRectangle(static_cast<float>(44 - (11 * c) / 2), 33.0f, static_cast<float>(11 * c),
                               20.0f, 3.0f);
    }
}
