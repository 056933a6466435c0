#pragma once

#include "app/FaderChannelStrip.h"
#include "gui/assign/VexoSurface.h"
#include "model/control/ce_fader.h"

// A virtual surface's strip: the main window's fader strip on the surface's slot.
class SurfaceFaderStrip : public SurfaceStrip
{
public:
    explicit SurfaceFaderStrip(int j) : strip(64, 488, j, false) { addAndMakeVisible(strip); }

    void resized() override { strip.setBounds(getLocalBounds()); }

protected:
    void show(ce::Cfader* node, int index) override { strip.setNode(node, -1, index); }
    void showEmpty(int index) override { strip.setEmpty(index); }

private:
    FaderChannelStrip strip;
};
