/*
 * Edits one fader layer in place through a grid of strip and DCA tiles. A click on a tile is
 * translated to a slot type and number, which is appended after the last counted slot or searched
 * for and removed. The layer's count node decides where the next slot goes, so it is recounted
 * after slots change, before anything reads it again. INIT and CLEAR ALL wait for the shared
 * confirm box, after which the marks are rebuilt from the layer. The layer edit flag goes on with
 * a button press and off when the window is destroyed.
 */
#include "gui/dialogs/UserChannelSelect.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/Pictures.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"

#include <framework/FrameworkButtons.h>

namespace
{
using ce::Cfader;
using gui_modules::IconButton;
using gui_modules::Pictures;

// Upper bound that count() puts on the layer's count node, whatever number the node holds.
constexpr int maxSlots = 96;

struct SlotOf
{
    int type;
    int number;
};

// The slot a tile stands for; type 0 for a tile number that has none.
SlotOf slotOfTile(int tile)
{
    // Tiles count from 0 across the three types, while slot numbers start at 1 within each type.
    // Tile 50 is BUS 3 and tile 76 is DCA 1.
    if (tile >= 0 && tile < 48) return {Cfader::CH, tile + 1};
    if (tile >= 48 && tile < 76) return {Cfader::BUS, tile - 47};
    if (tile >= 76 && tile < 92) return {Cfader::DCA, tile - 75};
    return {0, 0};
}

// The tile of a slot, or -1 where a layer read from a file or the console holds a number that
// has no tile.
int tileOfSlot(int type, int number)
{
    // The inverse of slotOfTile: BUS 3 gives 3 + 47 = 50. The -1 can go straight to setMark, which
    // ignores tiles out of range.
    if (type == Cfader::CH && number >= 1 && number <= 48) return number - 1;
    if (type == Cfader::BUS && number >= 1 && number <= 28) return number + 47;
    if (type == Cfader::DCA && number >= 1 && number <= 16) return number + 75;
    return -1;
}

juce::Point<int> stripTilePosition(int j)
{
    // The group from 64 to 67 fills only half a row, so from 68 on the column is shifted by 4 to
    // start at the left again: 68 gives 72 % 8 = 0. The rows from 48 use the whole index, so strip
    // 48 lies at 104 + 64 * 6 = 488 and strip 56 at 552.
    const int column = j >= 68 ? (j + 4) % 8 : j % 8;
    int y = 0;
    if (j < 40)
        y = 56 + 64 * (j / 8);
    else if (j < 48)
        y = 400;
    else if (j < 64)
        y = 104 + 64 * (j / 8);
    else if (j < 68)
        y = 640;
    else
        y = 704;
    return {8 + 104 * column, y};
}

// Does nothing while the engine or its flag does not exist, so the destructor can call it as well.
void setLayerEdit(int on)
{
    if (CE != nullptr && CE->layeredit != nullptr) CE->layeredit->setPos(on);
}
} // namespace

UserChannelSelect::UserChannelSelect(juce::Component*, int layerNumber)
    : layerIndex(layerNumber), blankButton(72, 32, "", gui_modules::TxtButton::Fill::filled),
      clearAllButton(96, 32, "", gui_modules::TxtButton::Fill::filled),
      closeButton(100, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE",
                  IconButton::Style::nameLeftIconRight, colours::lightGrey,
                  gui_modules::IconButton::noBackground, colours::midGrey),
      loadButton(64, 32, "LOAD", gui_modules::TxtButton::Fill::outlined),
      saveButton(64, 32, "SAVE", gui_modules::TxtButton::Fill::outlined), confirmBox(AlertWin::ALERT)
{
    setName("UserChannelSelect");
    for (int j = 0; j < numStripTiles; ++j)
    {
        tiles[static_cast<size_t>(j)] = std::make_unique<ChannelSelBox>(j, nullptr, 0, this);
        addAndMakeVisible(*tiles[static_cast<size_t>(j)]);
    }
    for (int k = 0; k < numDcaTiles; ++k)
    {
        auto& tile = dcaTiles[static_cast<size_t>(k)];
        tile = std::make_unique<DcaSelBox>(static_cast<unsigned>(k), this, false);
        addAndMakeVisible(*tile);
    }

    closeButton.onColor = col_greyscale[6];
    closeButton.offColor = col_greyscale[6];
    closeButton.litTextColor = col_greyscale[6];
    blankButton.setText("BLANK", blankButton.textInset);
    blankButton.setClickingTogglesState(true);
    // Layers outside 0 to 8 get no INIT button. The pointer then stays null, and each later use
    // has to test it.
    if (layerIndex >= 0 && layerIndex <= 8)
    {
        initButton = std::make_unique<IconButton>(96, 32, Pictures::get("resetX24Y24_png"), "INIT",
                                                  IconButton::Style::nameBesideBare, colours::lightGrey,
                                                  IconButton::noBackground, colours::midGrey);
        initButton->litTextColor = colours::black;
        initButton->backColor = colours::lightGrey;
        initButton->onColor = colours::black;
        initButton->offColor = colours::black;
    }
    clearAllButton.setText("CLEAR ALL", clearAllButton.textInset);
    clearAllButton.onColor = colours::lightGrey;
    framework_buttons::setLit(clearAllButton, true);

    auto* l = layer();
    nameBox = std::make_unique<gui_modules::Textbox>(116, 32, l != nullptr ? l->name : nullptr);
    // Layer names never span lines.
    nameBox->setInputRestrictions(10, charbuffer.removeCharacters("\n"));
    nameBox->setReadOnlyBox(false);

    for (juce::Button* b : std::initializer_list<juce::Button*>{
             &closeButton, &loadButton, &saveButton, &blankButton, initButton.get(), &clearAllButton})
        if (b != nullptr)
        {
            b->addListener(this);
            addAndMakeVisible(*b);
        }
    addAndMakeVisible(*nameBox);

    setSize(844, 924);
    setAlwaysOnTop(true);

    confirmBox.init(AlertWin::CONFIRM, true);
    confirmBox.confirmButton->addListener(this);
    confirmBox.cancelButton->addListener(this);
    // Added last and hidden, so that it lies above the tiles and buttons once it is shown.
    addChildComponent(confirmBox);

    initSelectBoxes();
}

UserChannelSelect::~UserChannelSelect()
{
    // The edit flag is cleared before the layer id notifies, so whoever listens to the id already
    // finds editing ended.
    setLayerEdit(0);
    if (CE != nullptr && CE->local != nullptr) CE->local->layerid->notify();
}

ce::CfaderLayer* UserChannelSelect::layer() const
{
    // Returns null without an engine, for a layer index out of range or without the area. Callers
    // test for that before they touch a slot.
    if (CCE == nullptr || layerIndex < 0 || layerIndex >= ce::CfaderAreas::veditLayers) return nullptr;
    auto* area = CCE->faderareas[ce::CfaderAreas::veditArea];
    return area != nullptr ? area->layer(layerIndex) : nullptr;
}

int UserChannelSelect::count() const
{
    if (layer() == nullptr) return 0;
    // The clamp keeps a negative or oversized count from driving the slot loops. It does not know
    // the layer's own capacity, so callers compare with l->count as well.
    return juce::jlimit(0, maxSlots, CE->local->count[layerIndex]->getPos());
}

void UserChannelSelect::recount()
{
    // Writing or moving slots leaves the count node as it was, so this has to follow such a change
    // before count() is used again.
    CE->local->resetLayerCount(layerIndex);
}

bool UserChannelSelect::isMarked(int tile) const
{
    if (tile >= 0 && tile < numStripTiles) return tiles[static_cast<size_t>(tile)]->selected;
    if (tile >= numStripTiles && tile < numTiles)
        return dcaTiles[static_cast<size_t>(tile - numStripTiles)]->selected;
    return false;
}

void UserChannelSelect::setMark(int tile, bool on)
{
    if (tile >= 0 && tile < numStripTiles)
        tiles[static_cast<size_t>(tile)]->selected = on;
    else if (tile >= numStripTiles && tile < numTiles)
        dcaTiles[static_cast<size_t>(tile - numStripTiles)]->selected = on;
}

void UserChannelSelect::initSelectBoxes()
{
    // All marks are cleared first because the loop below only sets them. A tile whose slot has
    // left the layer would otherwise stay marked.
    for (int t = 0; t < numTiles; ++t) setMark(t, false);
    if (auto* l = layer())
    {
        // The smaller of the two counts keeps fader(s) inside the layer even when the count node
        // holds more than the layer has slots.
        const int n = juce::jmin(count(), l->count);
        for (int s = 0; s < n; ++s)
            setMark(tileOfSlot(l->fader(s)->type->getPos(), l->fader(s)->i->getPos()), true);
    }
    repaint();
}

void UserChannelSelect::moveUp(int from, int last)
{
    auto* l = layer();
    // Runs upwards so that each slot is read before it is overwritten. With from 1 and last 3,
    // slots 2 and 3 go to 1 and 2, and slot 3 is emptied. When from equals last, nothing moves and
    // that slot is just emptied. The layer must exist and last must be a valid slot index.
    for (int m = from; m < last; ++m)
    {
        Cfader* to = l->fader(m);
        const Cfader* next = l->fader(m + 1);
        to->type->setPos(next->type->getPos());
        to->i->setPos(next->i->getPos());
        to->dst->setPos(next->dst->getPos());
    }
    Cfader* end = l->fader(last);
    end->type->setPos(0);
    end->i->setPos(0);
    end->dst->setPos(0);
}

void UserChannelSelect::selectBoxClicked(int tile, bool select)
{
    auto* l = layer();
    if (l == nullptr) return;
    const int n = count();
    const auto slot = slotOfTile(tile);
    if (select)
    {
        // A full layer, or a tile without a slot, changes nothing in the layer, so the tile's mark
        // is taken off again.
        if (n >= l->count || slot.type == 0)
            setMark(tile, false);
        else
        {
            // Slots count from 0, so index n is the first one after the counted slots. A blank
            // added by the BLANK button is already in n and stays as a gap before the new entry.
            Cfader* f = l->fader(n);
            f->type->setPos(slot.type);
            f->i->setPos(slot.number);
            f->dst->setPos(0);
            f->notify();
            recount();
            framework_buttons::setLit(blankButton, false);
        }
    }
    else if (n > 0)
    {
        // Finds the first slot with this type and number. If there is none, k ends at n and the
        // layer stays as it is.
        int k = 0;
        while (k < n &&
               !(l->fader(k)->type->getPos() == slot.type && l->fader(k)->i->getPos() == slot.number))
            ++k;
        if (k < n)
        {
            // The slot just after the counted ones is shifted in too. With n 5 and k 2, slots 3 to
            // 5 move to 2 to 4 and slot 5 is emptied. In a full layer index n does not exist, so
            // the last valid index is used instead.
            moveUp(k, juce::jmin(n, l->count - 1));
            recount();
            // Blank slots at the front are dropped as well.
            for (int c = n - 1; c > 0 && l->fader(0)->type->getPos() == Cfader::OFF; --c)
            {
                moveUp(0, c);
                recount();
            }
        }
    }
    repaint();
}

void UserChannelSelect::buttonClicked(juce::Button* b)
{
    // Runs for every button, CLOSE included; the destructor switches the flag off again.
    setLayerEdit(1);
    if (b == &loadButton)
        LibAction::loadFaderbank(ce::CfaderAreas::veditArea, layerIndex);
    else if (b == &saveButton)
        LibAction::saveFaderbank(ce::CfaderAreas::veditArea, layerIndex);
    else if (initButton != nullptr && b == initButton.get())
    {
        const auto text = juce::String("Initialize selection and set layer name to: ") +
                          CcontrolEngine::veditLayerName(layerIndex);
        confirmBox.setText("INIT FADER LAYER", text.toRawUTF8());
        // Both questions share one confirm box, and this code tells its confirm button what to do:
        // 1 initializes, 2 clears, 0 means no question is open.
        confirmBox.alertCode = 1;
        confirmBox.setVisible(true);
    }
    else if (b == &clearAllButton)
    {
        confirmBox.setText("CLEAR ALL", "Remove all channels from fader layer?");
        confirmBox.alertCode = 2;
        confirmBox.setVisible(true);
    }
    else if (b == &closeButton)
        closer.close();
    else if (b == &blankButton)
    {
        // Counts one more slot without filling it. With 3 slots in use the count becomes 4, so the
        // next tile goes to index 4 and index 3 stays blank. Appending that tile puts the button's
        // light out.
        if (blankButton.getToggleState())
            CE->local->count[layerIndex]->step(1);
        else
            // A blank at the end is not counted any more.
            recount();
    }
    else if (b == confirmBox.confirmButton.get())
    {
        if (confirmBox.alertCode == 1)
        {
            nameBox->setText(CcontrolEngine::veditLayerName(layerIndex), true);
            nameBox->textChanged();
            CCE->initVEditFaderLayer(layerIndex);
        }
        else if (confirmBox.alertCode == 2)
            CCE->clearFaderLayer(layerIndex);
        // The recount has to come before the marks are rebuilt, because initSelectBoxes reads only
        // as many slots as the count says.
        recount();
        initSelectBoxes();
        confirmBox.setVisible(false);
        confirmBox.alertCode = 0;
    }
    else if (b == confirmBox.cancelButton.get())
    {
        confirmBox.setVisible(false);
        confirmBox.alertCode = 0;
    }
}

void UserChannelSelect::resized()
{
    using layout::Overlap;
    for (int j = 0; j < numStripTiles; ++j)
    {
        const juce::Point<int> at = stripTilePosition(j);
        layout::apply({{"strip", *tiles[static_cast<size_t>(j)], {at.x, at.y}}});
    }
    for (int k = 0; k < numDcaTiles; ++k)
        layout::apply({{"dca", *dcaTiles[static_cast<size_t>(k)], {8 + 104 * (k % 8), 796 + 64 * (k / 8)}}});
    layout::apply({
        {"name", *nameBox, {128, 8}},
        {"load", loadButton, {260, 8}},
        {"save", saveButton, {332, 8}},
        {"blank", blankButton, {412, 8}},
        {"clear all", clearAllButton, {632, 8}},
        {"close", closeButton, {736, 6}},
        {"confirm", confirmBox, getLocalBounds(), Overlap::cover},
    });
    if (initButton != nullptr) layout::apply({{"init", *initButton, {528, 8}}});
}

void UserChannelSelect::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(0, 0, w, 48);
    for (int y : {384, 472, 624, 776})
        g.fillRoundedRectangle(8.0f, static_cast<float>(y), static_cast<float>(w - 16), 3.0f, 2.0f);
    g.setColour(juce::Colour(colours::lightGrey));
    g.setFont(fonts::plain(18.0f));
    g.drawText("LAYER NAME:", 8, 8, 124, 32, juce::Justification::centredLeft, false);
    g.setColour(juce::Colour(colours::mustard));
    // Child components paint over their parent, so the frame is grown by 2 pixels to show around
    // the tile's edge.
    auto outline = [&g](const juce::Component& c)
    { g.drawRoundedRectangle(c.getBounds().toFloat().expanded(2.0f), 3.0f, 2.0f); };
    for (const auto& t : tiles)
        if (t->selected) outline(*t);
    for (const auto& t : dcaTiles)
        if (t->selected) outline(*t);
}
