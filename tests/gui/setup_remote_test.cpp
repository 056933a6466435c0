/*
 * Checks that the remote set-up page keeps stored preferences, its buttons, the opened MIDI ports
 * and the surface types in step. The fixture feeds the page two device arrays in place of the
 * system's lists and puts a CMidiCom over in-memory ports into midiCom. A test fills the arrays
 * and the stored names first and then calls build(); after that it clicks buttons or writes
 * parameters, lets the message loop settle and reads the result. The preferences, the device hook
 * and midiCom are shared state, so tear-down puts them back.
 */
#include "core/ui_recorder.h"
#include "gui/setup/SetupRemote.h"
#include "gui/widgets/VexoListBox.h"
#include "link/MidiCom.h"
#include "link/midi_memory_ports.h"
#include "link/midi_remote_mc.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"
#include "widget_test_env.h"

#include <string>
#include <vector>

namespace
{

// A MIDI device as the framework lists it.
juce::MidiDeviceInfo device(const juce::String& name, const juce::String& id)
{
    return juce::MidiDeviceInfo(name, id);
}

// Runs the page without MIDI hardware. Fader layers are not part of reset(), so a test that
// assigns faders clears its layer itself.
class SetupRemoteTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        reset();
        saved = SetupRemote::devices;
        // The lambdas read the arrays at each call, so a test can change inputs or outputs after
        // build() and the next scan sees it. They capture this fixture, hence the saved hook must
        // be back before the fixture goes.
        SetupRemote::devices = {[this] { return inputs; }, [this] { return outputs; }};
        com = std::make_unique<CMidiCom>(ports, nullptr);
        // midiCom gets a bare pointer while com keeps the ownership. TearDown therefore stores
        // null there before it destroys the object.
        midiCom.store(com.get());
    }
    void TearDown() override
    {
        // Open call-outs are closed, and given time to go, while the page that opened them still
        // exists.
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::settle();
        // The page goes first, while midiCom and the device hook it was built with are still in
        // place.
        page.reset();
        midiCom.store(nullptr);
        com.reset();
        SetupRemote::devices = saved;
        reset();
        EngineTest::TearDown();
    }

    static void reset()
    {
        Clocalprefs& p = *CE->guiprefs;
        p.midiEnabled->setPos(0);
        p.tavix1->setString("");
        p.tavix2->setString("");
        p.midiTvk2act->setPos(0);
        p.midiFdrLink->setPos(0);
        p.midiFdrOffs->setPos(0);
        p.fdrLayer1->setPos(0);
        p.fdrLayer2->setPos(0);
        for (Cmidinode* m : CE->local->midi) m->channel->setPos(0);
        p.surface[Clocalprefs::numSurfaces]->layer->setPos(0);
    }

    // Two surfaces present: a master "Tavix One A" and an extender "Tavix-Ext B", with a keyboard
    // that has an input only.
    void twoSurfacesPresent()
    {
        // Input and output ids differ, so a check on a port tells which direction was opened. The
        // order matters too: tests pick list rows and array elements by index.
        inputs = {device("Keys", "keys"), device("Tavix One A", "inA"), device("Tavix-Ext B", "inB")};
        outputs = {device("Tavix One A", "outA"), device("Tavix-Ext B", "outB")};
    }

    // Preferences meant to be found at start must be set before this call. The new page is
    // constructed before the assignment destroys an old one, so a test that builds repeatedly
    // resets page first. The reference is good until then.
    SetupRemote& build()
    {
        page = std::make_unique<SetupRemote>(nullptr);
        page->setSize(1100, 400);
        host.add(*page);
        guitest::settle();
        return *page;
    }

    // Takes a layer index from 0, whereas the fdrLayer parameters hold that index plus one:
    // layer(9) is shown at position 10.
    static ce::CfaderLayer* layer(int k) { return CCE->faderareas[ce::CfaderAreas::veditArea]->layer(k); }

    juce::Array<juce::MidiDeviceInfo> inputs, outputs;
    SetupRemote::Devices saved;
    // Declared ahead of com, which is built on it, so that it is destroyed after com.
    miditest::MemoryMidiPorts ports;
    std::unique_ptr<CMidiCom> com;
    guitest::Host host;
    std::unique_ptr<SetupRemote> page;
};

// Follows two stored names through start, ENABLE, the loss of one device and RESCAN.
TEST_F(SetupRemoteTest, RememberedDevicesOpenAndAreCounted)
{
    twoSurfacesPresent();
    CE->guiprefs->tavix1->setString("Tavix One A");
    CE->guiprefs->tavix2->setString("Tavix-Ext B");
    CE->guiprefs->midiTvk2act->setPos(1);
    SetupRemote& remote = build();
    EXPECT_EQ(remote.deviceCount, 2);
    EXPECT_TRUE(ports.isOpen("inA"));
    EXPECT_TRUE(ports.isOpen("inB"));
    EXPECT_FALSE(ports.isOpen("keys"));
    // The keyboard is listed although it has no output; it is the count, 2, that leaves it out.
    EXPECT_EQ(remote.names, juce::StringArray({"Keys", "Tavix One A", "Tavix-Ext B"}));
    EXPECT_EQ(remote.deviceButtons[0]->value, "Tavix One A");
    EXPECT_EQ(remote.deviceButtons[1]->value, "Tavix-Ext B");
    EXPECT_TRUE(remote.enableButton->isEnabled());

    // ENABLE activates both surfaces, each with the type its name gives.
    guitest::clickAndWait(*remote.enableButton);
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->midiEnabled->getPos(), 1);
    EXPECT_EQ(remote.types[0], 1u);
    EXPECT_EQ(remote.types[1], 2u);
    EXPECT_FALSE(ports.takeBytes("outA").empty());

    // The extender gone: it is forgotten at the next scan; an input without an output is not counted.
    inputs.remove(2);
    // The keyboard comes first among the inputs only, so the extender is element 2 there but
    // element 1 here.
    outputs.remove(1);
    guitest::clickAndWait(*remote.rescanButton);
    EXPECT_EQ(remote.deviceCount, 1);
    EXPECT_EQ(CE->guiprefs->tavix2->textCopy(), "");
    EXPECT_EQ(remote.deviceButtons[1]->value, "select...");
    outputs.clear();
    EXPECT_EQ(remote.getMidiDevices(), 0);
    // A direct scan forgets the name and counts 0, yet leaves the input that was opened earlier
    // open.
    EXPECT_TRUE(ports.isOpen("inA"));
    EXPECT_EQ(CE->guiprefs->tavix1->textCopy(), "");
    EXPECT_EQ(remote.deviceButtons[0]->value, "select...");
    // RESCAN forgets the devices first: no master is left to enable.
    guitest::clickAndWait(*remote.rescanButton);
    EXPECT_FALSE(remote.enableButton->isEnabled());
}

TEST_F(SetupRemoteTest, UnusedExtenderReadsDeactivatedAndEnableNeedsAMaster)
{
    twoSurfacesPresent();
    CE->guiprefs->tavix2->setString("Tavix-Ext B");
    SetupRemote& remote = build();
    EXPECT_EQ(remote.deviceButtons[0]->value, "select...");
    // The switch midiTvk2act, still 0 from reset(), outweighs the stored name: the button says so
    // and the port stays closed.
    EXPECT_EQ(remote.deviceButtons[1]->value, "deactivated!");
    EXPECT_FALSE(ports.isOpen("inB"));
    // Only the master's bank arrows show.
    EXPECT_TRUE(remote.left8[0]->isVisible());
    EXPECT_FALSE(remote.left8[1]->isVisible());
    EXPECT_FALSE(remote.plus8[0]->isVisible());
    // Switching MIDI on without a master switches it back off.
    CE->guiprefs->midiEnabled->setPos(1);
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->midiEnabled->getPos(), 0);
}

TEST_F(SetupRemoteTest, SurfaceTypeComesFromTheDeviceName)
{
    struct Case
    {
        const char* name;
        unsigned type;
    };
    // The match ignores case and may sit anywhere in the name: "my TAVIX-EXT 2" gives 2.
    // "TavixOne" lacks the space and gives 0, as does "Tavix" alone.
    for (const Case c : {Case{"Tavix-Ext", 2}, Case{"my TAVIX-EXT 2", 2}, Case{"Tavix One", 1},
                         Case{"tavix one", 1}, Case{"Tavix", 0}, Case{"TavixOne", 0}, Case{"", 0}})
        EXPECT_EQ(SetupRemote::surfaceType(c.name), c.type) << c.name;

    // An extender in the master slot is driven as an extender.
    inputs = {device("Tavix-Ext B", "inB")};
    outputs = {device("Tavix-Ext B", "outB")};
    CE->guiprefs->tavix1->setString("Tavix-Ext B");
    SetupRemote& remote = build();
    CE->guiprefs->midiEnabled->setPos(1);
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->midiEnabled->getPos(), 1);
    // Slot 0 gets type 2 here, so the type follows the name and not the slot.
    EXPECT_EQ(remote.types[0], 2u);
}

TEST_F(SetupRemoteTest, ChoosingADeviceSwitchesMidiOff)
{
    twoSurfacesPresent();
    CE->guiprefs->tavix1->setString("Tavix One A");
    SetupRemote& remote = build();
    CE->guiprefs->midiEnabled->setPos(1);
    guitest::settle();
    ASSERT_EQ(CE->guiprefs->midiEnabled->getPos(), 1);
    guitest::clickAndWait(*remote.deviceButtons[0]);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    auto* list = dynamic_cast<gui_modules::VexoListBox*>(guitest::callOuts()[0]->getChildComponent(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entries, 3);
    // With rows 40 high, y = 2 * 40 + 20 = 100 is the middle of the third row, index 2, which is
    // "Tavix-Ext B".
    list->mouseDown(guitest::mouseEvent(*list, 20, 2 * 40 + 20));
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->tavix1->textCopy(), "Tavix-Ext B");
    EXPECT_EQ(CE->guiprefs->midiEnabled->getPos(), 0);
    EXPECT_EQ(remote.deviceButtons[0]->value, "Tavix-Ext B");
    // ENABLE then activates the surface again with the new device.
    CE->guiprefs->midiEnabled->setPos(1);
    guitest::settle();
    // Only the master slot holds a device, so one is counted, although its name makes it type 2.
    EXPECT_EQ(remote.deviceCount, 1);
    EXPECT_EQ(remote.types[0], 2u);
}

// Covers both directions of the link: what it locks and offers when set, and what it gives back
// when dropped.
TEST_F(SetupRemoteTest, LinkMakesTheExtenderLayerFollowAndOffersPlusEight)
{
    twoSurfacesPresent();
    CE->guiprefs->midiTvk2act->setPos(1);
    SetupRemote& remote = build();
    CE->guiprefs->midiFdrLink->setPos(1);
    guitest::settle();
    EXPECT_FALSE(remote.layerButtons[1]->isEnabled());
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_TRUE(remote.plus8[k]->isVisible());
        EXPECT_FALSE(remote.left8[k]->isVisible());
        EXPECT_FALSE(remote.right8[k]->isVisible());
    }
    CE->guiprefs->fdrLayer1->setPos(3);
    guitest::settle();
    EXPECT_EQ(CE->guiprefs->fdrLayer2->getPos(), 3);
    EXPECT_EQ(remote.layerButtons[0]->value, "CH 33-A8");

    // "+8" of the extender: lit on a click, off on a click on the lit one.
    guitest::clickAndWait(*remote.plus8[1]);
    // The offset holds the lit button's index plus one: plus8[1] gives 2, plus8[0] gives 1, and 0
    // stands for neither. Because both share this one parameter, lighting one puts the other out.
    EXPECT_EQ(CE->guiprefs->midiFdrOffs->getPos(), 2);
    EXPECT_TRUE(remote.plus8[1]->getToggleState());
    EXPECT_FALSE(remote.plus8[0]->getToggleState());
    guitest::clickAndWait(*remote.plus8[0]);
    EXPECT_EQ(CE->guiprefs->midiFdrOffs->getPos(), 1);

    CE->guiprefs->midiFdrLink->setPos(0);
    guitest::settle();
    // The offset was 1 from the last click, so this shows that dropping the link clears it.
    EXPECT_EQ(CE->guiprefs->midiFdrOffs->getPos(), 0);
    EXPECT_TRUE(remote.layerButtons[1]->isEnabled());
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_FALSE(remote.plus8[k]->isVisible());
        EXPECT_TRUE(remote.right8[k]->isVisible());
    }
}

TEST_F(SetupRemoteTest, NextBankLightsOnlyForAnAssignedFaderBeyondTheEightShown)
{
    SetupRemote& remote = build();
    const int k = 9;
    CE->guiprefs->fdrLayer1->setPos(k + 1);
    struct Case
    {
        int assigned, bank;
        bool next, previous;
    };
    // A bank shows eight slots from its start. With 8 assigned at bank 0 nothing lies beyond; the
    // 9th, index 8, does. At bank 8 the slots 8 to 15 show, so 16 assigned light nothing and 17
    // light "next" through index 16. "Previous" needs only a bank above 0.
    for (const Case c : {Case{8, 0, false, false}, Case{9, 0, true, false}, Case{16, 8, false, true},
                         Case{17, 8, true, true}})
    {
        // Packs the case into one number for the failure message: 17 assigned at bank 8 reads
        // 1708.
        SCOPED_TRACE(c.assigned * 100 + c.bank);
        CCE->clearFaderLayer(k);
        for (int j = 0; j < c.assigned; ++j) layer(k)->fader(j)->assign(ce::Cfader::CH, j + 1);
        CE->local->midi[0]->channel->setPos(c.bank);
        guitest::settle();
        remote.setFdrBankSelectState(0);
        EXPECT_EQ(remote.right8[0]->getToggleState(), c.next);
        EXPECT_EQ(remote.left8[0]->getToggleState(), c.previous);
    }
    CCE->clearFaderLayer(k);
}

TEST_F(SetupRemoteTest, StoredLayersAndOddNamesStayInRange)
{
    // Names longer than the parameter holds, and bytes that are no text.
    const std::string longName = "Tavix" + std::string(195, 'x');
    inputs = {device(juce::String(longName), "long")};
    outputs = {device(juce::String(longName), "long")};
    CE->guiprefs->tavix1->setString(longName.c_str());
    CE->guiprefs->tavix2->setString("\xff\xfe\x01Tavix\xc3");
    CE->guiprefs->midiTvk2act->setPos(1);
    for (int stored = 0; stored < 21; ++stored)
    {
        SCOPED_TRACE(stored);
        CE->guiprefs->surface[Clocalprefs::numSurfaces]->layer->setPos(stored);
        SetupRemote& remote = build();
        for (int k = 0; k < 2; ++k) remote.setFdrBankSelectState(k);
        // Taking a snapshot makes the page paint, so the drawing code also runs with the overlong
        // name and each stored layer.
        const juce::Image shot = remote.createComponentSnapshot(remote.getLocalBounds());
        EXPECT_TRUE(shot.isValid());
        page.reset();
    }
    // Each of the four bytes that are no printable text becomes one question mark, so nine bytes
    // give nine characters.
    EXPECT_EQ(SetupRemote::shownText("\xff\xfe\x01Tavix\xc3"), "???Tavix?");
    // A full layer seen from its last bank reads no slot past its end.
    CE->guiprefs->fdrLayer1->setPos(9);
    ce::CfaderLayer* all = layer(8);
    for (int j = 0; j < all->count; ++j) all->fader(j)->assign(ce::Cfader::CH, j % 40 + 1);
    // The last eight slots are on view, so a look for the next bank would start at index count,
    // just past the end.
    CE->local->midi[0]->channel->setPos(all->count - 8);
    SetupRemote& remote = build();
    remote.setFdrBankSelectState(0);
    EXPECT_FALSE(remote.right8[0]->getToggleState());
    CCE->clearFaderLayer(8);
}

TEST_F(SetupRemoteTest, ClearAllAsksAndClearsEveryRemoteOnlyWhenConfirmed)
{
    vexotest::UiRecorder ui;
    SetupRemote& remote = build();
    std::vector<ncl::Cpar*> remotes;
    // Ids without a source, and sources without a remote switch, are skipped.
    for (int id = 1; id <= 540; ++id)
        if (ae::Csource* s = AE->io->source(id); s != nullptr && s->rmt != nullptr) remotes.push_back(s->rmt);
    // Without enough switches the checks below could pass on an empty list.
    ASSERT_GT(remotes.size(), 8u);
    for (ncl::Cpar* r : remotes) r->setPos(1);

    // Cancelling has to come first: it leaves the switches at 1 for the confirmed pass, whereas
    // after a confirmed pass they would already be 0.
    for (UserUi::Answer answer : {UserUi::cancelled, UserUi::confirmed})
    {
        SCOPED_TRACE(answer);
        ui.asked.clear();
        guitest::clickAndWait(*remote.clearAll);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].type, UserUi::CONFIRM);
        EXPECT_EQ(ui.asked[0].lines.line1, "CLEAR HA REMOTE");
        EXPECT_EQ(ui.asked[0].lines.line2, "");
        EXPECT_EQ(ui.asked[0].lines.line3, "ALL SOURCE HA REMOTE SWITCHES WILL BE SET TO OFF");
        ui.asked[0].answer(answer);
        for (ncl::Cpar* r : remotes) ASSERT_EQ(r->getPos(), answer == UserUi::confirmed ? 0 : 1);
    }
}

// The encoder-assign button asks the shell for the Tavix window, open on the first click and closed
// on the second; the window's own state lights it without asking again.
TEST_F(SetupRemoteTest, EncoderAssignOpensAndClosesTheTavixWindow)
{
    std::vector<bool> asked;
    const auto hook = SetupRemote::showTavixModeWindow;
    // The replacement only records the request and holds a reference to the local vector, so the
    // old hook is put back before the test ends.
    SetupRemote::showTavixModeWindow = [&asked](bool show) { asked.push_back(show); };
    ncl::Cpar* open = CE->guiprefs->windows[30]->actpage;
    open->setPos(0);
    SetupRemote& remote = build();

    struct Step
    {
        const char* what;
        bool click;
        // Used only by the steps without a click; -1 fills the place in the others.
        int windowOpen;
        bool lit;
        // The whole history of requests up to this step, so an unchanged list proves that nothing
        // was asked again.
        std::vector<bool> asked;
    };
    const Step steps[] = {
        {"first click", true, -1, true, {true}},
        {"second click", true, -1, false, {true, false}},
        {"the window opened elsewhere", false, 1, true, {true, false}},
        {"the window closed elsewhere", false, 0, false, {true, false}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.click)
            guitest::clickAndWait(*remote.encoderAssign);
        else
        {
            open->setPos(s.windowOpen);
            guitest::settle();
        }
        EXPECT_EQ(remote.encoderAssign->getToggleState(), s.lit);
        EXPECT_EQ(asked, s.asked);
    }
    SetupRemote::showTavixModeWindow = hook;
    open->setPos(0);
}

} // namespace
