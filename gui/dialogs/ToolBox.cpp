#include "gui/dialogs/ToolBox.h"

const std::unique_ptr<ncl::CparInt> ToolBox::srcch =
    std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 1, 76);

void ToolBox::preSelect(int forPage, bool forCopy)
{
    page = forPage;
    copy = forCopy;
}
