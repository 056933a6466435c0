/*
 * Drives a running editor through its dialogs, set-up tabs and model pages and writes a picture of
 * each to a folder, as raw material for comparing two sets. The fixture finds the folder and puts
 * strip selection and page back afterwards; the single test builds one component after another and
 * hands each to the shared shoot step, which also counts it. Stand-alone dialogs are built on the
 * stack, while tabs and models are reached by moving the application's own parameters, which then
 * need a settle before the shot. Those parameters are shared with the rest of the application, so
 * whatever is moved is put back before going on.
 */
#include "app/MainComponent.h"
#include "gui/base/ViewState.h"
#include "gui/component_picture.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/BusyScreen.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/IconSelector.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/dialogs/SnapshotScopeSubSelect.h"
#include "gui/dialogs/SourceIconCol.h"
#include "gui/dialogs/ToolBox.h"
#include "gui/dialogs/ToolBoxDestField.h"
#include "gui/dialogs/UserChannelSelect.h"
#include "gui/library/SnapshotScopeEdit.h"
#include "gui/models/DynModel.h"
#include "gui/models/EqModel.h"
#include "gui/pages/PageTable.h"
#include "gui/setup/Setup.h"
#include "gui/setup/VMadiConfig.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_io.h"
#include "model/control/ce.h"
#include "model/control/ce_scopes.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "shell_fixture.h"

#include <cstdlib>
#include <functional>

namespace
{

// Indexes into the strips, tried in this order by the model loops, which stop at the first one
// that offers the model.
constexpr int stripsOfEachKind[] = {0, 40, 48, 64, 68};

class DialogShots : public shelltest::ShellTest
{
protected:
    // A skip or a failed assertion here keeps the test body from running, so no picture is
    // attempted without a usable folder.
    void SetUp() override
    {
        ShellTest::SetUp();
        const char* dir = std::getenv("VEXO_PAGE_SHOTS");
        if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "VEXO_PAGE_SHOTS names no folder";
        // A relative name is taken from the working directory; an absolute path is used as it is.
        folder = juce::File::getCurrentWorkingDirectory().getChildFile(dir);
        ASSERT_TRUE(folder.createDirectory());
        CE->selidx->setPos(0);
        guitest::settle();
    }
    // Runs after a skip or a failed assertion too, so the next test finds strip 0 and the mix view
    // whatever happened here.
    void TearDown() override
    {
        CE->selidx->setPos(0);
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::settle();
    }

    // The component alone, as its call-out or page area shows it, to NAME.png.
    void shoot(juce::Component& c, const juce::String& name)
    {
        guitest::writePicture(c, folder, name, 50);
        shots++;
    }

    juce::File folder;
    int shots = 0;
};

// Renders the shared dialogs, the set-up window's tabs, the snapshot scope editor and every dynamics
// and EQ model page to PNG files in the folder that VEXO_PAGE_SHOTS names, each named after what it
// shows; scripts/page-shots-diff compares two such sets. Without the variable there is nothing to do.
TEST_F(DialogShots, EveryDialogToPictures)
{
    for (AlertWin::AlertType type : {AlertWin::ALERT, AlertWin::CONFIRM, AlertWin::QUESTION,
                                     AlertWin::QUESTION3, AlertWin::WARNING, AlertWin::ERROR, AlertWin::INFO})
    {
        AlertWin box(type);
        box.setBounds(0, 0, 1206, 438);
        box.init(type, false);
        box.setText("THE FIRST LINE OF THE MESSAGE", "and its second line");
        // The type's number keeps the names apart even where two types share a heading; spaces in
        // the heading become underscores.
        shoot(box, "AlertWin-" + juce::String(type) + "-" +
                       juce::String(AlertWin::heading(type)).replaceCharacter(' ', '_'));
    }
    {
        BusyScreen busy;
        busy.setBounds(0, 0, 600, 400);
        shoot(busy, "BusyScreen");
    }

    struct Grid
    {
        const char* name;
        // Called when the grid is built; a null result means the grid gets no group.
        std::function<ae::Cgroup*()> group;
        ChannelSelect::OpMode mode;
        // Null leaves setParam uncalled.
        ncl::Cpar* param;
    };
    const Grid grids[] = {
        {"ChannelSelect-selected", [] { return nullptr; }, 0, nullptr},
        {"ChannelSelect-copy-source", [] { return nullptr; }, 1, nullptr},
        {"ChannelSelect-main-fader", [] { return nullptr; }, 2, CCE->cfg->mfdr},
        {"ChannelSelect-mute-group", [] { return AE->mgrps[0]; }, 0, nullptr},
        {"ChannelSelect-dca", [] { return AE->dcas[0]; }, 0, nullptr},
    };
    for (const Grid& g : grids)
    {
        ChannelSelect grid(g.group(), g.mode);
        if (g.param != nullptr) grid.setParam(g.param);
        shoot(grid, g.name);
    }

    struct Editor
    {
        const char* name;
        bool layerButtons;
        int maxLength;
        bool fileButtons;
        NameEditor::NameEditType type;
        int width;
        int height;
    };
    const Editor editors[] = {
        {"NameEditor-source", false, 16, false, NameEditor::EditSourceName, 520, 112},
        {"NameEditor-layer", true, 16, false, NameEditor::EditLayerName, 520, 112},
        {"NameEditor-library", false, 32, true, NameEditor::EditLibraryEntry, 720, 152},
    };
    for (const Editor& e : editors)
    {
        // Declared before the editor, which is given its address, so that it is destroyed after
        // the editor.
        ncl::CparStr param(nullptr, "name", nullptr, 0, 64);
        param.setString("VOCALS", -1, false, 0, false);
        NameEditor editor(e.layerButtons, e.maxLength, e.fileButtons);
        editor.configure(&param, "TITLE", "SAVE", nullptr, "CLOSE", e.width, e.height, nullptr, e.type, 7, 3);
        shoot(editor, e.name);
    }

    for (int strip : stripsOfEachKind)
    {
        SetupIconColName editor;
        editor.setChannel(strip);
        shoot(editor, "SetupIconColName-strip" + juce::String(strip));
    }
    {
        SetupIconColName editor;
        editor.setDca(0);
        shoot(editor, "SetupIconColName-dca");
    }
    {
        SetupIconColName editor;
        editor.setMuteGroup(0);
        shoot(editor, "SetupIconColName-mute-group");
    }

    {
        // As with the name editor, the parameter must outlive the popup that is given its address.
        ncl::CparStr sends(nullptr, "s", nullptr, 0, 68);
        sends.setString("++..++", -1, false, 0, false);
        SnapshotScopeSubSelect popup(true);
        popup.setSize(472, 454);
        popup.configure(4, 4, &sends, nullptr, 4, "                ++++++++");
        shoot(popup, "SnapshotScopeSubSelect");
    }
    {
        gui_modules::IconSelector picker;
        picker.setParam(AE->strips[0]->icon, false);
        shoot(picker, "IconSelector");
    }
    {
        SourceIconCol panel;
        panel.setSrc(AE->io->source(0), false);
        shoot(panel, "SourceIconCol");
    }
    {
        ToolBoxDestField field;
        field.setChannel(0);
        shoot(field, "ToolBoxDestField");
    }
    for (bool copy : {true, false})
    {
        ToolBox box;
        box.setSize(1206, 438);
        box.preSelect(pages::number(Page::eq), copy);
        shoot(box, copy ? "ToolBox-copy" : "ToolBox-paste");
    }
    {
        UserChannelSelect select(nullptr, 0);
        shoot(select, "UserChannelSelect");
    }
    {
        VMadiConfig madi;
        shoot(madi, "VMadiConfig");
    }
    for (int mode = 0; mode < 4; ++mode)
    {
        // A fresh editor for each mode, so nothing carries over from the mode before.
        SnapshotScopeEdit edit(nullptr);
        edit.configure(CCE->safes, mode);
        shoot(edit, "SnapshotScopeEdit-mode" + juce::String(mode));
    }
    // Without a command manager there are no key mappings to edit, and the set has one picture
    // fewer.
    if (Setup::commandManager != nullptr)
    {
        KeymapEditor keys(*Setup::commandManager->getKeyMappings());
        shoot(keys, "KeymapEditor");
    }

    // The set-up window's tabs, in the window as the user sees them.
    CE->pageidx->setPos(pages::number(Page::setup));
    for (int tab = 0; tab < Setup::numTabs; ++tab)
    {
        viewState().setup.tabidx->setPos(tab);
        guitest::settle();
        shoot(content(), "Setup-tab" + juce::String(tab));
    }
    viewState().setup.tabidx->setPos(0);
    CE->pageidx->setPos(pages::number(Page::mixView));

    // Every model page, on the first strip whose block offers the model.
    for (int code = 0; code < DynModel::numCodes; ++code)
    {
        if (DynModel::pageFactory(code) == nullptr) continue;
        for (int strip : stripsOfEachKind)
        {
            // Codes 2 to 4 are looked up in the strip's gate, the others in its dyn block: code 3
            // asks the gate, code 5 the dyn.
            ae::Cdynamics* unit = code >= 2 && code <= 4 ? AE->strips[strip]->gate : AE->strips[strip]->dyn;
            if (unit == nullptr || unit->mdl == nullptr) continue;
            const int before = unit->mdl->getPos();
            // Stays -1 if no step has the code. The search runs to the end, so the last match
            // wins: with steps giving codes 1, 5, 5, code 5 yields step 2.
            int step = -1;
            for (int i = 0; i < unit->mdl->steps(); ++i)
                if (unit->getModelCode(i) == code) step = i;
            if (step < 0) continue;
            unit->mdl->setPos(step);
            guitest::settle();
            {
                // The inner block destroys the container before the model's old position is put
                // back below it.
                DynModel container(1150, 380);
                container.setParams(unit);
                shoot(container, "DynModel-" + juce::String(code));
            }
            unit->mdl->setPos(before);
            // One picture per code is enough; a code that no listed strip offers passes without a
            // picture.
            break;
        }
    }
    // Code 0 is left out here, unlike in the dynamics loop.
    for (int code = 1; code < EqModel::numCodes; ++code)
    {
        for (int strip : stripsOfEachKind)
        {
            ae::Cequalizer* eq = AE->strips[strip]->eq;
            if (eq == nullptr || eq->mdl == nullptr) continue;
            int step = -1;
            for (int i = 0; i < eq->mdl->steps(); ++i)
                if (eq->getModelCode(i) == code) step = i;
            if (step < 0) continue;
            const int before = eq->mdl->getPos();
            // The container's setParams takes no equalizer, so the strip has to be selected before
            // it is built.
            CE->selidx->setPos(strip);
            eq->mdl->setPos(step);
            guitest::settle();
            {
                EqModel container(1150, 380);
                container.setParams();
                shoot(container, "EqModel-" + juce::String(code));
            }
            eq->mdl->setPos(before);
            CE->selidx->setPos(0);
            break;
        }
    }
    // Guards against a run that silently drops pages. The dialogs before the key map give 35
    // pictures (7 alerts, 5 grids, 3 name editors, 5 strips and so on) and the key map at most one
    // more, so tabs and models must add at least 25.
    EXPECT_GT(shots, 60);
}

} // namespace
