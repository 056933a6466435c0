#pragma once

#include "core/colors.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/fx/ae_fx.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

// What the channel and effect preset pages share: strip names in alerts, the show a saved preset
// joins, and the fixed text fields of scene records.
namespace libpreset
{

using gui_modules::picture;

inline ae::Cchannel* stripAt(int i)
{
    return AE != nullptr && i >= 0 && i < ae::Cchannel::stripCount ? AE->strips[i] : nullptr;
}

inline ae::Cfxunit* unitAt(int u)
{
    return AE != nullptr && AE->fx != nullptr && u >= 0 && u < 16 ? AE->fx->units[u] : nullptr;
}

inline int kindOf(int strip)
{
    const ae::Cchannel* s = stripAt(strip);
    return s != nullptr ? static_cast<int>(s->kind) : 0;
}

// "CH 5", "MATRIX 1": the kind's text and the number within the kind.
inline juce::String stripText(int strip)
{
    static const char* const chtypeTxt[5] = {"CH", "AUX", "BUS", "MAIN", "MATRIX"};
    static constexpr int kindStart[5] = {0, 40, 48, 64, 68};
    const int kind = kindOf(strip);
    return juce::String(chtypeTxt[kind]) + " " + juce::String(strip - kindStart[kind] + 1);
}

inline juce::String text(const ncl::Cpar& p)
{
    return juce::String::fromUTF8(p.textCopy().c_str());
}

// The strip's name as " 'name' ", or nothing for an unnamed strip.
inline juce::String quotedName(int strip)
{
    const ae::Cchannel* s = stripAt(strip);
    const juce::String name = s != nullptr && s->namePar != nullptr ? text(*s->namePar) : juce::String();
    return name.isEmpty() ? juce::String() : " '" + name + "' ";
}

inline bool confirmLoads()
{
    return CE != nullptr && CE->globals != nullptr && CE->globals->cf_load->getPos() != 0;
}

inline ncl::CparInt* media()
{
    return viewState().library.mediasw;
}

// The editor's show is open and being edited: saved presets join it.
inline bool showEdited()
{
    return media()->getPos() == 2 && CE != nullptr && CE->lib != nullptr &&
           !CE->lib->actshow->textCopy().empty();
}

inline void copyCut(const juce::String& s, char* field, size_t size)
{
    std::memset(field, 0, size);
    s.substring(0, static_cast<int>(size) - 1).copyToUTF8(field, size);
}

inline juce::String fixed(const char* field, size_t size)
{
    return juce::String::fromUTF8(field, static_cast<int>(strnlen(field, size)));
}

// A cleared record inserted after the show's cursor (first in an empty show), the cursor moved
// onto it by `done`; null when the show is full.
inline ce::SceneRecord* insertScene(int& at)
{
    ce::Clibrary* lib = CE != nullptr ? CE->lib : nullptr;
    if (lib == nullptr || lib->sceneCount >= ce::Clibrary::capacity) return nullptr;
    at = lib->sceneCount == 0 ? 0 : juce::jlimit(0, lib->sceneCount, lib->scenenum->getPos() + 1);
    for (int i = lib->sceneCount; i > at; --i) lib->records[i] = lib->records[i - 1];
    lib->records[at] = ce::SceneRecord{};
    return &lib->records[at];
}

inline void sceneInserted(int at)
{
    CE->lib->sceneCount++;
    CE->lib->updateListPars();
    CE->lib->scenenum->setPos(at);
}

// The name editor of a SAVE button, kept in `boxes`: taking its action posts {4, 2} to `owner`.
inline void openSaveEditor(CallOuts& boxes, juce::Component* owner, juce::Button& from, ncl::CparStr* name,
                           const char* title)
{
    auto editor = std::make_unique<NameEditor>(false, 64, false);
    static juce::Image actionImage;
    actionImage = picture("saveX24Y24_png");
    editor->configure(name, title, "SAVE", &actionImage, "CLOSE", 464, 160, owner,
                      NameEditor::EditBrowserEntry, 0, 0);
    boxes.launch(std::move(editor), from.getScreenBounds());
}

// The framed preview of effect model `code` whose frame starts at y0 - 1, with the arrows that
// point at the unit tile on its right.
inline void paintPreview(juce::Graphics& g, int y0, int code)
{
    g.setColour(juce::Colour(colours::midGrey));
    g.drawRoundedRectangle(11.0f, static_cast<float>(y0 + 1), 184.0f, 86.0f, 2.0f, 3.0f);
    g.setColour(juce::Colour(colours::black));
    g.fillRect(12, y0 + 2, 182, 84);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(18, y0 + 20, 170, 60);
    g.drawImage(picture("fxpreviewV48RGB_png"), 24, y0 + 24, 158, 48, 0, 48 * code, 158, 48);
    g.setColour(juce::Colour(colours::midGrey));
    for (int x : {200, 208}) g.drawImageAt(picture("arrowRX16Y16_png"), x, y0 + 28, true);
}

} // namespace libpreset
