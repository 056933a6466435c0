/*
 * Checks that the console has the requested layer, opens its name editor in a call-out box and
 * returns a plain pointer to the opened editor.
 */
#include "gui/assign/LayerNameEdit.h"

#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/Pictures.h"

#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

NameEditor* editLayerName(CallOuts& boxes, juce::Component& at, juce::Component* owner, int area, int layer)
{
    // The area is range-checked before it indexes the array, and the layer count can only be read
    // from an existing area.
    if (CCE == nullptr || area < 0 || area >= ce::CfaderAreas::areaCount) return nullptr;
    const ce::CfaderArea* a = CCE->faderareas[area];
    if (a == nullptr || layer < 0 || layer >= a->layerCount) return nullptr;
    // Layer names hold at most ten characters; the editor's compact layout for layers.
    constexpr int nameLength = 10;
    constexpr int editorW = 520;
    constexpr int editorH = 112;
    // Static, so the address handed to configure stays valid after this function returns.
    static juce::Image done = gui_modules::Pictures::get("doneButtonX16Y16_png");
    auto editor = std::make_unique<NameEditor>(true, nameLength, true);
    editor->configure(a->layer(layer)->name, "LAYER EDIT", "DONE", &done, "DONE", editorW, editorH, owner,
                      NameEditor::EditLayerName, area, layer);
    // Taken before the move, which leaves editor empty.
    NameEditor* shown = editor.get();
    boxes.launch(std::move(editor), at.getScreenBounds());
    return shown;
}
