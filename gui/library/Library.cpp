#include "gui/library/Library.h"

#include "model/control/ce_library.h"

const std::unique_ptr<ncl::CparInt> Library::modesw =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 6);
ncl::CparInt* const Library::mediasw = ce::Clibrary::mediaswitch();
