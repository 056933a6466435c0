/*
 * Tests the chain of command handlers that exec_cmd walks for a console line. Handlers join the
 * chain when constructed, at its head or its tail, and leave it when destroyed; exec_cmd asks them
 * in order until one returns true. Head and tail are static, so the fixture gives each test an
 * empty chain of its own. Recorder objects log what they are asked, and CplatformCmds is the real
 * handler placed among them.
 */
#include "capture_stream.h"

#include "core/consolecmds.h"
#include "core/sdlconsole.h"
#include "core/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char* const helpText = "Platform:\n"
                             "  mr   addr_hex [count_dec]               read 32bit memory\n"
                             "  mw   addr_hex data32_hex*               write 32bit memory\n"
                             "  mrh  addr_hex [count_dec]               read 16bit memory\n"
                             "  mwh  addr_hex data16_hex*               write 16bit memory\n"
                             "  mrb  addr_hex [count_dec]               read 8bit memory\n"
                             "  mwb  addr_hex data8_hex*                write 8bit memory\n"
                             "  q                                       quit linux port\n"
                             "  reset                                   hard shutdown\n"
                             "  clog [+/-flag]*                         change console log flags\n";

// Notes which handler was asked and with what line; takes the commands named in `accepts`.
class Recorder : public CconsoleCmdHandler
{
public:
    // first puts the handler at the head of the chain instead of the tail. The log is held by
    // reference and must outlive the recorder, as the fixture's member does.
    Recorder(bool first, std::string name, std::vector<std::string>& log, std::string accepts = "")
        : CconsoleCmdHandler(first), name(std::move(name)), log(log), accepts(std::move(accepts))
    {
    }

    bool cmd_handler(Cstrref& args, Ctextstream* out) override
    {
        std::string line;
        // Reads the line to its end, which shows whether exec_cmd lets the next handler start from
        // the first character again.
        for (char c; args.getchr(&c);) line += c;
        log.push_back(name + ":" + line);
        if (line == "?" && out) out->writeln(name.c_str());
        // An empty accepts means that no line is taken, not that the empty line is.
        return !accepts.empty() && line == accepts;
    }

private:
    std::string name;
    std::vector<std::string>& log;
    std::string accepts;
};

// Each test starts with an empty chain and gets the previous one back afterwards.
class ConsoleCmds : public testing::Test
{
protected:
    void SetUp() override
    {
        head = CconsoleCmdHandler::ccmd_list_head;
        tail = CconsoleCmdHandler::ccmd_list_tail;
        CconsoleCmdHandler::ccmd_list_head = CconsoleCmdHandler::ccmd_list_tail = nullptr;
    }
    // Handlers local to a test body are already destroyed and unlinked at this point, so putting
    // the old pointers back strands none of them.
    void TearDown() override
    {
        CconsoleCmdHandler::ccmd_list_head = head;
        CconsoleCmdHandler::ccmd_list_tail = tail;
    }

    CaptureStream out;
    std::vector<std::string> log;

private:
    CconsoleCmdHandler* head = nullptr;
    CconsoleCmdHandler* tail = nullptr;
};
} // namespace

TEST_F(ConsoleCmds, EmptyChain)
{
    EXPECT_FALSE(CconsoleCmdHandler::exec_cmd("xyz", &out));
    EXPECT_EQ(out.text, "unknown command\n");
    out.text.clear();
    // A lone ? succeeds even when no handler is there to answer, but with a space behind it the
    // line fails like an unknown command.
    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("?", &out));
    EXPECT_EQ(out.text, "");
    EXPECT_FALSE(CconsoleCmdHandler::exec_cmd("? ", &out));
    EXPECT_FALSE(CconsoleCmdHandler::exec_cmd(nullptr, nullptr));
}

TEST_F(ConsoleCmds, PlatformHelp)
{
    CplatformCmds platform;
    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("?", &out));
    EXPECT_EQ(out.text, helpText);

    struct Case
    {
        const char* line;
        bool help;
    };
    // The first word decides. It ends at a space or a comma and may be quoted, but a space before
    // it or a letter joined to it makes the line something else than help.
    const Case words[] = {{"? more", true}, {"?,x", true}, {"?x", false}, {"xyz", false},
                          {"", false},      {" ?", false}, {"'?'", true}};
    for (const auto& c : words)
    {
        SCOPED_TRACE(c.line);
        out.text.clear();
        Cstrref args(c.line);
        // The platform handler returns true for each line here that is not help, even the empty
        // one, and false for help.
        EXPECT_EQ(platform.cmd_handler(args, &out), !c.help) << "help leaves the line to later handlers";
        EXPECT_EQ(out.text, c.help ? helpText : "");
    }
    out.text.clear();
    // No "unknown command" appears, because the platform handler has taken the line.
    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("xyz", &out));
    EXPECT_EQ(out.text, "");
}

TEST_F(ConsoleCmds, HandlersAreAskedInChainOrderFromTheStart)
{
    // Only b asks for the head; the others are appended as they are constructed, which gives the
    // order b, a, platform, c.
    Recorder a(false, "a", log);
    CplatformCmds platform;
    Recorder b(true, "b", log);
    Recorder c(false, "c", log);

    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("?", &out));
    EXPECT_EQ(log, (std::vector<std::string>{"b:?", "a:?", "c:?"}));
    EXPECT_EQ(out.text, std::string("b\na\n") + helpText + "c\n");

    log.clear();
    out.text.clear();
    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("mr 100", &out));
    // c stands behind the platform handler, so it sees the help line but not this command.
    EXPECT_EQ(log, (std::vector<std::string>{"b:mr 100", "a:mr 100"})) << "the platform handler takes it";
    EXPECT_EQ(out.text, "");
}

TEST_F(ConsoleCmds, FirstAcceptingHandlerEndsTheDispatch)
{
    Recorder a(false, "a", log, "go");
    Recorder b(false, "b", log, "go");
    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("go", &out));
    EXPECT_EQ(log, (std::vector<std::string>{"a:go"}));
    log.clear();
    EXPECT_FALSE(CconsoleCmdHandler::exec_cmd("stop", &out));
    EXPECT_EQ(log, (std::vector<std::string>{"a:stop", "b:stop"}));
    EXPECT_EQ(out.text, "unknown command\n");
}

TEST_F(ConsoleCmds, DestroyedHandlersLeaveTheChain)
{
    Recorder a(false, "a", log);
    {
        Recorder b(false, "b", log);
        Recorder c(true, "c", log);
        EXPECT_EQ(CconsoleCmdHandler::ccmd_list_head, &c);
        EXPECT_EQ(CconsoleCmdHandler::ccmd_list_tail, &b);
    }
    EXPECT_EQ(CconsoleCmdHandler::ccmd_list_head, &a);
    EXPECT_EQ(CconsoleCmdHandler::ccmd_list_tail, &a);
    // Appending after the removals shows that the chain no longer ends at the destroyed b.
    Recorder d(false, "d", log);
    CconsoleCmdHandler::exec_cmd("x", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "d:x"}));
}

TEST_F(ConsoleCmds, ConsoleStartAddsThePlatformHandlerAtTheEnd)
{
    Recorder a(false, "a", log);
    console_start();
    auto* added = CconsoleCmdHandler::ccmd_list_tail;
    ASSERT_NE(added, &a);
    EXPECT_NE(dynamic_cast<CplatformCmds*>(added), nullptr);
    EXPECT_TRUE(CconsoleCmdHandler::exec_cmd("?", &out));
    EXPECT_EQ(out.text, std::string("a\n") + helpText);
    // No local object owns the handler that console_start added, so the test deletes it. This also
    // unlinks it before TearDown drops the chain.
    delete added;
    EXPECT_EQ(CconsoleCmdHandler::ccmd_list_tail, &a);
}
