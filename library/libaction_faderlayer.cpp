#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/libjson_path.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

namespace
{
const char* const layerType = "faderlayer.1";
constexpr int veditArea = ce::CfaderAreas::veditArea;
// A name chosen for a save with another extension has it replaced by the layer's.
const FilePattern layerFiles = FilePattern::saving(".layer", FilePattern::Other::replaced);

// The layer node of a fader area of the console's engine; null for a layer the area does not have.
// Areas above the editor's own are taken as the editor's own.
ce::CfaderLayer* layerNode(int area, int layer)
{
    if (CCE == nullptr) return nullptr;
    ce::CfaderArea* a = CCE->faderareas[area > veditArea || area < 0 ? veditArea : area];
    if (a == nullptr || layer < 0 || layer >= a->layerCount) return nullptr;
    return a->layer(layer);
}

void writeLayer(ce::CfaderLayer* node, const juce::File& chosen)
{
    const juce::File file = layerFiles.savedAs(chosen);
    if (file == juce::File()) return;
    if (file.existsAsFile()) LibAction::setLastFolder(file.getParentDirectory());
    LibJson doc = LibJson::object();
    fill_json_short_header(doc, layerType);
    node->jsonobject(doc, "layer", false);
    libWriteFile(file, doc, LibFileKind::FaderLayer, false);
}

void readLayer(int area, int layer, const juce::File& chosen)
{
    if (chosen == juce::File()) return;
    const juce::File file = chosen.withFileExtension(".layer");
    if (!file.existsAsFile())
    {
        userUi().message(UserUi::Icon::warning, "Failed to open fader layer...",
                         "This wasn't a valid file...");
        return;
    }
    LibJson doc;
    if (libReadFile(file, LibFileKind::FaderLayer, doc, LibParseReport::LayerDialog, false) !=
        LibReadResult::Ok)
        return;
    const LibJson* data = libjson::field(doc, "layer");
    if (data == nullptr || !data->is_object())
    {
        // Any other JSON (another kind of library file) is no layer the user can load.
        libReportInvalid(LibParseReport::LayerDialog, file.getFileName(), false);
        return;
    }
    if (area <= veditArea)
    {
        ce::CfaderLayer* node = layerNode(area, layer);
        if (node == nullptr) return;
        if (area == veditArea) CCE->clearFaderLayer(layer);
        node->execjson(*data, 0, false);
        if (area == veditArea && CE != nullptr) CE->local->resetLayerCount(layer);
    }
    if (CE == nullptr) return;
    CE->layeredit->setInt(0);
    CE->local->layerid->notify();
}
} // namespace

void LibAction::saveFaderbank(int area, int layer)
{
    ce::CfaderLayer* node = layerNode(area, layer);
    if (node == nullptr) return;
    juce::File folder = getLastFolder();
    if (!folder.isDirectory()) folder = folder.getParentDirectory();
    // The layer's name may come from the console: only a legal file name is proposed.
    const juce::String name =
        area <= veditArea
            ? juce::File::createLegalFileName(juce::String::fromUTF8(node->name->getString(false)))
            : "";
    UserUi::FileRequest request;
    request.save = true;
    request.title = "Save fader layer...";
    request.start = folder.getChildFile(name + ".layer");
    request.pattern = layerFiles;
    userUi().chooseFile(request, [node](const juce::File& f) { writeLayer(node, f); });
}

void LibAction::loadFaderbank(int area, int layer)
{
    if (layerNode(area, layer) == nullptr) return;
    UserUi::FileRequest request;
    request.title = "Please select fader layer...";
    request.start = getLastFolder();
    request.pattern = "*.layer";
    userUi().chooseFile(request, [area, layer](const juce::File& f) { readLayer(area, layer, f); });
}
