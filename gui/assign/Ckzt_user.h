#pragma once

#include "link/surface_host.h"

class MainComponent;

namespace sfc
{

// The user section of one custom-control panel or Tavix surface. The console's user-control tree is
// not built yet, so its sections hold no controls.
class Ckzt_user : public SurfaceUserControls
{
public:
    Ckzt_user(MainComponent*, int k) : index(k) {}

    void selectSet(int) override {}
    ncl::Cnode* getElement(int) override { return nullptr; }
    ncl::Cpar* getElementLed(int) override { return nullptr; }
    ncl::Cpar* getElementColour(int) override { return nullptr; }
    SurfaceUserControl* getControl(int, int) override { return nullptr; }

    const int index;
};

} // namespace sfc
