#pragma once

#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The channel set-up overview (home page 0). Only its page-local state is here so far; the overview
// itself is an empty view until its own page is built.
class SetupView : public juce::Component
{
public:
    SetupView(int w, int h);

    // Sequence editing: while on, an input channel's process blocks and send tap can be dragged. It
    // exists before any view, so the home area's set-up button can bind to it.
    static const std::unique_ptr<ncl::CparBool> sequenceEdit;
};

// The feed configuration panel's actions, applied to every selected feed; position 0 keeps.
class SetupMixAssignSelect
{
public:
    static const std::unique_ptr<ncl::CparInt> actmode;
    static const std::unique_ptr<ncl::CparInt> actpon;
    static const std::unique_ptr<ncl::CparInt> actpan;
    static const std::unique_ptr<ncl::CparInt> actlvl;
    static const std::unique_ptr<ncl::CparInt> acton;
};
