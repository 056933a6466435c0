/*
 * Loads snapshots under different scopes, safes, modes and file versions and checks exactly which
 * parameters change. Most tests follow one pattern: take the state as JSON, move the parameters
 * away from it, load the JSON and compare the new state with an expected document made from the
 * changed one plus the parts that should return. In a scope or safe string each character stands
 * for one strip, layer or kind of content, and '+' selects it. The console state is shared through
 * AE, CE and CCE, so the fixture puts the safes and models into a known condition first.
 */
#include "core/capture_stream.h"
#include "core/ncl_par.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "library/libconvert.h"
#include "library/libfile.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{

// Visits the stored parameters below a node, depth first. Children form a ring, so the loop runs
// until it meets the first child again, and an empty node has to be caught beforehand. A disabled
// or unstored node is skipped with everything under it. The next pointer is read after f has run,
// so f must leave the current node in the ring.
template <class F> void forEachStoredPar(ncl::Cnode* node, F&& f)
{
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return;
    do
    {
        if (c->isEnabled() && !c->isNoStore())
        {
            if (c->isNode())
                forEachStoredPar(c, f);
            else
                f(static_cast<ncl::Cpar*>(c));
        }
        c = c->next;
    } while (c != node->firstChild);
}

// Moves every writable stored parameter of a subtree away from its value.
void changeEverything(ncl::Cnode* top)
{
    forEachStoredPar(top,
                     [](ncl::Cpar* p)
                     {
                         // Read-only parameters would keep their value, so they are left out.
                         if (p->isRO()) return;
                         if (p->getType() == ncl::T_STR)
                             p->setString(p->getString(false)[0] == 'Q' ? "R7" : "Q7", -1, false, 0, false);
                         else
                             p->setRaw(p->position < 0.5f ? 0.8f : 0.2f, false, 0);
                     });
}

LibJson snapshotOf()
{
    // Sources derive their stereo partners and mutes on the update thread.
    AE->wait_idle();
    // The document has the layout of a version 11 file. Its control data comes from CCE and not
    // from CE, which matters when a test looks at both.
    LibJson doc = {{"type", "snapshot.11"}};
    AE->jsonobject(doc, "ae_data", false);
    CCE->jsonobject(doc, "ce_data", false);
    AE->globals->jsonobject(doc, "ae_globals", false);
    CCE->globals->jsonobject(doc, "ce_globals", false);
    return doc;
}

// Resolves a dotted path such as "ch.5.fdr". It returns null when the path is unknown, leads back
// to the base or names a node with children, so the cast is made only on a parameter.
ncl::Cpar* parAt(ncl::Cnode* base, const char* path)
{
    ncl::Cnode* n = base->seek(path);
    return n != nullptr && n != base && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
}

float value(const char* path)
{
    ncl::Cpar* p = parAt(AE, path);
    // The odd fallback makes a wrong path fail the comparison instead of crashing the test.
    return p != nullptr ? p->value.load() : -99999.0f;
}

// Recall leaves the analyser's source and detector settings alone: the comparison skips them.
LibJson withoutRtaSource(LibJson aeData)
{
    libRemoveRtaData(aeData);
    return aeData;
}

// Replaces the text with n copies of c. A count of 0 empties it, whatever c is.
void setAll(ncl::CparStr* s, int n, char c)
{
    s->setString(std::string(static_cast<size_t>(n), c).c_str(), -1, true, 0, false);
}

class SnapshotRecall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(AE, nullptr);
        // A strip marked here would keep its values in a scoped load, so the strings start empty.
        // The source and output safes are not in this list, and a test that sets them has to empty
        // them itself.
        for (auto* s : {CCE->safes->ch, CCE->safes->aux, CCE->safes->bus, CCE->safes->main, CCE->safes->mtx,
                        CCE->safes->dca, CCE->safes->mute, CCE->safes->fx, CCE->safes->setup})
            s->setString("", -1, true, 0, false);
        // As a loaded state would, give every EQ and dynamics block its model so that its
        // parameters exist; else a recalled model defines them in the tree but not in the snapshot.
        for (ae::Cchannel* strip : AE->strips)
        {
            // Strips differ in which blocks they have, and the array itself can hold gaps, so each
            // pointer is tested before use.
            if (strip == nullptr) continue;
            if (strip->eq != nullptr) strip->eq->mdl->setPos(0);
            for (ae::Cdynamics* block : strip->dynamics)
                if (block != nullptr) block->init();
            // The tool filter's slots and the delays' ranges follow their type and unit likewise.
            if (strip->flt != nullptr) strip->flt->mdl->notify();
            if (strip->in != nullptr && strip->in->dlymode != nullptr) strip->in->dlymode->notify();
            if (strip->dly != nullptr) strip->dly->mode->notify();
        }
    }

    // A recall scope that selects nothing until a test sets it.
    std::unique_ptr<ce::Cscopes> emptyScope()
    {
        // An empty scope is not the same as none: with a null scope and no scopes in the file, a
        // scoped load recalls every strip that is not safe.
        auto s = std::make_unique<ce::Cscopes>(nullptr, false, true);
        return s;
    }

    vexotest::ScopedEngine engine;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

TEST_F(SnapshotRecall, RestoreBringsBackEveryParameter)
{
    const LibJson before = snapshotOf();
    changeEverything(AE);
    changeEverything(CCE);
    const LibJson changed = snapshotOf();
    // Without this check the test would pass even if nothing had been changed and nothing
    // restored.
    ASSERT_NE(changed["ae_data"], before["ae_data"]);
    ASSERT_NE(changed["ce_data"], before["ce_data"]);

    // load_snapshot takes the document by non-const reference and can rewrite it, so a copy is
    // passed and the original stays fit for comparison.
    LibJson doc = before;
    CnsCapture capture;
    EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    const LibJson after = snapshotOf();
    EXPECT_EQ(withoutRtaSource(after["ae_data"]), withoutRtaSource(before["ae_data"]));
    // The analyser source must still have its changed value, which shows that the restore passed
    // over it and that it was not merely left out of the comparison.
    EXPECT_EQ(after["ae_data"]["cfg"]["rta"]["rtasrc"], changed["ae_data"]["cfg"]["rta"]["rtasrc"]);
    EXPECT_EQ(after["ce_data"], before["ce_data"]);
    EXPECT_EQ(after["ae_globals"], before["ae_globals"]);
    EXPECT_EQ(after["ce_globals"], before["ce_globals"]);
    EXPECT_EQ(capture.text().find("EXECJSON"), std::string::npos) << capture.text().substr(0, 400);
}

TEST_F(SnapshotRecall, SavedFileRecalledThroughItsNameRestoresTheState)
{
    ASSERT_TRUE(LibAction::save_snapshot("whole.snap", nullptr, LibAction::SAVE_NEW, true));
    ASSERT_TRUE(lib.file("whole.snap").existsAsFile());
    LibJson before = snapshotOf();
    changeEverything(AE);
    changeEverything(CCE);
    EXPECT_TRUE(
        LibAction::load_snapshot("whole.snap", nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    const LibJson after = snapshotOf();
    // The file never holds the analyser's source and detector settings, so only they may differ.
    EXPECT_EQ(withoutRtaSource(after["ae_data"]), withoutRtaSource(before["ae_data"]));
    for (const char* key : {"ce_data", "ae_globals", "ce_globals"}) EXPECT_EQ(after[key], before[key]) << key;
    // A file read from another folder does not move where names resolve.
    const juce::File elsewhere = lib.file("other");
    ASSERT_TRUE(elsewhere.createDirectory());
    ASSERT_TRUE(lib.file("whole.snap").copyFileTo(elsewhere.getChildFile("whole.snap")));
    // The only whole.snap left is the one in the last used folder. The load must fail, since bare
    // names still resolve in the library folder.
    LibAction::setLastFolder(elsewhere);
    ASSERT_TRUE(lib.file("whole.snap").deleteFile());
    changeEverything(AE);
    EXPECT_FALSE(
        LibAction::load_snapshot("whole.snap", nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    EXPECT_NE(snapshotOf()["ae_data"], before["ae_data"]);
}

TEST_F(SnapshotRecall, ScopeChangesOnlyWhatItNames)
{
    LibJson doc = snapshotOf();
    changeEverything(AE);
    const LibJson changed = snapshotOf();

    auto scope = emptyScope();
    // The two strings work together: ch picks the strip and contents picks the part of it. FDR is
    // the fourteenth place in contents.
    scope->ch->setString("  +", -1, true, 0, false);                  // channel 3 only
    scope->contents->setString("             +", -1, true, 0, false); // FDR only
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));

    // Starting from the changed state makes the comparison cover all the audio data, so a
    // parameter recalled by mistake fails the test as well.
    LibJson expected = changed;
    expected["ae_data"]["ch"]["3"]["fdr"] = doc["ae_data"]["ch"]["3"]["fdr"];
    const LibJson after = snapshotOf();
    EXPECT_EQ(after["ae_data"], expected["ae_data"]);
    EXPECT_EQ(after["ce_data"], changed["ce_data"]);
}

TEST_F(SnapshotRecall, ContentAndSendFlagsPickPartsOfAStrip)
{
    LibJson doc = snapshotOf();
    changeEverything(AE);
    const LibJson changed = snapshotOf();

    auto scope = emptyScope();
    scope->bus->setString("    +", -1, true, 0, false);             // bus 5
    scope->contents->setString("          ++", -1, true, 0, false); // CUST, TAGS
    // Main sends and bus sends have strings of their own, so they are picked by number and need no
    // flag in contents.
    scope->mainsend->setString(" +", -1, true, 0, false);           // main send 2
    scope->bussend->setString("  +", -1, true, 0, false);           // send 3
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));

    LibJson expected = changed;
    LibJson& bus = expected["ae_data"]["bus"]["5"];
    const LibJson& file = doc["ae_data"]["bus"]["5"];
    // A key is copied only if the file has it, because indexing a missing key of a constant
    // document is not allowed.
    for (const char* key : {"col", "name", "icon", "led", "tags"})
        if (file.contains(key)) bus[key] = file[key];
    bus["main"]["2"] = file["main"]["2"];
    bus["send"]["3"] = file["send"]["3"];
    EXPECT_EQ(snapshotOf()["ae_data"], expected["ae_data"]);
}

TEST_F(SnapshotRecall, AllFortyThreeFlagsApplyTheWholeStrip)
{
    LibJson doc = snapshotOf();
    changeEverything(AE);
    const LibJson changed = snapshotOf();
    auto scope = emptyScope();
    scope->mtx->setString("       +", -1, true, 0, false);
    // 15 content flags, 4 main sends and 24 bus sends make the 43. With all of them set, the whole
    // strip is expected back, not just a sum of named parts.
    setAll(scope->contents, 15, '+');
    setAll(scope->mainsend, 4, '+');
    setAll(scope->bussend, 24, '+');
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
    LibJson expected = changed;
    expected["ae_data"]["mtx"]["8"] = doc["ae_data"]["mtx"]["8"];
    EXPECT_EQ(snapshotOf()["ae_data"], expected["ae_data"]);
}

TEST_F(SnapshotRecall, SafesAreLeftAloneUnlessTheModeIgnoresThem)
{
    struct Case
    {
        LibAction::Loadopt opt;
        bool recalled;
    } cases[] = {{LibAction::LOAD_SCOPED, false},        {LibAction::LOAD_SCOPED_GLOBALS, false},
                 {LibAction::LOAD_SCOPED_NOSAFES, true}, {LibAction::LOAD_SCOPED_GLOBALS_NOSAFES, true},
                 {LibAction::LOAD_RESTORE, true},        {static_cast<LibAction::Loadopt>(9), false}};
    ncl::Cpar* fdr5 = parAt(AE, "ch.5.fdr");
    ncl::Cpar* fdr6 = parAt(AE, "ch.6.fdr");
    ASSERT_NE(fdr5, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.opt));
        fdr5->set(-10.0f);
        // Channel 6 is never safe, so its return to -10 proves that the load ran even where
        // channel 5 has to stay at -30.
        fdr6->set(-10.0f);
        LibJson doc = snapshotOf();
        fdr5->set(-30.0f);
        fdr6->set(-30.0f);
        // The safe is set after the snapshot was taken, so the document itself does not carry it.
        // It is cleared at the end of each pass because the next one starts from the same state.
        CCE->safes->ch->setString("    +", -1, true, 0, false);
        EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, nullptr, c.opt, false, false));
        EXPECT_FLOAT_EQ(fdr5->value, c.recalled ? -10.0f : -30.0f);
        EXPECT_FLOAT_EQ(fdr6->value, -10.0f);
        CCE->safes->ch->setString("", -1, true, 0, false);
    }
}

TEST_F(SnapshotRecall, ShortScopeStringNeverSelectsBeyondItsLength)
{
    LibJson doc = snapshotOf();
    changeEverything(AE);
    auto scope = emptyScope();
    // The text covers three channels only. Everything else is selected in full, so the end of this
    // string is the one thing that can keep channel 4 out.
    scope->ch->setString("+++", -1, true, 0, false);
    setAll(scope->contents, 15, '+');
    setAll(scope->mainsend, 4, '+');
    setAll(scope->bussend, 24, '+');
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
    const LibJson after = snapshotOf();
    EXPECT_EQ(after["ae_data"]["ch"]["3"], doc["ae_data"]["ch"]["3"]);
    EXPECT_NE(after["ae_data"]["ch"]["4"], doc["ae_data"]["ch"]["4"]);
}

TEST_F(SnapshotRecall, ScopesOnlyFillsTheReceiverAndChangesNothing)
{
    auto stored = emptyScope();
    LibJson doc = snapshotOf();
    const LibJson before = doc;
    changeEverything(AE);
    const LibJson changed = snapshotOf();
    // Just two scopes are stored. A scope missing from the file counts as fully selected, which is
    // why bus becomes 16 '+' and the first source group 24.
    doc["scopes"] = {{"ch", "+ +"}, {"setup", " +"}};
    EXPECT_TRUE(
        LibAction::load_snapshot(doc, nullptr, stored.get(), LibAction::LOAD_SCOPES_ONLY, false, false));
    EXPECT_EQ(snapshotOf()["ae_data"], changed["ae_data"]);
    EXPECT_EQ(std::string(stored->ch->getString(false)), "+ +");
    EXPECT_EQ(std::string(stored->setup->getString(false)), " +");
    EXPECT_EQ(std::string(stored->bus->getString(false)), std::string(16, '+'));
    EXPECT_EQ(std::string(stored->source[0]->getString(false)), std::string(24, '+'));
    // Without stored scopes the receiver stays all '+'.
    LibJson plain = before;
    // The receiver is emptied first, so the 40 '+' found afterwards must have been written by this
    // load.
    stored->ch->setString("", -1, true, 0, false);
    EXPECT_TRUE(
        LibAction::load_snapshot(plain, nullptr, stored.get(), LibAction::LOAD_SCOPES_ONLY, false, false));
    EXPECT_EQ(std::string(stored->ch->getString(false)), std::string(40, '+'));
    EXPECT_EQ(std::string(stored->contents->getString(false)), std::string(15, '+'));
}

TEST_F(SnapshotRecall, StoredScopesBecomeTheRecallScope)
{
    LibJson doc = snapshotOf();
    changeEverything(AE);
    const LibJson changed = snapshotOf();
    // No scope is passed in, so the one stored in the document decides. Since a missing scope
    // means everything, each unwanted one has to be present as an empty text. Contents and sends
    // are not listed, so channel 1 comes back whole.
    doc["scopes"] = {{"ch", "+"}, {"aux", ""}, {"bus", ""},  {"main", ""},  {"mtx", ""},
                     {"fx", ""},  {"dca", ""}, {"mute", ""}, {"setup", ""}, {"custom", ""}};
    LibJson areas = LibJson::object();
    for (const char* a : {"LEFT", "CENTER", "RIGHT", "COMPACT", "RACK", "EXTERN", "VIRTUAL", "VEXOEDIT"})
        areas[a] = "";
    doc["scopes"]["area"] = areas;
    auto stored = emptyScope();
    EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, stored.get(), LibAction::LOAD_SCOPED, false, false));
    LibJson expected = changed;
    expected["ae_data"]["ch"]["1"] = doc["ae_data"]["ch"]["1"];
    // No source or output scopes are stored: every source and output is recalled.
    expected["ae_data"]["io"]["in"] = doc["ae_data"]["io"]["in"];
    expected["ae_data"]["io"]["out"] = doc["ae_data"]["io"]["out"];
    EXPECT_EQ(snapshotOf()["ae_data"], expected["ae_data"]);
}

TEST_F(SnapshotRecall, OldScopeLayoutMapsToTheNewStrings)
{
    // The old layout keeps objects with numbers from 1 as keys. A value counts as set if it is
    // true, 1 or even the text "x", while 0 and false do not. Keys 2 and 40 of "ch" therefore
    // become a '+' at the second and last of 40 places.
    LibJson doc = {{"type", "snapshot.6"},
                   {"scopes",
                    {{"ch", {{"2", true}, {"40", 1}}},
                     {"fx", {{"16", "x"}}},
                     {"routin", {{"3", true}}},
                     {"routout", {{"11", true}}},
                     {"cfg", {{"groups", true}, {"audio", 0}, {"surface", true}, {"custom", false}}},
                     {"area", {{"VEDIT", true}}},
                     {"data", {{"2", true}, {"5", true}, {"8", true}}}}}};
    auto stored = emptyScope();
    EXPECT_TRUE(
        LibAction::load_snapshot(doc, nullptr, stored.get(), LibAction::LOAD_SCOPES_ONLY, false, false));
    const auto s = [](ncl::CparStr* p) { return std::string(p->getString(false)); };
    EXPECT_EQ(s(stored->ch), " +" + std::string(37, ' ') + "+");
    EXPECT_EQ(s(stored->fx), std::string(15, ' ') + "+");
    EXPECT_EQ(s(stored->bus), std::string(16, ' '));
    // Old router groups count from 1 and are taken as a whole: "3" fills all 48 places of
    // source[2], and "11" fills both places of output[10].
    EXPECT_EQ(s(stored->source[2]), std::string(48, '+'));
    EXPECT_EQ(s(stored->source[0]), std::string(24, ' '));
    EXPECT_EQ(s(stored->output[10]), "++");
    // The single old flag "groups" selects all DCAs and all mute groups together.
    EXPECT_EQ(s(stored->dca), std::string(16, '+'));
    EXPECT_EQ(s(stored->mute), std::string(8, '+'));
    // The fourth setup position is not part of the old layout and stays selected.
    EXPECT_EQ(s(stored->setup), "+ ++");
    EXPECT_EQ(s(stored->custom), std::string(31, ' '));
    EXPECT_EQ(s(stored->area[7]), std::string(static_cast<size_t>(ce::CfaderAreas::layers[7]), '+'));
    EXPECT_EQ(s(stored->area[0]), std::string(static_cast<size_t>(ce::CfaderAreas::layers[0]), ' '));
    // The old data numbers do not match the new places one to one. Numbers 2, 5 and 8 together
    // give places 2, 4 and 13 of contents and all four main sends, but no bus send.
    EXPECT_EQ(s(stored->contents), " + +        +  ");
    EXPECT_EQ(s(stored->mainsend), "++++");
    EXPECT_EQ(s(stored->bussend), std::string(24, ' '));
}

// The custom controls come back layer by layer as the scope names them, the selected layer with
// any numbered layer; the DAW emulation comes back with the preferences.
TEST_F(SnapshotRecall, CustomControlsAndTheDawEmulationFollowTheScope)
{
    ce::CuserControls* user = CCE->user;
    // The first argument is the layer and matches the place in the custom scope string, counted
    // from 0: layer 7 answers to the eighth character and layer 0 to the first. The file stores
    // layer 7 under the key "2".
    ce::CuserControlElement* enc = user->element(7, 1, 0);
    ce::CuserControlElement* gpio = user->element(0, 0, 1);
    const auto set = [&](int encMode, int ch, int cc, int val, int gpioMode, int sel, int emul, int preset)
    {
        // The mode goes first because the slots take their meaning from it: under mode 10 the
        // second slot is named "cc", under mode 1 it is "n/a".
        enc->mode->setPos(encMode);
        enc->slot[0]->setPos(ch);
        enc->slot[1]->setPos(cc);
        enc->slot[2]->setPos(val);
        enc->name->setString(encMode == 10 ? "FILE" : "NOW");
        gpio->mode->setPos(gpioMode);
        user->sel->setPos(sel);
        CCE->daw->emul->setPos(emul);
        CCE->daw->preset->setPos(preset);
    };
    set(10, 2, 20, 5, 13, 4, 1, 3);
    gpio->slot[0]->setPos(13);
    gpio->slot[1]->setPos(6);
    LibJson doc = snapshotOf();
    // This makes sure that the element set above is the one found under these keys, so the later
    // checks look at the right control.
    ASSERT_EQ(doc["ce_data"]["user"]["2"]["2"]["enc"]["mode"], "MIDICC");
    set(1, 9, 0, 0, 0, 9, 0, 0);

    struct Case
    {
        const char* custom;
        const char* setup;
        bool encoder, gpioButton, daw;
    };
    // The eighth custom place brings back the encoder and the selected layer. The first place
    // brings back the GPIO button alone, and the third setup place brings back the DAW emulation.
    static const Case cases[] = {
        {"", "", false, false, false},
        {"       +", "", true, false, false},
        {"+", "  +", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.custom + "' '" + c.setup + "'");
        set(1, 9, 0, 0, 0, 9, 0, 0);
        auto scope = emptyScope();
        scope->custom->setString(c.custom, -1, true, 0, false);
        scope->setup->setString(c.setup, -1, true, 0, false);
        EXPECT_TRUE(
            LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
        EXPECT_EQ(enc->mode->getPos(), c.encoder ? 10 : 1);
        EXPECT_EQ(enc->slot[0]->getPos(), c.encoder ? 2 : 9);
        EXPECT_EQ(std::string(enc->slot[1]->name), c.encoder ? "cc" : "n/a");
        EXPECT_EQ(enc->slot[1]->getPos(), c.encoder ? 20 : 0);
        EXPECT_EQ(enc->slot[2]->getPos(), c.encoder ? 5 : 0);
        EXPECT_EQ(enc->name->textCopy(), c.encoder ? "FILE" : "NOW");
        // The selected layer is one of the numbered layers, so it comes with them.
        EXPECT_EQ(user->sel->getPos(), c.encoder ? 4 : 9);
        EXPECT_EQ(gpio->mode->getPos(), c.gpioButton ? 13 : 0);
        EXPECT_EQ(gpio->slot[1]->getPos(), c.gpioButton ? 6 : 0);
        EXPECT_EQ(CCE->daw->emul->getPos(), c.daw ? 1 : 0);
        EXPECT_EQ(CCE->daw->preset->getPos(), c.daw ? 3 : 0);
    }
}

TEST_F(SnapshotRecall, VersionOneIsRefusedScopedButRestored)
{
    ncl::Cpar* fdr = parAt(AE, "ch.2.fdr");
    fdr->set(-5.0f);
    LibJson doc = snapshotOf();
    doc["type"] = "snapshot.1";
    fdr->set(-40.0f);
    auto stored = emptyScope();
    // The refused load gets its own copy, because the same document is needed unchanged for the
    // restore further down.
    LibJson scoped = doc;
    EXPECT_FALSE(
        LibAction::load_snapshot(scoped, nullptr, stored.get(), LibAction::LOAD_SCOPED, false, false));
    // The refusal must come before anything is applied, so the fader is still where it was moved.
    EXPECT_FLOAT_EQ(fdr->value, -40.0f);
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "SNAPSHOT ERROR");
    EXPECT_EQ(ui.alerts[0].line2, "FILE TOO OLD");
    EXPECT_EQ(ui.alerts[0].line3, "PLEASE USE RESTORE TO LOAD");
    EXPECT_TRUE(ui.alerts[0].shown);
    // The receiver was filled before the refusal.
    EXPECT_EQ(std::string(stored->ch->getString(false)), std::string(40, '+'));
    EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    EXPECT_FLOAT_EQ(fdr->value, -5.0f);
}

TEST_F(SnapshotRecall, GlobalsOnlyWithTheGlobalsModesAndAudioSetup)
{
    ncl::Cpar* startmute = parAt(AE->globals, "startmute");
    ASSERT_NE(startmute, nullptr);
    struct Case
    {
        LibAction::Loadopt opt;
        const char* setup;
        // Globals need both a mode that includes them and a '+' at the second setup place, so "+
        // +" leaves them alone. A restore applies them although its scope text is empty.
        bool applied;
    } cases[] = {{LibAction::LOAD_SCOPED, "+++", false},
                 {LibAction::LOAD_SCOPED_GLOBALS, "+++", true},
                 {LibAction::LOAD_SCOPED_GLOBALS, "+ +", false},
                 {LibAction::LOAD_SCOPED_GLOBALS_NOSAFES, " + ", true},
                 {LibAction::LOAD_RESTORE, "", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.opt) + c.setup);
        startmute->setInt(1);
        LibJson doc = snapshotOf();
        startmute->setInt(0);
        auto scope = emptyScope();
        scope->setup->setString(c.setup, -1, true, 0, false);
        EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, c.opt, false, false));
        EXPECT_EQ(startmute->getPos(), c.applied ? 1 : 0);
    }
}

// The audio setup brings back the configuration and the cards, the source and output scopes the
// router's inputs and outputs; each only when selected and, unless the mode ignores them, not safe.
TEST_F(SnapshotRecall, AudioSetupAndRoutingScopesRecallConfigurationCardsAndIo)
{
    // The return type is a plain value, so the selected part is copied out before the temporary
    // document it belongs to is destroyed.
    auto part = [](const char* name) { return withoutRtaSource(snapshotOf()["ae_data"])[name]; };
    const struct Case
    {
        const char* what;
        LibAction::Loadopt opt;
        const char* setup;
        char routing;
        const char* safeSetup;
        char safeRouting;
        bool config, io;
    } cases[] = {
        {"all selected", LibAction::LOAD_SCOPED, " +", '+', "", ' ', true, true},
        {"surface setup only", LibAction::LOAD_SCOPED, "+ ", ' ', "", ' ', false, false},
        {"routing only", LibAction::LOAD_SCOPED, "", '+', "", ' ', false, true},
        {"all safe", LibAction::LOAD_SCOPED, " +", '+', " +", '+', false, false},
        {"safes ignored", LibAction::LOAD_SCOPED_NOSAFES, " +", '+', " +", '+', true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each pass takes its own starting state, since the pass before may have left the changed
        // values in place.
        const LibJson before = snapshotOf();
        changeEverything(AE->seek("cfg"));
        changeEverything(AE->seek("cards"));
        changeEverything(AE->seek("io"));
        const LibJson cfg = part("cfg"), cards = part("cards"), io = part("io");
        // All three areas have to differ from the start, or the rows that expect no recall would
        // prove nothing.
        ASSERT_NE(cfg, withoutRtaSource(before["ae_data"])["cfg"]);
        ASSERT_NE(cards, before["ae_data"]["cards"]);
        ASSERT_NE(io, before["ae_data"]["io"]);

        auto scope = emptyScope();
        scope->setup->setString(c.setup, -1, true, 0, false);
        CCE->safes->setup->setString(c.safeSetup, -1, true, 0, false);
        for (int g = 0; g < ce::Cscopes::numSources; g++)
        {
            // One length of 64 is used for every group. It is longer than the 24, 8 and 48 places
            // seen for source groups elsewhere in these tests, so no input is left out.
            setAll(scope->source[g], 64, c.routing);
            setAll(CCE->safes->source[g], 64, c.safeRouting);
        }
        for (int g = 0; g < ce::Cscopes::numOutputs; g++)
        {
            setAll(scope->output[g], 64, c.routing);
            setAll(CCE->safes->output[g], 64, c.safeRouting);
        }
        LibJson doc = before;
        EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, c.opt, false, false));
        EXPECT_TRUE(part("cfg") == (c.config ? withoutRtaSource(before["ae_data"])["cfg"] : cfg));
        EXPECT_TRUE(part("cards") == (c.config ? before["ae_data"]["cards"] : cards));
        // The router's switches outside the sources and outputs are left to a restore.
        for (const char* side : {"in", "out"})
            EXPECT_TRUE(part("io")[side] == (c.io ? before["ae_data"]["io"][side] : io[side])) << side;
    }
    CCE->safes->setup->setString("", -1, true, 0, false);
    // SetUp empties the setup safe but not these strings, so they are put back to empty here.
    for (int g = 0; g < ce::Cscopes::numSources; g++) setAll(CCE->safes->source[g], 0, ' ');
    for (int g = 0; g < ce::Cscopes::numOutputs; g++) setAll(CCE->safes->output[g], 0, ' ');
}

TEST_F(SnapshotRecall, SurfaceSetupChangesBothControlEngines)
{
    LibJson doc = snapshotOf();
    changeEverything(CE->cfg);
    changeEverything(CCE->cfg);
    auto scope = emptyScope();
    scope->setup->setString("+", -1, true, 0, false);
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
    // The document holds CCE's configuration alone, yet both engines must end up with it. Passing
    // a null name writes the node's contents straight into the document, without a key around
    // them.
    LibJson ce, cce;
    CE->cfg->jsonobject(ce, nullptr, false);
    CCE->cfg->jsonobject(cce, nullptr, false);
    EXPECT_EQ(cce, doc["ce_data"]["cfg"]);
    EXPECT_EQ(ce, doc["ce_data"]["cfg"]);
}

TEST_F(SnapshotRecall, DcaAndMuteGroupFieldsByContent)
{
    // The arrays count from 0 and the file from 1, so dcas[3] is the group stored under "4" whose
    // name is spoiled below.
    ae::Cgroup* dca = AE->dcas[3];
    ae::Cgroup* grp = AE->mgrps[1];
    dca->namePar->setString("KEEP", -1, true, 0, false);
    dca->fdr->set(-3.0f);
    grp->namePar->setString("GRP", -1, true, 0, false);
    grp->mute->setInt(1);
    LibJson doc = snapshotOf();
    dca->namePar->setString("OTHER", -1, true, 0, false);
    dca->fdr->set(-20.0f);
    grp->namePar->setString("X", -1, true, 0, false);
    grp->mute->setInt(0);
    doc["ae_data"]["dca"]["4"]["name"] = 42; // a name of the wrong kind is left out
    auto scope = emptyScope();
    setAll(scope->dca, 16, '+');
    setAll(scope->mute, 8, '+');
    scope->contents->setString("          +  +", -1, true, 0, false); // CUST, FDR
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
    // The bad name is dropped by itself: the current name stays while the fader of the same group
    // still returns to -3.
    EXPECT_EQ(std::string(dca->namePar->getString(false)), "OTHER");
    EXPECT_FLOAT_EQ(dca->fdr->value, -3.0f);
    EXPECT_EQ(std::string(grp->namePar->getString(false)), "GRP");
    // The file has this group muted, but contents names only CUST and FDR, so the mute stays off.
    EXPECT_EQ(grp->mute->getPos(), 0);
}

TEST_F(SnapshotRecall, FaderLayersAndTheirSelection)
{
    ce::CfaderArea* vedit = CCE->faderareas[ce::CfaderAreas::veditArea];
    ASSERT_NE(vedit, nullptr);
    vedit->layer(1)->name->setString("FIRST", -1, true, 0, false);
    vedit->layer(2)->name->setString("SECOND", -1, true, 0, false);
    vedit->sel->set(3.0f);
    LibJson doc = snapshotOf();
    vedit->layer(1)->name->setString("a", -1, true, 0, false);
    vedit->layer(2)->name->setString("b", -1, true, 0, false);
    vedit->sel->set(1.0f);
    auto scope = emptyScope();
    // Each place stands for one layer, and the third one is layer(2). Layer 1 therefore keeps "a".
    scope->area[ce::CfaderAreas::veditArea]->setString("  +", -1, true, 0, false);
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
    EXPECT_EQ(std::string(vedit->layer(1)->name->getString(false)), "a");
    EXPECT_EQ(std::string(vedit->layer(2)->name->getString(false)), "SECOND");
    // The selection has no flag of its own. It comes back as soon as a layer of the area is
    // recalled.
    EXPECT_FLOAT_EQ(vedit->sel->value, 3.0f);
}

TEST_F(SnapshotRecall, RoutingFileTouchesNoStripAndSelectsNoGroupByDefault)
{
    ncl::Cpar* fdr = parAt(AE, "aux.1.fdr");
    fdr->set(-12.0f);
    const LibJson changed = snapshotOf();
    // The file carries an aux fader next to its routing data. For a routing load, asked for by the
    // last argument, that fader must have no effect.
    LibJson doc = {{"type", "snapshot.11"},
                   {"routing_data", {{"in", LibJson::object()}}},
                   {"ae_data", {{"aux", {{"1", {{"fdr", 0}}}}}}}};
    auto stored = emptyScope();
    EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, stored.get(), LibAction::LOAD_SCOPED, false, true));
    // The load rewrites the document: the routing data moves to "io" and replaces the audio data
    // that was there, so the aux fader is gone before anything is applied.
    EXPECT_EQ(doc["ae_data"], LibJson({{"io", {{"in", LibJson::object()}}}}));
    // Strip scopes default to blank for a routing file, unlike a snapshot, where a missing scope
    // selects everything.
    EXPECT_EQ(std::string(stored->aux->getString(false)), std::string(8, ' '));
    EXPECT_EQ(snapshotOf()["ae_data"], changed["ae_data"]);
}

TEST_F(SnapshotRecall, OldRoutingScopesSelectGroupsByOne)
{
    // The text has one character for each source group. The first and fourth are '1' and select
    // their whole group, the second is '0' and does not, and the fifth group lies past the end of
    // the text and stays blank.
    LibJson doc = {{"type", "snapshot.5"}, {"routing_data", LibJson::object()}, {"scopes", {{"in", "1021"}}}};
    auto stored = emptyScope();
    EXPECT_TRUE(
        LibAction::load_snapshot(doc, nullptr, stored.get(), LibAction::LOAD_SCOPES_ONLY, false, true));
    EXPECT_EQ(std::string(stored->source[0]->getString(false)), std::string(24, '+'));
    EXPECT_EQ(std::string(stored->source[1]->getString(false)), std::string(8, ' '));
    EXPECT_EQ(std::string(stored->source[3]->getString(false)), std::string(48, '+'));
    EXPECT_EQ(std::string(stored->source[4]->getString(false)), std::string(48, ' '));
    // Without an "out" text every output group is selected.
    EXPECT_EQ(std::string(stored->output[10]->getString(false)), "++");
    EXPECT_EQ(std::string(stored->ch->getString(false)), std::string(40, ' '));
}

TEST_F(SnapshotRecall, OldFileResetsParametersItCannotHold)
{
    ncl::Cpar* tapwid = parAt(AE, "ch.7.tapwid");
    ncl::Cpar* clink = parAt(AE, "ch.7.clink");
    ASSERT_NE(tapwid, nullptr);
    ASSERT_NE(clink, nullptr);
    LibJson doc = {{"type", "snapshot.4"}, {"ae_data", LibJson::object()}};
    tapwid->set(50.0f);
    clink->setInt(1);
    // The same empty data marked as version 11 serves as the control: nothing may change. Under
    // version 4 both parameters go to fixed values, 100 and 0.
    LibJson v11 = doc;
    v11["type"] = "snapshot.11";
    EXPECT_TRUE(LibAction::load_snapshot(v11, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    EXPECT_FLOAT_EQ(tapwid->value, 50.0f);
    EXPECT_EQ(clink->getPos(), 1);
    EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    EXPECT_FLOAT_EQ(tapwid->value, 100.0f);
    EXPECT_EQ(clink->getPos(), 0);
    // A value the file holds wins over the reset.
    clink->setInt(1);
    // Here the old file does hold the link, and the result is 1 and not the reset value.
    LibJson held = {{"type", "snapshot.4"}, {"ae_data", {{"ch", {{"7", {{"clink", true}}}}}}}};
    EXPECT_TRUE(LibAction::load_snapshot(held, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    EXPECT_EQ(clink->getPos(), 1);
}

TEST_F(SnapshotRecall, StripRulesApplyToRecalledStrips)
{
    ncl::Cpar* clink = parAt(AE, "ch.9.clink");
    ncl::Cpar* clink10 = parAt(AE, "ch.10.clink");
    clink->setInt(1);
    clink10->setInt(1);
    LibJson doc = {{"type", "snapshot.4"}, {"ae_data", {{"ch", {{"9", {{"fdr", -10}}}}}}}};
    auto scope = emptyScope();
    scope->ch->setString("        +", -1, true, 0, false);
    scope->contents->setString("             +", -1, true, 0, false);
    EXPECT_TRUE(LibAction::load_snapshot(doc, scope.get(), nullptr, LibAction::LOAD_SCOPED, false, false));
    // The reset applies to each recalled strip even though contents names only the fader. Channel
    // 10 is outside the scope and keeps its link.
    EXPECT_EQ(clink->getPos(), 0);
    EXPECT_EQ(clink10->getPos(), 1);
    EXPECT_FLOAT_EQ(value("ch.9.fdr"), -10.0f);
}

TEST_F(SnapshotRecall, PathOverloadReportsMissingAndInvalidFiles)
{
    EXPECT_FALSE(
        LibAction::load_snapshot("missing.snap", nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    EXPECT_FALSE(LibAction::load_snapshot(nullptr, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
    // A missing file and a null name both fail without an alert. Telling the user about them is
    // left to the caller.
    EXPECT_TRUE(ui.alerts.empty());
    lib.file("bad.snap").replaceWithText("{\"type\":\"snapshot.11\",");
    EXPECT_FALSE(
        LibAction::load_snapshot("bad.snap", nullptr, nullptr, LibAction::LOAD_RESTORE, true, false));
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "SNAPSHOT LOAD ERROR");
    // The fifth argument is true here, and the alert is recorded without being shown.
    EXPECT_FALSE(ui.alerts[0].shown);
}

TEST_F(SnapshotRecall, HostileDocumentsApplyNothingOutsideTheirPlace)
{
    ncl::Cpar* fdr2 = parAt(AE, "ch.2.fdr");
    ncl::Cpar* fdr3 = parAt(AE, "ch.3.fdr");
    // The first text hides path-like keys inside channel 1 that would lead to channels 2 and 3 and
    // to the safes if they were followed. The second and third put numbers, texts and arrays where
    // objects belong, and the last two are no objects at all.
    const char* hostile[] = {
        R"({"type": "snapshot.11", "ae_data": {"ch": {"1": {"..": {"ch": {"2": {"fdr": 10}}}, "/ch.3.fdr": 10, "$ctl": {"safes": {"ch": "+"}}}}}})",
        R"({"type": "snapshot.11", "ae_data": {"ch": {"1": "fdr=10"}, "fx": 3, "dca": [1, 2], "mgrp": {"1": 5}}, "ce_data": "x"})",
        R"({"type": "snapshot.2", "ae_data": {"bus": {"1": {"send": {"1": [1]}}}, "main": 7}, "scopes": {"ch": 5}})",
        R"([1, 2, 3])",
        R"(null)",
    };
    for (const char* text : hostile)
        for (auto opt : {LibAction::LOAD_SCOPED, LibAction::LOAD_RESTORE})
        {
            SCOPED_TRACE(text);
            CnsCapture capture;
            fdr2->set(-20.0f);
            fdr3->set(-20.0f);
            // The text is parsed again for each mode, since a load may alter the document it is
            // given.
            LibJson h = LibJson::parse(text);
            auto stored = emptyScope();
            // The result is not checked, because what matters is that neither the other channels
            // nor the safes are touched.
            LibAction::load_snapshot(h, nullptr, stored.get(), opt, true, false);
            EXPECT_FLOAT_EQ(fdr2->value, -20.0f);
            EXPECT_FLOAT_EQ(fdr3->value, -20.0f);
            EXPECT_EQ(std::string(CCE->safes->ch->getString(false)), "");
        }
}

TEST_F(SnapshotRecall, DialogLoadRestoresTheChosenFileAndNamesIt)
{
    ncl::Cpar* fdr = parAt(AE, "ch.1.fdr");
    fdr->set(-7.0f);
    LibJson doc = snapshotOf();
    const juce::File f = lib.file("Evening.snap");
    f.replaceWithText(juce::String(doc.dump()));
    fdr->set(-50.0f);
    CCE->lib->active->setString("old", -1, true, 0, false);

    // The chosen name has no extension while the file on disk does, so the load has to add ".snap"
    // itself. The active name is then expected without it.
    ui.answer = lib.file("Evening");
    LibAction::loadSnapshot(false);
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].title, "Please select Snapshot file...");
    EXPECT_EQ(ui.requests[0].pattern.wildcards(), "*.snap");
    EXPECT_FALSE(ui.requests[0].save);
    EXPECT_FLOAT_EQ(fdr->value, -7.0f);
    EXPECT_EQ(std::string(CE->lib->active->getString(false)), "Evening");
    // The name on CCE was set to "old" before and must be empty after a successful load.
    EXPECT_EQ(std::string(CCE->lib->active->getString(false)), "");

    ui.answer = lib.file("Nowhere.snap");
    LibAction::loadSnapshot(false);
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"Failed to open Snapshot file...|This wasn't a valid file..."}));

    // A file that is no snapshot is told in the box, by its name, and restores nothing.
    for (const char* text : {"{", R"({"type":"fxpreset.11","fx_data":{}})"})
    {
        SCOPED_TRACE(text);
        CnsCapture capture;
        ui.alerts.clear();
        lib.file("Broken.snap").replaceWithText(text);
        ui.answer = lib.file("Broken.snap");
        // The fader is moved off the saved value each time, so a restore by mistake would show up
        // as -7.
        fdr->set(-50.0f);
        LibAction::loadSnapshot(false);
        EXPECT_EQ(capture.text(), "LIB: Error parsing the file\n");
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].type, UserUi::ERROR);
        EXPECT_EQ(ui.alerts[0].line1 + " / " + ui.alerts[0].line2 + " / " + ui.alerts[0].line3,
                  "SNAPSHOT LOAD ERROR / INVALID FILE / Broken.snap");
        EXPECT_TRUE(ui.alerts[0].shown);
        EXPECT_EQ(std::string(CE->lib->active->getString(false)), "Evening");
        EXPECT_FLOAT_EQ(fdr->value, -50.0f);
    }

    // An empty file stands for a closed dialog without a choice, and nothing may be loaded.
    ui.answer = juce::File();
    fdr->set(-50.0f);
    LibAction::loadSnapshot(false);
    EXPECT_FLOAT_EQ(fdr->value, -50.0f);
}

// A recall brings back the tool type with its slots' values, each delay in its own unit's range
// (beyond the range of the unit it replaces) and the USB channels of the USB configuration.
TEST_F(SnapshotRecall, ToolSlotsDelayUnitsAndUsbChannelsComeBackWhole)
{
    // The USB flags follow their configuration on the update thread.
    AE->start();
    // The tree has to come to rest first, or updates still pending from the start could alter the
    // values set below.
    ASSERT_TRUE(vexotest::settleTree(AE));
    ae::Cchfilter* flt = AE->strips[0]->flt;
    ae::Cchinput* in = AE->strips[1]->in;
    ae::Coutdly* out = AE->strips[48]->dly;
    struct Case
    {
        const char* tool;
        float first;
        float second; // NAN: unused
        const char* inMode;
        float inDelay;
        const char* outMode;
        float outDelay;
        int usb;
        int usbChannels;
    };
    // Each delay is given in its own unit, and together the rows use all four units on both
    // delays. NAN marks a tool with a single slot in use.
    const Case cases[] = {
        {"TILT", -4.5f, NAN, "FT", 400.0f, "SMP", 300.0f, 1, 8},
        {"MAX", 30.0f, 70.0f, "SMP", 450.0f, "MS", 420.5f, 3, 32},
        {"AP1", 250.0f, NAN, "MS", 250.5f, "FT", 480.0f, 0, 2},
        {"AP2", 4000.0f, 4.5f, "M", 149.9f, "M", 0.1f, 2, 16},
    };
    const auto usbSources = []
    {
        int n = 0;
        // Counts the available sources among the 48 ids from 209 to 256. The configuration decides
        // how many there are, for instance 8 for setting 1 and 32 for setting 3.
        for (int id = 209; id < 257; id++) n += AE->io->source(id)->available ? 1 : 0;
        return n;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        // Type and unit must be set before their values, because the slots and the delay ranges
        // follow from them.
        flt->mdl->setString(c.tool);
        flt->slot[0]->set(c.first);
        if (!std::isnan(c.second)) flt->slot[1]->set(c.second);
        in->dlymode->setString(c.inMode);
        in->dly->set(c.inDelay);
        out->mode->setString(c.outMode);
        out->dly->set(c.outDelay);
        AE->globals->usbacfg->setPos(c.usb);
        // The values on their parameters' steps.
        const float first = flt->slot[0]->value.load();
        const float second = flt->slot[1]->value.load();
        const float inDelay = in->dly->value.load();
        const float outDelay = out->dly->value.load();
        EXPECT_NEAR(inDelay, c.inDelay, 1e-3f);
        EXPECT_NEAR(outDelay, c.outDelay, 1e-3f);
        LibJson doc = snapshotOf();

        // Elsewhere: another tool type, the other units, the most USB channels.
        flt->mdl->setString(std::string(c.tool) == "MAX" ? "AP1" : "MAX");
        in->dlymode->setString(std::string(c.inMode) == "M" ? "SMP" : "M");
        out->mode->setString(std::string(c.outMode) == "M" ? "SMP" : "M");
        AE->globals->usbacfg->setPos(4);
        AE->wait_idle();

        EXPECT_TRUE(LibAction::load_snapshot(doc, nullptr, nullptr, LibAction::LOAD_RESTORE, false, false));
        // The USB flags are updated on another thread, so counting them before it is idle could
        // give the old number.
        AE->wait_idle();
        EXPECT_STREQ(flt->mdl->getString(false), c.tool);
        EXPECT_FLOAT_EQ(flt->slot[0]->value.load(), first);
        // A tool with one slot must have the second one disabled after the recall, so there is no
        // value to compare.
        if (std::isnan(c.second))
            EXPECT_FALSE(flt->slot[1]->isEnabled());
        else
            EXPECT_FLOAT_EQ(flt->slot[1]->value.load(), second);
        EXPECT_FLOAT_EQ(in->dly->value.load(), inDelay);
        EXPECT_FLOAT_EQ(out->dly->value.load(), outDelay);
        EXPECT_EQ(usbSources(), c.usbChannels);
    }
}

} // namespace
