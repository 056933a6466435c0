/*
 * Keeps a fader slot's value in step with its type. A selector change reaches update_direct, which
 * redefines the value and, for MIDI, fetches the current controller value; a later value change
 * reaches update, which sends it. lastCc links the two so that a fetched value is not sent back.
 */
#include "model/control/ce_fader.h"

#include "model/control/ce.h"
#include "model/control/ce_midi_control.h"

namespace ce
{

const char* const Cfader::typestrings[8] = {"OFF", "CH", "BUS", "DCA", "MIDI", "SEND", "FX", "SENDS"};

namespace
{
constexpr unsigned updSelector = 0x1;
constexpr unsigned updValue = 0x4;

void defineUnused(ncl::Cpar* value)
{
    value->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
}
} // namespace

Cfader::Cfader(int areaIndex, int layerIndex, ncl::Cnode* parent, int slotIndex, bool readonly)
    : Cnode(parent, slotIndex + 1, nullptr, 0), area(areaIndex), layer(layerIndex), slot(slotIndex)
{
    const unsigned ro = readonly ? ncl::F_READONLY : 0;
    type = enumPar(this, "type", "TYPE", updSelector | ro, 8, typestrings, false);
    i = intPar(this, "i", "FDR INDEX", updSelector | ro, 0, 127);
    dst = intPar(this, "dst", "DEST INDEX", updSelector | ro, 1, 28);
    value = own(new ncl::CparVar(this, 1));
    defineUnused(value);
}

void Cfader::assign(Etype t, int index)
{
    type->setPos(t, true);
    i->setInt(index, true);
}

void Cfader::update_direct(unsigned bits)
{
    if ((bits & updSelector) == 0) return;
    if (type->getPos() != MIDI)
    {
        defineUnused(value);
        return;
    }
    value->defineInt("val", "CC VALUE", updValue, 0, 127);
    if (CE == nullptr || CE->midi == nullptr) return;
    const int v = CE->midi->find_cc_fdr(area, layer, slot, dst->getPos(), i->getPos());
    // Stored before setPos, so update finds the value already known. A negative result matches no
    // position in 0..127, so the next value update is sent.
    lastCc = v;
    if (v >= 0) value->setPos(v);
}

void Cfader::update(unsigned bits)
{
    if (type->getPos() != MIDI || (bits & updValue) == 0) return;
    const int v = value->getPos();
    // Already sent or received; sending it again would echo it.
    if (v == lastCc) return;
    lastCc = v;
    if (CE != nullptr && CE->midi != nullptr) CE->midi->send_cc(dst->getPos(), i->getPos(), v);
}

} // namespace ce
