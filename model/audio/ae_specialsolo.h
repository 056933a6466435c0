#pragma once

namespace ncl
{
class Cpar;
}

namespace ae
{

// A block that carries one of the console's special solos: an EQ's band solo, a dynamics side
// chain's key solo or a compressor crossover's solo. The block registers itself in its strip's
// `specialSolos` under its kind, calls Csolocfg::specialSolo from its update_direct when its switch
// changes, and routes the solo bus through itself when the solo evaluation picks it.
class CspecialSolo
{
public:
    virtual ~CspecialSolo() = default;
    // The block's own "$solo".
    virtual ncl::Cpar* soloSwitch() = 0;
    // The solo bus taps this block: the EQ its band solo, a side chain the key signal (with the
    // step index of its dynamics block's slot 19 where that model has one), a crossover its band.
    virtual void routeSolo() = 0;
};

// Kinds of special solo a strip can carry, in the order the solo configuration walks them.
enum Especialsolo
{
    SOLO_EQ = 0,
    SOLO_DYNSC = 1,
    SOLO_DYNXO = 2,
    SOLO_GATESC = 3,
    numSpecialSolos = 4,
};

} // namespace ae
