#include "app/AppMain.h"

#include "app/PaintNow.h"
#include "core/colors.h"
#include "core/console_identity.h"
#include "core/fileio.h"
#include "core/log_file.h"
#include "core/logging.h"
#include "core/safe_file_write.h"
#include "core/sdlconsole.h"
#include "core/thread_check.h"
#include "core/user_folders.h"
#include "core/user_notice.h"
#include "gui/base/Page.h"
#include "library/consoleinit_loader.h"
#include "library/libaction.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/consoleinit.h"
#include "model/control/state_storage.h"
#include "resources/snapshots/default_snapshot_parser.h"

#include <juce_core/juce_core.h>

namespace
{
constexpr const char* logFileName = "vexo-edit.log";

// Start-up goes on with a model that has not settled; what it sets next may be applied late.
void settle(const char* step)
{
    if (!AE->wait_idle()) cns->fmt("Start-up: the model did not settle %s.\n", step);
}
} // namespace

void appmain()
{
    VEXO_MESSAGE_THREAD_ONLY();
    console_init();
    // Beside the state, where a user finds what was reported after the terminal is gone.
    logfile::open(userfolders::editorFolder().getChildFile(logFileName));
    log_initialize();
    console_start();

    const juce::String base = userfolders::configHome().getFullPathName() + "/";
    fio::Cfileio::setBasepath(base.toRawUTF8());
    // The library folder is there from the first start, before the preferences look for it. Without
    // it nothing can be saved to the library, which the user learns now rather than at the first save.
    const juce::File library = LibAction::getLibraryFolder();
    if (const juce::Result made = library.createDirectory(); made.failed())
    {
        cns->fmt("Library folder %s could not be made: %s\n", library.getFullPathName().toRawUTF8(),
                 made.getErrorMessage().toRawUTF8());
        notice::tellOnce("library-folder", notice::Kind::Error, "NO LIBRARY FOLDER",
                         library.getFullPathName());
    }
    // Library saves cut short by a crash left their temporary files; the state load clears its own.
    remove_unfinished_writes(LibAction::getLibraryFolder());

    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    CaudioEngine::initialize();

    AE->start();
    AE->exec("@");
    settle("after its start");

    setDefaultSnapshotParser(&parseDefaultSnapshot);

    ruv::startVexoServer();
    // The meters change with every packet: painting them as soon as they have taken it in leaves
    // the windows' repaint timers nothing to do.
    ruv::setMeterPacketHook(&paintPendingAreasAfterQueuedMessages);

    if (!AE->syscfg->read_persistent_data())
    {
        cns->fmt("FIO: persistent syscfg data could not be read.\n");
        AE->syscfg->init();
        AE->syscfg->write_persistent_data();
    }
    AE->syscfg->ipapply->notify();

    CE->local->setup->network->status->setPos(0);

    installConsoleInitLoader();
    if (!CE->statestorage->load_console_state(true))
    {
        cns->fmt("Could not load console state.\n");
        cns->fmt("Initializing console state...\n");
        initialize_console(nullptr);
    }

    if (AE->globals->startmute->getPos() > 0)
        for (ae::Cchannel* main : AE->mains) main->mute->setPos(1);
    settle("after loading the console state");

    AE->syscfg->opt_mod->setPos(0);
    AE->syscfg->cnsmdl->setString(console_model);

    for (int layer = 0; layer < Clocal::numLayers; ++layer) CE->local->resetLayerCount(layer);
    color_setColors(CE->guiprefs->GAMMA->value);
    CE->pageidx->setPos(pages::number(Page::mixView));
}

void appshutdown(bool save)
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (save) ce::state_save_2file();
    // The worker threads may call into the link (change packets, meter requests): they stop first.
    if (AE != nullptr) AE->stop();
    ruv::stopVexoServer();
    delete AE;
    logfile::close();
}
