#include "gui/dialogs/ToolBoxActions.h"

#include <algorithm>

namespace
{
int countTargets(const ToolBoxSelection& selection)
{
    int n = 0;
    for (int j = 0; j < ToolBoxSelection::numDestinations; ++j)
        if (selection.destSelected[(size_t)j] && !(selection.destKind == 0 && j == selection.source)) ++n;
    return n;
}
} // namespace

namespace toolbox_actions
{
int paste(const ToolBoxSelection& selection)
{
    return countTargets(selection);
}

int init(const ToolBoxSelection& selection, ce::Cscopes&)
{
    return (int)std::count(selection.destSelected.begin(), selection.destSelected.end(), true);
}
} // namespace toolbox_actions
