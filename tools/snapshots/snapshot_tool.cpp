// Builds the model offline, brings it to its defaults for each console model and writes its
// default snapshot with the library's snapshot writer; then emits the three texts as C++ source.
//
// Usage: vexo_snapshot_tool <output.cpp> <folder for the .snap files>

#include "core/ncl_par.h"
#include "library/libaction.h"
#include "library/libfile.h"
#include "library/snapshot_writer.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace
{
struct ConsoleModel
{
    int preference;
    const char* symbol;
    const char* file;
};
constexpr ConsoleModel consoleModels[] = {
    {0, "initdata_vexo_full", "vexo-fullsize.snap"},
    {1, "initdata_vexo_rack", "vexo-rack.snap"},
    {2, "initdata_vexo_compact", "vexo-compact.snap"},
};

constexpr int inputChannels = 40;
constexpr int auxChannels = 8;
// The full-size console has fewer local inputs than the others; its stage boxes hang on port A.
int localInputs(const ConsoleModel& model)
{
    return model.preference == 0 ? 8 : ae::Csource::grpcmax[ae::Csource::groupLocal];
}

void connect(ae::Cchannel* strip, const char* group, int input)
{
    const std::string text = std::string("grp=") + group + ",in=" + std::to_string(input);
    strip->in->conn->exec(text.c_str());
}

// The model's own defaults leave every input unconnected and run the gate in every dynamics block;
// a console leaves its factory ready to mix instead: each input channel on its own-numbered local
// input (past the local inputs, the same number of stage-box port A), each aux on its own aux input
// where the console has them, and every dynamics block on the plain compressor.
void applyFactoryRouting(const ConsoleModel& model)
{
    for (int n = 1; n <= inputChannels; ++n)
        connect(AE->strips[n - 1], n <= localInputs(model) ? "LCL" : "A", n);
    if (model.preference == 0)
        for (int n = 1; n <= auxChannels; ++n) connect(AE->aux[n - 1], "AUX", n);
    for (ae::Cchannel* strip : AE->strips)
        if (strip != nullptr && strip->dyn != nullptr) strip->dyn->exec("mdl=COMP");
}

// The surface areas' layers take the names and the assignments of the editor's own area's layers of
// the same number, as far as each layer has slots.
void fillSurfaceLayers()
{
    const ce::CfaderArea* own = CCE->faderareas[ce::CfaderAreas::veditArea];
    for (int a = 0; a < ce::CfaderAreas::veditArea; ++a)
    {
        const ce::CfaderArea* area = CCE->faderareas[a];
        for (int k = 0; k < std::min(area->layerCount, own->layerCount); ++k)
        {
            const ce::CfaderLayer* from = own->layer(k);
            ce::CfaderLayer* to = area->layer(k);
            to->name->setString(from->name->getString(false), -1, true);
            for (int j = 0; j < std::min(to->count, from->count); ++j)
            {
                to->fader(j)->type->setPos(from->fader(j)->type->getPos(), true);
                to->fader(j)->i->setPos(from->fader(j)->i->getPos(), true);
                to->fader(j)->dst->setPos(from->fader(j)->dst->getPos(), true);
            }
        }
    }
}

bool writeDefaultSnapshot(const ConsoleModel& model, const juce::File& file)
{
    CE->guiprefs->vexoModel->setPos(model.preference, true);
    CE->set_realfader_areas();
    CCE->set_realfader_areas();
    AE->wait_idle();
    AE->exec("@");
    // The system configuration is left out of the default walk; a console without stored
    // configuration takes these defaults.
    AE->syscfg->init();
    applyFactoryRouting(model);
    fillSurfaceLayers();
    AE->wait_idle();

    LibJson doc = LibJson::object();
    fill_json_header(doc, "snapshot.11");
    doc["active_show"] = CCE->lib->actshow->getString(false);
    doc["active_scene"] = CCE->lib->active->getString(false);
    addSnapshotBody(doc, true, nullptr);
    return libWriteFile(file, doc, LibFileKind::SnapshotPage, true);
}

// One string literal per line of the text; octal escapes keep every byte as it is.
void appendLiteral(juce::MemoryOutputStream& out, const juce::MemoryBlock& text)
{
    const auto* bytes = static_cast<const unsigned char*>(text.getData());
    out << "    \"";
    for (size_t i = 0; i < text.getSize(); i++)
    {
        const unsigned char c = bytes[i];
        if (c == '"' || c == '\\')
            out << "\\" << juce::String::charToString(c);
        else if (c >= 0x20 && c < 0x7f)
            out << juce::String::charToString(c);
        else
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out << escaped;
        }
        if (c == '\n' && i + 1 < text.getSize()) out << "\"\n    \"";
    }
    out << "\"";
}
// Factory defaults carry a fixed creation date, so every build embeds the same bytes.
void pinCreationDate(juce::MemoryBlock& text)
{
    static constexpr char key[] = "\"created\": \"";
    static constexpr char date[] = "2026-01-01 00:00:00";
    auto* bytes = static_cast<char*>(text.getData());
    const std::string_view view(bytes, text.getSize());
    const auto at = view.find(key);
    if (at == std::string_view::npos || at + sizeof key - 1 + sizeof date - 1 > view.size()) return;
    std::memcpy(bytes + at + sizeof key - 1, date, sizeof date - 1);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: vexo_snapshot_tool <output.cpp> <snapshot folder>\n");
        return 2;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const juce::File output = cwd.getChildFile(argv[1]);
    const juce::File folder = cwd.getChildFile(argv[2]);
    if (!folder.createDirectory())
    {
        std::fprintf(stderr, "vexo_snapshot_tool: cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    std::unique_ptr<CaudioEngine> engine(AE);
    engine->start();

    juce::MemoryOutputStream source;
    source << "// Generated by vexo_snapshot_tool from the model's own defaults; do not edit.\n"
              "#include \"resources/snapshots/default_snapshots.h\"\n";
    for (const ConsoleModel& model : consoleModels)
    {
        const juce::File file = folder.getChildFile(model.file);
        juce::MemoryBlock text;
        if (!writeDefaultSnapshot(model, file) || !file.loadFileAsData(text))
        {
            std::fprintf(stderr, "vexo_snapshot_tool: cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        pinCreationDate(text);
        source << "\nconst char " << model.symbol << "[] =\n";
        appendLiteral(source, text);
        source << ";\nconst size_t " << model.symbol << "_size = sizeof(" << model.symbol << ") - 1;\n";
        std::printf("%s: %zu bytes\n", model.file, text.getSize());
    }
    if (!output.replaceWithData(source.getData(), source.getDataSize()))
    {
        std::fprintf(stderr, "vexo_snapshot_tool: cannot write %s\n", output.getFullPathName().toRawUTF8());
        return 1;
    }
    std::printf("default snapshots written in %.0f ms\n", juce::Time::getMillisecondCounterHiRes() - started);
    engine.reset();
    return 0;
}
