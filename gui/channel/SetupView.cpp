#include "gui/channel/SetupView.h"

namespace
{
std::unique_ptr<ncl::CparInt> action(int max)
{
    return std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, max);
}
} // namespace

// Defined in this order on purpose: it is the order of creation.
const std::unique_ptr<ncl::CparBool> SetupView::sequenceEdit =
    std::make_unique<ncl::CparBool>(nullptr, "", nullptr, 0);
const std::unique_ptr<ncl::CparInt> SetupMixAssignSelect::actmode = action(3);
const std::unique_ptr<ncl::CparInt> SetupMixAssignSelect::actpon = action(2);
const std::unique_ptr<ncl::CparInt> SetupMixAssignSelect::actpan = action(4);
const std::unique_ptr<ncl::CparInt> SetupMixAssignSelect::actlvl = action(4);
const std::unique_ptr<ncl::CparInt> SetupMixAssignSelect::acton = action(3);

SetupView::SetupView(int w, int h)
{
    setName("SetupView");
    setSize(w, h);
}
