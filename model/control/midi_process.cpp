/*
 * Parses one console command and feeds its hex bytes through a CmidiAssembler, whose finished
 * words go to the driver's receive path.
 */
#include "model/control/midi_process.h"

#include "core/strings.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/midi_words.h"

#include <cstring>

namespace ce
{

bool Cmidiprocess::cmd_handler(Cstrref& args, Ctextstream* out)
{
    char word[9];
    args.readstr(word, nullptr, nullptr, sizeof word, ", ", false);
    if (std::strcmp(word, "?") == 0)
    {
        if (out != nullptr)
            out->writeln("  midi port,[DD]*                         insert midi rx data (0: DIN, 1..4: USB)");
        return false;
    }
    if (std::strcmp(word, "midi") != 0) return false;
    char port[9];
    if (!args.readstr(port, nullptr, nullptr, sizeof port, ", ", false) || port[0] == '\0')
    {
        if (out != nullptr) out->writeln("Missing port");
        return true;
    }
    if (port[0] < '0' || port[0] > '4')
    {
        if (out != nullptr) out->writeln("Invalid port");
        return true;
    }
    // The assembler lives for one command, so neither running status nor an unfinished message
    // carries over to the next. At port 1 the bytes 90 3C 7F are injected as the word 0x19903C7F.
    CmidiAssembler assembler(
        [](unsigned w)
        {
            if (AEDRV != nullptr) AEDRV->inject_midi_rx(w);
        },
        static_cast<unsigned>(port[0] - '0'));
    unsigned value;
    while (args.readx(&value, 2)) assembler.byte(static_cast<unsigned char>(value));
    return true;
}

} // namespace ce
