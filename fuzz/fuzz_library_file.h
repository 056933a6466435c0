#pragma once

// Shared set-up of the targets that feed one library file to a reader: a live model, a temporary
// library folder that holds the input as the named file, and a user interface that records what the
// readers show and answers their file choosers with that file.
#include "core/sdlconsole.h"
#include "core/ui_recorder.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>

namespace fuzzlib
{
class NullStream : public Ctextstream
{
public:
    void putchr(char) override {}
};

struct Library
{
    Library()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vexo-fuzz-lib-" + juce::String(juce::Time::currentTimeMillis())))
    {
        cns = &quiet;
        juce::MessageManager::getInstance();
        CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        folder.createDirectory();
        LibAction::setLibraryFolder(folder);
    }
    ~Library() { folder.deleteRecursively(); }

    // Writes the input as `name` in the library folder; false when it could not be written.
    bool hold(const char* name, const uint8_t* data, size_t size)
    {
        ui.alerts.clear();
        ui.shown.clear();
        ui.messages.clear();
        ui.busy.clear();
        ui.requests.clear();
        ui.answer = folder.getChildFile(name);
        return ui.answer.replaceWithData(data, size);
    }

    NullStream quiet;
    juce::File folder;
    vexotest::UiRecorder ui;
};

inline Library& library()
{
    static Library l;
    return l;
}
} // namespace fuzzlib
