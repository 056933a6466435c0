/*
 * Checks the byte-coded form of a parameter tree's traffic in both directions: which bytes the
 * stream writers produce, and what the parser does to a tree when fed such bytes. Small helpers
 * build token sequences, which go into a fresh parser on a sample tree; the tests then look at the
 * stored values, the error word and the reply bytes. Larger tests dump one tree and replay it into
 * another of the same shape. Definition records are covered from both ends, by rebuilding a mirror
 * tree and by delivery to registered receivers, including refusal of malformed ones. A last test
 * reads a text parameter while another thread writes it.
 */
#include "core/binarystream.h"
#include "core/byte_collector.h"
#include "core/capture_stream.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/sample_tree.h"
#include "core/strings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using ncl::Cnode;
using ncl::Cnodeexec;
using ncl::Cpar;
using ncl::CparStr;
using Wire = std::vector<unsigned char>;

// Runs the writer against a collecting stream and hands back what arrived, so a test can state its
// expectation in terms of the same put calls or of literal bytes.
Wire encode(const std::function<void(Cbinarystream&)>& f)
{
    ByteCollector s;
    f(s);
    return s.bytes;
}

// Joins token sequences in order without separators; a token's own first byte tells the parser
// where it ends, so nothing needs to mark the joints.
Wire concat(std::initializer_list<Wire> parts)
{
    Wire all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Addresses a node directly: 0xD7 and the four hash bytes, high byte first. No path of names has
// to precede it.
Wire hashToken(Cnode* n)
{
    return encode([&](Cbinarystream& s) { s.putHash(n->hash); });
}

Wire floatToken(float v)
{
    return encode([&](Cbinarystream& s) { s.putFloat(v); });
}

// Pins the encodings at the limits of each size class. Integers 0 to 63 are the byte itself, other
// 16-bit values take 0xD3 and two bytes, wider ones 0xD4 and four. Lengths and child numbers are
// stored less one: child 64 is 0x40 + 63 = 0x7F, and child 65 no longer fits, so it becomes 0xD2
// 0x00 0x40.
TEST(BinaryStream, TokenBytes)
{
    // Long enough for the oversized request of 300 bytes; only the first three bytes differ from
    // zero, which makes the start of the data recognisable in the output.
    const unsigned char data[300] = {1, 2, 3};
    struct Case
    {
        const char* what;
        std::function<void(Cbinarystream&)> write;
        // A prefix is enough, because the long cases would otherwise need up to 258 literals; the
        // size beside it settles how much follows. A name of 17 characters gives 17 bytes in all:
        // the head byte and 16 characters, the last one cut.
        Wire head; // the first bytes
        size_t size;
    };
    const Case cases[] = {
        {"putInt(0)", [](auto& s) { s.putInt(0); }, {0x00}, 1},
        {"putInt(63)", [](auto& s) { s.putInt(63); }, {0x3F}, 1},
        {"putInt(64)", [](auto& s) { s.putInt(64); }, {0xD3, 0x00, 0x40}, 3},
        {"putInt(-1)", [](auto& s) { s.putInt(-1); }, {0xD3, 0xFF, 0xFF}, 3},
        {"putInt(-32768)", [](auto& s) { s.putInt(-32768); }, {0xD3, 0x80, 0x00}, 3},
        {"putInt(32768)", [](auto& s) { s.putInt(32768); }, {0xD4, 0x00, 0x00, 0x80, 0x00}, 5},
        {"putInt(40000)", [](auto& s) { s.putInt(40000); }, {0xD4, 0x00, 0x00, 0x9C, 0x40}, 5},
        {"putInt(-40000)", [](auto& s) { s.putInt(-40000); }, {0xD4, 0xFF, 0xFF, 0x63, 0xC0}, 5},
        {"putNode(1)", [](auto& s) { s.putNode(1); }, {0x40}, 1},
        {"putNode(64)", [](auto& s) { s.putNode(64); }, {0x7F}, 1},
        {"putNode(65)", [](auto& s) { s.putNode(65); }, {0xD2, 0x00, 0x40}, 3},
        {"putNode(257)", [](auto& s) { s.putNode(257); }, {0xD2, 0x01, 0x00}, 3},
        {"putNode(\"eq\")", [](auto& s) { s.putNode("eq"); }, {0xC1, 'e', 'q'}, 3},
        {"putNode(17 chars)", [](auto& s) { s.putNode("abcdefghijklmnopq"); }, {0xCF, 'a'}, 17},
        {"putData(0)", [&](auto& s) { s.putData(0, data); }, {0xD0}, 1},
        {"putData(1)", [&](auto& s) { s.putData(1, data); }, {0x80, 1}, 2},
        {"putData(64)", [&](auto& s) { s.putData(64, data); }, {0xBF, 1, 2, 3}, 65},
        {"putData(65)", [&](auto& s) { s.putData(65, data); }, {0xD1, 0x40, 1, 2, 3}, 67},
        {"putData(256)", [&](auto& s) { s.putData(256, data); }, {0xD1, 0xFF, 1}, 258},
        {"putData(300) is cut", [&](auto& s) { s.putData(300, data); }, {0xD1, 0xFF, 1}, 258},
        {"putString(\"PEQ\")", [](auto& s) { s.putString("PEQ"); }, {0x82, 'P', 'E', 'Q'}, 4},
        {"putFloat(1)", [](auto& s) { s.putFloat(1.0f); }, {0xD5, 0x3F, 0x80, 0x00, 0x00}, 5},
        {"putRawFloat(-2)", [](auto& s) { s.putRawFloat(-2.0f); }, {0xD6, 0xC0, 0x00, 0x00, 0x00}, 5},
        {"putHash", [](auto& s) { s.putHash(0x12345678); }, {0xD7, 0x12, 0x34, 0x56, 0x78}, 5},
        {"puthalf", [](auto& s) { s.puthalf(0x1234); }, {0x34, 0x12}, 2},
        {"putword", [](auto& s) { s.putword(0x12345678); }, {0x78, 0x56, 0x34, 0x12}, 4},
        {"puthalfBE", [](auto& s) { s.puthalfBE(0x1234); }, {0x12, 0x34}, 2},
        {"putwordBE", [](auto& s) { s.putwordBE(0x12345678); }, {0x12, 0x34, 0x56, 0x78}, 4},
        {"copystr", [](auto& s) { s.copystr("ab", true); }, {'a', 'b', 0}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Wire b = encode(c.write);
        // Must stop the test on a mismatch: the next line takes a range of the head's length from
        // the output, which would run past the end of a shorter one.
        ASSERT_EQ(b.size(), c.size);
        EXPECT_EQ(Wire(b.begin(), b.begin() + static_cast<long>(c.head.size())), c.head);
    }
}

// Each successful read moves the position on by its own size, so the two 16-bit reads use up four
// of the five bytes and the 32-bit read must fail. Setting the position makes the same bytes
// readable again.
TEST(BinaryStream, Readers)
{
    unsigned char data[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    Cbinbuf in(static_cast<const unsigned char*>(data), sizeof data);
    uint16_t h;
    uint32_t w;
    EXPECT_TRUE(in.gethalfBE(&h));
    EXPECT_EQ(h, 0x1234);
    EXPECT_TRUE(in.gethalf(&h));
    EXPECT_EQ(h, 0x7856);
    EXPECT_FALSE(in.getword(&w)) << "only one byte left";
    in.setpos(0);
    EXPECT_TRUE(in.getwordBE(&w));
    EXPECT_EQ(w, 0x12345678u);
    in.setpos(1);
    EXPECT_TRUE(in.getword(&w));
    // From position 1 the bytes are 34 56 78 9A, and with the low byte first they make 0x9A785634.
    EXPECT_EQ(w, 0x9A785634u);
}

// A started tree: base node "n" with 260 numbered integers, a node "sub", an enumeration and a
// chain of eight numbered nodes.
struct Proto
{
    Proto()
    {
        using namespace ncl;
        Cnode* n = t.node(&t.root, "n");
        // 260 children reach all the forms of a child number: one byte up to 64, then two bytes,
        // whose high byte becomes nonzero from 257 on. The range of 100000 either way lets values
        // through that need the four-byte integer form.
        for (int i = 1; i <= 260; i++) t.par(n, i)->defineInt(nullptr, nullptr, 0, -100000, 100000);
        Cnode* sub = t.node(&t.root, "sub");
        x = t.integer(sub, "x", 0, 100);
        mode = t.enumeration(sub, "mode", 6, sample::eqTypes);
        g = t.lin(sub, "g", -12, 12, -0.5f, "%.1f", U_DB);
        fdr = t.level(sub, "fdr");
        sw = t.integer(sub, "sw", 0, 1);
        name = t.str(sub, "name", 256);
        ro = t.integer(sub, "ro", 0, 10, F_READONLY);
        // Each pass goes one level deeper, always through child 1, so eight bytes of 0x40 walk the
        // whole chain. That is one level more than the parser accepts.
        Cnode* deep = &t.root;
        for (int i = 0; i < 8; i++) deep = t.node(deep, 1);
        t.integer(deep, "v", 0, 10);
        // Comes after the last node is made, as the tests below address these nodes by hash as
        // well as by name.
        t.root.start();
    }

    // Feeds the bytes to a byte-coded parser on the root and returns finish()'s word.
    int run(const Wire& b, Cbinarystream* out = nullptr, bool readOnly = false)
    {
        // A new parser for each call, so position, byte count and error start afresh, while the
        // values set by earlier calls stay in the tree. Several tests rely on that.
        Cnodeexec p(&t.root, 1, true, readOnly, nullptr, out);
        for (unsigned char c : b) p.exec_bin(c);
        return p.finish();
    }
    // Neither the lookup nor the cast is checked, so the number must be one of the 260 that the
    // constructor defined.
    int valueOf(int child)
    {
        return static_cast<int>(static_cast<Cpar*>(t.root.seek("n")->find(child))->value);
    }

    sample::Tree t;
    // Shortcuts to parameters inside t, for use no longer than the Proto lives.
    Cpar *x, *mode, *g, *fdr, *sw, *name, *ro;
};

Wire child(int index)
{
    return encode([&](Cbinarystream& s) { s.putNode(index); });
}
Wire named(const char* n)
{
    return encode([&](Cbinarystream& s) { s.putNode(n); });
}
Wire integer(int v)
{
    return encode([&](Cbinarystream& s) { s.putInt(v); });
}

// Goes through the token kinds one by one. Each run starts at the root again, so its bytes begin
// with a path or a hash.
TEST(NodeExecBinary, DecodesTokens)
{
    Proto p;
    const Wire n = named("n"), sub = named("sub");
    // The index bytes hold 64, one less than the child meant, hence the check on child 65 below.
    EXPECT_EQ(p.run(concat({n, {0xD2, 0x00, 0x40}, integer(7)})), 0);
    EXPECT_EQ(p.valueOf(65), 7);
    EXPECT_EQ(p.run(concat({n, {0xD2, 0x01, 0x00}, integer(-40000)})), 0);
    EXPECT_EQ(p.valueOf(257), -40000);
    EXPECT_EQ(p.run(concat({n, child(64), integer(64), child(1), {5}})), 0) << "a value steps up one level";
    EXPECT_EQ(p.valueOf(64), 64);
    EXPECT_EQ(p.valueOf(1), 5);

    // The hash leads straight to g, two levels down, without naming sub first.
    EXPECT_EQ(p.run(concat({hashToken(p.g), floatToken(6.0f)})), 0);
    EXPECT_FLOAT_EQ(p.g->value, 6.0f);
    // Two parameters in a row: after the text for mode the parser is back on sub, so name is
    // looked up there. 0x82 announces three characters and 0x81 two, and for mode the text picks
    // the step.
    EXPECT_EQ(p.run(concat({sub, named("mode"), {0x82, 'V', 'E', 'Q'}, named("name"), {0x81, 'h', 'i'}})), 0);
    EXPECT_STREQ(p.mode->getString(false), "VEQ");
    EXPECT_STREQ(p.name->getString(false), "hi");
    EXPECT_EQ(p.run(concat({sub, named("name"), {0xD0}})), 0);
    EXPECT_STREQ(p.name->getString(false), "");
    // The length byte holds one less than the length, so 199 announces the 200 characters that
    // follow. More than 64 characters need this form.
    Wire longText = {0xD1, 199};
    longText.insert(longText.end(), 200, 'z');
    EXPECT_EQ(p.run(concat({sub, named("name"), longText})), 0);
    EXPECT_EQ(std::string(p.name->getString(false)), std::string(200, 'z'));

    EXPECT_EQ(p.run(concat({sub, named("fdr"), {0xD6, 0x3F, 0x40, 0x00, 0x00}})), 0) << "raw position 0.75";
    EXPECT_FLOAT_EQ(p.fdr->value, 0.0f);
    // This token has no operand bytes: it alone takes sw from 0 to a nonzero value.
    EXPECT_EQ(p.run(concat({sub, named("sw"), {0xD8}})), 0);
    EXPECT_TRUE(p.sw->nonZero);
    // The byte after 0xD9 is a signed change, not a value: 0xFE is -2, so the 5 set just before
    // becomes 3. x has to be named twice because its first value stepped back up to sub.
    EXPECT_EQ(p.run(concat({sub, named("x"), {5}, named("x"), {0xD9, 0xFE}})), 0);
    EXPECT_EQ(p.x->value, 3.0f);
    // Fillers stand before the path, inside it and between a name and its value, and disturb none
    // of the three.
    EXPECT_EQ(p.run(concat({{0xE0}, sub, {0xE0}, named("x"), {0xE0, 9}})), 0) << "fillers are ignored";
    EXPECT_EQ(p.x->value, 9.0f);
}

TEST(NodeExecBinary, HashTokenSetsAParameterAndReturnsToTheBase)
{
    Proto p;
    Cnodeexec parser(&p.t.root, 1, true);
    // One parser serves both halves of this test, unlike run(), so that its position between them
    // can be looked at.
    for (unsigned char c : concat({hashToken(p.g), floatToken(-3.5f)})) parser.exec_bin(c);
    EXPECT_FLOAT_EQ(p.g->value, -3.5f);
    EXPECT_EQ(parser.current(), &p.t.root);
    // The integer after the unknown hash still has to be consumed as that node's value. Taken as a
    // value for the root it would raise NODE_IS_NOT_PAR, as the next test shows.
    for (unsigned char c : concat({{0xD7, 0xDE, 0xAD, 0xBE, 0xEF}, integer(3)})) parser.exec_bin(c);
    EXPECT_EQ(parser.finish(), 0) << "an unknown hash drops its value silently";
    EXPECT_EQ(parser.current(), &p.t.root);
}

// Covers the error word, and that a parser in read-only mode stores nothing. The cases share one
// tree, which works because none of them gets a value stored.
TEST(NodeExecBinary, Errors)
{
    Proto p;
    const Wire sub = named("sub");
    struct Case
    {
        const char* what;
        Wire bytes;
        // The code sits in the low byte and the number of bytes taken up to the error above it.
        // For the refused text that is 4 for sub, 5 for mode and 3 for the text, so 12; for an
        // unknown name it is 3, although a value follows. The lone step up yields the bare code.
        int error;
    };
    const Case cases[] = {
        {"value on the base node", {0xDA, 5}, (2 << 8) | Cnodeexec::NODE_IS_NOT_PAR},
        {"up at level 0", {0xDB}, Cnodeexec::STACK_EMPTY},
        {"unknown name", concat({named("zz"), {5}}), (3 << 8) | Cnodeexec::NODE_NOT_FOUND},
        {"unknown index", concat({sub, child(40), {5}}), (5 << 8) | Cnodeexec::NODE_NOT_FOUND},
        {"refused text", concat({sub, named("mode"), {0x81, 'Q', 'Q'}}), (12 << 8) | Cnodeexec::VALUE_ERROR},
        {"truncated float", {0xD5, 0x00, 0x00}, (3 << 8) | Cnodeexec::INCOMPLETE_DATA},
        {"truncated string", {0x83, 'a'}, (2 << 8) | Cnodeexec::INCOMPLETE_DATA},
        {"truncated long string", {0xD1}, (1 << 8) | Cnodeexec::INCOMPLETE_DATA},
        {"truncated record", {0xDF, 0x00, 0x20, 1, 2}, (5 << 8) | Cnodeexec::INCOMPLETE_DATA},
        {"eighth level",
         concat({child(1), child(1), child(1), child(1), child(1), child(1), child(1), child(1)}),
         (8 << 8) | Cnodeexec::DEPTH_EXCEEDED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(p.run(c.bytes), c.error);
    }
    EXPECT_EQ(p.run(concat({sub, named("x"), {7}}), nullptr, true), (7 << 8) | Cnodeexec::READ_ONLY);
    // The token without an operand is refused like a written value: 4 bytes for sub, 3 for sw and
    // 1 for the token give 8.
    EXPECT_EQ(p.run(concat({sub, named("sw"), {0xD8}}), nullptr, true), (8 << 8) | Cnodeexec::READ_ONLY);
    EXPECT_EQ(p.x->value, 0.0f);
    EXPECT_FALSE(p.sw->nonZero);
}

TEST(NodeExecBinary, ErrorStateSwallowsUntilRootOrHash)
{
    Proto p;
    Wire b;
    // Eight steps down child 1 bring on the depth error at byte 8, and with it the state this test
    // is about.
    for (int i = 0; i < 8; i++) b.push_back(0x40);
    // The path to x and its 9 are swallowed; 0xDA ends the error state, so the second path is
    // decoded and x becomes 4.
    b = concat({b, named("sub"), named("x"), {9}, {0xDA}, named("sub"), named("x"), {4}});
    // The first error stays in the word although decoding resumed after it, so a caller still
    // learns of it.
    EXPECT_EQ(p.run(b), (8 << 8) | Cnodeexec::DEPTH_EXCEEDED);
    EXPECT_EQ(p.x->value, 4.0f);
    // The same recovery through a hash token. x holds 4 from the run before, so 11 can only come
    // from the value behind the hash.
    b = concat({{0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 9, 9}, hashToken(p.x), {11}});
    EXPECT_EQ(p.run(b), (8 << 8) | Cnodeexec::DEPTH_EXCEEDED);
    EXPECT_EQ(p.x->value, 11.0f);
}

// A false return means the byte was not taken. It is not an error either: position and error word
// stay as they were, and decoding carries on from the same node.
TEST(NodeExecBinary, BytesThatAreNotTokens)
{
    Proto p;
    Cnodeexec parser(&p.t.root, 1, true);
    for (unsigned char c : named("sub")) EXPECT_TRUE(parser.exec_bin(c));
    // 0xDE counts only as the close of a reply, directly after a record; here no record came
    // before it.
    EXPECT_FALSE(parser.exec_bin(0xDE));
    for (int b = 0xE1; b <= 0xFF; b++) EXPECT_FALSE(parser.exec_bin(static_cast<unsigned char>(b)));
    EXPECT_EQ(parser.current(), p.t.root.seek("sub")) << "left unchanged";
    for (unsigned char c : concat({named("x"), {12}})) EXPECT_TRUE(parser.exec_bin(c));
    EXPECT_EQ(parser.finish(), 0);
    EXPECT_EQ(p.x->value, 12.0f);
    EXPECT_FALSE(parser.exec_str('x')) << "a byte-coded parser takes no text";
    // The third constructor argument is left out here, which gives a text parser. The two kinds
    // refuse each other's input.
    Cnodeexec text(&p.t.root, 1);
    EXPECT_FALSE(text.exec_bin(0x40));
}

// A parameter encodes its current value alone, without name or hash. The kind of parameter decides
// the form: text for mode and name, an integer for x, a float for g. 77 is above 63 and so needs
// the three-byte integer.
TEST(NodeExecBinary, ValueTokens)
{
    Proto p;
    p.mode->setPos(2);
    p.x->set(77);
    p.g->set(6);
    p.name->setString("ab");
    struct Case
    {
        Cpar* par;
        Wire token;
    };
    const Case cases[] = {
        {p.mode, {0x82, 'P', 'E', 'Q'}},
        {p.x, {0xD3, 0x00, 77}},
        {p.g, floatToken(6.0f)},
        {p.name, {0x81, 'a', 'b'}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.par->name);
        EXPECT_EQ(encode([&](Cbinarystream& s) { c.par->get(&s); }), c.token);
    }
    // A disabled parameter writes no bytes at all, not even an empty value.
    p.x->enable(false);
    EXPECT_TRUE(encode([&](Cbinarystream& s) { p.x->get(&s); }).empty());
}

// A short text that would select another step is sent as the step number.
TEST(NodeExecBinary, AmbiguousEnumerationTextsGoAsSteps)
{
    // The texts match regardless of case and the first match wins: "a" would select step 0 and "B"
    // step 1, so steps 2 and 3 have to travel as numbers, while "b" at step 1 finds itself and may
    // go as text.
    static const char* const dup[] = {"A", "b", "a", "B"};
    sample::Tree t;
    Cpar* odd = t.enumeration(&t.root, "odd", 4, sample::oddTexts);
    Cpar* d = t.enumeration(&t.root, "dup", 4, dup);
    struct Case
    {
        Cpar* par;
        int step;
        Wire token;
    };
    const Case cases[] = {
        {odd, 0, {0x82, 'A', ' ', 'B'}},
        {odd, 2, {2}},
        {odd, 3, {0x81, 'o', 'k'}},
        {d, 1, {0x80, 'b'}},
        {d, 2, {2}},
        {d, 3, {3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        c.par->setPos(c.step);
        const Wire token = encode([&](Cbinarystream& s) { c.par->get(&s); });
        EXPECT_EQ(token, c.token);
        // Moves the parameter off the step under test, so that the check at the end passes only if
        // the decoded token moved it back.
        c.par->setPos(c.step == 0 ? 1 : 0);
        // The 4 is the size of the name token: one head byte and three letters. It holds because
        // both parameters have names of three letters.
        EXPECT_EQ(
            t.root.execbin(concat({named(c.par->name), token}).data(), static_cast<int>(token.size()) + 4),
            0);
        EXPECT_EQ(c.par->stepIndex.load(), c.step);
    }
}

// Compares the two dump forms. The path form opens with a root token and closes each node it
// entered with 0xDB; the hash form is a flat run of hash and value pairs. Neither carries "$ns"
// unless the last argument asks for it, and "~h" is absent even then.
TEST(NodeExecBinary, DumpForms)
{
    sample::Tree t;
    t.integer(&t.root, "x", 0, 10)->set(5);
    Cnode* sub = t.node(&t.root, "sub");
    Cpar* y = t.integer(sub, "y", 0, 10);
    y->set(2);
    Cnode* ns = t.node(&t.root, "$ns");
    t.integer(ns, "z", 0, 10)->set(1);
    t.integer(&t.root, "~h", 0, 10);
    t.root.start();
    const Wire path = encode([&](Cbinarystream& s) { t.root.dump(&s, false, false); });
    // The value of y steps back to sub by itself, so the single 0xDB at the end only has to leave
    // sub.
    EXPECT_EQ(path, (Wire{0xDA, 0xC0, 'x', 5, 0xC2, 's', 'u', 'b', 0xC0, 'y', 2, 0xDB}));
    const Wire hashes = encode([&](Cbinarystream& s) { t.root.dump(&s, true, false); });
    EXPECT_EQ(hashes, concat({hashToken(t.root.seek("x")), {5}, hashToken(y), {2}}));
    const Wire all = encode([&](Cbinarystream& s) { t.root.dump(&s, true, true); });
    EXPECT_EQ(all, concat({hashes, hashToken(t.root.seek("$ns.z")), {1}}));
    // A dump of an inner node is relative to it: no root token in front and no step up behind.
    EXPECT_EQ(encode([&](Cbinarystream& s) { sub->dump(&s, false, false); }), (Wire{0xC0, 'y', 2}));
}

// Compares every parameter a dump carries between two trees of the same shape.
void expectSameValues(Cnode* a, Cnode* b)
{
    const auto pa = sample::parameters(a);
    const auto pb = sample::parameters(b);
    // The lists are paired by position, so a difference in length would pair strangers or read
    // past the shorter one. The ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); i++)
    {
        Cpar* x = pa[i];
        Cpar* y = pb[i];
        // Parameters that a dump leaves out may well differ after a replay, so they are not
        // compared.
        if (!sample::isCarried(x)) continue;
        if (x->getType() == ncl::T_STR)
            ASSERT_STREQ(x->getString(false), y->getString(false));
        else if (x->getType() == ncl::T_LEVEL)
        {
            // the value law of a fader rounds through the position; "-oo" spans two steps
            ASSERT_NEAR(x->value.load(), y->value.load(), 1e-4f);
            if (x->value.load() > -144.0f)
            {
                ASSERT_EQ(x->stepIndex.load(), y->stepIndex.load());
            }
        }
        else
            ASSERT_EQ(x->value.load(), y->value.load()) << x->name;
    }
}

// Replays one randomised tree in two ways: the hash form byte by byte into b, and the path form as
// a single block into c. Both must end with a's values and no error.
TEST(NodeExecBinary, DataDumpRestoresEveryValueOfAConsoleTree)
{
    sample::Tree a, b, c;
    for (auto* t : {&a, &b, &c})
    {
        sample::buildConsole(*t, 270);
        t->root.start();
    }
    sample::randomise(&a.root, 99);
    ByteCollector hashes, paths;
    a.root.dump(&hashes, true, false);
    a.root.dump(&paths, false, false);
    // Guards the test itself: if the sample tree or the dump shrank, the comparisons below could
    // pass on next to nothing.
    ASSERT_GT(hashes.bytes.size(), 200000u);

    Cnodeexec pb(&b.root, 1, true);
    for (unsigned char byte : hashes.bytes) pb.exec_bin(byte);
    EXPECT_EQ(pb.finish(), 0);
    expectSameValues(&a.root, &b.root);

    EXPECT_EQ(c.root.execbin(paths.bytes.data(), static_cast<int>(paths.bytes.size()), 1), 0);
    expectSameValues(&a.root, &c.root);
}

// The block form takes whole tokens in one step; whatever the cuts between blocks, it decodes as
// feeding each byte does: the same values and the same error word.
TEST(NodeExecBinary, BlocksDecodeAsByteByByte)
{
    sample::Tree a;
    sample::buildConsole(a, 8);
    a.root.start();
    sample::randomise(&a.root, 7);
    ByteCollector hashes, paths;
    a.root.dump(&hashes, true, false);
    a.root.dump(&paths, false, false);
    // A fixed seed makes the noise, the damage and the block cuts the same on each run, so a
    // failure can be repeated.
    std::mt19937 rng(3);
    Wire hostile(20000);
    for (auto& b : hostile)
        b = rng() % 2 ? static_cast<unsigned char>(0xC0 + rng() % 0x30) : static_cast<unsigned char>(rng());
    // Hash tokens of real nodes with random values behind them.
    Wire mixed = hashes.bytes;
    // Damages one byte in every 1 to 40, which leaves many tokens intact between the bad ones, so
    // that errors and recoveries alternate.
    for (size_t i = 0; i < mixed.size(); i += 1 + rng() % 40) mixed[i] = static_cast<unsigned char>(rng());
    struct Case
    {
        const char* name;
        const Wire& bytes;
    };
    const Case cases[] = {{"hash dump", hashes.bytes},
                          {"path dump", paths.bytes},
                          {"random bytes", hostile},
                          {"damaged dump", mixed}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh trees for each input, since values left over from the case before could hide a
        // difference.
        sample::Tree bytewise, blockwise;
        for (auto* t : {&bytewise, &blockwise})
        {
            sample::buildConsole(*t, 8);
            t->root.start();
        }
        Cnodeexec one(&bytewise.root, 1, true);
        for (unsigned char b : c.bytes) one.exec_bin(b);
        Cnodeexec block(&blockwise.root, 1, true);
        for (size_t at = 0; at < c.bytes.size();)
        {
            // Between 0 and 299 bytes, cut to what is left. A cut may fall inside a token, which
            // the parser then has to finish with the next block; an empty block is fed too and
            // must change nothing.
            const size_t n = std::min(c.bytes.size() - at, static_cast<size_t>(rng() % 300));
            block.exec_bin(c.bytes.data() + at, n);
            at += n;
        }
        EXPECT_EQ(block.finish(), one.finish());
        expectSameValues(&bytewise.root, &blockwise.root);
    }
}

// Requests write to the output stream given to the parser. A reply is the data followed by 0xDE,
// and that byte is sent even when there is no data.
TEST(NodeExecBinary, RequestsAreAnswered)
{
    Proto p;
    p.x->set(9);
    ByteCollector out;
    // The request on x steps up to sub just as a value would, which is why x can be named again
    // right behind it and set to 3. The reply still carries the 9 from before.
    EXPECT_EQ(p.run(concat({named("sub"), named("x"), {0xDC}, named("x"), {3}}), &out), 0);
    EXPECT_EQ(out.bytes, concat({hashToken(p.x), {9, 0xDE}}));
    EXPECT_EQ(out.flushes, 1);
    EXPECT_EQ(p.x->value, 3.0f) << "the request stepped up";

    out.bytes.clear();
    EXPECT_EQ(p.run(concat({named("sub"), {0xDC}}), &out), 0);
    // The reply to a request on a node equals its hash dump with the last flag set, so it includes
    // what a plain dump leaves out.
    const Wire dump = encode([&](Cbinarystream& s) { p.t.root.seek("sub")->dump(&s, true, true); });
    EXPECT_EQ(out.bytes, concat({dump, {0xDE}}));

    out.bytes.clear();
    EXPECT_EQ(p.run(concat({named("sub"), {0xDD}}), &out), 0);
    const Wire defs = encode([&](Cbinarystream& s) { p.t.root.seek("sub")->describe(&s, 0); });
    EXPECT_EQ(out.bytes, concat({defs, {0xDE}}));

    out.bytes.clear();
    EXPECT_EQ(p.run(concat({{0xD7, 1, 2, 3, 4, 0xDC}}), &out), 0);
    EXPECT_EQ(out.bytes, Wire{0xDE}) << "nothing to send for an unknown node";
    // Without an output stream both requests are consumed and raise no error.
    EXPECT_EQ(p.run({0xDC, 0xDD}), 0) << "no reply stream";
}

// ---- definition records ----

struct Record
{
    uint32_t parentHash, hash;
    // Above zero for a numbered child; zero means the child goes by its name.
    int index;
    std::string name, longName;
    unsigned flags;
    // What remains behind the flags; its layout depends on the parameter type, so it is left
    // undecoded here.
    Wire typePart;
};

uint32_t be32(const unsigned char* p)
{
    // The first byte is widened before the shift, because a byte of 0x80 or more shifted by 24
    // would not fit a signed int. The other shifts stay in range.
    return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
float befloat(const unsigned char* p)
{
    const uint32_t v = be32(p);
    float f;
    // Copies the bits instead of converting the number: 0x3F800000 has to become 1.0, not about
    // 1.07e9.
    std::memcpy(&f, &v, 4);
    return f;
}

// Splits a run of records, checking each length field against its content.
std::vector<Record> parseRecords(const Wire& b)
{
    std::vector<Record> list;
    size_t i = 0;
    while (i < b.size())
    {
        EXPECT_EQ(b[i], 0xDF);
        size_t len = (b[i + 1] << 8) | b[i + 2];
        size_t at = i + 3;
        // A length of zero in the 16-bit field says that the real length follows in four bytes.
        if (len == 0)
        {
            len = be32(&b[at]);
            at += 4;
        }
        // Offsets from here count within the record: two hashes, the index, the name length at 10,
        // then the name, the long name with its length, and two flag bytes. That makes 14 bytes
        // plus the two texts, and the type part runs from there to the record's end.
        const unsigned char* r = &b[at];
        Record rec;
        rec.parentHash = be32(r);
        rec.hash = be32(r + 4);
        rec.index = (r[8] << 8) | r[9];
        const int n = r[10];
        rec.name.assign(reinterpret_cast<const char*>(r + 11), n);
        const int m = r[11 + n];
        rec.longName.assign(reinterpret_cast<const char*>(r + 12 + n), m);
        rec.flags = (r[12 + n + m] << 8) | r[13 + n + m];
        rec.typePart.assign(r + 14 + n + m, r + len);
        list.push_back(rec);
        // Moves on by the stated length and not by what was decoded, so a wrong length shows up as
        // a missing 0xDF at the top of the next pass.
        i = at + len;
    }
    return list;
}

TEST(NodeDefinitionRecords, LinearParameterRecord)
{
    sample::Tree t;
    Cpar* g = t.lin(&t.root, "g", -12, 12, -0.5f, "%.1f", ncl::U_DB);
    g->longName = "GAIN";
    g->readonly(true);
    t.root.start();
    const Wire b = encode([&](Cbinarystream& s) { g->describe(&s, 1); });
    // The length is 14 fixed bytes, 1 for "g", 4 for "GAIN" and 12 for the type part, 31 in all.
    // The type part holds minimum and maximum as floats and the number of steps: 24 dB in steps of
    // 0.5 make 48 intervals, so 49.
    const Wire expected = concat({{0xDF, 0x00, 14 + 1 + 4 + 12},
                                  encode([&](Cbinarystream& s) { s.putwordBE(0); }),
                                  encode([&](Cbinarystream& s) { s.putwordBE(g->hash); }),
                                  {0, 0, 1, 'g', 4, 'G', 'A', 'I', 'N', 0x02, 0x11},
                                  {0xC1, 0x40, 0, 0, 0x41, 0x40, 0, 0, 0, 0, 0, 49}});
    EXPECT_EQ(b, expected);
}

// A mirror tree defined from the records alone has the same ranges as the original.
TEST(NodeDefinitionRecords, DefineAMirrorWithTheSameRanges)
{
    sample::Tree a, mirror;
    sample::buildConsole(a, 2);
    a.root.start();
    // Leads from a hash in the original tree to the node standing for it in the mirror. The roots
    // are entered by hand, as no record describes them here; other parents are added before their
    // children are visited.
    std::map<uint32_t, Cnode*> made = {{a.root.hash, &mirror.root}};
    std::vector<std::pair<Cpar*, Cpar*>> pairs;
    std::vector<std::string> names; // keeps the mirror's names alive
    // Parameters are given pointers into these strings. Growth of the vector would move the
    // strings, and short ones keep their characters inside the object, so the pointers would
    // dangle. The room must therefore suffice for all records.
    names.reserve(100000);
    std::function<void(Cnode*)> walk = [&](Cnode* n)
    {
        // With 0 a node describes its children and not itself, one level at a time, hence the
        // recursion for child nodes.
        const Wire b = encode([&](Cbinarystream& s) { n->describe(&s, 0); });
        for (const Record& r : parseRecords(b))
        {
            ASSERT_EQ(r.parentHash, n->hash);
            Cnode* original = a.root.find(r.hash);
            ASSERT_NE(original, nullptr);
            names.push_back(r.name);
            const char* name = r.index > 0 ? nullptr : names.back().c_str();
            // The record packs the flags into 16 bits: the type in bits 4 to 7, the unit in bits 0
            // to 3, read-only at 0x200. Thus 0x0211 unpacks to type 0x100000, unit 0x10000 and
            // F_READONLY.
            const unsigned type = (r.flags & 0xf0) << 16;
            const unsigned flags =
                (r.flags & 0x0f) << 16 | (r.flags & 0x200 ? unsigned(ncl::F_READONLY) : 0u);
            const unsigned char* tp = r.typePart.data();
            Cnode* parent = made.at(r.parentHash);
            if (type == ncl::T_NODE)
            {
                // Entered in the map before the recursive call, which looks this node up as the
                // parent of its own children.
                made[r.hash] = r.index > 0 ? mirror.node(parent, r.index) : mirror.node(parent, name);
                walk(original);
                continue;
            }
            Cpar* p = r.index > 0 ? mirror.par(parent, r.index) : mirror.par(parent);
            if (type == ncl::T_LIN)
            {
                const float min = befloat(tp), max = befloat(tp + 4);
                const int steps = static_cast<int>(be32(tp + 8));
                // The record carries a count of steps, so the step size is worked out again: 24 /
                // (49 - 1) = 0.5. A count of 0 or 1 would divide by zero or give a negative size,
                // and 0 is passed instead.
                p->defineLinFloat(name, nullptr, flags, min, max, steps > 1 ? (max - min) / (steps - 1) : 0,
                                  "%.2f");
            }
            else if (type == ncl::T_LOG)
                p->defineLogFloat(name, nullptr, flags, befloat(tp), befloat(tp + 4),
                                  static_cast<int>(be32(tp + 8)), "%.2f");
            else if (type == ncl::T_LEVEL)
                p->defineLevel(name, nullptr, flags & ~ncl::F_UNIT);
            else if (type == ncl::T_INT)
                p->defineInt(name, nullptr, flags, static_cast<int>(be32(tp)),
                             static_cast<int>(be32(tp + 4)));
            else if (type == ncl::T_STR)
                p->defineStr(name, nullptr, flags, (tp[0] << 8) | tp[1]);
            else
            {
                // enumerations: the texts and values must match the original's tables
                auto* o = static_cast<Cpar*>(original);
                // An entry is either a float or a text with a length byte, followed by a label
                // with its own length byte. Enumerations are compared straight with the original's
                // tables and never reach the pairs, so their mirror parameter stays undefined.
                const int count = (tp[0] << 8) | tp[1];
                ASSERT_EQ(count, o->steps());
                size_t at = 2;
                for (int i = 0; i < count; i++)
                {
                    if (type == ncl::T_FENUM)
                    {
                        EXPECT_EQ(befloat(tp + at), o->valueTable()[i]);
                        at += 4;
                    }
                    else
                    {
                        EXPECT_EQ(std::string(reinterpret_cast<const char*>(tp + at + 1), tp[at]),
                                  o->getEnum(i, true));
                        at += 1 + tp[at];
                    }
                    // A parameter without long texts still writes a length byte of zero for each
                    // label, so the entries keep one layout.
                    const char* label = o->def().longTexts ? o->longTable()[i] : "";
                    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tp + at + 1), tp[at]), label);
                    at += 1 + tp[at];
                }
                // The entries must use up the type part exactly; a byte left over would mean that
                // the layout was misread.
                EXPECT_EQ(at, r.typePart.size());
                continue;
            }
            pairs.emplace_back(static_cast<Cpar*>(original), p);
        }
    };
    walk(&a.root);
    // Keeps the loop below from passing on an empty or tiny set, for instance when an ASSERT
    // inside the walk ended it early.
    ASSERT_GT(pairs.size(), 150u);
    for (auto [o, m] : pairs)
    {
        SCOPED_TRACE(o->name ? o->name.load() : "numbered");
        EXPECT_EQ(m->flags.load() & (ncl::F_TYPE | ncl::F_UNIT | ncl::F_READONLY | ncl::F_DISABLED),
                  o->flags.load() & (ncl::F_TYPE | ncl::F_UNIT | ncl::F_READONLY | ncl::F_DISABLED));
        EXPECT_EQ(m->steps(), o->steps());
        EXPECT_FLOAT_EQ(m->minValue(), o->minValue());
        Cstr<64> mmax, omax;
        m->getMinMaxString(&mmax, true, false);
        o->getMinMaxString(&omax, true, false);
        if (o->getType() == ncl::T_LIN || o->getType() == ncl::T_LOG)
        {
            // The upper end is computed from steps and step size rather than compared as text,
            // because the mirror's step size went through a division. The tolerance is relative,
            // with a small absolute part for an upper end near zero.
            const float om = o->getType() == ncl::T_LIN
                                 ? o->minValue() + (o->steps() - 1) * o->stepSize()
                                 : o->minValue() * std::exp((o->steps() - 1) * o->stepSize());
            const float mm = m->getType() == ncl::T_LIN
                                 ? m->minValue() + (m->steps() - 1) * m->stepSize()
                                 : m->minValue() * std::exp((m->steps() - 1) * m->stepSize());
            EXPECT_NEAR(mm, om, std::fabs(om) * 1e-5f + 1e-6f);
        }
        else
            EXPECT_STREQ(mmax.c_str(), omax.c_str());
    }
}

// Holds the latest delivery and the number of calls. Tests assign {} to start a new count.
struct Delivery
{
    Cnode* node = nullptr;
    unsigned count = 0;
    Wire payload;
    int calls = 0;
};

void receive(void* ctx, Cnode* node, unsigned count, const unsigned char* payload, int size)
{
    auto* d = static_cast<Delivery*>(ctx);
    d->node = node;
    d->count = count;
    // Takes a copy, so the tests can look at the payload after the parser has moved on. The count
    // is passed separately and is not part of it.
    d->payload.assign(payload, payload + size);
    d->calls++;
}

// A record as the console sends it for a list parameter: the type part is a count and entries.
Wire listRecord(Cnode* n, unsigned count, const Wire& entries)
{
    ByteCollector s;
    // 14 fixed bytes, 4 for the name "list", 2 for the count, then the entries: with {1, 'a', 0}
    // that makes 23. The field below has 16 bits, so for longer records callers replace the first
    // three bytes with the long form.
    const uint32_t len = 14 + 4 + 2 + static_cast<uint32_t>(entries.size());
    s.putbyte(0xDF);
    s.puthalfBE(static_cast<uint16_t>(len));
    // n must have a parent. The receiver is found by n's own hash, so it does not matter that the
    // record's name and type differ from those of n.
    s.putwordBE(n->parent->hash);
    s.putwordBE(n->hash);
    s.puthalfBE(0);
    s.putbyte(4);
    s.copy("list", 4);
    s.putbyte(0);
    // An enumeration: its type part is the count and the entries.
    s.puthalfBE(0x50);
    s.puthalfBE(static_cast<uint16_t>(count));
    s.copy(entries.data(), static_cast<int>(entries.size()));
    return s.bytes;
}

class Receivers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cnodeexec::setRecordReceiver(p.x, receive, &dx, "x received\n");
        Cnodeexec::setRecordReceiver(p.name, receive, &dname);
    }
    // The registrations hold the addresses of dx and dname, so they are withdrawn while the
    // fixture still exists.
    void TearDown() override
    {
        Cnodeexec::setRecordReceiver(p.x, nullptr, nullptr);
        Cnodeexec::setRecordReceiver(p.name, nullptr, nullptr);
    }
    Proto p;
    Delivery dx, dname;
};

TEST_F(Receivers, PayloadReachesTheReceiverOfTheNamedNode)
{
    CnsCapture log;
    // Two entries of two texts each: "a" with an empty long text, then "b" with "c". The payload
    // expected below is these seven bytes, without the count.
    const Wire rec = listRecord(p.x, 2, {1, 'a', 0, 1, 'b', 1, 'c'});
    Cnodeexec parser(&p.t.root, 1, true);
    for (unsigned char b : rec) EXPECT_TRUE(parser.exec_bin(b));
    EXPECT_EQ(dx.calls, 1);
    EXPECT_EQ(dx.node, p.x);
    EXPECT_EQ(dx.count, 2u);
    EXPECT_EQ(dx.payload, (Wire{1, 'a', 0, 1, 'b', 1, 'c'}));
    EXPECT_EQ(log.text(), "x received\n");
    // One 0xDE is accepted directly after a record. It uses up that permission, so the next one is
    // refused, without leaving an error.
    EXPECT_TRUE(parser.exec_bin(0xDE)) << "the closing byte of a reply";
    EXPECT_FALSE(parser.exec_bin(0xDE)) << "a second one is no token";
    EXPECT_EQ(parser.finish(), 0);
    EXPECT_EQ(dname.calls, 0);
}

TEST_F(Receivers, RecordsBackToBackAndATokenAfterARecord)
{
    // Each entry of two zero bytes is a pair of empty texts, so 3 entries take 6 bytes and 5 take
    // 10. Records follow each other with and without 0xDE between them, and the path at the end
    // must still be read from the root.
    const Wire run = concat({listRecord(p.x, 1, {1, 'a', 0}),
                             listRecord(p.name, 3, Wire(6, 0)),
                             {0xDE},
                             listRecord(p.x, 5, Wire(10, 0)),
                             named("sub"),
                             named("sw"),
                             {1}});
    EXPECT_EQ(p.run(run), 0);
    EXPECT_EQ(dx.calls, 2);
    EXPECT_EQ(dx.count, 5u);
    EXPECT_EQ(dname.calls, 1);
    EXPECT_EQ(dname.count, 3u);
    EXPECT_TRUE(p.sw->nonZero) << "the token after the record was decoded";

    // a definitions reply of a node: one record per child, then 0xDE
    dx = {};
    // Real definitions of ordinary parameters reach the receivers as well: their first two type
    // bytes are delivered as the count. dname is not reset, so its calls go from 1 to 2.
    const Wire reply =
        concat({encode([&](Cbinarystream& s) { p.t.root.seek("sub")->describe(&s, 0); }), {0xDE}});
    EXPECT_EQ(p.run(reply), 0);
    EXPECT_EQ(dx.calls, 1);
    EXPECT_EQ(dx.count, 0u) << "an integer's type part begins with its minimum, 0";
    EXPECT_EQ(dname.calls, 2);
}

// A record whose head no record can have (a length too short for its fields, a name longer than
// any node's, a field beyond the record, flags that are never written, a type part that is not the
// type's), or whose body cannot be what its head says (a count whose entries cannot fill its length
// or cannot fit in it, entries beyond its length, fewer or shorter than its length needs, or an
// entry that is none of its type: a text with a control byte, a float that is no number), means the
// stream is out of step: the parser refuses it as soon as the byte arrives, tells its owner, and
// reads nothing more until a root or hash token. A well-formed record of a node without a receiver
// is dropped and decoding goes on behind it.
TEST_F(Receivers, MalformedRecordsAreRefusedAndUnknownOnesDropped)
{
    // The sound record that the variants start from: 3 bytes of marker and length, then 23 bytes
    // of content.
    const Wire good = listRecord(p.x, 1, {1, 'a', 0});
    auto withLength = [&](uint16_t len)
    {
        Wire b = good;
        b[1] = static_cast<unsigned char>(len >> 8);
        b[2] = static_cast<unsigned char>(len);
        // Cuts the bytes to the length claimed, so the record is complete by its own account and
        // only its content is at fault. A length of 20 stops right behind the count.
        b.resize(3 + std::min<size_t>(len, good.size() - 3));
        return b;
    };
    auto changed = [&](size_t at, unsigned char value)
    {
        Wire b = good;
        b[at] = value;
        return b;
    };
    // The flags of the record: after the 3-byte length, 10 fixed bytes, "list" and the long name's length.
    const size_t flags = 3 + 11 + 4 + 1;
    // Room for a name of 17, so that only its length is wrong.
    Wire nameTooLong = listRecord(p.x, 1, Wire(30, 'a'));
    nameTooLong[3 + 10] = 17;
    const Wire parameterRecord = encode([&](Cbinarystream& s) { p.sw->describe(&s, 1); });
    Wire parameterLonger = parameterRecord;
    parameterLonger.push_back(0);
    // The length grows along with the content, so only the type part is wrong. Raising the low
    // byte alone is enough while the length stays below 256.
    parameterLonger[2]++;
    // The four-byte length is meant for records that the 16-bit field cannot express; a small
    // length in this form is refused whatever follows.
    Wire longFormOfAShortOne{0xDF, 0, 0, 0, 0, 0, 20};
    longFormOfAShortOne.insert(longFormOfAShortOne.end(), good.begin() + 3, good.end());
    Wire unknown = good;
    // Changes the first byte of the node's own hash, behind the marker, the length and the
    // parent's hash. The record stays well formed but names a node that the tree does not have.
    unknown[3 + 4] ^= 0xFF;
    // A head that is a list's, with a length of 1,000,000 that one entry cannot fill.
    Wire millionLong{0xDF, 0, 0, 0x00, 0x0F, 0x42, 0x40};
    millionLong.insert(millionLong.end(), good.begin() + 3, good.end());
    // The same length with a count of 65,535, which entries could fill: the first entry is sound,
    // and what follows is a change, which is none.
    Wire millionMany = millionLong;
    // Here the head is 7 bytes because of the long length form, which puts the count at 25. The
    // largest entry takes 512 bytes, so one entry cannot fill 1,000,000, while 65,535 of them
    // could; this variant therefore gets past the head and must fail at an entry.
    const size_t count = 7 + 11 + 4 + 1 + 2;
    millionMany[count] = 0xFF;
    millionMany[count + 1] = 0xFF;
    millionMany = concat({millionMany, hashToken(p.g), floatToken(3.0f)});
    auto floatList = [&](const Wire& entries)
    {
        Wire b = listRecord(p.x, 1, entries);
        // Turns the list into one of floats by replacing the type byte. Its entries are four float
        // bytes and a label with its length: 3F 80 00 00 is 1.0, and 7F C0 00 00 is not a number.
        b[flags + 1] = static_cast<unsigned char>(ncl::T_FENUM >> 16);
        return b;
    };
    struct Case
    {
        const char* what;
        Wire bytes;
        bool refused;
    };
    const Case cases[] = {
        {"empty", {0xDF, 0, 0, 0, 0, 0, 0}, true},
        {"shorter than its header", withLength(5), true},
        {"ends at the name length", withLength(11), true},
        {"ends inside the count", withLength(19), true},
        {"name longer than any node's", nameTooLong, true},
        {"name beyond the record", changed(3 + 10, 200), true},
        {"long name beyond the record", changed(3 + 15, 250), true},
        {"flags bits never written", changed(flags, 0x04), true},
        {"no such type", changed(flags + 1, 0x80), true},
        {"an integer's type part one byte long", parameterLonger, true},
        {"long length form for a short record", longFormOfAShortOne, true},
        {"a count of one and no entry", withLength(20), true},
        {"an entry's text beyond the record", listRecord(p.x, 1, {5, 'a', 0}), true},
        {"an entry's long text beyond the record", listRecord(p.x, 1, {1, 'a', 9, 'b'}), true},
        {"a byte after the last entry", listRecord(p.x, 1, {1, 'a', 0, 0}), true},
        {"a length one entry cannot fill", millionLong, true},
        {"a length of 1,000,000 for 65,535 entries, a change behind", millionMany, true},
        {"a count whose entries cannot fit in the length", listRecord(p.x, 3, {0, 0, 0, 0}), true},
        {"a control byte in a text", listRecord(p.x, 1, {1, 0x07, 0}), true},
        {"a control byte in a long text", listRecord(p.x, 1, {1, 'a', 2, 'b', 0x7F}), true},
        {"a label beyond the record", floatList({0, 0, 0, 0, 3, 'a'}), true},
        {"a label with a control byte", floatList({0x3F, 0x80, 0, 0, 1, '\n'}), true},
        {"a float that is no number", floatList({0x7F, 0xC0, 0, 0, 1, 'a'}), true},
        {"texts beyond ASCII", listRecord(p.x, 1, {2, 0xC3, 0xA9, 0}), false},
        {"unknown node", unknown, false},
        {"a list of floats and labels", floatList({0x3F, 0x80, 0, 0, 1, 'a'}), false},
        {"an integer's own record", parameterRecord, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dx = {};
        Cnodeexec parser(&p.t.root, 1, true);
        // A change behind the record, then a root token and another: the stream is back in step
        // by the root token at the latest.
        for (unsigned char b : concat({c.bytes, named("sub"), named("x"), {6}})) parser.exec_bin(b);
        EXPECT_EQ(parser.recordRefused(), c.refused);
        // Stays zero because these lengths are within the limit; it is set for a length that is
        // itself too great, as the next test shows.
        EXPECT_EQ(parser.refusedLength(), 0u);
        // Only a record taken whole that names x reaches x's receiver.
        const bool namesX = !c.refused && Wire(c.bytes.begin() + 7, c.bytes.begin() + 11) ==
                                              Wire(good.begin() + 7, good.begin() + 11);
        EXPECT_EQ(dx.calls, namesX ? 1 : 0);
        // A refused record leaves the parser deaf, so the 6 behind it is lost. After an accepted
        // or dropped one it is stored.
        EXPECT_EQ(p.x->value, c.refused ? 0.0f : 6.0f);
        for (unsigned char b : concat({{0xDA}, named("sub"), named("x"), {7}})) parser.exec_bin(b);
        EXPECT_EQ(p.x->value, 7.0f) << "decoding goes on after a root token";
        // The tree is shared by the cases, and the next refused one expects to find 0.
        p.x->set(0);
    }
    EXPECT_EQ(p.run(good), 0);
    // Counts from the reset in the last case, whose record names sw and so left the count at 0.
    EXPECT_EQ(dx.calls, 1);
    EXPECT_EQ(dx.payload, (Wire{1, 'a', 0}));
}

// The longest record a peer makes is taken whole; a length beyond any is a stream out of step: the
// parser records BUFFER OVERFLOW, tells its owner, and reads nothing more until a root or hash
// token, instead of swallowing up to 4 GB.
TEST_F(Receivers, LengthsBeyondTheLongestRecordAreRefused)
{
    // Writes the long form with any length but at most 64 bytes of content, padded with fillers,
    // so a claim of 4 GB costs no memory. That suffices for the refused cases, where the length
    // alone decides.
    auto recordOf = [&](uint32_t len)
    {
        Wire b = {0xDF,
                  0,
                  0,
                  static_cast<unsigned char>(len >> 24),
                  static_cast<unsigned char>(len >> 16),
                  static_cast<unsigned char>(len >> 8),
                  static_cast<unsigned char>(len)};
        const Wire rec = listRecord(p.x, 1, {});
        b.insert(b.end(), rec.begin() + 3, rec.end());
        b.resize(7 + std::min<size_t>(len, 64), 0xE0);
        return b;
    };
    // A list of `len` bytes in all: entries of two texts of 255 bytes, and a shorter one to end it
    // (its short text whole, its long text what is left).
    auto longestList = [&](uint32_t len)
    {
        const uint32_t entriesSize = len - 14 - 4 - 2;
        // A full entry is two texts of 255 bytes with a length byte each, 512 bytes together.
        const uint32_t whole = entriesSize / 512;
        const uint32_t rest = entriesSize % 512;
        Wire entries;
        for (uint32_t i = 0; i < whole; i++)
            for (int text = 0; text < 2; text++)
            {
                entries.push_back(255);
                entries.insert(entries.end(), 255, 'a');
            }
        // The last entry has to fill the rest exactly: two length bytes, 255 characters and this
        // many more. It works only while the rest is at least 257, since the unsigned subtraction
        // would wrap below that; the length passed in must satisfy this.
        const uint32_t longText = rest - 2 - 255;
        entries.push_back(255);
        entries.insert(entries.end(), 255, 'b');
        entries.push_back(static_cast<unsigned char>(longText));
        entries.insert(entries.end(), longText, 'c');
        Wire b = recordOf(len);
        // Keeps only the 7 bytes of marker and long length; the content comes from the real list
        // below, without its own short head.
        b.resize(7);
        const Wire rec = listRecord(p.x, whole + 1, entries);
        b.insert(b.end(), rec.begin() + 3, rec.end());
        return b;
    };
    struct Case
    {
        const char* what;
        uint32_t length;
        bool refused;
    };
    const Case cases[] = {
        {"the longest taken", Cnodeexec::maxRecordLength, false},
        {"one byte longer", Cnodeexec::maxRecordLength + 1, true},
        {"4 GB", 0xFFFFFFFFu, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dx = {};
        Cnodeexec parser(&p.t.root, 1, true);
        Wire stream = recordOf(c.length);
        if (!c.refused) stream = longestList(c.length);
        for (unsigned char b : concat({stream, named("sub"), named("x"), {8}})) parser.exec_bin(b);
        EXPECT_EQ(parser.recordRefused(), c.refused);
        EXPECT_EQ(dx.calls, c.refused ? 0 : 1);
        EXPECT_EQ(p.x->value, c.refused ? 0.0f : 8.0f) << "tokens after a refused length are not decoded";
        if (c.refused)
        {
            EXPECT_EQ(parser.refusedLength(), c.length);
            // The code is the low byte of the error word. The position above it is left out of the
            // comparison.
            EXPECT_EQ(parser.finish() & 0xff, Cnodeexec::BUFFER_OVERFLOW);
            // A root token brings the stream back in step.
            for (unsigned char b : concat({{0xDA}, named("sub"), named("x"), {2}})) parser.exec_bin(b);
            EXPECT_EQ(p.x->value, 2.0f);
            // Starting the parser over also clears the mark of a refused record, which a root
            // token has not been shown to do.
            parser.init();
            EXPECT_FALSE(parser.recordRefused());
        }
        p.x->set(0);
    }
}

} // namespace

// A text written on one thread while another encodes or copies it is always seen whole: one of
// the two texts, never a mix of both.
TEST(NclStringThreads, ReadersOnOtherThreadsSeeWholeTexts)
{
    Cnode owner(nullptr, "owner", nullptr, 0);
    CparStr name(&owner, "name", nullptr, 0, 32);
    // With room for 32, 31 characters and the terminator fill the buffer. Different letters and
    // different lengths make a half-written text recognisable by content as well as by size.
    const std::string a(31, 'a'), b(20, 'b');
    // Set before the writer starts, so that even the earliest read finds one of the two texts.
    name.setString(a.c_str());
    std::atomic<bool> stop{false};
    std::thread writer(
        [&]
        {
            for (int i = 0; !stop.load(); i++) name.setString(i % 2 == 0 ? b.c_str() : a.c_str());
        });
    for (int i = 0; i < 20000; i++)
    {
        const std::string copy = name.textCopy();
        ASSERT_TRUE(copy == a || copy == b) << copy;
        const Wire token = encode([&](Cbinarystream& s) { name.get(&s); });
        // Makes sure that stepping back 20 bytes from the end on the next line stays inside the
        // token.
        ASSERT_GE(token.size(), b.size());
        // Looks at the last 20 bytes only, which avoids decoding the head: they are all 'a' for
        // the long text and all 'b' for the short one, and a mixture fits neither.
        const std::string tail(token.end() - static_cast<long>(b.size()), token.end());
        ASSERT_TRUE(tail == std::string(b.size(), 'a') || tail == b) << tail;
    }
    // Has to come before the join, since the writer loops until it sees the flag.
    stop = true;
    writer.join();
}
