#pragma once

class Cstrref;
class Ctextstream;

// A link in the chain of handlers that are offered each command line typed on a console.
class CconsoleCmdHandler
{
public:
    explicit CconsoleCmdHandler(bool first);
    virtual ~CconsoleCmdHandler();
    CconsoleCmdHandler(const CconsoleCmdHandler&) = delete;
    CconsoleCmdHandler& operator=(const CconsoleCmdHandler&) = delete;

    // True when the handler took the command; args is read from position 0.
    virtual bool cmd_handler(Cstrref& args, Ctextstream* out) = 0;

    static bool exec_cmd(const char* line, Ctextstream* out);

    static CconsoleCmdHandler* ccmd_list_head;
    static CconsoleCmdHandler* ccmd_list_tail;

private:
    CconsoleCmdHandler* next = nullptr;
};

// Answers the help command "?" with the platform's command list; accepts every other word.
class CplatformCmds : public CconsoleCmdHandler
{
public:
    CplatformCmds() : CconsoleCmdHandler(false) {}

    bool cmd_handler(Cstrref& args, Ctextstream* out) override;
};
