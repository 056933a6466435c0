/*
 * Checks the text side of a parameter tree: commands that write it, dumps that carry it to another
 * tree, and the lines that describe it. Commands go in through a node's exec or one character at a
 * time through Cnodeexec, and the tests then read the tree back as value text or step numbers.
 * Dump and exec are tested as a pair, since what dump writes must bring back the same steps when
 * exec reads it. Where a test starts the root and listens for changes, it calls wait_idle before
 * reading the callback's counters, because the changes arrive asynchronously.
 */
#include "core/capture_stream.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/sample_tree.h"
#include "core/strings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ncl::Cnode;
using ncl::Cnodeexec;
using ncl::Cpar;

// Packs an expected result as exec returns it: the code in the low byte, the character position
// above it. err(77, 1) is 77 * 256 + 1 = 19713. A code above 255 would spill into the position.
int err(int position, int code)
{
    return (position << 8) | code;
}

// A small tree with one example of each thing the command language touches.
struct Small
{
    // Values are left at their defaults, so x reads "0" and mode reads "LCUT" until a command
    // writes them. The tests rely on this to show that a failed command changed nothing.
    Small()
    {
        using namespace ncl;
        t.integer(&t.root, "x", 0, 10);
        Cnode* sub = t.node(&t.root, "sub");
        t.integer(sub, "y", 0, 10);
        t.str(sub, "name", 256);
        t.enumeration(sub, "mode", 6, sample::eqTypes);
        Cnode* hide = t.node(&t.root, "$hide");
        t.integer(hide, "p", 0, 10);
        t.integer(&t.root, "~h", 0, 10);
        Cnode* comp = t.node(&t.root, "comp");
        t.lin(comp, "thr", -60, 0, 0.5f, "%.1f", U_DB);
        t.fenum(comp, "ratio", 12, sample::ratios, "%.1f");
        t.lin(comp, "att", 0, 120, 1, "%.0f", U_MS);
        // The end text belongs to the top of the range only; the null leaves the bottom without
        // one. Writing "auto" therefore gives 3000.
        t.log(comp, "rel", 10, 3000, 201, "%.0f", U_MS)->setEndTexts(nullptr, "AUTO");
        Cnode* eq = t.node(&t.root, "eq");
        t.lin(eq, "q", 0.1f, 10, 0, "%.2f");
        t.lin(eq, "fq", 0.1f, 10, 0, "%.2f");
        // Each pass hangs the next node below the last, so v lies under eight nested nodes.
        // Entering a to g is allowed, and the dot after h is one level too many.
        Cnode* n = &t.root;
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) n = t.node(n, name);
        t.integer(n, "v", 0, 10);
    }

    // Gives a path's value as text. Missing paths and nodes return a marker, and that check must
    // come before the cast, since only a parameter can be read as a Cpar. The 512 buffer leaves
    // room for the longest string here, 256 characters.
    std::string text(const char* path)
    {
        Cnode* n = t.root.seek(path);
        if (!n || n->isNode()) return "<missing>";
        Cstr<512> s;
        static_cast<Cpar*>(n)->getString(&s, false, false, false);
        return s.c_str();
    }
    // Casts without a check, so the path must name an existing parameter; use text() where it may
    // not.
    Cpar* par(const char* path) { return static_cast<Cpar*>(t.root.seek(path)); }

    sample::Tree t;
};

// One command run on a new Small, with the exact result and the values to find afterwards. It
// holds bare pointers, so any string built at run time must outlive the table.
struct CommandCase
{
    const char* command;
    int error;
    std::vector<std::pair<const char*, const char*>> expect; // path, value text afterwards
};

// Error positions count characters from one, up to the one where the fault shows. In "zz.y=1" that
// is the dot, 3; in "x=abc" the bad value shows only when the text ends, one past its five
// characters, so 6. A stack error is expected without a position.
TEST(NodeExecText, CommandTable)
{
    // One character more than a name may have: the error comes at the 129th n, before the equals
    // sign is reached.
    const std::string tooLong = std::string(129, 'n') + "=1";
    // Rows worth knowing before changing the parser: unquoted blanks and newlines in a value are
    // dropped unless escaped, and a backslash takes two hex digits, so \41 is A while the
    // incomplete \4 before x vanishes. List texts match in either case, and #2 picks the third
    // entry. bw and fw are not children of eq, yet they write q and fq.
    const CommandCase cases[] = {
        {"x=3", 0, {{"x", "3"}}},
        {" x = 3 ,", 0, {{"x", "3"}}},
        {"x=\n7", 0, {{"x", "7"}}},
        {"=1", err(1, Cnodeexec::NODE_IS_NOT_PAR), {}},
        {"sub=1", err(4, Cnodeexec::NODE_IS_NOT_PAR), {}},
        {"sub.y=4,mode=PEQ", 0, {{"sub.y", "4"}, {"sub.mode", "PEQ"}}},
        {"sub.y=4,.x=5", 0, {{"sub.y", "4"}, {"x", "5"}}},
        {"sub.y=4,/x=6", 0, {{"sub.y", "4"}, {"x", "6"}}},
        {"sub,y=2", 0, {{"sub.y", "2"}}},
        {"zz.y=1,y=2", err(3, Cnodeexec::NODE_NOT_FOUND), {{"sub.y", "0"}, {"x", "0"}}},
        {"zz.y=1,.x=2", err(3, Cnodeexec::NODE_NOT_FOUND), {{"x", "2"}}},
        {".", Cnodeexec::STACK_EMPTY, {}},
        {"x=1,..", Cnodeexec::STACK_EMPTY, {{"x", "1"}}},
        {"x.y=1", err(2, Cnodeexec::NODE_IS_PAR), {{"x", "0"}}},
        {"a.b.c.d.e.f.g.h.v=1,x=2",
         err(16, Cnodeexec::DEPTH_EXCEEDED),
         {{"a.b.c.d.e.f.g.h.v", "0"}, {"x", "0"}}},
        {"a.b.c.d.e.f.g.h.v=1,/x=2", err(16, Cnodeexec::DEPTH_EXCEEDED), {{"x", "2"}}},
        {"a.b.c.d.e.f.g=1,", err(14, Cnodeexec::NODE_IS_NOT_PAR), {}},
        {"x=abc", err(6, Cnodeexec::VALUE_ERROR), {{"x", "0"}}},
        {"sub.mode=nope", err(14, Cnodeexec::VALUE_ERROR), {{"sub.mode", "LCUT"}}},
        {"sub.mode=#2", 0, {{"sub.mode", "PEQ"}}},
        {"sub.mode=peq", 0, {{"sub.mode", "PEQ"}}},
        {"sub.name='a b,c'", 0, {{"sub.name", "a b,c"}}},
        {"sub.name=a\\2Cb", 0, {{"sub.name", "a,b"}}},
        {"sub.name=it\\'s", 0, {{"sub.name", "it's"}}},
        {"sub.name=\\41\\4x", 0, {{"sub.name", "Ax"}}},
        {"sub.name=\\\\\\,", 0, {{"sub.name", "\\,"}}},
        {"sub.name= a b ", 0, {{"sub.name", "ab"}}},
        {"sub.name=\\ a", 0, {{"sub.name", " a"}}},
        {"sub.name=", 0, {{"sub.name", ""}}},
        {"comp.thr=-12,ratio=3,att=10,rel=auto",
         0,
         {{"comp.thr", "-12.0"}, {"comp.ratio", "3.0"}, {"comp.att", "10"}, {"comp.rel", "3000"}}},
        {"eq.bw=2", 0, {{"eq.q", "0.71"}, {"eq.fq", "0.10"}}},
        {"eq.fw=2", 0, {{"eq.fq", "0.71"}, {"eq.q", "0.10"}}},
        {"eq.zw=2", err(6, Cnodeexec::NODE_NOT_FOUND), {}},
        {"x=3,x@", 0, {{"x", "0"}}},
        {"sub.y=3,.sub@", 0, {{"sub.y", "0"}}},
        {"$hide.p=3", 0, {{"$hide.p", "3"}}},
        {tooLong.c_str(), err(129, Cnodeexec::STRING_TOO_LONG), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        // A new tree for each case keeps one command's writes out of the next case's expectations.
        Small s;
        EXPECT_EQ(s.t.root.exec(c.command), c.error) << Cnode::errorString(c.error);
        for (const auto& [path, value] : c.expect) EXPECT_EQ(s.text(path), value) << path;
    }
}

TEST(NodeExecText, RunsCommandOnGivenNodeWithLengthAndReadOnlyGuard)
{
    Small s;
    Cnode* sub = s.t.root.seek("sub");
    // The length 3 ends the command after "y=9"; the rest would otherwise be an error.
    EXPECT_EQ(sub->exec("y=9,garbage", 3), 0);
    EXPECT_EQ(s.text("sub.y"), "9");
    EXPECT_EQ(sub->exec("/y=5"), 0); // "/" is the node the command runs on
    EXPECT_EQ(s.text("sub.y"), "5");

    // With the last argument true, both a write and a reset are refused and y keeps its 5. Both
    // report position 4: the end of "y=7", and the @ itself in "sub@".
    EXPECT_EQ(sub->exec("y=7", -1, 0, nullptr, true), err(4, Cnodeexec::READ_ONLY));
    EXPECT_EQ(s.text("sub.y"), "5");
    EXPECT_EQ(s.t.root.exec("sub@", -1, 0, nullptr, true), err(4, Cnodeexec::READ_ONLY));
    EXPECT_EQ(s.text("sub.y"), "5");
}

// The 128-character limit applies to names, not values: 200 characters arrive whole. Past the
// parameter's capacity of 256 the value is cut and exec still returns 0.
TEST(NodeExecText, LongValuesKeepTheWholeStringUpToItsCapacity)
{
    Small s;
    const std::string v200(200, 'v');
    EXPECT_EQ(s.t.root.exec(("sub.name=" + v200).c_str()), 0);
    EXPECT_EQ(s.text("sub.name"), v200);
    const std::string v300(300, 'w');
    EXPECT_EQ(s.t.root.exec(("sub.name=" + v300).c_str()), 0);
    EXPECT_EQ(s.text("sub.name"), std::string(256, 'w'));
}

// exec_str returns false for a character it does not handle. By then the name typed so far has
// been resolved, so current() gives the caller the node being asked about, and parsing can go on
// from there: y after "sub?" is looked up inside sub.
TEST(NodeExecText, QueryCharactersAreLeftToTheCaller)
{
    Small s;
    Cnodeexec p(&s.t.root, 0);
    for (char c : std::string("sub")) EXPECT_TRUE(p.exec_str(c));
    EXPECT_FALSE(p.exec_str('?'));
    EXPECT_EQ(p.current(), s.t.root.seek("sub"));
    EXPECT_FALSE(p.exec_str('#'));
    EXPECT_FALSE(p.exec_str('*'));
    EXPECT_TRUE(p.exec_str('y'));
    EXPECT_FALSE(p.exec_str('#'));
    EXPECT_EQ(p.current(), s.t.root.seek("sub.y"));
    EXPECT_EQ(p.finish(), 0);

    // In binary mode even an ordinary letter is turned down by the text entry point.
    p.setBinary(true);
    EXPECT_FALSE(p.exec_str('x'));
}

// The dot after h, character 16, exceeds the depth. The comma does not end that state, but the
// slash returns to the root and x=4 is carried out. finish still reports the earlier error, once.
TEST(NodeExecText, ErrorStateEndsOnlyAtSlash)
{
    Small s;
    Cnodeexec p(&s.t.root, 0);
    for (char c : std::string("a.b.c.d.e.f.g.h.x=3,")) p.exec_str(c);
    for (char c : std::string("/x=4,")) p.exec_str(c);
    EXPECT_EQ(p.finish(), err(16, Cnodeexec::DEPTH_EXCEEDED));
    EXPECT_EQ(s.text("x"), "4");
    EXPECT_EQ(p.finish(), 0) << "finish clears the error";
}

// With exec_str's second argument true, "x=9" writes nothing: x keeps 2 and slot 3, the parser's
// own, is told of x once, as if it had changed.
TEST(NodeExecText, ResendQueuesTheCurrentValueForTheWritersSlot)
{
    Small s;
    s.t.root.start();
    static std::atomic<int> calls{0};
    static std::atomic<Cpar*> seen{nullptr};
    // The counters are static, so they keep their values if the test is repeated in one process.
    calls = 0;
    s.t.root.set_chg_callback(3, &s,
                              [](void* ctx, Cpar* par)
                              {
                                  // The root is also reported through this callback and must not
                                  // be counted.
                                  if (static_cast<Cnode*>(par) == &static_cast<Small*>(ctx)->t.root) return;
                                  seen = par;
                                  calls++;
                              });
    s.par("x")->set(2);
    // Let the notification for set(2) arrive before clearing the counters, or it could be counted
    // as the resend.
    s.t.root.wait_idle();
    calls = 0;
    seen = nullptr;

    Cnodeexec p(&s.t.root, 3);
    for (char c : std::string("x=9,")) p.exec_str(c, true);
    EXPECT_EQ(p.finish(), 0);
    s.t.root.wait_idle();
    EXPECT_EQ(s.text("x"), "2");
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(seen.load(), s.par("x"));
    // The callback holds a pointer to s, so it is removed before s goes out of scope.
    s.t.root.set_chg_callback(3, nullptr, nullptr);
}

TEST(NodeExecText, ErrorTexts)
{
    const char* const texts[] = {
        "OK",          "NODE NOT FOUND", "NODE IS PAR",    "NODE IS NOT PAR", "STRING TOO LONG",
        "STACK EMPTY", "VALUE ERROR",    "DEPTH EXCEEDED", "INCOMPLETE DATA", "BUFFER OVERFLOW",
        "READ ONLY"};
    for (int i = 0; i <= 10; i++)
    {
        EXPECT_STREQ(Cnodeexec::errorString(i), texts[i]);
        // The position, 77 here, must not affect the text; only the low byte chooses it.
        EXPECT_STREQ(Cnode::errorString(err(77, i)), texts[i]);
    }
    EXPECT_STREQ(Cnodeexec::errorString(11), "UNKNOWN");
    EXPECT_STREQ(Cnodeexec::errorString(0x1ff), "UNKNOWN");
}

std::string dumpOf(Cnode* n, bool newlines)
{
    CaptureStream out;
    n->dump(&out, newlines);
    return out.text;
}

// A dot after a name enters a node and a dot after a comma leaves it. Node e still appears as
// "e.,." although its $ and ~ children are left out, as is the disabled parameter. With newlines
// on, the breaks here fall between the root's entries, not inside a node.
TEST(NodeTextDump, Layout)
{
    sample::Tree t;
    t.integer(&t.root, "x", 0, 10)->set(1);
    Cnode* sub = t.node(&t.root, "sub");
    t.integer(sub, "y", 0, 10)->set(2);
    t.integer(&t.root, "z", 0, 10)->set(3);
    Cnode* empty = t.node(&t.root, "e");
    t.integer(empty, "$n", 0, 1);
    t.integer(empty, "~h", 0, 1);
    Cnode* num = t.node(&t.root, 4);
    t.integer(num, "w", 0, 10)->set(5);
    t.par(num, 2)->defineInt("gain", nullptr, 0, 0, 10); // a model slot keyed by its current name
    // Without a name the parameter is written under its index, 3, and exec accepts that as its
    // key.
    t.par(num, 3)->defineInt(nullptr, nullptr, 0, 0, 10);
    t.integer(&t.root, "off", 0, 10, ncl::F_DISABLED);

    EXPECT_EQ(dumpOf(&t.root, false), "x=1,sub.y=2,.z=3,e.,.4.w=5,gain=0,3=0,.");
    EXPECT_EQ(dumpOf(&t.root, true), "x=1,\nsub.y=2,.\nz=3,\ne.,.\n4.w=5,gain=0,3=0,.");
    EXPECT_EQ(t.root.exec("4.gain=7,3=8"), 0);
    EXPECT_EQ(dumpOf(num, false), "w=5,gain=7,3=8,");
    EXPECT_EQ(dumpOf(empty, false), ",");
    EXPECT_EQ(dumpOf(t.root.seek("x"), false), "=1");
}

TEST(NodeTextDump, ValuesThatNeedQuotingOrEscaping)
{
    Small s;
    ASSERT_EQ(s.t.root.exec("sub.name='a b,c'"), 0);
    EXPECT_EQ(dumpOf(s.t.root.seek("sub"), false), "y=0,name='a b,c',mode=LCUT,");
    // The text holds a quote, a backslash followed by 41, and a control character. The backslash
    // must go out as \5C, since a bare \41 would be read back as A.
    s.par("sub.name")->setString("it's\\41\x01");
    EXPECT_EQ(dumpOf(s.t.root.seek("sub.name"), false), "=it\\'s\\5C41\\01");
}

// Display formats coarser than the step grid are written as "#<step>" so every step comes back.
TEST(NodeTextDump, CoarseFormatsWriteTheStep)
{
    // hld has 121 steps from 1 to 1000, so step 1 is about 1.06 and prints "1" like step 0; it is
    // written as #1 instead.
    sample::Tree t;
    Cpar* hld = t.log(&t.root, "hld", 1, 1000, 121, "%.0f", ncl::U_MS);
    Cpar* fdr = t.level(&t.root, "fdr");
    Cpar* odd = t.enumeration(&t.root, "odd", 4, sample::oddTexts);
    Cpar* rel = t.log(&t.root, "rel", 10, 3000, 201, "%.0f", ncl::U_MS);
    rel->setEndTexts(nullptr, "AUTO");
    struct Case
    {
        Cpar* par;
        float position; // the step's own position when negative: -1 - step
        const char* dump;
    };
    const Case cases[] = {
        {hld, -2, "=#1"},       {hld, -1, "=1"},      {hld, -121, "=1000"},  {fdr, -768, "=0.0"},
        {fdr, -1002, "=#1001"}, {fdr, -1001, "=9.1"}, {fdr, 0.0007f, "=#1"}, {fdr, -1, "=-oo"},
        {odd, -1, "='A B'"},    {odd, -2, "='x,y'"},  {odd, -3, "=#2"},      {rel, -201, "=3000"},
        {rel, -1, "=10"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dump);
        // A negative entry names a step: -121 gives 120, the last of 121. Otherwise the raw
        // position is set, and 0.0007 of the fader's 1023 intervals is 0.72, which rounds to step
        // 1.
        if (c.position < 0)
            c.par->setPos(static_cast<int>(-1 - c.position));
        else
            c.par->setRaw(c.position);
        EXPECT_EQ(dumpOf(c.par, false), c.dump);
        const int before = c.par->stepIndex;
        // Move to a different step first, so that the comparison passes only if exec really
        // restored the old one.
        c.par->setPos(before == 0 ? 1 : 0);
        ASSERT_EQ(c.par->parent->exec((std::string(c.par->name) + c.dump).c_str()), 0);
        EXPECT_EQ(c.par->stepIndex.load(), before);
    }
}

// Both trees are built alike, so their parameter lists pair up by index. The lower bounds on text
// size, step entries and parameters keep the test from passing on a nearly empty tree.
TEST(NodeTextDump, DumpThenExecRestoresEveryStepOfAConsoleTree)
{
    sample::Tree a, b;
    sample::buildConsole(a, 270);
    sample::buildConsole(b, 270);
    sample::randomise(&a.root, 1234);

    CaptureStream out;
    a.root.dump(&out, true);
    const std::string text = out.text;
    ASSERT_GT(text.size(), 100000u);
    size_t steps = 0;
    for (size_t i = text.find("=#"); i != std::string::npos; i = text.find("=#", i + 1)) steps++;
    EXPECT_GT(steps, 1000u) << "the sample tree holds formats coarser than their steps";
    EXPECT_EQ(b.root.exec(text.c_str(), static_cast<int>(text.size())), 0);

    const auto pa = sample::parameters(&a.root);
    const auto pb = sample::parameters(&b.root);
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_GE(pa.size(), 30000u);
    int carried = 0;
    for (size_t i = 0; i < pa.size(); i++)
    {
        Cpar* x = pa[i];
        Cpar* y = pb[i];
        // Parameters that a dump leaves out must still be at step 0 in the second tree.
        if (!sample::isCarried(x))
        {
            EXPECT_EQ(y->stepIndex.load(), 0) << x->name << " is not written";
            continue;
        }
        carried++;
        if (x->getType() == ncl::T_STR)
            ASSERT_STREQ(x->getString(false), y->getString(false));
        else if ((x->getType() == ncl::T_LIN && x->steps() < 1))
            ASSERT_NEAR(x->position.load(), y->position.load(), 1e-5f) << x->name;
        else
            ASSERT_EQ(x->stepIndex.load(), y->stepIndex.load()) << x->name << " " << x->value.load();
    }
    EXPECT_GE(carried, 30000);
}

// With a value, the type begins after 20 columns, and "r/o " takes the last four of them. The
// plain line does not show read-only. The step count includes both ends and ignores the step's
// sign: 24 / 0.5 + 1 = 49.
TEST(NodeDescribe, ParameterLines)
{
    sample::Tree t;
    struct Case
    {
        Cpar* par;
        const char* line;
        const char* withValue;
    };
    static const float fvalues[] = {0.5f, 1.0f, 2.0f};
    Cpar* ro = t.integer(&t.root, "ro", 0, 10, ncl::F_READONLY);
    const Case cases[] = {
        {t.lin(&t.root, "g", -12, 12, -0.5f, "%.1f", ncl::U_DB), "lin [-12.0 .. 12.0 dB], 49 steps\n",
         "-12.0               lin [-12.0 .. 12.0 dB], 49 steps\n"},
        {t.log(&t.root, "rel", 10, 3000, 201, "%.0f", ncl::U_MS), "log [10 .. 3000 ms], 201 steps\n",
         "10                  log [10 .. 3000 ms], 201 steps\n"},
        {t.level(&t.root, "fdr"), "fader [-oo .. 10.0 dB], 1024 steps\n",
         "-oo                 fader [-oo .. 10.0 dB], 1024 steps\n"},
        {t.integer(&t.root, "n", 0, 10), "int [0 .. 10]\n", "0                   int [0 .. 10]\n"},
        {ro, "int [0 .. 10]\n", "0               r/o int [0 .. 10]\n"},
        {t.enumeration(&t.root, "type", 6, sample::eqTypes), "list [LCUT, LSHV, PEQ, VEQ, HSHV, HCUT]\n",
         "LCUT                list [LCUT, LSHV, PEQ, VEQ, HSHV, HCUT]\n"},
        {t.fenum(&t.root, "fe", 3, fvalues, "%.1f"), "list [0.5, 1.0, 2.0]\n",
         "0.5                 list [0.5, 1.0, 2.0]\n"},
        {t.str(&t.root, "s", 12), "string [12]\n", "                    string [12]\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        CaptureStream plain, valued;
        c.par->describe(&plain, false);
        c.par->describe(&valued, true);
        EXPECT_EQ(plain.text, c.line);
        EXPECT_EQ(valued.text, c.withValue);
    }
}

// Names fill 15 columns and longer ones are cut, running straight into the type. Unlike a dump,
// the listing shows $ names; ~ names and disabled parameters are left out of both.
TEST(NodeDescribe, NodeLines)
{
    sample::Tree t;
    t.integer(&t.root, "x", 0, 10);
    t.node(&t.root, "sub");
    t.node(&t.root, "$ns");
    t.integer(&t.root, "~h", 0, 1);
    t.integer(&t.root, "off", 0, 1, ncl::F_DISABLED);
    t.node(&t.root, 12);
    t.integer(&t.root, "averyveryverylongname", 0, 1);
    CaptureStream out;
    t.root.describe(&out, false);
    EXPECT_EQ(out.text, "  x              int [0 .. 10]\n"
                        "  sub            (node)\n"
                        "  $ns            (node)\n"
                        "  12             (node)\n"
                        "  averyveryveryloint [0 .. 1]\n");
}

} // namespace
