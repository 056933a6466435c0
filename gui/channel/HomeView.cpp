/*
 * Runs the home screen: channel strip, process blocks and tap marker, with the page views next to
 * them. Page, tap, tool and process order report through listener_callback(), a new selection
 * through stripChanged(). The member shown holds the page last put up; catchUpPage() compares it
 * with CE->pageidx, so that another event arriving ahead of the page's own still finds the right
 * page. Block positions depend on the kind of strip and, for inputs, on the order string.
 */
#include "gui/channel/HomeView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/channel/SetupProcess.h"
#include "gui/dialogs/ToolBox.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

namespace
{
// Indexes blocks and is also the type given to each SetupProcess. stripChanged() loops from
// gateBlock to ins1Block, so these four must stay together and in front of ins2Block.
enum HomeBlock
{
    gateBlock,
    dynBlock,
    eqBlock,
    ins1Block,
    ins2Block
};

constexpr int blockX = 76;
constexpr int ins2Y = 296;
// Tap positions from this one up give the marker dot its other colour in paint().
constexpr int postFaderTap = 6;

// The tool selector: 0 none, 1 the page's set-up panel, 2 initialise, 3 copy.
ncl::CparInt* toolPar()
{
    return CE->tool;
}

// Row 0 of the table serves inputs and aux, row 1 the remaining kinds.
int blockY(int row, int entry)
{
    return ChannelStrip::field_y[row][entry] + 5;
}

// A letter without a block gives -1; placeByOrder() then moves nothing, but the letter still uses
// up its position.
int blockOfLetter(char c)
{
    switch (c)
    {
    case 'G':
        return gateBlock;
    case 'D':
        return dynBlock;
    case 'E':
        return eqBlock;
    case 'I':
        return ins1Block;
    default:
        return -1;
    }
}
} // namespace

// The page and tool listeners watch parameters of CE from the start. The other two belong to a
// strip and stay without a node until bind() and the selection give them one.
HomeView::HomeView(MainComponent* mainComponent)
    : strip(std::make_unique<ChannelStrip>(64, 432, 0, true)),
      views(*this, mainComponent, pages::homeRows(), PageViews::Stacking::overArea),
      pageListener(this, CE->pageidx, pageId), tapListener(this, nullptr, tapId),
      toolListener(this, toolPar(), toolId), procListener(this, nullptr, procId)
{
    setName("HomeView");
    addAndMakeVisible(*strip);

    sendTap = std::make_unique<SetupSendTap>();
    // The marker moves itself up and down to the tap it shows.
    layout::apply({{"send tap", *sendTap, {38, sendTap->getY()}}});
    addAndMakeVisible(*sendTap);
    // The marker's x of 38 lies within the strip, which spans 6 to 70, so it has to go behind it.
    sendTap->toBack();

    for (int type = 0; type < blockCount; type++)
    {
        auto& block = blocks[static_cast<size_t>(type)];
        block = std::make_unique<SetupProcess>(48, 40, type);
        // Start positions only, 48 apart, so type 2 begins at y 200; stripChanged() moves the
        // blocks afterwards.
        layout::apply({{"block", *block, {blockX, 104 + 48 * type}}});
        addAndMakeVisible(*block);
    }
    blocks[ins2Block]->toBack();

    setupButton = std::make_unique<gui_modules::IconButton>(
        40, 40, gui_modules::Pictures::get("setupX24Y24_png"), "",
        gui_modules::IconButton::Style::nameBesideBare, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    setupButton->onColor = col_fixcol[16];
    setupButton->offColor = col_greyscale[5];
    setupButton->backColor = col_greyscale[2];
    setupButton->name.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[5]));
    setupButton->setParam(viewState().setupView.sequenceEdit.get());
    addAndMakeVisible(*setupButton);

    toolBox = std::make_unique<ToolBox>();
    addChildComponent(*toolBox);

    // Wraps a getter so that it answers null for strips that are not inputs. The tap and order
    // listeners then let go of the previous channel when, say, an aux is selected.
    const auto ofInput = [](ncl::Cnode* (*part)(ae::Cchannel&))
    { return [part](ae::Cchannel& s) { return s.kind == ae::CH ? part(s) : nullptr; }; };
    bind(tapListener, ofInput([](ae::Cchannel& s) -> ncl::Cnode* { return s.ptap; }));
    bind(procListener, ofInput([](ae::Cchannel& s) -> ncl::Cnode* { return s.proc; }));
    follow(*sendTap);
    for (auto& block : blocks) follow(*block);
    followSelection();
}

HomeView::~HomeView()
{
    // The listeners go before anything they would call.
    for (ncl::Clistener* l : {&pageListener, &tapListener, &toolListener, &procListener})
        l->reassign(nullptr);
}

void HomeView::showPage(int page)
{
    if (!pages::isChannelPage(page)) return;
    if (page != shown)
    {
        // Set before the tool is reset: a callback raised by setPos() goes through catchUpPage(),
        // which would otherwise still see a new page and enter showPage() again.
        shown = page;
        toolPar()->setPos(0);
        repaint();
    }
    // Called for an unchanged page too; only the tool reset and the repaint depend on a real
    // change.
    views.show(page);
}

juce::Component* HomeView::pageView(int page) const
{
    return views.builtView(page);
}

void HomeView::listener_callback(int id, ncl::Cnode*)
{
    // Other events catch up first, so that they act on the page now selected. The page event does
    // it at the end of pageChanged(), after the channel has been rebound.
    if (id != pageId) catchUpPage();
    switch (id)
    {
    case pageId:
        pageChanged();
        break;
    case tapId:
        repaint();
        break;
    case toolId:
        toolChanged();
        break;
    case procId:
        placeByOrder();
        break;
    default:
        break;
    }
}

void HomeView::catchUpPage()
{
    const int page = CE->pageidx->getPos();
    if (pages::isChannelPage(page) && page != shown) showPage(page);
}

void HomeView::pageChanged()
{
    strip->setActField(CE->pageidx->getPos());
    toolPar()->setPos(0);
    // Every listener of the selected channel rebinds, so the page now shown picks up the channel.
    CE->selidx->notify();
    // Does nothing if the notification above has already made stripChanged() show the page.
    catchUpPage();
}

void HomeView::stripChanged(ae::Cchannel* s)
{
    const int page = CE->pageidx->getPos();
    if (pages::isChannelPage(page)) showPage(page);

    const ae::Ectype kind = s != nullptr ? s->kind : ae::CH;
    busRows = kind >= ae::BUS;
    strip->setChannel(CE->selidx->getPos());

    const bool input = s != nullptr && kind == ae::CH;

    auto place = [this](int block, bool visible, int y, bool movable)
    {
        SetupProcess& b = *blocks[static_cast<size_t>(block)];
        b.setVisible(visible);
        layout::apply({{"block", b, {blockX, y}}});
        b.movable = movable;
    };
    if (input)
    {
        for (int block = gateBlock; block <= ins1Block; block++)
            blocks[static_cast<size_t>(block)]->movable = true;
        for (auto& b : blocks) b->setVisible(true);
        // Sets the heights of the four blocks named in the order string. The second insert has no
        // letter there, so it gets its fixed place separately.
        placeByOrder();
        place(ins2Block, true, ins2Y, false);
    }
    else if (kind == ae::AUX)
    {
        // place() sets a position in any case; passing the gate's own y leaves the hidden block
        // where it is.
        place(gateBlock, false, blocks[gateBlock]->getY(), false);
        place(dynBlock, true, blockY(0, 3), false);
        place(eqBlock, true, blockY(0, 4), false);
        place(ins1Block, true, blockY(0, 5), false);
        place(ins2Block, false, ins2Y, false);
    }
    else
    {
        place(gateBlock, false, blocks[gateBlock]->getY(), false);
        place(dynBlock, true, blockY(1, 3), false);
        // EQ and insert trade places compared with an aux: here the EQ takes entry 5 and the
        // insert entry 4.
        place(eqBlock, true, blockY(1, 5), false);
        place(ins1Block, true, blockY(1, 4), false);
        place(ins2Block, true, ins2Y, false);
    }

    // The button for this mode is hidden on strips that are not inputs, so the mode is ended here;
    // otherwise it would stay on with no button to end it.
    if (!input) viewState().setupView.sequenceEdit->setPos(0);
    setupButton->setVisible(input);
    repaint();
}

// Letter q of the order goes to table entry q + 2: with "GEDI" the gate takes entry 2, the EQ 3,
// the dynamics 4 and the insert 5. A shorter string moves fewer blocks, and a null one moves none.
void HomeView::placeByOrder()
{
    const ae::Cchannel* s = selectedStrip();
    if (s == nullptr || s->proc == nullptr) return;
    const char* order = s->proc->getString(false);
    for (int q = 0; q < 4 && order != nullptr && order[q] != '\0'; q++)
    {
        const int block = blockOfLetter(order[q]);
        if (block >= 0)
            layout::apply({{"block", *blocks[static_cast<size_t>(block)], {blockX, blockY(0, q + 2)}}});
    }
}

void HomeView::toolChanged()
{
    CE->popup2->setPos(0);
    const int tool = toolPar()->getPos();
    if (tool == 2 || tool == 3)
    {
        // Prepared for the current page before it is shown; the flag is true for copy and false
        // for initialise.
        toolBox->preSelect(CE->pageidx->getPos(), tool == 3);
        toolBox->setVisible(true);
        toolBox->toFront(false);
        return;
    }
    toolBox->setVisible(false);
    toolBox->initAlertwin();
}

// The y at which the tap line starts, or -1 for kinds that have none, on which paint() stops
// early. An input without a tap parameter counts as position 0, and the limit keeps the index
// within the table.
int HomeView::tapHeight() const
{
    const ae::Cchannel* s = selectedStrip();
    const ae::Ectype kind = s != nullptr ? s->kind : ae::CH;
    switch (kind)
    {
    case ae::CH:
    {
        const int t = s->ptap != nullptr ? juce::jlimit(0, 7, s->ptap->getPos()) : 0;
        // The home strip's heights are the first index's second row.
        return ChannelStrip::field_h[1][t] + ChannelStrip::field_y[0][t];
    }
    case ae::AUX:
        return 268;
    case ae::BUS:
    case ae::MAIN:
        return 220;
    default:
        return -1;
    }
}

void HomeView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(0, getHeight() - 2, getWidth(), 2);

    const int y0 = tapHeight();
    if (y0 < 0) return;
    const ae::Cchannel* s = selectedStrip();
    // -1 marks a strip with no tap to choose: it takes the second line shape below and the colour
    // used before postFaderTap.
    const int t = s != nullptr && s->kind == ae::CH && s->ptap != nullptr ? s->ptap->getPos() : -1;

    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRect(37, 386, 2, 5);
    g.fillRect(39, 386, 34, 2);
    if (t == 0)
    {
        g.fillRect(37, y0 + 8, 2, 5);
        g.fillRect(39, y0 + 8, 34, 2);
        g.fillRect(73, y0 + 8, 2, 380 - y0);
    }
    else
    {
        g.fillRect(37, y0 + 3, 2, 5);
        g.fillRect(39, y0 + 6, 34, 2);
        // The height makes the line end at 388, the lower edge of the bottom bracket, wherever it
        // starts: an aux has y0 268, so it runs from 274 for 114 pixels.
        g.fillRect(73, y0 + 6, 2, 382 - y0);
    }
    g.setColour(juce::Colour(t >= postFaderTap ? col_fixcol[4] : col_fixcol[8]));
    g.fillRoundedRectangle(36.0f, static_cast<float>(t == 0 ? y0 + 6 : y0 + 4), 6.0f, 6.0f, 4.0f);
}

// The blocks and the tap marker are missing here because their places follow the strip and not the
// size of the view.
void HomeView::resized()
{
    layout::apply({
        {"strip", *strip, {6, 4}},
        {"sequence edit", *setupButton, {84, 392}},
        {"tool box", *toolBox, {76, 0, 1206, 438}, layout::Overlap::cover},
    });
}
