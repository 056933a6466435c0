#pragma once

#include "core/consolecmds.h"

namespace ce
{

// The console command "midi port,[DD]*": puts MIDI bytes into the driver's receive path as if they
// had arrived at port 0 (DIN) or 1..4 (USB cables).
class Cmidiprocess : public CconsoleCmdHandler
{
public:
    Cmidiprocess() : CconsoleCmdHandler(false) {}

    bool cmd_handler(Cstrref& args, Ctextstream* out) override;
};

} // namespace ce
