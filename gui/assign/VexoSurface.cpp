/*
 * Shows one fader area as a window of strips with buttons for its layers and for moving the bank.
 * A layer button only writes the layer preference; the listener on it then calls layerChanged,
 * which fetches the layer's offset parameter and calls refresh. Refresh binds each strip to the
 * slot that the offset gives it and recolours the bank buttons. Moving the bank writes the offset
 * and goes through layerChanged too. The selected channel affects only the frames drawn in paint.
 */
#include "gui/assign/VexoSurface.h"

#include "gui/assign/LayerNameEdit.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/Pictures.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_layeredit.h"
#include "model/control/locals.h"

#include <algorithm>

#include <framework/FrameworkButtons.h>

namespace
{
enum SurfaceListenerId
{
    selectionId = 0,
    surfaceChoiceId = 2,
    onTopId = 3,
    areaId = 4
};

constexpr uint32_t litLayer = colours::amber;
constexpr uint32_t unlitLayer = colours::nearBlack;
constexpr uint32_t unlitLayerText = colours::lightGrey;
constexpr uint32_t otherModel = colours::dimGrey;
constexpr int stripY = 12;
constexpr int stripW = 64;
constexpr int stripH = 488;

// Null when the engine, the area or the layer does not exist, which callers treat as an empty
// surface. The area number itself is not checked, so it has to be a valid index.
ce::CfaderLayer* surfaceLayer(CcontrolEngine* engine, int area, int layer)
{
    if (engine == nullptr || engine->faderareas[area] == nullptr) return nullptr;
    if (layer < 0 || layer >= engine->faderareas[area]->layerCount) return nullptr;
    return engine->faderareas[area]->layer(layer);
}

// The OnTop and Edit buttons: an icon over its caption, lit in the bank buttons' colour.
std::unique_ptr<gui_modules::IconButton> iconButton(const char* picture, const char* caption, int iconSize)
{
    auto b = std::make_unique<gui_modules::IconButton>(
        44, 50, gui_modules::Pictures::get(picture), caption, gui_modules::IconButton::Style::nameBelow,
        colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey);
    b->iconWidth = iconSize;
    b->iconHeight = iconSize;
    b->iconTop = 1;
    b->onColor = col_fixcol[16];
    b->offColor = col_greyscale[1];
    b->litTextColor = col_greyscale[1];
    return b;
}

// Starts in the closed colours; colourBank sets the real ones once the layer is known.
std::unique_ptr<gui_modules::TxtButton> bankButton(const juce::String& caption, int w)
{
    auto b = std::make_unique<gui_modules::TxtButton>(w, 32, caption, false);
    b->onColor = VexoSurface::closed().first;
    b->offColor = VexoSurface::closed().second;
    return b;
}
} // namespace

// In each of these pairs the first colour is for the button switched on and the second for it
// switched off. The first is the same in all three, so the states differ only in the second.
VexoSurface::ColourPair VexoSurface::open()
{
    return {col_fixcol[16], col_fixcol[16]};
}

VexoSurface::ColourPair VexoSurface::closed()
{
    return {col_fixcol[16], col_greyscale[7]};
}

VexoSurface::ColourPair VexoSurface::idle()
{
    return {col_fixcol[16], col_greyscale[4]};
}

// Replaceable factory for the strips. The constructor calls it once per strip, so a replacement
// has to be set before the surface is created.
std::function<std::unique_ptr<SurfaceStrip>(int)> VexoSurface::makeStrip = [](int)
{ return std::make_unique<SurfaceStrip>(); };

// The slot is stored before show runs, so show can already rely on it; framed reads it later to
// find the selected channel.
void SurfaceStrip::bind(ce::Cfader* node, int index)
{
    slot = node;
    slotIndex = index;
    show(node, index);
}

// The strip forgets its slot, but showEmpty still gets the position so that it can display it.
void SurfaceStrip::setEmpty(int index)
{
    slot = nullptr;
    slotIndex = -1;
    showEmpty(index);
}

VexoSurface::VexoSurface(int index, MainComponent*)
    : area(index), layerListener(this, nullptr, onTopId), selectionListener(this, nullptr, selectionId),
      choiceListener(this, nullptr, surfaceChoiceId), onTopListener(this, nullptr, onTopId),
      areaListener(this, nullptr, areaId)
{
    setName("VexoSurface");
    setOpaque(true);
    onTop = iconButton("pin32_32_png", "OnTop", 28);
    onTop->frame = {7.0f, 1.0f, 30.0f, 30.0f};
    layout::apply({{"on top", *onTop, {8, 8}}});
    edit = iconButton("layerconfigX24Y24_png", "Edit", 32);
    layout::apply({{"edit", *edit, {52, 8}}});
    edit->addListener(this);
    for (auto* b : {onTop.get(), edit.get()}) addAndMakeVisible(*b);
    for (int j = 0; j < layerButtonCount(); ++j)
    {
        auto b = std::make_unique<gui_modules::TxtButton>(80, 32, "", false);
        // One radio group, so lighting one layer button turns the others off.
        b->setRadioGroupId(1);
        b->onColor = litLayer;
        b->offColor = unlitLayer;
        b->setTextColor(unlitLayer, unlitLayerText);
        layout::apply({{"layer", *b, {8, 64 + 40 * j}}});
        b->addListener(this);
        addAndMakeVisible(*b);
        layerButtons[static_cast<size_t>(j)] = std::move(b);
    }
    // With only four strips a full-width step would equal the step of four, so the wide pair is
    // not created and its pointers stay null. Code that walks over both pairs has to test for
    // that.
    if (strips() > 4)
    {
        const juce::String n(strips());
        wide[0] = bankButton("< " + n, 38);
        wide[1] = bankButton(n + " >", 36);
        layout::apply({{"bank down", *wide[0], {8, 424}}, {"bank up", *wide[1], {52, 424}}});
    }
    narrow[0] = bankButton("< 4", 38);
    narrow[1] = bankButton("4 >", 36);
    layout::apply({{"bank down 4", *narrow[0], {8, 464}}, {"bank up 4", *narrow[1], {52, 464}}});
    for (auto* set : {&wide, &narrow})
        for (auto& b : *set)
            if (b)
            {
                b->addListener(this);
                addAndMakeVisible(*b);
            }
    for (int j = 0; j < strips(); ++j)
    {
        auto s = makeStrip(j);
        layout::apply({{"strip", *s, {stripX(j), stripY, stripW, stripH}}});
        // Gives the strip a defined empty state before it becomes visible; refresh binds it later.
        s->setEmpty(j);
        addAndMakeVisible(*s);
        stripViews[static_cast<size_t>(j)] = std::move(s);
    }
    if (CE != nullptr)
    {
        // The preferences are shared with other windows, hence the shifted indexes: area 0 uses
        // surface entry 1 and on-top entry 2.
        selectionListener.reassign(CE->selidx);
        choiceListener.reassign(CE->guiprefs->surface[area + 1]->layer);
        onTopListener.reassign(CE->guiprefs->winontop[area + 2]);
        onTop->setParam(CE->guiprefs->winontop[area + 2]);
        if (CCE != nullptr) areaListener.reassign(CCE->faderareas[area]);
    }
    // Has to come after the buttons and strips are made, since both calls reach into them.
    writeLayerNames();
    layerChanged();
}

VexoSurface::~VexoSurface() = default;

// Without an engine the first layer counts as chosen.
int VexoSurface::layerChoice() const
{
    return CE != nullptr ? CE->guiprefs->surface[area + 1]->layer->getPos() : 0;
}

int VexoSurface::offset() const
{
    return offsetPar != nullptr ? offsetPar->getPos() : 0;
}

ce::CfaderLayer* VexoSurface::shownLayer() const
{
    return surfaceLayer(CCE, area, layerChoice());
}

// True while the editor page is open on this area, whichever layer it edits. It lets the bank move
// on to slots that are still unassigned.
bool VexoSurface::edited() const
{
    return CE != nullptr && CE->local->areaid->getPos() == area && CE->pageidx->getPos() == editorPage;
}

// Looks for an assigned entry from the given slot to the end of the layer. A start past the end
// finds nothing, and a negative one begins at slot 0.
bool VexoSurface::assignedFrom(int from) const
{
    const ce::CfaderLayer* layer = shownLayer();
    if (layer == nullptr) return false;
    for (int e = std::max(from, 0); e < layer->count; ++e)
        if (layer->fader(e)->type->getPos() != ce::Cfader::OFF) return true;
    return false;
}

void VexoSurface::layerChanged()
{
    const int s = layerChoice();
    // A layer without a button here leaves the lit button as it is.
    if (s < layerButtonCount()) framework_buttons::setLit(*layerButtons[static_cast<size_t>(s)], true);
    // The offset belongs to CE's layer, while shownLayer takes the entries from CCE's. It has to
    // be fetched before refresh, which reads it through offset().
    const ce::CfaderLayer* own = surfaceLayer(CE, area, s);
    offsetPar = own != nullptr ? own->ofs : nullptr;
    // Tells the listeners of the layer number to update, although its value is not changed here.
    if (CE != nullptr) CE->local->layerid->notify();
    refresh();
}

void VexoSurface::refresh()
{
    ce::CfaderLayer* layer = shownLayer();
    // Follows the layer now shown, so later changes to it reach this surface; a null layer just
    // detaches the listener.
    layerListener.reassign(layer);
    const int o = offset();
    for (int j = 0; j < strips(); ++j)
    {
        // No strip binds a slot the layer lacks, wherever the offset stands.
        const int slot = ce::stripSlot(layer, o, j);
        if (slot >= 0)
            strip(j).bind(layer->fader(slot), slot);
        else
            strip(j).setEmpty(o + j);
    }
    colourBank();
    repaint();
}

void VexoSurface::writeLayerNames()
{
    const ce::CfaderArea* a = CCE != nullptr ? CCE->faderareas[area] : nullptr;
    // Buttons beyond the area's layers get an empty caption, as do all of them without a console.
    for (int j = 0; j < layerButtonCount(); ++j)
    {
        const ce::CfaderLayer* layer = a != nullptr && j < a->layerCount ? a->layer(j) : nullptr;
        layerButtons[static_cast<size_t>(j)]->setText(
            layer != nullptr ? juce::String(layer->name->getStrRef()->c_str()) : juce::String(), 4);
    }
}

// Colours each direction by whether there is something to reach. At offset 0 with assigned entries
// further on, left is closed and right is open; at offset 8 with none further on, it is the other
// way round. With nothing on either side both are idle, or closed while the area is being edited.
void VexoSurface::colourBank()
{
    const int o = offset();
    const bool more = assignedFrom(o + strips());
    ColourPair left = idle();
    ColourPair right = idle();
    if (more)
    {
        left = o > 0 ? open() : closed();
        right = open();
    }
    else if (o > 0)
    {
        left = open();
        right = closed();
    }
    else if (edited())
        left = right = closed();
    for (int k = 0; k < 2; ++k)
        for (auto* set : {&wide, &narrow})
            if (auto& b = (*set)[static_cast<size_t>(k)])
            {
                const ColourPair& c = k == 0 ? left : right;
                b->onColor = c.first;
                b->offColor = c.second;
                b->repaint();
            }
}

// Integer division lands the bank on a multiple of step: with step 4, offset 8 goes left to 4 and
// right to 12, and offset 6 goes right to 8. A left move that would pass the start stops at 0.
void VexoSurface::moveBank(int step, bool right)
{
    const ce::CfaderLayer* layer = shownLayer();
    const int o = offset();
    int moved = o;
    if (!right)
        moved = o < step ? 0 : (o - step) / step * step;
    else
    {
        const int next = (o + step) / step * step;
        // A move right must stay inside the layer and, unless the area is being edited, must have
        // an assigned entry at or after its target. Otherwise the offset stays.
        if (layer != nullptr && next < layer->count && (edited() || assignedFrom(next))) moved = next;
    }
    if (moved != o && offsetPar != nullptr)
    {
        offsetPar->setPos(moved);
        // The fader-layer editor follows when it edits this layer.
        if (CE != nullptr && CE->local->areaid->getPos() == area &&
            CE->local->layerid->getPos() == layerChoice())
            CE->ofs->setPos(moved);
    }
    // Runs even when the offset did not move, so strips and button colours are brought up to date
    // in either case.
    layerChanged();
}

void VexoSurface::listener_callback(int id, ncl::Cnode*)
{
    // A new selection changes only the frames, so no strip has to be bound again.
    if (id == selectionId)
        repaint();
    else if (id == surfaceChoiceId)
        layerChanged();
    else if (id == onTopId)
    {
        if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        {
            const auto* onTop = CE != nullptr ? CE->guiprefs->winontop[area + 2] : nullptr;
            window->setAlwaysOnTop(onTop != nullptr && onTop->getPos() != 0);
        }
        else
            writeLayerNames();
        refresh();
    }
    else
    {
        // A change in the area can affect both the names and the slots, so both are read again.
        writeLayerNames();
        refresh();
    }
}

void VexoSurface::buttonClicked(juce::Button* b)
{
    if (b == edit.get())
    {
        nameEditor = editLayerName(nameBoxes, *edit, this, area, layerChoice());
        return;
    }
    for (int j = 0; j < layerButtonCount(); ++j)
        if (b == layerButtons[static_cast<size_t>(j)].get())
        {
            // Only the preference is written; its listener then switches the layer, just as it
            // does when the preference changes elsewhere.
            if (CE != nullptr) CE->guiprefs->surface[area + 1]->layer->setPos(j);
            return;
        }
    // The narrow pair moves by four on each surface, the wide pair by all its strips.
    if (b == narrow[0].get() || b == narrow[1].get())
        moveBank(4, b == narrow[1].get());
    else if (b == wide[0].get() || b == wide[1].get())
        moveBank(strips(), b == wide[1].get());
}

NameEditor* VexoSurface::layerNameEditor() const
{
    return nameEditor.getComponent();
}

// Entry numbers count from 1 and the selection from 0: CH 1 matches selection 0, and BUS 1 matches
// 1 + 47 = 48. Other types are never framed, nor are empty strips.
bool VexoSurface::framed(int j) const
{
    const ce::Cfader* slot = stripViews[static_cast<size_t>(j)]->slot;
    if (slot == nullptr || CE == nullptr) return false;
    const int selected = CE->selidx->getPos();
    const int type = slot->type->getPos();
    const int i = slot->i->getPos();
    return (type == ce::Cfader::CH && i - 1 == selected) || (type == ce::Cfader::BUS && i + 47 == selected);
}

void VexoSurface::paint(juce::Graphics& g)
{
    const bool full = CE != nullptr && CE->guiprefs->vexoModel->getPos() == 0;
    g.fillAll(juce::Colour(full ? col_greyscale[5] : otherModel));
    // Strips come in blocks of four. Each block gets a panel behind its top, and each but the
    // first a dividing line on its left.
    const int groups = strips() / 4;
    for (int k = 0; k < groups; ++k)
    {
        g.setColour(juce::Colour(col_greyscale[0]));
        g.fillRoundedRectangle(static_cast<float>(stripX(4 * k) - 5), 7.0f, 280.0f, 58.0f, 5.0f);
        if (k > 0)
        {
            g.setColour(juce::Colour(col_greyscale[2]));
            g.fillRect(stripX(4 * k) - 12, 8, 2, getHeight() - 16);
        }
    }
    // The frames lie just outside the strips, because child components are painted over this one
    // and would hide anything beneath them. They are drawn last so that the panels do not cover
    // them.
    g.setColour(juce::Colour(litLayer));
    for (int j = 0; j < strips(); ++j)
        if (framed(j))
            g.drawRoundedRectangle(static_cast<float>(stripX(j) - 2), static_cast<float>(stripY - 2),
                                   static_cast<float>(stripW + 4), static_cast<float>(stripH + 4), 2.0f,
                                   2.0f);
}
