// Saves of the console state and the preferences into a folder that takes none (read-only or full,
// see small_folder.h): each failure returns false and is told to the user once, with the folder,
// until a save succeeds again.

#include "core/fileio.h"
#include "core/ncl_par.h"
#include "core/small_folder.h"
#include "core/ui_recorder.h"
#include "core/user_notice.h"
#include "model/ae_instance.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/state_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

TEST(FailedSaves, AreToldOnceWithTheFolderUntilASaveSucceeds)
{
    if (smallfolder::runAsChildren()) return;
    const smallfolder::Trouble trouble = *smallfolder::trouble();
    smallfolder::Folder folder;
    ASSERT_TRUE(folder.isMounted());
    ASSERT_TRUE(folder.dir.getChildFile("VexoEdit").createDirectory().wasOk());
    ASSERT_TRUE(fio::Cfileio::setBasepath((folder.dir.getFullPathName() + "/").toRawUTF8()));
    const juce::String dataFolder = folder.dir.getChildFile("VexoEdit").getFullPathName();

    vexotest::ScopedEngine engine;
    vexotest::UiRecorder ui;

    // Each save is preceded by a change, so that there is something to write.
    auto* fader = static_cast<ncl::Cpar*>(engine->seek("ch.1.fdr"));
    ASSERT_NE(fader, nullptr);
    int edits = 0;
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> save;
    };
    const Case cases[] = {
        {"CONSOLE STATE", [&] { fader->set(-1.0f * static_cast<float>(++edits)); },
         [] { return ce::state_save_2file(); }},
        {"CONSOLE STATE", [&] { fader->set(-1.0f * static_cast<float>(++edits)); },
         [] { return CE->statestorage->init_console_state(); }},
        {"PREFERENCES",
         [&] { engine->syscfg->consolename->setString(("NAME " + std::to_string(++edits)).c_str()); },
         [&] { return engine->syscfg->write_persistent_data(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        c.change();
        ASSERT_TRUE(c.save());

        ASSERT_TRUE(folder.seal(trouble));
        c.change();
        EXPECT_FALSE(c.save());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].kind, notice::Kind::Error);
        EXPECT_EQ(ui.shown[0].line1, juce::String(c.what) + " NOT SAVED");
        EXPECT_EQ(ui.shown[0].line2, dataFolder);
        c.change();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(ui.shown.size(), 1u);

        ASSERT_TRUE(folder.unseal(trouble));
        c.change();
        EXPECT_TRUE(c.save());
        ASSERT_TRUE(folder.seal(trouble));
        c.change();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(ui.shown.size(), 2u);
        ASSERT_TRUE(folder.unseal(trouble));
    }
}

} // namespace
