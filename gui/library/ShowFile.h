#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoScrollBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace ce
{
class Clibrary;
struct SceneRecord;
} // namespace ce

// One 40-pixel row of a scene list.
class ShowFileEntry : public juce::Component
{
public:
    static constexpr int height = 40;

    ShowFileEntry(int w, bool console);

    // Fills the row from scene `index` of the library; an index past its scenes empties it.
    void setEntry(ce::Clibrary* lib, int index, juce::uint32 colour, bool isSelected);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    int index = 0;
    juce::uint32 highlight = 0;
    int type = 0;
    bool selected = false;
    bool hasContent = false;
    bool skipped = false;
    bool link = false;
    bool indented = false;
    bool missing = false;
    const bool console;
    juce::Component overlay;

    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel pathLabel;
    gui_modules::TextLabel typeLabel;
    gui_modules::TextLabel infoLabel;
    gui_modules::TextLabel targetLabel;
    gui_modules::TextLabel tagLabel;
    gui_modules::TextLabel numberLabel;

private:
    juce::uint32 tagColour = 0;
    juce::uint32 targetBadge = 0;
};

// The scenes of a show in rows: the editor's own (the control engine's library) or the console's.
// The selection is the show cursor: a click moves it, and whatever moves it moves the selection and
// tells the parent with CallbackEvent {11, 0}.
class ShowFile : public juce::Component, public juce::MessageListener, public ncl::ClistenCallbackHandler
{
public:
    ShowFile(int w, int h, ce::Clibrary* lib, bool console);
    ~ShowFile() override;

    // The kinds of scene: extension (label false) or label, "." outside 0..8; colour 0 outside.
    static juce::String getExtension(int type, bool label);
    static juce::uint32 getExtColor(int type);
    // The number a row shows for scene `index` of a show of `count` scenes: 1..128, or bank.scene.
    static juce::String sceneNumber(int index, int count);
    // "#N" with N 1..16384, or "#A.B" with A and B 1..128 (the last two numbers when more).
    static bool validTag(const char* tag);
    // The path line of a scene: shown or not, and its text, for the scene's file, its name, its kind
    // and the show's base folder.
    struct PathLine
    {
        bool shown;
        juce::String text;
    };
    static PathLine pathLine(const std::string& file, const std::string& name, int type,
                             const std::string& base);
    // Whether scene `index` hangs below a linked scene, and whether it is skipped with its chain.
    static bool isIndented(const ce::Clibrary& lib, int index);
    static bool isSkipped(const ce::Clibrary& lib, int index);

    // Scene `index`, or null outside the show; `path` gets its file's full path (cleared without).
    const ce::SceneRecord* getListItem(int index, juce::String* path) const;
    int getNumSelectedOrIdx() const;
    void redrawlist();
    void showFileTable();

    void handleMessage(const juce::Message& message) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    int rowCount() const { return rows; }
    const ShowFileEntry& row(int j) const { return *entries[static_cast<size_t>(j)]; }

private:
    void tellParent();
    int cursor() const;

    ce::Clibrary* const lib;
    const bool console;
    const int rows;
    std::vector<std::unique_ptr<ShowFileEntry>> entries;
    const std::unique_ptr<ncl::CparInt> offset;
    VexoScrollBar scrollBar;
    ncl::Clistener offsetListener;
    ncl::Clistener activeListener;
    ncl::Clistener cursorListener;
    ncl::Clistener updatedListener;
    // The selected scene, or -1.
    int selectedIndex = -1;
};
