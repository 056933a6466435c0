/*
 * Patches sources to input strips: a grid of strip tiles on the left, a source selector on the
 * right. The strip being edited is inpidx in the view state, which the tiles and the console's
 * selection set and paint outlines. The local group and index parameters sit between strip and
 * selector: followSource copies the strip's source into them, and handleMessage copies them to the
 * strip once the selector reports a choice. Strips are written only while routing is unlocked;
 * when it is locked, a choice is undone by loading the strip's real source again.
 */
#include "gui/routing/InputEdit.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/RoutingLock.h"
#include "gui/routing/SourceText.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

namespace
{
constexpr int tilePitch = 62;
constexpr int auxRowY = 378;
const juce::Rectangle<int> tileArea{4, 60, 502, 378};

// Null without an audio engine or for an index outside the grid, so callers have to check.
ae::Cchannel* stripAt(int j)
{
    return AE != nullptr && j >= 0 && j < InputEdit::numStrips ? AE->strips[j] : nullptr;
}

// The source on a strip's main input, id[0], or its alternative one, id[1]; null when the strip
// has no such input or the id is 0 or less.
ae::Csource* inputSource(const ae::Cchannel* strip, bool alt)
{
    if (strip == nullptr || strip->in == nullptr || strip->in->id[alt ? 1 : 0] == nullptr) return nullptr;
    const int id = strip->in->id[alt ? 1 : 0]->getPos();
    return id > 0 ? AE->io->source(id) : nullptr;
}

int modeOf(const ae::Csource& s)
{
    return s.mode != nullptr ? s.mode->getPos() : 0;
}

// The connector of a source with `gap` between its group and its number.
juce::String connectorText(const ae::Csource& s, const char* gap)
{
    const juce::String g = sourcetext::shortGroupName(s.grp);
    // Internal sources count in pairs, so indices 6 and 7 both give number 4.
    if (s.internal) return g + gap + juce::String(s.grpIndex / 2 + 1);
    // Mode 0 names a single connector, counted from 1: index 6 gives 7.
    if (modeOf(s) == 0) return g + gap + juce::String(s.grpIndex + 1);
    // Other modes name a pair. Setting the lowest bit gives its odd connector from either half, so
    // indices 6 and 7 both read 7/8.
    const int n = s.grpIndex | 1;
    return g + gap + juce::String(n) + "/" + juce::String(n + 1);
}

juce::String textOf(ncl::CparStr* p)
{
    return p != nullptr ? juce::String::fromUTF8(p->getString(false)) : juce::String();
}
} // namespace

juce::String InputEdit::defaultName(const ae::Csource& s)
{
    // An internal source of group 0 has no default name; copying it to a strip writes an empty
    // one.
    if (s.internal && s.grp == 0) return {};
    return connectorText(s, " ");
}

juce::String InputEdit::tileText(const ae::Csource& s)
{
    // Unlike defaultName, this puts no space before the number of an external source, and it gives
    // internal group 0 a text too.
    return sourcetext::cutConnector(connectorText(s, s.internal ? " " : ""));
}

juce::Point<int> InputEdit::tilePosition(int j)
{
    // The first 40 strips fill five rows of eight, the rest one row at auxRowY. Strip 13 lands at
    // 320, 128 and strip 42 at 134, 378.
    if (j < 40) return {10 + tilePitch * (j % 8), 66 + tilePitch * (j / 8)};
    return {10 + tilePitch * (j - 40), auxRowY};
}

// ---------------------------------------------------------------------------------------------

InputChBox::InputChBox(int j)
    : index(j), nameLabel(52, 16, 12.0f, col_greyscale[0], {}, juce::Justification::centred),
      sourceLabel(52, 16, 12.0f, sourcetext::monoColour, {}, juce::Justification::centred), strip(stripAt(j)),
      connListener(this, nullptr, connId),
      colListener(this, strip != nullptr ? strip->actCol : nullptr, colId),
      nameListener(this, strip != nullptr ? strip->actName : nullptr, nameId),
      iconListener(this, strip != nullptr ? strip->actIcon : nullptr, iconId),
      sourceListener(this, nullptr, sourceId)
{
    setSize(56, 56);
    for (auto* l : {&nameLabel, &sourceLabel}) addAndMakeVisible(*l);
    button.addListener(this);
    addAndMakeVisible(button);
    // The connection hangs on the strip's input, which may be null, so this listener is bound here
    // and not in the initialiser list.
    if (strip != nullptr && strip->in != nullptr) connListener.reassign(strip->in->conn);
    // Using connId makes this first fill attach the source listener as well.
    listener_callback(connId, nullptr);
}

InputChBox::~InputChBox() = default;

void InputChBox::resized()
{
    layout::apply({
        {"name", nameLabel, {2, 0}},
        {"source", sourceLabel, {2, 40}},
        {"click area", button, getLocalBounds()},
    });
}

void InputChBox::setAlt(bool a)
{
    alt = a;
    // The other input can have another source, so this goes the way of a connection change and
    // moves the source listener along.
    listener_callback(connId, nullptr);
}

void InputChBox::listener_callback(int id, ncl::Cnode*)
{
    if (strip == nullptr) return;
    ae::Csource* s = inputSource(strip, alt);
    // Only a new connection moves the source listener. Whatever the id, the code below rereads all
    // texts and colours, so no partial update has to be kept right.
    if (id == connId) sourceListener.reassign(s);
    colour = chColor(strip->actCol != nullptr ? strip->actCol->getPos() : 0);
    icon = strip->actIcon != nullptr ? strip->actIcon->getPos() : 0;
    nameLabel.setText(textOf(strip->actName), juce::dontSendNotification);
    noSource = s == nullptr;
    if (noSource)
    {
        nameLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[5]));
        // With no source to name, the lower label shows the strip's shownName in grey.
        sourceLabel.setText(juce::String::fromUTF8(strip->shownName()), juce::dontSendNotification);
        sourceLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[5]));
    }
    else
    {
        nameLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[0]));
        sourceLabel.setText(InputEdit::tileText(*s), juce::dontSendNotification);
        sourceLabel.setColour(juce::Label::textColourId,
                              juce::Colour(sourcetext::modeColour(modeOf(*s), true)));
    }
    repaint();
}

void InputChBox::buttonClicked(juce::Button*)
{
    // Clicking the strip already being edited changes no value, so its listeners are notified
    // explicitly; that loads the strip's source into the selector's parameters again.
    if (viewState().inputEdit.inpidx->getPos() == index)
        viewState().inputEdit.inpidx->notify();
    else
        viewState().inputEdit.inpidx->setPos(index);
}

void InputChBox::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[2]));
    const auto bar = juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(getWidth()), 16.0f);
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(bar, 3.0f);
    if (icon != 0) drawChnIconS_W(g, 12, 14, icon, col_greyscale[5]);
    if (noSource)
    {
        // Veils the bar at 75 percent, so an unconnected strip shows its colour only faintly.
        g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.75f));
        g.fillRoundedRectangle(bar, 3.0f);
    }
}

// ---------------------------------------------------------------------------------------------

InputEdit::InputEdit()
    : selector(SourceSelector::InputPage, nullptr, false),
      title(162, 16, 12.0f, col_greyscale[6], "CHANNEL INPUT", juce::Justification::centred),
      mainAltListener(this, nullptr, mainAltId),
      inpidxListener(this, viewState().inputEdit.inpidx.get(), inpidxId),
      unlockListener(this, CE != nullptr ? CE->rtunlock : nullptr, unlockId),
      selidxListener(this, CE != nullptr ? CE->selidx : nullptr, selidxId),
      autoListener(this, nullptr, autoId)
{
    setName("InputEdit");
    static const char* const mainAltTexts[2] = {"MAIN", "ALT"};
    mainAlt.defineEnum("", nullptr, 0, 2, mainAltTexts, false);
    // Attached once mainAlt has its range and texts.
    mainAltListener.reassign(&mainAlt);

    addAndMakeVisible(title);
    for (int k = 0; k < 2; ++k)
    {
        auto& b = mainAltButtons[static_cast<size_t>(k)];
        b = std::make_unique<gui_modules::TxtButton>(80, 28, nullptr, mainAltTexts[k], juce::String(),
                                                     gui_modules::TxtButton::Fill::filled);
        b->radioPos = k;
        b->altPos = k;
        b->setParam(&mainAlt);
        addAndMakeVisible(*b);
    }
    addRoutingLock(*this, autoIncrement, autoButton, lockSwitch);
    autoListener.reassign(&autoIncrement);
    for (int j = 0; j < numStrips; ++j)
    {
        auto& tile = tiles[static_cast<size_t>(j)];
        tile = std::make_unique<InputChBox>(j);
        addAndMakeVisible(*tile);
    }
    addAndMakeVisible(selector);

    // The edited strip's source, not the console's selected strip's: that may be a bus, which has
    // no input to read.
    followSource(false);
    // The selector works on these local parameters, so browsing in it does not touch the strip;
    // handleMessage does the writing.
    selector.setParams(&group, &index);
    // Run by hand to bring the tiles in line with the starting value of mainAlt.
    listener_callback(mainAltId, nullptr);
    // Opens on the console's selected strip if it has a tile, else on the strip last edited in the
    // view state.
    if (CE != nullptr && CE->selidx->getPos() < numStrips)
        viewState().inputEdit.inpidx->setPos(CE->selidx->getPos());
    setSize(512 + selector.getWidth(), 444);
}

InputEdit::~InputEdit() = default;

void InputEdit::resized()
{
    layout::apply({
        {"title", title, {16, 8}},
        {"main", *mainAltButtons[0], {16, 24}},
        {"alt", *mainAltButtons[1], {98, 24}},
        {"auto increment", *autoButton, {340, 10}},
        {"routing lock", *lockSwitch, {420, 10}},
        {"selector", selector, {512, 0}},
    });
    for (int j = 0; j < numStrips; ++j)
    {
        const juce::Point<int> at = tilePosition(j);
        layout::apply({{"channel", *tiles[static_cast<size_t>(j)], {at.x, at.y}}});
    }
}

ae::Cchannel* InputEdit::editedStrip() const
{
    return stripAt(viewState().inputEdit.inpidx->getPos());
}

ae::Csource* InputEdit::currentSource() const
{
    return inputSource(editedStrip(), mainAlt.getPos() != 0);
}

bool InputEdit::unlocked() const
{
    return CE != nullptr && CE->rtunlock->getPos() != 0;
}

// Loads the edited strip's source into group and index, or 0 and 0 without one. With rearm, the
// selector is also bound to them afresh, provided routing is locked.
void InputEdit::followSource(bool rearm)
{
    const ae::Csource* s = currentSource();
    group.setPos(s != nullptr ? s->grp : 0);
    index.setPos(s != nullptr ? s->grpIndex : 0);
    // While routing is unlocked the selector keeps its binding, and only the two values change.
    if (!rearm || unlocked()) return;
    selector.groupFollow = true;
    selector.setParams(&group, &index);
}

void InputEdit::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case mainAltId:
        for (auto& tile : tiles) tile->setAlt(mainAlt.getPos() != 0);
        followSource(true);
        break;
    case inpidxId:
        // The outline of a tile in the bottom row reaches down to 438.5, just past the area's edge
        // at 438, so a slightly larger area is redrawn.
        repaint(tileArea.expanded(4));
        followSource(true);
        break;
    case selidxId:
        // A selected strip without a tile leaves the edited one as it is.
        if (CE != nullptr && CE->selidx->getPos() < numStrips)
            viewState().inputEdit.inpidx->setPos(CE->selidx->getPos());
        break;
    case unlockId:
        // Locking drops whatever was being browsed and returns the selector to the strip's real
        // source.
        if (!unlocked()) followSource(true);
        break;
    case autoId:
        // Moving on follows a successful write, and a write needs routing unlocked, so switching
        // auto increment on unlocks it too.
        if (autoIncrement.getPos() != 0 && CE != nullptr) CE->rtunlock->setPos(1);
        break;
    default:
        break;
    }
}

void InputEdit::copyCustomisation(ae::Cchannel& strip, ae::Csource& source)
{
    // 1 copies icon, colour and name from the source to the strip, 2 from the strip to the source;
    // other values copy nothing.
    switch (viewState().inputEdit.custcopy->getPos())
    {
    case 1:
        strip.icon->copy(source.icon, false);
        strip.col->copy(source.col, false);
        // Copying the name of an unnamed source would blank the strip's, so its connector name is
        // written instead.
        if (textOf(source.name).isNotEmpty())
            strip.namePar->copy(source.name, false);
        else
            strip.namePar->setString(defaultName(source).toRawUTF8());
        break;
    case 2:
        source.icon->copy(strip.actIcon, false);
        source.col->copy(strip.actCol, false);
        source.name->copy(strip.actName, false);
        break;
    default:
        break;
    }
}

void InputEdit::handleMessage(const juce::Message& m)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&m);
    // Other messages, and selector events with a value other than 1, are not a choice to be
    // written.
    if (e == nullptr || e->type != SourceSelector::ownerEvent || e->value != 1) return;
    ae::Cchannel* strip = editedStrip();
    if (strip == nullptr || strip->in == nullptr || strip->in->grp == nullptr) return;
    if (!unlocked())
    {
        // Group and index already hold the refused choice, so they are set back to the strip's
        // source.
        followSource(false);
        return;
    }
    // Read once, so both writes and the lookup after them use the same input. The lookup has to
    // follow the writes to find the newly chosen source.
    const bool alt = mainAlt.getPos() != 0;
    (alt ? strip->in->altgrp : strip->in->grp)->setPos(group.getPos());
    (alt ? strip->in->altin : strip->in->in)->setPos(index.getPos());
    if (ae::Csource* s = inputSource(strip, alt);
        s != nullptr && s->name != nullptr && s->col != nullptr && s->icon != nullptr)
        copyCustomisation(*strip, *s);
    // Has to come last: a change of the edited strip runs followSource, which overwrites group and
    // index with that strip's source.
    if (autoIncrement.getPos() != 0) viewState().inputEdit.inpidx->click();
}

void InputEdit::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(4, 6, 502, 48);
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(tileArea);
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRoundedRectangle(12.0f, 6.0f, 170.0f, 20.0f, 4.0f);
    const int j = viewState().inputEdit.inpidx->getPos();
    // The index is shared view state, so it is checked before it picks a tile.
    if (j < 0 || j >= numStrips) return;
    g.setColour(juce::Colour(col_fixcol[16]));
    // Three pixels out, the line runs within the 6 pixel gap that a pitch of 62 leaves between 56
    // pixel tiles.
    g.drawRoundedRectangle(tiles[static_cast<size_t>(j)]->getBounds().expanded(3).toFloat(), 3.0f, 3.0f);
}
