#include "model/audio/ae_srcconsumer.h"

namespace ae
{

Csrcconsumer::Csrcconsumer(int kind_, int index_, bool main_, int rtrSlot_, ncl::Cpar* mode_,
                           ncl::Cpar* altSelect_, ncl::Cpar* phantom_, ncl::Cpar* gain_)
    : kind(kind_), index(index_), main(main_), rtrSlot(rtrSlot_), mode(mode_), altSelect(altSelect_),
      phantom(phantom_), gain(gain_)
{
}

// The sources' consumer lists, the mode mirroring and the router rebuild come with the io node;
// until then a consumer only remembers its provider.
void Csrcconsumer::assign_provider(Csource* source)
{
    if (source == provider) return;
    provider = source;
}

} // namespace ae
