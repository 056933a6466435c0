#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The name, icon and colour editor of a strip, a DCA or a mute group, shown by its caller in a
// call-out box. Only its target is kept so far; its pages come with the dialogs.
class SetupIconColName : public juce::Component
{
public:
    enum class Target
    {
        none,
        strip,
        dca,
        muteGroup
    };

    SetupIconColName();

    void setChannel(int strip);
    void setDca(int dca);
    void setMuteGroup(int group);

    Target target = Target::none;
    int targetIndex = -1;
};
