#include "gui/library/Library.h"

const std::unique_ptr<ncl::CparInt> Library::modesw =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 6);
const std::unique_ptr<ncl::CparInt> Library::mediasw = []
{
    auto par = std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 2);
    par->setPos(1);
    return par;
}();
