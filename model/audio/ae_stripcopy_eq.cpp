#include "core/ncl_par.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_stripcopy_parts.h"

namespace ae::stripcopy
{

namespace
{
// Slots of the standard model on input strips and on output strips.
constexpr int inLowType = 3, inHighGain = 16, inHighType = 19, inSlots = 20;
constexpr int outBand2Gain = 7, outBand5Gain = 16, outHighType = 25, outTilt = 26;
constexpr int shelfCut = 2, shelfBw12 = 4;
constexpr int codeInputOnly = 6;

// The output slot that takes input slot i: bands 2 and 3 move up one band, band 4 up two.
int outputSlot(int i)
{
    if (i == inHighType) return outHighType;
    return i <= 6 ? i : i <= 12 ? i + 3 : i + 6;
}

// The standard model with its mix and switch; the slots follow.
void takeStandard(Cequalizer& s, Cequalizer& d)
{
    d.mdl->setPos(0, false, 0);
    copyNode(d.mix, s.mix);
    copyNode(d.on, s.on);
}

void setPos(ncl::Cpar* p, int pos)
{
    p->setPos(pos, false, 0);
}

// Band types by their step, as the kinds' type lists agree on the first steps; values as values.
void takeSlot(ncl::Cpar* d, ncl::Cpar* s, int typeStep)
{
    if (s->getType() == ncl::T_ENUM)
        setPos(d, typeStep);
    else
        copyNode(d, s);
}

void channelToAux(Cequalizer& s, Cequalizer& d)
{
    takeStandard(s, d);
    for (int i = 0; i < inSlots; ++i) takeSlot(d.slots[i], s.slots[i], s.slots[i]->getPos());
}

void auxToChannel(Cequalizer& s, Cequalizer& d)
{
    takeStandard(s, d);
    for (int i = 0; i < inSlots; ++i)
    {
        const bool shelf = i == inLowType || i == inHighType;
        if (!shelf || s.slots[i]->getPos() <= 1) takeSlot(d.slots[i], s.slots[i], s.slots[i]->getPos());
    }
    // A cut the channel's EQ cannot make becomes a flat band.
    for (int t : {inLowType, inHighType})
        if (s.slots[t]->getPos() > 1)
        {
            setPos(d.slots[t], 0);
            d.slots[t == inLowType ? 0 : inHighGain]->set(0.0f, false, 0);
        }
}

void inputToOutput(Cequalizer& s, Cequalizer& d)
{
    takeStandard(s, d);
    for (int i = 0; i < inSlots; ++i)
    {
        const int p = s.slots[i]->getPos();
        const bool shelf = i == inLowType || i == inHighType;
        takeSlot(d.slots[outputSlot(i)], s.slots[i], shelf && p == shelfCut ? shelfBw12 : p);
    }
    for (int flat : {outBand2Gain, outBand5Gain, outTilt}) d.slots[flat]->set(0.0f, false, 0);
}
} // namespace

void copyEq(Cchannel& sc, Cchannel& dc)
{
    Cequalizer& s = *sc.eq;
    Cequalizer& d = *dc.eq;
    const bool sInput = sc.kind == CH || sc.kind == AUX;
    const bool dInput = dc.kind == CH || dc.kind == AUX;
    const bool standard = s.mdl->getPos() == 0;
    if (sc.kind == CH && dc.kind == CH)
    {
        copyNode(&d, &s);
        copyNode(dc.peq, sc.peq);
    }
    else if (sc.kind == dc.kind || (!sInput && !dInput))
        copyNode(&d, &s);
    else if (sc.kind == CH && dc.kind == AUX)
    {
        if (standard)
            channelToAux(s, d);
        else if (s.getModelCode(-1) == codeInputOnly)
            d.init();
        else
            copyNode(&d, &s);
    }
    else if (sc.kind == AUX && dc.kind == CH)
    {
        if (standard)
            auxToChannel(s, d);
        else
            copyNode(&d, &s);
    }
    else if (sInput && !dInput)
    {
        if (standard)
            inputToOutput(s, d);
        else if (s.getModelCode(-1) == codeInputOnly)
            d.init();
        else
            copyNode(&d, &s);
    }
}

} // namespace ae::stripcopy
