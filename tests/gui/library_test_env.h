#pragma once

// The library tests' set-up: the library folder lies inside a temporary sandbox of its own, so that
// a step that escaped the library ("..") would still only reach the sandbox, where tree() shows it;
// the view's browser entries are selected as a click does; questions and alerts are recorded.

#include "widget_test_env.h"

#include "core/ui_recorder.h"
#include "gui/library/Library.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/fx/ae_fx.h"

#include <map>
#include <string>

namespace librarytest
{

class LibraryTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(home.createDirectory());
        LibAction::setLibraryFolder(home);
    }

    // Every entry of the sandbox with its contents, so that a step that wrote, moved or removed
    // anything shows.
    std::map<std::string, std::string> tree() const
    {
        std::map<std::string, std::string> out;
        for (const juce::File& f :
             sandbox.folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*"))
            out[f.getRelativePathFrom(sandbox.folder).toStdString()] =
                f.isDirectory() ? "/" : f.loadFileAsString().toStdString();
        return out;
    }

    // Selects the browser's entry of that file name.
    static void select(Library& view, const char* filename)
    {
        for (int i = 0; i < view.fileList.count(); ++i)
            if (view.fileList.items[static_cast<size_t>(i)].filename == filename)
                view.browser.handleMessage(CallbackEvent(8, i + 1, nullptr));
        view.handleMessage(CallbackEvent(11, 0, nullptr));
    }

    libtest::TempLibrary sandbox;
    const juce::File home = sandbox.file("library");
    vexotest::UiRecorder ui;
};

// For the preset pages: loads that ask nothing first, and effect units that no strip inserts.
class PresetTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        CE->globals->cf_load->setPos(0);
        for (ae::Cfxunit* unit : AE->fx->units)
        {
            unit->a_chn->setPos(0);
            unit->a_pos->setPos(0);
        }
    }
};

} // namespace librarytest
