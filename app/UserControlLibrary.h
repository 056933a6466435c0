#pragma once

#include "link/user_control.h"

// What the custom controls start in the library, and the one fader section of the editor's own
// area (VEDIT), which counts as its left section.
class UserControlLibrary : public sfc::UserControlActions
{
public:
    void sceneGo(int option) override;
    void sceneGoMixer(int option) override;
    void sceneGoTag(int tag, bool quiet) override;
    int sectionArea(int section) override;
};
