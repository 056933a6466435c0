/*
 * Shows the mixer's strips as a grid of tiles and writes the picked one to a parameter, or toggles
 * strips in and out of a group. With a group, clicks change tag lists and the grid stays open;
 * without one, opMode decides how a strip index is turned into a parameter value, and the pick
 * closes the grid. The tiles handle their own clicks but ask the enclosing grid for the bound
 * parameter. The grid paints the outlines around them, so a tile that changes membership has to
 * repaint its parent.
 */
#include "gui/dialogs/ChannelSelect.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

namespace
{
constexpr int groupHeight = 720;
constexpr int mainFaderHeight = 872;
constexpr int compactModel = 2;

// Eight tiles to a row at a pitch of 104 x 64, with wider gaps where paint draws its separators.
// Strip 50 gets column 2 and y = 56 + 64 * 6 = 440. Strips 64 to 67 fill half a row, so from 68 on
// the column is shifted by 4 to start at the left again.
juce::Point<int> tilePosition(int j)
{
    if (j < 40) return {8 + 104 * (j % 8), 8 + 64 * (j / 8)};
    if (j < 48) return {8 + 104 * (j % 8), 352};
    if (j < 64) return {8 + 104 * (j % 8), 56 + 64 * (j / 8)};
    if (j < 68) return {8 + 104 * (j % 8), 592};
    return {8 + 104 * ((j + 4) % 8), 656};
}

bool holdsTag(const ae::CparTag* tags, const ae::Cgroup* group)
{
    return tags != nullptr && group != nullptr && tags->findhash(group->tagHash);
}
} // namespace

// Fader numbers 1 to 28 stand for strip indices 64 to 91, and 29 to 92 for 0 to 63. Thus 1 gives
// 64 and 29 gives 0; any other number, 0 included, gives 64.
int mainfdr2chnidx(int number)
{
    if (number >= 1 && number <= 28) return number + 63;
    if (number >= 29 && number <= 92) return number - 29;
    return 64;
}

// Inverse of mainfdr2chnidx within 0 to 91: strip 5 gives 34, which maps back to 5. An index
// outside that range gives 0, the value the off button stores.
int chnidx2mainfdr(int stripIndex)
{
    if (stripIndex >= 0 && stripIndex < 64) return stripIndex + 29;
    if (stripIndex >= 64 && stripIndex < 92) return stripIndex - 63;
    return 0;
}

// Returns null without an engine, for a monitor other than 0 or 1, or when the node found is not a
// tag list, so callers have to allow for null.
ae::CparTag* monitorTags(int monitor)
{
    if (AE == nullptr || monitor < 0 || monitor > 1) return nullptr;
    return dynamic_cast<ae::CparTag*>(ae::parAt(AE, monitor == 0 ? "cfg.mon.1.tags" : "cfg.mon.2.tags"));
}

// The group decides the form first: with one, the monitor elements, the unassign button and its
// confirm box are made, whatever the mode. Without one, mode 2 adds the DCA tiles and mode 3 the
// off button. setSize comes after the children are made, because it leads to resized, which
// dereferences them.
ChannelSelect::ChannelSelect(ae::Cgroup* g, OpMode mode) : group(g), opMode(mode)
{
    paramListener = std::make_unique<ncl::Clistener>(this, CE != nullptr ? CE->selidx : nullptr, 1);
    tickListener = std::make_unique<ncl::Clistener>(this, CE != nullptr ? CE->tick : nullptr, 0);

    for (int j = 0; j < ae::Cchannel::stripCount; ++j)
    {
        auto& tile = tiles[static_cast<size_t>(j)];
        tile = std::make_unique<ChannelSelBox>(j, group, mode, nullptr);
        addAndMakeVisible(*tile);
    }

    closeButton = std::make_unique<gui_modules::IconButton>(
        100, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    closeButton->onColor = col_greyscale[6];
    closeButton->offColor = col_greyscale[6];
    closeButton->litTextColor = col_greyscale[6];
    closeButton->addListener(this);
    addAndMakeVisible(*closeButton);

    const auto addOffButton = [this](int w, const char* caption)
    {
        offButton = std::make_unique<gui_modules::TxtButton>(w, 44, caption, true);
        offButton->onColor = col_fixcol[16];
        offButton->offColor = col_greyscale[6];
        offButton->setTextColor(col_greyscale[0], colours::midGrey);
        offButton->addListener(this);
        addAndMakeVisible(*offButton);
    };

    if (group != nullptr)
    {
        phonesElement = std::make_unique<GAspecialElement>("M PH", "LEVEL", colours::lime, monitorTags(0));
        speakersElement = std::make_unique<GAspecialElement>("M SPK", "LEVEL", colours::lime, monitorTags(1));
        phonesElement->setGroup(group);
        speakersElement->setGroup(group);
        addAndMakeVisible(*phonesElement);
        addAndMakeVisible(*speakersElement);

        unassignButton = std::make_unique<gui_modules::ActionButton>(
            128, 44, gui_modules::Pictures::get("clearIconX16Y16_png"), "UNASSIGN", true);
        unassignButton->addListener(this);
        addAndMakeVisible(*unassignButton);

        confirmBox = std::make_unique<AlertWin>(AlertWin::ALERT);
        // init clears the lines, so setText has to follow it. CONFIRM is a two-button type, so the
        // box doesn't close itself and buttonClicked below has to hide it on both answers.
        confirmBox->init(AlertWin::CONFIRM, true);
        confirmBox->setText("UNASSIGN GROUP?", "Remove all selected channels?");
        confirmBox->confirmButton->addListener(this);
        confirmBox->cancelButton->addListener(this);
        addChildComponent(*confirmBox);
        setSize(width, groupHeight);
    }
    else if (mode == 2)
    {
        for (int d = 0; d < ae::Cgroup::dcaCount; ++d)
        {
            auto& tile = dcaTiles[static_cast<size_t>(d)];
            tile = std::make_unique<DcaSelBox>(static_cast<unsigned>(d), nullptr, true);
            addAndMakeVisible(*tile);
        }
        if (CE != nullptr && CE->guiprefs != nullptr && CE->guiprefs->vexoModel->getPos() == compactModel)
        {
            addOffButton(112, "SOURCE OFF (MIXER ONLY)");
            const bool off = CCE != nullptr && CCE->cfg->mfdr->getPos() == 0;
            framework_buttons::setLit(*offButton, off);
        }
        setSize(width, mainFaderHeight);
    }
    else
    {
        if (mode == 3) addOffButton(64, "OFF");
        setSize(width, groupHeight);
    }
    if (opMode == 3 && offButton != nullptr) framework_buttons::setLit(*offButton, currentIndex() < 0);
}

// The branches mirror the constructor's, so group must not change while the grid lives. Dropping
// the parameter and tick listeners here stops callbacks before the remaining members go.
ChannelSelect::~ChannelSelect()
{
    closeButton->removeListener(this);
    if (group != nullptr)
    {
        unassignButton->removeListener(this);
        confirmBox->confirmButton->removeListener(this);
        confirmBox->cancelButton->removeListener(this);
    }
    else if (offButton != nullptr)
        offButton->removeListener(this);
    paramListener.reset();
    tickListener.reset();
}

// The listener is the one place that holds the binding; boundParam reads it back from there. Until
// this is called, the grid is bound to the selected-strip parameter.
void ChannelSelect::setParam(ncl::Cpar* par)
{
    paramListener->assign(par);
}

ncl::Cpar* ChannelSelect::boundParam() const
{
    return dynamic_cast<ncl::Cpar*>(paramListener->get_par());
}

// Gives the strip index to outline, or -1 for none. Mode 1 reads the tool box's source channel and
// ignores the bound parameter. In mode 3 the parameter is one higher than the index, so 0 means
// off and becomes -1, while 5 means strip 4.
int ChannelSelect::currentIndex() const
{
    if (opMode == 1) return viewState().toolBox.srcch->getPos();
    const ncl::Cpar* par = boundParam();
    if (par == nullptr) return -1;
    switch (opMode)
    {
    case 2:
        return mainfdr2chnidx(par->getPos());
    case 3:
        return par->getPos() - 1;
    default:
        return par->getPos();
    }
}

// Callers make this their last step and touch no member of the grid or tile afterwards.
void ChannelSelect::close()
{
    closer.close();
}

void ChannelSelect::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0)
    {
        // With a group, outlines depend on the tag lists of many strips, which the grid doesn't
        // listen to, so it repaints on a timer instead. After a repaint the count goes from 5 down
        // to 0 over five ticks, and the sixth tick repaints again.
        if (group == nullptr) return;
        if (tickCount > 0)
        {
            --tickCount;
            return;
        }
        tickCount = 5;
        repaint();
        return;
    }
    if (opMode == 3 && offButton != nullptr) framework_buttons::setLit(*offButton, currentIndex() < 0);
    repaint();
}

void ChannelSelect::unassignAll()
{
    // toggle flips membership, so the holdsTag test is essential: without it, strips outside the
    // group would be added to it.
    for (int j = 0; j < ae::Cchannel::stripCount; ++j)
        if (auto* s = CaudioEngine::stripAt(j); s != nullptr && holdsTag(s->tags, group))
            s->tags->toggle(group, true, true);
    for (int m = 0; m < 2; ++m)
        if (auto* tags = monitorTags(m); holdsTag(tags, group)) tags->toggle(group, true, true);
}

void ChannelSelect::buttonClicked(juce::Button* button)
{
    if (button == closeButton.get())
    {
        close();
        return;
    }
    if (group != nullptr)
    {
        if (button == unassignButton.get())
        {
            confirmBox->setVisible(true);
            confirmBox->toFront(false);
        }
        else if (button == confirmBox->confirmButton.get())
        {
            unassignAll();
            confirmBox->setVisible(false);
        }
        else if (button == confirmBox->cancelButton.get())
            confirmBox->setVisible(false);
        return;
    }
    if (button == offButton.get())
    {
        // 0 is the off value in both modes that have this button; strips are stored from 1
        // upwards.
        if (auto* par = boundParam()) par->setPos(0, false, 0);
        close();
    }
}

void ChannelSelect::resized()
{
    using layout::Overlap;
    for (int j = 0; j < ae::Cchannel::stripCount; ++j)
    {
        const juce::Point<int> at = tilePosition(j);
        layout::apply({{"strip", *tiles[static_cast<size_t>(j)], {at.x, at.y}}});
    }
    layout::apply({{"close", *closeButton, {732, 600}}});
    if (offButton != nullptr) layout::apply({{"off", *offButton, {612, 596}}});
    if (group != nullptr)
        layout::apply({
            {"phones", *phonesElement, {442, 594}},
            {"speakers", *speakersElement, {510, 594}},
            {"unassign", *unassignButton, {596, 596}},
            {"confirm", *confirmBox, getLocalBounds(), Overlap::cover},
        });
    // DCA tiles exist just in the main fader form; in the others the slots are null and skipped.
    // Tile 9 goes to x = 112, y = 808, and its 64 high row ends at the form's height of 872.
    for (int d = 0; d < ae::Cgroup::dcaCount; ++d)
        if (auto& tile = dcaTiles[static_cast<size_t>(d)])
            layout::apply({{"dca", *tile, {8 + 104 * (d % 8), 744 + 64 * (d / 8)}}});
}

void ChannelSelect::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.fillAll(juce::Colour(col_greyscale[0]));

    g.setColour(juce::Colour(col_greyscale[4]));
    for (float y : {336.0f, 424.0f, 576.0f}) g.fillRoundedRectangle(8.0f, y, w - 16.0f, 3.0f, 2.0f);
    const bool targetMode = opMode == 2 || opMode == 3;
    if (targetMode)
    {
        g.fillRoundedRectangle(8.0f, 728.0f, w - 16.0f, 3.0f, 2.0f);
        g.setColour(juce::Colour(col_greyscale[2]));
        g.fillRoundedRectangle(424.0f, 588.0f, 624.0f, 60.0f, 2.0f);
        g.setColour(juce::Colour(col_greyscale[6]));
        g.setFont(fonts::plain(24.0f));
        g.drawText(opMode == 2 ? "MAIN FADER" : "DIRECT IN", 416, 596, 200, 46, juce::Justification::centred,
                   true);
    }

    g.setColour(juce::Colour(col_fixcol[16]));
    if (group != nullptr)
    {
        // JUCE paints a parent before its children, so an outline has to reach beyond the tile's
        // bounds or the tile would cover it. That is why the bounds are expanded here and for the
        // single selection below.
        for (const auto& tile : tiles)
            if (tile->strip != nullptr && holdsTag(tile->strip->tags, group))
                g.drawRoundedRectangle(tile->getBounds().expanded(2).toFloat(), 3.0f, 2.0f);
        g.setColour(juce::Colour(col_greyscale[4]));
        g.drawRect(436, 589, 144, 58, 3);
        return;
    }
    const int current = currentIndex();
    juce::Component* outlined = nullptr;
    // Indices run on from the strips into the DCAs: stripCount is DCA 0, stripCount + 1 is DCA 1.
    // A current index of -1 outlines nothing.
    if (current >= 0 && current < ae::Cchannel::stripCount)
        outlined = tiles[static_cast<size_t>(current)].get();
    else if (current >= ae::Cchannel::stripCount &&
             current < ae::Cchannel::stripCount + ae::Cgroup::dcaCount && opMode == 2)
        outlined = dcaTiles[static_cast<size_t>(current - ae::Cchannel::stripCount)].get();
    if (outlined != nullptr) g.drawRoundedRectangle(outlined->getBounds().expanded(4).toFloat(), 3.0f, 3.0f);
}

ChannelSelBox::ChannelSelBox(int index, ae::Cgroup* g, ChannelSelect::OpMode mode, SelectBoxOwner* o)
    : owner(o), group(g), colour(col_fixcol[17]), opMode(mode), stripIndex(index)
{
    // Each listener's id is its position here, and listener_callback switches on it; the nodes are
    // bound later, in setChannel. The labels and meters have to exist before setSize and
    // setChannel, which use them. Tiles with an owner get no meters.
    for (size_t k = 0; k < listeners.size(); ++k)
        listeners[k] = std::make_unique<ncl::Clistener>(this, nullptr, static_cast<int>(k));
    nameLabel = std::make_unique<gui_modules::TextLabel>(tileWidth, 18, 16.0f, col_greyscale[0],
                                                         juce::String(), juce::Justification::centred, false);
    longNameLabel = std::make_unique<gui_modules::TextLabel>(36, 24, 20.0f, col_greyscale[5], juce::String(),
                                                             juce::Justification::centred, false);
    addAndMakeVisible(*nameLabel);
    addAndMakeVisible(*longNameLabel);
    if (owner == nullptr)
    {
        meterLeft = std::make_unique<gui_modules::Meter>(6, 34, gui_modules::Meter::Type::leds11,
                                                         gui_modules::Meter::Source::stripOutput,
                                                         gui_modules::Meter::Orientation::vertical);
        meterRight = std::make_unique<gui_modules::Meter>(6, 34, gui_modules::Meter::Type::leds11,
                                                          gui_modules::Meter::Source::stripOutput,
                                                          gui_modules::Meter::Orientation::vertical);
        meterRight->side = true;
        for (auto* m : {meterLeft.get(), meterRight.get()})
        {
            // Lets clicks on a meter through to the tile, whose mouseDown does the picking.
            m->setInterceptsMouseClicks(false, false);
            addAndMakeVisible(*m);
        }
    }
    setSize(tileWidth, tileHeight);
    setChannel(index);
}

void ChannelSelBox::resized()
{
    layout::apply({{"name", *nameLabel, {0, 0}}, {"long name", *longNameLabel, {0, 27}}});
    if (meterLeft == nullptr) return;
    layout::apply({{"meter left", *meterLeft, {tileWidth - 18, 22}},
                   {"meter right", *meterRight, {tileWidth - 10, 22}}});
}

ChannelSelBox::~ChannelSelBox()
{
    for (auto& l : listeners) l.reset();
}

// Moves the tile to another strip. The strip pointer is set before the listeners are rebound,
// since the callback reads through it. Without a strip they are bound to null and the tile shows
// "?"; otherwise the texts, icon and colour are read afresh here, so the tile doesn't have to wait
// for a change.
void ChannelSelBox::setChannel(int index)
{
    stripIndex = index;
    strip = CaudioEngine::stripAt(index);
    ae::Cchinput* in = strip != nullptr ? strip->in : nullptr;
    listeners[0]->reassign(strip != nullptr ? strip->actCol : nullptr);
    listeners[1]->reassign(strip != nullptr ? strip->actName : nullptr);
    listeners[2]->reassign(strip != nullptr ? strip->actIcon : nullptr);
    listeners[3]->reassign(in != nullptr ? in->id[0] : nullptr);
    listeners[4]->reassign(in != nullptr ? in->altsrc : nullptr);

    readAltState();
    for (auto* m : {meterLeft.get(), meterRight.get()})
        if (m != nullptr) m->index = index;

    if (strip == nullptr)
    {
        longNameLabel->setText("?", juce::dontSendNotification);
        nameLabel->setText({}, juce::dontSendNotification);
        repaint();
        return;
    }
    longNameLabel->setText(juce::String::fromUTF8(strip->shownName()), juce::dontSendNotification);
    nameLabel->setText(juce::String::fromUTF8(strip->actName->getString(false)), juce::dontSendNotification);
    icon = strip->actIcon->getPos();
    colour = chColor(strip->actCol->getPos());
    repaint();
}

// Chooses a text colour that contrasts with the box paint draws behind the long name. A switch at
// 0 gets dark text on a filled box; a switch above 0 gets light text in an outlined box. A strip
// without a switch has light text and no box.
void ChannelSelBox::readAltState()
{
    const ncl::Cpar* alt = strip != nullptr && strip->in != nullptr ? strip->in->altsrc : nullptr;
    hasAltSwitch = alt != nullptr;
    altOn = alt != nullptr && alt->getPos() > 0;
    longNameLabel->setColour(juce::Label::textColourId,
                             juce::Colour(hasAltSwitch && !altOn ? col_greyscale[0] : col_greyscale[5]));
}

// True just when the strip has an input whose source is 0; a strip without an input doesn't count
// as missing one. paint then dims the colour band.
bool ChannelSelBox::sourceMissing() const
{
    const ncl::Cpar* id = strip != nullptr && strip->in != nullptr ? strip->in->id[0] : nullptr;
    return id != nullptr && id->getPos() == 0;
}

void ChannelSelBox::listener_callback(int id, ncl::Cnode*)
{
    if (strip == nullptr) return;
    switch (id)
    {
    case 0:
        colour = chColor(strip->actCol->getPos());
        break;
    case 1:
        nameLabel->setText(juce::String::fromUTF8(strip->actName->getString(false)),
                           juce::dontSendNotification);
        // Setting the label's text already repaints the label, and nothing else on the tile
        // depends on the name.
        return;
    case 2:
        icon = strip->actIcon->getPos();
        break;
    case 4:
        readAltState();
        break;
    // Id 3, the input source, needs no cached value: sourceMissing reads it again during the
    // repaint.
    default:
        break;
    }
    repaint();
}

void ChannelSelBox::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 18.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0.0f, 18.0f, w, 38.0f);
    if (hasAltSwitch)
    {
        g.setColour(juce::Colour(col_greyscale[5]));
        if (altOn)
            g.drawRoundedRectangle(2.0f, 26.0f, 32.0f, 26.0f, 3.0f, 2.0f);
        else
            g.fillRoundedRectangle(3.0f, 27.0f, 30.0f, 24.0f, 3.0f);
    }
    // Icon 0 means no picture. The 32 high icon starts at 24 and so ends at 56, level with the
    // tile's body.
    if (icon != 0) drawChnIconS_W(g, getWidth() / 2 - 6, 24, icon, col_greyscale[5]);
    if (sourceMissing())
    {
        g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.75f));
        g.fillRoundedRectangle(0.0f, 0.0f, w, 18.0f, 2.0f);
    }
}

void ChannelSelBox::mouseDown(const juce::MouseEvent&)
{
    // An owner takes the click before anything else: the tile flips its own selected flag and
    // reports it, without writing a parameter.
    if (owner != nullptr)
    {
        selected = !selected;
        owner->selectBoxClicked(stripIndex, selected);
        return;
    }
    if (group != nullptr)
    {
        if (strip != nullptr && strip->tags != nullptr) strip->tags->toggle(group, true, true);
        // The outline of a group member is painted by the grid, so repainting the tile alone would
        // leave the old one standing.
        if (auto* parent = getParentComponent()) parent->repaint();
        return;
    }
    // A tile placed outside a grid falls back to the selected-strip parameter and has nothing to
    // close at the end.
    auto* grid = findParentComponentOfClass<ChannelSelect>();
    ncl::Cpar* par = grid != nullptr ? grid->boundParam() : (CE != nullptr ? CE->selidx : nullptr);
    switch (opMode)
    {
    case 1:
        viewState().toolBox.srcch->setPos(stripIndex, false, 0);
        break;
    case 2:
        if (par != nullptr) par->setPos(chnidx2mainfdr(stripIndex), false, 0);
        break;
    case 3:
        // One higher than the index, because 0 is kept for off; currentIndex takes the 1 away
        // again.
        if (par != nullptr) par->setPos(stripIndex + 1, false, 0);
        break;
    default:
        if (par != nullptr) par->setPos(stripIndex, false, 0);
        if (CE != nullptr)
        {
            const int page = CE->pageidx->getPos();
            // The channel pages and the library keep showing after a strip is picked.
            if (!pages::isChannelPage(page) && page != pages::number(Page::library))
                CE->pageidx->setPos(pages::number(Page::channelSetup), false, 0);
        }
        break;
    }
    if (grid != nullptr) grid->close();
}

GAspecialElement::GAspecialElement(const char* n, const char* sub, unsigned c, ae::CparTag* t)
    : tags(t), name(n), subText(sub), colour(c)
{
    tagListener = std::make_unique<ncl::Clistener>(this, tags, 0);
    setSize(64, 48);
}

GAspecialElement::~GAspecialElement()
{
    tagListener.reset();
}

// Compares with the cached flag, so a change to the tag list that doesn't concern this group
// causes no repaint. Until setGroup supplies a group there is nothing to look up.
void GAspecialElement::readMember()
{
    if (group == nullptr) return;
    const bool now = holdsTag(tags, group);
    if (now == member) return;
    member = now;
    repaint();
}

void GAspecialElement::setGroup(ae::Cgroup* g)
{
    group = g;
    readMember();
}

void GAspecialElement::listener_callback(int, ncl::Cnode*)
{
    readMember();
}

void GAspecialElement::mouseDown(const juce::MouseEvent&)
{
    if (group == nullptr || tags == nullptr) return;
    // The element's own frame follows through the tag listener, which calls readMember.
    tags->toggle(group, true, true);
    if (auto* parent = getParentComponent()) parent->repaint();
}

void GAspecialElement::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(colour));
    // The contents are inset by 3 so that the member frame below fits within the element's own
    // bounds, unlike the strip outlines that the grid paints around its tiles.
    g.fillRoundedRectangle(3.0f, 3.0f, static_cast<float>(w - 6), 18.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(3, 21, w - 6, h - 24);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.setFont(fonts::plain(16.0f));
    g.drawText(name, 3, 3, w - 6, 18, juce::Justification::centred, false);
    g.setColour(juce::Colour(col_greyscale[5]));
    g.setFont(fonts::plain(18.0f));
    g.drawText(subText, 3, h - 25, w - 6, 22, juce::Justification::centred, false);
    if (!member) return;
    g.setColour(juce::Colour(col_fixcol[16]));
    g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(w - 2), static_cast<float>(h - 2), 3.0f, 2.0f);
}
