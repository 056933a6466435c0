/*
 * Builds the grids of elements from which a fader layer is filled, one picker per kind of source.
 * The constructors create the elements once and hand them the drop target; later calls only rebind
 * them, setFxIdx to an effect unit and setIdx to a send destination. Channels, aux, buses, mains
 * and matrices share one running element number from 0 to 75, so an index means the same strip in
 * each picker that uses it.
 */
#include "gui/assign/FaderPickers.h"

#include "gui/base/Layout.h"
#include "gui/widgets/MultiSwitch.h"

#include "core/colors.h"
#include "model/audio/ae.h"
#include "model/audio/dsp_fx.h"
#include "model/control/ce_fader.h"
#include "model/fx/ae_fx.h"

namespace
{
constexpr int elementW = 84;
constexpr int elementH = 52;
constexpr uint32_t busSendOutline = colours::mustard;
const char* const styleTexts[] = {"SOURCE", "BUS"};

ae::Cfxunit* fxUnit(int unit)
{
    if (AE == nullptr || AE->fx == nullptr || unit < 0 || unit >= ae::fxUnitCount) return nullptr;
    return AE->fx->units[unit];
}
} // namespace

FaderPicker::FaderPicker(int w, int h)
{
    setSize(w, h);
    setInterceptsMouseClicks(false, true);
}

PickerElement* FaderPicker::element(int k) const
{
    for (const auto& e : elements)
        if (e->elementIndex() == k) return e.get();
    return nullptr;
}

void FaderPicker::checkIfVisible()
{
    for (auto& e : elements) e->setEnabled(true);
}

ChnSelect::ChnSelect(int w, int h, ElementDropTarget* page) : FaderPicker(w, h)
{
    // Rows hold eight elements: n 10 lands in column 2 of row 1, at x 386, y 60.
    for (int n = 0; n < 40; ++n)
        add(std::make_unique<FaderElement>(elementW, elementH, n, page), gridX(n), 4 + 56 * (n / 8));
    for (int n = 0; n < 8; ++n)
        add(std::make_unique<FaderElement>(elementW, elementH, 40 + n, page), gridX(n), 288);
}

BusSelect::BusSelect(int w, int h, ElementDropTarget* page) : FaderPicker(w, h)
{
    for (int n = 0; n < 16; ++n)
        add(std::make_unique<FaderElement>(elementW, elementH, 48 + n, page), gridX(n), 24 + 56 * (n / 8));
    for (int n = 0; n < 4; ++n)
        add(std::make_unique<FaderElement>(elementW, elementH, 64 + n, page), gridX(n), 184);
    for (int n = 0; n < 8; ++n)
        add(std::make_unique<FaderElement>(elementW, elementH, 68 + n, page), gridX(n), 272);
}

DcaSelect::DcaSelect(int w, int h, ElementDropTarget* page) : FaderPicker(w, h)
{
    for (int n = 0; n < 16; ++n)
        add(std::make_unique<DcaElement>(elementW, elementH, n + 1, page), gridX(n), 48 + 58 * (n / 8));
}

// Each FxParSelect calls this once while it is constructed, so a replacement affects only pickers
// built afterwards. It must return a tile, because the constructor dereferences the result.
std::function<std::unique_ptr<UnitTile>()> FxParSelect::makeUnitTile = []
{ return std::make_unique<UnitTile>(); };

FxParSelect::FxParSelect(int w, int h, ElementDropTarget* page) : FaderPicker(w, h), tile(makeUnitTile())
{
    // Parameter elements count from 1, which leaves index 0 for the mix; setFxIdx therefore reads
    // slots[slot - 1].
    for (int n = 0; n < ae::fxSlotCount; ++n)
        add(std::make_unique<FxParElement>(elementW, elementH, n + 1, page), gridX(n), 16 + 56 * (n / 8));
    mix = &add(std::make_unique<FxParElement>(elementW, elementH, 0, page), 938, 124);
    layout::apply({{"unit", *tile, {938, 16, 282, 96}}});
    addAndMakeVisible(*tile);
}

void FxParSelect::setFxIdx(int unit)
{
    ae::Cfxunit* u = fxUnit(unit);
    for (auto& e : elements)
    {
        // The cast relies on the constructor adding nothing but FxParElement objects.
        auto& element = static_cast<FxParElement&>(*e);
        element.unit = unit;
        const int slot = element.elementIndex();
        if (slot == 0) continue;
        // A unit out of range makes u null, which unbinds and hides all parameter elements here
        // and the mix below.
        ncl::Cpar* par = u != nullptr ? u->slots[slot - 1] : nullptr;
        element.field.setFxPar(par, unit);
        element.setVisible(par != nullptr && par->isEnabled());
    }
    tile->showUnit(unit);
    // Only models that mix wet and dry have a mix to put on a fader.
    const int mode = u != nullptr ? u->getMode() : dsp::FXM_NONE;
    mix->field.setFxPar(u != nullptr ? u->fxmix : nullptr, unit);
    mix->setVisible(u != nullptr && (mode == dsp::FXM_MIX || mode == dsp::FXM_EXT));
}

MidiSelect::MidiSelect(int w, int h, ElementDropTarget* page) : FaderPicker(w, h)
{
    // Sixteen controllers share a row: controller 37 is column 5 of row 2, at x 430, y 88.
    for (int cc = 0; cc < 128; ++cc)
        add(std::make_unique<MidiElement>(cc, page), 200 + 46 * (cc % 16), 4 + 42 * (cc / 16));
}

// The switch is built on style.get(), so style has to stay declared before styleSwitch. That order
// also destroys the switch before the parameter it points to.
SendPicker::SendPicker(int w, int h, int switchY)
    : FaderPicker(w, h), style(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 1)),
      styleSwitch(std::make_unique<gui_modules::MultiSwitch>(
          108, 88, gui_modules::MultiSwitch::Layout::stacked2, style.get(), styleTexts, true))
{
    styleSwitch->setAuxText(0, "CUSTOMIZATION");
    styleSwitch->setAuxText(1, "CUSTOMIZATION");
    // The last grid column ends at x 920, so the switch at 962 stays clear of the elements.
    layout::apply({{"style", *styleSwitch, {962, switchY}}});
    addAndMakeVisible(*styleSwitch);
}

// Defined here because the header only forward-declares MultiSwitch, and deleting it through the
// unique_ptr needs the complete type.
SendPicker::~SendPicker() = default;

int SendPicker::getType() const
{
    return style->getPos() != 0 ? ce::Cfader::SEND : ce::Cfader::SENDS;
}

void SendPicker::setIdx(int destination)
{
    // Subclasses may add only SendElement objects, or this cast is invalid.
    for (auto& e : elements) static_cast<SendElement&>(*e).setDestination(destination);
}

S2BusSelect::S2BusSelect(int w, int h, ElementDropTarget* page) : SendPicker(w, h, 16)
{
    for (int n = 0; n < 40; ++n)
        add(std::make_unique<SendElement>(elementW, elementH, n, page, this, col_fixcol[16]), gridX(n),
            4 + 56 * (n / 8));
    for (int n = 0; n < 8; ++n)
        add(std::make_unique<SendElement>(elementW, elementH, 40 + n, page, this, col_fixcol[16]), gridX(n),
            288);
    // Index -1 marks the send without a source, and element(-1) finds it.
    add(std::make_unique<SendElement>(elementW, elementH, -1, page, this, col_fixcol[16]), 970, 288);
}

B2BusSelect::B2BusSelect(int w, int h, ElementDropTarget* page) : SendPicker(w, h, 36)
{
    // Element numbers continue from BusSelect: 48 to 63 are the buses and 64 to 67 the mains.
    // Matrices, 68 to 75, are not offered as sources.
    for (int n = 0; n < 16; ++n)
        add(std::make_unique<SendElement>(elementW, elementH, 48 + n, page, this, busSendOutline), gridX(n),
            24 + 56 * (n / 8));
    for (int n = 0; n < 4; ++n)
        add(std::make_unique<SendElement>(elementW, elementH, 64 + n, page, this, busSendOutline),
            206 + 90 * n, 184);
}
