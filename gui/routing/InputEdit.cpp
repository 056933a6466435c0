#include "gui/routing/InputEdit.h"

const std::unique_ptr<ncl::CparInt> InputEdit::inpidx =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 75);
