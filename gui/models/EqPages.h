#pragma once

#include "core/ncl_listener.h"
#include "gui/models/EqModelPage.h"

#include <array>

namespace gui_modules
{
class FxFader;
}

// The EQ emulation models' pages, one per model; see EqModel for their codes.
class EqSoulAn : public EqModelPage
{
public:
    EqSoulAn();
};

class EqEven88 : public EqModelPage
{
public:
    EqEven88();
};

// Each gain knob lies inside its frequency switch-knob: the centre turns the gain, the ring the
// frequency.
class EqEven84 : public EqModelPage
{
public:
    EqEven84();
};

class EqFort110 : public EqModelPage
{
public:
    EqFort110();
};

// Edits its bands only; the whole-EQ parameters are not bound.
class EqPulsar : public EqModelPage
{
public:
    EqPulsar();
};

// The whole-EQ second parameter is not bound.
class Eq4mach : public EqModelPage
{
public:
    Eq4mach();
};

// The graphic EQ: ten band faders whose double-click (or Alt-click) returns them to the centre.
class EqPia560 : public EqModelPage, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numBands = 10;

    EqPia560();

    void setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands) override;
    // Id 0 repaints the page.
    void listener_callback(int id, ncl::Cnode* node) override;

    std::array<gui_modules::FxFader*, numBands> faders{};
};
