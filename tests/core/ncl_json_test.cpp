/*
 * Runs a parameter tree out to JSON and back, and checks the JSON text reader and writer on their
 * own. The node tests build a small tree, call jsonobject() to export or execjson() to import,
 * then compare the dumped text, the parameter values and the console lines held by CnsCapture.
 * Comparing dumps works because Json is the ordered kind, so members come out in the order they
 * went in. An import that returns false may still have applied some values, so the tests look at
 * both the result and the parameters.
 */
#include "core/capture_stream.h"
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/sample_tree.h"

#include <gtest/gtest.h>

#include <iterator>

#include <string>

namespace
{
using Json = nlohmann::ordered_json;
using ncl::Cnode;
using ncl::Cpar;

// The tree shared by most node tests. Its construction order is the member order expected in the
// dumps. "$hide", "~h" and the disabled "off" are there to be left out of exports and refused by
// imports, while "empty" is a normal node without parameters.
struct JsonTree
{
    JsonTree()
    {
        using namespace ncl;
        sw = t.integer(&t.root, "sw", 0, 1);
        lvl = t.level(&t.root, "lvl");
        Cnode* sub = t.node(&t.root, "sub");
        y = t.integer(sub, "y", -5, 10);
        // The tests rely on the order of these six texts: step 0 is "LCUT", step 2 "PEQ" and step
        // 5 "HCUT".
        mode = t.enumeration(sub, "mode", 6, sample::eqTypes);
        name = t.str(sub, "name", 32);
        g = t.lin(sub, "g", -12, 12, -0.5f, "%.1f", U_DB);
        Cnode* hide = t.node(&t.root, "$hide");
        hidden = t.integer(hide, "p", 0, 10);
        tilde = t.integer(&t.root, "~h", 0, 10);
        t.node(&t.root, "empty");
        t.integer(&t.root, "off", 0, 1, F_DISABLED);
    }
    sample::Tree t;
    Cpar *sw, *lvl, *y, *mode, *name, *g, *hidden, *tilde;
};

TEST(NodeJsonExport, Mapping)
{
    JsonTree s;
    s.sw->set(1);
    s.lvl->set(0);
    s.y->set(-3);
    s.mode->setPos(2);
    s.name->setString("ch 1");
    s.g->set(-2.5f);
    Json doc = Json::object();
    // A null key writes the members straight into doc instead of into a named object. The false
    // asks for all stored values, not just changed ones.
    EXPECT_TRUE(s.t.root.jsonobject(doc, nullptr, false));
    // The JSON kind follows the definition: the 0..1 integer becomes true, the level keeps a
    // decimal point even at 0, and the enumeration goes out as its text. "empty" appears as {}
    // although it holds nothing.
    EXPECT_EQ(doc.dump(),
              R"({"sw":true,"lvl":0.0,"sub":{"y":-3,"mode":"PEQ","name":"ch 1","g":-2.5},"empty":{}})");
    EXPECT_TRUE(doc["sw"].is_boolean());
    EXPECT_TRUE(doc["sub"]["y"].is_number_integer());

    // "ae" already exists here. The export must replace it completely, so "old" disappears, and
    // leave its neighbour "keep" alone.
    Json wrapped = {{"keep", 1}, {"ae", {{"old", 1}}}};
    EXPECT_TRUE(s.t.root.seek("sub")->jsonobject(wrapped, "ae", false));
    EXPECT_EQ(wrapped.dump(), R"({"keep":1,"ae":{"y":-3,"mode":"PEQ","name":"ch 1","g":-2.5}})");
    Json empty = Json::object();
    // The result tells whether a parameter was written. A node without parameters gives false, yet
    // its empty object is still put into the document.
    EXPECT_FALSE(s.t.root.seek("empty")->jsonobject(empty, "e", false));
    EXPECT_EQ(empty.dump(), R"({"e":{}})");
    Cnode* slots = s.t.node(&s.t.root, 7);
    // Slot 1 has a name and slot 2 has none, so the first is exported as "gain" and the second
    // under its number. The import below must accept both kinds of key.
    s.t.par(slots, 1)->defineInt("gain", nullptr, 0, 0, 10);
    s.t.par(slots, 2)->defineInt(nullptr, nullptr, 0, 0, 10);
    Json numbered = Json::object();
    EXPECT_TRUE(slots->jsonobject(numbered, "7", false));
    EXPECT_EQ(numbered.dump(), R"({"7":{"gain":0,"2":0}})");
    EXPECT_TRUE(s.t.root.execjson(Json::parse(R"({"7": {"gain": 4, "2": 5}})"), 0, false));
    EXPECT_EQ(static_cast<Cpar*>(slots->find(1))->value, 4.0f);
    EXPECT_EQ(static_cast<Cpar*>(slots->find(2))->value, 5.0f);
    // The target has to be an object; an array cannot take a named member and is refused.
    Json notAnObject = Json::array();
    EXPECT_FALSE(s.t.root.jsonobject(notAnObject, "x", false));
}

TEST(NodeJsonExport, NumbersAreWrittenWithTheirShortestDigits)
{
    sample::Tree t;
    t.lin(&t.root, "a", 0, 1, 0.1f, "%.1f")->set(0.3f);
    // Step 480 of 961 is the exact middle, 480 / 960 = 0.5, so the value is 20 * sqrt(1000), about
    // 632.4555.
    t.log(&t.root, "f", 20, 20000, 961, "%k.1f")->setPos(480);
    Json doc = Json::object();
    t.root.jsonobject(doc, nullptr, false);
    // The digits are the shortest that identify the float. Widened to a double first, 0.3f would
    // print as 0.30000001192092896.
    EXPECT_EQ(doc.dump(), R"({"a":0.3,"f":632.45557})");
}

TEST(NodeJsonExport, OnlyChangedAfterTracking)
{
    sample::Tree t;
    sample::buildConsole(t, 3);
    t.root.start();
    // From here on each write marks its parameter as changed. The order matters: a write made
    // before tracking is switched on would be missing from the export.
    t.root.recflag(true);
    static_cast<Cpar*>(t.root.seek("ch.2.eq.1.g"))->set(3);
    Json doc = Json::object();
    // With true, just the marked parameter and the nodes leading to it are written; branches
    // without a change leave no empty objects behind.
    EXPECT_TRUE(t.root.jsonobject(doc, "ae_data", true));
    EXPECT_EQ(doc.dump(), R"({"ae_data":{"ch":{"2":{"eq":{"1":{"g":3.0}}}}}})");

    // Once the marks are cleared there is nothing to export: the result is false and the named
    // object stays empty.
    t.root.clear_flags(false);
    Json none = Json::object();
    EXPECT_FALSE(t.root.jsonobject(none, "ae_data", true));
    EXPECT_EQ(none.dump(), R"({"ae_data":{}})");
}

TEST(NodeJsonImport, AppliesValuesOfEveryKind)
{
    JsonTree s;
    // A key can be a dotted path, as in "sub.y", next to a nested object for the same node.
    // Enumeration texts match in either case, so "hshv" selects "HSHV". "empty" is found and has
    // nothing to do, which leaves "nothing" as the one failure.
    const Json doc =
        Json::parse(R"({"sw": true, "lvl": -10, "sub.y": 4, "sub": {"mode": "hshv", "name": "x,y",
                                     "g": 100}, "empty": {}, "nothing": null})");
    CnsCapture log;
    EXPECT_FALSE(s.t.root.execjson(doc, 0, false)) << "the key \"nothing\" leads nowhere";
    EXPECT_TRUE(s.sw->nonZero);
    EXPECT_FLOAT_EQ(s.lvl->value, -10);
    EXPECT_EQ(s.y->value, 4.0f);
    EXPECT_STREQ(s.mode->getString(false), "HSHV");
    EXPECT_STREQ(s.name->getString(false), "x,y");
    EXPECT_EQ(s.g->value, 12.0f) << "clamped";
    EXPECT_EQ(log.text(), "EXECJSON: path not found: /.nothing\n");

    // A fraction sent to an integer is rounded, 2.7 to 3. A plain number sent to an enumeration is
    // a step counted from 0, so 5 is the last of the six texts.
    EXPECT_TRUE(s.t.root.execjson(Json::parse(R"({"sw": false, "sub": {"y": 2.7, "mode": 5}})"), 0, false));
    EXPECT_FALSE(s.sw->nonZero);
    EXPECT_EQ(s.y->value, 3.0f);
    EXPECT_STREQ(s.mode->getString(false), "HCUT");
    // A null document and an empty object ask for nothing, and that counts as success.
    EXPECT_TRUE(s.t.root.execjson(Json(), 0, false));
    EXPECT_TRUE(s.t.root.execjson(Json::object(), 0, false));
}

TEST(NodeJsonImport, StringOnANodeRunsAsACommand)
{
    JsonTree s;
    // A string addressed to a node is a list of assignments separated by commas, relative to that
    // node. A string addressed to a parameter is its text and is not split, which is why "x,y"
    // could be stored as a name.
    EXPECT_TRUE(s.t.root.execjson(Json::parse(R"({"sub": "y=6,mode=VEQ"})"), 0, false));
    EXPECT_EQ(s.y->value, 6.0f);
    EXPECT_STREQ(s.mode->getString(false), "VEQ");
    EXPECT_FALSE(s.t.root.execjson(Json::parse(R"({"sub": "y=abc"})"), 0, false));
    EXPECT_TRUE(s.t.root.execjson(Json::parse(R"({"sub": "y=1"})"), 0, true)) << "markOnly runs nothing";
    EXPECT_EQ(s.y->value, 6.0f);
}

TEST(NodeJsonImport, WrongKindsAreRefused)
{
    JsonTree s;
    struct Case
    {
        const char* doc;
        bool result;
    };
    // A node takes an object or a string, and a parameter takes a single value. Empty arrays and
    // objects sent to a parameter are the exception: they pass and change nothing.
    const Case cases[] = {
        {R"({"sub": 3})", false},
        {R"({"sub": true})", false},
        {R"({"sub": [1]})", false},
        {R"({"sw": [1]})", false},
        {R"({"sw": {"x": 1}})", false},
        {R"({"sub": {"mode": "nope"}})", false},
        {R"({"sub": {"y": "abc"}})", false},
        {R"({"sw": []})", true},
        {R"({"sw": {}})", true},
    };
    CnsCapture log;
    // Read once before the loop, because all cases share one tree and none of them may write to
    // it.
    const float y = s.y->value;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(s.t.root.execjson(Json::parse(c.doc), 0, false), c.result);
        EXPECT_EQ(s.y->value, y);
        EXPECT_FALSE(s.sw->nonZero);
        EXPECT_STREQ(s.mode->getString(false), "LCUT");
    }
}

// A file may reach only stored nodes below the node it is applied to.
TEST(NodeJsonImport, KeysOutsideTheStoredSubtreeAreRefused)
{
    JsonTree s;
    Cnode* sub = s.t.root.seek("sub");
    // Where the key names a parameter, untouched is the one it would reach if it were followed; in
    // the other rows it is just a parameter that must keep its value.
    struct Case
    {
        Cnode* on;
        const char* key;
        Cpar* untouched;
    };
    // In seek() a leading "/" means the root, a leading dot the parent and an empty path the node
    // itself, so an import that simply followed them could leave its subtree. The "$", "~" and
    // disabled targets lie inside the subtree but are not stored, and upper case must not get
    // round that.
    const Case cases[] = {
        {sub, "/sw", s.sw},
        {sub, ".sw", s.sw},
        {sub, "..sw", s.sw},
        {&s.t.root, "$hide.p", s.hidden},
        {&s.t.root, "$HIDE.p", s.hidden},
        {&s.t.root, "~h", s.tilde},
        {&s.t.root, "", s.sw},
        {&s.t.root, "off", s.sw},
        {sub, "", s.y},
    };
    CnsCapture log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Cleared in each round, so that a line logged for an earlier key cannot satisfy the
        // search below.
        log.clear();
        Json doc = Json::object();
        doc[c.key] = 1;
        const float before = c.untouched->value;
        EXPECT_FALSE(c.on->execjson(doc, 0, false));
        EXPECT_EQ(c.untouched->value, before);
        EXPECT_NE(log.text().find("EXECJSON: path not found: "), std::string::npos);
    }
    EXPECT_FALSE(s.t.root.execjson(Json::parse(R"({"$hide": {"p": 1}})"), 0, false));
    // The same limits hold for each assignment inside a command string. y=1 is carried out, the
    // other two are refused, and the result is false for the string as a whole.
    EXPECT_FALSE(s.t.root.execjson(Json::parse(R"({"sub": "y=1,/$hide.p=2,~h=3"})"), 0, false));
    EXPECT_EQ(s.y->value, 1.0f);
    EXPECT_EQ(s.hidden->value, 0.0f);
    EXPECT_EQ(s.tilde->value, 0.0f);
}

TEST(NodeJsonImport, MarkOnlyKeepsValuesAndSetsChangedBits)
{
    JsonTree s;
    s.t.root.start();
    // Tracking is off, so this write leaves no mark on y; the mark found later must come from the
    // import.
    s.y->set(2);
    EXPECT_TRUE(s.t.root.execjson(Json::parse(R"({"sw": true, "sub": {"y": 9, "mode": "VEQ"}})"), 0, true));
    EXPECT_EQ(s.y->value, 2.0f);
    EXPECT_FALSE(s.sw->nonZero);
    for (Cpar* p : {s.sw, s.y, s.mode}) EXPECT_TRUE(p->flags.load() & ncl::F_CHANGED) << p->name;
    for (Cpar* p : {s.lvl, s.name, s.g}) EXPECT_FALSE(p->flags.load() & ncl::F_CHANGED) << p->name;
    // Exactly sw, y and mode were named in the document, and the root's count must agree with
    // their marks.
    EXPECT_EQ(s.t.root.get_flagcount(false), 3u);
}

TEST(NodeJsonImport, AmbiguousEnumerationTextsGoAsSteps)
{
    sample::Tree t;
    Cpar* odd = t.enumeration(&t.root, "odd", 4, sample::oddTexts);
    for (int step = 0; step < 4; step++)
    {
        odd->setPos(step);
        Json doc = Json::object();
        t.root.jsonobject(doc, nullptr, false);
        // Moves the parameter to another step first, so that it can return to the exported one
        // just by the import.
        odd->setPos(step == 0 ? 1 : 0);
        EXPECT_TRUE(t.root.execjson(doc, 0, false)) << doc.dump();
        EXPECT_EQ(odd->stepIndex.load(), step) << doc.dump();
    }
}

TEST(NodeJson, ExportImportRoundTripOfAConsoleTree)
{
    sample::Tree a, b;
    sample::buildConsole(a, 40);
    sample::buildConsole(b, 40);
    sample::randomise(&a.root, 7, false);
    Json doc = Json::object();
    a.root.jsonobject(doc, "ae_data", false);
    const std::string text = jsonText(doc);
    Json back;
    ASSERT_TRUE(jsonParse(text.data(), text.size(), back));
    // The export wrapped everything in "ae_data", so the import starts from that member and not
    // from the document.
    EXPECT_TRUE(b.root.execjson(back["ae_data"], 0, false));
    const auto pa = sample::parameters(&a.root);
    const auto pb = sample::parameters(&b.root);
    // Both trees come from the same buildConsole() call, so equal indexes belong to matching
    // parameters.
    for (size_t i = 0; i < pa.size(); i++)
    {
        Cpar* x = pa[i];
        Cpar* y = pb[i];
        if (!sample::isCarried(x)) continue;
        // Strings must match exactly. Levels and linear parameters without steps are compared with
        // a small tolerance; everything else must land on the same step.
        if (x->getType() == ncl::T_STR)
            ASSERT_STREQ(x->getString(false), y->getString(false));
        else if (x->getType() == ncl::T_LEVEL || (x->getType() == ncl::T_LIN && x->steps() < 1))
            ASSERT_NEAR(x->value.load(), y->value.load(), 1e-4f);
        else
            ASSERT_EQ(x->stepIndex.load(), y->stepIndex.load()) << x->name;
    }
}

TEST(JsonText, PrettyForm)
{
    // The expected form has two spaces per level and CRLF line ends, with empty containers kept on
    // one line. The line break inside the string stays escaped.
    const Json doc = Json::parse(R"({"a": 1, "b": {}, "c": [], "d": {"e": [true, "x\ny"]}})");
    EXPECT_EQ(jsonText(doc),
              "{\r\n  \"a\": 1,\r\n  \"b\": {},\r\n  \"c\": [],\r\n  \"d\": {\r\n    \"e\": [\r\n"
              "      true,\r\n      \"x\\ny\"\r\n    ]\r\n  }\r\n}");
    EXPECT_EQ(jsonText(Json::object()), "{}");
    // Neither byte can start a UTF-8 sequence, so each becomes one U+FFFD, written as EF BF BD.
    // The library's dump() throws on such input by default.
    Json bad = {{"s", std::string("\xff\xfe")}};
    EXPECT_EQ(jsonText(bad), "{\r\n  \"s\": \"\xEF\xBF\xBD\xEF\xBF\xBD\"\r\n}")
        << "bytes that are not UTF-8 are replaced";
}

TEST(JsonText, ParseWithNestingLimit)
{
    // The text for a depth has twice that many characters, hence the lengths 20 and 22 below. The
    // temporary string lives until the call is over, so passing its data() is valid.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Json out;
    EXPECT_TRUE(jsonParse(nested(10).data(), 20, out));
    EXPECT_FALSE(jsonParse(nested(11).data(), 22, out));
    // A refused text leaves null behind, not the array from the successful parse before it.
    EXPECT_TRUE(out.is_null());
    // Following 100,000 levels by recursion could exhaust the stack, so the limit has to stop the
    // reader long before the end.
    const std::string deep = nested(100000);
    EXPECT_FALSE(jsonParse(deep.data(), deep.size(), out));
    EXPECT_FALSE(jsonParse("{} x", 4, out)) << "trailing characters";
    EXPECT_FALSE(jsonParse("{\"a\":", 5, out));
    EXPECT_TRUE(jsonParse("{\"a\":[1,{\"b\":2}]}", 17, out));
    EXPECT_EQ(out["a"][1]["b"], 2);
    // No text at all is a failure, not an empty document.
    EXPECT_FALSE(jsonParse(nullptr, 0, out));
}

// The document is the one the JSON library's own reader gives: members in file order, a repeated
// key keeping its first place with its last value, at every size of object and in nested ones.
TEST(JsonText, ParseKeepsOrderAndRepeatedKeysAsTheLibraryDoes)
{
    auto members = [](int n, int repeatEvery)
    {
        std::string text = "{";
        for (int i = 0; i < n; ++i)
        {
            // With repeatEvery 5, i = 4 takes number 2 again and so repeats a key, while i = 9
            // takes number 4, which i = 4 had left unused.
            const int key = repeatEvery > 0 && i % repeatEvery == repeatEvery - 1 ? i / 2 : i;
            // The multiplication scatters the keys so that file order differs from sorted order.
            // 7919 is prime, so for the sizes used here different numbers below n stay different
            // after the remainder.
            text += (i > 0 ? "," : "") + std::string("\"k") + std::to_string((key * 7919) % (n + 1)) +
                    "\":" + std::to_string(i);
        }
        return text + "}";
    };
    const std::string cases[] = {
        "{}",
        R"({"b":1,"a":2,"b":3})",
        R"({"z":{"y":1,"x":[{"w":2,"w":{"v":3}}]},"a":null,"z":4.5})",
        members(15, 0),
        members(16, 0),
        members(17, 5),
        members(40, 3),
        members(1000, 7),
        R"([1,"two",[3],{"4":4},true,false,null,-5,6.25e2])",
        R"("text")",
        "7",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text.substr(0, 80));
        Json out;
        ASSERT_TRUE(jsonParse(text.data(), text.size(), out));
        const Json reference = Json::parse(text);
        // Comparing the dumps checks the order of members and the surviving value of a repeated
        // key in one go, also in nested objects.
        EXPECT_EQ(out.dump(), reference.dump());
    }
}

// A file within the library's 3 MiB budget can hold 250,000 keys in one object, and reads whole
// and in order (the library's ordered object alone needs minutes for it: BM_JsonParseQuarterMillionKeys
// measures the reading against the JSON library's unordered reader on the same text).
TEST(JsonText, ParseOfAQuarterMillionKeysKeepsEveryKeyInOrder)
{
    std::string text = "{\"ch\":{";
    for (int i = 0; i < 250000; ++i) text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\":0";
    text += "}}";
    Json out;
    ASSERT_TRUE(jsonParse(text.data(), text.size(), out));
    // A key that was lost or merged with another would make the count smaller; the first and last
    // key then confirm the order.
    EXPECT_EQ(out["ch"].size(), 250000u);
    EXPECT_EQ(out["ch"].begin().key(), "0");
    EXPECT_EQ(std::prev(out["ch"].end()).key(), "249999");
}

} // namespace
