/*
 * Builds one shared set of parameters, mostly integer ranges with a few enumerations and switches.
 * Two small helpers make the integer and enumerated ones, and the constructor gives each its
 * limits. viewState() creates the set on its first call and returns the same object afterwards, so
 * callers share the values.
 */
#include "gui/base/ViewState.h"

#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce_library.h"

namespace
{
const char* const monitorOutputs[2] = {"PH", "SPK"};
const char* const custCopy[3] = {"KEEP", "SRC->CH", "CH->SRC"};
constexpr int busSends = 16;
// Input channels 1..40, then aux inputs 1..8.
constexpr int editableInputs = 48;

std::unique_ptr<ncl::CparInt> integer(const char* name, int min, int max)
{
    return std::make_unique<ncl::CparInt>(nullptr, name, nullptr, 0, min, max);
}

// Taking the array by reference lets the compiler deduce n, so custCopy yields 3 choices and
// monitorOutputs 2 with no separate count to keep in step.
template <size_t n>
std::unique_ptr<ncl::CparEnum> enumeration(const char* name, const char* const (&texts)[n])
{
    auto p = std::make_unique<ncl::CparEnum>(nullptr);
    p->defineEnum(name, nullptr, 0, static_cast<int>(n), texts, false);
    return p;
}
} // namespace

// Both ends of an integer range are valid values: 0..12 covers 13 groups and 0..63 covers 64
// inputs. A range that starts at 1, such as inpidx, ends at the count itself, 48.
ViewState::ViewState()
    : sendView{integer("BUS", 1, busSends)}, setupView{std::make_unique<ncl::CparBool>(nullptr, "", nullptr,
                                                                                       0)},
      feedPanel{integer("", 0, 3), integer("", 0, 2), integer("", 0, 4), integer("", 0, 4),
                integer("", 0, 3)},
      insertView{integer("", 0, 2)}, inputEdit{integer("inpidx", 1, editableInputs),
                                               enumeration("", custCopy)},
      outputEdit{integer("outidx", 1, ae::Cio::numOutputs), integer("", 1, ae::Cio::numOutputGroups)},
      // The page edits groups 1..13 (OFF excluded) with up to 64 inputs each.
      sourceEdit{integer("srcgrp", 0, 12), integer("srcin", 0, 63),
                 integer("srcidx", 0, ae::Csource::numIds - 1), integer("", 0, 2)},
      monitor{enumeration("monsel", monitorOutputs), integer("", 0, 1)},
      muteGroups{integer("", 1, ae::Cgroup::mgrpCount)}, sourceSelector{integer("dev", 1,
                                                                                ae::Csource::numGroups - 1)},
      library{integer("", 0, 6), ce::Clibrary::mediaswitch()}, iconSelector{integer("", 0, iconGroups - 1)},
      toolBox{integer("", 1, ae::Cchannel::stripCount)}, setup{integer("", 1, 4)}
{
}

ViewState& viewState()
{
    // Never destroyed: a listener released late at exit still finds its parameter.
    static ViewState* const state = new ViewState();
    return *state;
}
