#include "gui/library/Library.h"

#include "model/control/ce_library.h"

ncl::CparInt* const Library::modesw = new ncl::CparInt(nullptr, "", nullptr, 0, 0, 6);
ncl::CparInt* const Library::mediasw = ce::Clibrary::mediaswitch();
