#include "gui/dialogs/SetupIconColName.h"

SetupIconColName::SetupIconColName()
{
    setSize(748, 616);
}

void SetupIconColName::setChannel(int strip)
{
    target = Target::strip;
    targetIndex = strip;
}

void SetupIconColName::setDca(int dca)
{
    target = Target::dca;
    targetIndex = dca;
}

void SetupIconColName::setMuteGroup(int group)
{
    target = Target::muteGroup;
    targetIndex = group;
}
