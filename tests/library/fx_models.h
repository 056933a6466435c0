#pragma once

// Effect models that tell the two model lists of the effect units apart.

#include "model/fx/ae_fx.h"

#include <cstring>
#include <string>

namespace libtest
{

// A model of the full list that the reduced list lacks.
inline std::string fullOnlyModel()
{
    using ae::Cfxunit;
    for (int k = 0; k < Cfxunit::nummodels_full; ++k)
    {
        bool inLite = false;
        for (int j = 0; j < Cfxunit::nummodels_lite; ++j)
            inLite = inLite || std::strcmp(Cfxunit::mdlstrings_full[k], Cfxunit::mdlstrings_lite[j]) == 0;
        if (!inLite) return Cfxunit::mdlstrings_full[k];
    }
    return {};
}

// A model that both lists offer, other than the first two.
inline std::string sharedModel()
{
    return ae::Cfxunit::mdlstrings_lite[ae::Cfxunit::nummodels_lite - 1];
}

} // namespace libtest
