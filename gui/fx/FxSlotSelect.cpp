/*
 * Passes a choice from a tile to whoever opened the picker. A tile posts its click here,
 * handleMessage reads the tile's unit and zone, and answer keeps the unit and posts a fresh event
 * to the owner. The mark is separate: configure sets it once from a number, while setInsert ties
 * it to a parameter and overrides that number. Call configure before setInsert, since configure
 * marks its own number anew.
 */
#include "gui/fx/FxSlotSelect.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/control/ce.h"

FxSlotSelect* fxslotselect = nullptr;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace slotselect_parts
{
std::unique_ptr<gui_modules::IconButton> popupButton(const char* picture, const char* caption)
{
    auto b = std::make_unique<gui_modules::IconButton>(
        96, 36, gui_modules::Pictures::get(picture), caption,
        gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    b->onColor = col_greyscale[8];
    b->offColor = col_greyscale[8];
    b->repaint();
    return b;
}
} // namespace slotselect_parts
using namespace slotselect_parts;

FxSlotSelect::FxSlotSelect()
{
    setName("FxSlotSelect");
    title = std::make_unique<gui_modules::TextLabel>(480, 36, 24.0f, col_greyscale[8], "SELECT FX PROCESSOR",
                                                     juce::Justification::centred);
    addAndMakeVisible(*title);
    none = popupButton("clearIconX16Y16_png", "NONE");
    close = popupButton("doneButtonX16Y16_png", "CLOSE");
    for (auto* b : {none.get(), close.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    for (int j = 0; j < numTiles; ++j)
    {
        FxSlotFrame::Options o;
        o.noDimming = true;
        tiles[static_cast<size_t>(j)] = std::make_unique<FxSlotFrame>(252, 88, j, this, o);
        addAndMakeVisible(*tiles[static_cast<size_t>(j)]);
    }
    resized();
}

FxSlotSelect::~FxSlotSelect()
{
    insertListener.reassign(nullptr);
}

void FxSlotSelect::configure(int current, EditType type, juce::Component* answerTo, bool hideNone)
{
    owner = answerTo;
    editType = type;
    none->setVisible(!hideNone);
    // Tiles are 0-based and current is 1-based: 3 marks tile 2, 0 marks none.
    for (int j = 0; j < numTiles; ++j) tiles[static_cast<size_t>(j)]->setFxSlot(j, j + 1 == current);
    layout::apply(
        {{"effect slot picker", *this, {type == insertPage ? 172 : 96, getY()}, layout::Overlap::cover}});
    // A move alone does not make JUCE call resized, yet the columns depend on editType.
    resized();
}

void FxSlotSelect::setInsert(ncl::Cpar* ins)
{
    insert = ins;
    insertListener.reassign(ins);
    listener_callback(0, nullptr);
}

void FxSlotSelect::listener_callback(int, ncl::Cnode*)
{
    // Without an insert the mark is 0, which no tile matches, as j + 1 starts at 1.
    const int marked = insert != nullptr ? insert->getPos() : 0;
    for (int j = 0; j < numTiles; ++j) tiles[static_cast<size_t>(j)]->setSelected(j + 1 == marked);
}

bool FxSlotSelect::answers() const
{
    return editType != noAnswers && owner != nullptr;
}

void FxSlotSelect::answer(int kind, int unit)
{
    // Kept even when nobody is answered, so chosenUnit and a later NONE refer to the last unit
    // clicked.
    chosen = unit;
    if (!answers()) return;
    if (auto* target = dynamic_cast<juce::MessageListener*>(owner.getComponent()))
        target->postMessage(new CallbackEvent(answerType, kind, this));
}

void FxSlotSelect::handleMessage(const juce::Message& message)
{
    const auto* event = dynamic_cast<const CallbackEvent*>(&message);
    // Accepts just the three zones of a tile; the remove answer, 4, is sent by the NONE button
    // instead.
    if (event == nullptr || event->type != answerType || event->value < 1 || event->value > 3) return;
    if (const auto* t = dynamic_cast<const FxSlotFrame*>(event->sender)) answer(event->value, t->fxSlot);
}

void FxSlotSelect::buttonClicked(juce::Button* b)
{
    if (b == none.get())
    {
        answer(removeAnswer, chosen);
    }
    else if (b == close.get())
    {
        CE->popup2->setPos(0);
        setVisible(false);
    }
}

void FxSlotSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(2, 6, getWidth() - 2, 44);
}

void FxSlotSelect::resized()
{
    const bool c = editType == insertPage;
    layout::apply({{"none", *none, {c ? 8 : 48, 8}},
                   {"title", *title, {c ? 284 : 324, 8}},
                   {"close", *close, {c ? 932 : 972, 8}}});
    for (int j = 0; j < 8; ++j)
    {
        // Two halves of eight, each two columns of four: tiles of 252 by 88 stand 256 by 92 apart,
        // which leaves 4 px between them. Tile 13 is j 5 of the right half, so x is 256 + 560 =
        // 816 and y is 58 + 92 = 150; on the insert page x is 776.
        const int y = 58 + 92 * (j % 4);
        layout::apply({{"slot", *tiles[static_cast<size_t>(j)], {256 * (j / 4) + (c ? 4 : 44), y}},
                       {"slot", *tiles[static_cast<size_t>(8 + j)], {256 * (j / 4) + (c ? 520 : 560), y}}});
    }
}
