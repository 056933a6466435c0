// The channel preset page of the library view: what each kind of preset shows, the scope buttons,
// the FX target panel, the questions before a load and a save that fails.
#include "library_test_env.h"

#include "core/small_folder.h"
#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/library/LibShow.h"
#include "gui/library/Library.h"
#include "gui/pages/LibChannel.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "model/fx/ae_fx.h"

#include <cstring>
#include <string>

namespace
{
using guitest::mouseEvent;

// Strip indices counted from zero. Scene records and a_chn, which use 0 for none or count from
// one, are one higher: aux 1 is 40 here and 41 there.
constexpr int firstAux = 40, firstBus = 48, firstMain = 64, firstMtx = 68;

// Works one LibChannel page against real preset files in the library folder. Its choices (content,
// main, send and feed scope, effect units and target strip) sit in parameters behind the static
// LibChannel::scope(), which tests write directly. The page takes notice of such a change, and of
// a change of the selected strip, once pump() has let the messages through; a check made before
// that could see the old state.
class ChannelPresetPage : public librarytest::PresetTest
{
protected:
    void SetUp() override
    {
        PresetTest::SetUp();
        page = std::make_unique<LibChannel>(538, 310, &LibAction::getLibraryFolder);
    }
    void TearDown() override
    {
        // The page goes first, so the resets below cannot reach it. They undo the open show and
        // the scene count in the shared CE, which would otherwise carry over into the next test.
        page.reset();
        viewState().library.mediasw->setPos(1);
        if (CE->lib != nullptr)
        {
            CE->lib->sceneCount = 0;
            CE->lib->actshow->setString("");
        }
        PresetTest::TearDown();
    }

    static LibChannel::Scope& sc() { return LibChannel::scope(); }
    static std::string str(const ncl::Cpar& p) { return p.textCopy(); }

    // Saves strip `strip` as a preset and selects it on the page, with `target` as the target strip.
    void selectPreset(int strip, int type, int target)
    {
        // Indexed by type - 11: type 12, an aux preset, gives .aux. A type outside 11 to 15 would
        // read past the table.
        static const char* const ext[5] = {".chn", ".aux", ".bus", ".main", ".mtx"};
        const std::string name = "p" + std::to_string(strip) + ext[type - 11];
        ASSERT_EQ(LibAction::save_channel(name.c_str(), strip), 1);
        FileItem item;
        item.name = "p" + juce::String(strip);
        item.filename = name;
        item.type = type;
        item.selected = true;
        // The strip is selected and pumped first because the target follows the selection while no
        // scene is held; updateSelection() then judges the preset against that target.
        CE->selidx->setPos(target);
        guitest::pump();
        page->updateSelection(&item, nullptr, home.getChildFile(name).getFullPathName());
        guitest::pump();
    }
    bool shown(int dot) const { return page->dots[static_cast<size_t>(dot)]->isVisible(); }
    void click(int x, int y)
    {
        page->mouseDown(mouseEvent(*page, x, y, juce::ModifierKeys::leftButtonModifier));
    }

    std::unique_ptr<LibChannel> page;
};

TEST_F(ChannelPresetPage, EachKindShowsItsOwnScopeDotsAndLoadsOnlyIntoItsKind)
{
    // source and target are strip indices. load is true where both are of the same kind, so aux 1
    // loads into aux 3, while the last two rows cross kinds and show that the dots go by the
    // preset, not by the target.
    const struct
    {
        int source;
        int type;
        int target;
        bool post, feed, main, send, load;
    } cases[] = {
        {0, 11, 3, true, false, true, true, true},
        {firstAux, 12, firstAux + 2, false, false, true, true, true},
        {firstBus, 13, firstBus + 1, true, true, true, true, true},
        {firstMain, 14, firstMain, true, false, false, true, true},
        {firstMtx, 15, firstMtx + 3, true, false, false, false, true},
        // A bus preset with a channel as the target.
        {firstBus, 13, 0, true, true, true, true, false},
        {0, 11, firstMtx, true, false, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.target);
        selectPreset(c.source, c.type, c.target);
        EXPECT_EQ(page->getPresetType(), c.type - 11);
        EXPECT_TRUE(shown(0));
        EXPECT_TRUE(shown(LibChannel::preDot));
        EXPECT_EQ(shown(LibChannel::postDot), c.post);
        EXPECT_EQ(shown(LibChannel::feedDot), c.feed);
        EXPECT_EQ(shown(LibChannel::mainDot), c.main);
        EXPECT_EQ(shown(LibChannel::sendDot), c.send);
        EXPECT_EQ(page->loadButton.isEnabled(), c.load);
        EXPECT_TRUE(page->scopeButton.isVisible());
        EXPECT_FALSE(page->sceneButton.isVisible());
        EXPECT_TRUE(page->allButton.isVisible());
    }
    page->updateSelection(nullptr, nullptr, {});
    for (int d = 0; d < LibChannel::numDots; ++d) EXPECT_FALSE(shown(d)) << d;
    EXPECT_FALSE(page->loadButton.isEnabled());
    EXPECT_FALSE(page->allButton.isVisible());
}

TEST_F(ChannelPresetPage, TheSendPopupMarksWhatAKindLacks)
{
    const std::string all(24, '+');
    EXPECT_EQ(LibChannel::sendsAvailable(ae::CH).toStdString(), all);
    EXPECT_EQ(LibChannel::sendsAvailable(ae::AUX).toStdString(), all);
    EXPECT_EQ(LibChannel::sendsAvailable(ae::BUS).toStdString(), all);
    // A main strip lacks the first 16 sends and has the last 8; a matrix lacks all 24.
    EXPECT_EQ(LibChannel::sendsAvailable(ae::MAIN).toStdString(), std::string(16, ' ') + std::string(8, '+'));
    EXPECT_EQ(LibChannel::sendsAvailable(ae::MTX).toStdString(), std::string(24, ' '));
}

TEST_F(ChannelPresetPage, AnAuxSceneLosesItsPostInsertTargetAndTheSceneHoldsTheTarget)
{
    // targets[0] is the strip counted from one, [1] and [2] the pre and post insert units, [3] and
    // [4] their models. For the aux scene 5, 6, 7, 8 must become 5, 0, 7, 0, written into the
    // caller's record; channel and bus scenes keep the four values.
    const struct
    {
        int type;
        int target;
        int postTarget, postModel;
    } cases[] = {{5, firstAux + 4, 0, 0}, {4, 7, 6, 8}, {6, firstBus + 2, 6, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ce::SceneRecord r{};
        r.type = c.type;
        r.targets[0] = c.target;
        r.targets[1] = 5;
        r.targets[2] = 6;
        r.targets[3] = 7;
        r.targets[4] = 8;
        std::strcpy(r.scopeContent, "+++++++++++++++");
        std::strcpy(r.scopeMain, "++++");
        CE->selidx->setPos(0);
        page->updateSelection(nullptr, &r, {});
        EXPECT_EQ(r.targets[2], c.postTarget);
        EXPECT_EQ(r.targets[4], c.postModel);
        EXPECT_EQ(r.targets[1], 5);
        EXPECT_EQ(sc().chidx->getPos(), c.target - 1);
        EXPECT_TRUE(page->sceneButton.isVisible());
        EXPECT_FALSE(page->sceneButton.isEnabled());
        // A held scene keeps the target from following the strip selection.
        CE->selidx->setPos(2);
        guitest::pump();
        EXPECT_EQ(sc().chidx->getPos(), c.target - 1);
        sc().content->setStrChr(0, ' ');
        guitest::pump();
        EXPECT_TRUE(page->sceneButton.isEnabled());
        // The page keeps hold of the record, which is how UPDATE SCENE can write to it. r ends
        // with this round, so the page has to let go of it first.
        page->updateSelection(nullptr, nullptr, {});
    }
}

TEST_F(ChannelPresetPage, ScopeStartsAtItsDefaultsAndNoneAndAllSetEveryCharacter)
{
    EXPECT_EQ(str(*sc().content), " ++++++++++++++");
    EXPECT_EQ(str(*sc().mainsend), "++++");
    EXPECT_EQ(str(*sc().send), std::string(24, '+'));
    const struct
    {
        juce::Button* button;
        char c;
    } cases[] = {{&page->noneButton, ' '}, {&page->allButton, '+'}, {&page->noneButton, ' '}};
    for (const auto& c : cases)
    {
        // triggerClick() posts the click rather than calling the handler, so the strings change in
        // pump().
        c.button->triggerClick();
        guitest::pump();
        EXPECT_EQ(str(*sc().content), std::string(15, c.c));
        EXPECT_EQ(str(*sc().mainsend), std::string(4, c.c));
        EXPECT_EQ(str(*sc().send), std::string(24, c.c));
        EXPECT_EQ(str(*sc().feed), std::string(48, c.c));
    }
}

TEST_F(ChannelPresetPage, ThePanelSlidesInSixStepsAndOutWhenNoModelIsLeft)
{
    ce::SceneRecord r{};
    r.type = 4;
    // Unit 2, counted from one, which the check on fxSlot below sees as 1. With targets[4] left at
    // zero the post insert has no model, and its frame stays hidden.
    r.targets[0] = 1;
    r.targets[1] = 2;
    r.targets[3] = 1;
    std::strcpy(r.scopeContent, "+++++++++++++++");
    page->updateSelection(nullptr, &r, {});
    ASSERT_GE(page->getPreview(0), 0);
    EXPECT_LT(page->getPreview(1), 0);
    EXPECT_EQ(page->getPanelY(), LibChannel::panelHidden);
    EXPECT_FALSE(page->prePost.isVisible());
    click(200, 280);
    // The click itself makes the first step, to 275, and five timer calls of 31 each bring the
    // panel to 120. The two calls left over must not move it further.
    std::vector<int> steps{page->getPanelY()};
    EXPECT_EQ(page->getTimerInterval(), LibChannel::slideMs);
    for (int i = 0; i < 7; ++i)
    {
        page->timerCallback();
        steps.push_back(page->getPanelY());
    }
    EXPECT_EQ(steps, (std::vector<int>{275, 244, 213, 182, 151, 120, 120, 120}));
    EXPECT_TRUE(page->prePost.isVisible());
    EXPECT_EQ(page->prePost.getY(), 120);
    EXPECT_TRUE(page->prePost.slotFrames[0]->isVisible());
    EXPECT_FALSE(page->prePost.slotFrames[1]->isVisible());
    EXPECT_EQ(page->prePost.slotFrames[0]->fxSlot, 1);

    // Taking the pre insert out of the scope leaves no model to show: the panel leaves by itself.
    sc().content->setStrChr(7, ' ');
    guitest::pump();
    EXPECT_EQ(page->getPreview(0), -1);
    for (int i = 0; i < 6; ++i) page->timerCallback();
    EXPECT_EQ(page->getPanelY(), LibChannel::panelHidden);
    EXPECT_FALSE(page->prePost.isVisible());
    // Without a model the bar offers nothing.
    click(200, 280);
    EXPECT_EQ(page->getPanelTarget(), LibChannel::panelHidden);
    EXPECT_EQ(page->getPanelY(), LibChannel::panelHidden);
}

TEST_F(ChannelPresetPage, DraggingOverAWholeStringDotSetsEveryCharacter)
{
    selectPreset(firstBus, 13, firstBus);
    page->noneButton.triggerClick();
    guitest::pump();
    const juce::Point<int> from(8 + 24, 124 + 24);
    const juce::Point<int> over(272 + 24, 124 + 24);
    // One drag event jumps from the first dot to the feed dot. The content dot under the start
    // sets its single character; the feed dot stands for a whole string and sets all 48.
    page->mouseDown(widgettest::dragEvent(*page, from, from));
    page->mouseDrag(widgettest::dragEvent(*page, from, over));
    page->mouseUp(widgettest::dragEvent(*page, from, over));
    EXPECT_EQ(str(*sc().content), "+" + std::string(14, ' '));
    EXPECT_EQ(str(*sc().feed), std::string(48, '+'));
}

// Units 3 and 7 hold the pre and post insert targets; where each is inserted decides the question.
TEST_F(ChannelPresetPage, LoadAsksBeforeTakingAnEffectUnitFromAnotherStrip)
{
    // preOn and postOn are strips counted from one, with 0 for a unit not inserted anywhere; a
    // position of 0 is pre and 1 is post. So 41 at 1 reads AUX 1 POST FX (41 - 40) and 50 at 1
    // reads BUS 2 POST FX (50 - 48). In the fourth row the pre unit is on the target itself, so
    // the question names just the matrix.
    const struct
    {
        int preOn, prePos, postOn, postPos;
        bool confirm;
        const char* line1;
        const char* line2;
    } cases[] = {
        {5, 0, 41, 1, false, "FX ENGINE IN USE", "CH 5  PRE FX  AND  AUX 1  POST FX  WILL BE REMOVED"},
        {50, 1, 0, 0, false, "FX ENGINE IN USE", "BUS 2  POST FX  WILL BE REMOVED"},
        // Inserted on the target strip itself.
        {1, 0, 1, 1, false, nullptr, nullptr},
        {1, 0, 69, 0, false, "FX ENGINE IN USE", "MATRIX 1  PRE FX  WILL BE REMOVED"},
        {0, 0, 0, 0, false, nullptr, nullptr},
        {0, 0, 0, 0, true, "LOAD CHANNEL", "CH 1  'Kick'  WILL BE UPDATED"},
    };
    AE->strips[0]->namePar->setString("Kick");
    selectPreset(0, 11, 0);
    ASSERT_TRUE(page->loadButton.isEnabled());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line2 != nullptr ? c.line2 : "no question");
        ui.asked.clear();
        sc().content->setString("+++++++++++++++");
        // Effect units are counted from one in the scope, so 3 and 7 mean units[2] and units[6]
        // below.
        sc().fx[0]->setPos(3);
        sc().fx[1]->setPos(7);
        AE->fx->units[2]->a_chn->setPos(c.preOn);
        AE->fx->units[2]->a_pos->setPos(c.prePos);
        AE->fx->units[6]->a_chn->setPos(c.postOn);
        AE->fx->units[6]->a_pos->setPos(c.postPos);
        // With the setting off a plain load runs at once, yet a load that takes a unit from
        // another strip still asks.
        CE->globals->cf_load->setPos(c.confirm ? 1 : 0);
        // 3 is a mark: the preset was saved before this with another fader value, so a fader that
        // still reads 3 shows that nothing has been loaded.
        AE->strips[0]->fdr->setPos(3);
        page->loadButton.triggerClick();
        guitest::pump();
        if (c.line1 == nullptr)
        {
            EXPECT_TRUE(ui.asked.empty());
            EXPECT_NE(AE->strips[0]->fdr->getPos(), 3) << "loaded at once";
            continue;
        }
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].type, UserUi::CONFIRM);
        EXPECT_EQ(ui.asked[0].lines.line1.toStdString(), c.line1);
        EXPECT_EQ(ui.asked[0].lines.line2.toStdString(), c.line2);
        EXPECT_EQ(AE->strips[0]->fdr->getPos(), 3) << "nothing loaded before the answer";
        ui.asked[0].answer(UserUi::confirmed);
        EXPECT_NE(AE->strips[0]->fdr->getPos(), 3);
    }
    AE->strips[0]->namePar->setString("");
}

TEST_F(ChannelPresetPage, AFailedSaveShowsAnErrorAndAddsNoScene)
{
    if (smallfolder::runAsChildren({smallfolder::Trouble::readOnly})) return;
    smallfolder::Folder dir(home);
    ASSERT_TRUE(dir.isMounted());
    // The same state as in the next test, where a saved preset becomes a scene; here no scene may
    // appear, though a show is open.
    CE->lib->actshow->setString("/show/Gig.show");
    viewState().library.mediasw->setPos(2);
    ASSERT_TRUE(dir.seal(smallfolder::Trouble::readOnly));
    page->savePreset("kick");
    EXPECT_EQ(CE->lib->sceneCount, 0);
    ASSERT_FALSE(ui.alerts.empty());
    EXPECT_EQ(ui.alerts.back().line1, "FILE WRITE ERROR");
    EXPECT_TRUE(ui.alerts.back().shown);
}

TEST_F(ChannelPresetPage, ASavedPresetJoinsTheEditedShowAfterTheCursor)
{
    CE->lib->actshow->setString("/show/Gig.show");
    viewState().library.mediasw->setPos(2);
    // at is the record the new scene must land in. The cursor goes back to 0 after each save, so
    // drums follows kick at 1, and verb then also takes 1 and pushes drums to 2.
    const struct
    {
        int strip;
        const char* name;
        int at;
        int type;
    } cases[] = {{0, "kick", 0, 4}, {firstBus + 1, "drums", 1, 6}, {firstAux, "verb", 1, 5}};
    // In the view, so that the show's unsaved changes show.
    Library view;
    // The view does not own the page; the fixture does, and a JUCE component that goes away leaves
    // its children alive.
    view.addChildComponent(*page);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sc().chidx->setPos(c.strip);
        view.libShow().showChanged->setPos(0);
        page->savePreset(c.name);
        EXPECT_EQ(view.libShow().showChanged->getPos(), 1);
        const ce::SceneRecord& r = CE->lib->records[c.at];
        EXPECT_STREQ(r.name, c.name);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.targets[0], c.strip + 1);
        EXPECT_EQ(CE->lib->scenenum->getPos(), c.at);
        CE->lib->scenenum->setPos(0);
    }
    EXPECT_EQ(CE->lib->sceneCount, 3);
    EXPECT_STREQ(CE->lib->records[2].name, "drums");
    // A name that would leave the folder is refused before anything is written.
    for (const char* name : {"../x", "a/b", ".."})
    {
        ui.alerts.clear();
        page->savePreset(name);
        ASSERT_FALSE(ui.alerts.empty()) << name;
        EXPECT_EQ(ui.alerts.back().line1, "FILE I/O ERROR");
        EXPECT_EQ(ui.alerts.back().line2, "WRONG FILE NAME");
    }
    EXPECT_EQ(CE->lib->sceneCount, 3);
    // The library folder and the three presets saved above; a refused name that still wrote
    // something in the sandbox would raise the count.
    EXPECT_EQ(sandbox.folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*").size(), 4);
}

TEST_F(ChannelPresetPage, AClickOnTheStripBoxOpensTheStripPickerOnTheTargetStrip)
{
    guitest::Host host;
    host.add(*page);
    // Points at the edges of the box: x 366 is in and 365 out, y 91 is in and 92 out.
    const struct
    {
        int x, y;
        bool opens;
    } cases[] = {{366, 24, true}, {513, 91, true}, {440, 60, true}, {365, 60, false}, {440, 92, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.x) + "," + juce::String(c.y));
        click(c.x, c.y);
        guitest::settle();
        const auto boxes = guitest::callOuts();
        ChannelSelect* picker = nullptr;
        for (auto* box : boxes)
            if (auto* found = dynamic_cast<ChannelSelect*>(box->getChildComponent(0))) picker = found;
        EXPECT_EQ(picker != nullptr, c.opens);
        if (picker != nullptr)
        {
            // Bound to the target strip's own parameter, so a pick in the box becomes the page's
            // target.
            EXPECT_EQ(picker->boundParam(), sc().chidx.get());
        }
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        // A cancelled box goes away with later messages. Without the wait the next round, which
        // may expect no picker, could find this one.
        EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    }
}
// UPDATE SCOPE rewrites the selected preset's scopes and effect units, UPDATE SCENE the selected
// channel scene's; each is offered only while the page's choices differ from what is stored.
TEST_F(ChannelPresetPage, UpdateWritesTheChoicesIntoThePresetOrTheScene)
{
    const juce::String chosen = " +  +  +  +  + ";
    selectPreset(5, 11, 5);
    ASSERT_TRUE(page->scopeButton.isVisible());
    EXPECT_FALSE(page->scopeButton.isEnabled());
    sc().content->setString(chosen.toRawUTF8());
    sc().fx[0]->setPos(7);
    guitest::pump();
    ASSERT_TRUE(page->scopeButton.isEnabled());
    page->buttonClicked(&page->scopeButton);
    EXPECT_FALSE(page->scopeButton.isEnabled());
    // Selected again, the file gives back the new choices.
    sc().content->setString("");
    // Both choices are wiped, so the values checked after the selection can come only from the
    // file.
    sc().fx[0]->setPos(0);
    FileItem item;
    item.name = "p5";
    item.filename = "p5.chn";
    item.type = 11;
    item.selected = true;
    page->updateSelection(&item, nullptr, home.getChildFile("p5.chn").getFullPathName());
    guitest::pump();
    EXPECT_EQ(str(*sc().content), chosen.toStdString());
    EXPECT_EQ(sc().fx[0]->getPos(), 7);

    ce::SceneRecord scene{};
    std::strcpy(scene.name, "kick");
    std::strcpy(scene.file, "p5.chn");
    scene.type = 4;
    scene.targets[0] = 6;
    std::strcpy(scene.scopeContent, " ++++++++++++++");
    std::strcpy(scene.scopeMain, "++++");
    page->updateSelection(nullptr, &scene, home.getChildFile("p5.chn").getFullPathName());
    Library view;
    view.addChildComponent(*page);
    guitest::pump();
    ASSERT_TRUE(page->sceneButton.isVisible());
    EXPECT_FALSE(page->sceneButton.isEnabled());
    // Each row changes one choice on the page and names where the record keeps it: target 9 is
    // stored as 10, counted from one, while unit 3 is stored as it stands. The rows build on each
    // other, as the button has brought page and record level again before the next change.
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::function<bool(const ce::SceneRecord&)> stored;
    } cases[] = {
        {"target strip", [] { sc().chidx->setPos(9); },
         [](const ce::SceneRecord& r) { return r.targets[0] == 10; }},
        {"content", [&] { sc().content->setString(chosen.toRawUTF8()); },
         [&](const ce::SceneRecord& r) { return juce::String(r.scopeContent) == chosen; }},
        {"pre insert unit", [] { sc().fx[0]->setPos(3); },
         [](const ce::SceneRecord& r) { return r.targets[1] == 3; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        guitest::pump();
        ASSERT_TRUE(page->sceneButton.isEnabled());
        // The change stays on the page until the button is pressed; the record must not follow it
        // before that.
        EXPECT_FALSE(c.stored(scene));
        view.libShow().showChanged->setPos(0);
        page->buttonClicked(&page->sceneButton);
        EXPECT_TRUE(c.stored(scene));
        EXPECT_EQ(view.libShow().showChanged->getPos(), 1);
        EXPECT_FALSE(page->sceneButton.isEnabled());
    }
}
} // namespace
