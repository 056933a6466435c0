/*
 * Lets the user choose what to copy or initialise and on which strips, then hands that choice to
 * the toolbox actions. The choice lives in four '+' strings shown by the dots, in the destination
 * kind and in a flag per destination tile. preSelect loads the strings for a page and sets the
 * mode; a change of source goes through setSource, and a change of kind through refresh, which
 * decides the visible dots and resets the tiles. COPY and INIT pass a snapshot from selection() to
 * the actions and then refresh again.
 */
#include "gui/dialogs/ToolBox.h"

#include "core/thread_check.h"
#include "core/user_ui.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/ScopeEditParts.h"
#include "gui/dialogs/SnapshotScopeDot.h"
#include "gui/dialogs/SnapshotScopeSubSelect.h"
#include "gui/dialogs/ToolBoxActions.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/ce_scopes.h"

#include <initializer_list>
#include <string>

using gui_modules::picture;

namespace
{
constexpr int kindCount = ToolBoxSelection::numKinds;
constexpr const auto& firstStrip = ToolBoxSelection::firstStrip;
constexpr const auto& stripsOfKind = ToolBoxSelection::stripsOfKind;
constexpr const char* kindLabels[kindCount] = {"CHAN", "AUX", "BUS", "MAIN", "MATRIX"};

// Positions in the categories string.
enum Category
{
    conn,
    in,
    filter,
    delay,
    gate,
    dyn,
    eq,
    pre,
    post,
    config,
    cust,
    tags,
    pan,
    fdr,
    mute
};

// Group dots are bound to a whole string (position -1).
struct CategoryDot
{
    const char* label;
    const char* picture;
    int position;
    int x, y;
};
// The row index is the dot's number, so MAIN, SEND and FEED must stay at 11, 12 and 17 to match
// mainDot, sendDot and feedDot. The string position is separate from it: EQ is row 8 but character
// 6 of the categories string.
constexpr CategoryDot categoryDotRows[ToolBox::numDots] = {
    {"CONN", "connection_SX16Y16LA_png", conn, 88, 68},
    {"IN", "settings_SX16Y16LA_png", in, 88, 124},
    {"FILTER", "filter_SX16Y16LA_png", filter, 144, 124},
    {"DELAY", "delay_SX16Y16LA_png", delay, 144, 180},
    {"GATE", "gate_SX16Y16LA_png", gate, 200, 124},
    {"DYN", "comp_SX16Y16LA_png", dyn, 256, 124},
    {"PRE", "insert_SX16Y16LA_png", pre, 200, 180},
    {"POST", "insert_SX16Y16LA_png", post, 256, 180},
    {"EQ", "eq_SX16Y16LA_png", eq, 88, 180},
    {"CUST", "customization_SX16Y16LA_png", cust, 200, 68},
    {"TAGS", "tags_SX16Y16LA_png", tags, 256, 68},
    {"MAIN", "faders_SX16Y16LA_png", -1, 144, 236},
    {"SEND", "sends_SX16Y16LA_png", -1, 88, 236},
    {"CONFIG", "configuration_SX16Y16LA_png", config, 144, 68},
    {"FDR", "fader_SX16Y16LA_png", fdr, 88, 292},
    {"MUTE", "mute_SX16Y16LA_png", mute, 144, 292},
    {"PAN", "pan_SX16Y16LA_png", pan, 200, 292},
    {"FEED", "sends_SX16Y16LA_png", -1, 200, 236},
};

// One character per Category, 15 in all; the leading blank leaves conn off, so neither page 0 nor
// ALL selects the connection.
constexpr const char* allButConn = " ++++++++++++++";
constexpr const char* noCategory = "               ";

bool bothInputs(int s, int d)
{
    return s <= ae::AUX && d <= ae::AUX;
}

bool bothIn(int s, int d, int a, int b)
{
    return (s == a || s == b) && (d == a || d == b);
}

// Whether category dot `dot` is offered for copying from kind s onto kind d.
bool dotShown(int dot, int s, int d)
{
    // Dots tied to one category are settled here by its position. Group dots, with position -1, go
    // on to the switch on the dot's number, as do categories without a restriction, which end at
    // true. The rules have a direction: dynamics go from AUX to CH but not from CH to AUX.
    switch (categoryDotRows[dot].position)
    {
    case conn:
        return bothInputs(s, d);
    case filter:
    case gate:
        return s == ae::CH && d == ae::CH;
    case dyn:
        return d != ae::AUX || s == ae::AUX;
    case post:
        return d != ae::AUX && s != ae::AUX;
    case eq:
        return bothInputs(s, d) || d >= ae::BUS;
    default:
        break;
    }
    switch (dot)
    {
    case ToolBox::mainDot:
        return s <= ae::BUS && d <= ae::BUS;
    case ToolBox::sendDot:
        return bothInputs(s, d) || bothIn(s, d, ae::BUS, ae::MAIN);
    case ToolBox::feedDot:
        return !bothInputs(s, d) && (bothIn(s, d, ae::BUS, ae::MTX) || (s == ae::MAIN && d == ae::MAIN));
    default:
        return true;
    }
}

int kindOf(int stripIndex)
{
    const ae::Cchannel* strip = CaudioEngine::stripAt(stripIndex);
    return strip != nullptr ? strip->kind : ae::CH;
}

void setAll(ncl::CparStr& par, char c, int n)
{
    par.setString(std::string(static_cast<size_t>(n), c).c_str());
}
} // namespace

// Builds the children over the strings created in the initialiser list. INIT and COPY both start
// hidden, so preSelect has to follow before either can be used.
ToolBox::ToolBox()
    : contentsMask(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, 15)),
      mainMask(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, 4)),
      sendMask(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, 24)),
      feedMask(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, 68)),
      scopes(std::make_unique<ce::Cscopes>(nullptr, false, false)),
      destKind(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, kindCount - 1))
{
    setName("ToolBox");

    titleLabel = std::make_unique<gui_modules::TextLabel>(
        434, 48, 24.0f, colours::lightGrey, "CHANNEL COPY/INIT", juce::Justification::centred, false);
    addAndMakeVisible(*titleLabel);
    destinationLabel = std::make_unique<gui_modules::TextLabel>(
        228, 24, 20.0f, colours::lightGrey, "DESTINATION", juce::Justification::centred, false);
    addAndMakeVisible(*destinationLabel);

    closeButton = std::make_unique<gui_modules::IconButton>(
        112, 36, picture("doneButtonX16Y16_png"), "CLOSE", gui_modules::IconButton::Style::nameLeftIconRight,
        colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey);
    closeButton->onColor = closeButton->offColor = closeButton->litTextColor = colours::lightGrey;
    closeButton->listener_callback(0, nullptr);
    noneButton = scope_edit_parts::makeSelectButton(52, "selectNoneX16Y16_png", "NONE", colours::lightGrey);
    allButton = scope_edit_parts::makeSelectButton(52, "selectAllX16Y16_png", "ALL", colours::lightGrey);
    for (auto* b : {closeButton.get(), noneButton.get(), allButton.get()}) addAndMakeVisible(*b);

    for (int i = 0; i < numDots; ++i)
    {
        const CategoryDot& row = categoryDotRows[i];
        auto& dot = categoryDots[(size_t)i];
        dot =
            std::make_unique<SnapshotScopeDot>(SnapshotScopeDot::size, row.label, picture(row.picture), true);
        ncl::CparStr* string = contentsMask.get();
        if (i == mainDot) string = mainMask.get();
        if (i == sendDot) string = sendMask.get();
        if (i == feedDot) string = feedMask.get();
        dot->configure(string, nullptr, row.position, true);
        addAndMakeVisible(*dot);
    }

    sourceTile = std::make_unique<ChannelSelBox>(0, nullptr, 0, nullptr);
    // Lets presses on the tile through to mouseDown, which opens the channel picker.
    sourceTile->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*sourceTile);

    initButton =
        std::make_unique<gui_modules::ActionButton>(120, 44, picture("resetX16Y16_png"), "INIT", true);
    copyButton =
        std::make_unique<gui_modules::ActionButton>(120, 44, picture("copyX16Y16_png"), "COPY", true);
    for (auto* b : {initButton.get(), copyButton.get()}) addChildComponent(*b);

    for (int k = 0; k < kindCount; ++k)
    {
        auto& s = kindSwitches[(size_t)k];
        s = std::make_unique<gui_modules::RadioSwitch>(103, 28, k, kindLabels[k], destKind.get(),
                                                       colours::mustard);
        addAndMakeVisible(*s);
    }

    for (int j = 0; j < numDestinations; ++j)
    {
        auto& f = destFields[(size_t)j];
        f = std::make_unique<ToolBoxDestField>();
        addChildComponent(*f);
    }

    for (juce::Button* b : std::initializer_list<juce::Button*>{
             closeButton.get(), noneButton.get(), allButton.get(), initButton.get(), copyButton.get()})
        b->addListener(this);

    // Attached only after the dots and tiles exist, because the callbacks update them and setting
    // the source next can already trigger one.
    kindListener.reassign(destKind.get());
    sourceListener.reassign(viewState().toolBox.srcch.get());
    viewState().toolBox.srcch->setPos(CE->selidx->getPos());
    // Comes last because it leads to resized, which dereferences the children.
    setSize(1206, 438);
}

void ToolBox::resized()
{
    using layout::Overlap;
    // INIT and COPY share one place: the mode shows one of them.
    layout::apply({
        {"title", *titleLabel, {104, 4}},
        {"destination", *destinationLabel, {480, 28}},
        {"close", *closeButton, {739, 10}},
        {"none", *noneButton, {256, 240}},
        {"all", *allButton, {256, 296}},
        {"source", *sourceTile, {78, 2}},
        {"init", *initButton, {138, 376}, Overlap::group1},
        {"copy", *copyButton, {138, 376}, Overlap::group1},
    });
    for (int i = 0; i < numDots; ++i)
        layout::apply({{categoryDotRows[i].label,
                        *categoryDots[(size_t)i],
                        {categoryDotRows[i].x, categoryDotRows[i].y}}});
    for (int k = 0; k < kindCount; ++k)
        layout::apply({{kindLabels[k], *kindSwitches[(size_t)k], {330 + 107 * k, 66}}});
    // Eight tiles to a row, 66 px apart: tile 39 sits in column 7 of row 4, at (797, 364).
    for (int j = 0; j < numDestinations; ++j)
        layout::apply(
            {{"destination tile", *destFields[(size_t)j], {335 + 66 * (j % 8), 100 + 66 * (j / 8)}}});
}

// Detaches both listeners first, so that no parameter change calls into the tool while it is being
// taken down.
ToolBox::~ToolBox()
{
    kindListener.reassign(nullptr);
    sourceListener.reassign(nullptr);
    warning.reset();
}

// Loads the selection that suits a page, takes the currently selected strip as source and sets the
// mode. It replaces what the user had selected, except on a page without a case below, where only
// the feeds are cleared.
void ToolBox::preSelect(int forPage, bool copy)
{
    VEXO_MESSAGE_THREAD_ONLY();
    page = forPage;
    copyMode = copy;
    viewState().toolBox.srcch->setPos(CE->selidx->getPos());
    const int s = sourceKind();

    const char* contents = nullptr;
    bool mainOn = false;
    bool sendOn = false;
    switch (forPage)
    {
    case 0:
        contents = allButConn;
        mainOn = sendOn = true;
        break;
    case 1:
        // Characters 1 to 3 are in, filter and delay; for mains and matrices the delay is left out
        // here and comes with page 7 instead.
        contents = s <= ae::BUS ? " +++           " : " ++            ";
        break;
    case 2:
        contents = "    +          ";
        break;
    case 3:
        contents = "     +         ";
        break;
    case 4:
        contents = "      +        ";
        break;
    case 5:
        contents = "       +       ";
        break;
    case 6:
        contents = "        +      ";
        break;
    case 7:
        contents = s > ae::BUS ? "   +        +++" : "            +++";
        mainOn = true;
        break;
    case 8:
        contents = noCategory;
        sendOn = true;
        break;
    case 13:
        contents = "  +            ";
        break;
    default:
        break;
    }
    if (contents != nullptr)
    {
        contentsMask->setString(contents);
        categoryDots[mainDot]->set_state(mainOn);
        categoryDots[sendDot]->set_state(sendOn);
    }
    categoryDots[feedDot]->set_state(false);

    titleLabel->setText(copy ? "CHANNEL COPY" : "CHANNEL INIT", juce::dontSendNotification);
    // Must precede setSource: refresh reads the visibility of copyButton to tell copying from
    // initialising.
    initButton->setVisible(!copy);
    copyButton->setVisible(copy);
    sourceTile->setVisible(copy);
    repaint();
    // Called directly, since the source may already have been the selected strip, and the new mode
    // can change the visible dots even then.
    setSource();
}

// Brings the tile, the destination kind and the dots in line with the source strip, so picking
// another source discards a kind the user had chosen. The direct refresh does not count on the
// kind having changed: two channels share a kind but preselect different tiles.
void ToolBox::setSource()
{
    sourceTile->setChannel(viewState().toolBox.srcch->getPos());
    destKind->setPos(sourceKind());
    refresh();
}

int ToolBox::sourceKind() const
{
    return kindOf(viewState().toolBox.srcch->getPos());
}

// Works out the visible dots and the destination tiles anew from source, kind and mode. The tile
// selection is not kept: afterwards the source's tile is selected if it belongs to the shown kind,
// and otherwise none.
void ToolBox::refresh()
{
    const int d = juce::jlimit(0, kindCount - 1, destKind->getPos());
    // Initialising copies from no strip, so the dot rules are asked as if a strip of kind d were
    // copied onto its own kind.
    const int s = copyButton->isVisible() ? sourceKind() : d;
    for (int i = 0; i < numDots; ++i) categoryDots[(size_t)i]->setVisible(dotShown(i, s, d));

    destCount = stripsOfKind[d];
    const int source = viewState().toolBox.srcch->getPos();
    for (int j = 0; j < numDestinations; ++j)
    {
        auto& f = *destFields[(size_t)j];
        const bool shown = j < destCount;
        if (shown) f.setChannel(firstStrip[d] + j);
        f.setVisible(shown);
        destSelected[(size_t)j] = shown && firstStrip[d] + j == source;
    }
    repaint();
}

void ToolBox::listener_callback(int id, ncl::Cnode*)
{
    if (id == 1)
        refresh();
    else if (id == 3)
        setSource();
}

void ToolBox::initAlertwin()
{
    warning.reset();
    userUi().closeAlert();
}

// Gathers strings and flags by value, so the actions need not touch the dots. The shown flags go
// along because hiding a dot leaves its '+' marks in the string.
ToolBoxSelection ToolBox::selection() const
{
    ToolBoxSelection sel;
    sel.source = viewState().toolBox.srcch->getPos();
    sel.destKind = destKind->getPos();
    sel.contents = contentsMask->getString(false);
    sel.mainSends = mainMask->getString(false);
    sel.sends = sendMask->getString(false);
    sel.feeds = feedMask->getString(false);
    for (int i = 0; i < numDots; ++i)
    {
        const bool shown = categoryDots[(size_t)i]->isVisible();
        const int position = categoryDotRows[i].position;
        // Stored under the string position, not the dot number: the EQ dot, number 8, fills entry
        // 6. Group dots have no position and use the three flags below.
        if (position >= 0) sel.categoryShown[(size_t)position] = shown;
    }
    sel.mainSendsShown = categoryDots[mainDot]->isVisible();
    sel.sendsShown = categoryDots[sendDot]->isVisible();
    sel.feedsShown = categoryDots[feedDot]->isVisible();
    for (int j = 0; j < numDestinations; ++j)
        sel.destSelected[(size_t)j] = j < destCount && destSelected[(size_t)j];
    return sel;
}

void ToolBox::warnNoTarget(const char* title)
{
    warning = userUi().ask(UserUi::WARNING, {title, "PLEASE SELECT AT LEAST ONE TARGET"},
                           [this](UserUi::Answer) { warning.reset(); });
}

// The action returns the number of strips it copied to. It leaves out the source, so the selection
// refresh makes, the source's tile alone, ends in the warning; a source index that names no strip
// does too.
void ToolBox::execute_paste()
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (toolbox_actions::paste(selection()) == 0) warnNoTarget("COPY CHANNEL");
}

// Unlike copying, this counts the source's tile as a target, so INIT pressed right after preSelect
// resets the selected strip.
void ToolBox::execute_init()
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (toolbox_actions::init(selection(), *scopes) == 0) warnNoTarget("INIT CHANNEL");
}

void ToolBox::buttonClicked(juce::Button* button)
{
    if (button == closeButton.get())
        CE->tool->setPos(0);
    else if (button == noneButton.get())
    {
        contentsMask->setString(noCategory);
        setAll(*mainMask, ' ', 4);
        setAll(*sendMask, ' ', 24);
        setAll(*feedMask, ' ', 48);
    }
    else if (button == allButton.get())
    {
        contentsMask->setString(allButConn);
        setAll(*mainMask, '+', 4);
        setAll(*sendMask, '+', 24);
        setAll(*feedMask, ' ', 48);
    }
    else if (button == initButton.get())
    {
        execute_init();
        refresh();
    }
    else if (button == copyButton.get())
    {
        execute_paste();
        // Leaves at most the source's tile selected, so a second press warns instead of copying to
        // the same strips again.
        refresh();
    }
}

// Opens the item-by-item popup of a group dot. The initial values describe the main sends; the two
// branches replace string, mode, height and mask for the other dots. The mode is the kind that
// configure expects.
void ToolBox::openSubSelect(int dot)
{
    const int d = destKind->getPos();
    ncl::CparStr* string = mainMask.get();
    int mode = 2;
    int height = 166;
    const char* mask = nullptr;
    if (dot == sendDot)
    {
        string = sendMask.get();
        mode = 3;
        height = 282;
        // The 24 characters are 16 buses followed by 8 matrices, so a main gets the last 8 and a
        // matrix none.
        if (d == ae::MAIN)
            mask = "                ++++++++";
        else if (d == ae::MTX)
            mask = "                        ";
        else
            mask = "++++++++++++++++++++++++";
    }
    else if (dot == feedDot)
    {
        // The mask covers the buses and mains of the feeding strips; channels and aux always feed.
        if (d < ae::BUS) return;
        string = feedMask.get();
        mode = 4;
        height = 630;
        mask = d == ae::MTX ? "++++++++++++++++++++" : "++++++++++++++++    ";
    }
    auto popup = std::make_unique<SnapshotScopeSubSelect>(true);
    popup->setSize(472, height);
    popup->configure(4, 4, string, nullptr, mode, mask);
    // The call-out box takes ownership of the popup and the call returns at once, so popup must
    // not be used after this.
    juce::CallOutBox::launchAsynchronously(std::move(popup), categoryDots[(size_t)dot]->getScreenBounds(),
                                           nullptr);
}

// Finds what lies under the press by its bounds and acts on the first hit. The press also decides
// what a following drag may change, either dots or tiles.
void ToolBox::mouseDown(const juce::MouseEvent& e)
{
    draggingDots = false;
    draggingDests = false;
    const auto p = e.getPosition();
    if (sourceTile->getBounds().contains(p))
    {
        juce::CallOutBox::launchAsynchronously(std::make_unique<ChannelSelect>(nullptr, 1),
                                               sourceTile->getScreenBounds(), nullptr);
        return;
    }
    for (int i = 0; i < numDots; ++i)
    {
        SnapshotScopeDot& dot = *categoryDots[(size_t)i];
        if (!dot.isVisible() || !dot.getBounds().contains(p)) continue;
        if (dot.isGroup())
        {
            openSubSelect(i);
            return;
        }
        // The press flips this dot, and the drag then writes the same value to the dots it passes
        // instead of flipping each: starting on a lit dot switches off those it crosses. Tiles
        // work the same way.
        dragValue = !dot.is_on();
        dot.set_state(dragValue);
        draggingDots = true;
        return;
    }
    for (int j = 0; j < destCount; ++j)
    {
        if (!destFields[(size_t)j]->getBounds().contains(p)) continue;
        dragValue = !destSelected[(size_t)j];
        destSelected[(size_t)j] = dragValue;
        draggingDests = true;
        repaint();
        return;
    }
}

void ToolBox::mouseDrag(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // Group dots are skipped, so crossing one neither opens its popup nor overwrites its string.
    if (draggingDots)
        for (auto& dot : categoryDots)
            if (dot->isVisible() && !dot->isGroup() && dot->getBounds().contains(p))
                dot->set_state(dragValue);
    if (!draggingDests) return;
    for (int j = 0; j < destCount; ++j)
        if (destFields[(size_t)j]->getBounds().contains(p)) destSelected[(size_t)j] = dragValue;
    repaint();
}

void ToolBox::mouseUp(const juce::MouseEvent&)
{
    draggingDots = false;
}

// Draws the background and the selection frames; the children are painted on top afterwards, so
// the frames are drawn 3 px outside the tiles' bounds to stay visible.
void ToolBox::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.75f));
    g.setColour(juce::Colours::black);
    g.fillRect(64, -12, 819, 686);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(80, 4, 787, 48);
    g.fillRect(80, 60, 236, 372);
    g.setColour(juce::Colours::black);
    g.fillRect(96, 360, 204, 4);
    if (copyMode) g.fillRect(74, -2, 104, 64);
    g.setColour(juce::Colour(colours::panelGrey));
    g.drawRoundedRectangle(324.0f, 60.0f, 543.0f, 372.0f, 4.0f, 3.0f);
    const int source = viewState().toolBox.srcch->getPos();
    const int first = firstStrip[juce::jlimit(0, kindCount - 1, destKind->getPos())];
    for (int j = 0; j < destCount; ++j)
    {
        const auto& f = *destFields[(size_t)j];
        if (!destSelected[(size_t)j]) continue;
        // Light grey marks the source's own tile, which copying skips, and mustard the other
        // targets.
        g.setColour(juce::Colour(first + j == source ? colours::lightGrey : colours::mustard));
        g.drawRoundedRectangle(f.getBounds().expanded(3).toFloat(), 3.0f, 3.0f);
    }
}
