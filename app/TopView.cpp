#include "app/TopView.h"

#include "app/MainComponent.h"
#include "core/colors.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/library/Library.h"
#include "gui/setup/Setup.h"
#include "gui/widgets/TextStatusBox.h"
#include "library/scenepath.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "model/control/ce_scopes.h"
#include "model/control/locals.h"

#include <algorithm>

namespace
{
enum ListenerId
{
    pageId = 0,
    routingId = 1,
    channelId = 2,
    textLinesId = 8,
    statusId = 10,
    networkId = 14,
    globalId = 15
};

constexpr int libraryPage = 20;
constexpr int setupPage = 19;
constexpr int playerPage = 29;
constexpr int firstRoutingPage = 16;
constexpr int setupAudioTab = 2;
constexpr uint32_t unlockedColour = 0xFF01B23E;
constexpr uint32_t lockedColour = 0xFFFF5F5F;

using shell::grey;

int page()
{
    return CE->pageidx->getPos();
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
    auto b = std::make_unique<shell::IconButton>(40, 40, shell::picture(picture), "", 7, col_greyscale[5],
                                                 col_greyscale[2], col_greyscale[5]);
    return b;
}
} // namespace

TopView::TopView(MainComponent* owner) : owner(owner), channelColour(col_greyscale[4])
{
    setName("TopView");
    setOpaque(true);
    numberLabel = std::make_unique<shell::TextLabel>(68, 40, 30.0f, col_greyscale[0], "00",
                                                     juce::Justification::centred, false);
    nameLabel = std::make_unique<shell::TextLabel>(304, 40, 32.0f, col_greyscale[0], "NAME",
                                                   juce::Justification::centredLeft, false);
    firstLine = std::make_unique<shell::TextLabel>(436, 22, 20.0f, 0xFF000000, "",
                                                   juce::Justification::centredLeft, false);
    secondLine = std::make_unique<shell::TextLabel>(436, 18, 16.0f, 0xFF000000, "",
                                                    juce::Justification::centredLeft, false);
    for (auto* l : {numberLabel.get(), nameLabel.get(), firstLine.get(), secondLine.get()})
        addAndMakeVisible(*l);
    firstLine->setTopLeftPosition(23, 20);
    secondLine->setTopLeftPosition(24, 4);

    lockButton = std::make_unique<shell::IconButton>(40, 40, shell::picture("lockX24Y24"), "", 4, 0xFFCBCBCB,
                                                     1, 0xFF8E8E8E);
    shell::setFill(*lockButton, 0xFFFF7A7A, lockButton->offColor);
    globalButton = std::make_unique<shell::IconButton>(104, 40, shell::picture("lockX24Y24"), "GLOBAL", 4,
                                                       0xFFCBCBCB, col_greyscale[2], 0xFF8E8E8E);
    globalButton->name.setBounds(36, 12, 66, 24);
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
        b->fixedPos = true;
        b->fixedPosValue = k;
        b->setParam(CE->sendsel);
        b->setTopLeftPosition(752 + 44 * k, 4);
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
                                                               0xFF96CC00);
        else
            box = std::make_unique<gui_modules::TextStatusBox>(r.w, 10, r.text, k == msdBox ? fix[12] : g[4],
                                                               k == msdBox ? fix[12] : fix[4], fix[12],
                                                               fix[12]);
        box->setTopLeftPosition(r.x, r.y);
        addAndMakeVisible(*box);
    }
    statusBoxes[0]->setParam(AE->stat->lock);
    statusBoxes[1]->setParam(AE->stat->lock);
    for (int k = 0; k < 3; k++) statusBoxes[static_cast<size_t>(2 + k)]->setParam(AE->stat->ports[k]->stat);
    statusBoxes[5]->setParam(AE->stat->lk_stat);
    statusBoxes[msdBox]->setVisible(false);

    frame = std::make_unique<MainSoFFrame>();
    frame->setBounds(4, 4, 448, 40);
    addAndMakeVisible(*frame);

    auto listen = [this](ncl::Cnode* node, int id)
    { listeners.push_back(std::make_unique<ncl::Clistener>(this, node, id)); };
    for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{CE->pageidx, CE->popup2, Setup::tabidx.get()})
        listen(node, pageId);
    listen(CE->sendsel, routingId);
    listen(CE->selidx, channelId);
    listen(CE->cnslock, channelId);
    for (CcontrolEngine* engine : {CE, CCE})
    {
        ce::Clibrary* lib = engine->lib;
        for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{lib->active, lib->actshow, lib->actidx,
                                                                   lib->scenes, lib->scenenum})
            listen(node, textLinesId);
    }
    listen(Library::modesw.get(), textLinesId);
    listen(Library::mediasw, textLinesId);
    listen(CCE->globals->showscene, textLinesId);
    listen(AE->playfile, 13);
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
        const int routed = firstRoutingPage + CE->sendsel->getPos();
        if (p >= firstRoutingPage && p <= 18 && p != routed) CE->pageidx->setPos(routed);
        break;
    }
    case channelId:
        channelChange();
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

void TopView::pageChange()
{
    const int p = page();
    const bool routing = p >= 16 && p <= 18;
    for (auto& b : routingButtons) b->setVisible(routing);
    if (routing && CE->sendsel->getPos() != p - firstRoutingPage) CE->sendsel->setPos(p - firstRoutingPage);
    nameUpdate();
    const bool stepping = p <= 8 || p == 13;
    prevButton->setVisible(stepping);
    nextButton->setVisible(stepping);
    globalButton->setVisible(p == libraryPage);
    bindSlots();
    textLines();
}

void TopView::bindSlots()
{
    const int p = page();
    ae::Cchannel* strip = AE->strips[CE->selidx->getPos()];
    const bool channel = !(p == 17 || p == 18 || p == 21 || p == 27);
    colourSlot.reassign(channel ? strip->actCol : nullptr);
    nameSlot.reassign(channel ? strip->actName : nullptr);
    iconSlot.reassign(channel ? strip->actIcon : nullptr);
}

void TopView::channelChange()
{
    bindSlots();
    int position = 0;
    lockSlot.reassign(safeOf(CE->selidx->getPos(), position));
    lockUpdate();
    nameUpdate();
}

void TopView::lockUpdate()
{
    int position = 0;
    ncl::CparStr* safe = safeOf(CE->selidx->getPos(), position);
    const bool locked = lockSlot.get_par() != nullptr && safe->isSet(position);
    lockButton->setToggleState(locked, juce::dontSendNotification);
    lockButton->icon = shell::picture(locked ? "lockX24Y24" : "unlockX24Y24");
    lockButton->repaint();
}

void TopView::nameUpdate()
{
    const int p = page();
    for (auto* l : {numberLabel.get(), nameLabel.get()}) l->setColour(juce::Label::textColourId, grey(0));
    auto set = [](shell::TextLabel& l, const juce::String& t) { l.setText(t, juce::dontSendNotification); };
    if (p == libraryPage || p == playerPage)
    {
        set(*numberLabel, "");
        set(*nameLabel, "");
    }
    else if (p == 26)
    {
        set(*numberLabel, "");
        set(*nameLabel, "MUTE GROUPS");
        nameLabel->setColour(juce::Label::textColourId, juce::Colour(0xFF5F5F5F));
        channelColour = col_greyscale[2];
    }
    else if (p == 17 || p == 18)
        channelColour = col_greyscale[5];
    else if (!CE->cnslock->textCopy().empty())
        channelColour = col_greyscale[0];
    else
    {
        ae::Cchannel* strip = AE->strips[CE->selidx->getPos()];
        const char* longName = strip->longName.load();
        set(*numberLabel, longName != nullptr && longName[0] != 0 ? longName : "?");
        set(*nameLabel, text(strip->actName->textCopy()));
        channelColour = cc_chcolors[juce::jlimit(0, 17, strip->actCol->getPos())];
    }
    repaint(nameArea.toNearestInt());
}

void TopView::textLines()
{
    const int p = page();
    using scenepath::Source;
    if (p == libraryPage)
    {
        const bool editorLibrary = Library::mediasw->getPos() != 0;
        ce::Clibrary& lib = editorLibrary ? *CE->lib : *CCE->lib;
        const int modesw = Library::modesw->getPos();
        if (scenepath::hasShow(lib) && (!editorLibrary || modesw > 1))
        {
            const int a = lib.actidx->getPos();
            const int c = lib.scenenum->getPos();
            firstLine->setText(text(scenepath::sceneName(lib, a)), juce::dontSendNotification);
            const bool next = c < lib.sceneCount && a != c + 1;
            firstLine->setTopLeftPosition(23, next ? 20 : 14);
            secondLine->setText(next ? "-> " + text(scenepath::sceneName(lib, c + 1)) : juce::String(),
                                juce::dontSendNotification);
            secondLine->setVisible(next);
        }
        else if (scenepath::hasShow(*CE->lib) && modesw <= 1)
        {
            const std::string show = CE->lib->actshow->textCopy();
            firstLine->setTopLeftPosition(23, 20);
            firstLine->setText(text(scenepath::showName(show)), juce::dontSendNotification);
            secondLine->setText(text(scenepath::folderLine(show, Source::editorShow)),
                                juce::dontSendNotification);
            secondLine->setVisible(true);
        }
        else
        {
            const std::string active = lib.active->textCopy();
            firstLine->setTopLeftPosition(23, 20);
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
    else if (p == playerPage)
    {
        const std::string file = AE->playfile->textCopy();
        firstLine->setTopLeftPosition(23, 20);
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
    const bool high = p != libraryPage && CE->globals->showscene->getPos() > 0;
    secondLine->setTopLeftPosition(high ? 274 : 24, high ? 2 : 4);
    repaint(nameArea.toNearestInt());
}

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
    globalButton->onColor = 0xFF000000;
    shell::setCaptionColour(*globalButton, colour);
}

void TopView::statusTexts()
{
    const int rate = juce::jlimit(0, 1, AE->globals->clkrate->getPos());
    statusBoxes[0]->setText(ae::Cglobals::clkratesstr[rate]);
    statusBoxes[1]->setText(AE->globals->clksrc->getEnum(AE->globals->clksrc->getPos(), true));
    statusBoxes[msdBox]->setVisible(AE->msd->getPos() != 0);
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

void TopView::buttonClicked(juce::Button* button)
{
    if (button == prevButton.get()) return CE->selidx->step(-1);
    if (button == nextButton.get()) return CE->selidx->step(1);
    if (button == lockButton.get())
    {
        int position = 0;
        if (lockSlot.get_par() == nullptr) return;
        safeOf(CE->selidx->getPos(), position)->setStrChr(position, button->getToggleState() ? ' ' : '+');
    }
}

void TopView::mouseDown(const juce::MouseEvent& e)
{
    pressAt = e.getPosition();
    const int x = pressAt.x;
    const int p = page();
    const bool picker = (p <= 13 || p == 24 || p == 25 || p == 30);
    if (x <= 89 && picker)
    {
        auto select = std::make_unique<ChannelSelect>(nullptr, 0);
        select->setParam(CE->selidx);
        return launch(std::move(select), *numberLabel);
    }
    if (x <= 455)
    {
        if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
            openCustomization();
        else if (CE->guiprefs->touchholdon->getPos() > 0)
            startTimer(holdMs);
        return;
    }
    if (x >= 500 && x <= 599)
    {
        CE->pageidx->setPos(setupPage);
        Setup::tabidx->setPos(setupAudioTab);
    }
    else if (CcontrolEngine::isOnline() && x >= 600 && x <= 655)
        owner->showUsbRecorder(true);
    else if (x >= 944 && x <= 983)
    {
        if (p == setupPage && savedPage >= 0)
            CE->pageidx->setPos(savedPage);
        else
        {
            savedPage = p;
            CE->pageidx->setPos(setupPage);
            Setup::tabidx->setPos(0);
        }
    }
}

void TopView::mouseDrag(const juce::MouseEvent& e)
{
    if (e.getPosition().getDistanceFrom(pressAt) > 5) stopTimer();
}

void TopView::mouseUp(const juce::MouseEvent&)
{
    if (pressAt.x > 455 || !isTimerRunning()) return;
    stopTimer();
    // A short press on the name area goes home and closes every overlay.
    CE->pageidx->setPos(0);
    CE->recpopup->setPos(0);
    CE->popup2->setPos(0);
}

void TopView::timerCallback()
{
    stopTimer();
    openCustomization();
}

void TopView::paint(juce::Graphics& g)
{
    const int p = page();
    g.fillAll(grey(0));
    g.setColour(grey(2));
    g.fillRoundedRectangle(458, 4, 40, 40, 4);
    g.fillRoundedRectangle(502, 4, 96, 40, 4);
    if (CcontrolEngine::isOnline()) g.fillRoundedRectangle(602, 4, 40, 40, 4);
    g.setColour(grey(p == setupPage ? 5 : 2));
    g.fillRoundedRectangle(944, 4, 40, 40, 4);

    const juce::Rectangle<float> sip(510, 10, 14, 14);
    if (AE->stat->sip->getPos() > 0)
        g.drawImage(shell::picture("indicatorSIPactiveX14Y14"), sip);
    else
    {
        const bool sipMode = AE->cfg->solo->mode->getPos() == 2;
        g.setColour(sipMode ? juce::Colour(col_fixcol[15]) : grey(4));
        g.drawImage(shell::picture("indicatorSIPX14Y14"), sip, juce::RectanglePlacement::centred, true);
    }

    static const uint32_t* const tints[4] = {nullptr, &col_fixcol[16], &col_fixcol[13], &col_fixcol[12]};
    const int status = juce::jlimit(0, 3, CE->local->setup->network->status->getPos());
    const juce::Colour tint = status == 0 ? grey(p == setupPage ? 0 : 5) : juce::Colour(*tints[status]);
    const juce::Image wifi = shell::picture("wifi");
    g.setColour(tint);
    g.drawImage(wifi, juce::Rectangle<float>(946, 6, 36, 36), juce::RectanglePlacement::centred, true);

    if (p == 26 || p == 27) return;
    const uint32_t fill =
        p == libraryPage
            ? (scenepath::hasShow(*CE->lib) || scenepath::hasShow(*CCE->lib) ? 0xFF1EACFF : 0xFFC06A1F)
        : p == playerPage    ? 0xFF4A90E2
        : p == 21            ? 0xFF373737
        : p == 17 || p == 18 ? 0xFF5F5F5F
                             : channelColour;
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(nameArea, 4);
}

void TopView::resized()
{
    numberLabel->setTopLeftPosition(4, 4);
    nameLabel->setTopLeftPosition(124, 4);
    lockButton->setTopLeftPosition(458, 4);
    prevButton->setTopLeftPosition(720, 4);
    nextButton->setTopLeftPosition(764, 4);
    globalButton->setTopLeftPosition(990, 4);
}
