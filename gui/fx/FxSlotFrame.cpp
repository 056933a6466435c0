/*
 * Keeps a tile in step with one effect unit through six listeners and a chain of refreshes.
 * setFxSlot points the model and patch listeners at the unit; refreshPatch looks up the strip and
 * points the colour, name and icon listeners at it, and refreshInsert does the same for the insert
 * switch. The model, patch and insert paths all end in refreshFree, which takes the free state
 * from the insert listener, so that listener must be set first. paint draws from the cached strip,
 * colour and icon. Clicks open a page or picker, or are posted upwards.
 */
#include "gui/fx/FxSlotFrame.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxSelect.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace slotframe_parts
{
constexpr int arrowStrip = 32;
const char* const prePostTexts[] = {"PRE", "POST"};
// Indexed by the strip's kind, so the order must match it; refreshPatch clamps the index to 0..4.
const char* const kindNames[] = {"CH", "AUX", "BUS", "MAIN", "MATRIX"};

juce::Colour grey(int n)
{
    return juce::Colour(col_greyscale[n]);
}

} // namespace slotframe_parts
using namespace slotframe_parts;

FxSlotOffFrame::FxSlotOffFrame(int w, int h)
{
    setInterceptsMouseClicks(false, false);
    setSize(w, h);
}

void FxSlotOffFrame::paint(juce::Graphics& g)
{
    g.fillAll(grey(0).withAlpha(0.5f));
}

FxSlotFrame::FxSlotFrame(int w, int h, int slot, FxSlotSelect* popup, Options o)
    : fxSlot(slot), owner(popup), options(o), addIcon(gui_modules::Pictures::get("addIconX24Y24_png")),
      arrowIcon(gui_modules::Pictures::get("actionArrowDownX12Y12_png"))
{
    using gui_modules::TextLabel;
    number = std::make_unique<TextLabel>(20, 16, 14.0f, colours::black, juce::String(slot + 1),
                                         juce::Justification::centred);
    layout::apply({{"slot number", *number, {o.arrow ? w - 20 - 36 : w - 20 - 2, h - 16}}});
    addAndMakeVisible(*number);

    // The other methods tell the two variants apart by which of these pointers are null, not by
    // the option, so a widget moved between the branches changes their behaviour too.
    if (o.withControls)
    {
        favourite = std::make_unique<gui_modules::Encoder>(164, 32, gui_modules::Encoder::Style::barFromLeft,
                                                           nullptr);
        layout::apply({{"favourite", *favourite, {80, 58}}});
        favourite->indicatorColour = col_greyscale[6];
        addAndMakeVisible(*favourite);
        prePost = std::make_unique<gui_modules::MultiSwitch>(64, 16, gui_modules::MultiSwitch::Layout::row2,
                                                             nullptr, prePostTexts, false);
        prePost->setColors(colours::red, colours::green, 1, 1, 1);
        layout::apply({{"pre post", *prePost, {8, 70}}});
        addChildComponent(*prePost);
        // Below the visible area of the tiles in use: it carries the insert switch for the outline.
        status = std::make_unique<gui_modules::TextStatusBox>(
            64, 20, "ON", colours::unlitGrey, colours::mustard, gui_modules::TextStatusBox::usualColour,
            gui_modules::TextStatusBox::usualColour);
        layout::apply({{"insert", *status, {8, 100}}});
        addChildComponent(*status);
        for (size_t side = 0; side < meters.size(); ++side)
        {
            auto& m = meters[side];
            m = std::make_unique<gui_modules::Meter>(8, 48, gui_modules::Meter::Type::leds11Spaced,
                                                     gui_modules::Meter::Source::effectOutput,
                                                     gui_modules::Meter::Orientation::vertical);
            m->side = side == 1;
            layout::apply({{"meter", *m, {side == 0 ? 251 : 260, 8}}});
            addAndMakeVisible(*m);
        }
    }
    else
    {
        insertState =
            std::make_unique<TextLabel>(170, 20, 14.0f, colours::lightGrey, "", juce::Justification::centred);
        layout::apply({{"insert state", *insertState, {78, h - 21}}});
        addAndMakeVisible(*insertState);
    }
    if (!o.noDimming)
    {
        dimming = std::make_unique<FxSlotOffFrame>(w, h);
        addChildComponent(*dimming);
    }
    nameLabel = std::make_unique<TextLabel>(64, 16, 14.0f, colours::black, "", juce::Justification::centred);
    layout::apply({{"name", *nameLabel, {8, 8}}});
    addAndMakeVisible(*nameLabel);
    numbLabel =
        std::make_unique<TextLabel>(64, 16, 12.0f, colours::lightGrey, "", juce::Justification::centred);
    layout::apply({{"unit number", *numbLabel, {8, 54}}});
    addAndMakeVisible(*numbLabel);
    // Clicks on the labels, meters and status must fall through to the tile, whose mouseDown works
    // in its own coordinates. The pre/post switch and the favourite keep theirs. The loop needs
    // all children added before it.
    for (juce::Component* c : getChildren())
        if (c != prePost.get() && c != favourite.get()) c->setInterceptsMouseClicks(false, false);

    setSize(w, h);
    // Comes last because it writes to the number, name and unit labels without null checks.
    setFxSlot(slot, false);
}

FxSlotFrame::~FxSlotFrame()
{
    // Detached before the widgets are destroyed, so that no parameter change can call into a
    // half-destroyed tile.
    for (ncl::Clistener* l :
         {&modelListener, &patchListener, &insertListener, &colourListener, &nameListener, &iconListener})
        l->reassign(nullptr);
}

void FxSlotFrame::setFxSlot(int slot, bool isSelected)
{
    fxSlot = slot;
    selected = isSelected;
    ae::Cfxunit* u = FxModelBase::unitAt(slot);
    if (u == nullptr)
    {
        if (insertState != nullptr) insertState->setText("NO FX", juce::dontSendNotification);
        if (favourite != nullptr) favourite->setVisible(false);
        modelListener.reassign(nullptr);
        patchListener.reassign(nullptr);
        // Cleared before refreshFree, which reads this listener to decide that the tile is free.
        insertListener.reassign(nullptr);
        number->setVisible(false);
        refreshFree();
    }
    else
    {
        number->setText(juce::String(slot + 1), juce::dontSendNotification);
        number->setVisible(true);
        modelListener.reassign(u->mdl);
        patchListener.reassign(u->a_chn);
        for (auto& m : meters)
            if (m != nullptr) m->index = slot;
        if (prePost != nullptr) prePost->setParam(u->a_pos);
        refreshModel();
        refreshInsert();
    }
    // Needed in both cases: without a unit it drops the strip and its listeners and puts NONE or
    // ASSIGN in the name.
    refreshPatch();
}

void FxSlotFrame::setSelected(bool s)
{
    selected = s;
    repaint();
}

// Model and patch changes re-read the unit, since other things hang on them; colour, name and icon
// are taken straight from the node that changed. A node that is no Cpar leaves the cached value.
void FxSlotFrame::listener_callback(int id, ncl::Cnode* node)
{
    switch (id)
    {
    case modelId:
        refreshModel();
        break;
    case patchId:
        refreshPatch();
        break;
    case insertId:
        // The switch's value does not alter the patch; the repaint is what matters here, as paint
        // outlines the strip while the insert is on.
        refreshFree();
        break;
    case colourId:
        if (auto* p = dynamic_cast<ncl::Cpar*>(node))
            stripColour = cc_chcolors[juce::jlimit(0, 17, p->getPos())];
        repaint();
        break;
    case nameId:
        if (auto* p = dynamic_cast<ncl::Cpar*>(node))
            nameLabel->setText(juce::String::fromUTF8(p->textCopy().c_str()), juce::dontSendNotification);
        break;
    case iconId:
        if (auto* p = dynamic_cast<ncl::Cpar*>(node)) icon = p->getPos();
        repaint();
        break;
    default:
        break;
    }
}

void FxSlotFrame::refreshModel()
{
    ae::Cfxunit* u = FxModelBase::unitAt(fxSlot);
    if (favourite != nullptr)
    {
        // The favourite needs a model (position above 0) and a parameter from getFavPar. Otherwise
        // the encoder is hidden and its former parameter is not replaced.
        ncl::Cpar* fav = u != nullptr && u->mdl->getPos() > 0 ? u->getFavPar(0) : nullptr;
        if (fav != nullptr) favourite->setParam(fav, gui_modules::Encoder::Style::keep, false, nullptr);
        favourite->setVisible(fav != nullptr);
    }
    repaint();
    if (u != nullptr)
        refreshInsert();
    else
        refreshFree();
}

void FxSlotFrame::refreshPatch()
{
    ae::Cfxunit* u = FxModelBase::unitAt(fxSlot);
    const int chn = u != nullptr ? u->a_chn->getPos() : 0;
    // a_chn is 1-based with 0 for unpatched: 5 gives stripAt(4), 0 gives no strip.
    strip = chn > 0 ? CaudioEngine::stripAt(chn - 1) : nullptr;
    if (strip != nullptr)
    {
        colourListener.reassign(strip->col);
        nameListener.reassign(strip->namePar);
        iconListener.reassign(strip->icon);
        // Colour, icon and name are read here as well as followed, so the tile is right at once
        // for the new strip.
        stripColour =
            strip->col != nullptr ? cc_chcolors[juce::jlimit(0, 17, strip->col->getPos())] : colours::black;
        icon = strip->icon != nullptr ? strip->icon->getPos() : 0;
        nameLabel->setText(strip->namePar != nullptr
                               ? juce::String::fromUTF8(strip->namePar->textCopy().c_str())
                               : juce::String(),
                           juce::dontSendNotification);
        numbLabel->setText(juce::String(kindNames[juce::jlimit(0, 4, static_cast<int>(strip->kind))]) + " " +
                               juce::String(strip->kindIndex + 1),
                           juce::dontSendNotification);
        if (status != nullptr)
        {
            ae::Cinsert* ins = u->a_pos->getPos() > 0 ? strip->postins : strip->preins;
            status->setParam(ins != nullptr ? ins->on : nullptr);
            status->setVisible(true);
        }
        if (prePost != nullptr) prePost->setVisible(true);
    }
    else
    {
        if (prePost != nullptr) prePost->setVisible(false);
        if (status != nullptr)
        {
            status->setParam(nullptr);
            status->setVisible(false);
        }
        colourListener.reassign(nullptr);
        nameListener.reassign(nullptr);
        iconListener.reassign(nullptr);
        stripColour = colours::black;
        numbLabel->setText("", juce::dontSendNotification);
        nameLabel->setText(pages::showing(Page::effects) ? "NONE" : "ASSIGN", juce::dontSendNotification);
    }
    repaint();
    if (u != nullptr)
        refreshInsert();
    else
        refreshFree();
}

// Follows unit, strip, then the insert before or after, and gives null as soon as one is missing.
// refreshFree takes that null for a free unit.
ncl::Cpar* FxSlotFrame::insertSwitch() const
{
    ae::Cfxunit* u = FxModelBase::unitAt(fxSlot);
    const int chn = u != nullptr ? u->a_chn->getPos() : 0;
    const ae::Cchannel* s = chn > 0 ? CaudioEngine::stripAt(chn - 1) : nullptr;
    if (s == nullptr) return nullptr;
    const ae::Cinsert* ins = u->a_pos->getPos() > 0 ? s->postins : s->preins;
    return ins != nullptr ? ins->on : nullptr;
}

// Must be called with a unit present, as the text reads it unchecked; the callers go to
// refreshFree directly when there is none.
void FxSlotFrame::refreshInsert()
{
    insertListener.reassign(insertSwitch());
    if (insertState != nullptr)
    {
        ae::Cfxunit* u = FxModelBase::unitAt(fxSlot);
        const char* text = u->a_chn->getPos() == 0  ? "- FREE -"
                           : u->a_pos->getPos() > 0 ? "INSERT POST"
                                                    : "INSERT PRE";
        insertState->setText(text, juce::dontSendNotification);
    }
    refreshFree();
}

void FxSlotFrame::refreshFree()
{
    // Free means that no insert switch was found, not that the switch is off: a patched unit with
    // its insert off is not free.
    free = insertListener.get_par() == nullptr;
    if (favourite != nullptr) favourite->repaint();
    if (dimming != nullptr)
    {
        dimming->setVisible(free);
        // Raised each time because the labels added later would lie over it; false leaves the
        // keyboard focus alone.
        dimming->toFront(false);
    }
    repaint();
}

void FxSlotFrame::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll(juce::Colours::black);
    if (fxSlot >= 0)
    {
        g.setColour(juce::Colour(selected ? colours::mustard : colours::midGrey));
        g.fillRect(number->getBounds());
    }
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(78, 4, meters[0] != nullptr ? 196 : 170, 56);
    const ae::Cfxunit* u = FxModelBase::unitAt(fxSlot);
    const int code = u != nullptr ? u->getModelCode(-1) : 0;
    if (u != nullptr && code > fxpages::none && !fxpages::previewSource(code).isEmpty())
        fxpages::drawPreview(g, code, 84, 8);
    else if (options.pickMode)
    {
        // JUCE fills the icon's shape with the current colour. On a unit that is not free the icon
        // gets the field's own colour and so vanishes into it.
        g.setColour(juce::Colour(free ? colours::midGrey : colours::panelGrey));
        g.drawImageAt(addIcon, 144, 13, true);
    }
    g.setColour(juce::Colour(stripColour));
    g.fillRect(8, 8, 64, 16);
    if (strip != nullptr)
    {
        g.setColour(juce::Colour(colours::unlitGrey));
        // With the pre/post switch the box ends at y 70, where the switch starts; without it, 8 px
        // above the bottom, so it is 56 px high in an 88 px tile.
        g.fillRect(8, 24, 64, prePost != nullptr ? 46 : h - 32);
        drawChnIconS_W(g, 24, 24, icon, colours::lightGrey);
    }
    // The tint goes over what is drawn so far, while the outlines and the arrow strip are painted
    // on top of it.
    if (selected) g.fillAll(juce::Colour(colours::mustard).withAlpha(COL_selectopacity));
    g.setColour(juce::Colour(selected ? colours::mustard : colours::midGrey));
    g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(options.arrow ? w - 36 : w - 2),
                           static_cast<float>(h - 2), 2.0f, 2.0f);
    if (status != nullptr && status->listener.get_par() != nullptr)
        if (auto* on = dynamic_cast<ncl::Cpar*>(status->listener.get_par());
            on != nullptr && on->getPos() != 0)
        {
            g.setColour(juce::Colour(colours::mustard));
            g.drawRect(4, 4, 72, 84, 2);
        }
    if (options.arrow)
    {
        g.setColour(juce::Colour(colours::unlitGrey));
        g.fillRect(w - arrowStrip, 0, arrowStrip, h);
        g.setColour(juce::Colour(colours::midGrey));
        g.drawRoundedRectangle(static_cast<float>(w - 31), 1.0f, 30.0f, static_cast<float>(h - 2), 2.0f,
                               2.0f);
        g.setColour(juce::Colour(colours::lightGrey));
        g.drawImageAt(arrowIcon, w - 28, h / 2 - 12, true);
    }
}

// The left part wins at any height: (75, 80) gives 1, (76, 69) gives 2 and (76, 70) gives 3.
int FxSlotFrame::zoneAt(int x, int y)
{
    if (x <= 75) return numberZone;
    return y <= 69 ? upperZone : lowerZone;
}

void FxSlotFrame::mouseDown(const juce::MouseEvent& e)
{
    if (options.pickMode)
    {
        ae::Cfxunit* u = FxModelBase::unitAt(fxSlot);
        if (u == nullptr) return;
        const int chn = u->a_chn->getPos();
        // A loaded and patched unit leads to its channel: a_chn 5 selects index 4, then the page
        // of the post or pre insert opens. A unit lacking either gets the picker.
        if (u->mdl->getPos() > 0 && chn != 0)
        {
            CE->selidx->setPos(chn - 1);
            pages::open(u->a_pos->getPos() > 0 ? Page::insert2 : Page::insert1);
            return;
        }
        openPicker();
        return;
    }
    juce::Component* target = nullptr;
    int value = upperZone;
    if (owner != nullptr)
    {
        // The popup is the tile's parent and gets the message itself; it passes the answer on to
        // its own owner.
        target = getParentComponent();
        value = zoneAt(e.x, e.y);
    }
    else if (notifyLevel == 1)
        target = getParentComponent();
    else if (notifyLevel == 2 && getParentComponent() != nullptr)
        target = getParentComponent()->getParentComponent();
    // With no owner and notifyLevel 0 the target stays null, the cast gives null and nothing is
    // sent. The message is delivered later from the message queue and JUCE deletes it; its sender
    // lets the receiver find the unit.
    if (auto* listener = dynamic_cast<juce::MessageListener*>(target))
        listener->postMessage(new CallbackEvent(FxSlotSelect::answerType, value, this));
}

void FxSlotFrame::openPicker()
{
    CE->fxsel->setPos(fxSlot);
    modelPicker.open(*this, [](FxSelect& p) { p.configure(viewState().effectRack.category.get(), -1); });
}
