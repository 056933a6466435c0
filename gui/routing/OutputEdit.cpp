#include "gui/routing/OutputEdit.h"

#include "model/audio/ae_io.h"

const std::unique_ptr<ncl::CparInt> OutputEdit::outidx =
    std::make_unique<ncl::CparInt>(nullptr, "outidx", nullptr, 0, 1, ae::Cio::numOutputs);

const std::unique_ptr<ncl::CparInt> OutputEdit::outgroup =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 1, ae::Cio::numOutputGroups);
