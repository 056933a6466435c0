/*
 * Checks the fader areas of the two control engines, CE and CCE: how areas, layers and slots are
 * built, which defaults they hold and how they react to writes. The FaderAreas tests work on a
 * plain ScopedEngine and read results straight after a write. The MidiFaders and Spill fixtures
 * pass true to it, so their tests write a selector, call wait_idle() to let the follow-up work
 * finish, and then read the outcome. Accessors such as layer() and fader() count from zero, while
 * find(), seek() paths and index count from one, so the same slot appears under two numbers.
 */
#include "model/ae_instance.h"

#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_midi_control.h"
#include "model/fx/ae_fx.h"
#include "model/recording_driver.h"

#include "core/ncl_par.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using ce::Cfader;
using ce::CfaderArea;
using ce::CfaderAreas;
using ce::CfaderLayer;
using vexotest::ScopedEngine;

// Looks the type's position up in the string table and returns a std::string, so that comparisons
// are made on the text and not on pointers.
std::string typeOf(const Cfader* f)
{
    return Cfader::typestrings[f->type->getPos()];
}

// Gives the lowest and highest value, both inclusive. steps() counts the values, hence the minus
// one: a minimum of 1 with 22 steps gives {1, 22}.
std::pair<int, int> rangeOf(const ncl::Cpar* p)
{
    const int min = static_cast<int>(p->minValue());
    return {min, min + p->steps() - 1};
}

// One expected slot. layer and slot count from zero, and i is the position of the slot's i
// selector, which starts at 0 as well, so position and value agree there.
struct Slot
{
    int layer;
    int slot;
    const char* type;
    int i;
};

// Goes through area->layer(), which also reaches placeholder layers that find() does not return. A
// mismatch does not stop the loop, so one run reports every wrong slot, each with its place in the
// trace.
void expectSlots(const CfaderArea* area, const std::vector<Slot>& slots)
{
    for (const Slot& s : slots)
    {
        SCOPED_TRACE(testing::Message()
                     << "area " << area->area << " layer " << s.layer << " slot " << s.slot);
        const Cfader* f = area->layer(s.layer)->fader(s.slot);
        EXPECT_EQ(typeOf(f), s.type);
        EXPECT_EQ(f->i->getPos(), s.i);
    }
}

TEST(FaderAreas, BuildsEveryAreaWithItsLayersInBothEngines)
{
    // What differs between the areas. The upper end of ofs is faders minus physical, so the last
    // page still fills the strips: 40 - 4 = 36 for RACK. Placeholders have 8 slots, giving 8 - 4 =
    // 4 with four strips and 0 with eight or more.
    struct Area
    {
        const char* name;
        const char* longName;
        int layers;
        int faders;
        int physical;
        std::pair<int, int> ofs;
        std::pair<int, int> placeholderOfs;
    };
    const Area areas[8] = {
        {"L", "LEFT", 7, 24, 12, {0, 12}, {0, 0}},    {"C", "CENTER", 6, 16, 8, {0, 8}, {0, 0}},
        {"R", "RIGHT", 7, 16, 4, {0, 12}, {0, 4}},    {"CMPCT", "COMPACT", 9, 24, 12, {0, 12}, {0, 0}},
        {"RCK", "RACK", 5, 40, 4, {0, 36}, {0, 4}},   {"EXT", "EXTERN", 8, 16, 8, {0, 8}, {0, 0}},
        {"VRT", "VIRTUAL", 8, 16, 8, {0, 8}, {0, 0}}, {"VEDIT", "VEXOEDIT", 11, 96, 12, {0, 84}, {0, 0}},
    };
    ScopedEngine engine;
    ncl::Cnode* layerNodes[2] = {CE->seek("layer"), CCE->seek("layer")};
    for (int e = 0; e < 2; ++e)
    {
        CcontrolEngine* cce = e == 0 ? CE : CCE;
        ASSERT_NE(layerNodes[e], nullptr);
        for (int a = 0; a < 8; ++a)
        {
            SCOPED_TRACE(testing::Message() << "engine " << e << " area " << a);
            const Area& want = areas[a];
            CfaderArea* area = cce->faderareas[a];
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(layerNodes[e]->find(want.name), area);
            EXPECT_STREQ(CfaderAreas::areaidxstrings[a], want.name);
            // The table holds the eight short names first and the eight long names after them,
            // hence the shift by 8.
            EXPECT_STREQ(CfaderAreas::areaidxstrings[8 + a], want.longName);
            EXPECT_EQ(CfaderAreas::layers[a], want.layers);
            EXPECT_EQ(area->physical, want.physical);
            EXPECT_EQ(area->find("$daw"), nullptr);
            // The values run from 1 to 22, but positions start at 0, so position 21 selects the
            // last layer, the spill layer.
            EXPECT_EQ(rangeOf(area->sel), std::make_pair(1, 22));
            EXPECT_EQ(area->sel->getUpdateCode(), 8u);
            EXPECT_EQ(rangeOf(area->spidx), std::make_pair(0, 64));
            EXPECT_EQ(area->spidx->getUpdateCode(), 0x10u);
            // An area has 22 layers whatever its type: the real ones first, then placeholders up
            // to index 20, and the spill layer at index 21.
            for (int k = 0; k < 22; ++k)
            {
                SCOPED_TRACE(testing::Message() << "layer " << k);
                CfaderLayer* layer = area->layer(k);
                EXPECT_EQ(layer->index, k + 1);
                // The spill layer's label is compared with a fixed text, because it does not come
                // from the layer's own name parameter.
                const char* name = k == 21 ? "SPILL" : layer->name->getString(false);
                EXPECT_STREQ(area->layernames[k], name);
                const bool real = k < want.layers;
                // Real layers hang in the tree and have the area as parent. Placeholders and the
                // spill layer can be reached through layer(k) alone, so text paths cannot address
                // them.
                EXPECT_EQ(area->find(k + 1), real ? layer : nullptr);
                EXPECT_EQ(layer->parent, real ? area : nullptr);
                // Placeholders are read-only in name and type. The spill layer is outside the tree
                // too but must stay writable, since spilling refills its slots.
                EXPECT_EQ(layer->name->isRO(), !real && k != 21);
                EXPECT_EQ(layer->fader(0)->type->isRO(), !real && k != 21);
                EXPECT_FALSE(layer->fader(0)->value->isRO());
                if (k == 21)
                {
                    EXPECT_EQ(layer->count, 92);
                    // The offset stops where the last strip shows the last of the 92 slots: with
                    // 12 strips the range is 0 to 80.
                    EXPECT_EQ(rangeOf(layer->ofs), std::make_pair(0, 92 - want.physical));
                }
                else if (!real)
                {
                    EXPECT_EQ(layer->count, 8);
                    EXPECT_EQ(rangeOf(layer->ofs), want.placeholderOfs);
                }
                else if (a == 2 && k == 2)
                {
                    // The third layer of RIGHT is the exception to the area's 16 faders: it has
                    // 40, so its offset reaches 40 - 4 = 36.
                    EXPECT_EQ(layer->count, 40);
                    EXPECT_EQ(rangeOf(layer->ofs), std::make_pair(0, 36));
                }
                else
                {
                    EXPECT_EQ(layer->count, want.faders);
                    EXPECT_EQ(rangeOf(layer->ofs), want.ofs);
                }
            }
        }
    }
}

TEST(FaderAreas, FaderSlotsCarryTheirSelectors)
{
    ScopedEngine engine;
    CfaderLayer* layer = CCE->faderareas[1]->layer(3);
    Cfader* f = layer->fader(5);
    EXPECT_EQ(layer->find(6), f);
    EXPECT_EQ(f->find("type"), f->type);
    EXPECT_EQ(f->type->steps(), 8);
    EXPECT_EQ(f->type->getUpdateCode(), 1u);
    EXPECT_EQ(rangeOf(f->i), std::make_pair(0, 127));
    // dst has values 1 to 28, so its position is one less than its value. Tests that use setInt()
    // and getPos() on it see that difference.
    EXPECT_EQ(rangeOf(f->dst), std::make_pair(1, 28));
    EXPECT_EQ(f->value->parent, f);
    EXPECT_EQ(f->value->index, 1);
    // The slot is not of type MIDI here, so its value parameter is a disabled stand-by called
    // "n/a".
    EXPECT_STREQ(f->value->name, "n/a");
    EXPECT_FALSE(f->value->isEnabled());
    EXPECT_EQ(layer->name->steps(), 10);
}

TEST(FaderAreas, TextCommandsNameTheFaderTypes)
{
    const char* const types[8] = {"OFF", "CH", "BUS", "DCA", "MIDI", "SEND", "FX", "SENDS"};
    ScopedEngine engine;
    // Path numbers count from one, so 10.5 is the slot at layer(9), fader(4).
    ncl::Cnode* node = CCE->seek("layer.VEDIT.10.5");
    ASSERT_EQ(node, CCE->faderareas[7]->layer(9)->fader(4));
    auto* f = static_cast<Cfader*>(node);
    // Counting down makes each command change the type and ends on OFF, which would otherwise be
    // tested on a slot that is already off.
    for (int t = 7; t >= 0; --t)
    {
        SCOPED_TRACE(types[t]);
        EXPECT_EQ(node->exec((std::string("type=") + types[t] + ",i=12,dst=3").c_str()), 0);
        EXPECT_EQ(f->type->getPos(), t);
        EXPECT_STREQ(f->type->getString(false), types[t]);
        EXPECT_EQ(f->i->getPos(), 12);
        // The command sets the value 3, and as the range begins at 1 this is position 2.
        EXPECT_EQ(f->dst->getPos(), 2);
        EXPECT_EQ(f->value->isEnabled(), t == Cfader::MIDI);
    }
}

TEST(FaderAreas, PlaceholdersOfTheConsoleSectionsHoldTheFixedLayers)
{
    const char* const names[12] = {" 1-8",    "9-16",     "17-24", "25-32", "33-40",   "AUX",
                                   "BUS 1-8", "BUS 9-16", "MAIN",  "MTX",   "DCA 1-8", "DCA 9-16"};
    // Numbers run on through a layer even where the type is OFF: layer 17 has buses 17 to 20 in
    // its first four slots, then OFF slots numbered 21 to 24.
    const std::vector<Slot> slots = {
        {9, 0, "CH", 1},    {9, 7, "CH", 8},    {13, 7, "CH", 40},  {14, 0, "CH", 41},  {14, 7, "CH", 48},
        {15, 0, "BUS", 1},  {16, 7, "BUS", 16}, {17, 0, "BUS", 17}, {17, 3, "BUS", 20}, {17, 4, "OFF", 21},
        {17, 7, "OFF", 24}, {18, 0, "BUS", 21}, {18, 7, "BUS", 28}, {19, 0, "DCA", 1},  {20, 7, "DCA", 16},
    };
    ScopedEngine engine;
    for (CcontrolEngine* cce : {CE, CCE})
    {
        for (int a = 0; a < 7; ++a)
        {
            SCOPED_TRACE(testing::Message() << "area " << a);
            CfaderArea* area = cce->faderareas[a];
            for (int k = 0; k < 12; ++k) EXPECT_STREQ(area->layernames[9 + k], names[k]);
            expectSlots(area, slots);
            // Placeholders below the fixed ones stay empty.
            for (int k = area->layerCount; k < 9; ++k)
            {
                EXPECT_STREQ(area->layernames[k], "");
                EXPECT_EQ(typeOf(area->layer(k)->fader(0)), "OFF");
            }
        }
        // The editor area has 11 real layers, which cover the first two fixed positions, and its
        // remaining placeholders are empty. The loop ends before 21 because that is the spill
        // layer.
        CfaderArea* vedit = cce->faderareas[7];
        for (int k = 11; k < 21; ++k)
        {
            EXPECT_STREQ(vedit->layernames[k], "");
            for (int j = 0; j < 8; ++j) EXPECT_EQ(typeOf(vedit->layer(k)->fader(j)), "OFF");
        }
    }
}

TEST(FaderAreas, PlaceholdersRefuseWritesWithoutForce)
{
    ScopedEngine engine;
    // Area 0 has seven real layers, so layer 9 is a placeholder. The writes below leave out the
    // force argument and must be dropped silently.
    CfaderLayer* layer = CCE->faderareas[0]->layer(9);
    layer->fader(0)->type->setPos(Cfader::BUS);
    layer->fader(0)->i->setInt(9);
    layer->name->setString("X");
    EXPECT_EQ(typeOf(layer->fader(0)), "CH");
    EXPECT_EQ(layer->fader(0)->i->getPos(), 1);
    EXPECT_STREQ(layer->name->getString(false), " 1-8");
}

// First, last and boundary slots of each default layer. Layer 8 joins three runs: channels in
// slots 0 to 47, buses in 48 to 75 and DCAs in 76 to 91. Its last four slots are OFF but go on
// counting from 17 to 20, whereas unused slots of the other layers hold 0.
const std::vector<Slot> veditDefaults = {
    {0, 0, "CH", 1},    {0, 15, "CH", 16},  {0, 16, "OFF", 0},  {1, 0, "CH", 17},   {2, 15, "CH", 48},
    {3, 0, "CH", 1},    {3, 39, "CH", 40},  {3, 40, "OFF", 0},  {4, 7, "CH", 48},   {4, 8, "OFF", 0},
    {5, 0, "BUS", 1},   {5, 15, "BUS", 16}, {6, 0, "BUS", 17},  {6, 11, "BUS", 28}, {6, 12, "OFF", 0},
    {7, 0, "DCA", 1},   {7, 15, "DCA", 16}, {7, 95, "OFF", 0},  {8, 0, "CH", 1},    {8, 47, "CH", 48},
    {8, 48, "BUS", 1},  {8, 75, "BUS", 28}, {8, 76, "DCA", 1},  {8, 91, "DCA", 16}, {8, 92, "OFF", 17},
    {8, 95, "OFF", 20}, {9, 0, "OFF", 0},   {10, 95, "OFF", 0},
};

TEST(FaderAreas, EditorAreaStartsWithItsDefaultLayers)
{
    const char* const names[11] = {"CH 1-16",  "CH 17-32", "CH 33-A8", "CH 1-40", "AUX",   "BUSES",
                                   "MAIN|MTX", "DCA",      "ALL",      "USER 1",  "USER 2"};
    ScopedEngine engine;
    for (CcontrolEngine* cce : {CE, CCE})
    {
        CfaderArea* vedit = cce->faderareas[7];
        for (int k = 0; k < 11; ++k) EXPECT_STREQ(vedit->layernames[k], names[k]);
        expectSlots(vedit, veditDefaults);
    }
}

TEST(FaderAreas, InitialisingAnEditorLayerRestoresItsDefault)
{
    ScopedEngine engine;
    CfaderArea* vedit = CCE->faderareas[7];
    for (int k = 0; k < 11; ++k)
    {
        SCOPED_TRACE(k);
        CfaderLayer* layer = vedit->layer(k);
        // Every field gets a value that differs from the default, so anything the initialisation
        // leaves alone shows up afterwards.
        layer->name->setString("MINE");
        for (int j = 0; j < layer->count; ++j)
        {
            layer->fader(j)->type->setPos(Cfader::MIDI);
            layer->fader(j)->i->setInt(99);
            layer->fader(j)->dst->setInt(5);
        }
        CCE->initVEditFaderLayer(k);
    }
    expectSlots(vedit, veditDefaults);
    // The user layers are cleared first, so their destinations go back as well.
    EXPECT_EQ(vedit->layer(9)->fader(3)->dst->getPos(), 0);
    // A layer with a default content is refilled without touching dst, so the value 5 written
    // above survives as position 4.
    EXPECT_EQ(vedit->layer(0)->fader(3)->dst->getPos(), 4);
    EXPECT_STREQ(vedit->layernames[9], "USER 1");
    EXPECT_STREQ(vedit->layernames[8], "ALL");
}

TEST(FaderAreas, ClearingAnEditorLayerZeroesItsSlots)
{
    ScopedEngine engine;
    CfaderArea* vedit = CCE->faderareas[7];
    // Slot 95 is the last one, so a clear that stopped early would leave this destination behind.
    vedit->layer(5)->fader(95)->dst->setInt(9);
    CCE->clearFaderLayer(5);
    for (int j = 0; j < 96; ++j)
    {
        const Cfader* f = vedit->layer(5)->fader(j);
        EXPECT_EQ(f->type->getPos(), 0);
        EXPECT_EQ(f->i->getPos(), 0);
        EXPECT_EQ(f->dst->getPos(), 0);
    }
    // Clearing empties the slots but leaves the layer's name as it was.
    EXPECT_STREQ(vedit->layernames[5], "BUSES");
}

TEST(FaderAreas, LayerNumbersOutsideTheEditorAreaChangeNothing)
{
    ScopedEngine engine;
    CfaderArea* vedit = CCE->faderareas[7];
    // Layer 11 is a read-only placeholder, so the write has to be forced. The mark would vanish if
    // the calls below reached that layer.
    vedit->layer(11)->fader(0)->type->setPos(Cfader::CH, true);
    // 11 is the first number after the real editor layers, 21 is the spill layer, and -1 and 1000
    // lie outside the 22 layers altogether.
    for (const int k : {11, 21, -1, 1000})
    {
        CCE->clearFaderLayer(k);
        CCE->initVEditFaderLayer(k);
    }
    EXPECT_EQ(typeOf(vedit->layer(11)->fader(0)), "CH");
    expectSlots(vedit, veditDefaults);
}

TEST(FaderAreas, RealAreasFollowTheConsoleModel)
{
    struct Case
    {
        int model;
        int areas[8];
    };
    // Model 0 stands last for two reasons: its row doubles as the expected start state through
    // cases[2], and returning to it after the others is a real change.
    const Case cases[] = {
        {1, {4, 5, 6, 6, 6, 6, 6, 6}},
        {2, {3, 5, 6, 6, 6, 6, 6, 6}},
        {0, {0, 1, 2, 6, 6, 6, 6, 6}},
    };
    ScopedEngine engine;
    for (CcontrolEngine* cce : {CE, CCE})
        for (int a = 0; a < 8; ++a) EXPECT_EQ(cce->realfaderareas[a]->area, cases[2].areas[a]);
    ASSERT_NE(CE->guiprefs, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        CE->guiprefs->vexoModel->setPos(c.model);
        // The model is read from CE's preferences but applied to CCE, and the mapping changes with
        // this call, so it has to follow the setPos() above.
        CCE->set_realfader_areas();
        for (int a = 0; a < 8; ++a) EXPECT_EQ(CCE->realfaderareas[a]->area, c.areas[a]);
    }
}

// The MIDI fader slots share the controller value with each other.
class MidiFaders : public testing::Test
{
protected:
    Cfader* slot(int area, int layer, int j) { return CCE->faderareas[area]->layer(layer)->fader(j); }

    // Channel is a position counting from zero. The type is set last, so that the slot already has
    // its channel and controller when it becomes a MIDI fader and looks for others on the same
    // pair.
    static void makeMidi(Cfader* f, int channel, int controller)
    {
        f->dst->setPos(channel);
        f->i->setInt(controller);
        f->type->setPos(Cfader::MIDI);
    }

    // Members are built in this order and destroyed in reverse, so the recording driver is in
    // place before the engine starts and outlives it.
    vexotest::ScopedRecordingDriver driver;
    ScopedEngine engine{true};
};

TEST_F(MidiFaders, TypeChoosesTheValueSlot)
{
    Cfader* f = slot(0, 0, 0);
    makeMidi(f, 2, 7);
    EXPECT_STREQ(f->value->name, "val");
    EXPECT_STREQ(f->value->longName, "CC VALUE");
    EXPECT_EQ(f->find(1), f->value);
    EXPECT_EQ(f->value->getUpdateCode(), 4u);
    EXPECT_EQ(rangeOf(f->value), std::make_pair(0, 127));
    f->type->setPos(Cfader::CH);
    EXPECT_STREQ(f->value->name, "n/a");
    // Once the type is no longer MIDI, the value parameter leaves the tree, though f->value still
    // points to the "n/a" one.
    EXPECT_EQ(f->find(1), nullptr);
}

TEST_F(MidiFaders, NewSlotTakesTheValueOfAnotherOnTheSameController)
{
    Cfader* a = slot(7, 9, 0);
    makeMidi(a, 2, 7);
    a->value->setPos(55);
    // The new value must be fully handled before another slot looks for it.
    engine->wait_idle();

    Cfader* b = slot(0, 1, 3);
    makeMidi(b, 2, 7);
    EXPECT_EQ(b->value->getPos(), 55);
    // The adopted value is also stored in lastCc. When no other slot is found, lastCc stays at -1,
    // as shown for the third slot.
    EXPECT_EQ(b->lastCc, 55);

    // Another channel finds nobody: the slot keeps what it had.
    Cfader* c = slot(1, 0, 0);
    makeMidi(c, 3, 7);
    EXPECT_EQ(c->value->getPos(), 0);
    EXPECT_EQ(c->lastCc, -1);
}

TEST_F(MidiFaders, ValueChangeReachesTheOtherSlotsOfTheController)
{
    Cfader* a = slot(7, 9, 0);
    Cfader* b = slot(2, 0, 1);
    Cfader* other = slot(2, 0, 2);
    makeMidi(a, 0, 20);
    makeMidi(b, 0, 20);
    // Same channel but the next controller, to show that both must match before a value is passed
    // on.
    makeMidi(other, 0, 21);
    engine->wait_idle();
    a->value->setPos(90);
    engine->wait_idle();
    EXPECT_EQ(b->value->getPos(), 90);
    EXPECT_EQ(a->lastCc, 90);
    EXPECT_EQ(other->value->getPos(), 0);
}

TEST_F(MidiFaders, ValueChangeIsSentOnceAndNotEchoedByTheMirrors)
{
    constexpr int enmidicc = 4;
    CE->midi->enable[enmidicc]->setPos(2);
    Cfader* a = slot(7, 0, 3);
    Cfader* b = slot(3, 2, 0);
    makeMidi(a, 1, 20);
    makeMidi(b, 1, 20);
    engine->wait_idle();
    // takeMidi() hands over what was recorded and empties the record, so messages from the setup
    // do not count below.
    driver->takeMidi();

    a->value->setPos(90);
    engine->wait_idle();
    // The lower three bytes are the MIDI message: B1 is a control change on channel position 1, 14
    // hex is controller 20 and 5A hex is 90. Comparing the whole vector also proves that the
    // mirror slot added no second message.
    EXPECT_EQ(driver->takeMidi(), std::vector<unsigned>{0x4BB1145Au});
    EXPECT_EQ(b->value->getPos(), 90);

    // Setting the same value again changes nothing, so nothing is sent.
    a->value->setPos(90);
    b->value->setPos(90);
    engine->wait_idle();
    EXPECT_TRUE(driver->takeMidi().empty());

    // A slot of the editor's own tree never sends.
    Cfader* own = CE->faderareas[7]->layer(0)->fader(0);
    makeMidi(own, 1, 21);
    own->value->setPos(5);
    engine->wait_idle();
    EXPECT_TRUE(driver->takeMidi().empty());
}

// Spill runs on the update thread of the started tree, so only the console's areas spill.
class Spill : public testing::Test
{
protected:
    CfaderArea* area() const { return CCE->faderareas[0]; }

    // Position 0 ends a spill. In the tests below, s selects DCA s - 1 (3 is dcas[2]), effect unit
    // s - 17 (21 is units[4]), send s - 33 (49 is send 16), or automix group s - 60 (61 is group
    // 1).
    void spill(int s)
    {
        area()->spidx->setPos(s);
        engine->wait_idle();
    }

    // The place in the vector is the spill slot; the layer and slot fields of the entries are not
    // read. A negative dst leaves destinations unchecked. The remaining slots up to 92 must be
    // OFF, and the area must show the spill layer, so this can be called only while a spill is
    // active.
    void expectSpill(const std::vector<Slot>& filled, int dst = -1)
    {
        for (size_t c = 0; c < filled.size(); ++c)
        {
            SCOPED_TRACE(c);
            const Cfader* f = area()->spillSlot(static_cast<int>(c));
            EXPECT_EQ(typeOf(f), filled[c].type);
            EXPECT_EQ(f->i->getPos(), filled[c].i);
            if (dst >= 0)
            {
                EXPECT_EQ(f->dst->getPos(), dst);
            }
        }
        for (int c = static_cast<int>(filled.size()); c < 92; ++c)
            EXPECT_EQ(typeOf(area()->spillSlot(c)), "OFF");
        EXPECT_EQ(area()->sel->getPos(), 21);
    }

    // Turns one send off on all 68 strips. Numbers 0 to 15 index sends directly, 16 to 19 go to
    // mains, and 20 to 27 go to sends 16 to 23, so 22 means sends[18]. A strip may lack a given
    // send, hence the null checks.
    static void sendsOff(int s)
    {
        for (int k = 0; k < 68; ++k)
        {
            ae::Cchannel* strip = AE->strips[k];
            if (s < 16 && strip->sends[s] != nullptr) strip->sends[s]->on->setPos(0);
            if (s >= 16 && s < 20 && strip->mains[s - 16] != nullptr) strip->mains[s - 16]->on->setPos(0);
            if (s >= 20 && strip->sends[s - 4] != nullptr) strip->sends[s - 4]->on->setPos(0);
        }
    }

    // Replaces the definitions of all slots, so the number of used parameters is known and does
    // not depend on the chosen model.
    static void defineSlots(ae::Cfxunit* unit, int count)
    {
        for (int n = 0; n < ae::fxSlotCount; ++n)
        {
            if (n < count)
                unit->slots[n]->defineInt("p", "P", 0, 0, 10);
            else
                unit->slots[n]->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
        }
    }

    ScopedEngine engine{true};
};

TEST_F(Spill, DcaShowsItsMembersAndReturnsToThePreviousLayer)
{
    area()->sel->setPos(2);
    // The layer change has to be finished before the spill starts, as this is the layer to return
    // to.
    engine->wait_idle();
    AE->dcas[2]->stripMember[4] = 1;
    // Members are indexed by strip with the 48 channels first, so 49 is the second bus and 4 is
    // channel 5.
    AE->dcas[2]->stripMember[49] = 1;
    spill(3);
    expectSpill({{21, 0, "CH", 5}, {21, 1, "BUS", 2}});
    spill(0);
    EXPECT_EQ(area()->sel->getPos(), 2);
}

TEST_F(Spill, SelectingAnotherLayerEndsTheSpill)
{
    AE->dcas[0]->stripMember[0] = 1;
    spill(1);
    expectSpill({{21, 0, "CH", 1}});
    area()->sel->setPos(4);
    engine->wait_idle();
    // Choosing a layer by hand resets the spill selector but keeps the chosen layer; there is no
    // return to the earlier one.
    EXPECT_EQ(area()->spidx->getPos(), 0);
    EXPECT_EQ(area()->sel->getPos(), 4);
}

TEST_F(Spill, SendsToABusMainOrMatrixShowTheirSources)
{
    struct Case
    {
        int send; // 0..15 bus, 16..19 main, 20..27 matrix
        std::vector<int> strips;
    };
    const Case cases[] = {
        {1, {0, 10, 63}},
        {16, {3, 47}},
        {22, {5, 64, 67}},
        {27, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.send);
        // The send is cleared on all strips first, so exactly the strips listed in the case remain
        // as sources.
        sendsOff(c.send);
        std::vector<Slot> want;
        for (const int k : c.strips)
        {
            ae::Cchannel* strip = AE->strips[k];
            if (c.send < 16) strip->sends[c.send]->on->setPos(1);
            if (c.send >= 16 && c.send < 20) strip->mains[c.send - 16]->on->setPos(1);
            if (c.send >= 20) strip->sends[c.send - 4]->on->setPos(1);
            // Strips are numbered from one in i, so strip 10 becomes 11, while dst carries the
            // send number as a position. The strips in a case must be in ascending order, because
            // slots are compared by place.
            want.push_back({21, 0, "SENDS", k + 1});
        }
        spill(33 + c.send);
        expectSpill(want, c.send);
        // Ending the spill lets the next case start from a normal layer.
        spill(0);
    }
}

TEST_F(Spill, AutomixGroupShowsItsChannels)
{
    // The mode is the group number. The channels are switched on out of order, yet the spill must
    // list them in ascending order.
    AE->strips[6]->postins->mode->setPos(1);
    AE->strips[11]->postins->mode->setPos(2);
    AE->strips[2]->postins->mode->setPos(1);
    // The allocation gives the slots in channel order: 3, 7, 12.
    engine->wait_idle();
    ASSERT_EQ(AE->automixChannels[0], 3);
    spill(61);
    expectSpill({{21, 0, "CH", 3}, {21, 0, "CH", 7}});
    spill(62);
    expectSpill({{21, 0, "CH", 12}});
    spill(63);
    // A group without channels still switches to the spill layer, with all slots OFF.
    expectSpill({});
}

TEST_F(Spill, EffectUnitShowsItsParametersAndKeepsItsOffset)
{
    ae::Cfxunit* unit = AE->fx->units[4];
    ASSERT_TRUE(unit->mdl->setString("HALL"));
    // The model change must be done before the slots are redefined, so that its own handling
    // cannot come afterwards.
    engine->wait_idle();
    defineSlots(unit, 30);
    spill(21);
    std::vector<Slot> want;
    for (int n = 1; n <= 30; ++n) want.push_back({21, 0, "FX", n});
    // The parameters are followed by one more FX slot with i at 0, which makes 31 filled slots
    // here.
    want.push_back({21, 0, "FX", 0});
    expectSpill(want, 4);
    EXPECT_EQ(area()->layer(21)->ofs->getPos(), 0);

    area()->layer(21)->ofs->setPos(20);
    // Leaving the spill through a layer selection must not reset the offset, which is 20 again
    // when the same unit is spilled next.
    area()->sel->setPos(1);
    engine->wait_idle();
    spill(21);
    EXPECT_EQ(area()->layer(21)->ofs->getPos(), 20);

    // An offset beyond the filled slots starts over.
    area()->layer(21)->ofs->setPos(20);
    spill(0);
    // With 10 parameters the offset of 20 lies past the filled slots.
    defineSlots(unit, 10);
    spill(21);
    EXPECT_EQ(area()->layer(21)->ofs->getPos(), 0);
}

TEST_F(Spill, EffectSpillStopsAtTheFirstUnusedSlotAndSkipsTheGraphicEqGain)
{
    ae::Cfxunit* unit = AE->fx->units[1];
    ASSERT_TRUE(unit->mdl->setString("GEQ"));
    engine->wait_idle();
    ASSERT_EQ(unit->getModelCode(), 37);
    defineSlots(unit, 6);
    // Slots 4 and 5 stay defined behind this gap. The spill must stop at the gap and not pick them
    // up again, and as slot 0 is skipped for this model, parameters 2 and 3 are left.
    unit->slots[3]->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
    spill(18);
    expectSpill({{21, 0, "FX", 2}, {21, 0, "FX", 3}}, 1);
}

} // namespace
