/*
 * Offers a console line to a linked chain of handlers until one takes it. Handlers link themselves
 * in when constructed and out when destroyed, so the static head and tail are the whole registry.
 * The handler made by console_start() takes every word but "?", so one placed behind it is offered
 * only lines whose first word is "?".
 */
#include "core/consolecmds.h"

#include "core/sdlconsole.h"
#include "core/strings.h"

#include <cstring>

CconsoleCmdHandler* CconsoleCmdHandler::ccmd_list_head = nullptr;
CconsoleCmdHandler* CconsoleCmdHandler::ccmd_list_tail = nullptr;

CconsoleCmdHandler::CconsoleCmdHandler(bool first)
{
    if (!ccmd_list_head)
    {
        ccmd_list_head = ccmd_list_tail = this;
    }
    else if (first)
    {
        next = ccmd_list_head;
        ccmd_list_head = this;
    }
    else
    {
        ccmd_list_tail->next = this;
        ccmd_list_tail = this;
    }
}

// A handler that goes away must not stay reachable from the chain.
CconsoleCmdHandler::~CconsoleCmdHandler()
{
    CconsoleCmdHandler* prev = nullptr;
    for (CconsoleCmdHandler* h = ccmd_list_head; h; prev = h, h = h->next)
    {
        if (h != this) continue;
        (prev ? prev->next : ccmd_list_head) = next;
        // When the only handler goes, prev is null, and head and tail both become null.
        if (ccmd_list_tail == this) ccmd_list_tail = prev;
        return;
    }
}

bool CconsoleCmdHandler::exec_cmd(const char* line, Ctextstream* out)
{
    if (!line) line = "";
    Cstrref args(line);
    for (CconsoleCmdHandler* h = ccmd_list_head; h; h = h->next)
    {
        // An earlier handler may have moved the read position, so each one starts again at the
        // beginning.
        args.setpos(0);
        if (h->cmd_handler(args, out)) return true;
    }
    // A help request that passed through the whole chain counts as done, not as unknown.
    if (std::strcmp(line, "?") == 0) return true;
    if (out) out->write("unknown command\n");
    return false;
}

bool CplatformCmds::cmd_handler(Cstrref& args, Ctextstream* out)
{
    static const char* const help[] = {
        "Platform:",
        "  mr   addr_hex [count_dec]               read 32bit memory",
        "  mw   addr_hex data32_hex*               write 32bit memory",
        "  mrh  addr_hex [count_dec]               read 16bit memory",
        "  mwh  addr_hex data16_hex*               write 16bit memory",
        "  mrb  addr_hex [count_dec]               read 8bit memory",
        "  mwb  addr_hex data8_hex*                write 8bit memory",
        "  q                                       quit linux port",
        "  reset                                   hard shutdown",
        "  clog [+/-flag]*                         change console log flags",
    };

    char word[32];
    args.readstr(word, nullptr, nullptr, sizeof word, ", ", false);
    if (std::strcmp(word, "?") != 0) return true;
    if (out)
        for (const char* line : help) out->writeln(line);
    return false;
}

void console_start()
{
    // The constructor links the object into the chain, which holds the only pointer to it.
    new CplatformCmds;
}
