/*
 * Draws and runs a bar of 1304 by 48 pixels with the channel's number and name, scene or file
 * lines, lock and page buttons, clock and port status, and USB and card pictures. The constructor
 * builds the widgets and ties model nodes to listener ids; listener_callback() turns an id into an
 * update method. Those methods set texts, visibility and fields such as channelColour, altCapable
 * and firstLineY, which paint() and resized() then read. A page change rebinds the slots, so the
 * name area follows the nodes of the page on show.
 */
#include "app/TopView.h"

#include "app/MainComponent.h"
#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/setup/VMadiConfig.h"
#include "gui/widgets/TextStatusBox.h"
#include "library/scenepath.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_library.h"
#include "model/control/ce_scopes.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/locals.h"

#include <algorithm>

#include <framework/FrameworkButtons.h>

namespace
{
// The constructor hands these ids to its listeners, and listener_callback() picks the update by
// them. The literals 11 and 13 are handled there too, so a new id must avoid both. outputId has no
// case of its own and ends in the default, nameUpdate().
enum TopListenerId
{
    pageId = 0,
    routingId = 1,
    channelId = 2,
    sourceId = 3,
    outputId = 7,
    textLinesId = 8,
    mediaId = 9,
    statusId = 10,
    networkId = 14,
    globalId = 15
};

constexpr uint32_t dimText = colours::dimGrey;
const juce::Rectangle<int> mediaArea{604, 4, 108, 40};
constexpr int setupAudioTab = 2;
constexpr uint32_t unlockedColour = colours::grassGreen;
constexpr uint32_t lockedColour = colours::paleRed;
// Expansion card types with a click of their own.
constexpr int sdCard = 1;
constexpr int madiCard = 3;

int page()
{
    return CE->pageidx->getPos();
}

bool on(Page p, int page)
{
    return pages::number(p) == page;
}

// The position is used as the index unchecked, here and in inputStrip(), so both parameters must
// stay within AE->strips.
ae::Cchannel* shownStrip()
{
    return AE->strips[CE->selidx->getPos()];
}

ae::Cchannel* inputStrip()
{
    return AE->strips[viewState().inputEdit.inpidx->getPos()];
}

// The main source id of a strip's input, or null for a strip without one.
ncl::CparInt* mainSourceId(ae::Cchannel* strip)
{
    return strip->in != nullptr ? strip->in->id[0] : nullptr;
}

// The source group (0-based after OFF) and source id the source page edits; the input is kept
// inside its group.
int editedSourceGroup()
{
    return viewState().sourceEdit.srcgrp->getPos() + 1;
}

// With group offsets 33 and 65 the group holds 32 sources, so position 40 is cut to 31 and the id
// is 64. A position left over from a larger group thus lands on the last source instead of running
// into the next group.
int editedSourceId()
{
    const int group = editedSourceGroup();
    const int first = ae::Csource::grpoffset[group];
    const int count = ae::Csource::grpoffset[group + 1] - first;
    return first + juce::jmin(viewState().sourceEdit.srcin->getPos(), count - 1);
}

// Walks up while the next group starts at or before the output. With starts of 0, 16 and 32,
// output 20 passes 16, stops at 32 and gives group 1; an output past the last start stays in the
// last group.
int outputGroupOf(int output)
{
    int group = 0;
    while (group + 1 < ae::Cio::numOutputGroups && ae::Cio::outpoffs[group + 1] <= output) group++;
    return group;
}

// A node's long name, at most seven characters: numbered nodes without one, such as sources and
// outputs, go by their number.
juce::String shortName(ncl::Cnode* node)
{
    if (node == nullptr) return "?";
    Cstr<32> text;
    node->getLongName(&text);
    // Cut after decoding, so the limit counts characters and does not split one made of several
    // bytes.
    return juce::String::fromUTF8(text.c_str()).substring(0, 7);
}

// Fixed-value buttons set their parameter to their value and are lit while it holds it.
void setFixedValue(shell::IconButton& b, ncl::Cpar* par, int value)
{
    b.fixedPos = true;
    b.fixedPosValue = value;
    b.radioPos = value;
    b.setParam(par);
}

juce::String text(const std::string& s)
{
    return juce::String::fromUTF8(s.c_str());
}

// The safes text of a strip's kind and the strip's place in it, or null.
ncl::CparStr* safeOf(int strip, int& position)
{
    ce::Cscopes* safes = CCE->safes;
    struct Kind
    {
        int first;
        ncl::CparStr* text;
    };
    // Highest start first, since the first match wins: strip 50 fails 68 and 64, matches 48 and
    // gives the bus text at position 2. In rising order the entry for 0 would take them all. A
    // negative strip matches nothing and gives null, with `position` left as it was.
    const Kind kinds[] = {
        {68, safes->mtx}, {64, safes->main}, {48, safes->bus}, {40, safes->aux}, {0, safes->ch}};
    for (const Kind& k : kinds)
        if (strip >= k.first)
        {
            position = strip - k.first;
            return k.text;
        }
    return nullptr;
}

// One status box: starting text, width and place. The index ties the table to statusBoxes: the
// constructor gives parameters to 0 and 1, to the three ports at 2 to 4 and to 5, while 6, msdBox,
// is only shown or hidden. A change of order here must be matched there.
struct StatusRow
{
    const char* text;
    int w, x, y;
};
constexpr StatusRow statusRows[7] = {{"CLK", 24, 544, 8}, {"INT", 24, 570, 8}, {"A", 14, 544, 20},
                                     {"B", 14, 562, 20},  {"C", 14, 580, 20},  {"LK", 24, 544, 32},
                                     {"MSD", 24, 570, 32}};
constexpr int msdBox = 6;

std::unique_ptr<shell::IconButton> contextButton(const char* picture)
{
    auto b = std::make_unique<shell::IconButton>(40, 40, shell::picture(picture), "",
                                                 shell::IconButton::Style::iconOnly, col_greyscale[5],
                                                 col_greyscale[2], col_greyscale[5]);
    return b;
}
} // namespace

// Creates the widgets first, then the listeners, then sets the size. Callbacks write to labels,
// buttons and boxes, and setSize() runs resized(), which dereferences them, so neither may come
// before the last widget exists.
TopView::TopView(MainComponent* owner) : owner(owner), channelColour(col_greyscale[4])
{
    setName("TopView");
    setOpaque(true);
    numberLabel = std::make_unique<shell::TextLabel>(
        68, 40, 30.0f, col_greyscale[0], "00", juce::Justification::centred, shell::TextLabel::Weight::plain);
    nameLabel =
        std::make_unique<shell::TextLabel>(304, 40, 32.0f, col_greyscale[0], "NAME",
                                           juce::Justification::centredLeft, shell::TextLabel::Weight::plain);
    firstLine =
        std::make_unique<shell::TextLabel>(436, 22, 20.0f, colours::black, "",
                                           juce::Justification::centredLeft, shell::TextLabel::Weight::plain);
    secondLine =
        std::make_unique<shell::TextLabel>(436, 18, 16.0f, colours::black, "",
                                           juce::Justification::centredLeft, shell::TextLabel::Weight::plain);
    for (auto* l : {numberLabel.get(), nameLabel.get(), firstLine.get(), secondLine.get()})
        addAndMakeVisible(*l);

    lockButton = std::make_unique<shell::IconButton>(
        40, 40, shell::picture("lockX24Y24"), "", shell::IconButton::Style::nameBesideBare,
        colours::lightGrey, shell::IconButton::noBackground, colours::midGrey);
    shell::setFill(*lockButton, colours::salmon, lockButton->offColor);
    globalButton = std::make_unique<shell::IconButton>(
        104, 40, shell::picture("lockX24Y24"), "GLOBAL", shell::IconButton::Style::nameBesideBare,
        colours::lightGrey, col_greyscale[2], colours::midGrey);
    addAndMakeVisible(*lockButton);
    addChildComponent(*globalButton);
    prevButton = contextButton("prevX24Y24");
    nextButton = contextButton("nextX24Y24");
    for (auto* b : {lockButton.get(), globalButton.get(), prevButton.get(), nextButton.get()})
        b->addListener(this);
    addChildComponent(*prevButton);
    addChildComponent(*nextButton);
    static const char* const routingPictures[3] = {"faderlayerX24Y24", "btn_sourceX24Y24LA",
                                                   "btn_outputX24Y24LA"};
    for (int k = 0; k < 3; k++)
    {
        auto& b = routingButtons[static_cast<size_t>(k)];
        b = contextButton(routingPictures[k]);
        setFixedValue(*b, CE->sendsel, k);
        addChildComponent(*b);
    }
    static const char* const toolPictures[3] = {"resetX24Y24", "toolboxX24Y24LA", "settingsX24Y24LA"};
    // The values do not follow the button order: button 0 stands for 2, button 1 for 3 and button
    // 2 for 1. pageChange() and resized() go by the button's index, not by this value.
    static const int toolValues[3] = {2, 3, 1};
    for (size_t k = 0; k < 3; k++)
    {
        auto& b = toolButtons[k];
        b = contextButton(toolPictures[k]);
        b->radioPos = toolValues[k];
        b->setParam(CE->tool);
        addChildComponent(*b);
    }
    toolButtons[2]->setVisible(true);
    static const char* const mixPictures[3] = {"fadersX24Y24", "layerconfigX24Y24", "muteX24Y24"};
    static const Page mixPages[3] = {Page::mixView, Page::faderAssign, Page::muteGroups};
    for (size_t k = 0; k < 3; k++)
    {
        auto& b = mixButtons[k];
        b = contextButton(mixPictures[k]);
        setFixedValue(*b, CE->pageidx, pages::number(mixPages[k]));
        addChildComponent(*b);
    }

    const uint32_t* fix = col_fixcol;
    const uint32_t* g = col_greyscale;
    for (size_t k = 0; k < statusBoxes.size(); k++)
    {
        const StatusRow& r = statusRows[k];
        auto& box = statusBoxes[k];
        if (k < 2)
            box = std::make_unique<gui_modules::TextStatusBox>(r.w, 10, r.text, fix[12], fix[4], fix[4],
                                                               fix[4]);
        else if (k < 5)
            box = std::make_unique<gui_modules::TextStatusBox>(r.w, 10, r.text, g[4], fix[4], fix[12],
                                                               colours::lime);
        else
            box = std::make_unique<gui_modules::TextStatusBox>(r.w, 10, r.text, k == msdBox ? fix[12] : g[4],
                                                               k == msdBox ? fix[12] : fix[4], fix[12],
                                                               fix[12]);
        addAndMakeVisible(*box);
    }
    statusBoxes[0]->setParam(AE->stat->lock);
    statusBoxes[1]->setParam(AE->stat->lock);
    for (int k = 0; k < 3; k++) statusBoxes[static_cast<size_t>(2 + k)]->setParam(AE->stat->ports[k]->stat);
    statusBoxes[5]->setParam(AE->stat->lk_stat);
    statusBoxes[msdBox]->setVisible(false);

    frame = std::make_unique<MainSoFFrame>();
    addAndMakeVisible(*frame);

    // `listeners` owns each listener, which carries the id that comes back in listener_callback().
    // These stay on their nodes for the life of the bar, while nodes that depend on the page go
    // through the slots in bindSlots().
    auto listen = [this](ncl::Cnode* node, int id)
    { listeners.push_back(std::make_unique<ncl::Clistener>(this, node, id)); };
    // CE->popup2 shares pageId with the page, since an open picker changes what the name area
    // shows and which slots stay bound.
    for (ncl::Cnode* node :
         std::initializer_list<ncl::Cnode*>{CE->pageidx, CE->popup2, viewState().setup.tabidx.get()})
        listen(node, pageId);
    listen(CE->sendsel, routingId);
    listen(CE->selidx, channelId);
    listen(CE->cnslock, channelId);
    listen(viewState().inputEdit.inpidx.get(), channelId);
    listen(viewState().sourceEdit.srcgrp.get(), sourceId);
    listen(viewState().sourceEdit.srcin.get(), sourceId);
    listen(viewState().outputEdit.outidx.get(), outputId);
    ae::Ccards* cards = AE->cards;
    // One id is enough for all of these: the callback just repaints mediaArea, and mediaPictures()
    // reads the states afresh while painting.
    for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{
             AE->stat->usbstate, AE->player->actstate, AE->recorder->actstate, AE->syscfg->usbspd_act,
             cards->type, cards->status[0]->sdstate, cards->status[1]->sdstate, cards->status[0]->state,
             cards->status[1]->state, cards->vmadi->sfp1stat, cards->vmadi->sfp2stat, cards->vmadi->bncstat})
        listen(node, mediaId);
    for (CcontrolEngine* engine : {CE, CCE})
    {
        ce::Clibrary* lib = engine->lib;
        for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{lib->active, lib->actshow, lib->actidx,
                                                                   lib->loaded, lib->scenes, lib->scenenum})
            listen(node, textLinesId);
    }
    listen(viewState().library.modesw.get(), textLinesId);
    listen(viewState().library.mediasw, textLinesId);
    listen(CCE->globals->showscene, textLinesId);
    listen(AE->player->actfile, 13);
    for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{
             AE->cfg->solo->mode, AE->stat->sip, AE->globals->clkrate, AE->globals->clksrc,
             AE->stat->ports[0]->stat, AE->stat->ports[1]->stat, AE->stat->ports[2]->stat, AE->msd})
        listen(node, statusId);
    listen(CE->local->setup->network->status, networkId);
    listen(CCE->safes, globalId);
    bindSlots();

    setSize(1304, 48);
    globalUpdate();
}

TopView::~TopView()
{
    // The timer and the listeners call into this object, so both end before its members are
    // destroyed.
    stopTimer();
    listeners.clear();
}

void TopView::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case pageId:
        pageChange();
        break;
    case routingId:
    {
        // Only a real change on a routing page moves the page, so the page change that set the
        // sub-page does not start another round, and a sub-page stored elsewhere does not jump there.
        const int p = page();
        const int routed = pages::routingPage(CE->sendsel->getPos());
        if (pages::routingSub(p) >= 0 && p != routed) CE->pageidx->setPos(routed);
        break;
    }
    case channelId:
        channelChange();
        break;
    case sourceId:
        sourceChange();
        break;
    case mediaId:
        repaint(mediaArea);
        break;
    case 11:
        lockUpdate();
        break;
    case textLinesId:
    case 13:
        textLines();
        break;
    case statusId:
        statusTexts();
        break;
    case networkId:
        networkUpdate();
        break;
    case globalId:
        globalUpdate();
        break;
    default:
        nameUpdate();
        break;
    }
}

// Brings buttons, name, slots and text lines in line with the page. It also runs when CE->popup2
// or the setup tab changes, so running it again on the same page must do no harm.
void TopView::pageChange()
{
    const int p = page();
    const int sub = pages::routingSub(p);
    for (auto& b : routingButtons) b->setVisible(sub >= 0);
    if (sub >= 0 && CE->sendsel->getPos() != sub) CE->sendsel->setPos(sub);
    nameUpdate();
    for (auto* b : {prevButton.get(), nextButton.get(), toolButtons[0].get(), toolButtons[1].get()})
        b->setVisible(pages::has(p, pages::channelTools));
    for (auto& b : mixButtons) b->setVisible(pages::has(p, pages::mixViewButtons));
    toolButtons[2]->setVisible(pages::has(p, pages::setupPanel));
    globalButton->setVisible(on(Page::library, p));
    // releaseByPage() has to follow bindSlots(), which binds the channel's sources on the mix view
    // whether or not a picker is open; in the other order the release would be undone at once.
    bindSlots();
    releaseByPage();
    textLines();
}

// Points five slots at the nodes the name area depends on. All start as null and all are
// reassigned, so a node of the previous page does not stay bound. The slot names fit the channel
// pages: on faderAssign colourSlot holds the area and nameSlot the layer, and on assignEdit
// colourSlot holds cclayer, the values nameUpdate() reads there.
void TopView::bindSlots()
{
    const int p = page();
    ncl::Cnode* colour = nullptr;
    ncl::Cnode* name = nullptr;
    ncl::Cnode* icon = nullptr;
    ncl::Cnode* source = nullptr;
    ncl::Cnode* alt = nullptr;
    if (on(Page::faderAssign, p))
    {
        colour = CE->local->areaid;
        name = CE->local->layerid;
    }
    else if (on(Page::assignEdit, p))
        colour = CE->cclayer;
    else if (!on(Page::sourceEdit, p) && !on(Page::outputEdit, p))
    {
        const bool inputPage = on(Page::inputEdit, p);
        ae::Cchannel* strip = inputPage ? inputStrip() : shownStrip();
        colour = strip->actCol;
        name = strip->actName;
        icon = strip->actIcon;
        source = mainSourceId(strip);
        if (!inputPage && strip->in != nullptr) alt = strip->in->altsrc;
    }
    colourSlot.reassign(colour);
    nameSlot.reassign(name);
    iconSlot.reassign(icon);
    sourceSlot.reassign(source);
    altSlot.reassign(alt);
}

// Only lets go of nodes; bindSlots() must run to bring a released slot back. Closing the picker
// does this, since CE->popup2 leads to pageChange().
void TopView::releaseByPage()
{
    const int p = page();
    if (on(Page::sourceEdit, p))
        for (auto* slot : {&colourSlot, &nameSlot, &iconSlot, &sourceSlot, &altSlot}) slot->reassign(nullptr);
    if (!on(Page::mixView, p)) return;
    // A picker open on the mix view shows its own source: the channel's sources do not rename the bar.
    if (CE->popup2->getPos() != 0)
    {
        sourceSlot.reassign(nullptr);
        altSlot.reassign(nullptr);
    }
    repaint(nameArea.toNearestInt());
}

// Runs for a new selection, a new input index or a change of cnslock. The lock slot gets the whole
// text of the strip's kind: strips 50 and 51 share one node, and lockUpdate() works out the place
// in it again. The slot must be bound before lockUpdate(), which reads it.
void TopView::channelChange()
{
    bindSlots();
    int position = 0;
    lockSlot.reassign(safeOf(CE->selidx->getPos(), position));
    lockUpdate();
    nameUpdate();
}

void TopView::sourceChange()
{
    releaseByPage();
    nameUpdate();
}

// Without a bound lockSlot the button shows unlocked. That test comes first in the condition, so
// `safe` is not touched in that case.
void TopView::lockUpdate()
{
    int position = 0;
    ncl::CparStr* safe = safeOf(CE->selidx->getPos(), position);
    const bool locked = lockSlot.get_par() != nullptr && safe->isSet(position);
    framework_buttons::setLit(*lockButton, locked);
    lockButton->icon = shell::picture(locked ? "lockX24Y24" : "unlockX24Y24");
    lockButton->repaint();
}

void TopView::channelName(ae::Cchannel* strip)
{
    numberLabel->setText(juce::String::fromUTF8(strip->shownName()), juce::dontSendNotification);
    nameLabel->setText(text(strip->actName->textCopy()), juce::dontSendNotification);
    // The colour position is held to 0 to 17 before it indexes the table, so 20 would give entry
    // 17.
    channelColour = cc_chcolors[juce::jlimit(0, 17, strip->actCol->getPos())];
    // A channel fed by no source shows its colour dimmed.
    if (ncl::CparInt* id = mainSourceId(strip); id != nullptr && id->getPos() == 0)
        channelColour = colours::halfBright(channelColour);
}

// Sets the labels and channelColour for the page; the first matching branch wins, and the last one
// serves pages not named before it. Label colours and altCapable are reset up front, so a branch
// that leaves them alone gets plain text and no box around the number. With a picker open on the
// mix view the texts and channelColour stay as they were.
void TopView::nameUpdate()
{
    const int p = page();
    for (auto* l : {numberLabel.get(), nameLabel.get()})
        l->setColour(juce::Label::textColourId, shell::grey(0));
    altCapable = 0;
    auto set = [](shell::TextLabel& l, const juce::String& t) { l.setText(t, juce::dontSendNotification); };
    auto dim = [](shell::TextLabel& l) { l.setColour(juce::Label::textColourId, juce::Colour(dimText)); };
    if (on(Page::library, p) || on(Page::usbPlayer, p))
    {
        set(*numberLabel, "");
        set(*nameLabel, "");
    }
    else if (on(Page::sourceEdit, p))
    {
        set(*numberLabel, shortName(AE->io->source(editedSourceId())));
        set(*nameLabel, ae::Csource::grpnamestrings[ae::Csource::numGroups + editedSourceGroup()]);
        channelColour = col_greyscale[5];
    }
    else if (on(Page::inputEdit, p))
        channelName(inputStrip());
    else if (on(Page::outputEdit, p))
    {
        const int output = viewState().outputEdit.outidx->getPos();
        set(*numberLabel, shortName(AE->io->output(output)));
        set(*nameLabel, ae::Cio::outpgrpstrings[ae::Cio::numOutputGroups + outputGroupOf(output)]);
        channelColour = col_greyscale[5];
    }
    else if (on(Page::mixView, p) && CE->popup2->getPos() != 0)
    {
    }
    else if (on(Page::faderAssign, p) || on(Page::sendsView, p))
    {
        const int area = juce::jlimit(0, CcontrolEngine::numAreas - 1, CE->local->areaid->getPos());
        const int layer = CE->local->layerid->getPos();
        // The area was held in range above. A layer from layerSlots up gives null, and that, like
        // a null table entry, shows as an empty name.
        const char* layerName =
            layer < ce::CfaderAreas::layerSlots ? CCE->faderareas[area]->layernames[layer] : nullptr;
        set(*numberLabel, CE->local->areaid->getString(false));
        set(*nameLabel, juce::String::fromUTF8(layerName != nullptr ? layerName : ""));
        dim(*numberLabel);
        dim(*nameLabel);
        channelColour = col_greyscale[2];
    }
    else if (on(Page::muteGroups, p))
    {
        set(*numberLabel, "");
        set(*nameLabel, "MUTE GROUPS");
        dim(*nameLabel);
        channelColour = col_greyscale[2];
    }
    else if (on(Page::assignEdit, p))
    {
        // The selections below 0 have no layer: they leave the name empty.
        const int layer = juce::roundToInt(CE->cclayer->value.load());
        set(*numberLabel, "");
        set(*nameLabel,
            layer >= 0 && layer < ce::CuserControls::layers ? shortName(CCE->user->layer(layer)) : "");
        dim(*nameLabel);
    }
    else if (!CE->cnslock->textCopy().empty())
        channelColour = col_greyscale[0];
    else
    {
        ae::Cchannel* strip = shownStrip();
        channelName(strip);
        if (strip->in != nullptr && strip->in->altsrc != nullptr)
        {
            // Picks one of two looks that paintNameArea() completes: with altsrc at 0 the number
            // takes the channel colour on a box of grey 0, otherwise it stays grey 0 on a box
            // filled with the channel colour.
            altCapable = 1;
            altActive = strip->in->altsrc->getPos() != 0 ? 1 : 0;
            if (altActive == 0)
                numberLabel->setColour(juce::Label::textColourId, juce::Colour(channelColour));
        }
    }
    repaint(nameArea.toNearestInt());
}

// Chooses the two lines that the library and player pages show in place of the channel name; other
// pages hide both. The library page has three cases: the current scene of a show, the show itself,
// or a single snapshot. Line positions are kept in fields, so resized() has to run at the end for
// them to take effect.
void TopView::textLines()
{
    const int p = page();
    using scenepath::Source;
    if (on(Page::library, p))
    {
        const bool editorLibrary = viewState().library.mediasw->getPos() != 0;
        ce::Clibrary& lib = editorLibrary ? *CE->lib : *CCE->lib;
        const int modesw = viewState().library.modesw->getPos();
        if (scenepath::hasShow(lib) && (!editorLibrary || modesw > 1))
        {
            // The editor names the scene it last recalled whole, not one the show moved on to
            // that could not be recalled; the console names its own.
            const int a = editorLibrary ? lib.loaded->getPos() : lib.actidx->getPos();
            const int c = lib.scenenum->getPos();
            firstLine->setText(text(scenepath::sceneName(lib, a)), juce::dontSendNotification);
            // Names the coming scene unless there is none or the first line has it already. With
            // 10 scenes and both a and c at 4, scene 5 follows the arrow; c at 10 has no next, and
            // a at 5 with c at 4 would name scene 5 twice.
            const bool next = c < lib.sceneCount && a != c + 1;
            // A lone 22-pixel line at 14 ends at 36, about the middle of the 48-pixel bar; with
            // the second line above it, it moves down to 20.
            firstLineY = next ? 20 : 14;
            secondLine->setText(next ? "-> " + text(scenepath::sceneName(lib, c + 1)) : juce::String(),
                                juce::dontSendNotification);
            secondLine->setVisible(next);
        }
        else if (scenepath::hasShow(*CE->lib) && modesw <= 1)
        {
            const std::string show = CE->lib->actshow->textCopy();
            firstLineY = 20;
            firstLine->setText(text(scenepath::showName(show)), juce::dontSendNotification);
            secondLine->setText(text(scenepath::folderLine(show, Source::editorShow)),
                                juce::dontSendNotification);
            secondLine->setVisible(true);
        }
        else
        {
            const std::string active = lib.active->textCopy();
            firstLineY = 20;
            firstLine->setText(active.empty() ? juce::String("NO SNAPSHOT LOADED")
                                              : text(scenepath::namePart(active)),
                               juce::dontSendNotification);
            secondLine->setText(text(scenepath::folderLine(active, editorLibrary ? Source::editorScene
                                                                                 : Source::consoleScene)),
                                juce::dontSendNotification);
            secondLine->setVisible(true);
        }
        firstLine->setVisible(true);
    }
    else if (on(Page::usbPlayer, p))
    {
        const std::string file = AE->player->actfile->textCopy();
        firstLineY = 20;
        firstLine->setText(text(scenepath::namePart(file)), juce::dontSendNotification);
        secondLine->setText(text(scenepath::folderLine(file, Source::player)), juce::dontSendNotification);
        firstLine->setVisible(true);
        secondLine->setVisible(true);
    }
    else
    {
        firstLine->setVisible(false);
        secondLine->setVisible(false);
    }
    // Shows only on the player page: the library is excluded here, and the remaining pages hide
    // the line.
    secondLineHigh = !on(Page::library, p) && CE->globals->showscene->getPos() > 0;
    resized();
    repaint(nameArea.toNearestInt());
}

// Unlocked means that no place is set in any of the collected texts; a single lock on one channel,
// source or output turns picture and colour to locked. The caption takes the same colour as the
// unlit fill.
void TopView::globalUpdate()
{
    ce::Cscopes* safes = CCE->safes;
    std::vector<ncl::CparStr*> texts = {safes->ch,  safes->aux,  safes->bus, safes->main,   safes->mtx,
                                        safes->dca, safes->mute, safes->fx,  safes->custom, safes->setup};
    texts.insert(texts.end(), std::begin(safes->source), std::end(safes->source));
    texts.insert(texts.end(), std::begin(safes->output), std::end(safes->output));
    // The editor's own area, the last one, does not count.
    texts.insert(texts.end(), std::begin(safes->area), std::begin(safes->area) + ce::Cscopes::numAreas);
    const bool clear =
        std::all_of(texts.begin(), texts.end(), [](ncl::CparStr* t) { return t->isNoneSet(); });
    const uint32_t colour = clear ? unlockedColour : lockedColour;
    globalButton->icon = shell::picture(clear ? "unlockX24Y24" : "lockX24Y24");
    globalButton->offColor = colour;
    globalButton->onColor = colours::black;
    shell::setCaptionColour(*globalButton, colour);
}

void TopView::statusTexts()
{
    const int rate = juce::jlimit(0, 1, AE->globals->clkrate->getPos());
    statusBoxes[0]->setText(ae::Cglobals::clkratesstr[rate]);
    statusBoxes[1]->setText(AE->globals->clksrc->getEnum(AE->globals->clksrc->getPos(), true));
    statusBoxes[msdBox]->setVisible(AE->msd->getPos() != 0);
    // The solo indicator at 510, 10 is drawn by paint() and not by a widget, and this method also
    // runs for the solo mode and sip nodes.
    repaint(510, 10, 32, 32);
}

void TopView::networkUpdate()
{
    if (!CcontrolEngine::isOnline())
    {
        owner->showSdRecorder(false);
        owner->showUsbRecorder(false);
    }
    repaint(944, 4, 40, 40);
}

// The box takes over the content and deletes it on closing. Without a parent it lies on the
// desktop, which is why the target is given in screen coordinates.
void TopView::launch(std::unique_ptr<juce::Component> content, juce::Component& at)
{
    juce::CallOutBox::launchAsynchronously(std::move(content), at.getScreenBounds(), nullptr);
}

void TopView::openCustomization()
{
    auto editor = std::make_unique<SetupIconColName>();
    editor->setChannel(CE->selidx->getPos());
    launch(std::move(editor), *nameLabel);
}

void TopView::openCard()
{
    const int card = AE->cards->type->getPos();
    if (card == sdCard) owner->showSdRecorder(true);
    // The target is the whole bar made 128 wider: 1304 becomes 1432, and its middle moves from 652
    // to 716. Card types 2 and 4 have a picture but do nothing on a click.
    if (card == madiCard)
        juce::CallOutBox::launchAsynchronously(std::make_unique<VMadiConfig>(),
                                               getScreenBounds().withWidth(getWidth() + 128), nullptr);
}

void TopView::buttonClicked(juce::Button* button)
{
    if (button == prevButton.get()) return CE->selidx->step(-1);
    if (button == nextButton.get()) return CE->selidx->step(1);
    if (button == lockButton.get())
    {
        int position = 0;
        if (lockSlot.get_par() == nullptr) return;
        // The object expression is evaluated before the arguments, so safeOf() has filled in
        // `position` by the time setStrChr() receives it.
        safeOf(CE->selidx->getPos(), position)->setStrChr(position, button->getToggleState() ? ' ' : '+');
    }
}

// Splits the bar by x alone: up to 89 the channel picker on pages that have it, up to 455 the name
// area, 500 to 599 the audio setup, 600 to 655 the USB recorder, 664 to 727 the card and 944 to
// 983 the setup page. The ranges are written out apart from the places in paint() and resized(),
// so moving an item means changing both.
void TopView::mouseDown(const juce::MouseEvent& e)
{
    pressAt = e.getPosition();
    const int x = pressAt.x;
    const int p = page();
    if (x <= 89 && pages::has(p, pages::channelPicker))
    {
        auto select = std::make_unique<ChannelSelect>(nullptr, 0);
        select->setParam(CE->selidx);
        return launch(std::move(select), *numberLabel);
    }
    if (x <= 455)
    {
        // A menu click opens the editor at once. Otherwise the press starts the timer, if
        // touchholdon allows, and its meaning is settled later: a hold in timerCallback(), a short
        // press in mouseUp(), neither after mouseDrag() has stopped the timer.
        if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
            openCustomization();
        else if (CE->guiprefs->touchholdon->getPos() > 0)
            startTimer(holdMs);
        return;
    }
    if (x >= 500 && x <= 599)
    {
        CE->pageidx->setPos(pages::number(Page::setup));
        viewState().setup.tabidx->setPos(setupAudioTab);
    }
    else if (CcontrolEngine::isOnline() && x >= 600 && x <= 655)
        owner->showUsbRecorder(true);
    else if (CcontrolEngine::isOnline() && x >= 664 && x <= 727)
        openCard();
    else if (x >= 944 && x <= 983)
    {
        // Pressed on page 5, say, the button stores 5 and opens setup; pressed again there, it
        // returns to 5.
        if (on(Page::setup, p) && savedPage >= 0)
            CE->pageidx->setPos(savedPage);
        else
        {
            savedPage = p;
            CE->pageidx->setPos(pages::number(Page::setup));
            viewState().setup.tabidx->setPos(0);
        }
    }
}

void TopView::mouseDrag(const juce::MouseEvent& e)
{
    // Movement of up to 5 pixels still counts as a press; more ends both the hold and the short
    // press.
    if (e.getPosition().getDistanceFrom(pressAt) > 5) stopTimer();
}

void TopView::mouseUp(const juce::MouseEvent&)
{
    // A running timer is the sign of a short press: a hold, a drag or a menu click leaves none.
    // With touchholdon at 0 no timer starts, so the release does nothing.
    if (pressAt.x > 455 || !isTimerRunning()) return;
    stopTimer();
    // A short press on the name area goes home and closes every overlay.
    CE->pageidx->setPos(pages::number(Page::channelSetup));
    CE->recpopup->setPos(0);
    CE->popup2->setPos(0);
    CE->tool->setPos(0);
}

void TopView::timerCallback()
{
    // Stopped first, so the editor opens once and the release that follows does not also go home.
    stopTimer();
    openCustomization();
}

// Lays the plates first, then the network picture, name area, solo indicator and media pictures
// over them; labels and buttons are children and come on top. The USB and card plates appear only
// while online, the card's only for types 1 to 4.
void TopView::paint(juce::Graphics& g)
{
    const int p = page();
    const bool online = CcontrolEngine::isOnline();
    const int card = AE->cards->type->getPos();
    g.fillAll(shell::grey(0));
    g.setColour(shell::grey(2));
    g.fillRoundedRectangle(458, 4, 40, 40, 4);
    g.fillRoundedRectangle(502, 4, 96, 40, 4);
    if (online) g.fillRoundedRectangle(602, 4, 40, 40, 4);
    if (online && card >= 1 && card <= 4) g.fillRoundedRectangle(646, 4, 68, 40, 4);
    const bool setupShown = on(Page::setup, p);
    g.setColour(shell::grey(setupShown ? 5 : 2));
    g.fillRoundedRectangle(944, 4, 40, 40, 4);

    // Pointers let the tint be read from the palette at paint time. Entry 0 is null because status
    // 0 takes a grey that depends on the page; the choice below does not dereference it.
    static const uint32_t* const tints[4] = {nullptr, &col_fixcol[16], &col_fixcol[13], &col_fixcol[12]};
    const int status = juce::jlimit(0, 3, CE->local->setup->network->status->getPos());
    const juce::Colour tint = status == 0 ? shell::grey(setupShown ? 0 : 5) : juce::Colour(*tints[status]);
    const juce::Image wifi = shell::picture("wifi");
    g.setColour(tint);
    g.drawImage(wifi, juce::Rectangle<float>(946, 6, 36, 36), juce::RectanglePlacement::centred, true);

    paintNameArea(g, p);

    const juce::Rectangle<float> sip(510, 10, 14, 14);
    if (AE->stat->sip->getPos() > 0)
        g.drawImage(shell::picture("indicatorSIPactiveX14Y14"), sip);
    else
    {
        const bool sipMode = AE->cfg->solo->mode->getPos() == 2;
        g.setColour(sipMode ? juce::Colour(col_fixcol[15]) : shell::grey(4));
        g.drawImage(shell::picture("indicatorSIPX14Y14"), sip, juce::RectanglePlacement::centred, true);
    }
    paintMedia(g);
}

// Each named case draws what its page needs and returns, so only the other pages reach the channel
// drawing at the end. muteGroups and faderAssign fill nothing, and the bar's grey 0 shows behind
// their pictures. The cast relies on Page having the same values as the page numbers.
void TopView::paintNameArea(juce::Graphics& g, int p)
{
    auto fill = [&](uint32_t colour)
    {
        g.setColour(juce::Colour(colour));
        g.fillRoundedRectangle(nameArea, 4);
    };
    auto tinted = [&](const juce::Image& image, juce::Rectangle<float> at, uint32_t colour)
    {
        g.setColour(juce::Colour(colour));
        g.drawImage(image, at, juce::RectanglePlacement::centred, true);
    };
    const juce::Rectangle<float> iconAt(74, 0, 48, 48);
    auto channelIcon = [&](ae::Cchannel* strip)
    {
        if (const int icon = strip->actIcon->getPos(); icon != 0)
            drawChnIconM_W(g, 74, 0, icon, col_greyscale[0]);
    };
    switch (static_cast<Page>(p))
    {
    case Page::inputEdit:
        fill(channelColour);
        return channelIcon(inputStrip());
    case Page::sourceEdit:
        fill(dimText);
        return tinted(srcgroupInputIcon(viewState().sourceEdit.srcgrp->getPos()), {74, 4, 40, 40},
                      col_greyscale[0]);
    case Page::outputEdit:
        fill(dimText);
        return tinted(srcgroupOutputIcon(outputGroupOf(viewState().outputEdit.outidx->getPos())),
                      {74, 4, 40, 40}, col_greyscale[0]);
    case Page::library:
        return fill(scenepath::hasShow(*CE->lib) || scenepath::hasShow(*CCE->lib) ? colours::brightBlue
                                                                                  : colours::copper);
    case Page::assignEdit:
        fill(colours::unlitGrey);
        return tinted(shell::picture("panX24Y24"), iconAt, dimText);
    case Page::muteGroups:
        return tinted(shell::picture("muteX24Y24"), iconAt, col_fixcol[12]);
    case Page::faderAssign:
        return tinted(shell::picture("navLayersX24Y24"), {74, 8, 32, 32}, dimText);
    case Page::usbPlayer:
        return fill(colours::skyBlue);
    default:
        break;
    }
    fill(channelColour);
    if (on(Page::mixView, p) && CE->popup2->getPos() != 0) return;
    if (altCapable != 0)
    {
        g.setColour(shell::grey(0));
        g.fillRoundedRectangle(8, 8, 60, 32, 4);
        if (altActive != 0)
        {
            // The inner box leaves a 3-pixel rim all round: 60 less 54 and 32 less 26 are both 6,
            // split over two sides.
            g.setColour(juce::Colour(channelColour));
            g.fillRoundedRectangle(11, 11, 54, 26, 2);
        }
    }
    channelIcon(shownStrip());
}

// Draws the pictures in list order, so a later one lies over an earlier one. A tint of 0 keeps the
// picture's colours; another value fills its shape with that colour. With a frame, one slice is
// cut from a strip: at width 11, frame 2 starts at source x 22. Without one, the picture keeps its
// own size and only the position in `at` counts.
void TopView::paintMedia(juce::Graphics& g)
{
    for (const MediaPicture& m : mediaPictures())
    {
        const juce::Image image = shell::picture(m.picture.toRawUTF8());
        g.setColour(juce::Colour(m.tint));
        if (m.frame >= 0)
            g.drawImage(image, m.at.getX(), m.at.getY(), m.at.getWidth(), m.at.getHeight(),
                        m.at.getWidth() * m.frame, 0, m.at.getWidth(), m.at.getHeight(), m.tint != 0);
        else
            g.drawImageAt(image, m.at.getX(), m.at.getY(), m.tint != 0);
    }
    if (CcontrolEngine::isOnline() && AE->syscfg->usbspd_act->getPos() == 0)
    {
        const juce::Rectangle<float> badge(630, 6, 12, 10);
        g.setColour(juce::Colour(colours::copper));
        g.fillRoundedRectangle(badge, 2);
        g.setColour(juce::Colours::black);
        g.setFont(fonts::plain(10.0f));
        g.drawText("FS", badge, juce::Justification::centred, false);
    }
}

// Offline the list is empty, so the USB picture goes too; online it has the card's pictures first
// and the USB picture last.
std::vector<TopView::MediaPicture> TopView::mediaPictures()
{
    std::vector<MediaPicture> pictures;
    if (!CcontrolEngine::isOnline()) return pictures;
    ae::Ccards* cards = AE->cards;
    auto whole = [&](const juce::String& name, int x, int y, uint32_t tint) {
        pictures.push_back({name, {x, y, 0, 0}, -1, tint});
    };
    switch (cards->type->getPos())
    {
    case sdCard:
        for (int k = 0; k < 2; k++)
        {
            const ae::Cvexolive_stat* stat = cards->status[k];
            const juce::String card = k == 0 ? "SDCardA" : "SDCardB";
            const int x = k == 0 ? 648 : 676;
            static const char* const states[4] = {"", "Pause", "Play", "Record"};
            // An sdstate of 0 wins over the transfer state. Otherwise states 1 to 3 have a picture
            // of their own: k at 1 with state 2 gives SDCardBPlayX18Y22 at x 676, untinted. Any
            // other state falls back to the plain picture with a tint.
            const int state = stat->state->getPos();
            if (stat->sdstate->getPos() == 0)
                whole(card + "X18Y22", x, 4, col_greyscale[5]);
            else if (state >= 1 && state <= 3)
                whole(card + states[state] + "X18Y22", x, 4, 0);
            else
                whole(card + "X18Y22", x, 4, col_greyscale[8]);
        }
        break;
    case 2:
        whole("dante36X15Y18", 662, 6, 0);
        break;
    case madiCard:
    {
        // The notch comes first, as the port pictures are drawn on top of it.
        whole("Card_Madi_Notch", 648, 4, 0);
        // Each port's state is one frame of its strip, side by side.
        auto port = [&](const char* strip, juce::Rectangle<int> at, ncl::Cpar* state) {
            pictures.push_back({strip, at, juce::jlimit(0, 2, state->getPos()), 0});
        };
        const ae::Cvexomadi* madi = cards->vmadi;
        port("SFPH11", {656, 24, 11, 7}, madi->sfp2stat);
        port("SFPH11", {675, 24, 11, 7}, madi->sfp1stat);
        port("BNCH11", {693, 20, 11, 11}, madi->bncstat);
        break;
    }
    case 4:
        whole("Card_WSG_Notch", 648, 4, 0);
        break;
    default:
        break;
    }
    pictures.push_back(usbPicture());
    return pictures;
}

TopView::MediaPicture TopView::usbPicture()
{
    auto usb = [](const char* name, uint32_t tint) { return MediaPicture{name, {604, 2, 0, 0}, -1, tint}; };
    // Only the drive's own transfers count: files on the console's internal storage start with "I".
    auto onDrive = [](ncl::CparStr* file) { return file->textCopy().rfind('I', 0) != 0; };
    static const char* const recording[4] = {"", "USBDriveRecordX18Y22", "USBDriveRecordPauseX18Y22",
                                             "USBDriveErrorX18Y22"};
    static const char* const playing[4] = {"", "USBDrivePlayX18Y22", "USBDrivePauseX18Y22",
                                           "USBDriveErrorX18Y22"};
    switch (AE->stat->usbstate->getPos())
    {
    case 1:
        return usb("USBDriveErrorX18Y22", 0);
    case 2:
        return usb("USBDriveStatX18Y22", colours::grassGreen);
    case 3:
    {
        // Held to the table's four entries, so a state of 7 would show as 3, the error picture.
        const int rec = juce::jlimit(0, 3, AE->recorder->actstate->getPos());
        if (rec != 0 && onDrive(AE->recorder->actfile)) return usb(recording[rec], 0);
        const int play = juce::jlimit(0, 3, AE->player->actstate->getPos());
        if (play != 0 && onDrive(AE->player->actfile)) return usb(playing[play], 0);
        return usb("USBDriveStatX18Y22", col_fixcol[16]);
    }
    default:
        return usb("USBDriveStatX18Y22", col_greyscale[5]);
    }
}

// Runs on a size change and from textLines(), which moves the two text lines through firstLineY
// and secondLineHigh. The places are fixed numbers and do not scale with the bar.
void TopView::resized()
{
    using layout::Overlap;
    // The context buttons of the pages share their places: one set shows at a time. The warning
    // frame lies over the name area and lets clicks through.
    layout::apply({
        {"number", *numberLabel, {4, 4}},
        {"name", *nameLabel, {124, 4}},
        {"scene line", *firstLine, {23, firstLineY}},
        {"folder line", *secondLine, secondLineHigh ? layout::At(274, 2) : layout::At(24, 4)},
        {"warning frame", *frame, {4, 4, 448, 40}},
        {"lock", *lockButton, {458, 4}},
        {"previous", *prevButton, {720, 4}, Overlap::group1},
        {"next", *nextButton, {764, 4}, Overlap::group1},
        {"global", *globalButton, {990, 4}},
        {"global caption", globalButton->name, {36, 12, 66, 24}},
    });
    for (size_t k = 0; k < 3; k++)
    {
        // Buttons are 40 wide with a gap of 4. The tool buttons thus stand at 812, 856 and 900,
        // clear of the next button, which ends at 804, so those can show together; the routing
        // buttons at 752, 796 and 840 would cross both.
        const int step = 44 * static_cast<int>(k);
        layout::apply({
            {"routing", *routingButtons[k], {752 + step, 4}, Overlap::group1},
            {"tool", *toolButtons[k], {812 + step, 4}, Overlap::group1},
            {"mix", *mixButtons[k], {724 + step, 4}, Overlap::group1},
        });
    }
    for (size_t k = 0; k < statusBoxes.size(); k++)
        layout::apply({{statusRows[k].text, *statusBoxes[k], {statusRows[k].x, statusRows[k].y}}});
}
