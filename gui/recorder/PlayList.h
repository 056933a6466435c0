#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VexoScrollBar;
namespace ae
{
class Caudioplayer;
}
namespace gui_modules
{
class TextLabel;
}
namespace ncl
{
class CparInt;
}

// One song of the play list: its name and type, marked while it plays or is selected, with the
// skip and stop marks of the list.
class PlayListEntry : public juce::Component
{
public:
    explicit PlayListEntry(int width);
    ~PlayListEntry() override;

    // Shows song `index` of the player's table (or nothing beyond its songs).
    void setEntry(ae::Caudioplayer& player, int index, uint32_t activeColour, bool isSelected);
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    juce::String name() const;
    bool isFilled() const { return filled; }
    bool isSelected() const { return selected; }
    bool isPlaying() const { return activeColour != 0; }
    bool skips() const { return skip; }
    bool stops() const { return stop; }

private:
    std::unique_ptr<gui_modules::TextLabel> nameLabel, typeLabel;
    ae::Caudioplayer* player = nullptr;
    int index = 0;
    uint32_t activeColour = 0;
    bool selected = false;
    bool filled = false;
    bool skip = false;
    bool stop = false;
};

// The console's active USB play list: a scrolling column of its songs, the playing one in blue,
// the selected one (which PLAY starts) in amber. A new list from the console is asked for and
// shown once it has arrived.
class PlayList : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    PlayList(int width, int height, ae::Caudioplayer& player);
    ~PlayList() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void showFileTable();
    void redrawlist();
    void paint(juce::Graphics& g) override;

    int rowCount() const { return static_cast<int>(rows.size()); }
    int offset() const;
    PlayListEntry& row(int j) { return *rows[static_cast<size_t>(j)]; }
    ncl::CparInt& scroll() { return *scrollPar; }

private:
    enum Id
    {
        scrollId = 1,
        playingId,
        selectedId,
        songsId,
        updatedId
    };

    ae::Caudioplayer& player;
    std::unique_ptr<ncl::CparInt> scrollPar;
    std::unique_ptr<VexoScrollBar> bar;
    std::vector<std::unique_ptr<PlayListEntry>> rows;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
};
